#include "fight/Ngui_Fight_DownloadIndicator.h"

#include "core/text/ML.h"
#include "network/model/NetNode.h"
#include "network/tables/NetNodeSettings.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/FollowTarget.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Widget.h"

namespace zq {

namespace {
// Root units between the top of the Core's figure and its chip.
constexpr float kCoreChipGap = 4;
} // namespace

void Ngui_Fight_DownloadIndicator::onCreate() {
    if (auto* b = bar.get()) b->setValue(1);
    if (SceneObject* root = NetNodeSettings::ui3DRoot(); root && object().parent() != root) object().setParent(root);
}

void Ngui_Fight_DownloadIndicator::setAssociatedNode(NetNode* node) {
    associatedNode_ = node;
    // The Core's data is no currency: its bar never shows an amount.
    if (node && node->nodeType() == NetNodeType::Core) {
        displayValue = false;
        if (auto* l = valueLabel.get()) l->setShown(false);
    }
}

void Ngui_Fight_DownloadIndicator::UpdateValue(float percRemaining, int dataRemaining) {
    percRemaining_ = percRemaining;
    dataRemaining_ = dataRemaining;
    if (auto* b = bar.get()) b->setValue(percRemaining);
    // The label is written only when the whole amount changes.
    if (!displayValue || dataRemaining == shownValue_) return;
    shownValue_ = dataRemaining;
    if (auto* l = valueLabel.get()) l->setText(ML::ToString(dataRemaining));
}

void Ngui_Fight_DownloadIndicator::Show() {
    shown_ = true;
    object().setActive(true);
}

void Ngui_Fight_DownloadIndicator::Hide() {
    shown_ = false;
    object().setActive(false);
}

void Ngui_Fight_DownloadIndicator::lateFrame() {
    NetNode* node = associatedNode_.get();
    if (!node) return;
    // An overlay stands upright over its node, however the node is turned.
    if (auto* follow = object().getComponent<FollowTarget>()) {
        follow->setTarget(&node->object());
        // The Core's chip stands centred over the top of its figure, clear of the plates of the nodes beside it,
        // which lie under their own figures.
        if (node->nodeType() == NetNodeType::Core && node->myCollider) {
            const Bounds figure = node->myCollider->worldBounds();
            const float top = figure.center.y + figure.extents.y - node->object().position().y;
            follow->setWorldOffset({0, top, 0});
            if (auto* w = object().getComponent<Widget>()) follow->setUiOffset({0, w->size().y / 2 + kCoreChipGap});
        }
        return;
    }
    object().setPosition(node->object().position());
    object().setRotation(node->object().rotation());
}

} // namespace zq
