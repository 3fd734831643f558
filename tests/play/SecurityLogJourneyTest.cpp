// The world's opponents hack a player who is away: the sample player quits, most of a day passes, and on coming
// back the console's security log lists a new hack by a generated opponent; its replay plays to its end in the
// replay scene, and revenge starts a fight against that opponent.
#include <gtest/gtest.h>

#include "AdministrationJourney.h"
#include "administration/Ngui_Admin_Console_ListItems.h"
#include "administration/Ngui_Administration_ConsoleWindow.h"
#include "core/state/Persistence.h"
#include "core/util/DelimitedText.h"
#include "fight/AttackInfo.h"
#include "fight/NetFightControls.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/ScrollView.h"
#include "server/Server.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/NguiWindowManager.h"
#include "support/GameTest.h"

namespace zq::test {
namespace {

#ifdef ZERLINQ_REFEREE_PATH

using F = NetFightControls;

class SecurityLogJourneyTest : public GameTest {
protected:
    // The hacks on the player among the fight records the administration load handed to the console.
    std::vector<std::vector<std::string>> hacksOnPlayer(int64_t player) {
        std::vector<std::vector<std::string>> hacks;
        auto* console = Ngui_Administration_ConsoleWindow::instance();
        if (!console) return hacks;
        const std::string records = Delimited::split(console->fightsInfosString, '@').front();
        for (const auto& record : Delimited::split(records, ';')) {
            auto f = Delimited::split(record, ',');
            if (f.size() > 3 && f[3] == std::to_string(player)) hacks.push_back(f);
        }
        return hacks;
    }
};

TEST_F(SecurityLogJourneyTest, AnOpponentHacksWhileThePlayerIsAwayAndTheHackIsWatchedAndAvenged) {
    GameOptions withHacks;
    withHacks.sampleHacks = true;
    startGame(withHacks);
    const server::Credentials sample = server().createSampleAccount();
    Persistence::SavePlayerId(static_cast<int>(sample.id));
    Persistence::SavePlayerPass(sample.password);
    restartGame();
    ASSERT_TRUE(waitForAdministration());
    const size_t before = hacksOnPlayer(sample.id).size();
    EXPECT_EQ(before, 3u) << "the sample player starts with a few hacks in its security log";

    // The player quits; most of a day passes; the player comes back.
    stopGame();
    clock->advance(20 * 3600);
    startGame();
    ASSERT_TRUE(waitForAdministration());
    const auto hacks = hacksOnPlayer(sample.id);
    ASSERT_EQ(hacks.size(), before + 1) << "an opponent hacked the network while the player was away";
    EXPECT_TRUE(isShown("ConsoleButton/Console/New")) << "the badge tells of it";

    ASSERT_NO_FATAL_FAILURE(openSecurityLog(*this));
    auto* console = Ngui_Administration_ConsoleWindow::instance();
    SceneObject* defence = console->scrollView->object().findChild("Defence");
    ASSERT_TRUE(defence) << "a row for the hack";
    auto* row = defence->getComponent<Ngui_Admin_Console_SecurityLogListItem>();
    const int64_t opponent = row->attackerId;
    EXPECT_EQ(std::to_string(opponent), hacks.front().at(2)) << "the newest hack heads the log";
    EXPECT_NE(opponent, sample.id);
    ASSERT_TRUE(row->replayOffered) << "the hack has a replay this game can play";

    // Its replay plays to its end.
    tap("Console/Content/List/Defence/Body/Replay");
    ASSERT_TRUE(
        waitUntil([] { return F::instance && F::instance->sceneReady && AttackInfo::isReplay; }, "the replay", 60));
    ASSERT_TRUE(waitUntil([] { return F::fightPhase() == NetFightPhase::Ended; }, "the replay's end", 30 + 181 + 10));
    tap("Leave/Disconnect");
    ASSERT_TRUE(waitForScene("MAIN_SCENE_administration", 60));
    ASSERT_TRUE(
        waitUntil([] { return NguiWindowManager::GetActiveWindowType() == NguiWindowType::Administration_Console; },
                  "the console opened again"));
    wait(0.5);

    // Revenge: a fight against that opponent.
    ASSERT_TRUE(isShown("Console/Content/List/Defence/Body/Revenge"));
    tap("Console/Content/List/Defence/Body/Revenge");
    wait(0.5);
    if (isShown("YesNoDialog")) tap("YesNoDialog/OK");
    ASSERT_TRUE(waitUntil([] { return F::instance && F::instance->sceneReady; }, "the opponent's network", 60));
    EXPECT_TRUE(AttackInfo::isRevenge);
    EXPECT_EQ(AttackInfo::targetPlayerId, opponent);
    press(Key::Escape);
    ASSERT_TRUE(waitForScene("MAIN_SCENE_administration", 60)) << "left in the Viewing phase";
}

#endif

} // namespace
} // namespace zq::test
