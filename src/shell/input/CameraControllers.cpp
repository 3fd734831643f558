/*
 * Turns touches, the wheel and pinches into moves of an object or of the main camera, through
 * independent components that share the helpers at the top. Where a component has a fixedStep(),
 * start() takes the present pose as the target, frame() changes that target by the input, and
 * fixedStep() closes part of the gap. The camera components without a fixedStep() write the pose
 * in frame() itself. The touch state and the node box are globals of other classes, only read
 * here. start() has to run first, since it sets the object pointers the other methods work on.
 */
#include "shell/input/CameraControllers.h"

#include <cmath>

#include "network/model/NetNodeManager.h"
#include "platform/device/Display.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Ui.h"
#include "shell/input/TouchTracker.h"

namespace zq {

namespace {
// The reference screen the experimental extension's speeds are given for.
constexpr glm::vec2 kReferenceScreen{960, 540};
constexpr float kSmoothStep = 0.2f;
// Compared with a squared length, so touches closer than 0.00001 pixel count as one point, for
// which atan2 has no meaningful direction.
constexpr float kTinyDistanceSq = 1e-10f;
// Makes a pinch independent of the resolution: on a screen 1000 pixels high, spreading the fingers
// by 50 pixels counts as 50 * 100 / 1000 = 5.
constexpr float kPinchPixelsPerHeight = 100;

std::vector<TrackedTouchPtr>& touches() {
    return TouchTracker::GetTrackedTouches();
}
SceneObject* mainCamera() {
    Camera* c = Camera::main();
    return c ? &c->object() : nullptr;
}
float toward(float current, float target, float share) {
    return current + (target - current) * share;
}
glm::vec3 toward(glm::vec3 current, glm::vec3 target, float share) {
    return current + (target - current) * share;
}
// The share of what is left that a smoothed move covers per fixed step.
float stepShare(float k) {
    // A k of 0.8 moves 0.2 of the gap. The clamp keeps a k outside 0 to 1 from overshooting the
    // target or moving away from it.
    return std::clamp(1 - k, 0.f, 1.f);
}
float smoothShare(bool smooth) {
    return smooth ? kSmoothStep : 1;
}
glm::vec3 boxMin() {
    return NetNodeManager::minNetNodesAABBCorner;
}
glm::vec3 boxMax() {
    return NetNodeManager::maxNetNodesAABBCorner;
}
// Over a scrollable widget the wheel belongs to that widget, so the cameras see no movement.
float wheel() {
    return Ui::wheelOverScrollable() ? 0.f : Input::wheel();
}
// Scales a vector so that its length lies within [low, high].
glm::vec3 lengthWithin(glm::vec3 v, float low, float high) {
    const float length = glm::length(v);
    // A zero vector has no direction to stretch, and scaling it would divide by zero, so it comes
    // back as it is.
    if (length <= 0) return v;
    return v * (std::clamp(length, low, high) / length);
}
} // namespace

glm::quat CameraInput::FromEuler(glm::vec3 degrees) {
    return glm::angleAxis(glm::radians(degrees.y), glm::vec3(0, 1, 0)) *
           glm::angleAxis(glm::radians(degrees.x), glm::vec3(1, 0, 0)) *
           glm::angleAxis(glm::radians(degrees.z), glm::vec3(0, 0, 1));
}

// Undoes FromEuler and depends on its y * x * z order. glm indexes by column first, so m[2] is the
// turned forward axis, (sin y cos x, -sin x, cos y cos x), which yields pitch and yaw; the roll
// comes from the y components of the other two axes. Pitch lies within -90 to 90 degrees, and at
// either end yaw and roll can't be told apart.
glm::vec3 CameraInput::ToEuler(glm::quat rotation) {
    const glm::mat3 m = glm::mat3_cast(rotation);
    // Rounding can push the value just past 1, where asin would return NaN; hence the clamp.
    const float x = std::asin(std::clamp(-m[2][1], -1.f, 1.f));
    const float y = std::atan2(m[2][0], m[2][2]);
    const float z = std::atan2(m[0][1], m[1][1]);
    return glm::degrees(glm::vec3(x, y, z));
}

bool CameraInput::TouchesAtLeast(size_t count) {
    return touches().size() >= count;
}

glm::vec2 CameraInput::TwoFingerDelta() {
    const auto& t = touches();
    // With fewer than two usable touches the movement is zero, so a caller can apply it without a
    // check of its own.
    if (t.size() < 2 || !t[0] || !t[1]) return glm::vec2(0);
    return (t[0]->position + t[1]->position) * 0.5f - (t[0]->prevPosition + t[1]->prevPosition) * 0.5f;
}

std::optional<float> CameraInput::Twist() {
    const auto& t = touches();
    if (t.size() < 2 || !t[0] || !t[1]) return std::nullopt;
    const glm::vec2 now = t[0]->position - t[1]->position;
    if (glm::dot(now, now) < kTinyDistanceSq) return std::nullopt;
    const glm::vec2 before = t[0]->prevPosition - t[1]->prevPosition;
    // Before minus now: a line that goes from 10 to 25 degrees gives -15. Across the half turn the
    // value is off by 360, for example 358 instead of -2, which is still the same rotation.
    return glm::degrees(std::atan2(before.y, before.x)) - glm::degrees(std::atan2(now.y, now.x));
}

glm::vec3 CameraInput::LevelForward(glm::vec3 r) {
    // A quarter turn within the ground plane: right (1, 0, 0) gives (0, 0, 1). The result is as
    // long as the level part of r, so a rolled object gets a shorter vector.
    return {-r.z, 0, r.x};
}

glm::vec3 CameraInput::PanVector(const SceneObject& object, glm::vec2 d) {
    const glm::vec3 r = object.right();
    const glm::vec3 h = LevelForward(r);
    SceneObject* camera = mainCamera();
    // Without a main camera the view counts as being above the ground.
    const bool above = !camera || camera->position().y >= 0;
    return above ? r * d.x + h * d.y : r * d.x - h * d.y;
}

std::optional<float> CameraInput::PinchRatio() {
    // The second test guards the division. Fingers spread from 100 to 125 pixels give 0.8, so a
    // distance multiplied by the ratio shrinks and the view comes closer.
    if (!MultiTouchGestureRecognizer::pinchingInProgress || MultiTouchGestureRecognizer::pinchDist <= 0)
        return std::nullopt;
    return MultiTouchGestureRecognizer::prevPinchDist / MultiTouchGestureRecognizer::pinchDist;
}

std::optional<glm::vec2> CameraInput::SingleUnusedTouchDelta() {
    const auto& t = touches();
    if (t.size() != 1 || !t[0] || t[0]->use != TrackedTouchUse::Unused) return std::nullopt;
    return t[0]->position - t[0]->prevPosition;
}

using namespace CameraInput;

// --- the experimental extension -----------------------------------------------------------------------------

void CameraManipulation_experimentalExtension::start() {
    myTransform = &object();
    mainCameraTransform = mainCamera();
    targetPos = myTransform->position();
    const glm::vec3 euler = ToEuler(myTransform->rotation());
    targetRotX = euler.x;
    targetRotY = euler.y;
    // Only the length of the camera's offset is kept; fixedStep() then draws the camera onto the
    // local -z axis at that distance.
    targetZoom = mainCameraTransform ? glm::length(mainCameraTransform->localPosition()) : 0;
}

void CameraManipulation_experimentalExtension::frame() {
    if (Input::keyDown(Key::R)) Reset();
    const glm::vec2 screen = Display::screenSize();
    // Scales each axis by itself, so a drag across the whole width counts as 960 on any screen: at
    // 1920 pixels wide, 100 pixels become 50.
    auto rescaled = [&](glm::vec2 d) { return d * kReferenceScreen / screen; };
    if (TouchesAtLeast(2)) {
        const glm::vec3 m = PanVector(*myTransform, rescaled(TwoFingerDelta()));
        // Panning by hand breaks off a running flight; otherwise the flight would overwrite
        // targetPos further down in this same frame.
        transitionStartTime = -1;
        targetPos -= m * panSpeedKoef;
    }
    if (auto d = SingleUnusedTouchDelta()) {
        const glm::vec2 e = rescaled(*d) * rotSpeedKoef;
        // Both limit pairs start as {0, 0}, which holds the angles at 0 until a scene sets them.
        targetRotY = std::clamp(targetRotY + e.x, horizontalRotLimits.x, horizontalRotLimits.y);
        targetRotX = std::clamp(targetRotX - e.y, verticalRotLimits.x, verticalRotLimits.y);
    }
    if (const float a = wheel(); a != 0)
        targetZoom = std::clamp(targetZoom * (1 - zoomSpeedKoef_scrollWheel * a), zoomLimits.x, zoomLimits.y);
    if (auto ratio = PinchRatio())
        targetZoom = std::clamp(targetZoom * zoomSpeedKoef_pinch * *ratio, zoomLimits.x, zoomLimits.y);
    // A click on an object starts a flight to its position. The flight begins at targetPos, which
    // a running flight keeps up to date, so a second click on the way carries on from the current
    // place without a jump.
    if (TouchTracker::clickJustOccured)
        if (Camera* camera = Camera::main())
            if (auto hit = Physics::raycast(camera->screenPointToRay(TouchTracker::lastClickPosition),
                                            std::numeric_limits<float>::infinity());
                hit && hit->object) {
                transitionEndPos = hit->object->position();
                transitionStartPos = targetPos;
                transitionStartTime = static_cast<float>(Engine::time());
            }
    if (transitionStartTime > 0) {
        // With the linear curve and 3 seconds, 1.5 seconds after the click gives 0.5, half the
        // way. The place is held between start and end, but the flight ends only once the curve
        // itself reaches 1, so a custom curve has to get there.
        const float s =
            transitionCurve.evaluate((static_cast<float>(Engine::time()) - transitionStartTime) / transitionDuration);
        targetPos = transitionStartPos + (transitionEndPos - transitionStartPos) * std::clamp(s, 0.f, 1.f);
        myTransform->setPosition(targetPos);
        if (s >= 1) transitionStartTime = -1;
    }
}

void CameraManipulation_experimentalExtension::fixedStep() {
    // During a flight frame() sets the position itself, so the easing stays out of its way.
    if (transitionStartTime < 0)
        myTransform->setPosition(toward(myTransform->position(), targetPos, stepShare(smoothKoefPan)));
    myTransform->setRotation(
        glm::slerp(myTransform->rotation(), FromEuler({targetRotX, targetRotY, 0}), 1 - smoothKoefRot));
    if (mainCameraTransform)
        mainCameraTransform->setLocalPosition(
            toward(mainCameraTransform->localPosition(), glm::vec3(0, 0, -targetZoom), stepShare(smoothKoefZoom)));
}

void CameraManipulation_experimentalExtension::Reset() {
    const float cx = (boxMin().x + boxMax().x) / 2;
    // A box without finite corners has no centre to frame. The pivot then goes to the origin and
    // the zoom to 80 % of its range, 54 with the limits 10 and 65.
    if (!std::isfinite(cx)) {
        targetPos = glm::vec3(0);
        targetZoom = zoomLimits.x + (zoomLimits.y - zoomLimits.x) * 0.8f;
    } else {
        targetPos = {cx, 0, (boxMin().z + boxMax().z) / 2};
        Camera* camera = Camera::main();
        const float fov = camera ? camera->fieldOfView() : 60;
        // The distance at which half the box's depth, plus the bonus, fills half the view's
        // height. A depth of 20 at 60 degrees gives 1.15 * (6 + 10) / tan(30°), about 31.9.
        targetZoom = resetZoom_additionalDistMultiplier * (resetZoom_bonusWorldUnits + (boxMax().z - boxMin().z) / 2) /
                     std::tan(glm::radians(fov) / 2);
    }
    targetRotY = 0;
    targetRotX = verticalRotLimits.y;
}

// --- the others ----------------------------------------------------------------------------------------------

void CameraManipulation_3Dmovement::start() {
    myTransform = &object();
    targetPos = myTransform->position();
}
void CameraManipulation_3Dmovement::frame() {
    if (TouchesAtLeast(2)) {
        const glm::vec2 d = TwoFingerDelta();
        // Subtracted, so the scene follows the fingers. The pan runs in the object's own plane,
        // not over the ground.
        targetPos -= (myTransform->right() * d.x + myTransform->up() * d.y) * panSpeedKoef;
    }
    targetPos += myTransform->forward() * wheel() * zoomSpeedKoef_scrollWheel;
    if (PinchRatio())
        targetPos += myTransform->forward() * zoomSpeedKoef_pinch *
                     (MultiTouchGestureRecognizer::pinchDist - MultiTouchGestureRecognizer::prevPinchDist) *
                     kPinchPixelsPerHeight / static_cast<float>(Display::screenSize().y);
    // The box is scaled about the world's origin, not its own centre: -20 to 40 at a limit of 0.5
    // allows -10 to 20. std::clamp needs its low bound first, and the min and max ensure that even
    // for a negative movementLimit.
    for (int i = 0; i < 3; ++i)
        targetPos[i] = std::clamp(targetPos[i], std::min(boxMin()[i] * movementLimit, boxMax()[i] * movementLimit),
                                  std::max(boxMin()[i] * movementLimit, boxMax()[i] * movementLimit));
}
void CameraManipulation_3Dmovement::fixedStep() {
    myTransform->setPosition(toward(myTransform->position(), targetPos, kSmoothStep));
}

void CameraManipulation_Drag::start() {
    mainCameraTransform = mainCamera();
}
void CameraManipulation_Drag::frame() {
    auto d = SingleUnusedTouchDelta();
    if (!d || !mainCameraTransform) return;
    glm::vec3 p = mainCameraTransform->position();
    // The max keeps the upper bound from falling below the lower one, which std::clamp doesn't
    // allow. The camera's z stays as it is.
    p.x = std::clamp(p.x - d->x * dragSpeedKoef, boxMin().x, std::max(boxMin().x, boxMax().x));
    p.y = std::clamp(p.y - d->y * dragSpeedKoef, boxMin().y, std::max(boxMin().y, boxMax().y));
    mainCameraTransform->setPosition(p);
}

void CameraManipulation_DragAndRot::start() {
    myTransform = &object();
    targetPos = myTransform->position();
}
void CameraManipulation_DragAndRot::frame() {
    std::optional<glm::vec2> d;
    if (TouchesAtLeast(2))
        d = TwoFingerDelta();
    else if (!onlyTwoFingers)
        d = SingleUnusedTouchDelta();
    if (d) {
        // Turns the drag from the object's axes into the world's. Only x and y are used, so
        // targetPos.z keeps its value from start().
        const glm::vec3 m = myTransform->rotation() * glm::vec3(*d * dragSpeedKoef, 0);
        targetPos.x -= m.x;
        targetPos.y -= m.y;
    }
    const float diagonal = glm::distance(boxMin(), boxMax());
    // A box that isn't finite, or is too large to be a sensible range, gives no bounds, so the
    // target returns to the centre.
    if (std::isfinite(diagonal) && diagonal < kLargestBoxDiagonal) {
        targetPos.x = std::clamp(targetPos.x, boxMin().x * movementBounds, boxMax().x * movementBounds);
        targetPos.y = std::clamp(targetPos.y, boxMin().y * movementBounds, boxMax().y * movementBounds);
    } else {
        targetPos.x = targetPos.y = 0;
    }
}
void CameraManipulation_DragAndRot::fixedStep() {
    const glm::vec3 p = toward(myTransform->position(), targetPos, smoothShare(smooth));
    myTransform->setPosition(p);
    const float q = std::clamp(rotKoef, 0.f, 1.f);
    // Looks at the z = 0 plane, at a point between the one straight ahead along z (rotKoef 0) and
    // the origin (rotKoef 1). From (8, 4) with 0.25 it is (6, 3, 0). The new position has to be
    // set first, as the turn starts from there.
    myTransform->lookAt({(1 - q) * p.x, (1 - q) * p.y, 0}, myTransform->up());
}

void CameraManipulation_Look::start() {
    mainCameraTransform = mainCamera();
}
void CameraManipulation_Look::frame() {
    auto d = SingleUnusedTouchDelta();
    if (!d || !mainCameraTransform) return;
    // The point moves against the finger, starting from the field's value and not from where the
    // camera looks at first.
    lookPoint.x = std::clamp(lookPoint.x - d->x * dragSpeedKoef, boxMin().x, std::max(boxMin().x, boxMax().x));
    lookPoint.y = std::clamp(lookPoint.y - d->y * dragSpeedKoef, boxMin().y, std::max(boxMin().y, boxMax().y));
    lookPoint.z = 0;
    mainCameraTransform->lookAt(lookPoint);
}

void CameraManipulation_Rotate3D::start() {
    myTransform = &object();
    targetRot = myTransform->rotation();
}
void CameraManipulation_Rotate3D::frame() {
    float h = 0, v = 0, z = 0;
    if (auto d = SingleUnusedTouchDelta()) {
        if (horizontalRotation) h = rotSpeedKoef * d->x;
        if (verticalRotation) v = -rotSpeedKoef * d->y;
    }
    if (rotateZ && TouchesAtLeast(2))
        if (auto twist = Twist()) z = *twist;
    // Multiplied on the right, the step turns about the object's own axes as they stand now. A
    // single touch and a twist exclude each other, so one frame either turns or rolls.
    targetRot = targetRot * FromEuler({v, h, z});
}
void CameraManipulation_Rotate3D::fixedStep() {
    myTransform->setRotation(glm::slerp(myTransform->rotation(), targetRot, smoothShare(smooth)));
}

void CameraManipulation_RotateZ::start() {
    myTransform = &object();
    targetRotZ = ToEuler(myTransform->rotation()).z;
}
void CameraManipulation_RotateZ::frame() {
    if (TouchesAtLeast(2))
        if (auto twist = Twist()) targetRotZ += *twist;
}
void CameraManipulation_RotateZ::fixedStep() {
    // Pitch and yaw are read back on each step, so only the roll is driven and another component
    // can turn the other two.
    const glm::vec3 e = ToEuler(myTransform->rotation());
    myTransform->setRotation(
        glm::slerp(myTransform->rotation(), FromEuler({e.x, e.y, targetRotZ}), smoothShare(smooth)));
}

void CameraManipulation_Zooming3D::start() {
    myTransform = &object();
    targetLocalPos = myTransform->localPosition();
}
void CameraManipulation_Zooming3D::frame() {
    if (const float a = wheel(); a != 0) targetLocalPos *= 1 - zoomSpeedKoef_scrollWheel * a;
    if (auto ratio = PinchRatio()) targetLocalPos *= zoomSpeedKoef_pinch * *ratio;
    // Runs without input too, so a start position outside the limits is also drawn into them. The
    // direction from the parent is kept.
    targetLocalPos = lengthWithin(targetLocalPos, minZoom, maxZoom);
}
void CameraManipulation_Zooming3D::fixedStep() {
    myTransform->setLocalPosition(toward(myTransform->localPosition(), targetLocalPos, smoothShare(smooth)));
}

void CameraManipulation_ZoomingInZ::start() {
    myTransform = &object();
    targetLocalZ = myTransform->localPosition().z;
}
void CameraManipulation_ZoomingInZ::frame() {
    if (const float a = wheel(); a != 0) targetLocalZ *= 1 - zoomSpeedKoef_scrollWheel * a;
    if (auto ratio = PinchRatio()) targetLocalZ *= zoomSpeedKoef_pinch * *ratio;
    // Forces the object to the negative side of its parent: a local z of 12 becomes -12.
    targetLocalZ = -std::clamp(std::abs(targetLocalZ), minZoom, maxZoom);
}
void CameraManipulation_ZoomingInZ::fixedStep() {
    glm::vec3 p = myTransform->localPosition();
    p.z = toward(p.z, targetLocalZ, smoothShare(smooth));
    myTransform->setLocalPosition(p);
}

void CameraManipulation_PanXZ::start() {
    myTransform = &object();
    mainCameraTransform = mainCamera();
}
void CameraManipulation_PanXZ::frame() {
    if (TouchesAtLeast(2))
        myTransform->setPosition(myTransform->position() - PanVector(*myTransform, TwoFingerDelta()) * moveSpeedKoef);
}

void CameraManipulation_RotateXZ::start() {
    myTransform = &object();
    const glm::vec3 e = ToEuler(myTransform->rotation());
    targetRotX = e.x;
    targetRotY = e.y;
}
void CameraManipulation_RotateXZ::frame() {
    auto d = SingleUnusedTouchDelta();
    if (!d) return;
    const glm::vec2 e = *d * rotSpeedKoef;
    targetRotY += e.x;
    targetRotX = std::clamp(targetRotX - e.y, verticalRotLimits.x, verticalRotLimits.y);
}
void CameraManipulation_RotateXZ::fixedStep() {
    const glm::quat target = FromEuler({targetRotX, targetRotY, 0});
    // Both ways drop any roll the object had, since the target is built with a roll of 0.
    myTransform->setRotation(smooth ? glm::slerp(myTransform->rotation(), target, 1 - smoothKoef) : target);
}

void CameraManipulation_ZoomAsMovement::start() {
    myTransform = &object();
}
void CameraManipulation_ZoomAsMovement::frame() {
    // There is no target and no limit here: each frame adds to the present position.
    myTransform->setPosition(myTransform->position() + myTransform->forward() * wheel() * moveSpeedKoef_scrollWheel);
    // A pinch moves as the wheel does: spreading the fingers goes forward, by the change of their distance.
    if (PinchRatio())
        myTransform->setPosition(myTransform->position() + myTransform->forward() * moveSpeedKoef_pinch *
                                                               (MultiTouchGestureRecognizer::pinchDist -
                                                                MultiTouchGestureRecognizer::prevPinchDist) *
                                                               kPinchPixelsPerHeight /
                                                               static_cast<float>(Display::screenSize().y));
}

void CameraManipulation_ZoomingXZ::start() {
    myTransform = &object();
}
void CameraManipulation_ZoomingXZ::frame() {
    // Starts from the actual local position each frame, so moves made by other code are kept and
    // scaled along.
    glm::vec3 p = myTransform->localPosition();
    if (const float a = wheel(); a != 0) p *= 1 - zoomSpeedKoef_scrollWheel * a;
    if (auto ratio = PinchRatio()) p *= zoomSpeedKoef_pinch * *ratio;
    myTransform->setLocalPosition(lengthWithin(p, minZoom, maxZoom));
}

void DynamicLinearFog::start() {
    mainCameraTransform = mainCamera();
    // These are global render settings, written once; a later change of fogColor has no effect,
    // while the distances follow in lateFrame().
    RenderSettings::setFog(true);
    RenderSettings::setFogColor(fogColor);
}
// After every camera has moved in this frame, before it is drawn.
void DynamicLinearFog::lateFrame() {
    if (!mainCameraTransform) return;
    // Measured to the world's origin, so the network is taken to lie around it. A camera 40 away,
    // a furthest node at 20 and factors of 0.5 give fog from 30 to 50.
    const float d = glm::length(mainCameraTransform->position());
    RenderSettings::setFogStartDistance(d - NetNodeManager::furthestNetNodeDist * startKoef);
    RenderSettings::setFogEndDistance(d + NetNodeManager::furthestNetNodeDist * endKoef);
}

} // namespace zq
