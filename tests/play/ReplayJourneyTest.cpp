// Hacks replayed from the console. After the server's tables changed the replay plays under the tables it was
// recorded with, whatever the scene before it read, and the viewer's taps while it is paused stay with that pause;
// a hack from one of the Connections a target without any is given is replayed from that Connection.
#include <SQLiteCpp/Statement.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "FightJourney.h"
#include "core/state/Persistence.h"
#include "core/util/DelimitedText.h"
#include "fight/AttackInfo.h"
#include "fight/NetFightControls.h"
#include "fight/Ngui_Fight_VirusesInventory.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "network/tables/NetNodeSettings.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "programs/NetProgramSettings.h"
#include "programs/NetProgramType.h"
#include "server/Server.h"
#include "server/Store.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/NguiWindowManager.h"
#include "support/GameTest.h"

namespace zq::test {
namespace {

namespace fs = std::filesystem;
using F = NetFightControls;

// Rewrites one column of a tab-separated table: every data row's value of that column goes through `change`.
void changeColumn(const fs::path& file, const std::string& column, int (*change)(int)) {
    std::ifstream in(file);
    std::ostringstream out;
    std::string line;
    int index = -1;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            out << line << '\n';
            continue;
        }
        auto cells = Delimited::split(line, '\t');
        if (index < 0) {
            for (size_t i = 0; i < cells.size(); ++i)
                if (cells[i] == column) index = static_cast<int>(i);
            ASSERT_GE(index, 0) << column << " in " << file;
        } else {
            auto& cell = cells[static_cast<size_t>(index)];
            cell = std::to_string(change(std::stoi(cell)));
        }
        for (size_t i = 0; i < cells.size(); ++i)
            out << (i ? "\t" : "") << cells[i];
        out << '\n';
    }
    in.close();
    std::ofstream(file) << out.str();
}

int connectionReach() {
    return NetNodeSettings::nodeProps_Connection().reach();
}
std::vector<int> beamStrength() {
    return NetProgramTypeMethods::GetProgramProperties(NetProgramType::Vir_IonCannon)->strength;
}
NetNode* nodeOfType(NetNodeType type) {
    for (auto& n : NetNodeManager::allNodes)
        if (n && n->nodeType() == type) return n.get();
    return nullptr;
}

class ReplayJourneyTest : public GameTest {
protected:
    // Signs in as a sample player of the built-in server, started with the game's own files or others.
    void enterAsSample(GameOptions options = {}) {
        startGame(options);
        auto sample = server().createSampleAccount();
        Persistence::SavePlayerId(static_cast<int>(sample.id));
        Persistence::SavePlayerPass(sample.password);
        restartGame();
        ASSERT_TRUE(waitForAdministration());
    }
    // Loads a hack of a player and waits until its network stands.
    void enterFight(int targetId) {
        F::LoadFight(F::FightMode::Fight, targetId);
        ASSERT_TRUE(waitUntil([] { return F::instance && F::instance->sceneReady; }, "the target network", 60));
        FightJourney::nameCountries();
        wait(2);
    }
    // From the selected node: one attack program, a while of Brute, and the leave confirmed; back at home.
    void attackAndLeave() {
        Ngui_Fight_VirusesInventoryItem* attack = FightJourney::item(NetProgramCategory::NetVirus);
        ASSERT_TRUE(attack);
        fight.tapItem(*attack);
        ASSERT_TRUE(waitUntil([] { return F::fightPhase() == NetFightPhase::Brute; }, "the Brute phase"));
        wait(20);
        tap("Leave/Disconnect");
        ASSERT_TRUE(waitUntil([&] { return isShown("YesNoDialog"); }, "the question whether to disconnect"));
        tap("YesNoDialog/OK");
        ASSERT_TRUE(waitUntil([] { return NguiWindowManager::GetActiveWindowType() == NguiWindowType::Fight_Outcome; },
                              "the outcome"));
        ASSERT_TRUE(waitUntil([] { return SceneInfo::canLoadAnotherScene; }, "the server's confirmation"));
        tap("FightOutcome/Content/OK");
        ASSERT_TRUE(waitForAdministration());
    }
    // Opens the console's hacks and watches the replay of the hack listed first.
    void watchTheHack() {
        tap("ConsoleButton/Console");
        ASSERT_TRUE(
            waitUntil([] { return NguiWindowManager::GetActiveWindowType() == NguiWindowType::Administration_Console; },
                      "the console"));
        wait(0.5);
        tap("Console/Content/Tabs/console_hacks");
        wait(0.5);
        tap("Console/Content/List/Hack/Body/Replay");
        ASSERT_TRUE(
            waitUntil([] { return F::instance && F::instance->sceneReady && AttackInfo::isReplay; }, "the replay", 60));
    }
    FightJourney fight{*this};
};

TEST_F(ReplayJourneyTest, AnOlderHackIsReplayedUnderItsOwnTablesAndPausedTapsStayWithTheirPause) {
    ASSERT_NO_FATAL_FAILURE(enterAsSample());
    ASSERT_NO_FATAL_FAILURE(enterFight(1));
    const int reachThen = connectionReach();
    const std::vector<int> beamThen = beamStrength();
    NetNode* connection = nodeOfType(NetNodeType::Connection);
    ASSERT_TRUE(connection && fight.select(*connection));
    ASSERT_NO_FATAL_FAILURE(attackAndLeave());

    // The player comes back to a newer game, whose server's tables changed: Connections reach one hop further and
    // the ion cannon hits harder. Its other files are those of this one.
    const fs::path assets = fs::path(server::defaultTablesDir()).parent_path();
    const fs::path newer = fs::path(dataDir) / "newer-game";
    fs::create_directories(newer);
    for (const auto& entry : fs::directory_iterator(assets))
        if (entry.path().filename() != "tables")
            fs::create_directory_symlink(entry.path(), newer / entry.path().filename());
    fs::copy(assets / "tables", newer / "tables", fs::copy_options::recursive);
    changeColumn(newer / "tables" / "nodes" / "connection.tsv", "reach_hops", [](int v) { return v + 1; });
    changeColumn(newer / "tables" / "programs" / "beam.tsv", "strength", [](int v) { return v + 1; });
    stopGame();
    startGame({.args = {"--assets-dir", newer.string()}});
    ASSERT_TRUE(waitForAdministration());
    ASSERT_EQ(connectionReach(), reachThen + 1) << "the game has today's tables";
    ASSERT_NE(beamStrength(), beamThen);

    // The hack is replayed from the console.
    ASSERT_NO_FATAL_FAILURE(watchTheHack());
    EXPECT_EQ(connectionReach(), reachThen) << "the replay reads the node table it was recorded under";
    EXPECT_EQ(beamStrength(), beamThen) << "and the program table";

    // The replay selects the Connection as the attacker did. The viewer pauses, taps the Core and resumes at once:
    // the tap belongs to that pause and is not applied at the next one.
    ASSERT_TRUE(waitUntil([] { return F::selectedNode != nullptr; }, "the replay's selection", 30));
    NetNode* selected = F::selectedNode;
    NetNode* core = NetNodeManager::coreNode();
    ASSERT_TRUE(core && core != selected);
    press(Key::P);
    ASSERT_TRUE(waitUntil([] { return F::instance->replayPaused(); }, "the pause"));
    auto at = seenAt(core->object());
    ASSERT_TRUE(at);
    Input::pushMouseMove(*at);
    Input::pushMouseButton(MouseButton::Left, true, *at);
    frame();
    Input::pushMouseButton(MouseButton::Left, false, *at);
    Input::pushKey(Key::P, true, {});
    frame();
    Input::pushKey(Key::P, false, {});
    ASSERT_TRUE(waitUntil([] { return !F::instance->replayPaused(); }, "the replay running again"));
    wait(1);
    ASSERT_NE(F::fightPhase(), NetFightPhase::Ended) << "the replay is still playing";
    press(Key::P);
    ASSERT_TRUE(waitUntil([] { return F::instance->replayPaused(); }, "the second pause"));
    wait(0.5);
    EXPECT_EQ(F::selectedNode, selected) << "the tap of the first pause was applied at the second";
}

TEST_F(ReplayJourneyTest, AHackFromOneOfTheThreeConnectionsAddedToATargetWithoutAnyIsReplayedFromThatOne) {
    ASSERT_NO_FATAL_FAILURE(enterAsSample());
    const server::Credentials target = server().createSampleAccount();
    {
        // The target's network has lost its Connection nodes (server type 8).
        server::Store store((fs::path(dataDir) / "local-server.sqlite").string());
        SQLite::Statement q(store.db(), "DELETE FROM nodes WHERE player_id = ? AND type = 8");
        q.bind(1, static_cast<int64_t>(target.id));
        ASSERT_GT(q.exec(), 0);
    }
    ASSERT_NO_FATAL_FAILURE(enterFight(static_cast<int>(target.id)));
    // The fight gives the attacker three Connections; the player works from one that is not the first of them.
    std::vector<NetNode*> connections;
    for (auto& n : NetNodeManager::allNodes)
        if (n->nodeType() == NetNodeType::Connection) connections.push_back(n.get());
    ASSERT_EQ(connections.size(), 3u);
    // They lie where chance put them, often side by side and by the Core: either will do, and the player aims at
    // the middle of a node's figure when a tap takes another node.
    NetNode* chosen = nullptr;
    auto isChosen = [&] { return F::selectedNode == connections[1] || F::selectedNode == connections[2]; };
    for (NetNode* c : {connections[2], connections[1]}) {
        if (isChosen()) break;
        fight.select(*c);
        for (int zoom = 0; zoom < 4 && !isChosen(); ++zoom) {
            const glm::vec3 figure = Camera::main()->worldToScreenPoint(c->myCollider->worldBounds().center);
            wheelAt(glm::vec2(figure), 6);
            wait(1);
            tapAt(glm::vec2(Camera::main()->worldToScreenPoint(c->myCollider->worldBounds().center)));
            wait(0.3);
        }
    }
    if (isChosen()) chosen = F::selectedNode;
    ASSERT_TRUE(chosen) << "neither the second nor the third Connection could be selected";
    const auto& all = NetNodeManager::allNodes;
    const auto place = static_cast<size_t>(std::find(all.begin(), all.end(), chosen) - all.begin());
    ASSERT_NO_FATAL_FAILURE(attackAndLeave());

    ASSERT_NO_FATAL_FAILURE(watchTheHack());
    NetNode* same = NetNodeManager::allNodes.at(place).get();
    ASSERT_EQ(same->nodeType(), NetNodeType::Connection) << "the replay builds the network in the same order";
    ASSERT_TRUE(waitUntil([] { return F::fightPhase() == NetFightPhase::Brute; }, "the replayed attack", 30));
    EXPECT_EQ(F::selectedNode, same) << "the replay selects the Connection the player selected";
    EXPECT_FALSE(same->fightCtrl->installedPrograms.empty()) << "and installs on it";
    for (auto& n : NetNodeManager::allNodes)
        if (n.get() != same && n->nodeType() == NetNodeType::Connection)
            EXPECT_TRUE(n->fightCtrl->installedPrograms.empty()) << "not on another Connection";
}

} // namespace
} // namespace zq::test
