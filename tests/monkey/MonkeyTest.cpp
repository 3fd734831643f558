// The monkey over the real game, from a new account and from the sample account: no crash, no logged error or
// warning, no hang, and after a reload the game shows what the server holds. The short form runs a few fixed
// seeds; scripts/monkey runs the long form.
#include <cstdio>
#include <gtest/gtest.h>

#include "Monkey.h"
#include "platform/device/Links.h"
#include "platform/net/Http.h"
#include "platform/scene/Engine.h"
#include "play/AdministrationJourney.h"
#include "shell/start/SceneType.h"

namespace zq::test {
namespace {

// Events per seed in the short form.
constexpr int kShortEvents = 600;

// The game seen through what the server holds: the account's purse and network, without the seconds a build has
// left (time runs on during a reload).
Snapshot stored() {
    Snapshot s = snapshot();
    s.buildSeconds.clear();
    return s;
}

// The longest a reload may take on the game's clock: the start, then the administration's load. The server ends a
// build on its own clock, which follows the game's, so a build due to end within this time may end on the server
// during the reload while the game showed it running; such builds are waited out before the game is compared.
constexpr double kStartSeconds = 90;
constexpr double kLoadSeconds = 60;
constexpr double kReloadSeconds = kStartSeconds + kLoadSeconds;

bool inAdministration() {
    return SceneInfo::GetSceneType() == SceneType::Administration && C::instance && C::instance->netReady;
}

class MonkeyTest : public AdministrationJourneyTest, public ::testing::WithParamInterface<uint32_t> {
protected:
    void SetUp() override {
        AdministrationJourneyTest::SetUp();
        // Web pages the events open go nowhere.
        Links::setOpener("true");
    }
    void runMonkey() {
        Monkey monkey(*this, GetParam());
        const int events = monkeyEvents(kShortEvents);
        int done = 0;
        for (; done < events && !HasFailure(); ++done) {
            monkey.step();
            // A long run cut short by its time limit still tells how far it got.
            if ((done + 1) % 1000 == 0) {
                std::printf("seed %u: %d events so far\n", GetParam(), done + 1);
                std::fflush(stdout);
            }
        }
        std::string scenes;
        for (const std::string& s : monkey.scenes())
            scenes += " " + s;
        std::printf("seed %u: %d events, %d restarts, scenes:%s\n", GetParam(), done, monkey.restarts(),
                    scenes.c_str());
        for (const std::string& w : loggedWarnings())
            ADD_FAILURE() << "warning logged: " << w;
        if (HasFailure()) {
            ADD_FAILURE() << "seed " << GetParam() << ", the last events:\n" << monkey.trail();
            return;
        }
        reloadAndCompare(monkey);
    }

    // Lets the replies in flight and the network's pending upload come back, quits and starts again: the game
    // reaches a screen the player can use, and what it showed is what it loads.
    void reloadAndCompare(Monkey& monkey) {
        if (gameEnded()) restartGame();
        // Past the quiet time after which a network edit is uploaded, and until every reply has been applied (one in
        // flight, or one that came but waits for the next frame, may still change the purse).
        wait(8);
        waitOutBuildsEndingWithin(kReloadSeconds);
        waitUntil([] { return Http::activeCount() == 0 && !C::netManipulationDisabled; }, "the replies in flight");
        // A rebuild that was never saved is dropped by the reload, as by its Cancel button.
        std::optional<Snapshot> before;
        if (inAdministration() && !C::editModeActive()) before = stored();
        const double reloadStart = clock->monotonicSeconds();
        restartGame();
        ASSERT_TRUE(waitUntil([] { return SceneInfo::GetSceneType() != SceneType::Splash; }, "a scene after the start",
                              kStartSeconds))
            << monkey.trail();
        if (!before) return;
        // A player who left the tutorials unfinished goes on with them after a start; a tutorial shows a network
        // of its own, so there is nothing to compare.
        auto inTutorial = [] { return SceneTypeMethods::IsTutorial(SceneInfo::GetSceneType()); };
        ASSERT_TRUE(waitUntil([&] { return inAdministration() || inTutorial(); }, "the administration after the reload",
                              kLoadSeconds))
            << "the game stands in " << Engine::currentSceneName() << "\n"
            << monkey.trail();
        if (inTutorial()) {
            std::printf("seed %u: the reload went on with the tutorials in %s\n", GetParam(),
                        Engine::currentSceneName().c_str());
            return;
        }
        EXPECT_LE(clock->monotonicSeconds() - reloadStart, kReloadSeconds);
        EXPECT_EQ(describe(stored()), describe(*before)) << "seed " << GetParam() << "\n" << monkey.trail();
    }
};

TEST_P(MonkeyTest, FromANewAccount) {
    startGame();
    runMonkey();
}

TEST_P(MonkeyTest, FromTheSampleAccount) {
    enterAsSample();
    runMonkey();
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyTest, ::testing::ValuesIn(monkeySeeds({1, 2})));

} // namespace
} // namespace zq::test
