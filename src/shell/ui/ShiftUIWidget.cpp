/*
 * Moves a widget by the shift ScreenCutoutsHelper asks for, measured from the placement that Init
 * recorded once. Shift puts the widget back there, measures, then applies the result. Anchored
 * widgets move through their anchors as well as their position, others through position alone.
 */
#include "shell/ui/ShiftUIWidget.h"

#include <cmath>

#include "platform/scene/SceneObject.h"
#include "platform/ui/UiRoot.h"
#include "shell/ui/ScreenCutoutsHelper.h"

namespace zq {

void ShiftUIWidget::Init() {
    if (inited) return;
    widget_ = Ref<Widget>(object().getComponent<Widget>());
    UiRoot* root = widget_ ? widget_->root() : nullptr;
    if (!root) root = object().getComponentInParent<UiRoot>();
    widgetRoot_ = Ref<UiRoot>(root);
    if (Widget* w = widget_.get()) {
        // Rounds to the nearest whole unit; under the default rounding mode halves go to the even
        // one, so 2.5 becomes 2.
        auto whole = [](float v) { return static_cast<int>(std::nearbyint(v)); };
        lAnchorRelative = w->leftAnchor().relative, lAnchorAbsolute = whole(w->leftAnchor().absolute);
        rAnchorRelative = w->rightAnchor().relative, rAnchorAbsolute = whole(w->rightAnchor().absolute);
        bAnchorRelative = w->bottomAnchor().relative, bAnchorAbsolute = whole(w->bottomAnchor().absolute);
        tAnchorRelative = w->topAnchor().relative, tAnchorAbsolute = whole(w->topAnchor().absolute);
        if (w->enabled() && w->anchored()) w->updateAnchors();
    }
    // Read after the anchors were updated, so it holds the place they give.
    restPosition_ = object().localPosition();
    inited = true;
}

Anchor ShiftUIWidget::ShiftAnchor(const Anchor& anchor, float relative, int absolute, float by) {
    return Anchor{relative, std::nearbyint(static_cast<float>(absolute) + by), anchor.target};
}

void ShiftUIWidget::Shift() {
    Init();
    Widget* w = widget_.get();
    if (!w) return;
    bool anchored = w->anchored();
    if (anchored) {
        // Must come before measuring: the helper reads the widget's present box, and one still
        // shifted would ask for too little.
        w->setAnchors(ShiftAnchor(w->leftAnchor(), lAnchorRelative, lAnchorAbsolute, 0),
                      ShiftAnchor(w->rightAnchor(), rAnchorRelative, rAnchorAbsolute, 0),
                      ShiftAnchor(w->bottomAnchor(), bAnchorRelative, bAnchorAbsolute, 0),
                      ShiftAnchor(w->topAnchor(), tAnchorRelative, tAnchorAbsolute, 0));
        w->updateAnchors();
    } else {
        object().setLocalPosition(restPosition_);
    }
    glm::vec2 v = ScreenCutoutsHelper::GetRequiredShiftVector(*this);
    // The limit is squared, about 0.00001 units in length; below it the widget stays at its
    // restored place.
    if (v.x * v.x + v.y * v.y < kNoShiftSq) return;
    object().setLocalPosition(object().localPosition() + glm::vec3(v, 0));
    if (anchored) {
        // Opposite edges take the same shift, so the widget moves without changing size.
        w->setAnchors(ShiftAnchor(w->leftAnchor(), lAnchorRelative, lAnchorAbsolute, v.x),
                      ShiftAnchor(w->rightAnchor(), rAnchorRelative, rAnchorAbsolute, v.x),
                      ShiftAnchor(w->bottomAnchor(), bAnchorRelative, bAnchorAbsolute, v.y),
                      ShiftAnchor(w->topAnchor(), tAnchorRelative, tAnchorAbsolute, v.y));
        w->updateAnchors();
    }
}

} // namespace zq
