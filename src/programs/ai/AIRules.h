#pragma once
// What the three AI programs share: their side, friendliness, range, random draws from the replay frame, the
// attacker's lifetime, and the common overrides.
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "network/behaviour/FightAffiliation.h"
#include "platform/scene/Ref.h"
#include "programs/viruses/VirusRules.h"

namespace zq {

class AIFightAvatar;
class OvernetBeamIndicator;

template <class Base = NetAI> class AIOfType : public ProgramOfType<Base> {
public:
    // Nodes in range with their hop distance, in node-list order; filled when the installation finishes.
    std::vector<std::pair<NetNode*, int>> distToNearbyNodes;
    float remainingLifetime = 5; // seconds; the attacker's AIs only

    // The AI's side: its node's (Neutral counts as Defender), or the attacker's on a node with stealth access.
    void Init(NetNode& node) override;
    bool CanBeOverwrittenBy(const NetProgram&) const override { return false; }
    // The defender's AIs are in place from the first step of a fight.
    float GetInstallTime() const override;

    bool IsFriendlyAffiliation(FightAffiliation affiliation) const;
    // Connection nodes are friendly to every AI.
    bool IsFriendly(const NetNode& node) const;
    int range() const;
    float attackersAiLifetime() const;
    void FillDistToNearbyNodes();
    bool InRange(const NetNode& node) const;
    // Hop distance of a node in range; -1 outside.
    int RangeDistance(const NetNode& node) const;
    // Counts an attacker's AI's life down by one acting step; at its end the AI removes itself.
    void AgeByStep(float deltaTime);
    // The avatar's pool at this level; "" without one.
    std::string AvatarPool() const;

    // The pictures: the avatar over the node, and for the Defensive and Stealth AIs the beam to their node.
    Ref<AIFightAvatar> aiAvatar;
    Ref<OvernetBeamIndicator> beamIndicator;
    // Makes the avatar, bound to the AI's node.
    void MakeAvatar();
    // Makes the beam, hidden, unless there is one.
    void MakeBeam(const std::string& attackerPool, const std::string& defenderPool);
    void ShowBeamTo(NetNode& node);
    void HideBeam();
    void DestroyPictures();

    // Breadth-first search from the AI's node: the queue and the flags by node id.
    std::queue<NetNode*> helperQueue;
    std::vector<bool> helper_visitedFlags;
    // Empties the queue and the flags, then marks and enqueues the AI's own node.
    void StartSearch();
    // Marks a node visited; false when it was already.
    bool Visit(const NetNode& node);

protected:
    using ProgramOfType<Base>::ProgramOfType;
};

namespace AIRules {
// An index in [0, count) from the replay frame alone: two draws over one count in one step agree.
int Draw(int count);
FightAffiliation SideOfNode(const NetNode& node);
int NodeTableRange(NetProgramType aiType, int level);
} // namespace AIRules

} // namespace zq
