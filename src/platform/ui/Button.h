#pragma once
// A button: takes hover, press and release on its object, tints a target widget by state, moves a target
// object while pressed (the press motion), and raises clicked() on a release over it.
#include "platform/scene/Ref.h"
#include "platform/scene/Signal.h"
#include "platform/ui/Widget.h"

namespace zq {

class Button : public UiBehaviour {
public:
    enum class State { Normal, Hover, Pressed, Disabled };
    static constexpr float kPressSeconds = 0.08f;

    // Disabled buttons take no clicks and show their disabled tint.
    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    State state() const;

    // The widget tinted by state (none: no tint).
    void setTintTarget(Widget* w) { tintTarget_ = w; }
    void setColors(glm::vec4 normal, glm::vec4 hover, glm::vec4 pressed, glm::vec4 disabled);
    // The object moved by `pressOffset` (root units) while pressed, over `seconds`.
    void setPressMotion(SceneObject* target, glm::vec2 pressOffset, float seconds = kPressSeconds);

    Signal<>& clicked() { return clicked_; }
    Signal<bool>& pressed() { return pressed_; }
    Signal<bool>& hovered() { return hovered_; }

    // Acts as a click (for keys and the test driver's own checks).
    void click();

    bool wantsClicks() const override { return true; }
    void onHover(bool over) override;
    void onPress(bool isPressed, glm::vec2 uiPoint) override;
    void onClick() override;

protected:
    void onCreate() override;
    void onDisable() override;
    void frame() override;

private:
    void applyState(bool instant);
    Ref<Widget> tintTarget_;
    glm::vec4 colors_[4] = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 1}};
    bool hasColors_ = false;
    Ref<SceneObject> motionTarget_;
    glm::vec3 restPosition_{0};
    glm::vec2 pressOffset_{0, -3};
    float pressSeconds_ = kPressSeconds;
    float pressFactor_ = 0; // 0 at rest, 1 fully pressed
    bool interactable_ = true;
    bool isHovered_ = false;
    bool isPressed_ = false;
    Signal<> clicked_;
    Signal<bool> pressed_;
    Signal<bool> hovered_;
};

} // namespace zq
