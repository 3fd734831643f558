#include "administration/NetAdministrationControls.h"

#include "core/state/PlayerInfo.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "programs/CompilationServerHandler.h"

namespace zq {

// The head-up display, the node panels and the program windows come with the administration scene; until it is
// built nothing shows these.
void NetAdministrationControls::RefreshPlayerInfoIndicators() {}
void NetAdministrationControls::UpdateUIElementsVisibility() {}
void NetAdministrationControls::NetworkNodesStateChanged() {}
void NetAdministrationControls::NumberOfBuildersChanged(NetNode&, int) {}
void NetAdministrationControls::RefreshAllProgramInfos(const std::string& programRecords,
                                                       const std::string& compileQueue) {
    CompilationServerHandler::LoadStock(programRecords, compileQueue);
}

int NetAdministrationControls::GetFreeBuildingThreadsCount() {
    return PlayerInfo::numBuilders() - NetNodeManager::GetUsedBuildersCount();
}

void NetAdministrationControls::DeselectAllNetNodes() {
    for (auto& n : NetNodeManager::allNodes)
        if (n) n->Deselect();
}

std::string NetAdministrationControls::GetCurrencyCollectSound(CurrencyType currency) {
    return currency == CurrencyType::Bitcoins ? "collectBitcoins" : "collectGold";
}

void NetAdministrationControls::SpawnNodeEffect(const Engine::Template& effect, NetNode& node) {
    if (!effect) return;
    SceneObject& fx = effect(nullptr);
    fx.setPosition(node.object().position());
}

} // namespace zq
