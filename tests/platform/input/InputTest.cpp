/*
 * Pushes touches, buttons, keys, wheel and text into the input and checks what each frame sees.
 * The push calls stand for events arriving between frames, and beginFrame turns them into the
 * state that the queries read. A test therefore pushes, begins a frame and then looks. That state
 * is shared by the whole process, so it is reset before and after each test.
 */
#include "platform/input/Input.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::reset(); }
    void TearDown() override { Input::reset(); }
};

TEST_F(InputTest, TouchLivesBeganMovedStationaryEndedThenGone) {
    Input::pushTouch(3, TouchPhase::Began, {10, 20});
    Input::beginFrame();
    ASSERT_EQ(Input::touches().size(), 1u);
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Began);
    EXPECT_FALSE(Input::touches()[0].fromMouse);

    Input::pushTouch(3, TouchPhase::Moved, {15, 20});
    // Two moves in one frame become one: the position is the last one, and the delta is taken from
    // the previous frame, 18 - 10 = 8 and 24 - 20 = 4.
    Input::pushTouch(3, TouchPhase::Moved, {18, 24});
    Input::beginFrame();
    EXPECT_EQ(Input::touch(3)->phase, TouchPhase::Moved);
    EXPECT_EQ(Input::touch(3)->position, glm::vec2(18, 24));
    EXPECT_EQ(Input::touch(3)->deltaPosition, glm::vec2(8, 4));

    // A frame without events turns the held touch stationary and clears its delta, so old movement
    // is not applied twice.
    Input::beginFrame();
    EXPECT_EQ(Input::touch(3)->phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::touch(3)->deltaPosition, glm::vec2(0, 0));

    Input::pushTouch(3, TouchPhase::Ended, {18, 24});
    Input::beginFrame();
    EXPECT_EQ(Input::touch(3)->phase, TouchPhase::Ended);
    // An ended touch is visible for exactly one frame, so that readers can react to the end before
    // it goes.
    Input::beginFrame();
    EXPECT_TRUE(Input::touches().empty());
}

// Press and release arrive before the same frame. The release is held back to the next one, so
// code that looks once per frame misses neither. The rule is the same for touches, mouse buttons
// and keys.
TEST_F(InputTest, ATapBetweenTwoFramesIsSeenDownThenUp) {
    Input::pushTouch(0, TouchPhase::Began, {5, 5});
    Input::pushTouch(0, TouchPhase::Ended, {7, 5});
    Input::pushMouseButton(MouseButton::Left, true, {1, 1});
    Input::pushMouseButton(MouseButton::Left, false, {1, 1});
    Input::pushKey(Key::Escape, true);
    Input::pushKey(Key::Escape, false);
    Input::beginFrame();
    EXPECT_EQ(Input::touch(0)->phase, TouchPhase::Began);
    // The end at 7, 5 is already queued, but its position must not show before its phase does.
    EXPECT_EQ(Input::touch(0)->position, glm::vec2(5, 5));
    EXPECT_TRUE(Input::mouseButton(MouseButton::Left));
    EXPECT_TRUE(Input::mouseButtonDown(MouseButton::Left));
    EXPECT_FALSE(Input::mouseButtonUp(MouseButton::Left));
    EXPECT_TRUE(Input::keyDown(Key::Escape));
    EXPECT_FALSE(Input::keyUp(Key::Escape));

    Input::beginFrame();
    EXPECT_EQ(Input::touch(0)->phase, TouchPhase::Ended);
    EXPECT_EQ(Input::touch(0)->position, glm::vec2(7, 5));
    EXPECT_FALSE(Input::mouseButton(MouseButton::Left));
    EXPECT_TRUE(Input::mouseButtonUp(MouseButton::Left));
    EXPECT_FALSE(Input::keyDown(Key::Escape));
    EXPECT_TRUE(Input::keyUp(Key::Escape));

    Input::beginFrame();
    EXPECT_TRUE(Input::touches().empty());
    EXPECT_FALSE(Input::mouseButtonUp(MouseButton::Left));
    EXPECT_FALSE(Input::keyUp(Key::Escape));
}

TEST_F(InputTest, MouseButtonsAreTouchesThatFollowTheMouse) {
    Input::pushMouseButton(MouseButton::Right, true, {100, 50});
    Input::beginFrame();
    // A mouse button's touch id is the base plus a number for the button: 1 for the right one, 0
    // for the left.
    const Touch* t = Input::touch(Input::kMouseTouchBase + 1);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->fromMouse);
    EXPECT_TRUE(Input::mousePresent());

    Input::pushMouseMove({130, 40});
    Input::beginFrame();
    // The touch is looked up again after beginFrame rather than read through the pointer from the
    // earlier frame.
    t = Input::touch(Input::kMouseTouchBase + 1);
    EXPECT_EQ(t->phase, TouchPhase::Moved);
    // The button went down at 100, 50 and the mouse is now at 130, 40, which gives 30 and -10.
    EXPECT_EQ(t->deltaPosition, glm::vec2(30, -10));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(130, 40));

    Input::pushMouseButton(MouseButton::Right, false, {130, 40});
    Input::beginFrame();
    EXPECT_EQ(Input::touch(Input::kMouseTouchBase + 1)->phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::mouseButtonUp(MouseButton::Right));
}

TEST_F(InputTest, RepeatsAreTypedButNotDown) {
    Input::pushKey(Key::Backspace, true);
    Input::beginFrame();
    EXPECT_TRUE(Input::keyDown(Key::Backspace));
    EXPECT_TRUE(Input::keyTyped(Key::Backspace));

    // A second press without a release between is a key repeat: keyTyped reports it, keyDown does
    // not.
    Input::pushKey(Key::Backspace, true);
    Input::beginFrame();
    EXPECT_TRUE(Input::key(Key::Backspace));
    EXPECT_FALSE(Input::keyDown(Key::Backspace));
    EXPECT_TRUE(Input::keyTyped(Key::Backspace));

    Input::beginFrame();
    EXPECT_FALSE(Input::keyTyped(Key::Backspace));
    EXPECT_TRUE(Input::key(Key::Backspace));
}

// Amounts pushed within a frame add up, 1 + 0.5 = 1.5, and texts are joined in order; the next
// frame starts both afresh.
TEST_F(InputTest, WheelAndTextLastOneFrame) {
    Input::pushWheel(1);
    Input::pushWheel(0.5f);
    Input::pushText("ž");
    Input::pushText("a");
    Input::pushKey(Key::V, true, {false, true, false});
    Input::beginFrame();
    EXPECT_FLOAT_EQ(Input::wheel(), 1.5f);
    EXPECT_EQ(Input::text(), "ža");
    EXPECT_TRUE(Input::modifiers().ctrl);
    Input::beginFrame();
    EXPECT_EQ(Input::wheel(), 0);
    EXPECT_EQ(Input::text(), "");
}

TEST_F(InputTest, CancelAllLetsGoOfEverythingHeld) {
    Input::pushTouch(4, TouchPhase::Began, {1, 1});
    Input::pushMouseButton(MouseButton::Left, true, {2, 2});
    Input::pushKey(Key::Left, true);
    Input::beginFrame();
    Input::pushCancelAll();
    Input::beginFrame();
    // Touches end as Canceled instead of Ended, so a reader can tell them from a real lift, while
    // buttons and keys report an ordinary release.
    EXPECT_EQ(Input::touch(4)->phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::touch(Input::kMouseTouchBase)->phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::mouseButtonUp(MouseButton::Left));
    EXPECT_TRUE(Input::keyUp(Key::Left));
    EXPECT_FALSE(Input::key(Key::Left));
    Input::beginFrame();
    EXPECT_TRUE(Input::touches().empty());
}

} // namespace
} // namespace zq
