/*
 * Shows on an AI node's model whether its AI is ready, by swapping one material slot of the
 * indicator renderer. Init stores the node and sets the lamp; in administration scenes a routine
 * then keeps checking the program record and changes the lamp when the answer differs.
 */
#include "network/visuals/NetNodeAdditionalVisuals.h"

#include "network/model/NetNode.h"
#include "platform/core/Random.h"
#include "platform/render/Drawable.h"
#include "programs/NetProgramManager.h"
#include "shell/start/SceneInfo.h"

namespace zq {

NetProgramType AiProgramTypeOf(NetNodeType nodeType) {
    switch (nodeType) {
    case NetNodeType::AIOffensive:
        return NetProgramType::AI_Offensive;
    case NetNodeType::AIDefensive:
        return NetProgramType::AI_Defensive;
    case NetNodeType::AIStealth:
        return NetProgramType::AI_Stealth;
    default:
        return NetProgramType::Empty;
    }
}

void AINodeAdditionalVisuals::Init(NetNode* node) {
    associatedNode = node;
    if (!node) return;
    if (!SceneTypeMethods::PureFight(SceneInfo::GetSceneType())) {
        RefreshAiReadyIndicator();
        return;
    }
    // In a fight the lamp only tells whether the node is still building.
    setLamp(!node->buildingInProgress);
}

void AINodeAdditionalVisuals::setLamp(bool ready) {
    // Recorded even without a renderer, since RefreshAiReadyIndicator compares against it.
    aiFightReady = ready;
    if (!aiReadyIndicatorRenderer) return;
    std::vector<std::shared_ptr<Material>> materials = aiReadyIndicatorRenderer->sharedMaterials();
    if (aiReadyIndicatorMatId < 0) return;
    // A list too short for the slot is grown: one material and slot 2 give three entries, with a
    // null in slot 1.
    if (static_cast<int>(materials.size()) <= aiReadyIndicatorMatId) materials.resize(aiReadyIndicatorMatId + 1);
    materials[static_cast<size_t>(aiReadyIndicatorMatId)] = ready ? aiFightReadyMaterial : aiNotFightReadyMaterial;
    aiReadyIndicatorRenderer->setSharedMaterials(std::move(materials));
}

void AINodeAdditionalVisuals::RefreshAiReadyIndicator() {
    if (!associatedNode) return;
    // The record is kept between polls and looked up again only when missing or invalidated.
    if (!ppr || ppr->invalidated)
        ppr = NetProgramManager::GetProgramRecord(AiProgramTypeOf(associatedNode->nodeType()));
    // No record counts as not ready.
    bool ready = ppr && ppr->aiReady();
    if (ready != aiFightReady) setLamp(ready);
}

void AINodeAdditionalVisuals::start() {
    if (SceneTypeMethods::IsAdministration(SceneInfo::GetSceneType())) startRoutine(poll());
}

Routine AINodeAdditionalVisuals::poll() {
    // Spread over half a second, so that many AI nodes do not refresh in the same frame.
    co_await Wait::seconds(Random::range(0, kRefreshPeriod));
    for (;;) {
        RefreshAiReadyIndicator();
        co_await Wait::seconds(kRefreshPeriod);
    }
}

} // namespace zq
