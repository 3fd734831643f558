/*
 * Adds nothing to the base controller: group playback and the return to idle are inherited whole,
 * under a type of its own.
 */
#pragma once
// The Black Ice's model controller.
#include <any>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "network/visuals/ControllableAnim.h"
#include "network/visuals/NetNodeSimpleAnimController.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class NetNodeSimpleAnimController_BlackIce : public NetNodeSimpleAnimController {};

} // namespace zq
