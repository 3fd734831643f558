// Gestures recognised from touches fed frame by frame on a manual clock.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "platform/ui/UiRoot.h"
#include "shell/input/TouchTracker.h"

namespace zq::test {
namespace {

// Drives the tracker through the input layer alone: a test pushes touches, runs a frame and reads
// the tracker's static flags. The component has to exist for the flags to change, so SetUp adds
// one.
class TouchTrackerTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        Engine::createObject("Input").addComponent<TouchTracker>();
        frame(1); // past the first quarter second, in which any click would also count as a double click
    }
    // Flags raised in any frame while the callback runs frames.
    struct Seen {
        // Numbers of frames in which a flag was up, not mere yes or no. A count of 1 thus also
        // says that the flag was down again in the next frame.
        int clicks = 0, doubles = 0, holds = 0, flings = 0, pinchOuts = 0, pinchIns = 0, newTouches = 0;
    };
    // Call it exactly once after each frame of interest: a second call counts the same flag twice,
    // and a frame without a call loses what was raised in it.
    void watch(Seen& s) {
        s.clicks += TouchTracker::clickJustOccured;
        s.doubles += TouchTracker::doubleclickJustOccured;
        s.holds += TouchTracker::holdJustOccured;
        s.flings += TouchTracker::flingJustOccured;
        s.pinchOuts += MultiTouchGestureRecognizer::pinchOutJustOccured;
        s.pinchIns += MultiTouchGestureRecognizer::pinchInJustOccured;
        s.newTouches += TouchTracker::newTouchJustOccured;
    }
    // Moves finger `id` from a to b over `seconds` in frames of kFrame, then lifts it; frames go on until the
    // touch has left the list.
    Seen drag(int id, glm::vec2 a, glm::vec2 b, double seconds) {
        Seen s;
        // The cast cuts off part frames, and the lower bound keeps one Moved report for very short
        // times. A tap passes kFrame and so gets one step.
        int steps = std::max(1, static_cast<int>(seconds / kFrame));
        Input::pushTouch(id, TouchPhase::Began, a);
        frame();
        watch(s);
        for (int i = 1; i <= steps; ++i) {
            // The cast to float keeps the division from being a whole-number one, which would give
            // 0 until the last step. At i == steps the finger is exactly at b.
            Input::pushTouch(id, TouchPhase::Moved, a + (b - a) * (static_cast<float>(i) / steps));
            frame();
            watch(s);
        }
        Input::pushTouch(id, TouchPhase::Ended, b);
        for (int i = 0; i < 3; ++i) {
            frame();
            watch(s);
        }
        return s;
    }
    // Began, one Moved on the spot and three frames from the lift on: 5 frames, so taps made in a
    // row follow each other about 0.083 s apart.
    Seen tap(glm::vec2 p) { return drag(1, p, p, kFrame); }
};

TEST_F(TouchTrackerTest, QuickTapsAreClicksAndEachFollowingOneADoubleClick) {
    Seen s;
    for (int i = 0; i < 3; ++i) {
        Seen t = tap({400, 300});
        // Summed over three taps, this gives three clicks and two double clicks: the third tap
        // pairs with the second, although the second had already made a pair with the first.
        s.clicks += t.clicks, s.doubles += t.doubles, s.flings += t.flings;
    }
    EXPECT_EQ(s.clicks, 3);
    EXPECT_EQ(s.doubles, 2);
    EXPECT_EQ(s.flings, 0);
    EXPECT_EQ(TouchTracker::lastClickPosition, glm::vec2(400, 300));
    EXPECT_EQ(TouchTracker::trackedTouchesCount, 0);

    // One frame that lasts a whole second, not a second's worth of frames. It puts the last click
    // too far back for a pair.
    frame(1);
    Seen late = tap({400, 300});
    EXPECT_EQ(late.clicks, 1);
    EXPECT_EQ(late.doubles, 0) << "a tap long after the last click is no double click";
}

TEST_F(TouchTrackerTest, ASecondTrackerInTheSceneNeitherClearsTheFlagsNorAgesTouchesTwice) {
    // Both components work on the same static state. If each of them updated it in a frame, the
    // second could clear a flag before watch reads it, or add the frame's time again.
    Engine::createObject("MoreInput").addComponent<TouchTracker>();
    Seen t = drag(1, {400, 300}, {400, 300}, 3 * kFrame);
    EXPECT_EQ(t.clicks, 1);
    EXPECT_EQ(t.newTouches, 1);
}

TEST_F(TouchTrackerTest, AHeldTouchIsAClickNoMoreAndAHoldOnceUnlessItMoved) {
    // At 0.6 s the touch has become a hold, and its lift then no longer makes a click. The hold is
    // raised once, not in each further frame.
    Seen still = drag(1, {500, 400}, {500, 400}, 0.6);
    EXPECT_EQ(still.holds, 1);
    EXPECT_EQ(still.clicks, 0);

    // Out of the click radius (5% of the diagonal, 73 px) and back again: never a hold.
    Input::pushTouch(1, TouchPhase::Began, {500, 400});
    frame();
    // A move of 100 px, beyond the 73 px radius. There is no Ended before the drag below, which is
    // what keeps it the same touch.
    Input::pushTouch(1, TouchPhase::Moved, {600, 400});
    frame();
    // The same finger, reported in every frame, is one touch that has left the radius.
    Seen back = drag(1, {500, 400}, {500, 400}, 0.6);
    EXPECT_EQ(back.holds, 0);
}

TEST_F(TouchTrackerTest, ASwipeFlingsAtOnceAloneAndLaterOrNeverWithAnotherFinger) {
    // 300 px in 0.1 s. That is far outside the click radius, so there is no click, and the
    // direction is the move scaled to length 1: (300, 0) becomes (1, 0).
    Seen alone = drag(1, {200, 300}, {500, 300}, 0.1);
    EXPECT_EQ(alone.flings, 1);
    EXPECT_EQ(alone.clicks, 0);
    EXPECT_EQ(TouchTracker::lastFlingDirection, glm::vec2(1, 0));

    // Another finger stays down: the fling comes 0.05 s later.
    Input::pushTouch(2, TouchPhase::Began, {900, 600});
    frame();
    Seen s;
    Input::pushTouch(1, TouchPhase::Began, {200, 300});
    Input::pushTouch(2, TouchPhase::Stationary, {900, 600});
    frame();
    Input::pushTouch(1, TouchPhase::Moved, {200, 100});
    Input::pushTouch(2, TouchPhase::Stationary, {900, 600});
    frame();
    Input::pushTouch(1, TouchPhase::Ended, {200, 100});
    Input::pushTouch(2, TouchPhase::Stationary, {900, 600});
    // Six frames make 0.1 s, twice the delay. The first one handles the lift of finger 1; finger 2
    // is reported again at the end of each pass, ready for the next frame.
    for (int i = 0; i < 6; ++i) {
        frame();
        watch(s);
        Input::pushTouch(2, TouchPhase::Stationary, {900, 600});
    }
    EXPECT_EQ(s.flings, 1);
    // From (200, 300) to (200, 100) is (0, -200), hence (0, -1).
    EXPECT_EQ(TouchTracker::lastFlingDirection, glm::vec2(0, -1));
    // Finger 2 is still down here. Dropping the input and running three frames keeps it out of the
    // next case.
    Input::reset();
    frames(3);

    // The other finger lifts within those 0.05 s: no fling.
    Input::pushTouch(2, TouchPhase::Began, {900, 600});
    Input::pushTouch(1, TouchPhase::Began, {200, 300});
    frame();
    Input::pushTouch(2, TouchPhase::Stationary, {900, 600});
    Input::pushTouch(1, TouchPhase::Ended, {500, 300});
    frame();
    // This lift reaches the tracker one frame after that of finger 1, about 0.017 s later and so
    // within the delay. The seven frames watched from here run past 0.05 s, so a fling that was
    // merely late would be counted.
    Input::pushTouch(2, TouchPhase::Ended, {900, 600});
    Seen cancelled;
    frames(1);
    watch(cancelled);
    for (int i = 0; i < 6; ++i) {
        frame();
        watch(cancelled);
    }
    EXPECT_EQ(cancelled.flings, 0);
}

TEST_F(TouchTrackerTest, TwoFingersSpreadAndLiftedTogetherArePinchOutAndNoFling) {
    Seen s;
    // The fingers start 80 px apart and each moves out by 20 px a step. After ten steps they are
    // at x = 400 and 880, 480 px apart.
    glm::vec2 a{600, 360}, b{680, 360};
    Input::pushTouch(1, TouchPhase::Began, a);
    Input::pushTouch(2, TouchPhase::Began, b);
    frame();
    for (int i = 1; i <= 10; ++i) {
        float spread = 20.f * i;
        Input::pushTouch(1, TouchPhase::Moved, a - glm::vec2(spread, 0));
        Input::pushTouch(2, TouchPhase::Moved, b + glm::vec2(spread, 0));
        frame();
        watch(s);
    }
    EXPECT_TRUE(MultiTouchGestureRecognizer::pinching == 2);
    // With a recorded start distance the pinch must have grown beyond the initial 80 px; without
    // one it need only be above zero.
    EXPECT_GT(MultiTouchGestureRecognizer::pinchDist, MultiTouchGestureRecognizer::pinchStartDistSq > 0 ? 80.f : 0.f);
    // Each finger has gone 200 px in ten frames, much like a swipe. Both lifts come in one frame,
    // and the six frames after it outlast the 0.05 s a fling may be delayed.
    Input::pushTouch(1, TouchPhase::Ended, a - glm::vec2(200, 0));
    Input::pushTouch(2, TouchPhase::Ended, b + glm::vec2(200, 0));
    for (int i = 0; i < 6; ++i) {
        frame();
        watch(s);
    }
    EXPECT_EQ(s.pinchOuts, 1);
    EXPECT_EQ(s.pinchIns, 0);
    EXPECT_EQ(s.flings, 0);
    EXPECT_EQ(MultiTouchGestureRecognizer::pinching, 0);
}

TEST_F(TouchTrackerTest, ATouchThatBeginsOnTheUiRaisesNothingButIsTracked) {
    auto& root = Engine::createObject("Root").addComponent<UiRoot>();
    auto& w = Engine::createObject("Button", &root.object()).addComponent<Widget>();
    w.setSize({200, 100});
    w.setRaycastTarget(true);
    frame();
    // The button has no position of its own, so it lies around the root's origin and the touch
    // lands on it.
    glm::vec2 centre = root.uiToScreen({0, 0});
    Input::pushTouch(1, TouchPhase::Began, centre);
    frame();
    EXPECT_EQ(TouchTracker::trackedTouchesCount, 1);
    // The plain flag leaves out touches that belong to the UI, while the filtered-or-not one
    // reports them too. The touch is marked as Gui in its first frame.
    EXPECT_FALSE(TouchTracker::newTouchJustOccured);
    EXPECT_TRUE(TouchTracker::newTouchFilteredOrNotJustOccured);
    EXPECT_EQ(TouchTracker::trackedTouches[0]->use, TrackedTouchUse::Gui);
    Input::pushTouch(1, TouchPhase::Ended, centre);
    Seen s;
    for (int i = 0; i < 3; ++i) {
        frame();
        watch(s);
    }
    // The same quick touch off the UI would be a click, as the tap test shows.
    EXPECT_EQ(s.clicks, 0);
    EXPECT_EQ(TouchTracker::trackedTouchesCount, 0);
}

TEST_F(TouchTrackerTest, MouseButtonsActAsFingersOnlyWhileNoTouchIsReported) {
    Input::pushMouseButton(MouseButton::Left, true, {300, 200});
    frame();
    // ASSERT and not EXPECT, because the next line reads the first entry of the list.
    ASSERT_EQ(TouchTracker::trackedTouchesCount, 1);
    EXPECT_EQ(TouchTracker::trackedTouches[0]->fingerId, TrackedTouch::FINGERID_LMB);

    // The mouse button is never released here. The first frame brings in the finger and ends the
    // button's touch, the second sees that touch gone from the list.
    Input::pushTouch(5, TouchPhase::Began, {700, 500});
    frame();
    frame();
    ASSERT_EQ(TouchTracker::trackedTouchesCount, 1) << "the button ends while a finger is down";
    EXPECT_EQ(TouchTracker::trackedTouches[0]->fingerId, 5);
}

} // namespace
} // namespace zq::test
