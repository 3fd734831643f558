#include "fight/NetFightControls.h"

#include <algorithm>

#include "network/model/NetNode.h"
#include "platform/scene/Pool.h"
#include "programs/NetPacket.h"

namespace zq {

void NetFightControls::SetPhase(NetFightPhase phase) {
    fightPhase = phase;
}

// The fight scene's panels, objectives and listeners follow these; until it exists nothing follows them.
void NetFightControls::NetNodesStealthAccessChanged(NetNode&, bool) {}
void NetFightControls::ScannerDisabled(NetNode&) {}
namespace {
NetAI_Stealth* currentStealthAi = nullptr;
std::vector<NodesAffiliationChangeListener*> affiliationListeners;
} // namespace

void NetFightControls::NetNodesAffiliationChanged(NetNode& node, FightAffiliation prevAffiliation) {
    // A listener may leave the list while it is told.
    const std::vector<NodesAffiliationChangeListener*> listeners = affiliationListeners;
    for (NodesAffiliationChangeListener* listener : listeners) {
        if (std::find(affiliationListeners.begin(), affiliationListeners.end(), listener) != affiliationListeners.end())
            listener->NodesAffiliationChanged(node, prevAffiliation);
    }
}

void NetFightControls::RegisterNodesAffiliationChangeListener(NodesAffiliationChangeListener* listener) {
    if (std::find(affiliationListeners.begin(), affiliationListeners.end(), listener) == affiliationListeners.end())
        affiliationListeners.push_back(listener);
}

void NetFightControls::DeregisterNodesAffiliationChangeListener(NodesAffiliationChangeListener* listener) {
    std::erase(affiliationListeners, listener);
}

NetAI_Stealth* NetFightControls::stealthAi() {
    return currentStealthAi;
}

void NetFightControls::setStealthAi(NetAI_Stealth* ai) {
    currentStealthAi = ai;
}

void NetFightControls::ReportStealthActivity(NetNode*, float) {}
void NetFightControls::RefreshVirusesInventory() {}
void NetFightControls::ShowAffiliationChangedEffect(NetNode&) {}
void NetFightControls::UpdateFightProgress_NumAttackersNodes() {}
void NetFightControls::CheckForAttackersVictory() {}
void NetFightControls::InstalledProgramsUpdated(NetNode&) {}
void NetFightControls::RefreshInstalledPrograms() {}

void NetFightControls::SpawnNodeEffect(const std::string& effectPool, NetNode& node) {
    if (effectPool.empty() || !Pools::hasTemplate(effectPool)) return;
    Pools::spawn(effectPool, node.object().position());
}

void NetFightControls::RegisterActivePacket(NetPacket& packet) {
    Ref<NetPacket> ref(&packet);
    if (std::find(activePackets.begin(), activePackets.end(), ref) == activePackets.end()) activePackets.push_back(ref);
}

} // namespace zq
