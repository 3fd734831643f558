/*
 * Moves a factor between 0 and 1 a little each frame, eases it and hands it to apply, which writes
 * a position or scale to the object. The sign of direction_ tells which way the factor runs, and
 * waited_ counts the delay before it moves.
 */
#include "platform/scene/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace zq {

void Tween::play(bool forward) {
    direction_ = forward ? 1.f : -1.f;
    waited_ = 0;
    if (!enabled()) setEnabled(true);
}

void Tween::resetToBeginning() {
    factor_ = direction_ > 0 ? 0.f : 1.f;
    waited_ = 0;
    sample(factor_);
}

void Tween::sample(float factor) {
    factor_ = factor;
    apply(curve_ ? curve_->evaluate(factor) : zq::ease(ease_, factor));
}

void Tween::playAll(SceneObject& object, bool forward) {
    std::vector<Tween*> tweens;
    object.getComponentsInChildren(tweens, true);
    for (Tween* t : tweens) {
        // Set before the reset, which picks 0 or 1 as the start from the direction.
        t->direction_ = forward ? 1.f : -1.f;
        t->resetToBeginning();
        t->play(forward);
    }
}

void Tween::onEnable() {
    waited_ = 0;
}

void Tween::frame() {
    float dt = static_cast<float>(ignoreTimeScale_ ? Engine::unscaledDeltaTime() : Engine::deltaTime());
    if (waited_ < delay_) {
        waited_ += dt;
        if (waited_ < delay_) return;
        // Time beyond the delay already counts: with a delay of 0.5, 0.48 waited and a frame of
        // 0.05, the tween moves by 0.03.
        dt = waited_ - delay_;
    }
    float step = duration_ > 0 ? dt / duration_ : 1.f;
    float f = factor_ + step * direction_;
    bool done = false;
    switch (style_) {
    case Style::Once:
        if ((direction_ > 0 && f >= 1) || (direction_ < 0 && f <= 0)) {
            f = std::clamp(f, 0.f, 1.f);
            done = true;
        }
        break;
    case Style::Loop:
        f -= std::floor(f);
        break;
    case Style::PingPong:
        // Reflects the overshoot and turns round: 1.2 going forward becomes 0.8 going back.
        while (f > 1 || f < 0) {
            f = f > 1 ? 2 - f : -f;
            direction_ = -direction_;
        }
        break;
    }
    sample(f);
    if (done) {
        // Disabled before the signal, so a callback may call play() again without being switched
        // off afterwards.
        setEnabled(false);
        finished_.emit();
    }
}

void TweenPosition::apply(float value) {
    glm::vec3 a = fromObject ? fromObject->position() : from;
    glm::vec3 b = toObject ? toObject->position() : to;
    glm::vec3 p = a + (b - a) * value;
    if (worldSpace || fromObject || toObject)
        object().setPosition(p);
    else
        object().setLocalPosition(p);
}

void TweenScale::apply(float value) {
    object().setLocalScale(from + (to - from) * value);
}

} // namespace zq
