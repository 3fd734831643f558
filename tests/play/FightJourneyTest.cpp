// Hacks on the built-in server by taps alone: the sample player installs programs from the strip on the Connection,
// which open the Stealth and Brute phases, disconnects, confirms, reads the outcome, and finds the used copies gone
// and the loot and reputation settled on the server.
#include <SQLiteCpp/Statement.h>
#include <filesystem>
#include <gtest/gtest.h>

#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "fight/AttackInfo.h"
#include "fight/NetFightControls.h"
#include "fight/Ngui_Fight_OutcomeWindow.h"
#include "fight/Ngui_Fight_ResultsTriangle.h"
#include "fight/Ngui_Fight_VirusesInventory.h"
#include "fight/ReplayRecorder.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "platform/core/Clock.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/LocalisationStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widget.h"
#include "programs/NetProgramManager.h"
#include "programs/PlayersProgramRecord.h"
#include "server/Server.h"
#include "server/Store.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/NguiWindowManager.h"
#include "support/GameTest.h"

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
        // The outcome names both players' countries; the world's tables may not name them all yet.
        for (int country : {PlayerInfo::countryId(), AttackInfo::targetCountryId})
            if (const std::string term = "country_" + std::to_string(country); !LocalisationStore::hasTerm(term)) {
                LocalisationStore::addTerm(term);
                LocalisationStore::setTranslation(term, 0, "Country " + std::to_string(country));
            }
        wait(2); // the cover opens
    }
    // Taps the attacker's Connection node, which is the attacker's from the start.
    NetNode* selectConnection() {
        NetNode* connection = nullptr;
        for (auto& n : NetNodeManager::allNodes)
            if (n && n->nodeType() == NetNodeType::Connection) connection = n.get();
        if (!connection) return nullptr;
        // Another node may stand in front of it from where the camera looks: the player turns the view and taps
        // again.
        for (int attempt = 0; attempt < 4; ++attempt) {
            tapObject(connection->object());
            wait(0.5);
            if (F::selectedNode == connection) return connection;
            dragAt({640, 420}, {760, 420}, 0.5);
            wait(1);
        }
        ADD_FAILURE() << "the Connection could not be selected";
        return nullptr;
    }
    // The first program of the strip of a category that fits the selected node now.
    static Ngui_Fight_VirusesInventoryItem* availableItem(NetProgramCategory category) {
        for (auto& i : F::instance->virusesInventory->allVirusesInventoryItems)
            if (i && NetProgramTypeMethods::GetProgramCategory(i->programType) == category && !i->lockIco->shown() &&
                i->numInstancesAvailable() > 0)
                return i.get();
        return nullptr;
    }
    // Taps a strip item and waits until one copy of its program is spent.
    void install(Ngui_Fight_VirusesInventoryItem& item) {
        const NetProgramType type = item.programType;
        const int before = copies(type);
        // A strip wider than its view is scrolled sideways with the wheel until the item shows whole.
        const Rect view = F::instance->virusesInventory->strip->screenRect();
        for (int turns = 0; turns < 40; ++turns) {
            const Rect r = item.object().getComponent<Widget>()->screenRect();
            if (r.x >= view.x && r.x + r.w <= view.x + view.w) break;
            wheelAt(view.center(), r.center().x > view.center().x ? -1.0f : 1.0f);
            wait(0.2);
        }
        tapAt(item.object().getComponent<Widget>()->screenRect().center());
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
    // The figure after the currency symbol of an outcome loot label ("{$} 120").
    static int lootShown(const Ref<Label>& label) {
        const std::string& text = label->text();
        const auto space = text.rfind(' ');
        return std::stoi(space == std::string::npos ? text : text.substr(space + 1));
    }
};

TEST_F(FightJourneyTest, ByTapsAloneATargetIsHackedAndTheFightSettled) {
    enterAsSample();
    ASSERT_NO_FATAL_FAILURE(enterFight());
    NetNode* connection = selectConnection();
    ASSERT_TRUE(connection);

    // The first program of the strip that fits the node now.
    Ngui_Fight_VirusesInventoryItem* item = nullptr;
    for (auto& i : F::instance->virusesInventory->allVirusesInventoryItems)
        if (i && !i->lockIco->shown() && i->numInstancesAvailable() > 0) {
            item = i.get();
            break;
        }
    ASSERT_TRUE(item) << "the sample player brings a program for the Connection";
    const NetProgramType type = item->programType;
    const int before = copies(type);
    ASSERT_NO_FATAL_FAILURE(install(*item));
    EXPECT_FALSE(connection->fightCtrl->installedPrograms.empty());
    EXPECT_EQ(F::fightPhase(), NetFightPhase::Brute) << "an attack program opens the Brute phase";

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
    enterAsSample();
    ASSERT_NO_FATAL_FAILURE(enterFight());
    NetNode* connection = selectConnection();
    ASSERT_TRUE(connection);

    // A stealth program first: the attacker works unseen and the stealth bar starts to fill.
    Ngui_Fight_VirusesInventoryItem* stealth = availableItem(NetProgramCategory::NetStealthVirus);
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
    Ngui_Fight_VirusesInventoryItem* attack = availableItem(NetProgramCategory::NetVirus);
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
    EXPECT_GE(PlayerInfo::currency_gold(),
              std::min(goldBefore + goldLoot, PlayerInfo::GetMaxCurrencyAmount(CurrencyType::Gold)))
        << "the gold loot is the player's";
    EXPECT_GE(PlayerInfo::currency_bitcoins(),
              std::min(bcBefore + bcLoot, PlayerInfo::GetMaxCurrencyAmount(CurrencyType::Bitcoins)))
        << "the bitcoin loot is the player's";
}

TEST_F(FightJourneyTest, ATestHackIsPlayedTheSameWayAndSettlesNothing) {
    enterAsSample();
    ASSERT_NO_FATAL_FAILURE(enterFight(F::FightMode::TestHack));
    ASSERT_TRUE(AttackInfo::isTestHack);
    NetNode* connection = selectConnection();
    ASSERT_TRUE(connection);
    Ngui_Fight_VirusesInventoryItem* attack = availableItem(NetProgramCategory::NetVirus);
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

} // namespace
} // namespace zq::test
