/*
 * Checks the recorder in both directions: events registered during a fight become text, and such
 * text becomes events again. Recording and playback share one static frame counter, which FUpdate
 * advances and which stamps or releases the events. Either use begins with its Prepare call.
 */
#include <gtest/gtest.h>

#include "fight/ReplayRecorder.h"

namespace zq {
namespace {

class ReplayRecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The recorder's state is static and would otherwise carry over from one test to the next.
        ReplayRecorder::attackInfoString.clear();
        ReplayRecorder::Reset();
    }
};

// The frame follows the letter directly and the other numbers come after commas: "i812,17,2" is an
// install at frame 812 on node 17, slot 2.
TEST_F(ReplayRecorderTest, EventTextsReadBackAsTheyWereWritten) {
    for (const char* text : {"s3,17", "d830", "i812,17,2", "u90,4,0", "e4650"}) {
        auto event = ReplayEvent::CreateFromString(text);
        ASSERT_TRUE(event) << text;
        EXPECT_EQ(event->ToString(), text);
    }
    auto install = ReplayEvent::CreateFromString("i812,17,2");
    EXPECT_EQ(install->GetEventType(), ReplayEventType::ProgramInstalled);
    EXPECT_EQ(install->frame, 812);
}

// The result is empty and not a partly filled event: "i5,3" lacks its slot, and 99999999999 does
// not fit a 32-bit integer.
TEST_F(ReplayRecorderTest, AnotherPlayersDamagedEventMakesNoEvent) {
    // Unknown letters, missing or signed numbers, a slot below zero, spaces: a recording is outside input.
    for (const char* text : {"x5", "s", "s5", "i5,3", "u5,3,-1", "d-2", "e 9", "i5,a,2", "s99999999999,1"})
        EXPECT_FALSE(ReplayEvent::CreateFromString(text)) << text;
}

TEST_F(ReplayRecorderTest, ARecordingIsTheHeaderAndTheEventsInOrder) {
    ReplayRecorder::PrepareForNewRecording("n@l@d@p@a");
    EXPECT_EQ(ReplayRecorder::GetFullReplayString(), "n@l@d@p@a@") << "no events";
    // One update moves to frame 1 whatever its step. Events of the same frame keep the order in
    // which they were registered, not an order by kind.
    ReplayRecorder::FUpdate(0.5f);
    ReplayRecorder::RegisterReplayEvent_ProgramInstalled(17, 2);
    ReplayRecorder::RegisterReplayEvent_NodeSelected(17);
    ReplayRecorder::FUpdate(0.04f);
    ReplayRecorder::RegisterReplayEvent_ProgramUninstalled(17, 0);
    ReplayRecorder::RegisterReplayEvent_Ended();
    EXPECT_EQ(ReplayRecorder::GetFullReplayString(), "n@l@d@p@a@i1,17,2;s1,17;u2,17,0;e2");
}

TEST_F(ReplayRecorderTest, TheClockCountsFramesNotTheStepItIsGiven) {
    for (int i = 0; i < 25; ++i)
        ReplayRecorder::FUpdate(i % 2 ? 0.5f : 0.04f);
    EXPECT_EQ(ReplayRecorder::actFrame(), 25);
    // The time is the frame count times 0.04, here 1 second, although the steps passed in add up
    // to 6.52.
    EXPECT_EQ(ReplayRecorder::simulatedFixedTime(), 25.0f * 0.04f);
}

TEST_F(ReplayRecorderTest, PlaybackGivesEventsAsTheirFramesComeDue) {
    // Empty and unreadable entries are dropped without stopping the ones after them.
    ReplayRecorder::PrepareForNewPlayback("s3,17;;i5,17,2;zz;s5,18;");
    std::vector<std::string> played;
    for (int frame = 0; frame <= 6; ++frame) {
        // Asked in a loop before the clock advances, because several events can share a frame, as
        // the two at frame 5 do.
        while (ReplayRecorder::PlaybackEventAtCurrentFrame())
            played.push_back(std::to_string(ReplayRecorder::actFrame()) + ":" +
                             ReplayRecorder::PopReplayEventForPlayback()->ToString());
        ReplayRecorder::FUpdate(0.04f);
    }
    EXPECT_EQ(played, (std::vector<std::string>{"3:s3,17", "5:i5,17,2", "5:s5,18"}));
    EXPECT_FALSE(ReplayRecorder::PopReplayEventForPlayback());
}

// The start lies 75 frames before the first install, or before the end if nothing is installed:
// 300 gives 225, and 60 gives 0 instead of -15. Selections and the d event do not count.
TEST_F(ReplayRecorderTest, PlaybackStartsShortlyBeforeTheFirstAction) {
    struct Case {
        const char* events;
        int start;
    };
    // The cap is the last frame of the Viewing phase less 75: 699.
    for (const Case& c : {Case{"s10,1;d20", 699}, Case{"s10,1;i300,1,2", 225}, Case{"i60,1,2", 0},
                          Case{"i900,1,2", 699}, Case{"s10,1;e500", 425}, Case{"", 699}}) {
        ReplayRecorder::PrepareForNewPlayback(c.events);
        EXPECT_EQ(ReplayRecorder::PlaybackStartFrame(30.99f), c.start) << c.events;
    }
}

} // namespace
} // namespace zq
