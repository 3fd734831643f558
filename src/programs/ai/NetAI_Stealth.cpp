/*
 * Runs both sides of the Stealth AI on one current node and one clock, with isAttackersAi choosing
 * the path. The attacker's searches outward for a node, waits out a delay, shows its beam while
 * reporting visibility, then wraiths the node and searches again. The defender's registers itself
 * with the fight controls, moves between nearby nodes during the Stealth phase and stays where
 * activity is detected. ON_NODE_DELAY and TIME_ON_ONE_NODE divide each visit into waiting and
 * working for both, with times from separate tables.
 */
#include "programs/ai/NetAI_Stealth.h"

#include <climits>

#include "fight/NetFightControls.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "network/tables/NetNodeSettings.h"
#include "platform/audio/Audio.h"
#include "platform/scene/SceneObject.h"
#include "programs/NetProgramSettings.h"
#include "programs/ai/AIFightAvatar.h"
#include "programs/security/NetSecurity_CodeGate.h"
#include "programs/viruses/ProgramVisuals.h"

namespace zq {

namespace {
// Lower than any value A_GetNodesPriority returns, so the first candidate replaces this and the
// starting distance together.
constexpr int kNoPriority = -99;
constexpr int kFarAway = 999;
constexpr int kPatrolHops = 2;

// A node with a Wraith program on it is left out as well as one already wraithed. The widest
// possible bounds let any such program count.
bool WraithCandidate(const NetNode& node) {
    return node.nodeType() != NetNodeType::Connection && !node.fightCtrl->wraithed() &&
           !node.fightCtrl->ProgramPresent(NetProgramType::SVir_Wraith, INT_MIN, INT_MAX);
}
} // namespace

NetAI_Stealth::~NetAI_Stealth() = default;

// The attacker's times come from the packet columns of the AI table, although this AI sends no
// packets: travel time serves as the delay here, and shot delay as the wraithing time in
// TIME_ON_ONE_NODE.
float NetAI_Stealth::ON_NODE_DELAY() const {
    if (isAttackersAi) return ProgramLevels::Seconds(NetProgramSettings::aiProps_Stealth().packetTravelTime_I, level);
    return ProgramLevels::Seconds(NetNodeSettings::nodeProps_AIStealth().nodeSwitchDelay, level);
}

// Measured from arrival on the node, so it includes the delay. With a delay of 1 and a work time
// of 3 this is 4, and the beam shows from 1 to 4.
float NetAI_Stealth::TIME_ON_ONE_NODE() const {
    if (isAttackersAi)
        return ON_NODE_DELAY() + ProgramLevels::Seconds(NetProgramSettings::aiProps_Stealth().shotDelay_I, level);
    return ON_NODE_DELAY() + ProgramLevels::Seconds(NetNodeSettings::nodeProps_AIStealth().scanningNodeDuration, level);
}

float NetAI_Stealth::stealthVisibilityPerSecond_Installing() const {
    return static_cast<float>(ProgramLevels::Entry(NetProgramSettings::aiProps_Stealth().visibility_install, level));
}

float NetAI_Stealth::stealthVisibilityPerSecond_Wraithing() const {
    return static_cast<float>(ProgramLevels::Entry(NetProgramSettings::aiProps_Stealth().visibility_wraithing, level));
}

// The table holds percent: 150 becomes a factor of 1.5.
float NetAI_Stealth::d_sensitivity() const {
    return static_cast<float>(ProgramLevels::Entry(NetNodeSettings::nodeProps_AIStealth().sensitivity, level)) / 100.0f;
}

void NetAI_Stealth::setCurrentNodeOfInterest(NetNode* node) {
    currentNodeOfInterest_ = node;
    timeSpentOnCurrentNodeOfInterest = 0;
    if (AIFightAvatar* avatar = aiAvatar.get()) avatar->SetTargetNode(node);
}

// An attacker's AI on a code gate takes longer or shorter by the gate's multiplier: 5 seconds at a
// multiplier of 2 become 10. Without a node or a gate program the plain time holds.
float NetAI_Stealth::GetInstallTime() const {
    const float plain = AIOfType::GetInstallTime();
    if (isAttackersAi && associatedNode && associatedNode->nodeType() == NetNodeType::CodeGate) {
        if (auto* gate = dynamic_cast<NetSecurity_CodeGate*>(
                associatedNode->fightCtrl->GetFirstProgramByParameters(NetProgramType::Sec_CodeGate, INT_MIN, INT_MAX)))
            return plain * gate->accessInstallTimeMultiplier();
    }
    return plain;
}

void NetAI_Stealth::InstallationFinished() {
    NetProgram::InstallationFinished();
    const auto& props = NetProgramSettings::aiProps_Stealth();
    MakeBeam(props.indicatorTemplate_attacker, props.indicatorTemplate_defender);
    distToNearbyNodes.clear();
    FillDistToNearbyNodes();
    // Made before a node is set, because setCurrentNodeOfInterest passes the target on to the
    // avatar.
    MakeAvatar();
    setCurrentNodeOfInterest(nullptr);
    if (isAttackersAi) {
        A_FindNewTargetNode();
    } else {
        NetFightControls::setStealthAi(this);
    }
    remainingLifetime = attackersAiLifetime();
}

// Security, scanner, code gate and AI nodes come before the rest; a node under construction is the
// last choice.
int NetAI_Stealth::A_GetNodesPriority(const NetNode& node) {
    if (node.buildingInProgress) return 0;
    switch (node.nodeType()) {
    case NetNodeType::SecurityUnit1:
    case NetNodeType::SecurityUnit2:
    case NetNodeType::SecurityUnit3:
    case NetNodeType::Scanner:
    case NetNodeType::SecurityUnit4:
    case NetNodeType::CodeGate:
        return 2;
    default:
        return NetNodeTypeMethods::IsAI(node.nodeType()) ? 2 : 1;
    }
}

// Keeps the candidates of the highest priority and, among those, the nearest. Priority 1 at one
// hop, then priority 2 at two, two and three hops, leaves the two nodes at two hops: the first is
// cleared away and the last is skipped.
void NetAI_Stealth::A_FindNewTargetNode() {
    highestPriorityCandidates.clear();
    StartSearch();
    int bestPriority = kNoPriority;
    int bestDistance = kFarAway;
    while (!helperQueue.empty()) {
        NetNode* node = helperQueue.front();
        helperQueue.pop();
        for (const Ref<NetNode>& ref : node->neighbors) {
            NetNode* neighbor = ref.get();
            if (!neighbor || !Visit(*neighbor)) continue;
            const int d = RangeDistance(*neighbor);
            if (d < 0) continue;
            // Enqueued before the candidate test, so the search also passes through connection
            // nodes and nodes already wraithed to reach what lies behind them.
            helperQueue.push(neighbor);
            if (!WraithCandidate(*neighbor)) continue;
            const int p = A_GetNodesPriority(*neighbor);
            if (p < bestPriority) continue;
            if (p > bestPriority) {
                highestPriorityCandidates.clear();
            } else {
                if (d > bestDistance) continue;
                if (d < bestDistance) highestPriorityCandidates.clear();
            }
            highestPriorityCandidates.push_back(neighbor);
            bestPriority = p;
            bestDistance = d;
        }
    }
    const int n = static_cast<int>(highestPriorityCandidates.size());
    if (n > 0) {
        setCurrentNodeOfInterest(highestPriorityCandidates[static_cast<size_t>(AIRules::Draw(n))]);
    } else {
        // StartSearch marks the AI's own node as visited, so the loop never offers it. It is the
        // last resort, and once it is no candidate either the AI has no target.
        setCurrentNodeOfInterest(WraithCandidate(*associatedNode) ? associatedNode.get() : nullptr);
    }
}

void NetAI_Stealth::FUpdate(float deltaTime) {
    NetProgram::FUpdate(deltaTime);
    if (isAttackersAi && state() == NetProgramState::Installing &&
        NetFightControls::fightPhase() == NetFightPhase::Stealth)
        NetFightControls::ReportStealthActivity(associatedNode.get(),
                                                stealthVisibilityPerSecond_Installing() * deltaTime);
    if (state() != NetProgramState::Running) return;
    if (isAttackersAi) {
        FUpdate_Attacker(deltaTime);
        AgeByStep(deltaTime);
    } else {
        FUpdate_Defender(deltaTime);
    }
}

void NetAI_Stealth::FUpdate_Attacker(float deltaTime) {
    timeSpentOnCurrentNodeOfInterest += deltaTime;
    // The clock also runs without a node, but nothing is reported and no beam is shown until there
    // is one and its delay has passed.
    if (!currentNodeOfInterest_ || timeSpentOnCurrentNodeOfInterest <= ON_NODE_DELAY()) {
        HideBeam();
        return;
    }
    NetNode& node = *currentNodeOfInterest_;
    NetFightControls::ReportStealthActivity(&node, stealthVisibilityPerSecond_Wraithing() * deltaTime);
    ShowBeamTo(node);
    if (timeSpentOnCurrentNodeOfInterest > TIME_ON_ONE_NODE()) {
        node.fightCtrl->UninstallAllUnfriendlyProgramsByAffiliation(FightAffiliation::Attacker);
        // Must be set before the search below, as WraithCandidate rejects a node by this flag;
        // otherwise the AI could choose the node it has just finished.
        node.fightCtrl->setWraithed(true);
        Audio::play(NetProgramSettings::aiProps_Stealth().nodeWraithedSound);
        if (node.nodeType() == NetNodeType::CodeGate) NetFightControls::RefreshVirusesInventory();
        node.RefreshVisual(NetNodeVisualIndicatorType::All);
        A_FindNewTargetNode();
    }
}

void NetAI_Stealth::FUpdate_Defender(float deltaTime) {
    const NetFightPhase phase = NetFightControls::fightPhase();
    if (phase != NetFightPhase::Stealth) {
        // The Viewing phase keeps the beam object for the Stealth phase; in the other phases it is
        // destroyed.
        if (phase != NetFightPhase::Viewing && beamIndicator) {
            beamIndicator->object().destroy();
            beamIndicator = nullptr;
        }
        // With no current node, GetVisibilityMultiplierOnNode gives 0 for every node.
        if (currentNodeOfInterest_) setCurrentNodeOfInterest(nullptr);
        return;
    }
    // Runs once, as D_FindNewTargetNode raises the count. The AI's own node is set first because
    // the search measures its hops from the current node.
    if (d_numNodesVisited == 0) {
        setCurrentNodeOfInterest(associatedNode.get());
        D_FindNewTargetNode();
    }
    // Detection sets this to 2. The next update lowers it to 1, which still holds the AI; the one
    // after reaches 0 and lets it go, unless activity is detected again.
    if (stealthActivityDetected > 0) --stealthActivityDetected;
    timeSpentOnCurrentNodeOfInterest += deltaTime;
    // The search leaves no node when it has too few choices, and the patrol then resumes from the
    // AI's own node with a fresh delay.
    if (!currentNodeOfInterest_) setCurrentNodeOfInterest(associatedNode.get());
    if (timeSpentOnCurrentNodeOfInterest < ON_NODE_DELAY()) {
        HideBeam();
        return;
    }
    ShowBeamTo(*currentNodeOfInterest_);
    if (timeSpentOnCurrentNodeOfInterest > TIME_ON_ONE_NODE()) {
        if (stealthActivityDetected <= 0) {
            D_FindNewTargetNode();
        } else {
            // Back to the end of the delay, not to 0, so the beam stays on and a whole scanning
            // time passes before the next check.
            timeSpentOnCurrentNodeOfInterest = ON_NODE_DELAY();
        }
    }
}

// Hops are counted from the current node, but range from the AI's own, so the patrol wanders
// without leaving its area. It needs at least two choices; with fewer, the node is cleared and
// FUpdate_Defender falls back to the AI's own.
void NetAI_Stealth::D_FindNewTargetNode() {
    NetNode* from = currentNodeOfInterest_;
    nearbyNodes.clear();
    if (from) {
        const std::vector<int> distances = NetNodeManager::DistancesFromNode(*from);
        for (size_t i = 0; i < NetNodeManager::allNodes.size() && i < distances.size(); ++i) {
            NetNode* node = NetNodeManager::allNodes[i].get();
            if (!node || distances[i] > kPatrolHops || !InRange(*node) || node == from) continue;
            if (d_numNodesVisited == 0 && node == associatedNode.get()) continue;
            nearbyNodes.push_back(node);
        }
    }
    const int n = static_cast<int>(nearbyNodes.size());
    setCurrentNodeOfInterest(n >= 2 ? nearbyNodes[static_cast<size_t>(AIRules::Draw(n))] : nullptr);
    ++d_numNodesVisited;
}

// Applies from the moment the node is chosen, even while the beam is still hidden during the
// delay.
float NetAI_Stealth::GetVisibilityMultiplierOnNode(const NetNode& node) const {
    return state() == NetProgramState::Running && &node == currentNodeOfInterest_ ? d_sensitivity() : 0;
}

void NetAI_Stealth::Uninstall() {
    NetProgram::Uninstall();
    // Takes back the pointer that InstallationFinished handed over; an attacker's AI never set it.
    if (!isAttackersAi) NetFightControls::setStealthAi(nullptr);
    DestroyPictures();
}

} // namespace zq
