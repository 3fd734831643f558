#pragma once
// The Stealth AI works in the Stealth phase. The attacker's wraiths the defender's nodes one after another; the
// defender's patrols the nodes in its range two hops at a time, and stealth activity on the node it watches
// counts extra towards the stealth bar.
#include <queue>
#include <vector>

#include "platform/scene/Ref.h"
#include "programs/ai/AIRules.h"

namespace zq {

class NetAI_Stealth : public AIOfType<> {
public:
    NetAI_Stealth()
        : AIOfType(NetProgramType::AI_Stealth) {}
    ~NetAI_Stealth() override;

    float timeSpentOnCurrentNodeOfInterest = 0;
    std::vector<NetNode*> nearbyNodes;
    // Fight steps for which detected activity still holds the defender's AI on its node.
    int stealthActivityDetected = 0;
    int d_numNodesVisited = 0;
    std::vector<NetNode*> highestPriorityCandidates;

    NetNode* currentNodeOfInterest() const { return currentNodeOfInterest_; }
    // Always stores, restarts the time on the node and tells the avatar, even for the same node.
    void setCurrentNodeOfInterest(NetNode* node);

    float ON_NODE_DELAY() const;
    float TIME_ON_ONE_NODE() const;
    float stealthVisibilityPerSecond_Installing() const;
    float stealthVisibilityPerSecond_Wraithing() const;
    float d_sensitivity() const;

    void A_FindNewTargetNode();
    static int A_GetNodesPriority(const NetNode& node);
    void FUpdate_Attacker(float deltaTime);
    void FUpdate_Defender(float deltaTime);
    void D_FindNewTargetNode();
    float GetVisibilityMultiplierOnNode(const NetNode& node) const;
    void Defender_StealthActivityDetected() { stealthActivityDetected = 2; }

    float GetInstallTime() const override;
    void FUpdate(float deltaTime) override;
    void InstallationFinished() override;
    void Uninstall() override;

private:
    NetNode* currentNodeOfInterest_ = nullptr;
};

} // namespace zq
