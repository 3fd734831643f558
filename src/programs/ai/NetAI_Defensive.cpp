/*
 * Heals hurt friendly nodes during the Brute phase. The finished installation fills the range
 * table, splits its friendly nodes into front and mainland lists and registers for affiliation
 * changes, which rebuild those lists. Each acting step of FUpdate then aims at the chosen node,
 * heals it, or calls Retarget to pick another from the lists. The listener stays registered until
 * Uninstall.
 */
#include "programs/ai/NetAI_Defensive.h"

#include "fight/NetFightControls.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNode.h"
#include "platform/scene/SceneObject.h"
#include "programs/NetProgramSettings.h"
#include "programs/ai/AIFightAvatar.h"
#include "programs/viruses/ProgramVisuals.h"

namespace zq {

NetAI_Defensive::~NetAI_Defensive() = default;

float NetAI_Defensive::healPerSecond() const {
    return static_cast<float>(ProgramLevels::Entry(NetProgramSettings::aiProps_Defensive().strength, level));
}

// The clock restarts only when the node really changes. If Retarget picks the same node again,
// healing goes on without another 0.8 seconds of aiming.
void NetAI_Defensive::setCurrentNodeOfInterest(NetNode* node) {
    if (node != currentNodeOfInterest_) {
        currentNodeOfInterest_ = node;
        timeSpentOnCurrentNodeOfInterest = 0;
    }
    if (AIFightAvatar* avatar = aiAvatar.get()) avatar->SetTargetNode(node);
}

void NetAI_Defensive::InstallationFinished() {
    NetProgram::InstallationFinished();
    const auto& props = NetProgramSettings::aiProps_Defensive();
    MakeBeam(props.indicatorTemplate_attacker, props.indicatorTemplate_defender);
    distToNearbyNodes.clear();
    FillDistToNearbyNodes();
    RefreshPotentialTargets();
    NetFightControls::RegisterNodesAffiliationChangeListener(this);
    MakeAvatar();
    setCurrentNodeOfInterest(nullptr);
    remainingLifetime = attackersAiLifetime();
}

void NetAI_Defensive::RefreshPotentialTargets() {
    friendlyNodesOnLineOfAttack.clear();
    friendlyNodesInMainland.clear();
    for (const auto& [node, dist] : distToNearbyNodes) {
        if (!IsFriendly(*node) || node->nodeType() == NetNodeType::Connection) continue;
        // One unfriendly neighbour puts the node on the front, even if that neighbour is out of
        // range. Connection nodes count as friendly, so they make no front.
        bool front = false;
        for (const Ref<NetNode>& ref : node->neighbors) {
            if (const NetNode* neighbor = ref.get(); neighbor && !IsFriendly(*neighbor)) front = true;
        }
        (front ? friendlyNodesOnLineOfAttack : friendlyNodesInMainland).push_back(node);
    }
}

// The current node is passed over while its list has others, so the AI moves on; a lone node may
// be picked again. With a maximum firewall of 200, a node at 180 is hurt and one at 195 is not.
void NetAI_Defensive::CollectHurt(const std::vector<NetNode*>& list) {
    for (NetNode* node : list) {
        if (list.size() > 1 && node == currentNodeOfInterest_) continue;
        const NetNodeFightController& nfc = *node->fightCtrl;
        if (nfc.actFirewall < nfc.maxFirewall * kHurtShare) hurtFriendlyNearbyNodes.push_back(node);
    }
}

// Mainland nodes are looked at only when the front yields no hurt node. If neither list does, the
// target stays as it was, so a node past its four seconds can go on being healed.
void NetAI_Defensive::Retarget() {
    hurtFriendlyNearbyNodes.clear();
    if (!friendlyNodesOnLineOfAttack.empty()) CollectHurt(friendlyNodesOnLineOfAttack);
    if (hurtFriendlyNearbyNodes.empty()) CollectHurt(friendlyNodesInMainland);
    const int n = static_cast<int>(hurtFriendlyNearbyNodes.size());
    if (n > 0) setCurrentNodeOfInterest(hurtFriendlyNearbyNodes[static_cast<size_t>(AIRules::Draw(n))]);
}

void NetAI_Defensive::FUpdate(float deltaTime) {
    NetProgram::FUpdate(deltaTime);
    if (NetFightControls::fightPhase() != NetFightPhase::Brute || state() != NetProgramState::Running) return;
    timeSpentOnCurrentNodeOfInterest += deltaTime;
    if (!currentNodeOfInterest_) {
        Retarget();
        HideBeam();
    } else if (!IsFriendly(*currentNodeOfInterest_)) {
        setCurrentNodeOfInterest(nullptr);
        Retarget();
        HideBeam();
    } else {
        NetNode& node = *currentNodeOfInterest_;
        if (timeSpentOnCurrentNodeOfInterest > TIME_TO_SHOOT) {
            ShowBeamTo(node);
            // Negative damage heals. The rate is scaled by the step: 20 per second over a step of
            // 0.1 gives back 2.
            node.fightCtrl->ApplyDamage(-(healPerSecond() * deltaTime), aiAffiliation, DamageSourceType::HealingPacket);
        } else {
            HideBeam();
        }
        if (node.fightCtrl->actFirewall >= node.fightCtrl->maxFirewall) {
            // Cleared first, so the AI is left without a target if nothing else is hurt. This also
            // zeroes the clock, which keeps the test below from retargeting twice in one step.
            setCurrentNodeOfInterest(nullptr);
            Retarget();
        }
        if (timeSpentOnCurrentNodeOfInterest > TIME_ON_ONE_NODE) Retarget();
    }
    // Last in the step, since the AI may remove itself here. Steps that return early above do not
    // use up its lifetime.
    AgeByStep(deltaTime);
}

void NetAI_Defensive::NodesAffiliationChanged(NetNode& node, FightAffiliation prevAffil) {
    if (IsFriendlyAffiliation(prevAffil) != IsFriendly(node)) RefreshPotentialTargets();
}

void NetAI_Defensive::Uninstall() {
    NetProgram::Uninstall();
    NetFightControls::DeregisterNodesAffiliationChangeListener(this);
    DestroyPictures();
}

} // namespace zq
