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
void NetFightControls::NetNodesAffiliationChanged(NetNode&, FightAffiliation) {}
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
