// Two players on one built-in server, each on a device of their own: A hacks B by taps, downloads B's Core in the
// Brute phase and posts on B's readme board; B finds the defence in the console, watches its replay, comes back to
// the same tab and takes revenge (a hack settled like any other), and reads A's post on the readme board.
//
// The game's state is static, so the two devices take turns in this process: between turns the game stops and
// the client's store for the server (its preferences and credentials) is put aside and the other device's is put
// back, while the server's world in the data folder goes on unchanged.
#include <gtest/gtest.h>

#include "AdministrationJourney.h"
#include "FightJourney.h"
#include "administration/NetAdministrationControls.h"
#include "administration/Ngui_Admin_Console_ListItems.h"
#include "administration/Ngui_Administration_ConsoleWindow.h"
#include "administration/Ngui_Administration_ReadmeWindow.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "fight/AttackInfo.h"
#include "fight/NetFightControls.h"
#include "fight/Ngui_Fight_OutcomeWindow.h"
#include "fight/Ngui_Fight_ReadmeWindow.h"
#include "fight/Ngui_Fight_VirusesInventory.h"
#include "fight/ReplayRecorder.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/LocalisationStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Widget.h"
#include "programs/NetProgram.h"
#include "programs/NetProgramType.h"
#include "server/Server.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/NguiWindowManager.h"
#include "support/GameTest.h"

namespace zq::test {
namespace {

using F = NetFightControls;

// A's post: the characters that separate the server's fields, accented letters, and more than a line's words.
const std::string kPost = "Caf\xC3\xA9 cr\xC3\xA8me @ minuit; \xC3\xA0 bient\xC3\xB4t, B. Your Core fell inside a "
                          "minute: next time put a Sentry or two beside it.";

class ConsoleJourneyTest : public GameTest {
protected:
    // The player logs in on a device of their own; the first turn starts the game and the server.
    void playAs(const server::Credentials& player, const std::string& device) {
        switchDevice(device);
        startGame(options_);
        Persistence::SavePlayerId(static_cast<int>(player.id));
        Persistence::SavePlayerPass(player.password);
        restartGame();
        ASSERT_TRUE(waitForAdministration());
    }
    FightJourney fight{*this};
    GameOptions options_;
};

TEST_F(ConsoleJourneyTest, ADefenceIsWatchedAvengedAndItsPostReadOnTheBoard) {
    startGame(options_);
    const server::Credentials a = server().createSampleAccount();
    const server::Credentials b = server().createSampleAccount();

    // A hacks B, downloads the Core in the Brute phase, disconnects and posts on B's board.
    ASSERT_NO_FATAL_FAILURE(playAs(a, "A"));
    F::LoadFight(F::FightMode::Fight, static_cast<int>(b.id));
    ASSERT_TRUE(waitUntil([] { return F::instance && F::instance->sceneReady; }, "B's network", 60));
    FightJourney::nameCountries();
    wait(2);
    // A works from every node it holds that borders one it does not, until the Core's data is all down.
    fight.pushFromTheFront(160, FightJourney::coreDownloaded, 1);
    ASSERT_TRUE(FightJourney::coreDownloaded())
        << "downloaded " << F::downloadedCoreDBAmount() << " of " << F::totalCoreDBCapacity();
    ASSERT_EQ(F::fightPhase(), NetFightPhase::Brute);
    tap("Leave/Disconnect");
    ASSERT_TRUE(waitUntil([&] { return isShown("YesNoDialog"); }, "the question whether to disconnect"));
    tap("YesNoDialog/OK");
    ASSERT_TRUE(waitUntil([] { return NguiWindowManager::GetActiveWindowType() == NguiWindowType::Fight_Outcome; },
                          "the outcome"));
    ASSERT_TRUE(waitUntil([] { return SceneInfo::canLoadAnotherScene; }, "the server's confirmation"));
    wait(0.5);
    EXPECT_FALSE(isShown("FightOutcome/Close")) << "the outcome is left by its OK, which reports the leave";
    tap("FightOutcome/Content/Readme");
    ASSERT_TRUE(waitUntil([] { return NguiWindowManager::GetActiveWindowType() == NguiWindowType::Fight_Readme; },
                          "B's readme board"));
    // The time left to post counts down over the phase while the board stands in the outcome's place.
    const std::string leftAtOpen = visibleText("Phase/Readme/Time");
    wait(2.5);
    EXPECT_NE(visibleText("Phase/Readme/Time"), leftAtOpen) << "the panel's countdown goes on under the board";
    EXPECT_EQ(visibleText("Phase/Readme/Time"), visibleText("FightReadme/Content/Time"));
    // The caret stands in the field as the board opens, the field says what it is for, and Enter posts as Post
    // does.
    auto* board = Engine::findObjectOfType<Ngui_Fight_ReadmeWindow>();
    ASSERT_TRUE(board && board->readmeInput);
    const TextInput* field = board->readmeInput.get();
    EXPECT_FALSE(field->placeholder().empty()) << "the field's hint";
    type(kPost);
    press(Key::Enter);
    ASSERT_TRUE(waitUntil([&] { return server().commandCounts()["player_set_readme_fight"] == 1; }, "the post sent"));
    // One post a hack: Post takes no second.
    type("Again");
    tap("FightReadme/Content/Submit");
    wait(1);
    EXPECT_EQ(server().commandCounts()["player_set_readme_fight"], 1);
    // A long post wraps inside the board, and the field ends before Post begins.
    checkScreen("the board with A's post");
    auto* posts = dynamic_cast<Label*>(widget("FightReadme/Content/Board/Text"));
    ASSERT_NE(posts, nullptr);
    EXPECT_NE(posts->text().find("Sample: " + kPost), std::string::npos);
    EXPECT_LE(posts->textSize().x, widget("FightReadme")->rect().w) << "the board's text stays inside its window";
    EXPECT_LT(widget("FightReadme/Content/Input")->rect().max().x,
              widget("FightReadme/Content/Submit")->rect().min().x);
    tap("FightReadme/Close");
    ASSERT_TRUE(waitUntil([&] { return isShown("FightOutcome/Content/OK"); }, "the outcome again"));
    tap("FightOutcome/Content/OK");
    ASSERT_TRUE(waitForScene("MAIN_SCENE_administration", 60));

    // B finds the defence in the security log.
    ASSERT_NO_FATAL_FAILURE(playAs(b, "B"));
    FightJourney::nameCountries();
    EXPECT_TRUE(isShown("ConsoleButton/Console/New")) << "the badge tells of the defence";
    ASSERT_NO_FATAL_FAILURE(openSecurityLog(*this));
    auto* console = Ngui_Administration_ConsoleWindow::instance();
    ASSERT_EQ(console->actShownContent, Ngui_Administration_ConsoleWindow::ConsoleTab::SecurityLogTab);
    SceneObject* defence = console->scrollView->object().findChild("Defence");
    ASSERT_TRUE(defence) << "a row for A's hack";
    auto* row = defence->getComponent<Ngui_Admin_Console_SecurityLogListItem>();
    EXPECT_EQ(row->attackerId, a.id);
    EXPECT_NE(visibleText("Console/Content/List/Defence").find("Sample"), std::string::npos);
    EXPECT_TRUE(row->success & ConsoleFightRecord::kCore) << "the Core was downloaded";
    ASSERT_TRUE(row->replayOffered);

    // B watches the replay and comes back to the same tab.
    tap("Console/Content/List/Defence/Body/Replay");
    ASSERT_TRUE(
        waitUntil([] { return F::instance && F::instance->sceneReady && AttackInfo::isReplay; }, "the replay", 60));
    wait(10);
    EXPECT_NE(F::fightPhase(), NetFightPhase::Viewing) << "the replay plays A's installations";
    tap("Leave/Disconnect");
    ASSERT_TRUE(waitForScene("MAIN_SCENE_administration", 60));
    ASSERT_TRUE(
        waitUntil([] { return NguiWindowManager::GetActiveWindowType() == NguiWindowType::Administration_Console; },
                  "the console opened again"));
    EXPECT_EQ(Ngui_Administration_ConsoleWindow::instance()->activeTab,
              Ngui_Administration_ConsoleWindow::ConsoleTab::SecurityLogTab);
    wait(0.5);

    // B takes revenge on A: a hack like any other, settled on the server, after which revenge is no longer offered.
    tap("Console/Content/List/Defence/Body/Revenge");
    wait(0.5);
    // A shield asks first whether to drop it.
    if (isShown("YesNoDialog")) tap("YesNoDialog/OK");
    ASSERT_TRUE(waitUntil([] { return F::instance && F::instance->sceneReady; }, "A's network", 60));
    EXPECT_TRUE(AttackInfo::isRevenge);
    EXPECT_EQ(AttackInfo::targetPlayerId, a.id);
    FightJourney::nameCountries();
    wait(2);
    NetNode* entry = nullptr;
    for (auto& n : NetNodeManager::allNodes)
        if (n && n->fightCtrl->affiliation == FightAffiliation::Attacker) entry = n.get();
    ASSERT_TRUE(entry && fight.select(*entry)) << "B's way into A's network";
    Ngui_Fight_VirusesInventoryItem* attack = FightJourney::item(NetProgramCategory::NetVirus);
    ASSERT_TRUE(attack);
    fight.tapItem(*attack);
    ASSERT_EQ(F::fightPhase(), NetFightPhase::Brute);
    wait(5);
    tap("Leave/Disconnect");
    ASSERT_TRUE(waitUntil([&] { return isShown("YesNoDialog"); }, "the question whether to disconnect"));
    tap("YesNoDialog/OK");
    ASSERT_TRUE(waitUntil([] { return NguiWindowManager::GetActiveWindowType() == NguiWindowType::Fight_Outcome; },
                          "the revenge's outcome"));
    ASSERT_TRUE(waitUntil([] { return SceneInfo::canLoadAnotherScene; }, "the server's confirmation"));
    // The server counts from B's start of the game.
    EXPECT_EQ(server().commandCounts()["fight"], 1) << "the revenge reported once";
    tap("FightOutcome/Content/OK");
    ASSERT_TRUE(waitForAdministration());
    ASSERT_NO_FATAL_FAILURE(openSecurityLog(*this));
    SceneObject* avenged = Ngui_Administration_ConsoleWindow::instance()->scrollView->object().findChild("Defence");
    ASSERT_TRUE(avenged);
    EXPECT_FALSE(avenged->getComponent<Ngui_Admin_Console_SecurityLogListItem>()->revengeAvailable);
    EXPECT_FALSE(isShown("Console/Content/List/Defence/Body/Revenge"));
    press(Key::Escape);
    wait(0.5);

    // A's post is on B's board, as A wrote it.
    NetNode* core = NetNodeManager::coreNode();
    ASSERT_TRUE(core);
    wait(2);
    for (int attempt = 0; attempt < 6 && NetAdministrationControls::selectedNode != core; ++attempt) {
        tapObject(core->object());
        wait(0.5);
        if (NetAdministrationControls::selectedNode != core) {
            dragAt({640, 420}, {760, 420}, 0.5);
            wait(1);
        }
    }
    ASSERT_EQ(NetAdministrationControls::selectedNode, core);
    tap("NodeMenu/Special");
    ASSERT_TRUE(
        waitUntil([] { return NguiWindowManager::GetActiveWindowType() == NguiWindowType::Administration_Readme; },
                  "B's readme board"));
    auto* readme = Ngui_Administration_ReadmeWindow::instance();
    ASSERT_FALSE(readme->posts.empty());
    EXPECT_EQ(readme->posts.front()->postContentLabel->text(), "Sample: " + kPost);
}

} // namespace
} // namespace zq::test
