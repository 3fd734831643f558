// The store by taps alone, with the sample player on the built-in server: skins previewed, bought and worn; credit
// packs and the special offer bought from the desktop's test store.
#include <gtest/gtest.h>

#include "administration/NetAdministrationControls.h"
#include "administration/Ngui_Administration_NodesShopWindow.h"
#include "administration/Ngui_Administration_SpecialOffer01Window.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "platform/ui/Widget.h"
#include "server/Server.h"
#include "services/IAPManager.h"
#include "services/skins/SkinManager.h"
#include "services/skins/SkinPreviewControls.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/NguiWindowManager.h"
#include "support/GameTest.h"

namespace zq::test {
namespace {

using C = NetAdministrationControls;

class StoreJourneyTest : public GameTest {
protected:
    void enterAsSample() {
        startGame();
        auto sample = server().createSampleAccount();
        Persistence::SavePlayerId(static_cast<int>(sample.id));
        Persistence::SavePlayerPass(sample.password);
        restartGame();
        awaitAdministration();
    }
    void awaitAdministration() {
        ASSERT_TRUE(waitForScene("MAIN_SCENE_administration", 60));
        ASSERT_TRUE(waitUntil([] { return C::instance && C::instance->netReady; }, "the load"));
        // The rank change of the first load.
        NguiWindowManager::HideWindow();
        wait(1);
    }
    // Opens the shop on its black market.
    void openBlackMarket() {
        tap("Shop");
        ASSERT_TRUE(waitUntil(
            [] { return NguiWindowManager::GetActiveWindowType() == NguiWindowType::Administration_NodesShop; },
            "the shop"));
        tap("Tabs/" + ML::Text("administration_shopBlackMarket"));
        wait(0.5);
    }
    // Drags the shop's strip until the item stands inside it, then taps it and its buy button.
    void buyFromShop(const std::string& item) {
        // The strip's own rectangle moves with its content: the place it starts at is the visible one.
        const Rect strip = widget("Items")->screenRect();
        for (int drags = 0; drags < 12; ++drags) {
            const Rect at = widget(item + "/Bckg")->screenRect();
            if (at.x >= strip.x && at.x + at.w <= strip.x + strip.w) break;
            const glm::vec2 from = strip.center();
            dragAt(from, from + glm::vec2(at.center().x < strip.x ? 300 : -300, 0), 0.3);
            wait(1);
        }
        tap(item + "/Bckg");
        wait(0.5);
        tap(item + "/Buy");
    }
    int requests(const std::string& command) { return server().commandCounts()[command]; }
};

TEST_F(StoreJourneyTest, ASkinIsPreviewedBoughtWornAfterARestartAndPutOffAgainAndTooFewCreditsSendNothing) {
    enterAsSample();
    const int credits = PlayerInfo::currency_credits();
    openBlackMarket();
    buyFromShop("Skin_101");
    ASSERT_TRUE(waitForScene("SkinPreview"));
    ASSERT_TRUE(waitUntil([] { return C::instance && C::instance->netReady; }, "the previewed network"));
    EXPECT_EQ(SkinManager::actSkinId(), 1) << "the player's background with the previewed node skin";
    ASSERT_NE(SkinManager::actNodesSkin, nullptr);
    EXPECT_EQ(SkinManager::actNodesSkin->serverId, 101);
    const int price = SkinPreviewControls::previewingSkin->price;
    EXPECT_TRUE(isShown("Purchase/Buy"));
    EXPECT_FALSE(isShown("Equip/Use"));

    tap("Purchase/Buy");
    ASSERT_TRUE(waitUntil([] { return NguiWindowManager::SomeDialogVisible(); }, "the question"));
    tap("YesNoDialog/OK");
    EXPECT_EQ(PlayerInfo::currency_credits(), credits - price) << "taken before the server answers";
    ASSERT_TRUE(waitForScene("MAIN_SCENE_administration"));
    ASSERT_TRUE(waitUntil([] { return C::instance && C::instance->netReady; }, "the load after equipping"));
    EXPECT_EQ(PlayerInfo::skinId, 1);
    EXPECT_EQ(PlayerInfo::currency_credits(), credits - price) << "the server took the same";
    EXPECT_EQ(requests("player_buy_skin"), 1);

    restartGame();
    awaitAdministration();
    EXPECT_EQ(PlayerInfo::skinId, 1);
    EXPECT_EQ(SkinManager::actNodesSkin->serverId, 101);

    // A skin that costs more than the player has: a toast, and nothing is sent.
    openBlackMarket();
    buyFromShop("Skin_103");
    ASSERT_TRUE(waitForScene("SkinPreview"));
    ASSERT_TRUE(waitUntil([] { return C::instance && C::instance->netReady; }, "the previewed network"));
    // The purse holds one credit less than the price.
    PlayerInfo::setCurrency_credits(SkinPreviewControls::previewingSkin->price - 1);
    tap("Purchase/Buy");
    ASSERT_TRUE(waitUntil([] { return NguiWindowManager::SomeDialogVisible(); }, "the question"));
    tap("YesNoDialog/OK");
    wait(2);
    EXPECT_EQ(requests("player_buy_skin"), 0) << "counted since the restart";
    EXPECT_EQ(requests("player_set_skin"), 0);
    EXPECT_EQ(SceneInfo::GetSceneType(), SceneType::SkinPreview);

    // Back without buying; the skin worn stays.
    tap("Back");
    ASSERT_TRUE(waitForScene("MAIN_SCENE_administration"));
    ASSERT_TRUE(waitUntil([] { return C::instance && C::instance->netReady; }, "the load"));
    EXPECT_EQ(PlayerInfo::skinId, 1);

    // The free node skin is owned: it is put back into use without a purchase.
    openBlackMarket();
    buyFromShop("Skin_100");
    ASSERT_TRUE(waitForScene("SkinPreview"));
    ASSERT_TRUE(waitUntil([] { return C::instance && C::instance->netReady; }, "the previewed network"));
    EXPECT_FALSE(isShown("Purchase/Buy"));
    tap("Equip/Use");
    ASSERT_TRUE(waitForScene("MAIN_SCENE_administration"));
    ASSERT_TRUE(waitUntil([] { return C::instance && C::instance->netReady; }, "the load"));
    EXPECT_EQ(PlayerInfo::skinId, 0);
    EXPECT_EQ(requests("player_buy_skin"), 0);
    EXPECT_EQ(requests("player_set_skin"), 1);
}

TEST_F(StoreJourneyTest, ARefusedPurchaseLeadsBackThroughTheStartWhichBringsBackTheCredits) {
    enterAsSample();
    const int credits = PlayerInfo::currency_credits();
    server().addFault({server::FaultKind::Error, "player_buy_skin", 1, 0, server::ErrorKind::InvalidTargetException});
    openBlackMarket();
    buyFromShop("Skin_101");
    ASSERT_TRUE(waitForScene("SkinPreview"));
    ASSERT_TRUE(waitUntil([] { return C::instance && C::instance->netReady; }, "the previewed network"));
    tap("Purchase/Buy");
    ASSERT_TRUE(waitUntil([] { return NguiWindowManager::SomeDialogVisible(); }, "the question"));
    tap("YesNoDialog/OK");
    EXPECT_LT(PlayerInfo::currency_credits(), credits);
    ASSERT_TRUE(waitForScene("Splash"));
    awaitAdministration();
    EXPECT_EQ(PlayerInfo::currency_credits(), credits);
    EXPECT_EQ(PlayerInfo::skinId, 0);
}

// The server's balance after a purchase: what the load reply says.
TEST_F(StoreJourneyTest, ACreditPackAndTheSpecialOfferSetTheServersBalanceAndBuilders) {
    enterAsSample();
    const int credits = PlayerInfo::currency_credits(), builders = PlayerInfo::numBuilders();
    ASSERT_TRUE(IAPManager::isReady());
    openBlackMarket();
    EXPECT_EQ(visibleText("Pack_3/Price"), "$9.99") << "the store's price";
    buyFromShop("Pack_3");
    ASSERT_TRUE(waitUntil([&] { return isShown("TestStore/OK"); }, "the test store's confirmation"));
    EXPECT_NE(visibleText("TestStore").find("no money is charged"), std::string::npos);
    tap("TestStore/OK");
    ASSERT_TRUE(waitUntil([&] { return PlayerInfo::currency_credits() == credits + 1200; }, "the pack's credits"));
    EXPECT_TRUE(IAPManager::isReady());

    // The offer runs for a new player; its countdown opens it.
    NguiWindowManager::HideWindow();
    wait(0.5);
    tap("OfferCountdown");
    ASSERT_TRUE(waitUntil(
        [] { return NguiWindowManager::GetActiveWindowType() == NguiWindowType::Administration_SpecialOffer01; },
        "the special offer"));
    tap("SpecialOffer/Buy");
    ASSERT_TRUE(waitUntil([&] { return isShown("TestStore/OK"); }, "the test store's confirmation"));
    tap("TestStore/OK");
    ASSERT_TRUE(waitUntil([&] { return PlayerInfo::numBuilders() == builders + 1; }, "the offer's builder"));
    EXPECT_EQ(PlayerInfo::currency_credits(), credits + 1200 + 1000);
    EXPECT_FALSE(NguiWindowManager::SomeWindowVisible());
    EXPECT_EQ(Ngui_Administration_SpecialOffer01Window::remainingSecs(), 0);

    restartGame();
    awaitAdministration();
    EXPECT_EQ(PlayerInfo::currency_credits(), credits + 2200);
    EXPECT_EQ(PlayerInfo::numBuilders(), builders + 1);
    EXPECT_FALSE(isShown("OfferCountdown")) << "bought: no longer on offer";
}

TEST_F(StoreJourneyTest, APurchaseWhoseAnswerIsLostStaysPendingAndIsCreditedOnceWhenDeliveredAgain) {
    enterAsSample();
    const int credits = PlayerInfo::currency_credits();
    // The server applies the purchase, but no answer comes back, however often the game asks.
    server().addFault({server::FaultKind::Drop, "iap_purchase_apply", 10});
    openBlackMarket();
    buyFromShop("Pack_1");
    ASSERT_TRUE(waitUntil([&] { return isShown("TestStore/OK"); }, "the test store's confirmation"));
    tap("TestStore/OK");
    ASSERT_TRUE(waitForScene("Splash", 60));
    server().clearFaults();
    // The next run's store delivers the purchase again; the server knows its transaction.
    restartGame();
    awaitAdministration();
    wait(2);
    EXPECT_EQ(requests("iap_purchase_apply"), 1) << "delivered again";
    EXPECT_EQ(PlayerInfo::currency_credits(), credits + 100);
    restartGame();
    awaitAdministration();
    wait(2);
    EXPECT_EQ(requests("iap_purchase_apply"), 0) << "confirmed: not delivered a third time";
    EXPECT_EQ(PlayerInfo::currency_credits(), credits + 100);
}

// A server error leaves the purchase pending and is reported; a refused payment is dropped and credits nothing.
TEST_F(StoreJourneyTest, AServerErrorKeepsThePurchasePendingWhileARefusedPaymentIsDropped) {
    enterAsSample();
    const int credits = PlayerInfo::currency_credits();
    struct Case {
        server::ErrorKind error;
        int deliveredAgain;
        int credited;
    } cases[] = {{server::ErrorKind::InvalidTargetException, 1, 100},
                 {server::ErrorKind::InvalidPaymentException, 0, 0}};
    int paid = 0;
    for (const Case& c : cases) {
        server().addFault({server::FaultKind::Error, "iap_purchase_apply", 1, 0, c.error});
        openBlackMarket();
        buyFromShop("Pack_1");
        ASSERT_TRUE(waitUntil([&] { return isShown("TestStore/OK"); }, "the test store's confirmation"));
        tap("TestStore/OK");
        wait(2);
        if (c.deliveredAgain) {
            ASSERT_TRUE(waitForScene("Splash"));
            EXPECT_GE(requests("exception_create"), 1) << "the error is reported";
        }
        restartGame();
        awaitAdministration();
        wait(2);
        paid += c.credited;
        EXPECT_EQ(requests("iap_purchase_apply"), c.deliveredAgain) << server::errorName(c.error);
        EXPECT_EQ(PlayerInfo::currency_credits(), credits + paid) << server::errorName(c.error);
    }
}

TEST_F(StoreJourneyTest, ACancelledPurchaseChargesNothingAndFreesTheStore) {
    enterAsSample();
    const int credits = PlayerInfo::currency_credits();
    openBlackMarket();
    buyFromShop("Pack_2");
    ASSERT_TRUE(waitUntil([&] { return isShown("TestStore/Cancel"); }, "the test store's confirmation"));
    EXPECT_FALSE(IAPManager::isReady()) << "one purchase at a time";
    tap("TestStore/Cancel");
    wait(1);
    EXPECT_TRUE(IAPManager::isReady());
    EXPECT_EQ(PlayerInfo::currency_credits(), credits);
    EXPECT_EQ(requests("iap_purchase_apply"), 0);
}

} // namespace
} // namespace zq::test
