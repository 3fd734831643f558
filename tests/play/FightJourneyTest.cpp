// Hacks on the built-in server by taps alone: the sample player installs programs from the strip on the Connection,
// which open the Stealth and Brute phases, disconnects, confirms, reads the outcome, and finds the used copies gone
// and the loot and reputation settled on the server.
#include <SQLiteCpp/Statement.h>
#include <filesystem>
#include <gtest/gtest.h>

#include "AdministrationJourney.h"
#include "FightJourney.h"
#include "administration/NetAdministrationControls.h"
#include "administration/Ngui_Admin_Console_ListItems.h"
#include "administration/Ngui_Administration_ConsoleWindow.h"
#include "administration/Ngui_Administration_PlayerStatsWindow.h"
#include "administration/Ngui_Administration_ProductionIndicator.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/state/Rank.h"
#include "core/text/ML.h"
#include "fight/AttackInfo.h"
#include "fight/NetFightControls.h"
#include "fight/Ngui_Fight_OutcomeWindow.h"
#include "fight/Ngui_Fight_ResultsTriangle.h"
#include "fight/Ngui_Fight_VirusesInventory.h"
#include "fight/ReplayRecorder.h"
#include "network/behaviour/NetNodeAdminController.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/behaviour/NetNodeSpecialFightProperties.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "network/visuals/FirewallIndicator.h"
#include "platform/core/Clock.h"
#include "platform/device/Display.h"
#include "platform/render/Bounds.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/LocalisationStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/Widget.h"
#include "programs/NetProgram.h"
#include "programs/NetProgramManager.h"
#include "programs/PlayersProgramRecord.h"
#include "server/Server.h"
#include "server/Store.h"
#include "services/skins/SkinManager.h"
#include "shell/input/CameraManipulation_final01.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/NguiWindowManager.h"
#include "support/GameTest.h"
#include "support/Referee.h"

namespace zq::test {
namespace {

using F = NetFightControls;

class FightJourneyTest : public GameTest {
protected:
    void enterAsSample(GameOptions options = {}) {
        startGame(options);
        auto sample = server().createSampleAccount();
        Persistence::SavePlayerId(static_cast<int>(sample.id));
        Persistence::SavePlayerPass(sample.password);
        restartGame();
        ASSERT_TRUE(waitForScene("MAIN_SCENE_administration", 60));
    }
    // The sample player, on a screen of a size, opens a test hack of its own network of twenty-odd nodes.
    void testHackOfTheOwnNetwork(glm::ivec2 size) {
        GameOptions options;
        options.size = size;
        ASSERT_NO_FATAL_FAILURE(enterAsSample(options));
        F::LoadFight(F::FightMode::TestHack, PlayerInfo::playerId());
        ASSERT_TRUE(waitUntil([] { return F::instance && F::instance->sceneReady; }, "the own network", 60));
    }
    // Copies the player holds of a program type, as the game's stock says.
    static int copies(NetProgramType type) {
        auto r = NetProgramManager::GetProgramRecord(type);
        return r ? r->numberCompiled() : 0;
    }
    // Loads a hack of the first opponent and waits until its network stands, in Viewing.
    void enterFight(F::FightMode mode = F::FightMode::Fight) {
        F::LoadFight(mode, 1);
        ASSERT_TRUE(waitUntil([] { return F::instance && F::instance->sceneReady; }, "the target network", 60));
        ASSERT_EQ(F::fightPhase(), NetFightPhase::Viewing);
        // The outcome names both players' countries.
        FightJourney::nameCountries();
        wait(2); // the cover opens
    }
    // Taps the attacker's Connection node, which is the attacker's from the start.
    NetNode* selectConnection() {
        NetNode* connection = nullptr;
        for (auto& n : NetNodeManager::allNodes)
            if (n && n->nodeType() == NetNodeType::Connection) connection = n.get();
        if (!connection) return nullptr;
        if (fight.select(*connection)) return connection;
        ADD_FAILURE() << "the Connection could not be selected";
        return nullptr;
    }
    // Signs in as the sample player, loads a hack and selects the Connection; none when a step fails.
    NetNode* hackFromTheConnection(F::FightMode mode = F::FightMode::Fight) {
        enterAsSample();
        if (HasFatalFailure()) return nullptr;
        enterFight(mode);
        return HasFatalFailure() ? nullptr : selectConnection();
    }
    // The player holds at least what they had and looted, as far as the purse holds.
    static void expectLootKept(int gold, int bitcoins) {
        EXPECT_GE(PlayerInfo::currency_gold(), std::min(gold, PlayerInfo::GetMaxCurrencyAmount(CurrencyType::Gold)))
            << "the gold loot is the player's";
        EXPECT_GE(PlayerInfo::currency_bitcoins(),
                  std::min(bitcoins, PlayerInfo::GetMaxCurrencyAmount(CurrencyType::Bitcoins)))
            << "the bitcoin loot is the player's";
    }
    // Taps a strip item and waits until one copy of its program is spent.
    void install(Ngui_Fight_VirusesInventoryItem& item) {
        const NetProgramType type = item.programType;
        const int before = copies(type);
        fight.tapItem(item);
        ASSERT_TRUE(waitUntil([&] { return copies(type) == before - 1; }, "one copy installed"));
    }
    // Disconnects, confirms and waits until the server has answered the outcome report.
    void disconnect() {
        tap("Leave/Disconnect");
        ASSERT_TRUE(waitUntil([&] { return isShown("YesNoDialog"); }, "the question whether to disconnect"));
        tap("YesNoDialog/OK");
        ASSERT_TRUE(waitUntil([] { return NguiWindowManager::GetActiveWindowType() == NguiWindowType::Fight_Outcome; },
                              "the outcome window"));
        ASSERT_TRUE(waitUntil([] { return SceneInfo::canLoadAnotherScene; }, "the server's confirmation"));
        ASSERT_EQ(SceneInfo::GetSceneType(), SceneType::Fight) << "the report was answered without an error";
        EXPECT_EQ(F::fightPhase(), NetFightPhase::Ended);
    }
    FightJourney fight{*this};
    // The player's purse as the server keeps it.
    std::pair<int64_t, int64_t> serverPurse() {
        server::Store store((std::filesystem::path(dataDir) / "local-server.sqlite").string());
        SQLite::Statement q(store.db(), "SELECT gold, bitcoins FROM players WHERE id = ?");
        q.bind(1, static_cast<int64_t>(PlayerInfo::playerId()));
        if (!q.executeStep()) return {-1, -1};
        return {q.getColumn(0).getInt64(), q.getColumn(1).getInt64()};
    }
    // The figure after the currency symbol of an outcome loot label ("{$} 120").
    static int lootShown(const Ref<Label>& label) {
        const std::string& text = label->text();
        const auto space = text.rfind(' ');
        return std::stoi(space == std::string::npos ? text : text.substr(space + 1));
    }
};

TEST_F(FightJourneyTest, ByTapsAloneATargetIsHackedAndTheFightSettled) {
    NetNode* connection = hackFromTheConnection();
    ASSERT_TRUE(connection);

    // The first program of the strip that fits the node now.
    Ngui_Fight_VirusesInventoryItem* item = FightJourney::anyItem();
    ASSERT_TRUE(item) << "the sample player brings a program for the Connection";
    const NetProgramType type = item->programType;
    const int before = copies(type);
    EXPECT_TRUE(isShown("Installed/Panel/Slot0/Empty")) << "the Connection's free slot, outlined";
    {
        // The panel ends after the node's last slot, as wide as its slots and no wider.
        const int slots = connection->fightCtrl->numberOfSlots;
        Widget* panel = Ui::find("Installed/Panel");
        Widget* last = Ui::find("Installed/Panel/Slot" + std::to_string(slots - 1));
        ASSERT_TRUE(panel && last);
        const Rect p = panel->screenRect(), s = last->screenRect();
        EXPECT_LT(p.x + p.w - (s.x + s.w), s.w / 2) << "slots on the node: " << slots;
    }
    ASSERT_NO_FATAL_FAILURE(install(*item));
    EXPECT_FALSE(connection->fightCtrl->installedPrograms.empty());
    EXPECT_EQ(F::fightPhase(), NetFightPhase::Brute) << "an attack program opens the Brute phase";
    EXPECT_FALSE(isShown("Installed/Panel/Slot0/Empty")) << "the slot holds the program";
    // Under the phase's time a bar shows how much of it is left.
    wait(3);
    EXPECT_TRUE(isShown("Phase/Brute/Bar"));
    EXPECT_LT(F::instance->bruteProgress->value(), 1);
    EXPECT_GT(F::instance->bruteProgress->value(), 0.9f);

    // Disconnecting from a running hack asks first.
    ASSERT_NO_FATAL_FAILURE(disconnect());
    EXPECT_EQ(server().commandCounts()["fight"], 1) << "one outcome report";
    EXPECT_GE(server().commandCounts()["fight_update_running"], 1) << "the running report when Brute began";
    // The stock the administration loads from the server has the used copy no more.
    F::instance->fightOutcomeWindow->OkClicked();
    ASSERT_TRUE(waitForScene("MAIN_SCENE_administration", 60));
    ASSERT_TRUE(waitUntil([&] { return copies(type) == before - 1; }, "the server's stock without the used copy"));
}

TEST_F(FightJourneyTest, ThroughStealthAndBruteTheLootReputationAndUsedProgramsAreSettled) {
    NetNode* connection = hackFromTheConnection();
    ASSERT_TRUE(connection);

    // A stealth program first: the attacker works unseen and the stealth bar starts to fill.
    Ngui_Fight_VirusesInventoryItem* stealth = FightJourney::item(NetProgramCategory::NetStealthVirus);
    ASSERT_TRUE(stealth) << "the sample player brings a stealth program for the Connection";
    const NetProgramType stealthType = stealth->programType;
    const int stealthBefore = copies(stealthType);
    ASSERT_NO_FATAL_FAILURE(install(*stealth));
    ASSERT_EQ(F::fightPhase(), NetFightPhase::Stealth) << "a stealth program opens the Stealth phase";
    EXPECT_TRUE(waitUntil([&] { return server().commandCounts()["fight_update_running"] == 1; },
                          "the running report when Stealth began"));
    wait(2);
    EXPECT_EQ(F::fightPhase(), NetFightPhase::Stealth) << "the bar is far from full";

    // Then an attack program, which opens the open attack.
    ASSERT_EQ(F::selectedNode, connection);
    Ngui_Fight_VirusesInventoryItem* attack = FightJourney::item(NetProgramCategory::NetVirus);
    ASSERT_TRUE(attack) << "the sample player brings an attack program for the Connection";
    const NetProgramType attackType = attack->programType;
    const int attackBefore = copies(attackType);
    const int runningReports = server().commandCounts()["fight_update_running"];
    ASSERT_NO_FATAL_FAILURE(install(*attack));
    EXPECT_EQ(F::fightPhase(), NetFightPhase::Brute) << "an attack program opens the Brute phase";
    EXPECT_TRUE(waitUntil([&] { return server().commandCounts()["fight_update_running"] > runningReports; },
                          "the running report when Brute began"));
    wait(5); // the attack program works on the target

    ASSERT_NO_FATAL_FAILURE(disconnect());
    EXPECT_EQ(server().commandCounts()["fight"], 1) << "one outcome report";
    Ngui_Fight_OutcomeWindow& outcome = *F::instance->fightOutcomeWindow;
    const int goldLoot = lootShown(outcome.goldLootLabel), bcLoot = lootShown(outcome.bitcoinLootLabel);
    const int completed = F::instance->resultsTriangle ? F::instance->resultsTriangle->NumObjectiveCompleted() : 0;
    // Each corner of the results triangle is marked as its objective stands, on the head-up display and in the
    // outcome window alike.
    for (const Ngui_Fight_ResultsTriangle* tri : {F::instance->resultsTriangle.get(), outcome.resultsTriangle.get()}) {
        ASSERT_TRUE(tri);
        const bool done[] = {tri->CoreDBDownloadObjectiveCompleted(), tri->StoragesDownloadObjectiveCompleted(),
                             tri->NetworkOccupationObjectiveCompleted()};
        for (size_t i = 0; i < 3; ++i) {
            const Sprite* mark = tri->triangleCorners.at(i).get();
            ASSERT_TRUE(mark) << "no mark on corner " << i;
            EXPECT_EQ(mark->spriteName(), done[i] ? tri->cornerSuccessSprite : tri->cornerFailSprite) << "corner " << i;
        }
    }
    // The player's figures as the fight knew them, before the outcome is settled.
    const int goldBefore = PlayerInfo::currency_gold(), bcBefore = PlayerInfo::currency_bitcoins();
    const int repBefore = PlayerInfo::reputation();
    const int delta = F::ReputationDelta(completed, repBefore, AttackInfo::targetReputation);
    const std::string shownDelta = (delta > 0 ? "+" : "") + std::to_string(delta);
    EXPECT_EQ(outcome.reputationLabel->text(), shownDelta);

    // The administration loads the player from the server: the fight's account is settled there.
    outcome.OkClicked();
    ASSERT_TRUE(waitForScene("MAIN_SCENE_administration", 60));
    EXPECT_TRUE(waitUntil([&] { return copies(stealthType) == stealthBefore - 1; },
                          "the server's stock without the used stealth copy"));
    EXPECT_TRUE(waitUntil([&] { return copies(attackType) == attackBefore - 1; },
                          "the server's stock without the used attack copy"));
    EXPECT_TRUE(waitUntil([&] { return PlayerInfo::reputation() == std::max(0, repBefore + delta); },
                          "the reputation the outcome showed"))
        << PlayerInfo::reputation();
    expectLootKept(goldBefore + goldLoot, bcBefore + bcLoot);
}

TEST_F(FightJourneyTest, UnseenADataLeechTakesLootThatIsSettledOnTheServer) {
    NetNode* connection = hackFromTheConnection();
    ASSERT_TRUE(connection);
    Ngui_Fight_VirusesInventoryItem* access = FightJourney::item(NetProgramType::SVir_Access);
    ASSERT_TRUE(access) << "the sample player brings an Access for the Connection";
    ASSERT_NO_FATAL_FAILURE(install(*access));
    ASSERT_EQ(F::fightPhase(), NetFightPhase::Stealth);

    // Access spreads from node to node until a storage with something in it is open to the attacker, who puts a
    // Data Leech on it.
    auto storage = [](NetNode& n) {
        auto* s =
            dynamic_cast<NetNodeSpecialFightProperties_NodeWithDownloadableStorage*>(n.fightCtrl->specialProps.get());
        return s && n.nodeType() != NetNodeType::Core && !s->AllDataDownloaded() ? s : nullptr;
    };
    bool leeching = false;
    for (double waited = 0; waited < 60 && !leeching && F::fightPhase() == NetFightPhase::Stealth; waited += 1) {
        std::vector<Ref<NetNode>> nodes = NetNodeManager::allNodes;
        for (auto& ref : nodes) {
            NetNode* n = ref.get();
            if (!n || !n->fightCtrl->stealthAccess() ||
                n->fightCtrl->ProgramPresent(NetProgramType::SVir_Access, 0, INT32_MAX))
                continue;
            if (storage(*n) && copies(NetProgramType::DVir_DataLeech) > 0 && fight.select(*n))
                if (auto* leech = FightJourney::item(NetProgramType::DVir_DataLeech)) {
                    ASSERT_NO_FATAL_FAILURE(install(*leech));
                    leeching = true;
                    break;
                }
            bool closed = false;
            for (auto& m : n->neighbors)
                closed |= m && !m->fightCtrl->stealthAccess();
            if (closed && fight.select(*n))
                if (auto* more = FightJourney::item(NetProgramType::SVir_Access)) fight.tapItem(*more);
        }
        wait(1);
    }
    ASSERT_TRUE(leeching) << "a storage opened to the attacker before the Stealth phase ended";
    ASSERT_TRUE(waitUntil(
        [] {
            return F::fightPhase() != NetFightPhase::Stealth ||
                   F::downloadedGoldWithoutCore() + F::downloadedBitcoinsWithoutCore() >= 1;
        },
        "the leech's first loot", 60));
    ASSERT_EQ(F::fightPhase(), NetFightPhase::Stealth) << "the loot is taken unseen";
    wait(3);

    const int goldBefore = PlayerInfo::currency_gold(), bcBefore = PlayerInfo::currency_bitcoins();
    const auto purseBefore = serverPurse();
    ASSERT_NO_FATAL_FAILURE(disconnect());
    EXPECT_EQ(server().commandCounts()["fight"], 1) << "one outcome report";
    Ngui_Fight_OutcomeWindow& outcome = *F::instance->fightOutcomeWindow;
    const int goldLoot = lootShown(outcome.goldLootLabel), bcLoot = lootShown(outcome.bitcoinLootLabel);
    EXPECT_GT(goldLoot + bcLoot, 0) << "the outcome shows the loot";
    // The leech is still on its storage, but the ended fight takes nothing more: the running figures, the
    // outcome's and the fight's totals stay as they were when the player left.
    const std::string hudGold = F::instance->goldLootLabel->text(), hudBc = F::instance->bcoinsLootLabel->text();
    const float takenGold = F::downloadedGoldWithoutCore(), takenBc = F::downloadedBitcoinsWithoutCore();
    wait(5);
    EXPECT_EQ(F::instance->goldLootLabel->text(), hudGold);
    EXPECT_EQ(F::instance->bcoinsLootLabel->text(), hudBc);
    EXPECT_EQ(lootShown(F::instance->goldLootLabel), goldLoot) << "the running figure is the outcome's";
    EXPECT_EQ(lootShown(F::instance->bcoinsLootLabel), bcLoot);
    EXPECT_EQ(F::downloadedGoldWithoutCore(), takenGold);
    EXPECT_EQ(F::downloadedBitcoinsWithoutCore(), takenBc);
    EXPECT_EQ(lootShown(outcome.goldLootLabel), goldLoot);
    EXPECT_EQ(lootShown(outcome.bitcoinLootLabel), bcLoot);
    // The server pays what the outcome shows: the loot, and the rank's bonus for each objective completed.
    {
        const int completed = F::instance->resultsTriangle ? F::instance->resultsTriangle->NumObjectiveCompleted() : 0;
        const auto rank = PlayerInfo::rank();
        const int bonusGold = rank && rank->id != 1 ? completed * rank->bonusMoney : 0;
        const int bonusBc = rank && rank->id != 1 ? completed * rank->bonusBC : 0;
        const auto purseAfter = serverPurse();
        EXPECT_EQ(purseAfter.first - purseBefore.first, goldLoot + bonusGold);
        EXPECT_EQ(purseAfter.second - purseBefore.second, bcLoot + bonusBc);
    }
    {
        server::Store store((std::filesystem::path(dataDir) / "local-server.sqlite").string());
        SQLite::Statement q(store.db(), "SELECT gold_taken, bitcoins_taken FROM fights ORDER BY id DESC LIMIT 1");
        ASSERT_TRUE(q.executeStep());
        EXPECT_EQ(q.getColumn(0).getInt(), goldLoot) << "the server settled the gold shown";
        EXPECT_EQ(q.getColumn(1).getInt(), bcLoot) << "the server settled the B-coins shown";
    }

    outcome.OkClicked();
    ASSERT_TRUE(waitForScene("MAIN_SCENE_administration", 60));
    ASSERT_TRUE(
        waitUntil([] { return NetAdministrationControls::instance && NetAdministrationControls::instance->netReady; },
                  "the administration load"));
    expectLootKept(goldBefore + goldLoot, bcBefore + bcLoot);
}

// The referee plays the replay the server keeps against the network and tables the fight was served with, and
// finds the figures the game reported: the success mask, the loot and the copies used.
TEST_F(FightJourneyTest, TheRefereeFindsInTheKeptReplayTheFiguresTheGameReported) {
    NetNode* connection = hackFromTheConnection();
    ASSERT_TRUE(connection);
    Ngui_Fight_VirusesInventoryItem* attack = FightJourney::item(NetProgramCategory::NetVirus);
    ASSERT_TRUE(attack);
    ASSERT_NO_FATAL_FAILURE(install(*attack));
    fight.pushFromTheFront(150, [] { return FightJourney::coreDownloaded(); });
    ASSERT_GT(F::downloadedCoreDBAmount() + F::downloadedGoldWithoutCore() + F::downloadedBitcoinsWithoutCore(), 0)
        << "the hack took something";
    if (F::fightPhase() == NetFightPhase::Ended)
        ASSERT_TRUE(waitUntil([] { return SceneInfo::canLoadAnotherScene; }, "the server's confirmation"));
    else
        ASSERT_NO_FATAL_FAILURE(disconnect());
    // Which kind each looted node is, as the server counts its loot.
    std::map<std::string, NetNodeType> kinds;
    for (auto& n : NetNodeManager::allNodes)
        if (n) kinds[std::to_string(n->serverId)] = n->nodeType();

    server::Store store((std::filesystem::path(dataDir) / "local-server.sqlite").string());
    SQLite::Statement q(store.db(), "SELECT replay, replay_version, success, used_programs, gold_taken, "
                                    "bitcoins_taken FROM fights ORDER BY id DESC LIMIT 1");
    ASSERT_TRUE(q.executeStep());
    const std::string input = "version " + q.getColumn(1).getString() + "\nnodes " +
                              Persistence::GetNodeTypesInfo().value_or("") + "\nprograms " +
                              Persistence::GetProgramTypesInfo().value_or("") + "\nreplay " +
                              q.getColumn(0).getString() + "\n";
    const RefereeRun run = runReferee(ZERLINQ_REFEREE_PATH, "verify", input);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto figures = reportFigures(run.out.substr(0, run.out.find('\n')));
    ASSERT_FALSE(figures.empty()) << run.out;
    EXPECT_EQ(figures.at("attackSuccess"), std::to_string(q.getColumn(2).getInt()));
    if (FightJourney::coreDownloaded()) EXPECT_TRUE(std::stoi(figures.at("attackSuccess")) & 16) << "the readme right";
    // The server keeps the used copies as type:count, those above 0.
    std::string used;
    const auto list = Delimited::split(figures.at("usedProgramsList"), ',');
    for (size_t i = 0; i + 1 < list.size(); i += 2)
        if (std::stoi(list[i + 1]) > 0) used += (used.empty() ? "" : ":") + list[i] + ":" + list[i + 1];
    EXPECT_EQ(used, q.getColumn(3).getString());
    EXPECT_FALSE(used.empty());
    int64_t gold = std::stoll(figures.at("goldMainLoot")), bitcoins = std::stoll(figures.at("bcMainLoot"));
    const auto ids = Delimited::split(figures.at("nodeIDsList"), ',');
    const auto values = Delimited::split(figures.at("nodeLootValues"), ',');
    ASSERT_EQ(ids.size(), values.size());
    for (size_t i = 0; i < ids.size() && !ids[i].empty(); ++i)
        (kinds.at(ids[i]) == NetNodeType::BitcoinMine ? bitcoins : gold) += std::stoll(values[i]);
    EXPECT_EQ(gold, q.getColumn(4).getInt64()) << "the target holds more than was taken";
    EXPECT_EQ(bitcoins, q.getColumn(5).getInt64());
    EXPECT_GT(gold + bitcoins, 0);
}

// On the Core once it is taken, the player's own Ion Cannons fill the free slots; on a Core full of them a further
// tap installs nothing and spends no copy, as a Beam never gives way to another Beam.
// The back key while a hack runs asks whether to disconnect; a second press closes that question and the hack goes
// on. Once the hack has ended nothing is left to disconnect from: the key leaves from the outcome as its OK does.
TEST_F(FightJourneyTest, TheBackKeyClosesTheDisconnectQuestionAndLeavesAnEndedHackFromItsOutcome) {
    ASSERT_TRUE(hackFromTheConnection());
    Ngui_Fight_VirusesInventoryItem* item = FightJourney::anyItem();
    ASSERT_TRUE(item);
    ASSERT_NO_FATAL_FAILURE(install(*item));
    press(Key::Escape);
    ASSERT_TRUE(waitUntil([&] { return isShown("YesNoDialog"); }, "the question whether to disconnect"));
    press(Key::Escape);
    ASSERT_TRUE(waitUntil([&] { return !isShown("YesNoDialog"); }, "the question to close"));
    wait(1);
    EXPECT_EQ(F::fightPhase(), NetFightPhase::Brute) << "the hack goes on";
    EXPECT_EQ(server().commandCounts()["fight"], 0);

    press(Key::Escape);
    ASSERT_TRUE(waitUntil([&] { return isShown("YesNoDialog"); }, "the question again"));
    tap("YesNoDialog/OK");
    ASSERT_TRUE(waitUntil([] { return NguiWindowManager::GetActiveWindowType() == NguiWindowType::Fight_Outcome; },
                          "the outcome window"));
    ASSERT_TRUE(waitUntil([] { return SceneInfo::canLoadAnotherScene; }, "the server's confirmation"));
    press(Key::Escape);
    frames(2);
    EXPECT_FALSE(isShown("YesNoDialog")) << "no question about a hack that has ended";
    ASSERT_TRUE(waitForAdministration()) << "the key leaves as the outcome's OK does";
    EXPECT_EQ(server().commandCounts()["fight"], 1);
}

// The wheel over the program strip scrolls the strip and leaves the view as it was.
TEST_F(FightJourneyTest, TheWheelOverTheProgramStripScrollsItAndDoesNotZoomTheView) {
    ASSERT_TRUE(hackFromTheConnection());
    auto* orbit = Engine::findObjectOfType<CameraManipulation_final01>();
    ASSERT_TRUE(orbit);
    ScrollView* strip = F::instance->virusesInventory->scrollView.get();
    ASSERT_TRUE(strip);
    const float zoom = orbit->GetTargetZoom();
    const glm::vec2 offset = strip->offset();
    wheelAt(F::instance->virusesInventory->strip->screenRect().center(), -2);
    wait(0.5);
    EXPECT_NE(strip->offset(), offset) << "the strip scrolled";
    EXPECT_FLOAT_EQ(orbit->GetTargetZoom(), zoom) << "the view kept its zoom";
    wheelAt({640, 400}, -2);
    wait(0.5);
    EXPECT_NE(orbit->GetTargetZoom(), zoom) << "over the network the wheel zooms";
}

// The statistics window counts what the player did: a hack won, one lost, their loot and a collection, also after
// the game was started again.
TEST_F(FightJourneyTest, TheStatisticsCountHacksLootAndCollections) {
    enterAsSample();
    const auto leaveWithTheOutcome = [&] {
        ASSERT_TRUE(waitUntil([] { return SceneInfo::canLoadAnotherScene; }, "the server's confirmation"));
        tap("FightOutcome/Content/OK");
        ASSERT_TRUE(waitForAdministration());
    };
    // Won: the Core's data downloaded in the Brute phase.
    ASSERT_NO_FATAL_FAILURE(enterFight());
    fight.pushFromTheFront(160, FightJourney::coreDownloaded, 1);
    ASSERT_TRUE(FightJourney::coreDownloaded());
    ASSERT_NO_FATAL_FAILURE(disconnect());
    ASSERT_EQ(F::instance->fightWasWon, true);
    const int looted = lootShown(F::instance->fightOutcomeWindow->goldLootLabel);
    ASSERT_NO_FATAL_FAILURE(leaveWithTheOutcome());
    // Lost: one program installed, then disconnected at once.
    ASSERT_NO_FATAL_FAILURE(enterFight());
    ASSERT_TRUE(selectConnection());
    Ngui_Fight_VirusesInventoryItem* item = FightJourney::anyItem();
    ASSERT_TRUE(item);
    ASSERT_NO_FATAL_FAILURE(install(*item));
    ASSERT_NO_FATAL_FAILURE(disconnect());
    ASSERT_EQ(F::instance->fightWasWon, false);
    ASSERT_NO_FATAL_FAILURE(leaveWithTheOutcome());

    // A collection from the callout over a Farm.
    Ngui_Administration_ProductionIndicator* callout = reachableGoldCallout();
    ASSERT_NE(callout, nullptr) << "a Farm of the sample player has gold to collect";
    const int gold = PlayerInfo::currency_gold();
    tapAt(callout->object().getComponent<Widget>()->screenRect().center());
    ASSERT_TRUE(waitUntil([&] { return PlayerInfo::currency_gold() > gold; }, "the collected gold"));
    const int collected = PlayerInfo::currency_gold() - gold;
    ASSERT_TRUE(waitUntil([&] { return server().commandCounts()["collect"] == 1; }, "the collection sent"));
    wait(1);

    const auto expectCounted = [&](const std::string& when) {
        tap("Stats");
        ASSERT_TRUE(waitUntil(
            [] { return NguiWindowManager::GetActiveWindowType() == NguiWindowType::Administration_PlayerStats; },
            "the statistics"));
        auto* stats = dynamic_cast<Ngui_Administration_PlayerStatsWindow*>(NguiWindowManager::activeWindow());
        ASSERT_TRUE(stats);
        // The counters of the load stay until the reply to this opening comes.
        const std::string collectedText = "{$} " + ML::ToString(static_cast<int64_t>(collected));
        EXPECT_TRUE(waitUntil([&] { return stats->collectedMoney->text() == collectedText; }, "the server's counters"))
            << when << ": " << stats->collectedMoney->text();
        EXPECT_EQ(stats->hacks_won->text(), "1") << when;
        EXPECT_EQ(stats->hacks_lost->text(), "1") << when;
        EXPECT_EQ(stats->hacks_winRate->text(), "50%") << when;
        EXPECT_EQ(stats->lootedMoney->text(), "{$} " + ML::ToString(static_cast<int64_t>(looted))) << when;
        const std::string shown = visibleText("PlayerStats");
        EXPECT_NE(shown.find("50%"), std::string::npos) << shown;
        press(Key::Escape);
        ASSERT_TRUE(waitUntil([] { return !NguiWindowManager::SomeWindowVisible(); }, "the statistics to close"));
    };
    ASSERT_NO_FATAL_FAILURE(expectCounted("after the hacks"));
    restartGame();
    ASSERT_TRUE(waitForAdministration());
    expectCounted("after a restart");
}

TEST_F(FightJourneyTest, IonCannonsFillATakenCoresFreeSlotsAndNeverReplaceEachOther) {
    startGame();
    const server::Credentials attacker = server().createSampleAccount();
    const server::Credentials target = server().createSampleAccount();
    {
        // Enough Ion Cannons (server type 3) to fill the Core and try once more.
        server::Store store((std::filesystem::path(dataDir) / "local-server.sqlite").string());
        SQLite::Statement q(store.db(), "UPDATE programs SET copies = 10 WHERE player_id = ? AND type = 3");
        q.bind(1, static_cast<int64_t>(attacker.id));
        ASSERT_EQ(q.exec(), 1);
    }
    Persistence::SavePlayerId(static_cast<int>(attacker.id));
    Persistence::SavePlayerPass(attacker.password);
    restartGame();
    ASSERT_TRUE(waitForScene("MAIN_SCENE_administration", 60));
    F::LoadFight(F::FightMode::Fight, static_cast<int>(target.id));
    ASSERT_TRUE(waitUntil([] { return F::instance && F::instance->sceneReady; }, "the target network", 60));
    FightJourney::nameCountries();
    wait(2);
    NetNode* core = NetNodeManager::coreNode();
    ASSERT_TRUE(core);
    const auto taken = [core] { return core->fightCtrl->affiliation == FightAffiliation::Attacker; };
    fight.pushFromTheFront(160, taken, 1);
    ASSERT_TRUE(taken()) << "the Core was taken";
    ASSERT_NE(F::fightPhase(), NetFightPhase::Ended);
    ASSERT_TRUE(fight.select(*core));

    // The player taps the Core's programs away, then installs Ion Cannons into its slots.
    for (int i = 0; i < 8 && !core->fightCtrl->installedPrograms.empty(); ++i) {
        tap("Installed/Panel/Slot0");
        wait(0.3);
    }
    ASSERT_TRUE(core->fightCtrl->installedPrograms.empty());
    Ngui_Fight_VirusesInventoryItem* ion = FightJourney::item(NetProgramType::Vir_IonCannon);
    ASSERT_TRUE(ion) << "the Ion Cannon fits the taken Core";
    const int slots = core->fightCtrl->numberOfSlots;
    ASSERT_GT(copies(NetProgramType::Vir_IonCannon), slots) << "enough copies to fill the Core";
    for (int i = 0; i < slots; ++i)
        ASSERT_NO_FATAL_FAILURE(install(*ion));
    auto beams = [core] {
        int n = 0;
        for (auto& p : core->fightCtrl->installedPrograms)
            n += p->GetProgramType() == NetProgramType::Vir_IonCannon;
        return n;
    };
    ASSERT_EQ(beams(), slots);

    // Full of Beams: the strip still offers the type, but the tap changes nothing.
    const int before = copies(NetProgramType::Vir_IonCannon);
    fight.tapItem(*ion);
    wait(1);
    EXPECT_EQ(copies(NetProgramType::Vir_IonCannon), before) << "no copy spent";
    EXPECT_EQ(beams(), slots);
    EXPECT_EQ(core->fightCtrl->installedPrograms.size(), static_cast<size_t>(slots));
}

// A large network framed whole, and then zoomed out as far as the wheel goes, in a fight and at home: the camera
// stays inside the scene's sky, which would otherwise stand between it and the whole scene and leave the screen one
// flat colour.
TEST_F(FightJourneyTest, ALargeNetworkZoomedAllTheWayOutStaysInView) {
    // Inside the sky, and its far side nearer than the far plane, so that it is drawn all round.
    auto insideTheSky = [] {
        auto* skins = Engine::findObjectOfType<SkinManager>();
        if (!skins || !skins->backgroundSphere) return false;
        const Bounds sky = skins->backgroundSphere->worldBounds();
        const float away = glm::length(Camera::main()->object().position() - sky.center);
        return away < sky.extents.x && away + sky.extents.x < Camera::main()->farClipPlane();
    };
    ASSERT_NO_FATAL_FAILURE(enterAsSample());
    F::LoadFight(F::FightMode::TestHack, PlayerInfo::playerId());
    ASSERT_TRUE(waitUntil([] { return F::instance && F::instance->sceneReady; }, "the own network", 60));
    wait(2);
    EXPECT_TRUE(insideTheSky()) << "framed";
    wheelAt({640, 360}, -40);
    wait(3);
    EXPECT_TRUE(insideTheSky()) << "zoomed out";

    tap("Leave/Disconnect");
    ASSERT_TRUE(waitForAdministration());
    wheelAt({640, 360}, -40);
    wait(3);
    EXPECT_TRUE(insideTheSky()) << "the administration zoomed out";
}

// The sample's network of twenty-odd nodes framed whole: the figures on the nodes' plates still read, on a wide
// screen and on a 4:3 one, as large as the look's (the line of a figure at least 18 px at 1280x720, by height).
TEST_F(FightJourneyTest, TheFiguresOnALargeNetworksPlatesRead) {
    for (const glm::ivec2 size : {glm::ivec2{1280, 720}, glm::ivec2{1024, 768}}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        ASSERT_NO_FATAL_FAILURE(testHackOfTheOwnNetwork(size));
        wait(2);
        const Camera* camera = Camera::main();
        ASSERT_TRUE(camera);
        const glm::vec3 up = camera->object().up();
        int plates = 0;
        for (const FirewallIndicator* plate : Engine::findObjectsOfType<FirewallIndicator>()) {
            const TextMesh* figure = plate->label.get();
            if (!figure || !figure->object().activeInHierarchy()) continue;
            ++plates;
            const glm::vec3 at = figure->object().position();
            const float line = figure->style().size * figure->characterSize() *
                               glm::length(glm::vec3(figure->object().localToWorld()[1]));
            const float shown = camera->worldToScreenPoint(at + up * line).y - camera->worldToScreenPoint(at).y;
            EXPECT_GE(shown, 18.f * static_cast<float>(size.y) / UiRoot::kDefaultHeight)
                << "the figure \"" << figure->text() << "\"";
        }
        EXPECT_GE(plates, 15) << "the sample's nodes";
    }
}

// A fight plate as the screen shows it: its frame, 104 of its text pixels wide and 32 high, and the pips under it.
struct SeenPlate {
    std::string figure;
    const NetNode* node = nullptr;
    glm::vec2 lo{1e9f}, hi{-1e9f};
    std::string where() const {
        return "\"" + figure + "\" at " + std::to_string(static_cast<int>(lo.x)) + ", " +
               std::to_string(static_cast<int>(lo.y));
    }
};
bool overlap(glm::vec2 alo, glm::vec2 ahi, glm::vec2 blo, glm::vec2 bhi) {
    return alo.x < bhi.x && blo.x < ahi.x && alo.y < bhi.y && blo.y < ahi.y;
}
std::vector<SeenPlate> seenPlates(const Camera& camera) {
    std::vector<SeenPlate> plates;
    for (const Ref<NetNode>& node : NetNodeManager::allNodes) {
        SceneObject* holder = node ? node->object().findDescendant("firewall") : nullptr;
        const FirewallIndicator* firewall = holder ? holder->getComponent<FirewallIndicator>() : nullptr;
        const TextMesh* figure = firewall ? firewall->label.get() : nullptr;
        if (!figure || !figure->object().activeInHierarchy()) continue;
        const SceneObject* plate = figure->object().parent();
        if (!plate) continue;
        SeenPlate& p = plates.emplace_back(SeenPlate{figure->text(), node.get()});
        for (const glm::vec2 corner :
             {glm::vec2(-52, -26), glm::vec2(52, -26), glm::vec2(-52, 16), glm::vec2(52, 16)}) {
            const glm::vec2 at(camera.worldToScreenPoint(plate->localToWorld() * glm::vec4(corner, 0, 1)));
            p.lo = glm::min(p.lo, at);
            p.hi = glm::max(p.hi, at);
        }
    }
    return plates;
}

// The sample's network of twenty-odd nodes framed whole, on a wide screen and on a 4:3 one: no two nodes' plates
// overlap on the screen, however near their nodes stand in the view, and no plate lies over the model of another node
// (its figure's every vertex as the screen shows it, without the plinth), while each still stands next to its own
// node's, no farther from it than its width and a quarter.
TEST_F(FightJourneyTest, TheLargeNetworksPlatesKeepClearOfOneAnotherAndOfTheOtherModels) {
    for (const glm::ivec2 size : {glm::ivec2{1280, 720}, glm::ivec2{1024, 768}}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        ASSERT_NO_FATAL_FAILURE(testHackOfTheOwnNetwork(size));
        wait(3);
        const Camera* camera = Camera::main();
        ASSERT_TRUE(camera);
        const std::vector<SeenPlate> plates = seenPlates(*camera);
        EXPECT_GE(plates.size(), 15u) << "the sample's nodes";
        for (size_t i = 0; i < plates.size(); ++i)
            for (size_t j = i + 1; j < plates.size(); ++j) {
                const SeenPlate &a = plates[i], &b = plates[j];
                EXPECT_FALSE(overlap(a.lo, a.hi, b.lo, b.hi))
                    << "the plates " << a.where() << " and " << b.where() << " overlap";
            }

        struct Seen {
            const NetNode* node;
            glm::vec2 lo{1e9f}, hi{-1e9f};
        };
        std::vector<Seen> models;
        for (const Ref<NetNode>& node : NetNodeManager::allNodes) {
            if (!node) continue;
            Seen& m = models.emplace_back(Seen{node.get()});
            std::vector<MeshRenderer*> parts;
            node->object().getComponentsInChildren(parts);
            // The figure is what the node's model holds; the plinth, the arcs and the plate stand beside it.
            auto inModel = [&](const SceneObject* o) {
                for (; o && o != &node->object(); o = o->parent())
                    if (o->name() == "model") return true;
                return false;
            };
            for (const MeshRenderer* part : parts) {
                if (!part->mesh() || !inModel(&part->object())) continue;
                const glm::mat4 world = part->object().localToWorld();
                for (const glm::vec3& v : part->mesh()->positions()) {
                    const glm::vec2 at(camera->worldToScreenPoint(world * glm::vec4(v, 1)));
                    m.lo = glm::min(m.lo, at);
                    m.hi = glm::max(m.hi, at);
                }
            }
        }
        auto where = [](const Seen& m) {
            return "node " + std::to_string(m.node->serverId) + " at " + std::to_string(static_cast<int>(m.lo.x)) +
                   ", " + std::to_string(static_cast<int>(m.lo.y));
        };
        for (const SeenPlate& p : plates)
            for (const Seen& m : models) {
                if (m.node != p.node) {
                    EXPECT_FALSE(overlap(p.lo, p.hi, m.lo, m.hi))
                        << "the plate " << p.where() << " lies over the model of " << where(m);
                    continue;
                }
                const glm::vec2 gap = glm::max(glm::vec2(0), glm::max(m.lo - p.hi, p.lo - m.hi));
                EXPECT_LE(glm::length(gap), 1.25f * (p.hi.x - p.lo.x))
                    << "the plate " << p.where() << " strays from its own " << where(m);
            }
    }
}

TEST_F(FightJourneyTest, ATestHackIsPlayedTheSameWayAndSettlesNothing) {
    NetNode* connection = hackFromTheConnection(F::FightMode::TestHack);
    ASSERT_TRUE(connection);
    ASSERT_TRUE(AttackInfo::isTestHack);
    Ngui_Fight_VirusesInventoryItem* attack = FightJourney::item(NetProgramCategory::NetVirus);
    ASSERT_TRUE(attack);
    const NetProgramType type = attack->programType;
    const int before = copies(type);
    ASSERT_NO_FATAL_FAILURE(install(*attack));
    EXPECT_EQ(F::fightPhase(), NetFightPhase::Brute);

    ASSERT_NO_FATAL_FAILURE(disconnect());
    const int repBefore = PlayerInfo::reputation();
    EXPECT_EQ(server().commandCounts()["fight"], 0) << "a test hack sends no outcome report";
    EXPECT_GE(server().commandCounts()["testfight_write"], 1) << "its record is written";

    // Back in the administration, the server's stock still holds the copy and the reputation is as it was.
    F::instance->fightOutcomeWindow->OkClicked();
    ASSERT_TRUE(waitForScene("MAIN_SCENE_administration", 60));
    EXPECT_TRUE(waitUntil([&] { return copies(type) == before; }, "the server's stock with every copy"));
    wait(1);
    EXPECT_EQ(PlayerInfo::reputation(), repBefore);
}

TEST_F(FightJourneyTest, AShieldedTargetGivesItsDialogAndNoFight) {
    enterAsSample();
    NguiWindowManager::HideWindow(); // the rank change of the first load
    wait(1);
    // Another player, who bought a shield.
    const auto other = server().createSampleAccount();
    {
        server::Store store((std::filesystem::path(dataDir) / "local-server.sqlite").string());
        SQLite::Statement q(store.db(), "INSERT INTO shields(player_id, type, bought_at) VALUES(?, 1, ?)");
        q.bind(1, other.id);
        q.bind(2, static_cast<int64_t>(Clock::unixMillis() / 1000));
        q.exec();
    }
    F::LoadFight(F::FightMode::Fight, static_cast<int>(other.id));
    // The dialog of the scene in front: the one shown.
    auto shownDialog = [] {
        for (auto* d : Engine::findObjectsOfType<Ngui_GenericOKDialog>())
            if (d->object().activeInHierarchy()) return d;
        return static_cast<Ngui_GenericOKDialog*>(nullptr);
    };
    ASSERT_TRUE(waitUntil([&] { return shownDialog() != nullptr; }, "the dialog about the shield", 60));
    wait(0.5);
    EXPECT_EQ(shownDialog()->textLabel->text(), ML::Text("AppException_NetShieldActive"));
    EXPECT_FALSE(F::instance && F::instance->sceneReady) << "no fight starts";
    tap(*shownDialog()->object().findChild("OK")->getComponent<Widget>(), "the dialog's OK");
    EXPECT_TRUE(waitForScene(SceneInfo::SceneTypeToName(SceneType::World), 60))
        << "back to the globe for another target";
}

// A game killed in the Brute phase after the Core's data came down sends no outcome: when it comes back, the hack
// stands in the console at once, as its running reports told the server, and the loot is paid within the
// storages.
TEST_F(FightJourneyTest, AHackOfAGameKilledInBruteIsSettledAsItsReportsSaidWhenTheGameIsBack) {
    enterAsSample();
    const auto target = server().createSampleAccount();
    const auto purseBefore = serverPurse();
    F::LoadFight(F::FightMode::Fight, static_cast<int>(target.id));
    ASSERT_TRUE(waitUntil([] { return F::instance && F::instance->sceneReady; }, "the target's network", 60));
    FightJourney::nameCountries();
    wait(2);
    const int targetRep = AttackInfo::targetReputation;
    const int repBefore = PlayerInfo::reputation();
    fight.pushFromTheFront(160, FightJourney::coreDownloaded, 1);
    ASSERT_TRUE(FightJourney::coreDownloaded())
        << "downloaded " << F::downloadedCoreDBAmount() << " of " << F::totalCoreDBCapacity();
    ASSERT_EQ(F::fightPhase(), NetFightPhase::Brute);
    const int reports = server().commandCounts()["fight_update_running"];
    ASSERT_GE(reports, 2) << "Brute began and the Core came down";
    wait(1); // the last report is answered
    const int counted = F::instance->resultsTriangle->NumObjectiveCompleted();
    ASSERT_GE(counted, 1);

    // Killed: no disconnect, no outcome, no leave.
    stopGame();
    startGame(gameOptions());
    ASSERT_TRUE(waitForAdministration());
    EXPECT_EQ(server().commandCounts()["fight"], 0);
    tap("ConsoleButton/Console");
    ASSERT_TRUE(
        waitUntil([] { return NguiWindowManager::GetActiveWindowType() == NguiWindowType::Administration_Console; },
                  "the console"));
    wait(0.5);
    tap("Console/Content/Tabs/console_hacks");
    wait(0.5);
    SceneObject* hack = Ngui_Administration_ConsoleWindow::instance()->scrollView->object().findChild("Hack");
    ASSERT_TRUE(hack) << "the hack is listed as soon as the game is back";
    auto* row = hack->getComponent<Ngui_Admin_Console_HacksListItem>();
    EXPECT_EQ(row->targetId, target.id);
    EXPECT_TRUE(row->success & ConsoleFightRecord::kCore) << "the Core was downloaded, as the report said";
    EXPECT_NE(row->outcomeLabel->text().find(ML::Text("hack_attack_success")), std::string::npos);
    const int delta = F::ReputationDelta(counted, repBefore, targetRep);
    ASSERT_GT(delta, 0);
    EXPECT_EQ(row->reputationLabel->text(), std::to_string(delta));
    EXPECT_EQ(PlayerInfo::reputation(), repBefore + delta);
    std::string figure = row->goldLoot->text();
    std::erase_if(figure, [](char ch) { return ch < '0' || ch > '9'; });
    ASSERT_FALSE(figure.empty()) << row->goldLoot->text();
    const int64_t looted = std::stoll(figure);
    EXPECT_GT(looted, 0) << "the Core's gold";
    // Paid once, within what the storages hold.
    const auto purseAfter = serverPurse();
    EXPECT_GE(purseAfter.first,
              std::min<int64_t>(purseBefore.first + looted, PlayerInfo::GetMaxCurrencyAmount(CurrencyType::Gold)));
    EXPECT_LE(purseAfter.first, PlayerInfo::GetMaxCurrencyAmount(CurrencyType::Gold));
    EXPECT_EQ(PlayerInfo::currency_gold(), purseAfter.first);
}

// A grown network fills the view between the fight's panels on a wide screen and on a 4:3 one, and no node stands
// under a panel that reaches into the view (the map at the right, the loot under the name on a 4:3 screen); and so
// again at once when the window takes the other shape.
class FightFramingTest : public FightJourneyTest, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    // How much of the view the nodes and their plates filled when last looked at, in shares of the screen's width and
    // height.
    glm::vec2 filled{0};
    void expectFramedClearOfThePanels(float least = 0.72f) {
        std::vector<Rect> panels;
        for (const char* name : {"Target", "Loot", "Phase", "Results"}) {
            Widget* panel = widget(name);
            ASSERT_TRUE(panel) << name;
            panels.push_back(panel->screenRect());
        }
        const glm::vec2 screen(Display::screenSize());
        glm::vec2 lo(screen), hi(0);
        for (const Ref<NetNode>& node : NetNodeManager::allNodes) {
            if (!node) continue;
            const glm::vec2 at(Camera::main()->worldToScreenPoint(node->object().position()));
            lo = glm::min(lo, at);
            hi = glm::max(hi, at);
            for (const Rect& r : panels)
                EXPECT_FALSE(r.contains(at)) << "a node under a panel at " << at.x << ", " << at.y;
        }
        EXPECT_GE(lo.x, 0.f);
        EXPECT_LE(hi.x, screen.x);
        // Every plate whole on the screen, its figure and the connection bars under it, above the program strip.
        Widget* strip = widget("Programs");
        const float stripTop = strip ? strip->screenRect().max().y : 0.f;
        for (const FirewallIndicator* firewall : Engine::findObjectsOfType<FirewallIndicator>()) {
            const TextMesh* figure = firewall->label.get();
            if (!figure || !figure->object().activeInHierarchy()) continue;
            const SceneObject* plate = figure->object().parent();
            ASSERT_TRUE(plate);
            std::vector<Drawable*> parts;
            plate->getComponentsInChildren(parts);
            for (const Drawable* part : parts) {
                const Bounds b = part->worldBounds();
                for (int corner = 0; corner < 8; ++corner) {
                    const glm::vec3 c =
                        b.center + b.extents * glm::vec3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
                    const glm::vec2 at(Camera::main()->worldToScreenPoint(c));
                    // What the network fills is what it draws: its plates with its nodes.
                    lo = glm::min(lo, at);
                    hi = glm::max(hi, at);
                    EXPECT_TRUE(at.x >= 0 && at.x <= screen.x && at.y >= stripTop && at.y <= screen.y)
                        << "the plate of \"" << figure->text() << "\" cut at " << at.x << ", " << at.y;
                }
            }
        }
        filled = (hi - lo) / screen;
        EXPECT_GT(std::max(filled.x, filled.y / 0.6f), least)
            << "the nodes span " << filled.x << " of the width and " << filled.y << " of the height";
    }
};

TEST_P(FightFramingTest, AGrownNetworkFillsTheViewClearOfThePanels) {
    GameOptions options;
    options.size = GetParam();
    ASSERT_NO_FATAL_FAILURE(enterAsSample(options));
    F::LoadFight(F::FightMode::TestHack, PlayerInfo::playerId());
    ASSERT_TRUE(waitUntil([] { return F::instance && F::instance->sceneReady; }, "the own network", 60));
    wait(3);
    {
        SCOPED_TRACE("as the fight opens");
        expectFramedClearOfThePanels();
    }
    const glm::ivec2 other = GetParam().x == 1280 ? glm::ivec2{1024, 768} : glm::ivec2{1280, 720};
    Display::setScreen(other, 96);
    wait(3);
    {
        SCOPED_TRACE("resized");
        expectFramedClearOfThePanels();
    }
    Display::setScreen(GetParam(), 96);
    wait(3);
    // The objectives' captions stand inside their panel, clear of its edges.
    Widget* results = widget("Results");
    ASSERT_TRUE(results && results->root());
    const Rect box = results->screenRect();
    const float scale = results->root()->scale(), margin = 8 * scale;
    for (const char* corner : {"Core", "Storages", "Network"}) {
        auto* caption = widget(std::string("Results/Panel/") + corner)->object().getComponent<Label>();
        ASSERT_TRUE(caption) << corner;
        const glm::vec2 middle = caption->screenRect().center(), half = caption->textSize() * (scale / 2);
        EXPECT_GE(middle.x - half.x, box.x + margin) << corner << " touches the panel's left edge";
        EXPECT_LE(middle.x + half.x, box.max().x - margin) << corner << " touches the panel's right edge";
    }
}

// A network of a few nodes is framed as near as its models and plates let it between the panels, its nodes as large
// as the look's: none stands under a panel, and it fills the height between the top panels and the strip.
TEST_P(FightFramingTest, ASmallNetworkFillsTheViewClearOfThePanels) {
    GameOptions options;
    options.size = GetParam();
    ASSERT_NO_FATAL_FAILURE(enterAsSample(options));
    F::LoadFight(F::FightMode::Fight, 1);
    ASSERT_TRUE(waitUntil([] { return F::instance && F::instance->sceneReady; }, "the target network", 60));
    wait(3);
    ASSERT_LT(NetNodeManager::allNodes.size(), 10u) << "a small network";
    expectFramedClearOfThePanels(0);
    // On a 4:3 screen the loot goes under the name, and with the map both top corners reach lower.
    const float least = GetParam().x * 9 == GetParam().y * 16 ? 0.48f : 0.41f;
    EXPECT_GT(filled.y, least) << "the nodes and their plates span " << filled.y << " of the height";
}

INSTANTIATE_TEST_SUITE_P(Screens, FightFramingTest,
                         ::testing::Values(glm::ivec2{1280, 720}, glm::ivec2{1024, 768}, glm::ivec2{800, 600}),
                         [](const auto& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

} // namespace
} // namespace zq::test
