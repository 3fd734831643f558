#pragma once
// The AI nodes' model controller: every group plays on the AI's avatar too.
#include <any>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "network/visuals/ControllableAnim.h"
#include "network/visuals/NetNodeSimpleAnimController.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class NetNode;

// Plays every group on the AI's avatar too.
class NetNodeSimpleAnimController_AIs : public NetNodeSimpleAnimController {
public:
    Ref<NetNodeSimpleAnimController> avatarsAnimController;
    void Init(NetNode* node) override;
    void PlayAnims(NetNodeAnimGroup targetAnimGroup) override;
    void SendInfo(const std::any& info) override;
};

} // namespace zq
