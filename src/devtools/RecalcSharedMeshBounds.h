#pragma once
// Recomputes the bounds of its object's shared mesh once.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "network/visuals/ControllableRotate.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

// Recomputes the bounds of the object's shared mesh once.
class RecalcSharedMeshBounds : public Component {
protected:
    void start() override;
};

} // namespace zq
