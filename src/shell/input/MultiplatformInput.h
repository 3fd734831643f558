#pragma once
// A second input layer over the touch layer: a directional stick and named actions (one-shot, running, outward
// and inward gestures), from a finger that follows a point, an on-screen virtual joystick or the keyboard's
// arrows and the mouse, read through the handler that suits the build's platform. The sources act only when a
// scene holds them.
#include <glm/glm.hpp>
#include <memory>

#include "core/util/BuildSettings.h"
#include "platform/input/Input.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "shell/input/TouchTracker.h"

namespace zq {

class SceneObject;
class Widget;

enum class MultiplatformInputAction : int32_t {
    None = 0,
    PrimaryDirectionalInput = 1,
    SecondaryDirectionalInput = 2,
    DirectionalAction_Primary = 3,
    DirectionalAction_Secondary = 4,
    OneshotAction_1 = 5,
    OneshotAction_2 = 6,
    RunningAction_1 = 7,
    OutwardAction = 8,
    InwardAction = 9,
};

enum class DirectionalAction : int32_t { Primary = 0, Secondary = 1 };

enum class VirtualJoystickType : int32_t {
    FixedPosition = 0,
    CenterWhereTouchOccures = 1,
    Dynamic = 2,
    Dynamic_RightHalf = 3,
    Dynamic_LeftHalf = 4,
    DynamicLimited = 5,
    DynamicLimited_RightHalf = 6,
    DynamicLimited_LeftHalf = 7,
};

// A stick: x and y each in -1..1, z always 0.
class IDirectionalInput {
public:
    virtual ~IDirectionalInput() = default;
    virtual void SetTransformOfInterest(SceneObject* object) = 0;
    virtual float GetX() = 0;
    virtual float GetY() = 0;
    virtual float GetZ() = 0;
    // True for the one frame in which the stick left or came back to the centre.
    virtual bool GetInputStarted() = 0;
    virtual bool GetInputStopped() = 0;
    // The stick is off its centre.
    virtual bool GetInputState() = 0;
};

class IMultiplatformInputHandler {
public:
    virtual ~IMultiplatformInputHandler() = default;
    virtual bool ActionStarted(MultiplatformInputAction action) = 0;
    virtual bool ActionStopped(MultiplatformInputAction action) = 0;
    virtual bool GetActionState(MultiplatformInputAction action) = 0;
    virtual glm::vec3 GetPrimaryAxis(SceneObject* object) = 0;
    virtual glm::vec3 GetDirectionalActionDirection(SceneObject* object, DirectionalAction dirAction) = 0;
};

// What the three sources share: the stick position and the frames it starts and stops.
class DirectionalInputSource : public Component, public IDirectionalInput {
public:
    bool preserveAfterRelease = false;
    glm::vec2 actJoyPosition{0};
    bool justStartedTracking = false, justStoppedTracking = false;

    float GetX() override { return actJoyPosition.x; }
    float GetY() override { return actJoyPosition.y; }
    float GetZ() override { return 0; }
    bool GetInputStarted() override { return justStartedTracking; }
    bool GetInputStopped() override { return justStoppedTracking; }
    bool GetInputState() override { return actJoyPosition != glm::vec2(0); }

protected:
    void UpdateStartStop(bool wasActive);
};

// A source that takes a touch of its own: tracks it while it lasts and claims a new one in its first frame.
class TouchStickSource : public DirectionalInputSource {
public:
    bool trackingTouch = false;

    // Accepts only a touch in its first frame while nothing is tracked.
    virtual bool RequestTracking(TrackedTouch& touch) = 0;
    virtual void TrackTouch(TrackedTouch& touch) = 0;

protected:
    void frame() override;
};

// The stick is the finger's offset from a point (a scene object's screen point, else the screen's centre), in
// units of a radius.
class FollowFinger : public TouchStickSource {
public:
    float radius = 0.05f; // share of the screen height
    float radius_abs = 0, radius_absInv = 1;
    Ref<SceneObject> transformOfInterest;
    glm::vec2 midScreen{0};

    void SetTransformOfInterest(SceneObject* object) override;
    bool RequestTracking(TrackedTouch& touch) override;
    void TrackTouch(TrackedTouch& touch) override;

protected:
    void start() override;
};

// An on-screen stick. Works in pixels from the top-left corner.
class VirtualJoystick : public TouchStickSource {
public:
    bool drawJoystick = true;
    // The stick's two pictures, placed by the stick while it shows (set by the scene; may be absent).
    Ref<Widget> joystickBackground, joystickHead;
    float radius = 0.125f; // share of the screen height
    VirtualJoystickType joystickType = VirtualJoystickType::Dynamic;
    glm::vec2 center{0.75f, 0.7f}; // shares of the screen's width and height from the top-left corner
    glm::vec2 center_abs{0};
    float radius_abs = 0, radius_abs_15 = 0, radius_absSq = 0;

    void SetTransformOfInterest(SceneObject*) override {}
    bool RequestTracking(TrackedTouch& touch) override;
    void TrackTouch(TrackedTouch& touch) override;
    // Where the background and the head are drawn: squares (centre, side) in pixels from the top-left corner.
    struct Drawn {
        glm::vec2 backgroundCentre{0}, headCentre{0};
        float backgroundSide = 0, headSide = 0;
        bool shown = false;
    };
    Drawn DrawnRects() const;

protected:
    void start() override;
    void lateFrame() override;

private:
    glm::vec2 touchStart_{0};
};

// The keyboard's arrows, then the mouse and the first game pad's two sticks, as a stick; drawn like the on-screen
// one when asked.
class HardwareJoystickAlternatives : public DirectionalInputSource {
public:
    bool arrowKeys = true, mouseMovement = false, ouyaJoystick1 = false, ouyaJoystick2 = false;
    bool drawJoystick = false;
    // The stick's two pictures (set by the scene; may be absent).
    Ref<Widget> joystickBackground, joystickHead;
    float radius = 0.225f;
    VirtualJoystickType joystickType = VirtualJoystickType::FixedPosition;
    glm::vec2 center{0.75f, 0.7f};
    glm::vec2 center_abs{0};
    float radius_abs = 0;

    void SetTransformOfInterest(SceneObject*) override {}
    VirtualJoystick::Drawn DrawnRects() const;

protected:
    void start() override;
    void frame() override;
    void lateFrame() override;

private:
    glm::vec2 lastMouse_{0};
    bool mouseSeen_ = false;
};

// Keyboard and mouse: the digit keys 1 to 9 give eight directions, E a one-shot action, R a running one.
class MultiplatformInputHandler_PCDefault : public IMultiplatformInputHandler {
public:
    static constexpr glm::vec3 dir_R{1, 0, 0}, dir_RU{0.70710677f, 0.70710677f, 0}, dir_U{0, 1, 0},
        dir_LU{-0.70710677f, 0.70710677f, 0}, dir_L{-1, 0, 0}, dir_LD{-0.70710677f, -0.70710677f, 0}, dir_D{0, -1, 0},
        dir_RD{0.70710677f, -0.70710677f, 0};

    IDirectionalInput* dirInput = nullptr;
    Key oneshotAction_1_keyCode = Key::E;
    Key runningAction_1_keyCode = Key::R;

    // The object's stick, or a new FollowFinger on it.
    explicit MultiplatformInputHandler_PCDefault(SceneObject& object);
    bool ActionStarted(MultiplatformInputAction action) override;
    bool ActionStopped(MultiplatformInputAction action) override;
    bool GetActionState(MultiplatformInputAction action) override;
    glm::vec3 GetPrimaryAxis(SceneObject* object) override;
    glm::vec3 GetDirectionalActionDirection(SceneObject* object, DirectionalAction dirAction) override;
};

// A touch screen: a stick on one half, gestures on the other.
class MultiplatformInputHandler_TouchscreenDefault : public IMultiplatformInputHandler {
public:
    IDirectionalInput* dirInput = nullptr;
    bool rightHanded = false;

    // The object's stick, or a new limited VirtualJoystick on the stick's half.
    explicit MultiplatformInputHandler_TouchscreenDefault(SceneObject& object);
    bool ActionStarted(MultiplatformInputAction action) override;
    bool ActionStopped(MultiplatformInputAction action) override;
    bool GetActionState(MultiplatformInputAction action) override;
    glm::vec3 GetPrimaryAxis(SceneObject* object) override;
    glm::vec3 GetDirectionalActionDirection(SceneObject* object, DirectionalAction dirAction) override;
    // The touch began on the gestures' half.
    bool OnGestureSide(const TrackedTouch* touch) const;
};

// Makes the handler of the build's platform on demand, on its own scene object.
class MultiplatformInputManager : public Component {
public:
    static inline std::unique_ptr<IMultiplatformInputHandler> inputHandler;
    static inline Ref<SceneObject> instance;

    static IMultiplatformInputHandler* GetInputHandler();
    // None, with an error logged, for a platform without a handler.
    static std::unique_ptr<IMultiplatformInputHandler> GetInputHandlerForPlatform(TargetPlatform platform,
                                                                                  SceneObject& object);
    // Without a handler every action reads as not happening and every direction as zero.
    static bool ActionStarted(MultiplatformInputAction action);
    static bool ActionStopped(MultiplatformInputAction action);
    static bool GetActionState(MultiplatformInputAction action);
    static glm::vec3 GetPrimaryAxis(SceneObject* object);
    static glm::vec3 GetDirectionalActionDirection(SceneObject* object, DirectionalAction dirAction);
};

} // namespace zq
