// The campaign by taps alone: the sample player plays a mission of the built-in table to its win, and the mission
// after it opens once its delay has passed.
#include <SQLiteCpp/Statement.h>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>

#include "FightJourney.h"
#include "administration/NetAdministrationControls.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "fight/AttackInfo.h"
#include "fight/NetFightControls.h"
#include "fight/Ngui_Fight_VirusesInventory.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "platform/core/Clock.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/LocalisationStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Widget.h"
#include "programs/NetProgramManager.h"
#include "server/Server.h"
#include "server/Store.h"
#include "server/tables/Catalog.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/NguiWindowManager.h"
#include "shell/ui/Ngui_TransparentPopupPanel.h"
#include "support/GameTest.h"
#include "world/GoalManager.h"
#include "world/MissionManager.h"
#include "world/MissionSettings.h"
#include "world/NetWorldControls.h"
#include "world/Ngui_World_AnotherUsersNetIcon.h"
#include "world/Ngui_World_ConsoleWindow.h"
#include "world/Ngui_World_News.h"
#include "world/RealtimeWorldHacksVisualization.h"

namespace zq::test {
namespace {

using F = NetFightControls;
using W = NetWorldControls;

class CampaignJourneyTest : public GameTest {
protected:
    // A copy of the game's own files, changed by `edit`; one copy per process, since tests run side by side, and it
    // goes with the test.
    std::string editedAssets(const std::function<void(const std::filesystem::path&)>& edit) {
        assets = std::filesystem::path(testing::TempDir()) / ("zq-campaign-assets-" + std::to_string(::getpid()));
        std::filesystem::remove_all(assets);
        const char* env = std::getenv("ZERLINQ_ASSETS");
        std::filesystem::copy(env ? env : ZERLINQ_DEFAULT_ASSETS, assets, std::filesystem::copy_options::recursive);
        edit(assets);
        return assets.string();
    }
    // The game's own files with one kind of daily goal: a single won hack, worth 10 credits.
    std::string assetsWithOneGoal() {
        return editedAssets([](const std::filesystem::path& dir) {
            std::ofstream(dir / "tables" / "goal_types.tsv")
                << "goal\tcategory\tamount\treward_credits\n1\twin_hacks\t1\t10\n";
        });
    }
    void TearDown() override {
        GameTest::TearDown();
        if (!assets.empty()) std::filesystem::remove_all(assets);
    }
    std::filesystem::path assets;
    void enterAsSample(const std::string& assetsDir = "") {
        GameOptions options;
        if (!assetsDir.empty()) options.args = {"--assets-dir", assetsDir};
        startGame(options);
        auto sample = server().createSampleAccount();
        Persistence::SavePlayerId(static_cast<int>(sample.id));
        Persistence::SavePlayerPass(sample.password);
        restartGame();
        ASSERT_TRUE(waitForScene("MAIN_SCENE_administration", 60));
        ASSERT_TRUE(waitUntil(
            [] { return NetAdministrationControls::instance && NetAdministrationControls::instance->netReady; },
            "the administration load"));
        NguiWindowManager::HideWindow();
        wait(1);
    }
    void toWorld() {
        tap("WorldArea/World");
        ASSERT_TRUE(waitForScene("WORLD", 60));
        ASSERT_TRUE(waitUntil([] { return W::instance() && W::instance()->sceneReady; }, "the world reply", 60));
        wait(3); // the cover opens and the camera settles
    }
    static Ngui_World_MissionNetIcon* missionIcon(int id) {
        for (auto& i : W::instance()->missionNets)
            if (i && i->mission() && i->mission()->missionId == id) return i.get();
        return nullptr;
    }
    // Taps a mission's label on the globe and waits for its panel.
    void openMission(int id) {
        Ngui_World_MissionNetIcon* icon = missionIcon(id);
        ASSERT_TRUE(icon) << "mission " << id << " on the globe";
        tapAt(icon->usersDetails->object().getComponent<Widget>()->screenRect().center());
        ASSERT_TRUE(waitUntil([this] { return isShown("TargetPanelArea/TargetPanel/MissionInfo"); }, "its panel"));
    }
    static std::vector<int> available() {
        std::vector<int> ids;
        for (const auto& m : MissionManager::GetCurrentlyAvailableMissions())
            ids.push_back(m->missionId);
        return ids;
    }
    static bool missionWon() {
        return F::instance && F::instance->missionObjectives.empty() && F::instance->missionStealthObjectives.empty();
    }
    // Disconnects from a mission while its fight still runs and waits for its outcome, which the server has
    // confirmed.
    void disconnectForTheOutcome() {
        if (F::fightPhase() != NetFightPhase::Ended) {
            tap("Leave/Disconnect");
            ASSERT_TRUE(waitUntil([&] { return isShown("YesNoDialog"); }, "the question whether to disconnect"));
            tap("YesNoDialog/OK");
        }
        ASSERT_TRUE(
            waitUntil([] { return NguiWindowManager::GetActiveWindowType() == NguiWindowType::Fight_Outcome_Mission; },
                      "the mission's outcome"));
        ASSERT_TRUE(waitUntil([] { return SceneInfo::canLoadAnotherScene; }, "the server's confirmation"));
    }
    // Leaves a won mission as the player does: reads its outcome and goes home, past a goal the win may have
    // finished.
    void leaveTheWonMission() {
        ASSERT_NO_FATAL_FAILURE(disconnectForTheOutcome());
        tap("MissionOutcome/OK");
        // A goal the win finished holds the way back until it is confirmed.
        ASSERT_TRUE(waitUntil(
            [this] {
                if (isShown("FinishedGoals/Window/Content/Confirm")) tap("FinishedGoals/Window/Content/Confirm");
                return SceneInfo::GetSceneType() == SceneType::Administration;
            },
            "the way home", 60));
        ASSERT_TRUE(waitForAdministration());
    }
    // Installs a program on a node when the strip lets it; false when it does not.
    bool installOn(NetNode& node, NetProgramType type) {
        if (node.fightCtrl->ProgramPresent(type, 0, INT32_MAX)) return false;
        if (F::selectedNode != &node && !fight.select(node)) return false;
        Ngui_Fight_VirusesInventoryItem* i = FightJourney::item(type);
        if (!i) return false;
        fight.tapItem(*i);
        return true;
    }
    // Unseen: spreads stealth access with Access, takes nodes with Portal and empties storages with Data Leech, as
    // the mission's objectives ask, until they are met or the attack is noticed.
    void playInStealth(double maxSeconds) {
        const std::string objectives = AttackInfo::mission->missionObjectives;
        const bool capture = objectives.find("capture_all") != std::string::npos;
        const bool loot = objectives.find("loot_resources") != std::string::npos;
        const bool core = objectives.find("download_core") != std::string::npos;
        for (double waited = 0; waited < maxSeconds && !missionWon() && F::fightPhase() != NetFightPhase::Brute &&
                                F::fightPhase() != NetFightPhase::Ended;
             waited += 2) {
            std::vector<Ref<NetNode>> nodes = NetNodeManager::allNodes;
            for (auto& ref : nodes) {
                NetNode* n = ref.get();
                if (!n || !n->fightCtrl->stealthAccess()) continue;
                bool closed = false;
                for (auto& m : n->neighbors)
                    closed |= m && !m->fightCtrl->stealthAccess();
                if (closed) installOn(*n, NetProgramType::SVir_Access);
                const bool isCore = n->nodeType() == NetNodeType::Core;
                if ((loot || (core && isCore)) && !(isCore && !core && !loot))
                    installOn(*n, NetProgramType::DVir_DataLeech);
                if (capture && n->fightCtrl->affiliation != FightAffiliation::Attacker)
                    installOn(*n, NetProgramType::SVir_Portal);
            }
            wait(2);
        }
    }
    FightJourney fight{*this};
};

TEST_F(CampaignJourneyTest, AWonMissionFinishesADailyGoalAndOpensTheNextAfterItsDelay) {
    enterAsSample(assetsWithOneGoal());
    ASSERT_TRUE(waitUntil([] { return MissionManager::missionLogsReady(); }, "the mission logs"));
    auto open = available();
    ASSERT_NE(std::find(open.begin(), open.end(), 2), open.end());
    ASSERT_EQ(std::find(open.begin(), open.end(), 3), open.end());

    const int creditsBefore = PlayerInfo::currency_credits();
    // A mission pays at most this much gold over all its attempts, less than its nodes give up in this fight.
    constexpr int goldCap = 100;
    MissionManager::GetMission(2)->maxLoot_money = goldCap;
    F::LoadFight(F::FightMode::Mission, 2);
    ASSERT_TRUE(waitUntil([] { return F::instance && F::instance->sceneReady; }, "the mission's network", 60));
    FightJourney::nameCountries();
    wait(2);
    ASSERT_TRUE(AttackInfo::isMission && AttackInfo::mission) << "the mission itself, from the table";
    ASSERT_EQ(F::instance->missionObjectives.size(), 1u);
    fight.pushFromTheFront(170, missionWon);
    ASSERT_TRUE(missionWon()) << "the mission's objectives within one fight";

    // Leaving a won mission reports it; the server pays the reward once and logs the win.
    ASSERT_NO_FATAL_FAILURE(disconnectForTheOutcome());
    EXPECT_EQ(server().commandCounts()["player_mission_update"], 1);
    // The window and the head-up display show what the mission pays, not all that was downloaded.
    auto shownNumber = [this](const std::string& path) {
        std::string digits;
        for (char c : widget(path)->object().getComponent<Label>()->text())
            if (c >= '0' && c <= '9') digits += c;
        return digits.empty() ? -1 : std::stoi(digits);
    };
    ASSERT_GT(F::downloadedGoldWithoutCore(), static_cast<float>(goldCap)) << "the fixture: more taken than paid";
    EXPECT_EQ(shownNumber("MissionOutcome/Content/LootGold"), goldCap);
    EXPECT_EQ(shownNumber("Loot/Panel/Gold"), goldCap);
    ASSERT_TRUE(waitUntil([] { return GoalManager::GetFinishedGoals().has_value(); }, "the goal's progress reply"));
    const int credits = PlayerInfo::currency_credits();

    // The way back waits behind its cover until the finished goal is confirmed.
    tap("MissionOutcome/OK");
    ASSERT_TRUE(
        waitUntil([] { return NguiWindowManager::GetActiveWindowType() == NguiWindowType::FinishedGoalsWindow; },
                  "the finished goal"));
    ASSERT_TRUE(waitUntil([this] { return visibleText("FinishedGoals/Window").find("On a Roll") != std::string::npos; },
                          "the goal's name"));
    wait(3);
    EXPECT_EQ(SceneInfo::GetSceneType(), SceneType::Fight) << "held until confirmed";
    tap("FinishedGoals/Window/Content/Confirm");
    ASSERT_TRUE(waitForScene("MAIN_SCENE_administration", 60));
    EXPECT_EQ(server().commandCounts()["goal_update"], 1);
    const int missionCredits = MissionManager::GetMission(2)->rewardCurrency2;
    EXPECT_GE(credits, creditsBefore + 10) << "the goal's reward";
    ASSERT_TRUE(waitUntil([] { return MissionManager::missionLogsReady(); }, "the administration's load"));
    wait(2);
    EXPECT_EQ(PlayerInfo::currency_credits(), creditsBefore + 10 + missionCredits) << "paid once";
    ASSERT_TRUE(waitUntil([] { return MissionManager::missionLogsReady(); }, "the mission logs"));
    open = available();
    EXPECT_EQ(std::find(open.begin(), open.end(), 2), open.end()) << "won, it is offered no more";
    EXPECT_EQ(std::find(open.begin(), open.end(), 3), open.end()) << "its successor waits a minute";
    wait(61);
    open = available();
    EXPECT_NE(std::find(open.begin(), open.end(), 3), open.end()) << "a minute after the win";
}

TEST_F(CampaignJourneyTest, OnTheGlobeAMissionIsWonItsSuccessorOpensLaterAndIsDeclined) {
    enterAsSample();
    ASSERT_NO_FATAL_FAILURE(toWorld());
    ASSERT_FALSE(missionIcon(3)) << "waits for the mission before it";
    ASSERT_NO_FATAL_FAILURE(openMission(2));
    EXPECT_NE(visibleText("TargetPanelArea/TargetPanel").find("First contract"), std::string::npos);
    // The briefing reads whole: its last sentence says what counts as done.
    const auto* briefing =
        widget("TargetPanelArea/TargetPanel/MissionInfo/Description")->object().getComponent<Label>();
    ASSERT_TRUE(briefing);
    EXPECT_FALSE(briefing->overflows()) << "cut: " << briefing->visibleText();
    tap("TargetPanelArea/TargetPanel/Connect");
    ASSERT_TRUE(waitUntil([] { return F::instance && F::instance->sceneReady; }, "the mission's network", 60));
    ASSERT_TRUE(AttackInfo::isMission);
    EXPECT_EQ(AttackInfo::mission->missionId, 2);
    // The mission's faction shows in the place of the level, which a mission has not.
    const std::string faction = AttackInfo::mission->faction;
    ASSERT_TRUE(isShown("Target/Panel/MissionIcon/" + faction)) << faction;
    EXPECT_FALSE(isShown("Target/Panel/Level"));
    const auto* shownGlyph = widget("Target/Panel/MissionIcon/" + faction)->object().getComponent<Label>();
    const SceneObject* picture = MissionSettings::GetIcoForCharacter(faction);
    ASSERT_TRUE(shownGlyph && picture && picture->getComponent<Label>());
    EXPECT_EQ(shownGlyph->text(), picture->getComponent<Label>()->text());
    wait(2);
    fight.pushFromTheFront(170, missionWon);
    ASSERT_TRUE(missionWon());
    ASSERT_NO_FATAL_FAILURE(leaveTheWonMission());

    ASSERT_NO_FATAL_FAILURE(toWorld());
    EXPECT_FALSE(missionIcon(2)) << "won, it is offered no more";
    EXPECT_FALSE(missionIcon(3)) << "its successor waits a minute";
    wait(60);
    tap("Menu/Network");
    ASSERT_TRUE(waitForScene("MAIN_SCENE_administration", 60));
    wait(2);
    NguiWindowManager::HideWindow();
    ASSERT_NO_FATAL_FAILURE(toWorld());
    ASSERT_NO_FATAL_FAILURE(openMission(3)) << "open on the first visit after its delay";

    // Declining asks, takes the mission off the globe and closes it on the server.
    tap("TargetPanelArea/TargetPanel/MissionInfo/Decline");
    ASSERT_TRUE(waitUntil([this] { return isShown("YesNoDialog"); }, "the question whether to decline"));
    tap("YesNoDialog/OK");
    ASSERT_TRUE(waitUntil([this] { return server().commandCounts()["player_mission_reject"] == 1; }, "the decline"));
    EXPECT_FALSE(missionIcon(3));
}

TEST_F(CampaignJourneyTest, TheRankingsAreBrowsedTheTickerRunsAndArcsFly) {
    enterAsSample();
    ASSERT_NO_FATAL_FAILURE(toWorld());
    auto* news = Engine::findObjectOfType<Ngui_World_News>();
    ASSERT_TRUE(news && news->inited);
    Ref<Label> first = news->newsLabels.front();
    const std::string line = first->text();
    const float x = first->object().localPosition().x;
    EXPECT_FALSE(line.empty());
    EXPECT_EQ(line.find('<'), std::string::npos) << "its placeholders filled: " << line;
    wait(1);
    // The line starts at a random place: it may run off the left edge meanwhile and queue up at the back.
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->object().localPosition().x < x || news->newsLabels.back().get() == first.get())
        << "the ticker runs to the left";

    // The world's hacks fly as arcs over the globe.
    auto* arcs = Engine::findObjectOfType<RealtimeWorldHacksVisualization>();
    ASSERT_TRUE(arcs);
    ASSERT_TRUE(waitUntil([&] { return arcs->visualizationReady; }, "the hack feed"));
    auto flying = [] {
        std::map<const WorldHackVisualization*, glm::vec3> at;
        for (auto* a : Engine::findObjectsOfType<WorldHackVisualization>())
            if (a->object().activeInHierarchy()) at[a] = a->object().position();
        return at;
    };
    ASSERT_TRUE(waitUntil([&] { return !flying().empty(); }, "an arc in flight"));
    const auto before = flying();
    frames(3);
    int moved = 0;
    for (const auto& [arc, p] : flying())
        if (before.count(arc) && before.at(arc) != p) {
            ++moved;
            EXPECT_GE(glm::length(p), W::globeRadius() * 0.999f) << "never under the globe";
        }
    EXPECT_GT(moved, 0);

    tap("Menu/Rankings");
    ASSERT_TRUE(waitUntil([] { return NguiWindowManager::GetActiveWindowType() == NguiWindowType::World_Console; },
                          "the rankings"));
    EXPECT_EQ(server().commandCounts()["ranking_get_all"], 0) << "the world reply brought the ladders";
    EXPECT_NE(visibleText("Rankings/Content/Ladders/Countries").find("1."), std::string::npos);
    tap("Rankings/Content/Tabs/Tab1");
    const std::string world = visibleText("Rankings/Content/Ladders/World");
    EXPECT_NE(world.find("1."), std::string::npos) << world;
    auto* window = Engine::findObjectOfType<Ngui_World_ConsoleWindow>();
    // The player's own row, listed or added at the end, further down the list.
    auto ownRow = [&](ScrollView* view) {
        for (SceneObject* row : view->object().children())
            if (!row->destroyPending())
                if (auto* item = row->getComponent<Ngui_World_Console_LadderListItem>();
                    item && item->hackerName->text().find(PlayerInfo::login()) != std::string::npos)
                    return true;
        return false;
    };
    EXPECT_TRUE(ownRow(window->scrollView_globalBestPlayers.get()));
    tap("Rankings/Content/Tabs/Tab2");
    EXPECT_TRUE(ownRow(window->scrollView_players.get())) << "the country's ladder";
    tap("Rankings/Content/Tabs/Tab3");
    EXPECT_TRUE(ownRow(window->scrollView_players.get())) << "the area's ladder";
    wait(0.5);
    tap("Rankings/Close");
    wait(0.5);
    EXPECT_NE(NguiWindowManager::GetActiveWindowType(), NguiWindowType::World_Console);
}

// A mission's reaction message comes once its delay has passed on the device's clock, wherever the device is: the
// mission log's closing time is the device's civil time, so "now" is too.
class MissionReactionInTimeZone : public CampaignJourneyTest, public ::testing::WithParamInterface<int> {};

TEST_P(MissionReactionInTimeZone, ComesWhenItsDelayHasPassed) {
    clock = std::make_shared<ManualTimeSource>(1798761600000, GetParam());
    Clock::setSource(clock);
    constexpr int delayMinutes = 60;
    enterAsSample(editedAssets([](const std::filesystem::path& dir) {
        const auto table = dir / "tables" / "missions" / "2.tsv";
        std::ifstream in(table);
        std::string text, line;
        while (std::getline(in, line))
            text += (line.starts_with("reaction_delay_s\t") ? "reaction_delay_s\t" + std::to_string(delayMinutes * 60)
                                                            : line) +
                    "\n";
        in.close();
        std::ofstream(table) << text;
    }));
    F::LoadFight(F::FightMode::Mission, 2);
    ASSERT_TRUE(waitUntil([] { return F::instance && F::instance->sceneReady; }, "the mission's network", 60));
    wait(2);
    fight.pushFromTheFront(170, missionWon);
    ASSERT_TRUE(missionWon());
    ASSERT_NO_FATAL_FAILURE(leaveTheWonMission());

    auto delivered = [this] { return server().commandCounts()["player_mission_message_delivered"]; };
    passTime((delayMinutes - 5) * 60);
    EXPECT_EQ(delivered(), 0) << "five minutes before it is due";
    EXPECT_FALSE(Ngui_TransparentPopupPanel::AlreadyContainsMessageWithSpecialIdentifier("mr2"));
    passTime(7 * 60);
    EXPECT_EQ(delivered(), 1) << "within a pass of its time";
    EXPECT_TRUE(Ngui_TransparentPopupPanel::AlreadyContainsMessageWithSpecialIdentifier("mr2"));
}
INSTANTIATE_TEST_SUITE_P(Device, MissionReactionInTimeZone, ::testing::Values(-5 * 3600, 9 * 3600),
                         [](const auto& info) {
                             return std::string(info.param < 0 ? "West" : "East") + "OfTheServer";
                         });

// Each mission of the campaign, played by taps alone as the sample player: an open attack from every held node
// or, in a mission played unseen, stealth programs spread towards what its objectives ask for.
class EveryMission : public CampaignJourneyTest, public ::testing::WithParamInterface<int> {
protected:
    // The campaign before the mission, as the sample player would have played it: the missions it waits for are
    // completed on the server and the Core stands at the level it asks for.
    void meetPrerequisites(int mission) {
        std::ifstream in(std::filesystem::path(server::defaultTablesDir()) / "missions" /
                         (std::to_string(mission) + ".tsv"));
        std::map<int, int> before; // mission: its state, completed (1) or declined (2)
        int coreLevel = 1;
        for (std::string line; std::getline(in, line);) {
            const auto f = Delimited::split(line, '\t');
            if (f.size() != 2) continue;
            if (f[0] == "requires_completed" || f[0] == "requires_closed")
                for (const auto& id : Delimited::split(f[1], ' '))
                    if (auto n = Delimited::parseInt(id)) before.emplace(*n, f[0] == "requires_completed" ? 1 : 2);
            if (f[0] == "core_level") coreLevel = Delimited::parseInt(f[1]).value_or(1);
        }
        server::Store store((std::filesystem::path(dataDir) / "local-server.sqlite").string());
        for (const auto& [id, state] : before) {
            SQLite::Statement q(store.db(), "INSERT OR REPLACE INTO mission_logs(player_id, mission_id, state, "
                                            "closed_at) VALUES(?, ?, ?, 0)");
            q.bind(1, PlayerInfo::playerId());
            q.bind(2, id);
            q.bind(3, state);
            q.exec();
        }
        SQLite::Statement core(store.db(), "UPDATE nodes SET level = max(level, ?) WHERE player_id = ? AND type = ?");
        core.bind(1, coreLevel);
        core.bind(2, PlayerInfo::playerId());
        core.bind(3, server::NodeId::Core);
        core.exec();
    }
};

TEST_P(EveryMission, IsWonByTapsAlone) {
    enterAsSample();
    meetPrerequisites(GetParam());
    F::LoadFight(F::FightMode::Mission, GetParam());
    ASSERT_TRUE(waitUntil([] { return F::instance && F::instance->sceneReady; }, "the mission's network", 60));
    FightJourney::nameCountries();
    wait(2);
    ASSERT_TRUE(AttackInfo::mission);
    ASSERT_FALSE(missionWon());
    if (F::stealthOnlyMission())
        playInStealth(175);
    else
        fight.pushFromTheFront(175, missionWon);
    int held = 0;
    std::string left;
    for (auto& n : NetNodeManager::allNodes) {
        held += n && n->fightCtrl->affiliation == FightAffiliation::Attacker;
        if (n && n->fightCtrl->affiliation != FightAffiliation::Attacker)
            left += std::to_string(static_cast<int>(n->nodeType())) + " ";
    }
    EXPECT_TRUE(missionWon()) << held << " of " << NetNodeManager::allNodes.size() << " held, objectives left "
                              << F::instance->missionObjectives.size() << ", phase "
                              << static_cast<int>(F::fightPhase()) << ", left " << left;
}
INSTANTIATE_TEST_SUITE_P(Campaign, EveryMission, ::testing::Range(2, 24),
                         [](const auto& info) { return "Mission" + std::to_string(info.param); });

} // namespace
} // namespace zq::test
