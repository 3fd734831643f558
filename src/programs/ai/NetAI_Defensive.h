#pragma once
// The Defensive AI heals its side's hurt nodes in range during the Brute phase, front-line nodes first.
#include <vector>

#include "network/behaviour/FightListeners.h"
#include "platform/scene/Ref.h"
#include "programs/ai/AIRules.h"

namespace zq {

class NetAI_Defensive : public AIOfType<>, public NodesAffiliationChangeListener {
public:
    static constexpr float TIME_TO_SHOOT = 0.8f;    // aiming before healing starts, seconds
    static constexpr float TIME_ON_ONE_NODE = 4.0f; // after this the AI looks for another node
    static constexpr float kHurtShare = 0.95f;      // below this share of its maximum firewall a node is hurt

    NetAI_Defensive()
        : AIOfType(NetProgramType::AI_Defensive) {}
    ~NetAI_Defensive() override;

    float timeSpentOnCurrentNodeOfInterest = 0;
    std::vector<NetNode*> friendlyNodesOnLineOfAttack;
    std::vector<NetNode*> friendlyNodesInMainland;
    std::vector<NetNode*> hurtFriendlyNearbyNodes;

    NetNode* currentNodeOfInterest() const { return currentNodeOfInterest_; }
    void setCurrentNodeOfInterest(NetNode* node);
    float healPerSecond() const;

    void RefreshPotentialTargets();
    void Retarget();

    void FUpdate(float deltaTime) override;
    void InstallationFinished() override;
    void Uninstall() override;
    void NeighborsAffiliationChanged(NetNode&, FightAffiliation) override {}
    void NodesAffiliationChanged(NetNode& node, FightAffiliation prevAffil) override;

private:
    void CollectHurt(const std::vector<NetNode*>& list);
    NetNode* currentNodeOfInterest_ = nullptr;
};

} // namespace zq
