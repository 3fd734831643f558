#pragma once
// The visible side of an AI program: a model that hovers over its node and flies to the node its AI is busy
// with, and the overnet beam from it to that node. Nothing here feeds back into the fight: the avatar's
// position only decides where an Offensive AI's packets are drawn from.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "network/behaviour/FightAffiliation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "programs/NetProgramType.h"

namespace zq {

class Material;
class NetNode;
class SceneObject;
class Voice;

class AIAvatarBase : public Component {};

class AIFightAvatar : public Component {
public:
    // Seconds a target must be held before it counts as the previous target.
    static constexpr float protiskubaciDelay = 0.45f;

    std::string deathSound;
    glm::vec3 posOffset_attacker{-4, 2, 2};
    glm::vec3 posOffset_defender{4, 2, 2};
    float leanForwardDuringFlightWeight = 0.3f;
    std::shared_ptr<Material> attackerParticleMaterial; // the trail's material for each side
    std::shared_ptr<Material> defenderParticleMaterial;
    std::string particlesTemplate; // pool of the particle trail attached in fights
    glm::vec3 posOffset_defender_resting{0, 4, 0};
    glm::vec3 rotOffset_defender_resting{0, 0, 0}; // degrees
    Ref<NetNode> prevTargetNode;
    Ref<NetNode> targetNode;
    Ref<NetNode> associatedNode;
    NetProgramType programType = NetProgramType::AI_Offensive;
    FightAffiliation affiliation = FightAffiliation::Defender;
    glm::vec3 smoothingPos1{0};
    glm::vec3 smoothingPos2{0};
    float timePrevTargetWasSet = -10;
    float timeTargetWasSet = 0;

    void SetAssociatedNode(NetNode& node, NetProgramType type);
    void SetTargetNode(NetNode* node);
    void FUpdate(float deltaTime);

protected:
    void start() override;
    void fixedStep() override { FUpdate(0); }
    void onDestroy() override;

private:
    bool frozen_ = false;
};

// A beam between two placements (an avatar and a node), laid like the Beam virus's.
class OvernetBeamIndicator : public Component {
public:
    float scaleX = 1;
    float scaleYMultiplier = 0.5f;
    float scaleZ = 1;
    std::string runningSoundName;
    Ref<SceneObject> startPlacement;
    Ref<SceneObject> endPlacement;
    glm::vec3 sc{1};
    bool inited = false;
    bool visible = true;

    void SetPlacements(SceneObject* start, SceneObject* end);
    void Show();
    void Hide();
    void Init();
    void UpdatePlacement();

protected:
    void onEnable() override;
    void onDisable() override;
    void frame() override { UpdatePlacement(); }

private:
    Voice* runningSound_ = nullptr;
};

} // namespace zq
