// The watchdogs of the game as a player meets them: a server that falls silent while the player idles, a reply
// that is slow in coming, time spent away from the game, links that arrive long into a run, a maintenance
// announced by the server, and the hints of the loading screens.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>

#include "core/protocol/ConnectionProblemsIndication.h"
#include "core/protocol/NetRequest.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/text/Hints.h"
#include "core/text/ML.h"
#include "platform/device/IncomingLinks.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/text/Unicode.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widget.h"
#include "server/Server.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/NguiWindowManager.h"
#include "support/GameTest.h"
#include "world/NetWorldControls.h"

namespace zq::test {
namespace {

using server::Fault;
using server::FaultKind;

constexpr const char* kIndicator = "Status/ConnectionProblems/Shown";
constexpr const char* kBadge = "Status/Maintenance/Badge";

class WatchdogsJourneyTest : public GameTest {
protected:
    // The sample player, past every tutorial, in the administration scene.
    void signInToAdministration() {
        startGame();
        player = server().createSampleAccount();
        Persistence::SavePlayerId(static_cast<int>(player.id));
        Persistence::SavePlayerPass(player.password);
        restartGame();
        ASSERT_TRUE(waitForAdministration());
        splashLoads = 0;
        loads = Engine::sceneLoaded().connect([this](const std::string& scene) { splashLoads += scene == "Splash"; });
    }
    void TearDown() override {
        loads.disconnect();
        GameTest::TearDown();
    }
    int count(const std::string& command) {
        auto counts = server().commandCounts();
        return counts.count(command) ? counts[command] : 0;
    }
    // The alpha of the indicator, 0 to 1.
    float indicatorAlpha() {
        auto* indication = Engine::findObjectOfType<ConnectionProblemsIndication>();
        return indication ? indication->alpha() : -1;
    }

    server::Credentials player;
    int splashLoads = 0;
    Connection loads;
};

TEST_F(WatchdogsJourneyTest, ASilentServerIsNoticedWhileThePlayerIdlesAndTheGameGoesBackToTheStart) {
    ASSERT_NO_FATAL_FAILURE(signInToAdministration());
    // The server's host drops off the network: nothing it is asked comes back (its replies are held far longer
    // than any timeout).
    server().addFault({FaultKind::Delay, "", 1000, 3600});
    const int checksBefore = count("check_connectivity");
    bool indicatorSeen = false;
    int checksWhileShown = 0;
    double firstCheck = -1;
    ASSERT_TRUE(waitUntil(
        [&] {
            if (firstCheck < 0 && count("check_connectivity") > checksBefore) firstCheck = clock->monotonicSeconds();
            if (isShown(kIndicator)) {
                indicatorSeen = true;
                checksWhileShown = std::max(checksWhileShown, count("check_connectivity"));
            }
            return Engine::currentSceneName() == "Splash";
        },
        "the start scene", 90));
    EXPECT_TRUE(indicatorSeen) << "the indicator shows while a check waits";
    EXPECT_EQ(checksWhileShown, checksBefore + 2) << "two failed checks, then the start scene";
    EXPECT_NEAR(clock->monotonicSeconds() - firstCheck, 16, 0.5) << "two checks of 8 s";
}

TEST_F(WatchdogsJourneyTest, AReplySlowerThanHalfItsTimeoutShowsTheIndicatorUntilItArrives) {
    ASSERT_NO_FATAL_FAILURE(signInToAdministration());
    EXPECT_FALSE(isShown(kIndicator));
    server().addFault({FaultKind::Delay, "player_get_world", 1, 9});
    tap("WorldArea/World");
    ASSERT_TRUE(waitForScene("WORLD"));
    // The globe's request goes out with the scene and may wait 12 s: the indicator shows after 6 s, over the
    // loading screen.
    wait(5);
    EXPECT_FALSE(isShown(kIndicator));
    ASSERT_TRUE(waitUntil([&] { return isShown(kIndicator); }, "the indicator", 2));
    ASSERT_TRUE(waitUntil([&] { return indicatorAlpha() >= 1; }, "the indicator faded in", 1));
    // The reply comes 9 s after the request, and the indicator goes.
    ASSERT_TRUE(waitUntil([] { return !ConnectionProblemsIndication::Wanted(); }, "the world reply", 5));
    frame();
    EXPECT_FALSE(isShown(kIndicator));
    ASSERT_TRUE(waitUntil([&] { return indicatorAlpha() <= 0; }, "the indicator faded out", 1));
    EXPECT_TRUE(waitUntil([] { return NetWorldControls::instance() && NetWorldControls::instance()->sceneReady; },
                          "the globe", 30));
    EXPECT_EQ(splashLoads, 0);
}

TEST_F(WatchdogsJourneyTest, TwentySecondsAwayReloadTheGameTenDoNot) {
    ASSERT_NO_FATAL_FAILURE(signInToAdministration());
    const int64_t frames = Engine::frameCount();
    suspend(10);
    EXPECT_EQ(Engine::frameCount(), frames + 1) << "no frame runs while the window is away, one when it is back";
    wait(2);
    EXPECT_EQ(Engine::currentSceneName(), "MAIN_SCENE_administration");
    EXPECT_EQ(splashLoads, 0);

    const int logins = count("auth_id_password");
    suspend(20);
    ASSERT_TRUE(waitUntil([&] { return splashLoads == 1; }, "the start scene", 2));
    ASSERT_TRUE(waitForAdministration());
    EXPECT_EQ(count("auth_id_password"), logins + 1) << "logged in again and reloaded";
}

TEST_F(WatchdogsJourneyTest, LinksArrivingLongIntoARunAreFollowed) {
    ASSERT_NO_FATAL_FAILURE(signInToAdministration());
    // The player gave an address on an earlier visit; the mail's link confirms it.
    bool subscribed = false;
    NetRequest::NetRequest_emailSubscribe(
        static_cast<int>(player.id), "player@example.com", "en",
        [&](const std::string&, const NetRequestException* exc, const std::any&) { subscribed = !exc; });
    ASSERT_TRUE(waitUntil([&] { return subscribed; }, "the subscription"));
    std::string mail;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dataDir))
        if (e.path().extension() == ".eml") {
            std::ifstream in(e.path());
            mail.assign(std::istreambuf_iterator<char>(in), {});
        }
    std::smatch found;
    ASSERT_TRUE(std::regex_search(mail, found, std::regex("zerlinq://verify\\?[^\\r\\n]+"))) << mail;
    const std::string link = found.str();

    // Two minutes into the run, then 8 s and 15 s later again: each one is confirmed with the server.
    wait(120);
    const int before = count("email_verify");
    for (double gap : {0.0, 8.0, 15.0}) {
        wait(gap);
        IncomingLinks::deliver(link);
        const int expected = count("email_verify") + 1;
        ASSERT_TRUE(waitUntil([&] { return count("email_verify") == expected; }, "the confirmation", 5)) << gap;
    }
    EXPECT_EQ(count("email_verify"), before + 3);
    EXPECT_EQ(Engine::currentSceneName(), "MAIN_SCENE_administration");
}

TEST_F(WatchdogsJourneyTest, AMaintenanceAnnouncedAheadShowsItsCountdownFromFiveMinutesBefore) {
    ASSERT_NO_FATAL_FAILURE(signInToAdministration());
    server().announceMaintenance(310);
    const double announced = clock->monotonicSeconds();
    // The next reply carries the announcement: the globe's.
    tap("WorldArea/World");
    ASSERT_TRUE(waitUntil([] { return NetWorldControls::instance() && NetWorldControls::instance()->sceneReady; },
                          "the world reply", 60));
    EXPECT_FALSE(isShown(kBadge)) << "more than five minutes ahead";
    ASSERT_TRUE(waitUntil([&] { return isShown(kBadge); }, "the countdown", 12));
    EXPECT_NEAR(clock->monotonicSeconds() - announced, 10, 1.1) << "from 300 s before";
    EXPECT_NE(visibleText(kBadge).find(ML::Text("serverMaintenance_badge")), std::string::npos);
    const std::string countdown = visibleText(std::string(kBadge) + "/Time");
    EXPECT_TRUE(countdown.starts_with("4") || countdown.starts_with("5")) << countdown;
    // It goes with the player from scene to scene, and away when the moment has come.
    for (int i = 0; i < 3 && NguiWindowManager::SomeWindowVisible(); ++i) {
        press(Key::Escape);
        wait(0.5);
    }
    if (NguiWindowManager::SomeDialogVisible()) tap("YesNoDialog/Cancel");
    tap("Menu/Network");
    ASSERT_TRUE(waitForAdministration());
    EXPECT_TRUE(isShown(kBadge));
    ASSERT_TRUE(waitUntil([&] { return !isShown(kBadge); }, "the countdown's end", 300));
}

TEST_F(WatchdogsJourneyTest, TheStartSceneAndTheLoadingScreensShowAHintForThePlayersCoreLevel) {
    ASSERT_NO_FATAL_FAILURE(signInToAdministration());
    // The hints the start scene downloaded are read from the next run on.
    restartGame();
    ASSERT_TRUE(waitForAdministration());
    const int level = Persistence::GetLastKnownCoreLevel();
    ASSERT_GT(level, 0);
    std::set<std::string> fitting, others;
    for (const auto& h : Hints::hints())
        (level >= h.item1 && level <= h.item2 ? fitting : others).insert(ML::Text("hint_" + std::to_string(h.item3)));
    ASSERT_FALSE(fitting.empty()) << level;
    ASSERT_FALSE(others.empty()) << "the table has hints for other levels too";
    const std::string prefix = Unicode::toUpper(ML::Text("splash_hint")) + ": ";
    auto fits = [&](const std::string& text) {
        return text.starts_with(prefix) && fitting.count(text.substr(prefix.size())) > 0;
    };

    // A scene change shows one while the scene is covered.
    tap("WorldArea/World");
    ASSERT_TRUE(waitUntil([&] { return isShown("Cover/Backdrop/HintArea/Hint"); }, "the loading screen", 3));
    EXPECT_TRUE(fits(visibleText("Cover/Backdrop/HintArea/Hint"))) << visibleText("Cover/Backdrop/HintArea/Hint");

    // The next start shows one on the start scene.
    restartGame();
    ASSERT_TRUE(waitForScene("Splash"));
    frame();
    ASSERT_TRUE(isShown("Fade/HintArea/Hint"));
    EXPECT_TRUE(fits(visibleText("Fade/HintArea/Hint"))) << visibleText("Fade/HintArea/Hint");
}

} // namespace
} // namespace zq::test
