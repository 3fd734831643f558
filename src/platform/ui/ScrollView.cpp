/*
 * Scrolls content by shifting the panel's own object by an offset and taking the same offset back
 * out of the visible area it reports. Drag and wheel handlers change offset_; between drags,
 * frame() carries it on with a spring or with momentum, and apply() turns it into a position.
 * Starting a drag, jumping and springing all clear velocity_, so old momentum does not mix with a
 * new movement. constrained() measures the children when called and gives the limits for wheel
 * steps, drag resistance and springing back.
 */
#include "platform/ui/ScrollView.h"

#include <cmath>
#include <limits>

#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiLayout.h"

namespace zq {

namespace {
constexpr float kConstrainStrength = 13;   // springing back into bounds
constexpr float kMomentumDamping = 6;      // per second
constexpr float kOutsideDragFactor = 0.5f; // drags beyond the bounds move less
constexpr float kSettleDistance = 0.05f;   // units: a spring this close has arrived
constexpr float kStillSpeed = 2;           // units per second: slower momentum stops
} // namespace

glm::vec2 ScrollView::axes() const {
    switch (movement_) {
    case Movement::Horizontal:
        return {1, 0};
    case Movement::Vertical:
        return {0, 1};
    case Movement::Both:
        return {1, 1};
    }
    return {1, 1};
}

void ScrollView::apply() {
    if (anchored())
        updateAnchors();
    else
        object().setLocalPosition(object().localPosition() + glm::vec3(offset_ - applied_, 0));
    applied_ = offset_;
}

void ScrollView::setOffset(glm::vec2 offset) {
    offset_ = offset;
    springing_ = false;
    velocity_ = {0, 0};
    apply();
}

// Moves nothing itself: frame() advances the spring, and a drag that starts meanwhile cancels it.
void ScrollView::springTo(glm::vec2 offset, float strength) {
    springTarget_ = offset;
    springStrength_ = strength;
    springing_ = true;
    velocity_ = {0, 0};
}

Rect ScrollView::clipRect() const {
    Rect r = visibleRect();
    glm::vec3 s = object().lossyScale();
    r = {r.x - offset_.x * s.x, r.y - offset_.y * s.y, r.w, r.h};
    return clipping() ? r : Rect{};
}

Rect ScrollView::viewRect() const {
    Rect r = visibleRect();
    glm::vec3 s = object().lossyScale();
    // The object has moved by the offset in its parent's units, so the scale converts it: an
    // offset of 30 at scale 2 takes 60 root units back out.
    return {r.x - offset_.x * s.x, r.y - offset_.y * s.y, r.w, r.h};
}

Rect ScrollView::viewBounds() const {
    Rect v = viewRect();
    glm::mat4 m = object().worldToLocal();
    glm::vec4 a = m * glm::vec4(v.x, v.y, 0, 1), b = m * glm::vec4(v.x + v.w, v.y + v.h, 0, 1);
    // Two opposite corners are transformed; min and abs keep the size positive when a negative
    // scale swaps them.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

Rect ScrollView::contentBounds() const {
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    bool any = false;
    for (SceneObject* c : object().children())
        UiLayout::walk(*c, [&](const UiLayout::Visit& v) {
            Rect r = v.widget->rectIn(object());
            x0 = std::min(x0, r.x);
            y0 = std::min(y0, r.y);
            x1 = std::max(x1, r.x + r.w);
            y1 = std::max(y1, r.y + r.h);
            any = true;
        });
    if (!any) {
        Rect v = viewBounds();
        // Without any widget the content is a zero-size rectangle at the view's top left, so
        // constrained() and resetPosition() still get finite numbers.
        return {v.x, v.y + v.h, 0, 0};
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

float ScrollView::shortContentShift(const Rect& view, const Rect& content) const {
    // A view 100 wide with content 40 wide gives a shift of 30.
    return centreShortContent_ && content.w < view.w ? (view.w - content.w) / 2 : 0;
}

glm::vec2 ScrollView::constrained(glm::vec2 o) const {
    Rect view = viewBounds(), content = contentBounds();
    // The visible area at offset zero; it moves by -offset in this object's space.
    float v0l = view.x + offset_.x, v0r = v0l + view.w;
    float v0b = view.y + offset_.y, v0t = v0b + view.h;
    glm::vec2 out = o;
    if (movement_ != Movement::Vertical) {
        // Content that fits has a single permitted offset. Wider content gets a range: a view from
        // 0 to 100 over content from 0 to 300 allows -200 to 0, so 50 becomes 0. Testing the
        // widths first also keeps the lower limit of std::clamp below its upper one, which it
        // requires.
        if (content.w <= view.w)
            out.x = v0l - content.x + shortContentShift(view, content);
        else
            out.x = std::clamp(o.x, v0r - (content.x + content.w), v0l - content.x);
    } else {
        out.x = offset_.x;
    }
    if (movement_ != Movement::Horizontal) {
        // Vertically the start is the top edge, as y points up: short content hangs from the top,
        // and longer content ranges from top aligned to bottom aligned.
        float ct = content.y + content.h;
        if (content.h <= view.h)
            out.y = v0t - ct;
        else
            out.y = std::clamp(o.y, v0t - ct, v0b - content.y);
    } else {
        out.y = offset_.y;
    }
    return out;
}

void ScrollView::resetPosition() {
    Rect view = viewBounds(), content = contentBounds();
    glm::vec2 o = offset_;
    if (movement_ != Movement::Vertical) o.x = view.x + offset_.x - content.x + shortContentShift(view, content);
    if (movement_ != Movement::Horizontal) o.y = view.y + view.h + offset_.y - (content.y + content.h);
    setOffset(o);
}

void ScrollView::onDragStart() {
    dragging_ = true;
    springing_ = false;
    velocity_ = {0, 0};
}

void ScrollView::onDrag(glm::vec2 delta, glm::vec2) {
    glm::vec2 move = delta * axes();
    if (restrict_) {
        glm::vec2 c = constrained(offset_);
        // The offset is tested before this move is added, so the move that first crosses a bound
        // still counts in full and the following ones are halved.
        if (glm::length(c - offset_) > kSettleDistance) move *= kOutsideDragFactor;
    }
    offset_ += move;
    float dt = static_cast<float>(Engine::unscaledDeltaTime());
    // Averaging with the previous speed smooths uneven pointer steps: from rest, 10 units in 0.02
    // s is 500 per second and gives 250. The check on dt avoids a division by zero.
    if (dt > 0) velocity_ = velocity_ * 0.5f + (move / dt) * 0.5f;
    apply();
}

void ScrollView::onDragEnd() {
    // velocity_ is kept, and frame() continues from it as momentum.
    dragging_ = false;
}

void ScrollView::onScroll(float lines) {
    // The wheel moves one axis only; with Movement::Both that is the vertical one.
    glm::vec2 step = movement_ == Movement::Horizontal ? glm::vec2(lines, 0) : glm::vec2(0, -lines);
    glm::vec2 o = offset_ + step * kWheelUnitsPerLine;
    setOffset(restrict_ ? constrained(o) : o);
}

void ScrollView::frame() {
    if (dragging_) return;
    float dt = static_cast<float>(Engine::unscaledDeltaTime());
    if (dt <= 0) return;
    if (springing_) {
        // The exponential makes the motion independent of the frame rate: strength 13 at 1/60 s
        // covers about a fifth of the remaining distance.
        float k = 1 - std::exp(-springStrength_ * dt);
        offset_ += (springTarget_ - offset_) * k;
        if (glm::length(springTarget_ - offset_) < kSettleDistance) {
            offset_ = springTarget_;
            springing_ = false;
        }
        apply();
        // Leaving here keeps the bounds check below from replacing a spring that is still on its
        // way.
        return;
    }
    if (glm::length(velocity_) > kStillSpeed) {
        offset_ += velocity_ * dt;
        // The speed falls by a factor of e every 1/6 s, so 100 units per second drops below
        // kStillSpeed after about 0.65 s.
        velocity_ *= std::exp(-kMomentumDamping * dt);
        apply();
    } else {
        velocity_ = {0, 0};
    }
    if (restrict_) {
        glm::vec2 c = constrained(offset_);
        // springTo() also ends the momentum, so content flung past a bound turns back at once. The
        // tolerance keeps rounding differences from starting a new spring every frame.
        if (glm::length(c - offset_) > kSettleDistance) springTo(c, kConstrainStrength);
    }
}

void DragScrollView::onCreate() {
    // A view set beforehand is kept. When none is found, view_ stays empty and the handlers below
    // do nothing.
    if (!view_ && object().parent()) view_ = object().parent()->getComponentInParent<ScrollView>();
}
void DragScrollView::onDragStart() {
    if (view_) view_->onDragStart();
}
void DragScrollView::onDrag(glm::vec2 delta, glm::vec2 p) {
    if (view_) view_->onDrag(delta, p);
}
void DragScrollView::onDragEnd() {
    if (view_) view_->onDragEnd();
}
void DragScrollView::onScroll(float lines) {
    if (view_) view_->onScroll(lines);
}

} // namespace zq
