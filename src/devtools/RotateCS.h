#pragma once
// Spins its object at 100 degrees a second about the world's vertical axis.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "network/visuals/ControllableRotate.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

// 100 degrees a second about the world's vertical axis.
class RotateCS : public Component {
public:
    glm::vec3 angle{0};

protected:
    void start() override;
    void frame() override;
};

// The same spin under the name the camera rigs know it by.
class RotateConstant2 : public RotateCS {};

} // namespace zq
