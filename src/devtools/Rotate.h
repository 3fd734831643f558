#pragma once
// Spins its object at a constant speed about its own or the world's axes.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "network/visuals/ControllableRotate.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class SceneObject;

class Rotate : public Component {
public:
    glm::vec3 rotateSpeed{0}; // degrees per second
    glm::vec3 rotateOffset{0};
    RotateSpace rotateSpace = RotateSpace::Self;
    SceneObject* myTransform = nullptr;

protected:
    virtual void setUp();
    virtual void step();
    void start() override { setUp(); }
    void frame() override { step(); }
};

// The same spin under the name the camera rigs and node previews know it by.
class Rotate_Constant : public Rotate {};

} // namespace zq
