// The administration windows' rules: the shop's blockers and labels, the storage offers, the statistics texts,
// the builder button and the build overlay, and the head-up counters.
#include "AdministrationFixture.h"
#include "administration/ISpecialOffer.h"
#include "administration/Ngui_Administration_BuildProgressIndicator.h"
#include "administration/Ngui_Administration_BuyBuilderButton.h"
#include "administration/Ngui_Administration_FillStoragesWindow.h"
#include "administration/Ngui_Administration_NodesShopWindow.h"
#include "administration/Ngui_Administration_PlayerStatsWindow.h"
#include "administration/Ngui_Administration_RemainingSpecialOfferIndicator.h"
#include "core/state/PlayerInfo.h"
#include "core/state/Rank.h"
#include "core/text/ML.h"
#include "devtools/MissionEditorControls.h"
#include "network/model/NetNodeManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiTweens.h"
#include "platform/ui/Widget.h"
#include "services/IAPManager.h"

namespace zq::test {
namespace {

using T = NetNodeType;
using B = NodeConstructionBlocker;

// The tests build each window from bare scene objects, wire its labels, sprites and widgets by
// hand, and then call the window's own methods or pump frames. The loaded world and PlayerInfo are
// the state these windows read, so load comes first in the tests that create one.
class WindowsTest : public AdministrationFixture {
protected:
    // Makes a new item per call, judged by the gold and nodes of that moment, so a test changes
    // the state first and calls this afterwards. The label is attached before Init, and the count
    // handed to UpdateInstancesAvailable is looked up with the type's numeric value as index.
    Ngui_Administration_NodesShopItem& shopItem(T type) {
        auto& o = Engine::createObject("Item");
        auto& item = o.addComponent<Ngui_Administration_NodesShopItem>();
        item.priceBlockerLabel = &Engine::createObject("Price", &o).addComponent<Label>();
        item.Init(type);
        const std::vector<int> counts = NetNodeManager::GetNodeTypesCount();
        item.UpdateInstancesAvailable(counts[static_cast<size_t>(type)]);
        return item;
    }
};

TEST_F(WindowsTest, ShopItemsTellWhyTheyCannotBeBought) {
    load(); // Core level 1, one Farm of two, one Database of one, 900 gold
    struct Case {
        T type;
        int gold;
        B blocker;
        std::string label;
    };
    // The label keeps the price when gold is short or no instance is left, and gives way to a
    // reason when the Core is too low. A Farm costs 200, so 900 gold buys it and 100 does not. The
    // Database's 300 would be affordable at 900, which leaves the used-up instance as the one
    // obstacle.
    const Case cases[] = {
        {T::Farm, 900, B::None, "{$} 200"},
        {T::Farm, 100, B::LowResources, "{$} 200"},
        {T::Database, 900, B::NoInstancesLeft, "{$} 300"},
        {T::Scanner, 900, B::LowCoreLevel, ML::Text("cannotBuildNode_lowCoreLevel_level", 2)},
    };
    for (const Case& c : cases) {
        PlayerInfo::setCurrency_gold(c.gold);
        auto& item = shopItem(c.type);
        EXPECT_EQ(item.GetConstructionBlocker(), c.blocker) << static_cast<int>(c.type);
        EXPECT_EQ(item.priceBlockerLabel->text(), c.label) << static_cast<int>(c.type);
    }
    // Ten nodes fill a level-1 Core: every other item says so.
    PlayerInfo::setCurrency_gold(900);
    // The count is read again before each round, so the number of extra nodes adapts to what the
    // loaded ring already holds. Ids climb from 10 to give each extra its own, and type and id are
    // set before Init.
    for (int id = 10; NetNodeManager::NonConnectionNodesCount() < 10; ++id) {
        auto& o = Engine::createObject("extra");
        auto& n = o.addComponent<NetNode_Basic>();
        n.setNodeType(T::SecurityUnit1);
        n.serverId = id;
        n.Init();
    }
    // The same Farm at the same 900 gold had no blocker above, so the full Core alone causes this
    // one. Here the reason replaces the price.
    auto& farm = shopItem(T::Farm);
    EXPECT_EQ(farm.GetConstructionBlocker(), B::TooManyNodes);
    EXPECT_EQ(farm.priceBlockerLabel->text(), ML::Text("cannotBuildNode_tooManyNodes"));
}

TEST_F(WindowsTest, TheEditorWithoutLimitsSellsAnyNodeAndTheStoreWaitsUntilReady) {
    load(ring(), ringEdges(), Player{}, SceneType::MissionEditor_Administration);
    // The flag is static and outlives the test, so it is set back below. The checks are EXPECTs,
    // which do not leave the test on failure, so that reset is still reached.
    MissionEditorControls::ignoreLimitations = true;
    EXPECT_EQ(shopItem(T::Scanner).GetConstructionBlocker(), B::None);
    MissionEditorControls::ignoreLimitations = false;
    EXPECT_EQ(shopItem(T::Scanner).GetConstructionBlocker(), B::LowCoreLevel);

    // A credit pack the store has not priced yet cannot be bought and says so.
    auto& o = Engine::createObject("Pack");
    // A pack is set up by InitBlackMarket in place of Init and gets no instance count, which is
    // why shopItem cannot be used. It shares the NoInstancesLeft blocker with nodes, but its label
    // shows dashes because there is no price to print.
    auto& pack = o.addComponent<Ngui_Administration_NodesShopItem>();
    pack.priceBlockerLabel = &Engine::createObject("Price", &o).addComponent<Label>();
    pack.InitBlackMarket(IAPManager::iapItems().front());
    EXPECT_EQ(pack.GetConstructionBlocker(), B::NoInstancesLeft);
    EXPECT_EQ(pack.priceBlockerLabel->text(), "---");
}

TEST_F(WindowsTest, StorageOffersAreTheirShareOfTheLimitAndOnlyWhenItFits) {
    Player p;
    p.gold = 5100; // of 6000: 900 free
    load(ring(), ringEdges(), p);
    auto& o = Engine::createObject("Fill");
    auto& window = o.addComponent<Ngui_Administration_FillStoragesWindow>();
    // Refresh writes the amount into one part and dims the other, so both are attached to each
    // offer beforehand.
    for (auto& offer : window.offers) {
        offer.amount = &Engine::createObject("Amount", &o).addComponent<Label>();
        offer.widget = &Engine::createObject("Widget", &o).addComponent<Widget>();
    }
    // The currency is a static choice shared by the class and is made before Refresh, which works
    // out the offers from it.
    Ngui_Administration_FillStoragesWindow::currency = CurrencyType::Gold;
    window.Refresh(true);
    // The first three are 10, 25 and 50 percent of the 6000 limit, and the last is whatever is
    // still free, 6000 - 5100 = 900. Only 600 and 900 fit into the free 900, so 1500 and 3000 are
    // dimmed to 0.2.
    const char* amounts[] = {"600 {$}", "1 500 {$}", "3 000 {$}", "900 {$}"};
    const float alphas[] = {1, 0.2f, 0.2f, 1};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(window.offers[i].amount->text(), amounts[i]) << i;
        EXPECT_FLOAT_EQ(window.offers[i].widget->alpha(), alphas[i]) << i;
    }
}

TEST_F(WindowsTest, StatisticsTexts) {
    using W = Ngui_Administration_PlayerStatsWindow;
    // Wins come first and the rate is taken over both numbers: 3 / (3 + 1) = 75%.
    EXPECT_EQ(W::WinRateText(3, 1), "75%");
    EXPECT_EQ(W::WinRateText(1, 7), "12%"); // 12.5 to the even neighbour
    // With no games there is nothing to divide by, so dashes stand in for a rate.
    EXPECT_EQ(W::WinRateText(0, 0), "---");
    // A percentile as high as 99.5 yields no text, while 12.5 is printed with its decimal. The
    // point where the text stops is not pinned down here.
    EXPECT_EQ(W::PercentileText(99.5f), "");
    EXPECT_EQ(W::PercentileText(12.5f), ML::Text("playerStats_rankedPercentile", "12.5%"));
    // A bound left at its default is omitted together with its arrow. Demotion is written first
    // with a down arrow, promotion second with an up arrow, and four spaces part them when both
    // exist. Thousands are split by a space.
    Rank top;
    top.demoteRep = 2500;
    EXPECT_EQ(W::RankRangeText(top), "2 500 \u25BC");
    Rank first;
    first.promoteToNextRankRep = 100;
    EXPECT_EQ(W::RankRangeText(first), "100 \u25B2");
    first.demoteRep = 40;
    EXPECT_EQ(W::RankRangeText(first), "40 \u25BC    100 \u25B2");
}

TEST_F(WindowsTest, TheBuilderButtonBuysOnceAtATimeAndHidesAtTheMaximum) {
    Player p;
    // One below the maximum of five, so a single purchase reaches it and must hide the button.
    p.builders = 4;
    p.credits = 900;
    load(ring(), ringEdges(), p);
    auto& o = Engine::createObject("Buy");
    auto& buy = o.addComponent<Ngui_Administration_BuyBuilderButton>();
    buy.OnClick();
    ASSERT_TRUE(questionShown());
    answerYes();
    // The 800 credits are taken as soon as the question is answered, before the server has
    // replied. From then until the reply, processing makes a further click do nothing.
    EXPECT_EQ(PlayerInfo::currency_credits(), 900 - 800);
    EXPECT_TRUE(buy.processing);
    buy.OnClick();
    EXPECT_FALSE(questionShown()) << "a purchase is pending";
    const int at = lastRequest("?player_buy_builder&id=42");
    // Stops here when the request was not sent, since a negative index cast to size_t would become
    // a huge one.
    ASSERT_GE(at, 0);
    reply(static_cast<size_t>(at), 200, "ok");
    // The builder is counted once the server's ok arrives, and reaching five switches the button's
    // object off.
    EXPECT_EQ(PlayerInfo::numBuilders(), 5);
    EXPECT_FALSE(o.activeSelf());
}

TEST_F(WindowsTest, TheBuildOverlayAddsABuilderOrGoesBackToOne) {
    Player p;
    p.builders = 3;
    load({{1, TypeId::Core}, {2, TypeId::Connection}, {3, TypeId::Farm, 1, -600, 1}, {4, TypeId::Database, 1, -600, 1}},
         ringEdges(), p);
    auto& o = Engine::createObject("Overlay");
    auto& overlay = o.addComponent<Ngui_Administration_BuildProgressIndicator>();
    // Five boxes stand for the five possible builders. Those beyond the three owned must show as
    // locked.
    for (int i = 0; i < 5; ++i)
        overlay.buildersIndicators.emplace_back(&Engine::createObject("Box", &o).addComponent<Sprite>());
    overlay.associatedNode = &node(3);
    overlay.OnClick(); // 2 of 3 in use: one more
    EXPECT_EQ(node(3).numBuildersUsed(), 2);
    overlay.Refresh();
    // The full boxes count this node's own builders, not those busy elsewhere. The Farm has 2 and
    // the Database holds the third, yet the third box is drawn empty. Compare the head-up boxes
    // further down, which cover the whole base.
    const char* boxes[] = {"builders_counter_box_full", "builders_counter_box_full", "builders_counter_box_empty",
                           "builders_counter_box_locked", "builders_counter_box_locked"};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(overlay.buildersIndicators[i]->spriteName(), boxes[i]) << i;
    // Farm 2 plus Database 1 makes 3 of 3, so the click cannot add a builder and drops the Farm to
    // one instead.
    overlay.OnClick(); // none free: back to one
    EXPECT_EQ(node(3).numBuildersUsed(), 1);
}

} // namespace
} // namespace zq::test

namespace zq::test {
namespace {

using C = NetAdministrationControls;

class HeadUpDisplayTest : public AdministrationFixture {};

TEST_F(HeadUpDisplayTest, TheFirstAmountShowsAtOnceAndLaterOnesCountUp) {
    load();
    auto& label = Engine::createObject("Gold").addComponent<Label>();
    controls->currencyGoldLabel = &label;
    // A last value of -1 means no amount has been shown yet, so the first refresh writes 900
    // without counting up to it.
    controls->currencyUIUpdate_Gold_LastVal = -1;
    C::RefreshPlayerInfoIndicators();
    EXPECT_EQ(label.text(), "900");
    PlayerInfo::setCurrency_gold(1900);
    // Two short frames land in the middle of the count. The strict bounds below fail both if the
    // label jumps straight to 1900 and if it does not move.
    pump(0.05);
    pump(0.05);
    std::string digits = label.text();
    // stoi stops at the first space, so "1 234" would be read as 1 unless the thousands gap is
    // removed.
    std::erase(digits, ' ');
    const int shown = std::stoi(digits);
    EXPECT_GT(shown, 900);
    EXPECT_LT(shown, 1900);
    passTime(0.4);
    EXPECT_EQ(label.text(), "1 900");
}

TEST_F(HeadUpDisplayTest, BuilderBoxesAndTheNodeCounter) {
    Player p;
    p.builders = 3;
    // One node is being built with one builder, so one of the three owned boxes is full. The
    // counter leaves out the Connection: Core, Farm and Database make 3 of the 10 a level-1 Core
    // allows, and the text stays white below that limit.
    load({{1, TypeId::Core}, {2, TypeId::Connection}, {3, TypeId::Farm, 1, -600, 1}, {4, TypeId::Database}},
         ringEdges(), p);
    for (int i = 0; i < 5; ++i)
        controls->buildersIndicators.emplace_back(&Engine::createObject("Box").addComponent<Sprite>());
    auto& count = Engine::createObject("Count").addComponent<Label>();
    controls->numNodesLabel = &count;
    C::RefreshPlayerInfoIndicators();
    const char* boxes[] = {"builders_counter_box_full", "builders_counter_box_empty", "builders_counter_box_empty",
                           "builders_counter_box_locked", "builders_counter_box_locked"};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(controls->buildersIndicators[i]->spriteName(), boxes[i]) << i;
    EXPECT_EQ(count.text(), "3 / 10");
    EXPECT_EQ(count.color(), glm::vec4(1, 1, 1, 1));
}

} // namespace
} // namespace zq::test

namespace zq::test {
namespace {

// An offer whose remaining time the test sets directly. The indicator is given its address, so a
// changed value shows up at the next pump without another SetOffer.
struct FixedOffer : ISpecialOffer {
    int seconds = 0;
    int GetSecondsRemaining() override { return seconds; }
    NguiWindowType GetAssociatedWindowType() override { return NguiWindowType::Administration_SpecialOffer01; }
};

class SpecialOfferTest : public AdministrationFixture {};

TEST_F(SpecialOfferTest, TheIndicatorCountsASecondShortAndFadesBlinkingAtTheEnd) {
    load();
    auto& o = Engine::createObject("Offer");
    auto& indicator = o.addComponent<Ngui_Administration_RemainingSpecialOfferIndicator>();
    indicator.label = &Engine::createObject("Time", &o).addComponent<Label>();
    auto& blink = Engine::createObject("Blink", &o).addComponent<TweenAlpha>();
    blink.setEnabled(false);
    indicator.alphaTweenBlinking = &blink;
    FixedOffer offer;
    offer.seconds = 100;
    indicator.SetOffer(&offer);
    EXPECT_TRUE(o.activeSelf());
    // One second less than the 100 is shown: 99 seconds are 1 minute 39, written as days, hours,
    // minutes and seconds.
    EXPECT_EQ(indicator.label->text(), "00:00:01:39");

    struct Case {
        int seconds;
        bool blinks;
        float alpha;
    };
    // The alpha of the first case is a filler, since the fade is compared only when blinking is
    // expected.
    for (const Case c : {Case{10, false, 0}, Case{3, true, 0.09f}}) {
        offer.seconds = c.seconds;
        // Switched off before each pump, so an enabled tween can only have been started by the
        // indicator in this round.
        blink.setEnabled(false);
        pump();
        EXPECT_EQ(blink.enabled(), c.blinks) << c.seconds;
        if (c.blinks) EXPECT_NEAR(blink.to, c.alpha, 1e-4) << c.seconds;
    }

    // An owner of three builders has no use for it.
    offer.seconds = 100;
    // The offer still has 100 seconds to run, so the third builder alone hides the indicator.
    PlayerInfo::setNumBuilders(3);
    pump();
    EXPECT_FALSE(o.activeSelf());
    // Lets go of the offer before that local object is destroyed, and checks that having no offer
    // also leaves the indicator hidden.
    indicator.SetOffer(nullptr);
    EXPECT_FALSE(o.activeSelf());
}

} // namespace
} // namespace zq::test
