// The node edits of the administration scene: what each refuses with, what it changes before its request, and
// the replies that finish them.
#include "AdministrationFixture.h"
#include "administration/NetAdministrationControls.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "network/model/NetNodeManager.h"
#include "shell/start/SceneInfo.h"

namespace zq::test {
namespace {

using C = NetAdministrationControls;
using T = NetNodeType;

// Runs the node edits of NetAdministrationControls on small networks and compares levels, balances
// and sent requests before and after. A test loads nodes and edges, selects a node, calls the edit
// and answers the question if one comes up. Balances and levels change locally as soon as an edit
// goes through, so they are checked without a server reply; the creation test also plays the reply
// that gives the new node its id. The state is reached through statics, so a test begins with its
// own load.
class NodeEditsTest : public AdministrationFixture {};

TEST_F(NodeEditsTest, TheLoadAppliesThePlayerShieldAndStorageLimits) {
    // Set to something other than None beforehand, so that the None expected after the load proves
    // that the load clears it.
    C::reopenAfterReturning = C::ReopenAfterReturning::Hacks;
    Player p;
    p.shield = "9,100"; // no shield type 9: no shield, 100 s of cooldown
    // The second field is the percentile, read back below as 40.
    p.rank = "2,40";
    load(ring(), ringEdges(), p);
    EXPECT_EQ(SceneInfo::GetSceneType(), SceneType::Administration);
    EXPECT_EQ(PlayerInfo::login(), "Tester");
    EXPECT_EQ(PlayerInfo::currency_gold(), 900);
    EXPECT_EQ(PlayerInfo::numBuilders(), 2);
    EXPECT_FLOAT_EQ(PlayerInfo::remainingShieldTime(), 0);
    EXPECT_NEAR(PlayerInfo::remainingShieldCooldown(), 100, 0.1);
    EXPECT_EQ(PlayerInfo::currencyMax_gold, 1000 + 5000); // the Core and the Database
    EXPECT_EQ(PlayerInfo::maxReputation, 300);
    EXPECT_FLOAT_EQ(PlayerInfo::rankPercentile(), 40);
    EXPECT_EQ(C::reopenAfterReturning, C::ReopenAfterReturning::None);
    EXPECT_EQ(C::numTimesAdministrationVisited, 1);
    EXPECT_FALSE(C::netManipulationDisabled);
    EXPECT_EQ(NetNodeManager::allNodes.size(), 4u);
}

// Each row spoils one condition and leaves those of the rows before it met, so the toast tells
// which check refused. Gold 100 is below the Farm's price of 200, for example, while the later
// rows have 900 and fail on builders alone.
TEST_F(NodeEditsTest, BuildRefusalsComeInOrderAndChangeNothing) {
    struct Case {
        const char* what;
        bool awaiting;
        NodeConstructionBlocker blocker;
        // A negative builder count stands for that many builders owned and all of them busy; zero
        // or more is set as it is.
        int gold, builders;
        std::string toast;
    };
    const Case cases[] = {
        {"awaiting a creation", true, NodeConstructionBlocker::None, 900, 2,
         "toast_cannotEditNetwork_awaitingServerResponse"},
        {"a shop blocker", false, NodeConstructionBlocker::TooManyNodes, 900, 2, "cannotBuildNode_generalError"},
        {"too little gold", false, NodeConstructionBlocker::None, 100, 2, "toast_notEnoughResources"},
        {"no free builder", false, NodeConstructionBlocker::None, 900, 0, "toast_allThreadsBusy_canPurchaseMore"},
        {"none to buy", false, NodeConstructionBlocker::None, 900, -5, "toast_allThreadsBusy_cannotPurchaseMore"},
    };
    for (const Case& c : cases) {
        load();
        // -5: five builders, all there are, every one at work on the Core.
        PlayerInfo::setNumBuilders(c.builders < 0 ? 5 : c.builders);
        if (c.builders < 0) {
            node(1).setBuildTime(100);
            node(1).setNumBuildersUsed(5);
        }
        PlayerInfo::setCurrency_gold(c.gold);
        // Set by hand after the load, in place of a creation whose reply is still pending.
        C::netManipulationDisabled = c.awaiting;
        // Counted after the load, so that requests sent by the load itself don't blur the
        // comparison.
        const size_t sent = sentCount();
        C::BuyAndBuildNewNode(T::Farm, c.blocker);
        EXPECT_EQ(lastToast(), ML::Text(c.toast)) << c.what;
        EXPECT_EQ(NetNodeManager::allNodes.size(), 4u) << c.what;
        EXPECT_EQ(PlayerInfo::currency_gold(), c.gold) << c.what;
        EXPECT_EQ(sentCount(), sent) << c.what;
        // The flag is static and would otherwise stay set beyond this row.
        C::netManipulationDisabled = false;
    }
}

TEST_F(NodeEditsTest, ANewNodeHangsOnTheSelectionPaysAndBlocksEditsUntilItsIdArrives) {
    // A second Connection 5 hangs on the Farm 3, so the Farm may take a node although the Core is nearer.
    load(
        {{1, TypeId::Core}, {2, TypeId::Connection}, {3, TypeId::Farm}, {4, TypeId::Database}, {5, TypeId::Connection}},
        {{0, 1}, {0, 2}, {0, 3}, {2, 4}}, Player{});
    // The selection decides where the new node is attached: the Farm becomes its neighbour, as
    // checked below.
    C::SelectNode(&node(3), false);
    const int exp = PlayerInfo::experience();
    C::BuyAndBuildNewNode(T::Farm, NodeConstructionBlocker::None);
    ASSERT_EQ(NetNodeManager::allNodes.size(), 6u);
    // A successful build moves the selection to the new node, which is how the test gets hold of
    // it.
    NetNode* fresh = C::selectedNode.get();
    ASSERT_NE(fresh, nullptr);
    // -1 marks a node that the server has not named yet; the reply further down replaces it.
    EXPECT_EQ(fresh->serverId, -1);
    EXPECT_EQ(fresh->nodeType(), T::Farm);
    EXPECT_TRUE(fresh->HasNeighbor(&node(3)));
    EXPECT_GT(fresh->buildTime(), 59);
    // Price and experience are booked before any reply: 900 - 200 leaves 700 gold.
    EXPECT_EQ(PlayerInfo::currency_gold(), 900 - 200);
    EXPECT_EQ(PlayerInfo::experience(), exp + 10);
    EXPECT_TRUE(C::netManipulationDisabled);
    const int create = lastRequest("?create_node_and_update_net=1&id_player=42&id_node=11&net=");
    ASSERT_GE(create, 0);
    EXPECT_NE(request(static_cast<size_t>(create)).url.find("_@_"), std::string::npos)
        << request(static_cast<size_t>(create)).url;

    // Structural edits wait for the reply.
    C::SelectNode(&node(3), false);
    // The refusal has to come before the question, or the player could confirm a removal while the
    // new node has no id.
    C::RemoveSelectedNode();
    EXPECT_EQ(lastToast(), ML::Text("toast_cannotEditNetwork_awaitingServerResponse"));
    EXPECT_FALSE(questionShown());

    // The id is taken from the digits at the start of the reply, and its arrival also releases the
    // edit lock.
    reply(static_cast<size_t>(create), 200, "77ok");
    EXPECT_EQ(fresh->serverId, 77);
    EXPECT_FALSE(C::netManipulationDisabled);
}

TEST_F(NodeEditsTest, WithoutAFreeSlotWithinReachThereIsNowhereToBuild) {
    // The Core has its four edges; every other node lies two hops from the Connection, the reach.
    load({{1, TypeId::Core}, {2, TypeId::Connection}, {3, TypeId::Farm}, {4, TypeId::Database}, {5, TypeId::Sentry}},
         {{0, 1}, {0, 2}, {0, 3}, {0, 4}}, Player{});
    // The caller passes no blocker and the gold would cover the price, so the refusal can only
    // come from the search for a slot. It must come before the payment: the five nodes and 900
    // gold stay.
    C::BuyAndBuildNewNode(T::Farm, NodeConstructionBlocker::None);
    EXPECT_EQ(lastToast(), ML::Text("cannotCreateNewNode_nowhereToConnect"));
    EXPECT_EQ(NetNodeManager::allNodes.size(), 5u);
    EXPECT_EQ(PlayerInfo::currency_gold(), 900);
}

// Edges are pairs of zero-based positions in the node list, not ids: {2, 3} joins the Farm and the
// Database. Together with their Core edges this makes a loop, so one of those edges can go without
// cutting a node off. The Connection and the Sentry hang on the Core alone, and losing their edge
// would isolate them.
TEST_F(NodeEditsTest, InATutorialAFullNetworkGivesUpItsFirstRemovableEdge) {
    // The same full network; the Farm and the Database also link up, so the Core may lose its Database edge.
    load({{1, TypeId::Core}, {2, TypeId::Connection}, {3, TypeId::Farm}, {4, TypeId::Database}, {5, TypeId::Sentry}},
         {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {2, 3}}, Player{}, SceneType::Tutorial_B);
    const size_t before = NetNodeManager::allNodes.size();
    C::BuyAndBuildNewNode(T::Farm, NodeConstructionBlocker::None);
    ASSERT_EQ(NetNodeManager::allNodes.size(), before + 1);
    NetNode* fresh = C::selectedNode.get();
    ASSERT_NE(fresh, nullptr);
    // One neighbour only: the freed slot is used once, and the new node is not tied to both ends
    // of the edge given up.
    EXPECT_EQ(fresh->NeighborCount(), 1);
    EXPECT_GE(lastRequest("?create_node_and_update_net=1"), 0);
}

TEST_F(NodeEditsTest, AnUpgradeCollectsPaysAndRunsItsBuild) {
    load();
    // Fixes the balance after the load, so that the payment can be checked as an exact number.
    PlayerInfo::setCurrency_gold(900);
    NetNode& core = node(1);
    C::SelectNode(&core, false);
    const int exp = PlayerInfo::experience();
    C::UpgradeSelectedNode();
    // While an upgrade runs, levelRaw() already gives the target level and level() still the one
    // in effect, here 2 and 1.
    EXPECT_EQ(core.levelRaw(), 2);
    EXPECT_EQ(core.level(), 1);
    EXPECT_NEAR(core.buildTime(), 600, 0.1);
    EXPECT_EQ(PlayerInfo::currency_gold(), 900 - 500);
    EXPECT_EQ(PlayerInfo::experience(), exp + 50);
    EXPECT_GE(lastRequest("?upgrade_node=1&id=1"), 0);

    // Building already: nothing more.
    const size_t sent = sentCount();
    // The second call ends without a request, so tapping twice can't pay twice.
    C::UpgradeSelectedNode();
    EXPECT_EQ(sentCount(), sent);
}

TEST_F(NodeEditsTest, CancellingGivesHalfBackAndStoresTheLoweredCoreLevel) {
    // The node fields are id, type, level, seconds and builders. Negative seconds are build time
    // left, so the Core is on its way to level 2 with 300 s to go; positive seconds are time since
    // the build ended.
    load({{1, TypeId::Core, 2, -300, 1}, {2, TypeId::Connection}, {3, TypeId::Farm}, {4, TypeId::Database}},
         ringEdges(), Player{});
    NetNode& core = node(1);
    ASSERT_TRUE(core.buildTime() > 5);
    C::SelectNode(&core, false);
    const int exp = PlayerInfo::experience(), gold = PlayerInfo::currency_gold();
    C::CancelNodeUpgrade();
    answerYes();
    EXPECT_EQ(core.levelRaw(), 1);
    EXPECT_LE(core.buildTime(), 0);
    // The upgrade's whole 50 experience is taken back, but only half of its 500 gold returns.
    EXPECT_EQ(PlayerInfo::experience(), exp - 50);
    EXPECT_EQ(PlayerInfo::currency_gold(), gold + 250);
    EXPECT_EQ(Persistence::GetLastKnownCoreLevel(), 1);
    EXPECT_GE(lastRequest("?node_cancel=1&id=1"), 0);
}

TEST_F(NodeEditsTest, AFirstBuildOrOneAboutToEndIsNotCancelled) {
    for (int left : {300, 4}) {
        load({{1, TypeId::Core, 2, -left, 1}, {2, TypeId::Connection}, {3, TypeId::Farm, 1, -300, 1}}, {{0, 1}, {0, 2}},
             Player{});
        // With 300 the Farm is chosen, whose first level is under construction and leaves no lower
        // level to return to. With 4 it is the Core, whose upgrade could be cancelled but for the
        // few seconds left.
        C::SelectNode(&node(left == 300 ? 3 : 1), false);
        C::CancelNodeUpgrade();
        EXPECT_FALSE(questionShown()) << left;
    }
}

TEST_F(NodeEditsTest, RemovalTakesBackEveryLevelsExperienceAndRefundsHalfTheLast) {
    load({{1, TypeId::Core}, {2, TypeId::Connection}, {3, TypeId::Farm, 2}, {4, TypeId::Database}},
         {{0, 1}, {0, 2}, {0, 3}}, Player{});
    C::SelectNode(&node(3), false);
    const int exp = PlayerInfo::experience(), gold = PlayerInfo::currency_gold();
    C::RemoveSelectedNode();
    answerYes();
    EXPECT_EQ(NetNodeManager::allNodes.size(), 3u);
    // Level 1 gave 10 and level 2 gave 20, so both go. The refund looks at the last level only:
    // half of 400 is 200.
    EXPECT_EQ(PlayerInfo::experience(), exp - 10 - 20);
    EXPECT_EQ(PlayerInfo::currency_gold(), gold + 200);
    const int removal = lastRequest("?node_delete_net_update=1&id_player=42&id=3&net=");
    ASSERT_GE(removal, 0);
    EXPECT_EQ(request(static_cast<size_t>(removal)).url.find("3_&"), std::string::npos)
        << request(static_cast<size_t>(removal)).url;
    EXPECT_EQ(C::selectedNode.get(), nullptr);
}

TEST_F(NodeEditsTest, AnInstantUpgradeRefusedForCreditsLeavesProductionAndBalancesAsTheyWere) {
    // The Core's level 2 takes 600 s: floor(20.4 x (1/6)^0.789) = 4 credits.
    Player p;
    // One credit short of the price, while the 900 gold would cover the 500.
    p.credits = 3;
    load(ring(), ringEdges(), p);
    NetNode& farm = node(3);
    C::SelectNode(&node(1), false);
    C::InstantUpgradeSelectedNode();
    EXPECT_EQ(node(1).levelRaw(), 1);
    EXPECT_EQ(PlayerInfo::currency_gold(), 900);
    EXPECT_EQ(PlayerInfo::currency_credits(), 3);
    EXPECT_EQ(requests("node_upgrade_and_finish"), 0);

    PlayerInfo::setCurrency_credits(50);
    const int exp = PlayerInfo::experience();
    const float farmTime = farm.buildTime();
    // Same scene and same call as before; only the credits differ. At this price no question has
    // to be answered.
    C::InstantUpgradeSelectedNode();
    EXPECT_EQ(node(1).levelRaw(), 2);
    EXPECT_LE(node(1).buildTime(), 0);
    EXPECT_EQ(PlayerInfo::currency_gold(), 900 - 500);
    EXPECT_EQ(PlayerInfo::currency_credits(), 50 - 4);
    // The ordinary upgrade adds its 50 experience at once, whereas this path leaves the local
    // figure alone.
    EXPECT_EQ(PlayerInfo::experience(), exp);
    EXPECT_FLOAT_EQ(farm.buildTime(), farmTime) << "only the upgraded node collects";
    EXPECT_GE(lastRequest("?node_upgrade_and_finish=1&id=1"), 0);
}

TEST_F(NodeEditsTest, AnInstantUpgradeRefusedForCreditsCollectsNothing) {
    // The Farm holds an hour's 100 gold, which must stay in it while the upgrade is refused.
    Player p;
    p.credits = 0;
    load({{1, TypeId::Core, 2}, {2, TypeId::Connection}, {3, TypeId::Farm, 1, 3600}}, {{0, 1}, {0, 2}}, p);
    passTime(4); // production waits for a few quiet seconds after the load
    NetNode& farm = node(3);
    // For a finished node buildTime() serves as the production clock, and collecting would move
    // it. With the Farm's 100 gold collected, the balance would read 1000 instead of 900.
    const float clock = farm.buildTime();
    C::SelectNode(&farm, false);
    C::InstantUpgradeSelectedNode();
    EXPECT_EQ(farm.levelRaw(), 1);
    EXPECT_EQ(PlayerInfo::currency_gold(), 900);
    EXPECT_FLOAT_EQ(farm.buildTime(), clock);
    EXPECT_EQ(requests("node_upgrade_and_finish"), 0);
}

TEST_F(NodeEditsTest, AnInstantUpgradeConfirmedAfterTheCreditsFellChangesNothing) {
    // The dialog offered the Core's level 2 for 4 credits; only 3 are left when yes is pressed.
    Player p;
    p.credits = 3;
    load(ring(), ringEdges(), p);
    C::SelectNode(&node(1), false);
    // Calls the dialog's yes handler directly with the prices it was opened with. The handler has
    // to compare them with the present balance again, because credits can be spent while the
    // dialog is open.
    controls->ConfirmInstantUpgradeSelectedNode(500, CurrencyType::Gold, 4);
    EXPECT_EQ(node(1).levelRaw(), 1);
    EXPECT_EQ(PlayerInfo::currency_gold(), 900);
    EXPECT_EQ(PlayerInfo::currency_credits(), 3);
    EXPECT_EQ(requests("node_upgrade_and_finish"), 0);
}

TEST_F(NodeEditsTest, FinishingAsksFromTenCredits) {
    // 30 s with one builder cost 1 credit; 3000 s cost floor(20.4 x (5/6)^0.789) = 17.
    for (int left : {30, 3000}) {
        load({{1, TypeId::Core}, {2, TypeId::Connection}, {3, TypeId::Farm, 1, -left, 1}}, {{0, 1}, {0, 2}}, Player{});
        const int before = requests("?finish_node=1&id=3");
        C::SelectNode(&node(3), false);
        C::FinishBuildingSelectedNode();
        // At 17 credits nothing may be sent before the yes; at 1 credit the build finishes without
        // an answer.
        if (left == 3000) {
            EXPECT_TRUE(questionShown());
            EXPECT_EQ(requests("?finish_node=1&id=3"), before);
            answerYes();
        }
        EXPECT_LE(node(3).buildTime(), 0) << left;
        EXPECT_EQ(PlayerInfo::currency_credits(), 50 - (left == 30 ? 1 : 17)) << left;
        EXPECT_EQ(requests("?finish_node=1&id=3"), before + 1) << left;
    }
}

} // namespace
} // namespace zq::test
