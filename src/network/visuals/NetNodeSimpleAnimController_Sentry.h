#pragma once
// The Sentry's model controller: it plays its attack once per fight.
#include <any>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "network/visuals/ControllableAnim.h"
#include "network/visuals/NetNodeSimpleAnimController.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

// Plays its attack once per fight.
class NetNodeSimpleAnimController_Sentry : public NetNodeSimpleAnimController {
public:
    bool attackAnimAlreadyPlayed = false;
    void PlayAnims(NetNodeAnimGroup targetAnimGroup) override;
    void PlayingAnimGroupChanged(NetNodeAnimGroup prevAnimGroup) override;
};

} // namespace zq
