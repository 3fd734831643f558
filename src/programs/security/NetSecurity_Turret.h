#pragma once
// The Turret: the defender's beam. It burns the attacker's neighbour with the lowest firewall every step with
// direct damage, re-aims for one shot delay after losing its target, and hides its beam while its node is
// stunned.
#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "programs/security/SecurityRules.h"
#include "programs/viruses/RunningSoundStep.h"

namespace zq {

class SceneObject;

class NetSecurityIndicator_Turret : public Component {
public:
    float scaleX = 1;
    float scaleYMultiplier = 0.5f;
    float scaleZ = 1;
    Ref<NetNode> startNode;
    Ref<NetNode> endNode;
    glm::vec3 sc{1};
    bool inited = false;

    NetNode* associatedNode() const { return associatedNode_.get(); }
    void setAssociatedNode(NetNode* node);
    void Init();
    void SetNodes(NetNode* start, NetNode* end);
    void UpdatePlacement();
    void Show();
    void Hide();

protected:
    void onEnable() override;
    void onDisable() override;
    void frame() override { UpdatePlacement(); }

private:
    void AimNodeModel();
    Ref<NetNode> associatedNode_;
};

class NetSecurity_Turret : public SecurityOfType<> {
public:
    NetSecurity_Turret()
        : SecurityOfType(NetProgramType::Sec_Turret) {}
    ~NetSecurity_Turret() override;

    NetNode* targetNode = nullptr;
    Ref<NetSecurityIndicator_Turret> indicator;
    Ref<SceneObject> indicatorGO;

    static RunningSoundStep& runningSound();
    static void StaticInit();
    static void StaticUpdate();

    float damagePerSecond() const;
    float shotDelay() const;
    void FindTargetNode();

    void FUpdate(float deltaTime) override;
    void InstallationFinished() override;
    void Uninstall() override;
    void NeighborsAffiliationChanged(NetNode& neighbor, FightAffiliation prevAffiliation) override;
    void NodeGotStunned() override;
    void NodeGotUnstunned() override;
    std::string GetSpriteName() const override { return TypeProperties::SpriteName(associatedType); }

private:
    void HideIndicator();
};

} // namespace zq
