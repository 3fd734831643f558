// A new player's first quarter of an hour: from an empty data folder through the tutorials A to G and the last
// step on the globe, by taps and drags on what the pointers show, against the built-in server; and the same
// journey with the game killed and started again at every progress it stores and after every purchase.
#include <gtest/gtest.h>
#include <regex>

#include "TutorialPlayer.h"
#include "platform/core/Log.h"
#include "platform/net/Http.h"
#include "platform/scene/Engine.h"
#include "server/Server.h"
#include "support/GameTest.h"
#include "world/TutorialManager.h"

namespace zq::test {
namespace {

// The scene a stored progress starts in.
std::string startingScene(int storedProgress) {
    if (storedProgress >= TutorialManager::FinalInWorldTutorialPhaseId) return "WORLD";
    return std::string("TUTORIAL_") + static_cast<char>('A' + storedProgress / 1000 - 1);
}

class TutorialJourneyTest : public GameTest {
protected:
    // A place the server has just stored: the scene and the phase a new start must come back to, at the least.
    struct Stored {
        std::string scene;
        int phase = 0;
        std::string what;
    };
    void SetUp() override {
        GameTest::SetUp();
        requestWatch_ = Log::messages().connect([this](LogLevel, const std::string& line) {
            static const std::regex progress(R"(RequestUrl: .*[?&]tutorial=(\d+))");
            static const std::regex purchase(R"(RequestUrl: .*\?create_node)");
            std::smatch m;
            if (std::regex_search(line, m, progress)) {
                const int number = std::stoi(m[1]);
                stored.push_back(
                    {startingScene(number), number >= 8000 ? -1 : number % 1000, "progress " + std::to_string(number)});
            } else if (std::regex_search(line, purchase)) {
                stored.push_back({Engine::currentSceneName(), TutorialPlayer::phase(), "a purchase"});
            }
        });
    }
    std::vector<Stored> stored;

private:
    Connection requestWatch_;
};

TEST_F(TutorialJourneyTest, ANewPlayerFollowsThePointersThroughEveryTutorial) {
    startGame();
    TutorialPlayer player(*this);
    ASSERT_TRUE(waitForScene("TUTORIAL_A", 60));
    for (const char* scene :
         {"TUTORIAL_B", "TUTORIAL_C", "TUTORIAL_D", "TUTORIAL_E", "TUTORIAL_F", "TUTORIAL_G", "WORLD"})
        ASSERT_TRUE(player.playUntil(scene));
    EXPECT_EQ(TutorialManager::TutPhaseToJumpTo, TutorialManager::FinalInWorldTutorialPhaseId);
    // The last step on the globe: the search for targets that the arrow points at.
    ASSERT_TRUE(waitUntil([&] { return isShown("SearchArea/TutorialArrow"); }, "the search's arrow", 60));
    tap("SearchArea/NewTargets");
    ASSERT_TRUE(waitUntil([] { return TutorialManager::TutPhaseToJumpTo == 10000; }, "the tutorials done"));
    wait(2);
    restartGame();
    EXPECT_TRUE(waitForScene("MAIN_SCENE_administration", 60)) << "the next start opens the player's network";
}

TEST_F(TutorialJourneyTest, ATakenAliasIsRefusedAndAskedForAgain) {
    GameOptions options;
    options.serverFaults = {
        {server::FaultKind::Error, "tutorial_player_set_name", 1, 0, server::ErrorKind::DbDuplicityException}};
    startGame(options);
    TutorialPlayer player(*this);
    ASSERT_TRUE(waitForScene("TUTORIAL_A", 60));
    ASSERT_TRUE(player.playUntilPhase(100));
    ASSERT_TRUE(waitUntil([&] { return isShown("ChooseAlias/Confirm"); }, "the alias window"));
    tap("ChooseAlias/Alias");
    type("Nightowl");
    tap("ChooseAlias/Confirm");
    ASSERT_TRUE(waitUntil([&] { return isShown("Toast"); }, "the refusal's toast"));
    EXPECT_EQ(TutorialPlayer::phase(), 100) << "a refused alias is not taken";
    EXPECT_TRUE(isShown("ChooseAlias/Confirm")) << "the window asks again";
    EXPECT_NE(visibleText("Toast"), "");
    tap("ChooseAlias/Confirm");
    EXPECT_TRUE(waitUntil([] { return TutorialPlayer::phase() >= 110; }, "the alias taken the second time"));
}

TEST_F(TutorialJourneyTest, TheLastTutorialGrowsTheNetworkAndLeadsToTheGlobe) {
    startGame();
    TutorialPlayer player(*this);
    ASSERT_TRUE(waitForScene("TUTORIAL_A", 60));
    TutorialPlayer::enterTutorial(2000);
    ASSERT_TRUE(player.playUntil("TUTORIAL_D"));
    ASSERT_TRUE(player.playUntilPhase(140));
    TutorialPlayer::enterTutorial(7000);
    ASSERT_TRUE(player.playUntil("TUTORIAL_G"));
    ASSERT_TRUE(player.playUntilPhase(180));
}

TEST_F(TutorialJourneyTest, KilledAfterEveryStoredStepTheGameResumesThereAndCanFinish) {
    startGame();
    TutorialPlayer player(*this);
    ASSERT_TRUE(waitForScene("TUTORIAL_A", 60));
    std::vector<std::string> restarts;
    size_t seen = 0;
    for (int look = 0; look < 4000; ++look) {
        if (Engine::currentSceneName() == "WORLD") break;
        player.act();
        if (stored.size() == seen) continue;
        seen = stored.size();
        const Stored at = stored.back();
        // A resumed phase may store its progress again: that is no new place to quit at.
        if (!restarts.empty() && restarts.back() == at.what) continue;
        // The server has it: the player quits as soon as the request is answered, and starts again.
        waitUntil([] { return Http::activeCount() == 0; }, "the request answered");
        restartGame();
        ASSERT_TRUE(
            waitUntil([&] { return Engine::currentSceneName() == at.scene && TutorialPlayer::phase() >= at.phase; },
                      "the scene resumed", 60))
            << "after " << at.what << " in " << Engine::currentSceneName() << " at phase " << TutorialPlayer::phase();
        restarts.push_back(at.what);
        EXPECT_EQ(Engine::currentSceneName(), at.scene) << "after " << at.what;
        EXPECT_GE(TutorialPlayer::phase(), at.phase) << "after " << at.what;
    }
    EXPECT_EQ(Engine::currentSceneName(), "WORLD") << "at phase " << TutorialPlayer::phase();
    EXPECT_GE(restarts.size(), 15u) << "the journey stores its progress along the way";
}

} // namespace
} // namespace zq::test
