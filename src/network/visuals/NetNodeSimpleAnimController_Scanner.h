#pragma once
// The Scanner's model controller: it looks at the camera when selected and at the node whose stealth activity
// it reported.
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

} // namespace zq
