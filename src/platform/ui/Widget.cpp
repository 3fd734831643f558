/*
 * Works out where widgets stand and how opaque they are, from the tree of scene objects above
 * them. Positions are kept on the object and sizes on the widget, so rect() derives the rectangle
 * from both at each call, and the screen and clip rectangles build on the same position and scale.
 * updateAnchors() runs the other way: it turns four edges into a size and a position, after
 * bringing the widgets it depends on up to date.
 */
#include "platform/ui/Widget.h"

#include <optional>

#include "platform/scene/SceneObject.h"
#include "platform/ui/UiRoot.h"

namespace zq {

// An ancestor widget that is disabled is left out of the product: 0.5 under an enabled 0.5 gives
// 0.25, under a disabled one 0.5.
float Widget::finalAlpha() const {
    float a = alpha_;
    for (SceneObject* o = object().parent(); o; o = o->parent())
        if (auto* w = o->getComponent<Widget>(); w && w->enabled()) a *= w->alpha_;
    return a;
}

void Widget::setAnchors(Anchor left, Anchor right, Anchor bottom, Anchor top) {
    anchors_[0] = left;
    anchors_[1] = right;
    anchors_[2] = bottom;
    anchors_[3] = top;
    anchored_ = true;
    updateAnchors();
}

UiRoot* Widget::root() const {
    return object().getComponentInParent<UiRoot>();
}

Widget* Widget::parentWidget() const {
    for (SceneObject* o = object().parent(); o; o = o->parent())
        if (auto* w = o->getComponent<Widget>()) return w;
    return nullptr;
}

void Widget::updateAnchors() {
    if (!anchored_ || updatingAnchors_) return;
    // Set before the recursion into the parent and targets, so a circle of anchors ends at the
    // check above, using the rectangle that widget has at that moment.
    updatingAnchors_ = true;
    Widget* parent = parentWidget();
    if (parent) parent->updateAnchors();
    std::optional<Rect> base;
    if (anchorToSafeArea_) {
        if (UiRoot* r = root()) base = r->safeRect();
    } else if (parent) {
        base = parent->rect();
    }
    // Each edge against its own target, or the common one.
    float edge[4];
    bool placed = true;
    for (int i = 0; i < 4; ++i) {
        const Anchor& a = anchors_[i];
        std::optional<Rect> t = base;
        if (Widget* w = a.target.get()) {
            w->updateAnchors();
            t = w->rect();
        }
        if (!t) {
            placed = false;
            break;
        }
        bool horizontal = i < 2;
        edge[i] = horizontal ? t->x + a.relative * t->w + a.absolute : t->y + a.relative * t->h + a.absolute;
    }
    if (placed) {
        float l = edge[0], r = edge[1], b = edge[2], t = edge[3];
        glm::vec3 scale = object().lossyScale();
        float w = std::max(0.f, r - l), h = std::max(0.f, t - b);
        // Edges are in root units but size_ is before scaling: edges 180 apart under a scale of 2
        // give a size of 90. Crossed edges give 0.
        size_ = {scale.x != 0 ? w / scale.x : 0, scale.y != 0 ? h / scale.y : 0};
        glm::vec2 offset = anchorOffset();
        glm::vec3 p = object().position();
        object().setPosition({l + pivot_.x * w + offset.x * scale.x, b + pivot_.y * h + offset.y * scale.y, p.z});
    }
    updatingAnchors_ = false;
}

Rect Widget::rect() const {
    glm::vec3 p = object().position();
    glm::vec3 s = object().lossyScale();
    float w = size_.x * s.x, h = size_.y * s.y;
    return {p.x - pivot_.x * w, p.y - pivot_.y * h, w, h};
}

Rect Widget::screenRect() const {
    UiRoot* r = root();
    Rect u = rect();
    if (!r) return u;
    glm::vec2 a = r->uiToScreen(u.min()), b = r->uiToScreen(u.max());
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

Rect Widget::rectIn(const SceneObject& space) const {
    Rect u = rect();
    glm::mat4 m = space.worldToLocal();
    glm::vec4 a = m * glm::vec4(u.x, u.y, 0, 1), b = m * glm::vec4(u.x + u.w, u.y + u.h, 0, 1);
    // A mirrored space swaps the corners, hence the minimum and the absolute difference.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void Widget::onEnable() {
    updateAnchors();
}

Rect Panel::visibleRect() const {
    if (!region_) {
        Rect r = rect();
        return {r.x + clipOffset_.x, r.y + clipOffset_.y, r.w, r.h};
    }
    glm::vec3 p = object().position();
    glm::vec3 s = object().lossyScale();
    // The region's x and y are its centre: region (0, -50, 200, 100) with offset (0, 20), unscaled
    // at the origin, starts at (-100, -80).
    glm::vec2 c = glm::vec2(p) + (glm::vec2(region_->x, region_->y) + clipOffset_) * glm::vec2(s);
    glm::vec2 size = glm::vec2(region_->w, region_->h) * glm::vec2(s);
    return {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
}

} // namespace zq
