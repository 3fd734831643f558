#pragma once
// The full-screen cover in front of a scene. Its value runs from 0 (scene visible) to 1 (scene covered); a curve
// turns the value into what is drawn, and while any of it shows it swallows touches.
#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class Widget;

class SceneTransitionEffect : public Component {
public:
    // The full-screen panel that is the cover, set up by the scene's layout: it shows while any of the cover
    // does, with the curve's value as its alpha, and takes every touch meanwhile.
    Ref<Widget> targetWidget;
    // Maps the transition value to the cover's opacity.
    std::function<float(float)> transitionCurve = [](float v) { return v; };
    float transitionDuration = 1; // seconds of a full close or open

    void HideSceneInstant();
    void RevealSceneInstant();
    void HideScene();
    void RevealScene();
    // Fits the cover to the screen as it now is (also run by the UI root's adapter when the screen changes).
    void Rescale();
    void Init();

    float transitionValue() const { return transitionValue_; }
    float targetTransitionValue() const { return targetTransitionValue_; }
    // What the cover shows (curve of the value) and whether it is drawn and takes touches.
    float coverOpacity() const { return opacity_; }
    bool shown() const { return shown_; }
    // A routine is moving the value towards the target.
    bool controllingRoutineRunning() const { return controllingRoutineRunning_; }

    // The longest frame step the animation takes, so a stalled frame does not skip the cover.
    static constexpr float maxStep = 0.1f;

protected:
    void onCreate() override { Init(); }
    // Deactivation ends the routine.
    void onDisable() override { controllingRoutineRunning_ = false; }

private:
    Routine Controlling();
    void apply();

    bool inited_ = false;
    float transitionValue_ = 0;
    float targetTransitionValue_ = 0;
    float opacity_ = 0;
    bool shown_ = false;
    bool controllingRoutineRunning_ = false;
};

} // namespace zq
