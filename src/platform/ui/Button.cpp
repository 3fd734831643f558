/*
 * Turns pointer callbacks into a tint, a press motion and signals. The callbacks only set flags;
 * state() ranks them, and applyState() colours the tint target from the result. Tint changes at
 * once, while frame() moves the motion target gradually. Each callback updates the flags and the
 * tint before it emits, so listeners see the new state.
 */
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/scene/Curve.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace zq {

void Button::onCreate() {
    if (!tintTarget_) tintTarget_ = object().getComponent<Widget>();
    if (auto* w = object().getComponent<Widget>()) w->setRaycastTarget(true);
}

void Button::setInteractable(bool on) {
    interactable_ = on;
    if (!on) {
        // Hover and press callbacks are ignored while disabled, so flags left set here could still
        // be set when the button is enabled again.
        isPressed_ = false;
        isHovered_ = false;
    }
    applyState(true);
}

Button::State Button::state() const {
    if (!interactable_) return State::Disabled;
    if (isPressed_) return State::Pressed;
    if (isHovered_) return State::Hover;
    return State::Normal;
}

void Button::setColors(glm::vec4 normal, glm::vec4 hover, glm::vec4 pressed, glm::vec4 disabled) {
    colors_[0] = normal;
    colors_[1] = hover;
    colors_[2] = pressed;
    colors_[3] = disabled;
    hasColors_ = true;
    applyState(true);
}

void Button::setPressMotion(SceneObject* target, glm::vec2 pressOffset, float seconds) {
    motionTarget_ = target;
    pressOffset_ = pressOffset;
    pressSeconds_ = seconds;
    // The target must be at rest when this is called: the press offset is added to this position,
    // and onDisable() returns to it.
    if (target) restPosition_ = target->localPosition();
    pressFactor_ = 0;
}

void Button::applyState(bool /*instant*/) {
    // The State order is the index into colors_, so Disabled reads entry 3.
    if (hasColors_ && tintTarget_) tintTarget_->setColor(colors_[static_cast<int>(state())]);
}

void Button::onHover(bool over) {
    if (!interactable_) return;
    isHovered_ = over;
    applyState(false);
    hovered_.emit(over);
}

void Button::onPress(bool isPressed, glm::vec2) {
    if (!interactable_) return;
    isPressed_ = isPressed;
    applyState(false);
    pressed_.emit(isPressed);
}

void Button::onClick() {
    if (interactable_) clicked_.emit();
}

void Button::click() {
    onClick();
}

void Button::onDisable() {
    isPressed_ = false;
    isHovered_ = false;
    pressFactor_ = 0;
    if (motionTarget_) motionTarget_->setLocalPosition(restPosition_);
    applyState(true);
}

void Button::frame() {
    if (!motionTarget_) return;
    float goal = isPressed_ ? 1.f : 0.f;
    if (pressFactor_ == goal) return;
    // At 0.08 seconds, a 0.016 second frame steps 0.2, so a full press takes five frames; zero
    // seconds finishes in one.
    float step = pressSeconds_ > 0 ? static_cast<float>(Engine::unscaledDeltaTime()) / pressSeconds_ : 1.f;
    pressFactor_ = goal > pressFactor_ ? std::min(goal, pressFactor_ + step) : std::max(goal, pressFactor_ - step);
    float f = ease(Ease::Out, pressFactor_);
    motionTarget_->setLocalPosition(restPosition_ + glm::vec3(pressOffset_ * f, 0));
}

} // namespace zq
