// Whether the attacker may install a program type on a node now: the program inventory's test, stricter than
// the fight's own install step.
#include <climits>

#include "fight/NetFightControls.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/behaviour/NetNodeSpecialFightProperties.h"
#include "network/model/NetNode.h"
#include "programs/NetProgramSettings.h"
#include "shell/start/SceneInfo.h"

namespace zq {

namespace {
// Reads the node's controller directly, so the node passed in must have one.
bool holds(const NetNode& node, NetProgramType type) {
    return node.fightCtrl->ProgramPresent(type, 0, INT_MAX);
}
} // namespace

// Answers in two steps: the category sets the conditions on phase, ownership and access, then the
// type adds its own conditions on the node. A type that its category's branch does not name is
// refused.
bool NetProgramProperties::CanBeInstalledOn_InFight(NetNode* node) const {
    if (!node || !SceneTypeMethods::PureFight(SceneInfo::GetSceneType())) return false;
    const NetFightPhase phase = NetFightControls::fightPhase();
    const NetNodeFightController& fc = *node->fightCtrl;
    const bool attackerNode = fc.affiliation == FightAffiliation::Attacker;
    const bool access = fc.stealthAccess();
    const bool connection = node->nodeType() == NetNodeType::Connection;
    const bool ended = phase == NetFightPhase::Ended;
    // Viewing and Stealth are treated alike throughout. Since Ended is in neither group, a branch
    // that requires quiet needs no separate test for it.
    const bool quiet = phase == NetFightPhase::Viewing || phase == NetFightPhase::Stealth;
    switch (programCategory) {
    case NetProgramCategory::NetVirus:
        // Viewing and Stealth are not excluded, so an attacker's node takes viruses in those
        // phases too, unless the mission is stealth only.
        if (ended || !attackerNode || NetFightControls::stealthOnlyMission()) return false;
        switch (programType) {
        case NetProgramType::Vir_IonCannon:
        case NetProgramType::Vir_Shuriken:
        case NetProgramType::Vir_Worms:
        case NetProgramType::Vir_Blaster:
        case NetProgramType::Vir_Shock:
        case NetProgramType::Vir_BatteringRam:
        case NetProgramType::Vir_Maniac:
            return true;
        case NetProgramType::Vir_IceWall:
        case NetProgramType::Vir_Protector:
            return !connection;
        // One per connection: a second is refused while the first is present.
        case NetProgramType::Vir_Kraken:
            return connection && !holds(*node, NetProgramType::Vir_Kraken);
        default:
            return false;
        }
    case NetProgramCategory::NetSecurity:
        return false;
    case NetProgramCategory::NetStealthVirus:
        if (!quiet || !access) return false;
        switch (programType) {
        case NetProgramType::SVir_Access: {
            if (holds(*node, NetProgramType::SVir_Access)) return false;
            // One neighbour without stealth access is enough, so the loop stops at the first. With
            // no neighbours at all the answer is false.
            for (auto& nb : node->neighbors)
                if (nb && !nb->fightCtrl->stealthAccess()) return true;
            return false;
        }
        case NetProgramType::SVir_Portal: {
            // Each of the four conditions can lift the block. A gate that is still being built or
            // is wraithed does not count as working, so it can take a portal if it holds none and
            // is not the attacker's.
            const bool workingGate =
                node->nodeType() == NetNodeType::CodeGate && node->buildTime() <= 0 && !fc.wraithed() && !attackerNode;
            return !workingGate && !holds(*node, NetProgramType::SVir_Portal) && !attackerNode;
        }
        case NetProgramType::SVir_Wraith:
            return !holds(*node, NetProgramType::SVir_Wraith) && !connection && !fc.wraithed();
        default:
            return false;
        }
    case NetProgramCategory::NetDiscreetVirus:
        if (ended) return false;
        // The question changes with the phase: access while quiet, ownership afterwards. An
        // attacker's node without access is therefore refused during Stealth.
        if (quiet ? !access : !attackerNode) return false;
        // The cast yields null when the node has no special properties or has another kind, and
        // both read as false.
        return programType == NetProgramType::DVir_DataLeech &&
               dynamic_cast<const NetNodeSpecialFightProperties_NodeWithDownloadableStorage*>(fc.specialProps.get());
    case NetProgramCategory::NetAI:
        if (programType == NetProgramType::AI_Offensive || programType == NetProgramType::AI_Defensive)
            return !ended && attackerNode && !NetFightControls::stealthOnlyMission();
        // Neither ownership nor the stealth-only mission matters for this type, unlike the two
        // above.
        if (programType == NetProgramType::AI_Stealth) return quiet && access;
        return false;
    }
    return false;
}

} // namespace zq
