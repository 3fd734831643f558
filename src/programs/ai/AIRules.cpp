/*
 * Supplies what the AI programs share: which side they serve, how far they reach, how long an
 * attacker's AI lives, their avatar and beam, and the bookkeeping for a search over the net. Init
 * fixes the side from the node, and range, install time, friendliness and ageing all depend on it.
 * FillDistToNearbyNodes takes a snapshot of the nodes in range that RangeDistance and InRange then
 * read. A search begins with StartSearch, after which Visit admits each node once.
 */
#include "programs/ai/AIRules.h"

#include <climits>

#include "core/util/DetermRandom.h"
#include "fight/NetFightControls.h"
#include "fight/ReplayRecorder.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "network/tables/NetNodeSettings.h"
#include "platform/scene/SceneObject.h"
#include "programs/NetProgramSettings.h"
#include "programs/ai/AIFightAvatar.h"
#include "programs/viruses/ProgramVisuals.h"

namespace zq {

// The frame number takes the place of a running random state. Two calls with the same count in one
// frame pass identical arguments, so they are not independent draws.
int AIRules::Draw(int count) {
    return DetermRandom::GetInt(count, ReplayRecorder::actFrame(), 0);
}

// Neutral nodes count as the defender's, and stealth access outweighs the node's affiliation. The
// node must have a fight controller.
FightAffiliation AIRules::SideOfNode(const NetNode& node) {
    const NetNodeFightController& nfc = *node.fightCtrl;
    if (nfc.stealthAccess()) return FightAffiliation::Attacker;
    return nfc.affiliation == FightAffiliation::Neutral ? FightAffiliation::Defender : nfc.affiliation;
}

int AIRules::NodeTableRange(NetProgramType aiType, int level) {
    switch (aiType) {
    case NetProgramType::AI_Offensive:
        return ProgramLevels::Entry(NetNodeSettings::nodeProps_AIOffensive().range, level);
    case NetProgramType::AI_Defensive:
        return ProgramLevels::Entry(NetNodeSettings::nodeProps_AIDefensive().range, level);
    case NetProgramType::AI_Stealth:
        return ProgramLevels::Entry(NetNodeSettings::nodeProps_AIStealth().range, level);
    default:
        return 0;
    }
}

namespace {
// Unchecked: the type must be an AI type with a table in the current scene.
NetProgramSettings::NetAIProps& AIProps(NetProgramType type) {
    return static_cast<NetProgramSettings::NetAIProps&>(*NetProgramTypeMethods::GetProgramProperties(type));
}
} // namespace

template <class Base> void AIOfType<Base>::Init(NetNode& node) {
    // The side is set before the base Init, so that anything it asks of this object already sees
    // the right one. It is not derived again here if the node later changes hands.
    this->aiAffiliation = AIRules::SideOfNode(node);
    this->isAttackersAi = this->aiAffiliation == FightAffiliation::Attacker;
    NetProgram::Init(node);
}

template <class Base> float AIOfType<Base>::GetInstallTime() const {
    // While the fight is only being viewed, a defender's AI is in place at once.
    if (!this->isAttackersAi && NetFightControls::fightPhase() == NetFightPhase::Viewing) return 0;
    return ProgramOfType<Base>::GetInstallTime();
}

template <class Base> bool AIOfType<Base>::IsFriendlyAffiliation(FightAffiliation affiliation) const {
    if (this->isAttackersAi) return affiliation == FightAffiliation::Attacker;
    return affiliation != FightAffiliation::Attacker;
}

template <class Base> bool AIOfType<Base>::IsFriendly(const NetNode& node) const {
    // Connection nodes are friendly to both sides, and the test comes first so that their fight
    // controller is not read.
    return node.nodeType() == NetNodeType::Connection || IsFriendlyAffiliation(node.fightCtrl->affiliation);
}

// An attacker's AI takes its reach from the program's table, a defender's from the table of the AI
// node, so the same type and level can reach differently on each side.
template <class Base> int AIOfType<Base>::range() const {
    if (this->isAttackersAi) return ProgramLevels::Entry(AIProps(this->associatedType).range, this->level);
    return AIRules::NodeTableRange(this->associatedType, this->level);
}

template <class Base> float AIOfType<Base>::attackersAiLifetime() const {
    return ProgramLevels::Seconds(AIProps(this->associatedType).attackersAiLifetime_I, this->level);
}

template <class Base> std::string AIOfType<Base>::AvatarPool() const {
    const auto& templates = AIProps(this->associatedType).aiAvatarTemplate;
    if (this->level < 1 || this->level > static_cast<int>(templates.size())) return {};
    return templates[static_cast<size_t>(this->level - 1)];
}

// Reads the distances as parallel to allNodes. The limit is inclusive: with a range of 2, a node
// at distance 2 is kept and one at 3 is dropped. The list does not follow later changes of level
// or net until it is filled again.
template <class Base> void AIOfType<Base>::FillDistToNearbyNodes() {
    distToNearbyNodes.clear();
    const std::vector<int> distances = NetNodeManager::DistancesFromNode(*this->associatedNode);
    const int hops = range();
    for (size_t i = 0; i < NetNodeManager::allNodes.size() && i < distances.size(); ++i) {
        NetNode* node = NetNodeManager::allNodes[i].get();
        if (node && distances[i] <= hops) distToNearbyNodes.emplace_back(node, distances[i]);
    }
}

// Returns -1 for a node outside the list, since 0 is a valid distance.
template <class Base> int AIOfType<Base>::RangeDistance(const NetNode& node) const {
    for (const auto& [n, d] : distToNearbyNodes) {
        if (n == &node) return d;
    }
    return -1;
}

template <class Base> bool AIOfType<Base>::InRange(const NetNode& node) const {
    return RangeDistance(node) >= 0;
}

// Only an attacker's AI ages; a defender's has no time limit here.
template <class Base> void AIOfType<Base>::AgeByStep(float deltaTime) {
    if (!this->isAttackersAi) return;
    remainingLifetime -= deltaTime;
    if (remainingLifetime <= 0) this->Uninstall();
}

template <class Base> void AIOfType<Base>::MakeAvatar() {
    NetNode& node = *this->associatedNode;
    if (SceneObject* go = ProgramVisuals::Spawn(AvatarPool(), ProgramVisuals::NodePosition(node),
                                                ProgramVisuals::NodeRotation(node))) {
        aiAvatar = go->getComponent<AIFightAvatar>();
        if (AIFightAvatar* avatar = aiAvatar.get()) avatar->SetAssociatedNode(node, this->associatedType);
    }
}

template <class Base> void AIOfType<Base>::MakeBeam(const std::string& attackerPool, const std::string& defenderPool) {
    // An existing beam is kept, so repeated calls do not spawn a second one.
    if (beamIndicator) return;
    NetNode& node = *this->associatedNode;
    if (SceneObject* go =
            ProgramVisuals::Spawn(this->isAttackersAi ? attackerPool : defenderPool, ProgramVisuals::NodePosition(node),
                                  ProgramVisuals::NodeRotation(node))) {
        beamIndicator = go->getComponent<OvernetBeamIndicator>();
        // The beam starts hidden and appears with the first ShowBeamTo.
        HideBeam();
    }
}

template <class Base> void AIOfType<Base>::ShowBeamTo(NetNode& node) {
    if (OvernetBeamIndicator* beam = beamIndicator.get()) {
        // Without an avatar the start is null, which makes SetPlacements hide the beam instead of
        // drawing it.
        AIFightAvatar* avatar = aiAvatar.get();
        beam->SetPlacements(avatar ? &avatar->object() : nullptr, &node.object());
    }
}

template <class Base> void AIOfType<Base>::HideBeam() {
    if (OvernetBeamIndicator* beam = beamIndicator.get()) beam->SetPlacements(nullptr, nullptr);
}

// Clearing the references lets MakeBeam create a new beam afterwards.
template <class Base> void AIOfType<Base>::DestroyPictures() {
    if (OvernetBeamIndicator* beam = beamIndicator.get()) beam->object().destroy();
    beamIndicator = nullptr;
    if (AIFightAvatar* avatar = aiAvatar.get()) avatar->object().destroy();
    aiAvatar = nullptr;
}

template <class Base> void AIOfType<Base>::StartSearch() {
    // Visit uses a node's id as an index into the flags, so the ids are renewed before the flags
    // are sized to allNodes.
    NetNodeManager::ReindexAllNodes();
    helper_visitedFlags.assign(NetNodeManager::allNodes.size(), false);
    helperQueue = {};
    // The start node is marked before it is queued, so a path leading back to it cannot queue it
    // again.
    Visit(*this->associatedNode);
    helperQueue.push(this->associatedNode.get());
}

// True only on the first visit in a search, which tells the caller to go on from this node. An id
// outside the flags is refused like a visited one.
template <class Base> bool AIOfType<Base>::Visit(const NetNode& node) {
    if (node.id < 0 || node.id >= static_cast<int>(helper_visitedFlags.size())) return false;
    if (helper_visitedFlags[static_cast<size_t>(node.id)]) return false;
    helper_visitedFlags[static_cast<size_t>(node.id)] = true;
    return true;
}

// The member templates are defined in this source file, so another Base needs its own
// instantiation line here or its users will not link.
template class AIOfType<NetAI>;

} // namespace zq
