/*
 * Turns visibility settings into stealth-bar reports and carries out what three viruses do on
 * completion: open the neighbours to stealth access, switch the node to the attacker, or clear it
 * of unfriendly programs. Each completion runs the base handling first, then acts on the nodes,
 * and uninstalls the program last. The effect therefore stays behind in the nodes' fight
 * controllers and not in the program.
 */
#include "programs/viruses/NetStealthVirus.h"

#include <climits>

#include "fight/NetFightControls.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNode.h"
#include "programs/NetProgramSettings.h"
#include "programs/security/NetSecurity_CodeGate.h"

namespace zq {

bool StealthVisibility::InStealth() {
    return NetFightControls::fightPhase() == NetFightPhase::Stealth;
}

void StealthVisibility::Report(NetNode* node, float visibility) {
    NetFightControls::ReportStealthActivity(node, visibility);
}

float StealthVisibility::Entry(NetProgramType type, int level) {
    const std::vector<int>* column = nullptr;
    switch (type) {
    case NetProgramType::SVir_Access:
        column = &NetProgramSettings::svirProps_Access().visibility;
        break;
    case NetProgramType::SVir_Portal:
        column = &NetProgramSettings::svirProps_Portal().visibility;
        break;
    case NetProgramType::SVir_Wraith:
        column = &NetProgramSettings::svirProps_Wraith().visibility;
        break;
    case NetProgramType::DVir_DataLeech:
        column = &NetProgramSettings::dvirProps_DataLeech().visibility;
        break;
    default:
        // Types without a case here add nothing to the stealth bar, whatever their level.
        return 0;
    }
    return static_cast<float>(ProgramLevels::Entry(*column, level));
}

float NetStealthVirus_Access::GetInstallTime() const {
    const float plain = ActingStealthVirus::GetInstallTime();
    if (!associatedNode || associatedNode->nodeType() != NetNodeType::CodeGate) return plain;
    auto* gate = dynamic_cast<NetSecurity_CodeGate*>(
        associatedNode->fightCtrl->GetFirstProgramByParameters(NetProgramType::Sec_CodeGate, INT_MIN, INT_MAX));
    if (!gate) return plain;
    // A multiplier below 1 lengthens the installation: 4 seconds at a multiplier of 0.5 become 8.
    return plain * (1.0f / gate->damageReductionMultiplier());
}

void NetStealthVirus_Access::InstallationFinished() {
    NetProgram::InstallationFinished();
    for (size_t i = 0; i < associatedNode->neighbors.size(); ++i) {
        NetNode* neighbor = associatedNode->neighbors[i].get();
        // Empty references are skipped, and the setter runs only for neighbours that do not have
        // access yet.
        if (neighbor && !neighbor->fightCtrl->stealthAccess()) neighbor->fightCtrl->setStealthAccess(true);
    }
    Uninstall();
}

void NetStealthVirus_Portal::InstallationFinished() {
    NetProgram::InstallationFinished();
    fc->SetAffiliation(FightAffiliation::Attacker);
    Uninstall();
}

void NetStealthVirus_Wraith::InstallationFinished() {
    NetProgram::InstallationFinished();
    fc->UninstallAllUnfriendlyProgramsByAffiliation(FightAffiliation::Attacker);
    fc->setWraithed(true);
    // Both refreshes come after the programs are removed and the flag is set, so that they work
    // from the node's new state.
    if (associatedNode->nodeType() == NetNodeType::CodeGate) NetFightControls::RefreshVirusesInventory();
    associatedNode->RefreshVisual(NetNodeVisualIndicatorType::All);
    Uninstall();
}

} // namespace zq
