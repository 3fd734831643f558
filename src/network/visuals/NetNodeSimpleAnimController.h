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

} // namespace zq
