// The store by taps alone, with the sample player on the built-in server: skins previewed, bought and worn.
#include <gtest/gtest.h>

#include "administration/NetAdministrationControls.h"
#include "administration/Ngui_Administration_NodesShopWindow.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "platform/ui/Widget.h"
#include "server/Server.h"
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

    // The dearest node skin the player's reputation opens costs more than is left: a toast, and nothing is sent.
    openBlackMarket();
    buyFromShop("Skin_103");
    ASSERT_TRUE(waitForScene("SkinPreview"));
    ASSERT_TRUE(waitUntil([] { return C::instance && C::instance->netReady; }, "the previewed network"));
    ASSERT_GT(SkinPreviewControls::previewingSkin->price, PlayerInfo::currency_credits());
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

} // namespace
} // namespace zq::test
