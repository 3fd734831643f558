// The second input layer: sticks made of a touch, of the keys and of the mouse, and the handlers that turn them
// and the touch layer's gestures into the game's named actions.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "platform/ui/Widget.h"
#include "shell/input/MultiplatformInput.h"

namespace zq::test {
namespace {

using A = MultiplatformInputAction;

class AlternativeInputTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // The sticks and gestures are fed through this tracker, so it gets a frame of its own
        // before a test pushes touches.
        Engine::createObject("Input").addComponent<TouchTracker>();
        frame(1);
    }
    // Sets the type before the first frame, so the stick never runs a frame with another one.
    // Stick classes other than VirtualJoystick ignore the argument, and the constexpr branch keeps
    // the assignment from being compiled for them.
    template <class T> T& stick(VirtualJoystickType type = VirtualJoystickType::Dynamic) {
        auto& s = Engine::createObject("Stick").addComponent<T>();
        if constexpr (std::is_same_v<T, VirtualJoystick>) s.joystickType = type;
        frame();
        return s;
    }
    // Engine pixels (origin bottom left) of a point given from the top-left corner.
    static glm::vec2 at(float x, float yFromTop) { return {x, 720 - yFromTop}; }
};

TEST_F(AlternativeInputTest, AFixedStickTakesOnlyATouchThatBeginsInsideIt) {
    auto& s = stick<VirtualJoystick>(VirtualJoystickType::FixedPosition);
    // Centre (960, 504) from the top left; radius 90.
    Input::pushTouch(1, TouchPhase::Began, at(700, 504));
    frame();
    Input::pushTouch(1, TouchPhase::Moved, at(960, 504));
    frame();
    EXPECT_FALSE(s.trackingTouch) << "began outside";
    Input::pushTouch(1, TouchPhase::Ended, at(960, 504));
    // Lets the ended touch run out, so that the next one is judged on its own.
    frames(3);

    Input::pushTouch(2, TouchPhase::Began, at(960, 504));
    frame();
    EXPECT_TRUE(s.trackingTouch);
    EXPECT_FALSE(s.GetInputStarted()) << "the first frame only claims the touch";
    // The finger ends 45 pixels right and 180 up, about 185.5 from the centre and so beyond the
    // radius. The stick then reports only the direction, at length 1: about 0.243 and 0.970.
    Input::pushTouch(2, TouchPhase::Moved, at(960 + 45, 504 - 180));
    frame();
    EXPECT_TRUE(s.GetInputStarted());
    EXPECT_NEAR(s.GetX(), 45 / glm::length(glm::vec2(45, 180)), 1e-4);
    EXPECT_NEAR(s.GetY(), 180 / glm::length(glm::vec2(45, 180)), 1e-4) << "up is positive";
    Input::pushTouch(2, TouchPhase::Ended, at(960, 504));
    frames(3);
    EXPECT_EQ(s.GetX(), 0);
    EXPECT_FALSE(s.GetInputState());
}

TEST_F(AlternativeInputTest, ALimitedStickDragsItsCentreAtMostARadiusFromWhereTheTouchBegan) {
    auto& s = stick<VirtualJoystick>(VirtualJoystickType::DynamicLimited);
    Input::pushTouch(1, TouchPhase::Began, at(500, 400));
    frame();
    // The finger goes 600 pixels to the right in steps of 20, far more than a radius, so the
    // centre has to be dragged along until its limit stops it.
    for (float x = 520; x <= 1100; x += 20) {
        Input::pushTouch(1, TouchPhase::Moved, at(x, 400));
        frame();
    }
    EXPECT_NEAR(s.GetX(), 1, 1e-4);
    const glm::vec2 start{500, 400};
    // Together the two checks pin the centre down: no further than one radius from the start, and
    // within a pixel of that limit.
    EXPECT_LE(glm::distance(s.center_abs, start), s.radius_abs + 1e-3);
    EXPECT_GT(s.center_abs.x, 500 + s.radius_abs - 1);
}

TEST_F(AlternativeInputTest, AStickKeptAfterReleaseHoldsItsLastPosition) {
    auto& s = stick<FollowFinger>();
    s.preserveAfterRelease = true;
    // The touch begins 18 pixels right of the screen's middle. With a height of 720 a radius is 36
    // pixels, so x is 18 / 36 = 0.5, and it is there from the first frame.
    Input::pushTouch(1, TouchPhase::Began, {640 + 18, 360});
    frame();
    EXPECT_NEAR(s.GetX(), 0.5f, 1e-4) << "a radius is 0.05 of the screen's height";
    Input::pushTouch(1, TouchPhase::Ended, {640 + 18, 360});
    // Several frames pass after the release, so the value is shown to be held and not merely left
    // over from the last frame with a touch.
    frames(4);
    EXPECT_NEAR(s.GetX(), 0.5f, 1e-4);
    EXPECT_TRUE(s.GetInputState());
}

TEST_F(AlternativeInputTest, TheKeyboardHandlerReadsDigitsKeysAndTheArrows) {
    auto& object = Engine::createObject("Controls");
    // The stick has to be on the object before the handler is constructed, since the handler takes
    // the one it finds there.
    auto& keys = object.addComponent<HardwareJoystickAlternatives>();
    MultiplatformInputHandler_PCDefault handler(object);
    EXPECT_EQ(handler.dirInput, static_cast<IDirectionalInput*>(&keys)) << "the object's own stick";
    frame();
    Input::pushKey(Key::Left, true);
    frame();
    EXPECT_TRUE(handler.ActionStarted(A::PrimaryDirectionalInput)) << "the frame the arrow goes down";
    EXPECT_EQ(handler.GetPrimaryAxis(nullptr), glm::vec3(-1, 0, 0));
    // The arrow goes up and both digits go down before the same frame, so one frame shows the
    // stick stopping and the directional action being held.
    Input::pushKey(Key::Left, false);
    Input::pushKey(Key::Digit3, true);
    Input::pushKey(Key::Digit8, true);
    frame();
    EXPECT_TRUE(handler.ActionStopped(A::PrimaryDirectionalInput));
    EXPECT_TRUE(handler.GetActionState(A::DirectionalAction_Primary));
    EXPECT_EQ(handler.GetDirectionalActionDirection(nullptr, DirectionalAction::Primary),
              MultiplatformInputHandler_PCDefault::dir_U)
        << "the last held digit wins";
    Input::pushKey(Key::R, true);
    frame();
    EXPECT_TRUE(handler.ActionStarted(A::RunningAction_1));
    EXPECT_TRUE(handler.GetActionState(A::RunningAction_1));
    Input::pushKey(Key::R, false);
    frame();
    EXPECT_TRUE(handler.ActionStopped(A::RunningAction_1));
    EXPECT_FALSE(handler.GetActionState(A::OneshotAction_2));
}

TEST_F(AlternativeInputTest, TheHardwareStickReadsTheGamePadAfterTheArrowsAndIsDrawnWhereItPoints) {
    auto& s = Engine::createObject("Stick").addComponent<HardwareJoystickAlternatives>();
    // Selects the pad's second stick, axes 2 and 3; a push on axis 0 then leaves the input state
    // off.
    s.ouyaJoystick2 = true;
    s.drawJoystick = true;
    auto& head = Engine::createObject("Head").addComponent<Widget>();
    s.joystickHead = &head;
    frame();
    // Only the pad's second stick is read here.
    Input::pushPadAxis(0, 1);
    frame();
    EXPECT_FALSE(s.GetInputState());
    Input::pushPadAxis(2, 0.5f);
    Input::pushPadAxis(3, -1); // pushed away from the player: up
    frame();
    EXPECT_TRUE(s.GetInputStarted());
    EXPECT_EQ(glm::vec2(s.GetX(), s.GetY()), glm::vec2(0.5f, 1));
    // Centre (960, 504) from the top left, radius 162: the head reaches 0.9 of it towards the stick.
    EXPECT_TRUE(head.shown());
    // The head is offset by 0.9 * 162 = 145.8 pixels per unit of the stick. For (0.5, 1) that
    // gives x = 960 + 72.9 = 1032.9 and, counted from the bottom, y = 720 - 358.2 = 361.8.
    EXPECT_NEAR(head.object().localPosition().x, 960 + 0.9f * 162 * 0.5f, 1e-2);
    EXPECT_NEAR(head.object().localPosition().y, 720 - (504 - 0.9f * 162), 1e-2);
    EXPECT_NEAR(head.size().x, 162, 1e-3);
    // The arrows come first.
    Input::pushKey(Key::Left, true);
    frame();
    EXPECT_EQ(glm::vec2(s.GetX(), s.GetY()), glm::vec2(-1, 0));
    // A start is reported only on leaving the centre; going from one deflection straight to
    // another is not a new start.
    EXPECT_FALSE(s.GetInputStarted()) << "still off its centre";
}

TEST_F(AlternativeInputTest, TheTouchHandlerPutsTheStickLeftAndTheGesturesRight) {
    auto& object = Engine::createObject("Controls");
    MultiplatformInputHandler_TouchscreenDefault handler(object);
    // The test adds no stick itself: the handler's constructor puts this one on the object it is
    // given.
    auto* joystick = object.getComponent<VirtualJoystick>();
    ASSERT_TRUE(joystick);
    EXPECT_EQ(joystick->joystickType, VirtualJoystickType::DynamicLimited_LeftHalf);
    frame();
    // A tap on the right half is the one-shot action; the stick on the left half ignores it.
    bool oneShot = false;
    Input::pushTouch(1, TouchPhase::Began, {1000, 300});
    frame();
    EXPECT_TRUE(handler.ActionStarted(A::RunningAction_1));
    Input::pushTouch(1, TouchPhase::Ended, {1000, 300});
    // The tap is known only after the finger lifts, and the start may show in any of the next
    // frames, so the loop gathers the answer over four of them.
    for (int i = 0; i < 4; ++i) {
        frame();
        oneShot |= handler.ActionStarted(A::OneshotAction_1);
    }
    EXPECT_TRUE(oneShot);
    EXPECT_FALSE(joystick->trackingTouch);
    // A touch on the left half drives the stick.
    Input::pushTouch(2, TouchPhase::Began, {200, 300});
    frame();
    Input::pushTouch(2, TouchPhase::Moved, {300, 300});
    frame();
    EXPECT_GT(handler.GetPrimaryAxis(nullptr).x, 0.5f);
    EXPECT_FALSE(handler.GetActionState(A::RunningAction_1)) << "no touch on the gestures' half";
}

TEST_F(AlternativeInputTest, TheManagerMakesThePlatformsHandlerOnItsOwnObject) {
    // The platform has to be chosen before the first call, because the handler is made then and
    // the same one is handed out afterwards.
    BuildSettings::targetPlatform = TargetPlatform::PCDefault;
    auto* handler = MultiplatformInputManager::GetInputHandler();
    ASSERT_TRUE(dynamic_cast<MultiplatformInputHandler_PCDefault*>(handler));
    EXPECT_EQ(MultiplatformInputManager::instance->name(), "Zzz_MultiplatformInputManagerSingleton");
    EXPECT_EQ(MultiplatformInputManager::GetInputHandler(), handler) << "made once";
    // Puts the static setting back to touch for whatever runs next.
    BuildSettings::targetPlatform = TargetPlatform::TouchscreenDefault;
}

} // namespace
} // namespace zq::test
