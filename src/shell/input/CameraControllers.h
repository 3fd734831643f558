#pragma once
// Small camera controllers besides the orbit camera, for scenes that want another way to look: each reads the
// touch layer, the mouse wheel and sometimes the box of the network's nodes, and moves or turns its own object or
// the main camera. And a linear fog that spans the network whatever the zoom.
//
// Deltas are in pixels. A smooth move covers 20 % of what is left per fixed step; without smoothing it is taken
// at once. The experimental extension smooths by its own factors k: (1 - k) of what is left per fixed step.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>

#include "platform/scene/Component.h"
#include "platform/scene/Curve.h"
#include "platform/scene/Ref.h"

namespace zq {

class SceneObject;

namespace CameraInput {
// The engine's Euler angles (z, then x, then y), in degrees, and back.
glm::quat FromEuler(glm::vec3 degrees);
glm::vec3 ToEuler(glm::quat rotation);
// The midpoint movement of the first two tracked touches, in pixels.
glm::vec2 TwoFingerDelta();
// The turn of the line between the first two touches since the last frame, in degrees; none when they coincide.
std::optional<float> Twist();
// The level forward of an object whose right axis is r.
glm::vec3 LevelForward(glm::vec3 right);
// The world move of a pixel delta for an object (flipped when the main camera is below the ground).
glm::vec3 PanVector(const SceneObject& object, glm::vec2 delta);
// prevPinchDist / pinchDist while a pinch runs; none otherwise.
std::optional<float> PinchRatio();
// The movement of the only tracked touch when nothing claimed it; none otherwise.
std::optional<glm::vec2> SingleUnusedTouchDelta();
// At least this many touches are tracked.
bool TouchesAtLeast(size_t count);
} // namespace CameraInput

class CameraManipulation_experimentalExtension : public Component {
public:
    float panSpeedKoef = 0.06f;
    float smoothKoefPan = 0.8f;
    float rotSpeedKoef = 0.25f;
    float smoothKoefRot = 0.8f;
    glm::vec2 verticalRotLimits{0, 0};
    glm::vec2 horizontalRotLimits{0, 0};
    float zoomSpeedKoef_scrollWheel = 0.5f;
    float zoomSpeedKoef_pinch = 1;
    float smoothKoefZoom = 0.8f;
    glm::vec2 zoomLimits{10, 65};
    float resetZoom_bonusWorldUnits = 6;
    float resetZoom_additionalDistMultiplier = 1.15f;
    Curve transitionCurve = Curve::linear(0, 0, 1, 1);
    float transitionDuration = 3; // seconds
    glm::vec3 transitionStartPos{0}, transitionEndPos{0};
    float transitionStartTime = -1; // below 0: no fly-to runs
    SceneObject* myTransform = nullptr;
    SceneObject* mainCameraTransform = nullptr;
    glm::vec3 targetPos{0};
    float targetRotY = 0, targetRotX = 0, targetZoom = 0;

    // Frames the network's node box.
    void Reset();

protected:
    void start() override;
    void frame() override;
    void fixedStep() override;
};

// Pans with two fingers, moves along its forward axis with the wheel and pinches, inside the node box.
class CameraManipulation_3Dmovement : public Component {
public:
    float panSpeedKoef = 0.06f, zoomSpeedKoef_scrollWheel = 15, zoomSpeedKoef_pinch = 1, movementLimit = 0.5f;
    glm::vec3 targetPos{0};
    SceneObject* myTransform = nullptr;

protected:
    void start() override;
    void frame() override;
    void fixedStep() override;
};

// Drags the main camera across the node box with one finger.
class CameraManipulation_Drag : public Component {
public:
    float dragSpeedKoef = 0.06f;
    SceneObject* mainCameraTransform = nullptr;

protected:
    void start() override;
    void frame() override;
};

// Drags its object in its own plane and turns it towards the network's centre.
class CameraManipulation_DragAndRot : public Component {
public:
    static constexpr float kLargestBoxDiagonal = 1000;
    float dragSpeedKoef = 0.06f, movementBounds = 1, rotKoef = 0.25f;
    bool onlyTwoFingers = false, smooth = false;
    SceneObject* myTransform = nullptr;
    glm::vec3 targetPos{0};

protected:
    void start() override;
    void frame() override;
    void fixedStep() override;
};

// Turns the main camera towards a point dragged across the node box.
class CameraManipulation_Look : public Component {
public:
    float dragSpeedKoef = 0.06f;
    glm::vec3 lookPoint{0};
    SceneObject* mainCameraTransform = nullptr;

protected:
    void start() override;
    void frame() override;
};

// Turns its object by one finger (and rolls it by a two-finger twist).
class CameraManipulation_Rotate3D : public Component {
public:
    float rotSpeedKoef = 0.06f;
    bool horizontalRotation = true, verticalRotation = true, rotateZ = false, smooth = false;
    SceneObject* myTransform = nullptr;
    glm::quat targetRot{1, 0, 0, 0};

protected:
    void start() override;
    void frame() override;
    void fixedStep() override;
};

// Rolls its object by a two-finger twist.
class CameraManipulation_RotateZ : public Component {
public:
    bool smooth = false;
    SceneObject* myTransform = nullptr;
    float targetRotZ = 0; // degrees

protected:
    void start() override;
    void frame() override;
    void fixedStep() override;
};

// Zooms its local position towards its parent by the wheel and pinches, its length within limits.
class CameraManipulation_Zooming3D : public Component {
public:
    float zoomSpeedKoef_scrollWheel = 0.5f, zoomSpeedKoef_pinch = 1, minZoom = 8, maxZoom = 20;
    bool smooth = false;
    SceneObject* myTransform = nullptr;
    glm::vec3 targetLocalPos{0};

protected:
    void start() override;
    void frame() override;
    void fixedStep() override;
};

// The same along its local z only.
class CameraManipulation_ZoomingInZ : public Component {
public:
    float zoomSpeedKoef_scrollWheel = 0.5f, zoomSpeedKoef_pinch = 1, minZoom = 8, maxZoom = 20;
    bool smooth = false;
    SceneObject* myTransform = nullptr;
    float targetLocalZ = 0;

protected:
    void start() override;
    void frame() override;
    void fixedStep() override;
};

// Pans its object over the ground with two fingers.
class CameraManipulation_PanXZ : public Component {
public:
    float moveSpeedKoef = 0.06f;
    SceneObject* myTransform = nullptr;
    SceneObject* mainCameraTransform = nullptr;

protected:
    void start() override;
    void frame() override;
};

// Turns its object by one finger: yaw freely, pitch within limits.
class CameraManipulation_RotateXZ : public Component {
public:
    float rotSpeedKoef = 0.25f, smoothKoef = 0.8f;
    bool smooth = false;
    glm::vec2 verticalRotLimits{0, 0};
    SceneObject* myTransform = nullptr;
    float targetRotY = 0, targetRotX = 0;

protected:
    void start() override;
    void frame() override;
    void fixedStep() override;
};

// Moves its object along its forward axis by the wheel and pinches.
class CameraManipulation_ZoomAsMovement : public Component {
public:
    float moveSpeedKoef_scrollWheel = 0.5f, moveSpeedKoef_pinch = 1;
    SceneObject* myTransform = nullptr;

protected:
    void start() override;
    void frame() override;
};

// Scales its local position by the wheel and pinches, its length within limits, at once.
class CameraManipulation_ZoomingXZ : public Component {
public:
    float zoomSpeedKoef_scrollWheel = 0.5f, zoomSpeedKoef_pinch = 1, minZoom = 8, maxZoom = 20;
    SceneObject* myTransform = nullptr;

protected:
    void start() override;
    void frame() override;
};

// Linear fog from in front of the network to behind it, as seen from the main camera.
class DynamicLinearFog : public Component {
public:
    glm::vec3 fogColor{0, 0, 0};
    float startKoef = 0.5f, endKoef = 0.5f;
    SceneObject* mainCameraTransform = nullptr;

protected:
    void start() override;
    void lateFrame() override;
};

} // namespace zq
