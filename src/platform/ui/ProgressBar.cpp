/*
 * Holds a value from 0 to 1 and shows it as a sprite's fill and a thumb's position along the bar.
 * Slider feeds pointer positions into the same setValue(), so clamping, stepping and the change
 * signal apply to drags too.
 */
#include "platform/ui/ProgressBar.h"

#include <cmath>

#include "platform/scene/SceneObject.h"

namespace zq {

void ProgressBar::setValue(float v) {
    v = std::clamp(v, 0.f, 1.f);
    // Five steps give four intervals: 0.6 becomes 2.4, rounds to 2 and yields 0.5.
    if (steps_ > 1) v = std::round(v * static_cast<float>(steps_ - 1)) / static_cast<float>(steps_ - 1);
    if (foreground_) foreground_->setFillAmount(v);
    if (v == value_) return;
    value_ = v;
    changed_.emit(v);
}

void ProgressBar::setForeground(Sprite* s) {
    foreground_ = s;
    if (s) {
        if (s->fill() == Sprite::Fill::None) s->setFill(Sprite::Fill::Horizontal);
        s->setFillAmount(value_);
    }
}

void ProgressBar::lateFrame() {
    if (foreground_) foreground_->setFillAmount(value_);
    if (!thumb_) return;
    auto* bar = object().getComponent<Widget>();
    if (!bar) return;
    Rect r = bar->rect();
    glm::vec3 p = thumb_->position();
    thumb_->setPosition({r.x + r.w * value_, r.y + r.h * 0.5f, p.z});
}

void Slider::setFromPoint(glm::vec2 uiPoint) {
    auto* bar = object().getComponent<Widget>();
    if (!bar) return;
    Rect r = bar->rect();
    // A bar without width would divide by zero; points beyond its ends are clamped by setValue().
    if (r.w > 0) setValue((uiPoint.x - r.x) / r.w);
}

void Slider::onPress(bool pressed, glm::vec2 uiPoint) {
    if (pressed) setFromPoint(uiPoint);
}

void Slider::onDrag(glm::vec2, glm::vec2 uiPoint) {
    setFromPoint(uiPoint);
}

} // namespace zq
