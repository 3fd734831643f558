#pragma once
// Gives its object a random orientation within bounds each time it is enabled.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "network/visuals/ControllableRotate.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class SceneObject;

class SetRandomRotationWhenEnabled : public Component {
public:
    glm::vec2 xRotation{0, 360}, yRotation{0, 0}, zRotation{0, 0}; // bounds of each local Euler angle
    SceneObject* myTransform = nullptr;

protected:
    void onCreate() override { myTransform = &object(); }
    void onEnable() override;
};

} // namespace zq
