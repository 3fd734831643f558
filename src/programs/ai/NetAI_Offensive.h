#pragma once
// The Offensive AI shoots overnet packets at the best hostile nodes that touch the friendly area around it.
#include <queue>
#include <vector>

#include "network/behaviour/FightListeners.h"
#include "platform/scene/Ref.h"
#include "programs/ai/AIRules.h"

namespace zq {

class NetAI_Offensive : public AIOfType<>, public NodesAffiliationChangeListener {
public:
    static constexpr float TIME_TO_SHOOT = 0.8f;    // aiming on a new node before the first packet, seconds
    static constexpr float TIME_ON_ONE_NODE = 4.0f; // after this the AI may switch to another candidate

    NetAI_Offensive()
        : AIOfType(NetProgramType::AI_Offensive) {}
    ~NetAI_Offensive() override;

    float timeToNextShot = 0;
    float timeSpentOnCurrentNodeOfInterest = 0;
    std::vector<NetNode*> potentialTargetNodes;

    NetNode* currentNodeOfInterest() const { return currentNodeOfInterest_; }
    void setCurrentNodeOfInterest(NetNode* node);

    float shotDelay() const;
    float packetDamage() const;
    float packetTravelTime() const;

    void RefreshPotentialTargets();
    static int GetNodesPriority(const NetNode& node);

    void FUpdate(float deltaTime) override;
    void InstallationFinished() override;
    void Uninstall() override;
    void NeighborsAffiliationChanged(NetNode&, FightAffiliation) override {}
    void NodesAffiliationChanged(NetNode& node, FightAffiliation prevAffil) override;

private:
    void Shoot();
    NetNode* currentNodeOfInterest_ = nullptr;
};

} // namespace zq
