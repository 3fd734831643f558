#pragma once
// Animation pieces that spin a part of a model: at a constant speed, or at a speed that follows a curve.
#include <glm/glm.hpp>

#include "network/visuals/ControllableAnim.h"
#include "platform/scene/Curve.h"

namespace zq {

class SceneObject;

enum class RotateSpace { Self, World };

// Turns `object` by Euler degrees about its own or the world's axes.
void RotateBy(SceneObject& object, glm::vec3 degrees, RotateSpace space);

class ControllableRotate : public ControllableAnim {
public:
    float speed = 0;           // not read
    glm::vec3 rotateSpeed{0};  // degrees per second about x, y, z
    glm::vec3 rotateOffset{0}; // applied once when the piece starts
    RotateSpace rotateSpace = RotateSpace::Self;
    float rotateDuration = 0; // seconds a play lasts; 0 or less: endless
    SceneObject* myTransform = nullptr;
    float remainingRotateTime = -1;

    // Caches the piece's own object; run when the component is created.
    virtual void InitRotate();
    float GetRemainingAnimTime() override;

protected:
    void onCreate() override { InitRotate(); }
    void start() override;
    void onEnable() override;
    void frame() override;
};

class ControllableRotateDynamic : public ControllableAnim {
public:
    float speed = 0; // not read
    glm::vec3 rotateSpeed{0};
    glm::vec3 rotateOffset{0};
    RotateSpace rotateSpace = RotateSpace::Self;
    Curve speedMultiplierOverTime = Curve::linear(0, 1, 1, 1);
    float rotateDuration = 0;
    SceneObject* myTransform = nullptr;
    float actRotateTime = -1; // seconds played of a timed play; -1: none

    virtual void InitRotate();
    float GetRemainingAnimTime() override;

protected:
    void onCreate() override { InitRotate(); }
    void start() override;
    void onEnable() override;
    void frame() override;
};

} // namespace zq
