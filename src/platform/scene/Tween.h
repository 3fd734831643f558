#pragma once
// Tweens: components that move a value from a start to an end over a duration.
//
// A tween plays while it is enabled: adding one (or enabling it) starts it. A tween that plays once disables
// itself at its end and raises finished(); loops and ping-pongs run until disabled. The factor runs 0..1 in
// game time (or real time with ignoreTimeScale), waits `delay` first, and is eased by `ease`, or by `curve`
// when one is set (read at the factor, so a curve may overshoot).
#include <glm/glm.hpp>
#include <optional>

#include "platform/scene/Component.h"
#include "platform/scene/Curve.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Signal.h"

namespace zq {

class Tween : public Component {
public:
    enum class Style { Once, Loop, PingPong };

    float duration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }
    float delay() const { return delay_; }
    void setDelay(float seconds) { delay_ = seconds; }
    Style style() const { return style_; }
    void setStyle(Style s) { style_ = s; }
    Ease ease() const { return ease_; }
    void setEase(Ease e) { ease_ = e; }
    void setCurve(std::optional<Curve> curve) { curve_ = std::move(curve); }
    bool ignoreTimeScale() const { return ignoreTimeScale_; }
    void setIgnoreTimeScale(bool on) { ignoreTimeScale_ = on; }

    // Enables the tween and plays it towards its end (or its start); the delay applies again.
    void play(bool forward = true);
    void playForward() { play(true); }
    void playReverse() { play(false); }
    // Puts the factor back at the start of the current direction and applies it.
    void resetToBeginning();
    // Jumps to a factor and applies it without playing.
    void sample(float factor);
    float factor() const { return factor_; }
    bool forward() const { return direction_ > 0; }

    Signal<>& finished() { return finished_; }

    // Resets and plays every tween on an object and under it.
    static void playAll(SceneObject& object, bool forward = true);

protected:
    // Applies the eased factor (0 start, 1 end; may leave 0..1 with a curve).
    virtual void apply(float value) = 0;
    void onEnable() override;
    void frame() override;

private:
    float duration_ = 1;
    float delay_ = 0;
    Style style_ = Style::Once;
    Ease ease_ = Ease::Out;
    std::optional<Curve> curve_;
    bool ignoreTimeScale_ = false;
    float factor_ = 0;
    float direction_ = 1;
    float waited_ = 0;
    Signal<> finished_;
};

// Moves the local position (or the world position of the `from` and `to` objects, read every frame, so that it
// follows them while they move).
class TweenPosition : public Tween {
public:
    glm::vec3 from{0}, to{0};
    Ref<SceneObject> fromObject, toObject;
    bool worldSpace = false;

protected:
    void apply(float value) override;
};

class TweenScale : public Tween {
public:
    glm::vec3 from{1}, to{1};

protected:
    void apply(float value) override;
};

} // namespace zq
