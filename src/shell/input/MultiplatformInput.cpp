/*
 * Turns touches, mouse, keys and pad sticks into one set of actions and directions. The manager
 * builds a handler for the target platform on first use; the handler answers from a directional
 * source on its object and from the shared touch and gesture trackers. Sources refresh
 * actJoyPosition in frame() and derive their started and stopped flags from it, and the stick
 * pictures are placed later, in lateFrame(). Touch sources mark the touch they take in the
 * tracker, so two of them do not follow one finger. Radii in pixels are worked out in start() and
 * kept.
 */
#include "shell/input/MultiplatformInput.h"

#include "platform/core/Log.h"
#include "platform/device/Display.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/Widget.h"

namespace zq {

namespace {
// Compared with a squared length, so it stands for a length of 0.00001.
constexpr float kTinyLengthSq = 1e-10f;
// Share of the radius that the head's centre travels at a position of length 1.
constexpr float kHeadReach = 0.9f;
constexpr const char* kManagerObject = "Zzz_MultiplatformInputManagerSingleton";

glm::vec2 screen() {
    return Display::screenSize();
}
// Pixels from the top-left corner.
glm::vec2 fromTop(glm::vec2 engine) {
    // Engine positions count up from the bottom edge: on a screen 1080 high, y = 1000 becomes 80.
    return {engine.x, screen().y - engine.y};
}
int halfWidth() {
    // Whole pixels, rounded down: a width of 1081 gives 540. The stick's halves and the gesture
    // side both use it, so they share one dividing line.
    return static_cast<int>(screen().x) / 2;
}
// Longer than 1: the unit vector (zero when too short to have a direction).
glm::vec2 limitToUnit(glm::vec2 v) {
    const float length = glm::length(v);
    // (0.3, 0.4) has length 0.5 and stays as it is, keeping partial deflection; (3, 4) comes back
    // as (0.6, 0.8).
    if (length <= 1) return v;
    return length < 0.00001f ? glm::vec2(0) : v / length;
}
// Opposite keys cancel to 0, and a key held together with its alternative still counts once, so
// the result stays within -1 to 1.
float axis(Key negative, Key positive, Key negativeAlt, Key positiveAlt) {
    float v = 0;
    if (Input::key(negative) || Input::key(negativeAlt)) v -= 1;
    if (Input::key(positive) || Input::key(positiveAlt)) v += 1;
    return v;
}
bool anyDigitHeld() {
    // Stepping from Digit1 by number relies on the digit keys having consecutive values in Key.
    for (int d = 1; d <= 9; ++d)
        if (Input::key(static_cast<Key>(static_cast<int>(Key::Digit1) + d - 1))) return true;
    return false;
}
template <class T> T* sourceOn(SceneObject& object) {
    return object.getComponent<T>();
}
// A stick's background square about its centre and its head square moved towards the stick's position.
VirtualJoystick::Drawn drawnStick(bool draw, VirtualJoystickType type, glm::vec2 centre, float radius,
                                  glm::vec2 position) {
    VirtualJoystick::Drawn d;
    // A stick at rest is hidden unless it is of the fixed type, which has to be seen to be
    // pressed.
    d.shown = draw && (position != glm::vec2(0) || type == VirtualJoystickType::FixedPosition);
    d.backgroundCentre = centre;
    d.backgroundSide = 2 * radius;
    // Rects are in pixels from the top, while the stick's up is positive, hence the minus on y.
    // With centre (200, 400), radius 100 and position (0, 1) the head goes to (200, 310).
    d.headCentre = {centre.x + kHeadReach * radius * position.x, centre.y - kHeadReach * radius * position.y};
    d.headSide = radius;
    return d;
}
// The stick's pictures follow it on the UI of the scene.
void placeStick(const VirtualJoystick::Drawn& d, const Ref<Widget>& background, const Ref<Widget>& head) {
    if (!background && !head) return;
    UiRoot* root = Engine::findObjectOfType<UiRoot>();
    // Without a UI root, or with a scale of zero or less, 1 is used so that the division below
    // stays valid.
    const float scale = root && root->scale() > 0 ? root->scale() : 1;
    auto place = [&](const Ref<Widget>& w, glm::vec2 centre, float side) {
        if (!w) return;
        w->setShown(d.shown);
        // Sides are in screen pixels and widget sizes in UI units: 120 pixels at scale 2 become
        // 60.
        w->setSize(glm::vec2(side / scale));
        // Back to a y that grows upwards, which is what screenToUi gets.
        const glm::vec2 engine{centre.x, screen().y - centre.y};
        const glm::vec2 ui = root ? root->screenToUi(engine) : engine;
        w->object().setLocalPosition({ui.x, ui.y, 0});
    };
    place(background, d.backgroundCentre, d.backgroundSide);
    place(head, d.headCentre, d.headSide);
}
} // namespace

// A source counts as active while its position is not exactly zero. Callers must note wasActive
// before they change actJoyPosition; each flag then holds for the one update in which the change
// happened.
void DirectionalInputSource::UpdateStartStop(bool wasActive) {
    const bool active = actJoyPosition != glm::vec2(0);
    justStartedTracking = active && !wasActive;
    justStoppedTracking = !active && wasActive;
}

// Follows the touch this source already owns; only when there is none does it look for an unused
// one to claim.
void TouchStickSource::frame() {
    const bool wasActive = actJoyPosition != glm::vec2(0);
    // Must be cleared before touches are offered, because the RequestTracking methods refuse while
    // it is set.
    trackingTouch = false;
    auto& touches = TouchTracker::GetTrackedTouches();
    const Trackable* self = this;
    for (const TrackedTouchPtr& t : touches)
        if (t && t->use == TrackedTouchUse::Joystick && t->usingObject.get() == self) {
            TrackTouch(*t);
            trackingTouch = true;
        }
    if (!trackingTouch)
        for (const TrackedTouchPtr& t : touches)
            if (t && t->use == TrackedTouchUse::Unused && RequestTracking(*t)) {
                // Marking the touch as used keeps other sources from claiming it and lets the loop
                // above find it again next frame.
                t->UseAs(TrackedTouchUse::Joystick, this);
                trackingTouch = true;
                break;
            }
    // With preserveAfterRelease the last position stays after the finger lifts, so the source
    // remains active and no stop is reported.
    if (!trackingTouch && !preserveAfterRelease) actJoyPosition = glm::vec2(0);
    UpdateStartStop(wasActive);
}

// radius is a share of the screen's height: 0.2 on a screen 1000 high gives 200 pixels and an
// inverse of 0.005. A radius of zero falls back to an inverse of 1.
void FollowFinger::start() {
    radius_abs = radius * screen().y;
    radius_absInv = radius_abs > 0 ? 1 / radius_abs : 1;
    midScreen = screen() * 0.5f;
}

// Only stores the object. TrackTouch measures from it the next time it runs, so a position already
// worked out does not change.
void FollowFinger::SetTransformOfInterest(SceneObject* object) {
    transformOfInterest = object;
}

// Accepts a touch only in its Began phase, wherever it lands, and takes the position at once, so
// the source can start in that same frame.
bool FollowFinger::RequestTracking(TrackedTouch& touch) {
    if (touch.phase != TrackedTouchPhase::Began || trackingTouch) return false;
    TrackTouch(touch);
    return true;
}

// The position is the finger's offset from the object on the screen, or from the middle when there
// is no object or no main camera. With a radius of 200, a finger 50 pixels to the right gives x =
// 0.25; beyond the radius only the direction counts. No flip of y is needed, as both points are in
// engine coordinates.
void FollowFinger::TrackTouch(TrackedTouch& touch) {
    glm::vec2 reference = midScreen;
    if (transformOfInterest)
        if (Camera* camera = Camera::main())
            reference = glm::vec2(camera->worldToScreenPoint(transformOfInterest->position()));
    actJoyPosition = limitToUnit((touch.position - reference) * radius_absInv);
}

void VirtualJoystick::start() {
    // center is a share of the screen, measured from the top-left corner like the touch points
    // compared with it.
    center_abs = center * screen();
    radius_abs = radius * screen().y;
    radius_abs_15 = 1.5f * radius_abs;
    radius_absSq = radius_abs * radius_abs;
}

// Decides by the stick's type whether a fresh touch belongs to it and whether the centre jumps to
// the finger. Touches already under way are refused, so a finger sliding into the area does not
// grab the stick.
bool VirtualJoystick::RequestTracking(TrackedTouch& touch) {
    if (touch.phase != TrackedTouchPhase::Began || trackingTouch) return false;
    const glm::vec2 g = fromTop(touch.position);
    const float half = static_cast<float>(halfWidth());
    bool accept = false, moveCentre = false;
    switch (joystickType) {
    case VirtualJoystickType::FixedPosition: {
        const glm::vec2 d = g - center_abs;
        accept = glm::dot(d, d) <= radius_absSq;
        break;
    }
    case VirtualJoystickType::CenterWhereTouchOccures:
    case VirtualJoystickType::Dynamic:
        accept = moveCentre = true;
        break;
    case VirtualJoystickType::Dynamic_RightHalf:
    case VirtualJoystickType::DynamicLimited_RightHalf:
        // Both half tests include the dividing line, so a touch exactly on it suits a left or a
        // right stick.
        accept = moveCentre = g.x >= half;
        break;
    case VirtualJoystickType::Dynamic_LeftHalf:
    case VirtualJoystickType::DynamicLimited_LeftHalf:
        accept = moveCentre = g.x <= half;
        break;
    case VirtualJoystickType::DynamicLimited:
        // Taken anywhere, but the centre stays where it was; TrackTouch draws it towards the
        // finger if the finger is out of reach.
        accept = true;
        break;
    }
    if (!accept) return false;
    if (moveCentre) center_abs = g;
    // Kept as the anchor from which the limited types measure how far their centre may wander.
    touchStart_ = g;
    // The stick begins at rest; deflection, and with it the start flag, comes only when TrackTouch
    // runs in a later frame.
    actJoyPosition = glm::vec2(0);
    return true;
}

// Works from the top-left corner with y downwards and turns y over before leaving, on both paths.
// The types other than FixedPosition and CenterWhereTouchOccures drag their centre after a finger
// that goes beyond the radius.
void VirtualJoystick::TrackTouch(TrackedTouch& touch) {
    const glm::vec2 g = fromTop(touch.position);
    glm::vec2 o = g - center_abs;
    const float length = glm::length(o);
    if (joystickType == VirtualJoystickType::FixedPosition ||
        joystickType == VirtualJoystickType::CenterWhereTouchOccures) {
        // Full deflection beyond the radius, proportional within it: 40 pixels right at radius 80
        // gives x = 0.5.
        o = length > radius_abs ? o / length : o / radius_abs;
        actJoyPosition = {o.x, -o.y};
        return;
    }
    if (length > radius_abs) {
        const glm::vec2 u = o / length;
        actJoyPosition = u;
        // Puts the finger back on the rim, so turning back takes effect at once. With radius 50,
        // centre (100, 300) and finger (300, 300), the centre moves to (250, 300).
        center_abs = g - u * radius_abs;
        const bool limited = joystickType == VirtualJoystickType::DynamicLimited ||
                             joystickType == VirtualJoystickType::DynamicLimited_RightHalf ||
                             joystickType == VirtualJoystickType::DynamicLimited_LeftHalf;
        if (limited) {
            const glm::vec2 fromStart = center_abs - touchStart_;
            const float away = glm::length(fromStart);
            // Holds the centre within one radius of the first touch: in that example, started at
            // (100, 300), it is pulled back from (250, 300) to (150, 300).
            if (away > radius_abs) center_abs = touchStart_ + fromStart / away * radius_abs;
        }
    } else {
        actJoyPosition = o / radius_abs;
    }
    const float half = static_cast<float>(halfWidth());
    // Keeps the centre 1.5 radii from the edges. With a width of 800 and radius 60 it may lie from
    // 90 to 710, or from 490 to 710 for Dynamic_RightHalf.
    const float lower = joystickType == VirtualJoystickType::Dynamic_RightHalf ? half + radius_abs_15 : radius_abs_15;
    const float upper =
        joystickType == VirtualJoystickType::Dynamic_LeftHalf ? half - radius_abs_15 : screen().x - radius_abs_15;
    // std::clamp needs its lower bound not above its upper one, so on a screen too small for the
    // margins the range shrinks to the lower bound. The position was worked out before this, so a
    // shifted centre tells only from the next frame.
    center_abs.x = std::clamp(center_abs.x, lower, std::max(lower, upper));
    center_abs.y = std::clamp(center_abs.y, radius_abs_15, std::max(radius_abs_15, screen().y - radius_abs_15));
    actJoyPosition.y = -actJoyPosition.y;
}

VirtualJoystick::Drawn VirtualJoystick::DrawnRects() const {
    return drawnStick(drawJoystick, joystickType, center_abs, radius_abs, actJoyPosition);
}

// Runs after the frame() updates, so the pictures show this frame's position.
void VirtualJoystick::lateFrame() {
    placeStick(DrawnRects(), joystickBackground, joystickHead);
}

// These measures serve the drawn stick only; frame() reads its devices without them.
void HardwareJoystickAlternatives::start() {
    center_abs = center * screen();
    radius_abs = radius * screen().y;
}

// Takes the first device that is not at rest, in the order keys, mouse, first pad stick, second
// pad stick. Devices are not mixed: while an arrow key is held, the rest are ignored.
void HardwareJoystickAlternatives::frame() {
    const bool wasActive = actJoyPosition != glm::vec2(0);
    const glm::vec2 mouse = Input::mousePosition();
    // The first frame has no earlier mouse position, so the movement is zero rather than a jump
    // from the default point.
    const glm::vec2 mouseDelta = mouseSeen_ ? mouse - lastMouse_ : glm::vec2(0);
    // Stored even when mouseMovement is off, so switching it on later does not bring in a large
    // jump.
    lastMouse_ = mouse;
    mouseSeen_ = true;
    const glm::vec2 arrows =
        arrowKeys ? glm::vec2(axis(Key::Left, Key::Right, Key::A, Key::D), axis(Key::Down, Key::Up, Key::S, Key::W))
                  : glm::vec2(0);
    // Raw pixels moved since the last frame, not a value from -1 to 1: a move of 30 pixels gives
    // 30.
    const glm::vec2 pointer = mouseMovement ? mouseDelta : glm::vec2(0);
    // The pad's y axes grow downwards; the stick's up is positive.
    const glm::vec2 firstPadStick{Input::padAxis(0), -Input::padAxis(1)};
    const glm::vec2 secondPadStick{Input::padAxis(2), -Input::padAxis(3)};
    actJoyPosition = arrows;
    if (actJoyPosition == glm::vec2(0)) actJoyPosition = pointer;
    if (actJoyPosition == glm::vec2(0) && ouyaJoystick1) actJoyPosition = firstPadStick;
    if (actJoyPosition == glm::vec2(0) && ouyaJoystick2) actJoyPosition = secondPadStick;
    // Every frame, as for the other sources: the stick starts when a key goes down, not only once all rest.
    UpdateStartStop(wasActive);
}

VirtualJoystick::Drawn HardwareJoystickAlternatives::DrawnRects() const {
    return drawnStick(drawJoystick, joystickType, center_abs, radius_abs, actJoyPosition);
}

void HardwareJoystickAlternatives::lateFrame() {
    placeStick(DrawnRects(), joystickBackground, joystickHead);
}

MultiplatformInputHandler_PCDefault::MultiplatformInputHandler_PCDefault(SceneObject& object) {
    // A directional source already on the object takes precedence; FollowFinger is added only when
    // there is none.
    dirInput = sourceOn<DirectionalInputSource>(object);
    if (!dirInput) dirInput = &object.addComponent<FollowFinger>();
}

// Directional input and the running action have real start events. The other actions answer with
// their present state, so a held digit reads as started for as long as it is held.
bool MultiplatformInputHandler_PCDefault::ActionStarted(MultiplatformInputAction action) {
    using A = MultiplatformInputAction;
    switch (action) {
    case A::PrimaryDirectionalInput:
    case A::SecondaryDirectionalInput:
        return dirInput->GetInputStarted();
    case A::RunningAction_1:
        return Input::keyDown(runningAction_1_keyCode);
    default:
        return GetActionState(action);
    }
}

// Mirrors ActionStarted: actions without an end event of their own answer with their present state
// here too.
bool MultiplatformInputHandler_PCDefault::ActionStopped(MultiplatformInputAction action) {
    using A = MultiplatformInputAction;
    switch (action) {
    case A::PrimaryDirectionalInput:
    case A::SecondaryDirectionalInput:
        return dirInput->GetInputStopped();
    case A::RunningAction_1:
        return Input::keyUp(runningAction_1_keyCode);
    default:
        return GetActionState(action);
    }
}

bool MultiplatformInputHandler_PCDefault::GetActionState(MultiplatformInputAction action) {
    using A = MultiplatformInputAction;
    switch (action) {
    case A::PrimaryDirectionalInput:
    case A::SecondaryDirectionalInput:
        return dirInput->GetInputState();
    case A::DirectionalAction_Primary:
        return anyDigitHeld();
    case A::DirectionalAction_Secondary:
        return TouchTracker::doubleclickJustOccured;
    case A::OneshotAction_1:
        return Input::keyDown(oneshotAction_1_keyCode);
    case A::RunningAction_1:
        return Input::key(runningAction_1_keyCode);
    case A::OutwardAction:
        return MultiTouchGestureRecognizer::pinchOutJustOccured;
    case A::InwardAction:
        return MultiTouchGestureRecognizer::pinchInJustOccured;
    case A::OneshotAction_2:
    case A::None:
        return false;
    }
    return false;
}

glm::vec3 MultiplatformInputHandler_PCDefault::GetPrimaryAxis(SceneObject* object) {
    // The object must be handed over before the axes are read, so that a source which measures
    // from it knows which one is meant.
    dirInput->SetTransformOfInterest(object);
    return {dirInput->GetX(), dirInput->GetY(), dirInput->GetZ()};
}

glm::vec3 MultiplatformInputHandler_PCDefault::GetDirectionalActionDirection(SceneObject* object, DirectionalAction d) {
    if (d == DirectionalAction::Secondary) return GetPrimaryAxis(object);
    if (d != DirectionalAction::Primary) return glm::vec3(0);
    // Indexed by digit less one, so the order must follow the keys: digit 7 reads index 6, dir_LU.
    static constexpr glm::vec3 byDigit[9] = {dir_LD, dir_D, dir_RD, dir_L, dir_D, dir_R, dir_LU, dir_U, dir_RU};
    glm::vec3 direction{0};
    // The last held digit, from 1 to 9, wins.
    for (int i = 0; i < 9; ++i)
        if (Input::key(static_cast<Key>(static_cast<int>(Key::Digit1) + i))) direction = byDigit[i];
    return direction;
}

MultiplatformInputHandler_TouchscreenDefault::MultiplatformInputHandler_TouchscreenDefault(SceneObject& object) {
    dirInput = sourceOn<DirectionalInputSource>(object);
    if (!dirInput) {
        auto& stick = object.addComponent<VirtualJoystick>();
        // The stick takes the half on the side of the player's hand, and OnGestureSide leaves the
        // other half to taps and flings. The type is chosen once, here.
        stick.joystickType =
            rightHanded ? VirtualJoystickType::DynamicLimited_RightHalf : VirtualJoystickType::DynamicLimited_LeftHalf;
        dirInput = &stick;
    }
}

// Judged by where the touch began, so a finger that strays over the middle keeps its side. The
// comparison is strict: with half = 540, a touch starting at x = 540 is no gesture, while the
// default stick accepts it. A null touch is on no side.
bool MultiplatformInputHandler_TouchscreenDefault::OnGestureSide(const TrackedTouch* touch) const {
    if (!touch) return false;
    const float half = static_cast<float>(halfWidth());
    return rightHanded ? touch->startPosition.x < half : touch->startPosition.x > half;
}

bool MultiplatformInputHandler_TouchscreenDefault::ActionStarted(MultiplatformInputAction action) {
    using A = MultiplatformInputAction;
    switch (action) {
    case A::PrimaryDirectionalInput:
    case A::SecondaryDirectionalInput:
        return dirInput->GetInputStarted();
    case A::RunningAction_1: {
        // A start needs more touches than in the previous count; otherwise lastStartedTrackedTouch
        // is old news.
        if (TouchTracker::prevTrackedTouchesCount >= TouchTracker::trackedTouchesCount) return false;
        if (!OnGestureSide(TouchTracker::lastStartedTrackedTouch.get())) return false;
        int onSide = 0;
        for (const TrackedTouchPtr& t : TouchTracker::trackedTouches)
            if (OnGestureSide(t.get())) ++onSide;
        // Only the first finger on the gesture side starts the action. A thumb on the stick does
        // not count, and a second finger on the gesture side makes 2 and returns false.
        return onSide == 1;
    }
    default:
        return GetActionState(action);
    }
}

bool MultiplatformInputHandler_TouchscreenDefault::ActionStopped(MultiplatformInputAction action) {
    using A = MultiplatformInputAction;
    switch (action) {
    case A::PrimaryDirectionalInput:
    case A::SecondaryDirectionalInput:
        return dirInput->GetInputStopped();
    case A::RunningAction_1:
        // The counterpart of the start: a touch has gone, it was on the gesture side, and no other
        // finger is left there.
        return TouchTracker::trackedTouchesCount < TouchTracker::prevTrackedTouchesCount &&
               OnGestureSide(TouchTracker::lastEndedTrackedTouch.get()) && !GetActionState(action);
    default:
        return GetActionState(action);
    }
}

bool MultiplatformInputHandler_TouchscreenDefault::GetActionState(MultiplatformInputAction action) {
    using A = MultiplatformInputAction;
    switch (action) {
    case A::PrimaryDirectionalInput:
    case A::SecondaryDirectionalInput:
        return dirInput->GetInputState();
    case A::DirectionalAction_Primary:
        return TouchTracker::flingJustOccured && OnGestureSide(TouchTracker::lastFlingTrackedTouch.get());
    case A::DirectionalAction_Secondary:
        // Accepted anywhere on the screen, unlike OneshotAction_2 below, which wants the double
        // click on the gesture side.
        return TouchTracker::doubleclickJustOccured;
    case A::OneshotAction_1:
        return TouchTracker::clickJustOccured && OnGestureSide(TouchTracker::lastClickTrackedTouch.get());
    case A::OneshotAction_2:
        return TouchTracker::doubleclickJustOccured && OnGestureSide(TouchTracker::lastDoubleclickTrackedTouch.get());
    case A::RunningAction_1:
        // One finger on the gesture side is enough, whether or not it moves.
        for (const TrackedTouchPtr& t : TouchTracker::trackedTouches)
            if (OnGestureSide(t.get())) return true;
        return false;
    case A::OutwardAction:
        return MultiTouchGestureRecognizer::pinchOutJustOccured;
    case A::InwardAction:
        return MultiTouchGestureRecognizer::pinchInJustOccured;
    case A::None:
        return false;
    }
    return false;
}

glm::vec3 MultiplatformInputHandler_TouchscreenDefault::GetPrimaryAxis(SceneObject* object) {
    dirInput->SetTransformOfInterest(object);
    return {dirInput->GetX(), dirInput->GetY(), dirInput->GetZ()};
}

glm::vec3 MultiplatformInputHandler_TouchscreenDefault::GetDirectionalActionDirection(SceneObject* object,
                                                                                      DirectionalAction d) {
    // The last fling's direction is returned whether or not a fling has just occurred, so ask
    // GetActionState first.
    if (d == DirectionalAction::Primary) return {TouchTracker::lastFlingDirection, 0};
    if (d != DirectionalAction::Secondary) return glm::vec3(0);
    const glm::vec3 primary = GetPrimaryAxis(object);
    // A deflected stick decides the direction; at rest, the double click's place does, seen from
    // the object or from the middle of the screen.
    if (glm::dot(primary, primary) >= kTinyLengthSq) return primary;
    glm::vec2 from = screen() * 0.5f;
    if (object)
        if (Camera* camera = Camera::main()) from = glm::vec2(camera->worldToScreenPoint(object->position()));
    const glm::vec2 to = TouchTracker::lastDoubleclickPosition - from;
    const float length = glm::length(to);
    // From (500, 500) to a click at (800, 900) the offset (300, 400) has length 500 and gives
    // (0.6, 0.8). A click exactly on the starting point has no direction and gives zero.
    return length > 0 ? glm::vec3(to / length, 0) : glm::vec3(0);
}

// Creates the manager object and its handler on the first call and reuses them while instance is
// set. If no handler could be made, the result is null and later calls neither try again nor
// repeat the error.
IMultiplatformInputHandler* MultiplatformInputManager::GetInputHandler() {
    if (!instance) {
        SceneObject& object = Engine::createObject(kManagerObject);
        instance = &object;
        object.addComponent<MultiplatformInputManager>();
        inputHandler = GetInputHandlerForPlatform(BuildSettings::targetPlatform, object);
    }
    return inputHandler.get();
}

std::unique_ptr<IMultiplatformInputHandler>
MultiplatformInputManager::GetInputHandlerForPlatform(TargetPlatform platform, SceneObject& object) {
    switch (platform) {
    case TargetPlatform::TouchscreenDefault:
        return std::make_unique<MultiplatformInputHandler_TouchscreenDefault>(object);
    case TargetPlatform::PCDefault:
        return std::make_unique<MultiplatformInputHandler_PCDefault>(object);
    }
    // Reached only for a platform value that the switch does not name.
    Log::error(
        "No proper implementation of IMultiplatformInputHandler interface for currently selected build platform");
    return nullptr;
}

bool MultiplatformInputManager::ActionStarted(MultiplatformInputAction action) {
    auto* h = GetInputHandler();
    // Without a handler the action queries answer false, so callers need no check of their own.
    return h && h->ActionStarted(action);
}
bool MultiplatformInputManager::ActionStopped(MultiplatformInputAction action) {
    auto* h = GetInputHandler();
    return h && h->ActionStopped(action);
}
bool MultiplatformInputManager::GetActionState(MultiplatformInputAction action) {
    auto* h = GetInputHandler();
    return h && h->GetActionState(action);
}
glm::vec3 MultiplatformInputManager::GetPrimaryAxis(SceneObject* object) {
    auto* h = GetInputHandler();
    // Without a handler the direction is zero, the same as a stick at rest.
    return h ? h->GetPrimaryAxis(object) : glm::vec3(0);
}
glm::vec3 MultiplatformInputManager::GetDirectionalActionDirection(SceneObject* object, DirectionalAction dirAction) {
    auto* h = GetInputHandler();
    return h ? h->GetDirectionalActionDirection(object, dirAction) : glm::vec3(0);
}

} // namespace zq
