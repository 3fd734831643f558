/*
 * Runs the components that watch a scene for lost connections, long suspensions and logged errors,
 * and checks when they show the indicator, send a report or return to Splash. Most tests enter a
 * scene, add the watchdogs and then move a simulated clock forward frame by frame; requests time
 * out as that clock runs or by hand through timeOut. The watchdogs must be added after enterScene
 * because they end with their scene. Several results are read from static state, such as the
 * showing flag and the failure counter.
 */
#include <gtest/gtest.h>

#include <thread>

#include "core/protocol/ApplicationFocusMonitor.h"
#include "core/protocol/ConnectionProblemsIndication.h"
#include "core/protocol/ConnectionTester.h"
#include "core/protocol/ExceptionLogger.h"
#include "core/protocol/NetRequest.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "shell/start/SceneInfo.h"
#include "support/CoreFixture.h"
#include "support/ExpectedErrors.h"

namespace zq {
namespace {

class WatchdogTest : public test::CoreFixture {
protected:
    // The watchdogs of a scene; they end with it.
    void addWatchdogs() {
        SceneObject& o = Engine::createObject("Watchdogs");
        o.addComponent<ApplicationFocusMonitor>();
        o.addComponent<ConnectionTester>();
        // The component belongs to the scene, so this pointer may be used only until the next
        // scene loads.
        indicator = &o.addComponent<ConnectionProblemsIndication>();
        pump();
    }
    // Frames of half a second, as a running game has them.
    void run(double seconds) {
        // The last frame is shortened to meet the total: 5.9 s is eleven frames of 0.5 s and one
        // of 0.4 s. The tiny margin keeps a rounding error from adding another frame.
        for (double t = 0; t < seconds - 1e-9; t += 0.5)
            pump(std::min(0.5, seconds - t));
    }
    size_t checks() const {
        // Counts checks from the start of the list, including those already answered or timed out,
        // so the number only grows as checks are sent.
        size_t n = 0;
        for (auto& s : transport->sent)
            n += s.request.url.find("?check_connectivity=1") != std::string::npos;
        return n;
    }
    ConnectionProblemsIndication* indicator = nullptr;
};

TEST_F(WatchdogTest, ASilentServerShowsTheIndicatorThenReturnsToTheStartScene) {
    enterScene(SceneType::Administration);
    addWatchdogs();
    run(50.5);
    ASSERT_EQ(checks(), 1u);
    // This brings the time to 54 s, just before the check has been open for its 4 s. The next half
    // second crosses that point.
    run(3.5);
    EXPECT_FALSE(ConnectionProblemsIndication::showing);
    run(0.5);
    pump(0.02);
    EXPECT_TRUE(ConnectionProblemsIndication::showing); // half of the 8 s check
    // Thirty frames of 0.02 s give the indicator 0.6 s to fade in fully.
    for (int i = 0; i < 30; ++i)
        pump(0.02);
    EXPECT_FLOAT_EQ(indicator->alpha(), 1.0f);
    run(4); // the first check times out after 8 s, and the retry goes out at once, tracked from its start
    pump();
    ASSERT_EQ(checks(), 2u);
    EXPECT_TRUE(ConnectionProblemsIndication::Wanted());
    // Longer than the 8 s timeout of the retry, so the second failure in a row falls in this
    // stretch and causes the return.
    run(8.5);
    pump();
    EXPECT_EQ(SceneInfo::GetSceneType(), SceneType::Splash);
}

TEST_F(WatchdogTest, AReplyInBetweenClearsTheCount) {
    enterScene(SceneType::World);
    addWatchdogs();
    run(50.5);
    timeOut(0);
    pump();
    ASSERT_EQ(checks(), 2u);
    // Without this reply, a second failure would send the game to Splash as in the previous test.
    reply(1, 200, "ok");
    EXPECT_EQ(ConnectionTester::invalidConnectionCounter, 0);
    // More than the 8 s a check may take, so a failure still being counted would have time to
    // show.
    run(10);
    EXPECT_EQ(SceneInfo::GetSceneType(), SceneType::World);
}

TEST_F(WatchdogTest, AFightIsNeverInterruptedByFailedChecks) {
    enterScene(SceneType::Fight);
    addWatchdogs();
    run(50.5);
    // Each timeout is followed at once by the next check. Four failures in a row are twice as many
    // as end an Administration scene.
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_EQ(checks(), i + 1);
        timeOut(i);
    }
    EXPECT_EQ(SceneInfo::GetSceneType(), SceneType::Fight);
    // The counter must stay at zero too, or failures from the fight could count against the scene
    // that follows it.
    EXPECT_EQ(ConnectionTester::invalidConnectionCounter, 0);
}

TEST_F(WatchdogTest, ASuspensionOfMoreThanFifteenSecondsReturnsToTheStartScene) {
    // The two values lie just below and just above the limit of 15 s.
    for (double away : {14.0, 16.0}) {
        SCOPED_TRACE(away);
        enterScene(SceneType::Administration);
        addWatchdogs();
        clock->advance(away); // no frames while the app is away
        // The first frame after the gap adds no time of its own, so only the jump of the clock can
        // be noticed. The next frame lets a scene change take place.
        pump(0);
        pump();
        EXPECT_EQ(SceneInfo::GetSceneType(), away > 15 ? SceneType::Splash : SceneType::Administration);
    }
}

TEST_F(WatchdogTest, UntrackedRequestsNeverShowTheIndicator) {
    enterScene(SceneType::World);
    addWatchdogs();
    NetRequest::NetRequest_chatDisplay(999, "0", nullptr, 999);
    NetRequest::NetRequest_sendExceptionReport("x", "y", nullptr);
    // The time ends long before the first connectivity check goes out, so no tracked check can
    // bring up the indicator.
    run(5.9);
    EXPECT_FALSE(ConnectionProblemsIndication::showing);
}

TEST_F(WatchdogTest, EachDistinctErrorIsReportedOnce) {
    enterScene(SceneType::Administration);
    SceneObject& first = Engine::createObject("Logger");
    first.addComponent<ExceptionLogger>();
    SceneObject& second = Engine::createObject("Logger2");
    // A second logger must not double the reports; it gives way to the first one.
    second.addComponent<ExceptionLogger>();
    pump();
    {
        test::ExpectError expected("node 3 broke");
        Log::error("node 3 broke");
        Log::error("node 3 broke");
        Log::warning("only a warning");
        Log::error("node 3 broke again");
    }
    // Four messages are logged but two reports are expected: the repeated text is dropped, the
    // warning is not an error, and the longer text counts as a new error although it begins like
    // the first.
    size_t reports = 0;
    for (auto& s : transport->sent) {
        if (s.request.url.find("?exception_create=1") == std::string::npos) continue;
        ++reports;
        EXPECT_NE(s.request.url.find("&exception=ERR%3A%20node%203%20broke"), std::string::npos);
        EXPECT_NE(s.request.url.find("%0A%0ASTACK%3A%20"), std::string::npos);
    }
    EXPECT_EQ(reports, 2u);
    // The reports are not tracked, so a slow report cannot bring up the connection indicator.
    EXPECT_TRUE(NetRequest::currentlyActiveRequests.empty());
    enterScene(SceneType::World); // the logger lives on; the second removed itself
    EXPECT_NE(ExceptionLogger::instance(), nullptr);
    EXPECT_EQ(Engine::findObjectsOfType<ExceptionLogger>(true).size(), 1u);
}

TEST_F(WatchdogTest, AnErrorOfAnotherThreadIsReportedFromTheMainThread) {
    enterScene(SceneType::Administration);
    Engine::createObject("Logger").addComponent<ExceptionLogger>();
    pump();
    {
        test::ExpectError expected("file job broke");
        // Waiting for the thread here ensures that the error has been logged before the next
        // check.
        std::thread([] { Log::error("file job broke"); }).join();
        // Nothing may be sent from the other thread. The error waits until a frame on the main
        // thread picks it up.
        EXPECT_EQ(sentCount(), 0u);
        pump();
    }
    ASSERT_EQ(sentCount(), 1u);
    EXPECT_NE(request(0).url.find("ERR%3A%20file%20job%20broke"), std::string::npos);
}

} // namespace
} // namespace zq
