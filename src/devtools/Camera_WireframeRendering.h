#pragma once
// Makes its camera, and only it, draw in wireframe.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "network/visuals/ControllableRotate.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class Camera_WireframeRendering : public Component {
protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace zq
