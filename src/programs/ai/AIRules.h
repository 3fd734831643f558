#pragma once
// What the three AI programs share: their side, friendliness, range, random draws from the replay frame, the
// attacker's lifetime, and the common overrides.
#include <utility>
#include <vector>

#include "network/behaviour/FightAffiliation.h"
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
