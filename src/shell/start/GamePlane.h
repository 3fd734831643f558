#pragma once
// Marks the plane of a scene's ground, for the scene's own set-up.
#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class GamePlane : public Component {
public:
    Ref<Collider> plane;
};

} // namespace zq
