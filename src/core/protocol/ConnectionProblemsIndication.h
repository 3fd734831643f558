#pragma once
// Shows that the game is waiting for the server: once the earliest tracked request has waited half its timeout,
// or at once for a retry. The indicator fades in and out in half a second.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class SceneObject;
class Widget;

class ConnectionProblemsIndication : public Component {
public:
    // Fades with the indicator; may be absent.
    Ref<Widget> alphaControlledWidget;
    // Switched on and off with the indicator.
    std::vector<Ref<SceneObject>> children;

    static inline bool showing = false;
    // Alpha per second of the fade.
    static constexpr float fadeSpeed = 2;

    // The alpha of the indicator's widget, 0 to 1.
    float alpha() const { return alpha_; }
    void setAlpha(float alpha) { alpha_ = alpha; }

    // Whether a tracked request has waited long enough to show the indicator.
    static bool Wanted();

protected:
    void onCreate() override;
    void frame() override;

private:
    void switchChildren();
    float alpha_ = 0;
};

} // namespace zq
