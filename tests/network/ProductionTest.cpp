// Currency production of Server Farms and B-coin Mines, its collection, and the build overlay's end.
#include <fmt/format.h>

#include "NetworkFixture.h"
#include "administration/Ngui_Administration_BuildProgressIndicator.h"
#include "core/state/PlayerInfo.h"
#include "network/behaviour/NetNodeAdminController.h"
#include "network/model/NetBuilder.h"
#include "network/model/NetNodeManager.h"
#include "network/tables/NetNodeSettings.h"
#include "platform/scene/SceneObject.h"
#include "world/TutorialGControls.h"

namespace zq::test {
namespace {

using Production = NetNodeSpecialAdminProperties_NodeWithCurrencyProduction;

// Builds a small net whose Farm finished, or will finish, at a chosen moment, and follows its gold
// from the node to the player's balance and on to the server's answer. The amount held follows
// from the time since the build ended, so tests set it by choosing that time or letting time pass.
// Collecting changes the balance at once and sends a request, and the reply may then correct the
// balance. PlayerInfo is shared static state, so each test sets the balances and limits it relies
// on after the net is built.
class ProductionTest : public NetworkFixture {
protected:
    // Connection 2 - Core 1 - Farm 3 (100 gold per hour, holds 1000), finished `secondsAgo` ago.
    void buildFarm(int secondsAgo, SceneType scene = SceneType::Administration, int farmLevel = 1) {
        ASSERT_TRUE(build(scene, {{1, TypeId::Core}, {2, TypeId::Connection}, {3, TypeId::Farm, farmLevel, secondsAgo}},
                          {{0, 1}, {0, 2}}));
        // The gold limit also depends on the nodes, as the Database test shows, so it is set after
        // the build.
        PlayerInfo::currencyMax_gold = 1000;
        PlayerInfo::setCurrency_gold(0);
    }
    // The node is looked up on each call, so the result follows a rebuilt net. The cast gives null
    // for a node whose special part produces no currency.
    static Production* production() { return dynamic_cast<Production*>(node(3).adminCtrl->specialProps.get()); }
    static int held() { return production()->GetActualCurrencyAmount(); }
};

TEST_F(ProductionTest, ProductionAccruesUpToTheCapacity) {
    // At 100 per hour, 35 seconds make 0.97, which counts as 0, and 36000 seconds make exactly the
    // capacity of 1000. -50 is a farm with 50 seconds still to build.
    struct Case {
        int secondsAgo, expected;
    } cases[] = {{3600, 100}, {35, 0}, {36000, 1000}, {-50, 0}};
    for (auto& c : cases) {
        buildFarm(c.secondsAgo);
        EXPECT_EQ(held(), c.expected) << c.secondsAgo;
    }
    buildFarm(3600);
    pump(36);
    EXPECT_EQ(held(), 101);
}

TEST_F(ProductionTest, CollectingNeedsHalfAPercentAndThreeQuietSeconds) {
    buildFarm(179); // 4.97: not yet 5 of 1000
    EXPECT_FALSE(production()->CanCollectCurrency());
    EXPECT_FALSE(node(3).adminCtrl->TryCollectCurrency(true));
    // 181 seconds make 5.03, and the whole 5 is collected. The refused attempt two seconds earlier
    // did not start the pause, or this one would fail.
    pump(2);
    EXPECT_TRUE(production()->CanCollectCurrency());
    EXPECT_TRUE(node(3).adminCtrl->TryCollectCurrency(true));
    EXPECT_EQ(PlayerInfo::currency_gold(), 5);
    EXPECT_EQ(held(), 0);

    // A negative build time lies in the past: the farm holds 100 again, so only the pause can
    // refuse the next attempt. It is refused after 2.9 seconds and allowed after 3.1.
    node(3).setBuildTime(-3600);
    passTime(2.9);
    EXPECT_FALSE(node(3).adminCtrl->TryCollectCurrency(true));
    passTime(0.2);
    EXPECT_TRUE(node(3).adminCtrl->TryCollectCurrency(true));
    EXPECT_EQ(PlayerInfo::currency_gold(), 105);
}

TEST_F(ProductionTest, WhatDoesNotFitStaysInTheNode) {
    buildFarm(1800); // holds 50
    PlayerInfo::currencyMax_gold = 130;
    PlayerInfo::setCurrency_gold(100);
    EXPECT_TRUE(node(3).adminCtrl->TryCollectCurrency(false));
    EXPECT_EQ(PlayerInfo::currency_gold(), 130);
    // Only 30 of the 50 fit under the limit. The 20 left over are kept by moving the build time:
    // 20 at 100 per hour is 720 seconds of production.
    EXPECT_NEAR(node(3).buildTime(), -720, 0.01);
    EXPECT_EQ(held(), 20);
}

TEST_F(ProductionTest, ABalanceAboveItsLimitGainsNothing) {
    buildFarm(1800);
    PlayerInfo::currencyMax_gold = 130;
    PlayerInfo::setCurrency_gold(200);
    size_t sent = sentCount();
    EXPECT_TRUE(node(3).adminCtrl->TryCollectCurrency(true));
    EXPECT_EQ(PlayerInfo::currency_gold(), 200);
    EXPECT_EQ(held(), 50);
    // A request goes out even though nothing was gained, unlike the case of a balance exactly at
    // its limit.
    EXPECT_EQ(sentCount(), sent + 1);
}

TEST_F(ProductionTest, AFullStorageCollectsNothingAndSendsNothing) {
    buildFarm(1800);
    PlayerInfo::currencyMax_gold = 130;
    PlayerInfo::setCurrency_gold(130);
    size_t sent = sentCount();
    EXPECT_TRUE(node(3).adminCtrl->TryCollectCurrency(true));
    EXPECT_EQ(held(), 50);
    EXPECT_EQ(sentCount(), sent);
    // The pause starts all the same.
    EXPECT_FALSE(production()->CanCollectCurrency());
}

TEST_F(ProductionTest, TheServerSetsTheBalance) {
    buildFarm(3600);
    size_t sent = sentCount();
    ASSERT_TRUE(node(3).adminCtrl->TryCollectCurrency(true));
    ASSERT_EQ(sentCount(), sent + 1);
    EXPECT_NE(request(sent).url.find("?collect=1&id_node=3"), std::string::npos);
    // Each pair is a currency and its new balance, 0 for gold and 1 for B-coins. The balance is
    // taken even above the local limit of 1000, and the second pair changes nothing.
    reply(sent, 200, "0,1500;1,70;");
    EXPECT_EQ(PlayerInfo::currency_gold(), 1500);
    EXPECT_EQ(PlayerInfo::currency_bitcoins(), 0);

    node(3).adminCtrl->ProcessNetResult_CollectProducedCurrency("1,70;0,5", nullptr, {},
                                                                PlayerInfo::balanceChanges(CurrencyType::Bitcoins));
    EXPECT_EQ(PlayerInfo::currency_bitcoins(), 70);
    EXPECT_EQ(PlayerInfo::currency_gold(), 1500);
    node(3).adminCtrl->ProcessNetResult_CollectProducedCurrency("2,9", nullptr, {},
                                                                PlayerInfo::balanceChanges(CurrencyType::Credits));
    EXPECT_EQ(PlayerInfo::currency_gold(), 1500);
}

// Replies come back in any order. A balance older than a change made or answered since its request went out is
// not shown; the administration load is asked for the gold and credits, and its balances are taken.
TEST_F(ProductionTest, ABalanceOlderThanALaterChangeIsAskedAgain) {
    // Gives the positions of all administration loads sent so far. It searches again on each call,
    // so a load sent after a reply is found.
    auto loads = [this] {
        std::vector<size_t> out;
        for (size_t i = 0; i < sentCount(); ++i)
            if (request(i).url.find("?net_get_for_maintenance=1") != std::string::npos) out.push_back(i);
        return out;
    };
    // The collect's gold against a later purchase of gold: the server ran the collect first.
    buildFarm(3600);
    PlayerInfo::setCurrency_credits(1000);
    ASSERT_TRUE(node(3).adminCtrl->TryCollectCurrency(true));
    const size_t collect = sentCount() - 1;
    ASSERT_EQ(PlayerInfo::BuyCurrency(CurrencyType::Gold, 10), 0);
    const size_t purchase = sentCount() - 1;
    ASSERT_EQ(PlayerInfo::currency_gold(), 200);
    const int credits = PlayerInfo::currency_credits();
    reply(purchase, 200, fmt::format("{},200;", credits));
    // This 100 was true before the purchase added its own 100. Showing it would undo the purchase
    // on screen, so a load is sent instead.
    reply(collect, 200, "0,100;");
    EXPECT_EQ(PlayerInfo::currency_gold(), 200);
    ASSERT_EQ(loads().size(), 1u);
    // The third field is the gold and the fifth the credits. Nothing has changed since this load
    // went out, so both are taken.
    reply(loads()[0], 200, "x@x@42,me,260,0,940,0,0,0,0,0,0,0,0,0,0;@x");
    EXPECT_EQ(PlayerInfo::currency_gold(), 260);
    EXPECT_EQ(PlayerInfo::currency_credits(), 940);

    // The credits of an earlier purchase against a later one, answered first; a load that a change overtook
    // is asked again.
    PlayerInfo::setCurrency_gold(0);
    ASSERT_EQ(PlayerInfo::BuyCurrency(CurrencyType::Gold, 10), 0);
    const size_t first = sentCount() - 1;
    ASSERT_EQ(PlayerInfo::BuyCurrency(CurrencyType::Gold, 10), 0);
    const size_t second = sentCount() - 1;
    const int afterBoth = PlayerInfo::currency_credits();
    reply(second, 200, fmt::format("{},200;", afterBoth));
    // The 7 extra credits make the late reply differ from the balance, so taking it by mistake
    // would show.
    reply(first, 200, fmt::format("{},100;", afterBoth + 7));
    EXPECT_EQ(PlayerInfo::currency_credits(), afterBoth);
    EXPECT_EQ(PlayerInfo::currency_gold(), 200);
    ASSERT_GE(loads().size(), 2u);
    const size_t load = loads().back();
    // This change overtakes the load for gold only: the reply's 200 gold is dropped, its 1 credit
    // is taken, and another load goes out.
    PlayerInfo::setCurrency_gold(210);
    reply(load, 200, "x@x@42,me,200,0,1,0,0,0,0,0,0,0,0,0,0;@x");
    EXPECT_EQ(PlayerInfo::currency_gold(), 210);
    EXPECT_EQ(PlayerInfo::currency_credits(), 1);
    EXPECT_GT(loads().back(), load);
}

TEST_F(ProductionTest, TutorialScenesShowNoProduction) {
    for (SceneType scene : {SceneType::Tutorial_B, SceneType::Tutorial_D, SceneType::SkinPreview}) {
        buildFarm(3600, scene);
        EXPECT_FALSE(production()->CanShowBasedOnScene());
        EXPECT_FALSE(node(3).adminCtrl->TryCollectCurrency(true));
    }
    buildFarm(3600, SceneType::Tutorial_G);
    EXPECT_FALSE(node(3).adminCtrl->TryCollectCurrency(true));
    // The farm is not rebuilt, so the flag alone turns the refusal into a collection.
    TutorialGControls::canShowProductionIndicators = true;
    EXPECT_TRUE(node(3).adminCtrl->TryCollectCurrency(true));
}

TEST_F(ProductionTest, AnUpgradedFarmProducesAtItsNewLevel) {
    // The upgrade to level 2 has 10 seconds to run. Until it ends the farm keeps the speed and
    // capacity of level 1.
    buildFarm(-10, SceneType::Administration, 2);
    EXPECT_NEAR(production()->productionSpeedPerSecond, 100.0f / 3600, 1e-6);
    EXPECT_EQ(production()->maxCapacity, 1000);
    pump(10.1);
    EXPECT_FALSE(node(3).buildingInProgress);
    EXPECT_NEAR(production()->productionSpeedPerSecond, 200.0f / 3600, 1e-6);
    EXPECT_EQ(production()->maxCapacity, 2000);
}

TEST_F(ProductionTest, AFinishedDatabaseRaisesTheGoldLimitWhenItsOverlayGoes) {
    enterScene(SceneType::Administration);
    auto& settings = NetNodeSettings::CheckInstance();
    // Settings belong to the scene, so the overlay's maker is set after entering it and before the
    // net is built. The build helper enters a scene itself and leaves no room for this step.
    settings.buildProgressIndicator_Inspector = [](SceneObject* parent) -> SceneObject& {
        SceneObject& o = Engine::createObject("BuildProgress", parent);
        o.addComponent<Ngui_Administration_BuildProgressIndicator>();
        return o;
    };
    NetBuilder::BuildNet(
        text({{1, TypeId::Core}, {2, TypeId::Connection}, {4, TypeId::Database, 1, -1, 1}}, {{0, 1}, {0, 2}}));
    pump(0.05);
    EXPECT_TRUE(node(4).adminCtrl->buildProgressIndicator);
    EXPECT_EQ(PlayerInfo::currencyMax_gold, 1000); // the Core alone
    pump(1);
    EXPECT_FALSE(node(4).adminCtrl->buildProgressIndicator);
    // The finished Database adds 5000 to the Core's 1000.
    EXPECT_EQ(PlayerInfo::currencyMax_gold, 6000);
}

} // namespace
} // namespace zq::test
