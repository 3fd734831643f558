/*
 * Spins parts of a model frame by frame. In both classes onCreate caches the object, start applies
 * the offset once, onEnable arms the timer, and frame turns the object by its speed times the
 * frame time and disables the piece when a timed play runs out. Enabling it again begins a new
 * play.
 */
#include "network/visuals/ControllableRotate.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace zq {

void RotateBy(SceneObject& object, glm::vec3 degrees, RotateSpace space) {
    // Euler order of the engine: z, then x, then y.
    glm::quat q = glm::angleAxis(glm::radians(degrees.y), glm::vec3(0, 1, 0)) *
                  glm::angleAxis(glm::radians(degrees.x), glm::vec3(1, 0, 0)) *
                  glm::angleAxis(glm::radians(degrees.z), glm::vec3(0, 0, 1));
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == RotateSpace::Self)
        object.setLocalRotation(object.localRotation() * q);
    else
        object.setRotation(q * object.rotation());
}

void ControllableRotate::InitRotate() {
    myTransform = &object();
}
void ControllableRotate::start() {
    RotateBy(*myTransform, rotateOffset, rotateSpace);
}
void ControllableRotate::onEnable() {
    // -1 marks an endless play, which the countdown in frame skips.
    remainingRotateTime = rotateDuration > 0 ? rotateDuration : -1;
}
void ControllableRotate::frame() {
    float dt = static_cast<float>(Engine::deltaTime());
    RotateBy(*myTransform, rotateSpeed * dt, rotateSpace);
    if (remainingRotateTime >= 0) {
        remainingRotateTime -= dt;
        if (remainingRotateTime <= 0) {
            remainingRotateTime = -1;
            setEnabled(false);
        }
    }
}
float ControllableRotate::GetRemainingAnimTime() {
    if (!enabled()) return 0;
    // With dontReturnToIdle a timed play reports infinity, yet frame still disables it when its
    // time is up.
    if (rotateDuration <= 0 || dontReturnToIdle) return std::numeric_limits<float>::infinity();
    return remainingRotateTime;
}

void ControllableRotateDynamic::InitRotate() {
    myTransform = &object();
}
void ControllableRotateDynamic::start() {
    RotateBy(*myTransform, rotateOffset, rotateSpace);
}
void ControllableRotateDynamic::onEnable() {
    actRotateTime = rotateDuration > 0 ? 0 : -1;
}
void ControllableRotateDynamic::frame() {
    float dt = static_cast<float>(Engine::deltaTime());
    // The curve is read at a phase from 0 to just under 1: one second into a four-second play
    // gives 0.25. An endless play runs through the curve once per second of engine time.
    float phase = rotateDuration <= 0 ? static_cast<float>(std::fmod(Engine::time(), 1.0))
                                      : std::fmod(actRotateTime, rotateDuration) / rotateDuration;
    RotateBy(*myTransform, rotateSpeed * speedMultiplierOverTime(phase) * dt, rotateSpace);
    if (actRotateTime >= 0 && actRotateTime < rotateDuration) {
        actRotateTime += dt;
        if (actRotateTime >= rotateDuration) {
            actRotateTime = -1;
            setEnabled(false);
        }
    }
}
float ControllableRotateDynamic::GetRemainingAnimTime() {
    if (!enabled()) return 0;
    if (rotateDuration <= 0 || dontReturnToIdle) return std::numeric_limits<float>::infinity();
    return rotateDuration - actRotateTime;
}

} // namespace zq
