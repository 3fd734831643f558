/*
 * Drives an AI node's avatar and ready lamp. Init stores the node, places the avatar where the
 * scene or a running build calls for it, and brings the lamp up to date; in administration scenes
 * a routine begun by start then keeps refreshing the lamp. Both lamp paths end in setLamp, and
 * aiFightReady holds the last state so that a refresh without a change touches no materials.
 */
#include "network/visuals/AINodeAdditionalVisuals.h"

#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNode.h"
#include "network/visuals/NetNodeSimpleAnimController.h"
#include "network/visuals/NetNodeSimpleAnimController_AIs.h"
#include "platform/core/Random.h"
#include "platform/render/Drawable.h"
#include "platform/scene/Pool.h"
#include "platform/scene/SceneObject.h"
#include "programs/NetProgramManager.h"
#include "programs/NetProgramSettings.h"
#include "programs/ai/AIFightAvatar.h"
#include "shell/start/SceneInfo.h"

namespace zq {

namespace {
const std::vector<std::string>* avatarPools(NetNodeType type) {
    switch (type) {
    case NetNodeType::AIOffensive:
        return &NetProgramSettings::aiProps_Offensive().aiAvatarTemplate;
    case NetNodeType::AIDefensive:
        return &NetProgramSettings::aiProps_Defensive().aiAvatarTemplate;
    case NetNodeType::AIStealth:
        return &NetProgramSettings::aiProps_Stealth().aiAvatarTemplate;
    default:
        return nullptr;
    }
}
} // namespace

void AINodeAdditionalVisuals::placeAvatar(NetNode& node) {
    const std::vector<std::string>* pools = avatarPools(node.nodeType());
    if (!pools) return;
    // Level 1 uses entry 0. A level of 0 gives -1, which becomes a huge size_t and fails the range
    // check below, so one comparison covers both ends.
    auto index = static_cast<size_t>(node.level() - 1);
    if (index >= pools->size() || !Pools::hasTemplate((*pools)[index])) return;
    SceneObject& avatar = Pools::spawn((*pools)[index], object().position(), object().rotation(), &object());
    if (auto* fighter = avatar.getComponent<AIFightAvatar>())
        fighter->SetAssociatedNode(node, NetNodeFightController::OwnProgramType(node.nodeType()));
    if (!SceneTypeMethods::IsAdministration(SceneInfo::GetSceneType())) return;
    // The node's groups also play on the avatar.
    auto* own = object().getComponent<NetNodeSimpleAnimController_AIs>();
    auto* avatarAnims = avatar.getComponent<NetNodeSimpleAnimController>();
    if (own && avatarAnims) {
        // The link is set before Init runs, so Init can already find the avatar's controller.
        own->avatarsAnimController = avatarAnims;
        own->Init(&node);
    }
}

void AINodeAdditionalVisuals::Init(NetNode* node) {
    associatedNode = node;
    if (!node) return;
    if (SceneTypeMethods::IsAdministration(SceneInfo::GetSceneType()) || node->buildingInProgress) placeAvatar(*node);
    if (!SceneTypeMethods::PureFight(SceneInfo::GetSceneType())) {
        RefreshAiReadyIndicator();
        return;
    }
    // In a fight the lamp only tells whether the node is still building.
    setLamp(!node->buildingInProgress);
}

// The state is recorded even without a renderer or a valid slot, which keeps the comparison in
// RefreshAiReadyIndicator right.
void AINodeAdditionalVisuals::setLamp(bool ready) {
    aiFightReady = ready;
    if (!aiReadyIndicatorRenderer) return;
    std::vector<std::shared_ptr<Material>> materials = aiReadyIndicatorRenderer->sharedMaterials();
    if (aiReadyIndicatorMatId < 0) return;
    // The list grows when the slot lies past its end: with one material and slot 1 it becomes two
    // long.
    if (static_cast<int>(materials.size()) <= aiReadyIndicatorMatId) materials.resize(aiReadyIndicatorMatId + 1);
    materials[static_cast<size_t>(aiReadyIndicatorMatId)] = ready ? aiFightReadyMaterial : aiNotFightReadyMaterial;
    aiReadyIndicatorRenderer->setSharedMaterials(std::move(materials));
}

void AINodeAdditionalVisuals::RefreshAiReadyIndicator() {
    if (!associatedNode) return;
    // The record is kept between refreshes and fetched again once it is marked invalidated. With
    // no record the AI counts as not ready.
    if (!ppr || ppr->invalidated)
        ppr = NetProgramManager::GetProgramRecord(NetNodeFightController::OwnProgramType(associatedNode->nodeType()));
    bool ready = ppr && ppr->aiReady();
    // aiFightReady starts true, so a first refresh that finds the AI ready leaves the model's
    // materials alone.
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
