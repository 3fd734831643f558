#include "shell/ui/ShiftUIWidget.h"

#include <cmath>

#include "platform/scene/SceneObject.h"
#include "platform/ui/UiRoot.h"
#include "shell/ui/ScreenCutoutsHelper.h"

namespace zq {

void ShiftUIWidget::Init() {
    if (inited_) return;
    widget_ = Ref<Widget>(object().getComponent<Widget>());
    UiRoot* root = widget_ ? widget_->root() : nullptr;
    if (!root) root = object().getComponentInParent<UiRoot>();
    widgetRoot_ = Ref<UiRoot>(root);
    if (Widget* w = widget_.get()) {
        anchors_[0] = w->leftAnchor(), anchors_[1] = w->rightAnchor();
        anchors_[2] = w->bottomAnchor(), anchors_[3] = w->topAnchor();
        if (w->enabled() && w->anchored()) w->updateAnchors();
    }
    restPosition_ = object().localPosition();
    inited_ = true;
}

void ShiftUIWidget::Shift() {
    Init();
    Widget* w = widget_.get();
    if (!w) return;
    bool anchored = w->anchored();
    if (anchored) {
        w->setAnchors(anchors_[0], anchors_[1], anchors_[2], anchors_[3]);
        w->updateAnchors();
    } else {
        object().setLocalPosition(restPosition_);
    }
    glm::vec2 v = ScreenCutoutsHelper::GetRequiredShiftVector(*this);
    if (v.x * v.x + v.y * v.y < kNoShiftSq) return;
    object().setLocalPosition(object().localPosition() + glm::vec3(v, 0));
    if (anchored) {
        auto shifted = [](Anchor a, float by) { return Anchor{a.relative, std::round(a.absolute + by)}; };
        w->setAnchors(shifted(anchors_[0], v.x), shifted(anchors_[1], v.x), shifted(anchors_[2], v.y),
                      shifted(anchors_[3], v.y));
        w->updateAnchors();
    }
}

} // namespace zq
