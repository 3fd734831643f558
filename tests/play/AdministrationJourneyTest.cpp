// The administration scene with the sample player on the built-in server: the load, edits by the controller's
// own operations in a long seeded random order, and a restart that must show exactly what the player left.
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>

#include "administration/NetAdministrationControls.h"
#include "administration/Ngui_Administration_NodesShopWindow.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "network/behaviour/NetNodeAdminController.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "network/tables/NetNodeType.h"
#include "server/Server.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/NguiWindowManager.h"
#include "support/GameTest.h"

namespace zq::test {
namespace {

using C = NetAdministrationControls;

// What the player sees of their network and purse.
struct Snapshot {
    int gold = 0, bitcoins = 0, credits = 0, experience = 0, builders = 0;
    std::map<int, std::tuple<int, int, int>> nodes; // server id: type, raw level, builders
    std::map<int, int> buildSeconds;                // server id: whole seconds left of a running build
    std::set<std::pair<int, int>> edges;
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot() {
    Snapshot s;
    s.gold = PlayerInfo::currency_gold();
    s.bitcoins = PlayerInfo::currency_bitcoins();
    s.credits = PlayerInfo::currency_credits();
    s.experience = PlayerInfo::experience();
    s.builders = PlayerInfo::numBuilders();
    for (auto& n : NetNodeManager::allNodes) {
        if (!n) continue;
        s.nodes[n->serverId] = {static_cast<int>(n->nodeType()), n->levelRaw(), n->numBuildersUsed()};
        if (n->buildTime() > 0) s.buildSeconds[n->serverId] = static_cast<int>(n->buildTime());
        for (auto& m : n->neighbors)
            if (m) s.edges.insert({std::min(n->serverId, m->serverId), std::max(n->serverId, m->serverId)});
    }
    return s;
}

std::string describe(const Snapshot& s) {
    std::string out = "gold " + std::to_string(s.gold) + " bc " + std::to_string(s.bitcoins) + " credits " +
                      std::to_string(s.credits) + " exp " + std::to_string(s.experience) + " builders " +
                      std::to_string(s.builders) + "\n";
    for (auto& [id, n] : s.nodes)
        out += std::to_string(id) + ": type " + std::to_string(std::get<0>(n)) + " level " +
               std::to_string(std::get<1>(n)) + " builders " + std::to_string(std::get<2>(n)) + "\n";
    for (auto& [id, t] : s.buildSeconds)
        out += std::to_string(id) + " builds " + std::to_string(t) + " s\n";
    for (auto& [a, b] : s.edges)
        out += std::to_string(a) + "-" + std::to_string(b) + " ";
    return out;
}

class AdministrationJourneyTest : public GameTest {
protected:
    // The sample player, past every tutorial, signs in on the next start.
    void enterAsSample(GameOptions options = {}) {
        startGame(options);
        auto sample = server().createSampleAccount();
        Persistence::SavePlayerId(static_cast<int>(sample.id));
        Persistence::SavePlayerPass(sample.password);
        restartGame();
        ASSERT_TRUE(waitForScene("MAIN_SCENE_administration", 60));
        ASSERT_TRUE(waitUntil([] { return C::instance && C::instance->netReady; }, "the load"));
        // The rank change of the first load.
        NguiWindowManager::HideWindow();
        wait(1);
    }
    // Lets every request in flight come back.
    void settle() {
        waitUntil([] { return !C::netManipulationDisabled; }, "the creation's reply");
        wait(1);
    }
    NetNode* randomNode(std::mt19937& rng) {
        auto& all = NetNodeManager::allNodes;
        if (all.empty()) return nullptr;
        return all[std::uniform_int_distribution<size_t>(0, all.size() - 1)(rng)].get();
    }
    void answerAnyQuestion() {
        if (auto* q = dynamic_cast<Ngui_GenericYesNoDialog*>(NguiWindowManager::activeDialog())) q->ButtonPressed_Yes();
        NguiWindowManager::HideDialog();
    }
};

TEST_F(AdministrationJourneyTest, TheSamplePlayersNetworkLoadsWithItsHeadUpDisplay) {
    enterAsSample();
    EXPECT_GT(NetNodeManager::allNodes.size(), 10u);
    EXPECT_NE(NetNodeManager::coreNode(), nullptr);
    EXPECT_GT(PlayerInfo::currencyMax_gold, 0);
    EXPECT_EQ(visibleText("Gold/Amount"), ML::ToString(PlayerInfo::currency_gold()));
}

TEST_F(AdministrationJourneyTest, AfterALongRandomRunARestartShowsTheSameNetworkTimersAndBalances) {
    enterAsSample();
    const Snapshot start = snapshot();
    std::mt19937 rng(20261229);
    const NetNodeType buildable[] = {NetNodeType::Farm,          NetNodeType::BitcoinMine, NetNodeType::Database,
                                     NetNodeType::SecurityUnit1, NetNodeType::Scanner,     NetNodeType::Connection};
    for (int step = 0; step < 120; ++step) {
        NetNode* a = randomNode(rng);
        NetNode* b = randomNode(rng);
        switch (std::uniform_int_distribution<int>(0, 8)(rng)) {
        case 0:
            C::BuyAndBuildNewNode(buildable[rng() % std::size(buildable)], NodeConstructionBlocker::None);
            break;
        case 1:
            C::SelectNode(a, false);
            C::UpgradeSelectedNode();
            break;
        case 2:
            C::SelectNode(a, false);
            C::InstantUpgradeSelectedNode();
            break;
        case 3:
            C::SelectNode(a, false);
            C::FinishBuildingSelectedNode();
            break;
        case 4:
            C::SelectNode(a, false);
            C::CancelNodeUpgrade();
            break;
        case 5:
            C::SelectNode(a, false);
            C::RemoveSelectedNode();
            break;
        case 6:
            if (a && b) (a->HasNeighbor(b) ? C::RemoveConnection(a, b) : C::CreateConnection(a, b));
            break;
        case 7:
            if (a && a->buildTime() > 5) a->SetBuildersCount(a->numBuildersUsed() + 1);
            break;
        case 8:
            if (a && a->adminCtrl) a->adminCtrl->TryCollectCurrency(true);
            break;
        }
        answerAnyQuestion();
        settle();
        // Time passes: builds run, production grows.
        wait(std::uniform_real_distribution<double>(1, 40)(rng));
    }
    wait(7); // the last upload leaves 5 s after the last edit
    settle();
    const Snapshot before = snapshot();
    EXPECT_NE(before.nodes, start.nodes) << "the run built or removed nodes";
    EXPECT_NE(before.edges, start.edges) << "the run rewired the network";
    EXPECT_NE(before.gold, start.gold);
    restartGame();
    ASSERT_TRUE(waitForScene("MAIN_SCENE_administration", 60));
    ASSERT_TRUE(waitUntil([] { return C::instance && C::instance->netReady; }, "the load after the restart"));
    Snapshot after = snapshot();
    // A running build's seconds may differ by the one that passed while the game came back.
    for (auto& [id, t] : after.buildSeconds)
        if (before.buildSeconds.count(id) && std::abs(before.buildSeconds.at(id) - t) <= 2)
            t = before.buildSeconds.at(id);
    EXPECT_EQ(before, after) << "before:\n" << describe(before) << "\nafter:\n" << describe(after);
}

} // namespace
} // namespace zq::test

namespace zq::test {
namespace {

TEST_F(AdministrationJourneyTest, ByTapsAloneANodeIsBoughtAndItsMenuOpensItsInfo) {
    enterAsSample();
    tap("Shop");
    ASSERT_TRUE(
        waitUntil([] { return NguiWindowManager::GetActiveWindowType() == NguiWindowType::Administration_NodesShop; },
                  "the shop"));
    auto* shop = C::nodesShopWindow();
    ASSERT_NE(shop, nullptr);
    std::string buyable;
    for (int tab = 0; tab < 3 && buyable.empty(); ++tab) {
        const char* tabs[] = {"administration_shopBusiness", "administration_shopSecurity",
                              "administration_shopHacking"};
        if (tab > 0) tap(std::string("Tabs/") + ML::Text(tabs[tab]));
        wait(0.5);
        for (auto& item : shop->allNodesInventoryItems)
            if (item && item->GetConstructionBlocker() == NodeConstructionBlocker::None) {
                buyable = item->object().name();
                break;
            }
    }
    ASSERT_FALSE(buyable.empty()) << "the sample player can buy some node";
    const size_t nodes = NetNodeManager::allNodes.size();
    tap(buyable + "/Bckg");
    wait(0.5);
    tap(buyable + "/Buy");
    ASSERT_TRUE(waitUntil([&] { return NetNodeManager::allNodes.size() == nodes + 1 && !C::netManipulationDisabled; },
                          "the new node and its id"));
    EXPECT_FALSE(NguiWindowManager::SomeWindowVisible()) << "the shop closes after a purchase";
    EXPECT_GT(C::selectedNode->serverId, 0);

    // The new node's menu: info shows its window.
    wait(1);
    tap("NodeMenu/Info");
    EXPECT_TRUE(
        waitUntil([] { return NguiWindowManager::GetActiveWindowType() == NguiWindowType::Administration_NodeInfo; },
                  "the node info"));
}

TEST_F(AdministrationJourneyTest, TheBackKeyClosesTheWindowThenAsksAboutLeaving) {
    enterAsSample();
    tap("Shop");
    ASSERT_TRUE(waitUntil([] { return NguiWindowManager::SomeWindowVisible(); }, "the shop"));
    press(Key::Escape);
    ASSERT_TRUE(waitUntil([] { return !NguiWindowManager::SomeWindowVisible(); }, "the shop to close"));
    EXPECT_FALSE(NguiWindowManager::SomeDialogVisible());
    press(Key::Escape);
    ASSERT_TRUE(waitUntil([] { return NguiWindowManager::SomeDialogVisible(); }, "the question about leaving"));
    press(Key::Escape);
    ASSERT_TRUE(waitUntil([] { return !NguiWindowManager::SomeDialogVisible(); }, "the question to close"));
    EXPECT_EQ(SceneInfo::GetSceneType(), SceneType::Administration) << "a step back never leaves by itself";
}

} // namespace
} // namespace zq::test
