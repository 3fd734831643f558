// The rules of the player's actions in a fight, where the order of a step matters: a mission with an objective to
// be met unseen ends at the first attack program, which is neither installed nor taken from the stock; the
// program whose slot was tapped is the one uninstalled, even when the node's step moves it in its list first; and a
// Code Gate cracked by a battering ram counts once toward the daily goal of breaking gates.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "FightJourney.h"
#include "core/state/Persistence.h"
#include "fight/NetFightControls.h"
#include "fight/Ngui_Fight_VirusesInventory.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "platform/input/Input.h"
#include "platform/ui/Widget.h"
#include "programs/NetProgram.h"
#include "programs/NetProgramManager.h"
#include "programs/PlayersProgramRecord.h"
#include "server/Server.h"
#include "server/Store.h"
#include "server/tables/Catalog.h"
#include "support/GameTest.h"
#include "world/GoalManager.h"

namespace zq::test {
namespace {

namespace fs = std::filesystem;
using F = NetFightControls;

class FightActionsJourneyTest : public GameTest {
protected:
    // The game's own files with mission 11 ("download the Core unseen") open to attack programs: not stealth-only,
    // with ion cannons among the programs it hands out, and open without mission 8 before it.
    std::string assetsWithAnOpenStealthMission() {
        const fs::path copy = copyOfTheAssets();
        const fs::path mission = copy / "tables" / "missions" / "11.tsv";
        std::ifstream in(mission);
        std::ostringstream out;
        std::string line;
        while (std::getline(in, line)) {
            if (line == "modifiers\tst2") line = "modifiers\tt2";
            if (line.rfind("programs\t", 0) == 0) line += " 3,4,1";
            if (line.rfind("requires_completed\t", 0) == 0) line = "requires_completed\t-";
            out << line << '\n';
        }
        in.close();
        std::ofstream(mission) << out.str();
        return copy.string();
    }
    // The game's own files, with tables of their own to change.
    fs::path copyOfTheAssets() {
        const fs::path assets = fs::path(server::defaultTablesDir()).parent_path();
        const fs::path copy = fs::path(dataDir) / "assets";
        fs::create_directories(copy);
        for (const auto& entry : fs::directory_iterator(assets))
            if (entry.path().filename() != "tables")
                fs::create_directory_symlink(entry.path(), copy / entry.path().filename());
        fs::copy(assets / "tables", copy / "tables", fs::copy_options::recursive);
        return copy;
    }
    static int copies(NetProgramType type) {
        auto r = NetProgramManager::GetProgramRecord(type);
        return r ? r->numberCompiled() : 0;
    }
    FightJourney fight{*this};
};

TEST_F(FightActionsJourneyTest, TheFirstAttackProgramEndsAnUnseenMissionAndIsNotInstalled) {
    GameOptions options;
    options.args = {"--assets-dir", assetsWithAnOpenStealthMission()};
    startGame(options);
    auto sample = server().createSampleAccount();
    Persistence::SavePlayerId(static_cast<int>(sample.id));
    Persistence::SavePlayerPass(sample.password);
    restartGame();
    ASSERT_TRUE(waitForAdministration());

    F::LoadFight(F::FightMode::Mission, 11);
    ASSERT_TRUE(waitUntil([] { return F::instance && F::instance->sceneReady; }, "the mission's network", 60));
    FightJourney::nameCountries();
    wait(2);
    ASSERT_FALSE(F::stealthOnlyMission());
    ASSERT_FALSE(F::instance->missionStealthObjectives.empty());
    NetNode* connection = nullptr;
    for (auto& n : NetNodeManager::allNodes)
        if (n && n->fightCtrl->affiliation == FightAffiliation::Attacker) connection = n.get();
    ASSERT_TRUE(connection && fight.select(*connection));
    Ngui_Fight_VirusesInventoryItem* attack = FightJourney::item(NetProgramCategory::NetVirus);
    ASSERT_TRUE(attack) << "the strip offers an attack program";
    const NetProgramType type = attack->programType;
    const int before = copies(type);
    const size_t programsBefore = connection->fightCtrl->installedPrograms.size();

    fight.tapItem(*attack);
    ASSERT_TRUE(waitUntil([] { return F::fightPhase() == NetFightPhase::Ended; }, "the mission's end"));
    wait(1);
    EXPECT_EQ(connection->fightCtrl->installedPrograms.size(), programsBefore) << "nothing installed after the end";
    EXPECT_EQ(copies(type), before) << "no copy left the stock after the report was made";
}

TEST_F(FightActionsJourneyTest, TheTappedSlotsProgramGoesEvenWhenTheListMovesBeforeTheStep) {
    startGame();
    const server::Credentials attacker = server().createSampleAccount();
    const server::Credentials target = server().createSampleAccount();
    Persistence::SavePlayerId(static_cast<int>(attacker.id));
    Persistence::SavePlayerPass(attacker.password);
    restartGame();
    ASSERT_TRUE(waitForAdministration());
    F::LoadFight(F::FightMode::Fight, static_cast<int>(target.id));
    ASSERT_TRUE(waitUntil([] { return F::instance && F::instance->sceneReady; }, "the target network", 60));
    FightJourney::nameCountries();
    wait(2);
    NetNode* core = NetNodeManager::coreNode();
    ASSERT_TRUE(core);
    const auto taken = [core] { return core->fightCtrl->affiliation == FightAffiliation::Attacker; };
    fight.pushFromTheFront(160, taken, 1);
    ASSERT_TRUE(taken()) << "the Core was taken";
    ASSERT_TRUE(fight.select(*core));
    auto& list = core->fightCtrl->installedPrograms;
    for (int i = 0; i < 8 && !list.empty(); ++i) {
        tap("Installed/Panel/Slot0");
        wait(0.3);
    }
    ASSERT_TRUE(list.empty());

    // A Maniac, then a Shock, which sorts before it and finishes first: a one-shot that leaves its slot as it fires.
    for (NetProgramType type : {NetProgramType::Vir_Maniac, NetProgramType::Vir_Shock}) {
        Ngui_Fight_VirusesInventoryItem* item = FightJourney::item(type);
        ASSERT_TRUE(item) << static_cast<int>(type);
        const size_t before = list.size();
        fight.tapItem(*item);
        ASSERT_TRUE(waitUntil([&] { return list.size() == before + 1; }, "the installation"));
    }
    ASSERT_EQ(list.size(), 2u);
    std::shared_ptr<NetProgram> shock = list[0], maniac = list[1];
    ASSERT_EQ(shock->GetProgramType(), NetProgramType::Vir_Shock);

    // The player taps the Maniac's slot so that the step taking the tap is the one in which the Shock fires.
    const glm::vec2 slot = widget("Installed/Panel/Slot1")->screenRect().center();
    constexpr double kStep = 0.04;
    Input::pushMouseMove(slot);
    Input::pushMouseButton(MouseButton::Left, true, slot);
    frame(kStep);
    while (shock->totalInstallTime - shock->actInstallTime > 2 * kStep)
        frame(kStep);
    Input::pushMouseButton(MouseButton::Left, false, slot);
    frame(kStep);
    ASSERT_NE(std::find(list.begin(), list.end(), shock), list.end()) << "the tap came after the Shock fired";
    frame(kStep);
    ASSERT_EQ(std::find(list.begin(), list.end(), shock), list.end()) << "the Shock fired in the step after the tap";
    EXPECT_EQ(std::find(list.begin(), list.end(), maniac), list.end()) << "the tapped Maniac was uninstalled";
}

// The target is a Connection, a Code Gate node behind it and the Core behind that; the attacker's battering ram on
// the Connection cracks the gate, whose removal runs twice, and the daily goal of breaking gates counts it once.
TEST_F(FightActionsJourneyTest, ACrackedCodeGateCountsOnceTowardTheDailyGoal) {
    const fs::path assets = copyOfTheAssets();
    std::ofstream(assets / "tables" / "goal_types.tsv")
        << "goal\tcategory\tamount\treward_credits\n1\tbreak_codegates\t5\t20\n";
    startGame({.args = {"--assets-dir", assets.string()}});
    const server::Credentials attacker = server().createSampleAccount();
    const server::Credentials target = server().createSampleAccount();
    {
        server::Store store((fs::path(dataDir) / "local-server.sqlite").string());
        server::Network net = store.loadNetwork(target.id);
        const auto first = [&](int type) {
            for (const auto& n : net.nodes)
                if (n.typeId == type) return n;
            ADD_FAILURE() << "the sample network holds no node of type " << type;
            return server::NetworkNode{};
        };
        net.nodes = {first(server::NodeId::Connection), first(server::NodeId::CodeGate),
                     net.nodes.at(static_cast<size_t>(net.coreIndex()))};
        net.edges = {{0, 1}, {1, 2}};
        store.saveNetwork(target.id, net);
    }
    Persistence::SavePlayerId(static_cast<int>(attacker.id));
    Persistence::SavePlayerPass(attacker.password);
    restartGame();
    ASSERT_TRUE(waitForAdministration());
    ASSERT_TRUE(waitUntil([] { return GoalManager::goalInstancesReady() && GoalManager::goalInstances().size() == 1; },
                          "the daily goal"));
    const int recordBefore = GoalManager::goalInstances().front()->record();

    F::LoadFight(F::FightMode::Fight, static_cast<int>(target.id));
    ASSERT_TRUE(waitUntil([] { return F::instance && F::instance->sceneReady; }, "the target network", 60));
    FightJourney::nameCountries();
    wait(2);
    NetNode* connection = NetNodeManager::GetFirstNodeOfType(NetNodeType::Connection);
    NetNode* gate = NetNodeManager::GetFirstNodeOfType(NetNodeType::CodeGate);
    ASSERT_TRUE(connection && gate);
    ASSERT_TRUE(connection->HasNeighbor(gate));
    const auto standing = [gate] { return gate->fightCtrl->ProgramPresent(NetProgramType::Sec_CodeGate, 1, 99); };
    ASSERT_TRUE(standing()) << "the node's gate is in place";
    ASSERT_TRUE(fight.select(*connection));
    Ngui_Fight_VirusesInventoryItem* ram = FightJourney::item(NetProgramType::Vir_BatteringRam);
    ASSERT_TRUE(ram) << "the attacker's stock holds a battering ram";
    const int updatesBefore = server().commandCounts()["goal_update"];
    fight.tapItem(*ram);
    ASSERT_TRUE(waitUntil([&] { return !standing(); }, "the cracked gate", 90));
    EXPECT_NE(gate->fightCtrl->affiliation, FightAffiliation::Attacker) << "cracked, not taken with its node";
    wait(3);
    EXPECT_EQ(server().commandCounts()["goal_update"], updatesBefore + 1) << "the server hears of the gate once";
    ASSERT_EQ(GoalManager::goalInstances().size(), 1u);
    EXPECT_EQ(GoalManager::goalInstances().front()->record(), recordBefore + 1);
}

} // namespace
} // namespace zq::test
