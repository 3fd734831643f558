/*
 * Mirrors the amount a node holds on a bar and a label, both fed through UpdateValue, while late
 * frames keep the indicator over its node and a click asks the node's admin controller to collect.
 */
#include "administration/Ngui_Administration_ProductionIndicator.h"

#include "core/text/ML.h"
#include "network/behaviour/NetNodeAdminController.h"
#include "network/model/NetNode.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/FollowTarget.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"

namespace zq {

void Ngui_Administration_ProductionIndicator::onCreate() {
    if (bar) bar->setValue(1);
}

void Ngui_Administration_ProductionIndicator::Show() {
    shown_ = true;
    object().setActive(true);
}

void Ngui_Administration_ProductionIndicator::Hide() {
    shown_ = false;
    object().setActive(false);
}

void Ngui_Administration_ProductionIndicator::UpdateValue(int actualAmount, int maxAmount) {
    actualAmount_ = actualAmount;
    maxAmount_ = maxAmount;
    // A capacity of zero or less gives an empty bar instead of a division by zero; 30 of 120 gives
    // 0.25.
    percUsed = maxAmount > 0 ? static_cast<float>(actualAmount) / static_cast<float>(maxAmount) : 0.f;
    if (bar) bar->setValue(percUsed);
    // The bar is set before this test because the capacity can change alone; the label depends on
    // the amount only.
    if (actualAmount == lastSetActualAmount) return;
    lastSetActualAmount = actualAmount;
    if (label) label->setText(ML::ToString(actualAmount));
}

void Ngui_Administration_ProductionIndicator::OnClick() {
    if (associatedNode && associatedNode->adminCtrl) associatedNode->adminCtrl->TryCollectCurrency(true);
}

void Ngui_Administration_ProductionIndicator::lateFrame() {
    if (associatedNode) FollowTarget::place(object(), associatedNode->object());
}

} // namespace zq
