#pragma once
// Plays a node model's animation groups: enables the pieces of the group asked for, disables those of the other
// groups, and returns to idle when the longest piece of the group has run out.
#include <any>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "network/visuals/ControllableAnim.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class NetNode;
class NetNodeFightController;
class SceneObject;

class NetNodeSimpleAnimController : public Component {
public:
    Ref<NetNode> associatedNode;
    NetNodeFightController* fc = nullptr;
    std::vector<ControllableAnim*> controllableAnims;
    float remainingTimeToSwitchToIdle = -1; // -1: no return pending
    NetNodeAnimGroup actAnimGroup = NetNodeAnimGroup::idle;
    bool playAnimAlreadyRequested = false;

    // Binds the node: the node's PlayAnim and SendAnimInfo then reach this controller.
    virtual void Init(NetNode* node);
    virtual void PlayAnims(NetNodeAnimGroup targetAnimGroup);
    virtual void PlayingAnimGroupChanged(NetNodeAnimGroup) {}
    virtual void SendInfo(const std::any&) {}
    void InitControllableAnims();

protected:
    void onCreate() override { InitControllableAnims(); }
    void start() override;
    void frame() override;
};

class NetNodeSimpleAnimController_BlackIce : public NetNodeSimpleAnimController {};

// Plays its attack once per fight.
class NetNodeSimpleAnimController_Sentry : public NetNodeSimpleAnimController {
public:
    bool attackAnimAlreadyPlayed = false;
    void PlayAnims(NetNodeAnimGroup targetAnimGroup) override;
    void PlayingAnimGroupChanged(NetNodeAnimGroup prevAnimGroup) override;
};

// Plays every group on the AI's avatar too.
class NetNodeSimpleAnimController_AIs : public NetNodeSimpleAnimController {
public:
    Ref<NetNodeSimpleAnimController> avatarsAnimController;
    void Init(NetNode* node) override;
    void PlayAnims(NetNodeAnimGroup targetAnimGroup) override;
    void SendInfo(const std::any& info) override;
};

// Looks at the camera when selected and at the node whose stealth activity it reported.
class NetNodeSimpleAnimController_Scanner : public NetNodeSimpleAnimController {
public:
    static constexpr float kDetectionLapse = 0.25f; // seconds after the last report
    bool manipulateRotation = false;
    Ref<ControllableAnim> forceDisableAnimWhileAttacking;
    Ref<SceneObject> centerTransform;
    Ref<NetNode> lastRegisteredNode;
    const void* lastRegNodeObj = nullptr;
    float lastRegisteredActivityTime = -1;
    glm::quat defaultCenterTLocalRot{1, 0, 0, 0};
    float tg13 = 0.23086819f; // tangent of 13 degrees

    void Init(NetNode* node) override;
    void PlayingAnimGroupChanged(NetNodeAnimGroup prevAnimGroup) override;
    void SendInfo(const std::any& info) override;

protected:
    void fixedStep() override;
};

// Aims its centre at the node it attacks.
class NetNodeSimpleAnimController_Turret : public NetNodeSimpleAnimController {
public:
    bool manipulateRotation = false;
    Ref<ControllableAnim> forceDisableAnimWhileAttacking;
    Ref<SceneObject> centerTransform;
    glm::quat defaultCenterTLocalRot{1, 0, 0, 0};
    Ref<NetNode> lastAttackedNode;

    void Init(NetNode* node) override;
    void PlayingAnimGroupChanged(NetNodeAnimGroup prevAnimGroup) override;
    void SendInfo(const std::any& info) override;

protected:
    void fixedStep() override;
};

} // namespace zq
