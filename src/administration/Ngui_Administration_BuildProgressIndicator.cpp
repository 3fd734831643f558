/*
 * Keeps the overlay at its node's place and redraws time, progress and builder boxes from the
 * node's build state. Placement runs in lateFrame, while Refresh runs when a caller asks for it
 * and skips the boxes if the builder numbers are unchanged. A tap changes the node's builder
 * count; the boxes follow at the next Refresh.
 */
#include "administration/Ngui_Administration_BuildProgressIndicator.h"

#include "administration/NetAdministrationControls.h"
#include "core/state/PlayerInfo.h"
#include "network/model/NetNode.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/FollowTarget.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Sprite.h"
#include "shell/start/SceneInfo.h"

namespace zq {

void Ngui_Administration_BuildProgressIndicator::onEnable() {
    if (SceneInfo::GetSceneType() == SceneType::Trailer) object().setActive(false);
}

void Ngui_Administration_BuildProgressIndicator::start() {
    // Places the overlay at once, so it does not wait for the first lateFrame to reach its node.
    lateFrame();
}

void Ngui_Administration_BuildProgressIndicator::lateFrame() {
    if (associatedNode) FollowTarget::place(object(), associatedNode->object());
}

void Ngui_Administration_BuildProgressIndicator::Refresh() {
    ++refreshes_;
    NetNode* node = associatedNode.get();
    if (!node) return;
    const float left = node->buildTime();
    const int used = node->numBuildersUsed();
    const int owned = PlayerInfo::numBuilders();
    if (initUpdateNeeded) {
        // The update below works from lastUsedVals, so the first call has to fill it.
        ML::CalculateRemainingTimeArray(left, lastUsedVals);
        if (label) label->setText(ML::RemainingTimeArrayToString(&lastUsedVals));
        initUpdateNeeded = false;
    }
    if (ML::UpdateRemainingTimeArray(left, lastUsedVals) && label)
        label->setText(ML::RemainingTimeArrayToString(&lastUsedVals));
    if (progressBar) progressBar->setValue(node->buildingProgressValue());
    // Both previous counts start at -1, so the first pass gets past this test and draws the boxes.
    if (used == prevBuildersUsed && owned == prevTotalBuilders) return;
    ML::CalculateRemainingTimeArray(left, lastUsedVals);
    if (label) label->setText(ML::RemainingTimeArrayToString(&lastUsedVals));
    for (size_t i = 0; i < buildersIndicators.size(); ++i) {
        if (!buildersIndicators[i]) continue;
        const int slot = static_cast<int>(i);
        // With one builder used, two owned and three boxes: full, empty, locked.
        buildersIndicators[i]->setSprite(slot < used    ? activeBuilderSpriteName
                                         : slot < owned ? inactiveBuilderSpriteName
                                                        : lockerBuilderSpriteName);
    }
    prevBuildersUsed = used;
    prevTotalBuilders = owned;
}

void Ngui_Administration_BuildProgressIndicator::OnClick() {
    NetNode* node = associatedNode.get();
    if (!node) return;
    node->SetBuildersCount(NetAdministrationControls::GetFreeBuildingThreadsCount() > 0 ? node->numBuildersUsed() + 1
                                                                                        : 1);
}

} // namespace zq
