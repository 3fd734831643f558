#include "fight/NetFightControls.h"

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

} // namespace zq
