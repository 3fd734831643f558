#pragma once
// The Turret's model controller: it aims its centre at the node it attacks.
#include <any>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "network/visuals/ControllableAnim.h"
#include "network/visuals/NetNodeSimpleAnimController.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class NetNode;
class SceneObject;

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
