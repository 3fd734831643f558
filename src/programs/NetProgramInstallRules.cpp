// Whether the attacker may install a program type on a node in a fight: the program inventory locks a type and
// refuses a tap by this test, which is stricter than the fight's own install step.
#include <cstdint>

#include "fight/NetFightControls.h"
#include "network/behaviour/FightAffiliation.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/behaviour/NetNodeSpecialFightProperties.h"
#include "network/model/NetNode.h"
#include "programs/NetProgramSettings.h"
#include "shell/start/SceneInfo.h"

namespace zq {

namespace {

using T = NetProgramType;
using Phase = NetFightPhase;

bool Holds(const NetNodeFightController& fc, T type) {
    return fc.ProgramPresent(type, 0, INT32_MAX);
}

// Null neighbours and neighbours without a fight controller are skipped, so a node that has no
// other kind answers false.
bool SomeNeighbourWithoutStealthAccess(const NetNode& node) {
    for (const auto& n : node.neighbors)
        if (n && n->fightCtrl && !n->fightCtrl->stealthAccess()) return true;
    return false;
}

} // namespace

// Rules out a missing node, a missing controller and any scene that is not a pure fight, then lets
// the program's category choose which of phase, ownership and stealth access count. Nothing is
// changed here, so the test can be repeated freely.
bool NetProgramProperties::CanBeInstalledOn_InFight(NetNode* node) const {
    if (!node || !node->fightCtrl || !SceneTypeMethods::PureFight(SceneInfo::GetSceneType())) return false;
    const NetNodeFightController& fc = *node->fightCtrl;
    const Phase phase = NetFightControls::fightPhase();
    const bool attackerNode = fc.affiliation == FightAffiliation::Attacker;
    const bool stealthAccess = fc.stealthAccess();
    // Ended is not before the brute phase, so a branch that does not demand beforeBrute has to
    // exclude Ended itself.
    const bool beforeBrute = phase == Phase::Viewing || phase == Phase::Stealth;
    const bool connection = node->nodeType() == NetNodeType::Connection;

    switch (programCategory) {
    case NetProgramCategory::NetVirus:
        if (phase == Phase::Ended || !attackerNode || NetFightControls::stealthOnlyMission()) return false;
        switch (programType) {
        case T::Vir_IonCannon:
        case T::Vir_Shuriken:
        case T::Vir_Worms:
        case T::Vir_Blaster:
        case T::Vir_Shock:
        case T::Vir_BatteringRam:
        case T::Vir_Maniac:
            return true;
        case T::Vir_IceWall:
        case T::Vir_Protector:
            return !connection;
        // The reverse of the two types above: only a connection takes it, and only while it holds
        // none.
        case T::Vir_Kraken:
            return connection && !Holds(fc, T::Vir_Kraken);
        default:
            return false;
        }
    case NetProgramCategory::NetSecurity:
        return false;
    case NetProgramCategory::NetStealthVirus:
        if (!beforeBrute || !stealthAccess) return false;
        switch (programType) {
        case T::SVir_Access:
            // If every neighbour already has stealth access the type is refused, even on a node
            // that does not hold it yet.
            return !Holds(fc, T::SVir_Access) && SomeNeighbourWithoutStealthAccess(*node);
        case T::SVir_Portal: {
            // Building time decides here: a gate with buildTime 0 that is neither wraithed nor the
            // attacker's blocks the portal, while the same gate with buildTime 20 does not.
            bool standingCodeGate =
                node->nodeType() == NetNodeType::CodeGate && node->buildTime() <= 0 && !fc.wraithed() && !attackerNode;
            return !standingCodeGate && !Holds(fc, T::SVir_Portal) && !attackerNode;
        }
        case T::SVir_Wraith:
            return !Holds(fc, T::SVir_Wraith) && !connection && !fc.wraithed();
        default:
            return false;
        }
    case NetProgramCategory::NetDiscreetVirus:
        if (phase == Phase::Ended) return false;
        // Stealth access counts before the brute phase and ownership after it. Ended must be gone
        // by now, or it would be judged by ownership.
        if (beforeBrute ? !stealthAccess : !attackerNode) return false;
        return programType == T::DVir_DataLeech &&
               dynamic_cast<const NetNodeSpecialFightProperties_NodeWithDownloadableStorage*>(fc.specialProps.get());
    case NetProgramCategory::NetAI:
        // Tested ahead of the general AI rule because it needs stealth access and not an
        // attacker's node.
        if (programType == T::AI_Stealth) return beforeBrute && stealthAccess;
        return phase != Phase::Ended && attackerNode && !NetFightControls::stealthOnlyMission();
    }
    return false;
}

} // namespace zq
