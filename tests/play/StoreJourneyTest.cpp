// The store by taps alone, with the sample player on the built-in server: skins previewed, bought and worn; credit
// packs and the special offer bought from the desktop's test store.
#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <memory>

#include "StoreJourney.h"
#include "administration/NetAdministrationControls.h"
#include "administration/Ngui_Administration_NodesShopWindow.h"
#include "administration/Ngui_Administration_SpecialOffer01Window.h"
#include "core/state/PlayerInfo.h"
#include "core/state/ShieldInfo.h"
#include "core/text/ML.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Pool.h"
#include "platform/scene/SceneObject.h"
#include "platform/text/Unicode.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Ui.h"
#include "platform/ui/Widget.h"
#include "services/IAPManager.h"
#include "services/skins/SkinManager.h"
#include "services/skins/SkinPreviewControls.h"
#include "shell/input/TouchTracker.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/NguiWindowManager.h"
#include "shell/ui/Ngui_PopupMessage.h"
#include "shell/ui/Ngui_TransparentPopupPanel.h"

namespace zq::test {
namespace {

using C = NetAdministrationControls;

class StoreJourneyTest : public StoreJourney {
protected:
    // Opens the shop on its black market.
    void openBlackMarket() {
        tap("Shop");
        ASSERT_TRUE(waitUntil(
            [] { return NguiWindowManager::GetActiveWindowType() == NguiWindowType::Administration_NodesShop; },
            "the shop"));
        tap("Tabs/" + ML::Text("administration_shopBlackMarket"));
        wait(0.5);
    }
    // Drags the shop's strip until the item stands inside it.
    void dragIntoStrip(const std::string& item) {
        // The strip's own rectangle moves with its content: the place it starts at is the visible one.
        const Rect strip = widget("Items")->screenRect();
        for (int drags = 0; drags < 12; ++drags) {
            const Rect at = widget(item + "/Bckg")->screenRect();
            if (at.x >= strip.x && at.x + at.w <= strip.x + strip.w) break;
            const glm::vec2 from = strip.center();
            dragAt(from, from + glm::vec2(at.center().x < strip.x ? 300 : -300, 0), 0.3);
            wait(1);
        }
    }
    // Brings the item into the strip, then taps it and its buy button.
    void buyFromShop(const std::string& item) {
        dragIntoStrip(item);
        tap(item + "/Bckg");
        wait(0.5);
        tap(item + "/Buy");
    }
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

    // The server's answer waits.
    server().addFault({server::FaultKind::Delay, "player_buy_skin", 1, 2});
    tap("Purchase/Buy");
    ASSERT_TRUE(waitUntil([] { return NguiWindowManager::SomeDialogVisible(); }, "the question"));
    tap("YesNoDialog/OK");
    EXPECT_EQ(PlayerInfo::currency_credits(), credits - price) << "taken before the server answers";
    // The waiting indicator's veil covers the buttons meanwhile; a second yes that came through buys nothing more.
    if (auto* preview = dynamic_cast<SkinPreviewControls*>(C::instance)) preview->PurchasePreviewingSkin();
    EXPECT_EQ(PlayerInfo::currency_credits(), credits - price);
    ASSERT_TRUE(waitForScene("MAIN_SCENE_administration"));
    ASSERT_TRUE(waitUntil([] { return C::instance && C::instance->netReady; }, "the load after equipping"));
    EXPECT_EQ(PlayerInfo::skinId, 1);
    EXPECT_EQ(PlayerInfo::currency_credits(), credits - price) << "the server took the same";
    EXPECT_EQ(requests("player_buy_skin"), 1);

    restartGame();
    awaitAdministration();
    EXPECT_EQ(PlayerInfo::skinId, 1);
    EXPECT_EQ(SkinManager::actNodesSkin->serverId, 101);

    // A background that costs more than the player has: a toast, and nothing is sent.
    openBlackMarket();
    buyFromShop("Skin_1");
    ASSERT_TRUE(waitForScene("SkinPreview"));
    ASSERT_TRUE(waitUntil([] { return C::instance && C::instance->netReady; }, "the previewed network"));
    EXPECT_EQ(SkinManager::actSkinId(), 101) << "the previewed background with the node skin worn";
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

// An error reply to buying or to putting on leads back through the start, whose load brings back the server's
// state.
TEST_F(StoreJourneyTest, ARefusedPurchaseOrChangeLeadsBackThroughTheStartWhichBringsBackTheCredits) {
    enterAsSample();
    const int credits = PlayerInfo::currency_credits();
    // Refused to buy, nothing is paid; bought but refused to put on, the skin is paid and not worn.
    struct Case {
        const char* command;
        bool paid;
    } cases[] = {{"player_buy_skin", false}, {"player_set_skin", true}};
    for (const Case& c : cases) {
        server().addFault({server::FaultKind::Error, c.command, 1, 0, server::ErrorKind::InvalidTargetException});
        openBlackMarket();
        buyFromShop("Skin_101");
        ASSERT_TRUE(waitForScene("SkinPreview"));
        ASSERT_TRUE(waitUntil([] { return C::instance && C::instance->netReady; }, "the previewed network"));
        const int price = SkinPreviewControls::previewingSkin->price;
        tap("Purchase/Buy");
        ASSERT_TRUE(waitUntil([] { return NguiWindowManager::SomeDialogVisible(); }, "the question"));
        tap("YesNoDialog/OK");
        EXPECT_EQ(PlayerInfo::currency_credits(), credits - price);
        ASSERT_TRUE(waitForScene("Splash")) << c.command;
        awaitAdministration();
        EXPECT_EQ(PlayerInfo::currency_credits(), c.paid ? credits - price : credits) << c.command;
        EXPECT_EQ(PlayerInfo::skinId, 0) << c.command;
    }
}

// The black market's cards are one row: packs, shields and skins all carry their titles in capitals.
TEST_F(StoreJourneyTest, TheBlackMarketsCardTitlesStandInOneStyle) {
    enterAsSample();
    openBlackMarket();
    std::vector<std::string> cards;
    for (const auto& offer : IAPManager::iapItems())
        if (offer->availableInBlackMarket) cards.push_back("Pack_" + offer->productIdentifier);
    ASSERT_NE(ShieldInfo::GetShields(), nullptr);
    for (const auto& shield : *ShieldInfo::GetShields())
        cards.push_back("Shield_" + std::to_string(shield->serverId));
    for (const auto& skin : SkinManager::bckgSkins())
        cards.push_back("Skin_" + std::to_string(skin->serverId));
    ASSERT_GE(cards.size(), 3u);
    // Read off the labels: most cards lie beyond the strip's visible part.
    for (const std::string& card : cards) {
        const auto* name = dynamic_cast<const Label*>(widget(card + "/Bckg/Name"));
        ASSERT_NE(name, nullptr) << card;
        EXPECT_FALSE(name->text().empty()) << card;
        EXPECT_EQ(name->text(), Unicode::toUpper(name->text())) << card;
    }
}

// A skin for sale shows its price, and nothing on its card says that the player has it already; one the player has
// says so.
TEST_F(StoreJourneyTest, ASkinForSaleDoesNotReadAsOwned) {
    GameOptions options;
    options.draw = true;
    enterAsSample(options);
    openBlackMarket();
    std::vector<std::shared_ptr<SkinInfo>> skins(SkinManager::bckgSkins().begin(), SkinManager::bckgSkins().end());
    skins.insert(skins.end(), SkinManager::nodesSkins().begin(), SkinManager::nodesSkins().end());
    auto lower = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        return text;
    };
    const std::string owned = ML::Text("shop_skinStatus_owned"), inUse = ML::Text("shop_skinStatus_inUse");
    int forSale = 0, had = 0;
    for (const auto& skin : skins) {
        const std::string card = "Skin_" + std::to_string(skin->serverId);
        const auto* description = dynamic_cast<const Label*>(widget(card + "/Bckg/Description"));
        const auto* price = dynamic_cast<const Label*>(widget(card + "/Bckg/Price"));
        ASSERT_TRUE(description && price) << card;
        if (skin->AlreadyOwned() || skin->CurrentlyInUse()) {
            ++had;
            EXPECT_TRUE(price->text() == owned || price->text() == inUse) << card;
            continue;
        }
        ++forSale;
        EXPECT_NE(price->text().find(std::to_string(skin->price)), std::string::npos) << card << ": its price";
        for (const std::string& line : {description->text(), price->text()}) {
            EXPECT_EQ(lower(line).find("unlocked"), std::string::npos) << card << " reads " << line;
            EXPECT_NE(line, owned) << card;
            EXPECT_NE(line, inUse) << card;
        }
    }
    EXPECT_GT(forSale, 0);
    EXPECT_GT(had, 0);
    dragIntoStrip("Skin_1");
    screenshot("shop-skins");
}

// The server's balance after a purchase: what the load reply says.
TEST_F(StoreJourneyTest, ACreditPackAndTheSpecialOfferSetTheServersBalanceAndBuilders) {
    enterAsSample();
    const int credits = PlayerInfo::currency_credits(), builders = PlayerInfo::numBuilders();
    ASSERT_TRUE(IAPManager::isReady());
    // The game's own figures drift from the server's: the reply sets them, never adds to them.
    constexpr int driftedCredits = 5;
    PlayerInfo::setCurrency_credits(driftedCredits);
    openBlackMarket();
    EXPECT_EQ(visibleText("Pack_3/Price"), "$9.99") << "the store's price";
    buyFromShop("Pack_3");
    ASSERT_TRUE(waitUntil([&] { return isShown("TestStore/OK"); }, "the test store's confirmation"));
    EXPECT_NE(visibleText("TestStore").find("no money is charged"), std::string::npos);
    tap("TestStore/OK");
    ASSERT_TRUE(waitUntil([&] { return PlayerInfo::currency_credits() != driftedCredits; }, "the pack's credits"));
    EXPECT_EQ(PlayerInfo::currency_credits(), credits + 1200) << "the server's balance";
    EXPECT_EQ(Pools::spawnedCount("uiFx.creditsPurchased"), 1) << "the bought credits glint on their counter";
    EXPECT_TRUE(IAPManager::isReady());

    // The offer runs for a new player; its countdown opens it.
    NguiWindowManager::HideWindow();
    wait(0.5);
    tap("OfferCountdown");
    ASSERT_TRUE(waitUntil(
        [] { return NguiWindowManager::GetActiveWindowType() == NguiWindowType::Administration_SpecialOffer01; },
        "the special offer"));
    PlayerInfo::setCurrency_credits(driftedCredits);
    PlayerInfo::setNumBuilders(0);
    tap("SpecialOffer/Buy");
    ASSERT_TRUE(waitUntil([&] { return isShown("TestStore/OK"); }, "the test store's confirmation"));
    tap("TestStore/OK");
    ASSERT_TRUE(waitUntil([&] { return PlayerInfo::numBuilders() != 0; }, "the offer's builder"));
    EXPECT_EQ(PlayerInfo::numBuilders(), builders + 1) << "the server's builders";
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
    // The server applies the purchase, but no answer comes back, however often the game asks, in this run.
    server().addFault({server::FaultKind::Drop, "iap_purchase_apply", 100});
    openBlackMarket();
    buyFromShop("Pack_1");
    ASSERT_TRUE(waitUntil([&] { return isShown("TestStore/OK"); }, "the test store's confirmation"));
    tap("TestStore/OK");
    ASSERT_TRUE(waitForScene("Splash", 60));
    // Sent again after the new login, and lost again: once a run, so the player is not held at the start.
    ASSERT_TRUE(waitUntil([&] { return requests("iap_purchase_apply") >= 2; }, "the purchase sent again"));
    wait(2);
    awaitAdministration();
    wait(5);
    EXPECT_EQ(SceneInfo::GetSceneType(), SceneType::Administration);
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

// A server error leaves the purchase pending and is reported, and the purchase goes again once the start has
// logged in anew; a refused payment is dropped and credits nothing.
TEST_F(StoreJourneyTest, AServerErrorKeepsThePurchasePendingUntilTheNextLoginWhileARefusedPaymentIsDropped) {
    enterAsSample();
    const int credits = PlayerInfo::currency_credits();
    struct Case {
        server::ErrorKind error;
        int sent;
        int credited;
    } cases[] = {{server::ErrorKind::InvalidTargetException, 2, 100},
                 {server::ErrorKind::InvalidPaymentException, 1, 0}};
    int paid = 0;
    for (const Case& c : cases) {
        const int before = requests("iap_purchase_apply");
        server().addFault({server::FaultKind::Error, "iap_purchase_apply", 1, 0, c.error});
        openBlackMarket();
        buyFromShop("Pack_1");
        ASSERT_TRUE(waitUntil([&] { return isShown("TestStore/OK"); }, "the test store's confirmation"));
        tap("TestStore/OK");
        wait(2);
        paid += c.credited;
        if (c.credited) {
            ASSERT_TRUE(waitForScene("Splash"));
            EXPECT_GE(requests("exception_create"), 1) << "the error is reported";
            awaitAdministration();
            EXPECT_TRUE(waitUntil([&] { return PlayerInfo::currency_credits() == credits + paid; }, "the credits"));
        }
        EXPECT_EQ(requests("iap_purchase_apply") - before, c.sent) << server::errorName(c.error);
        restartGame();
        awaitAdministration();
        wait(2);
        EXPECT_EQ(requests("iap_purchase_apply"), 0) << "nothing left pending: " << server::errorName(c.error);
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

// A fast double click on a button that closes a dialog ends with the dialog: the second click lands on nothing of
// what the dialog covered, neither a pack of the shop nor, over the network, a node.
TEST_F(StoreJourneyTest, TheSecondClickOfADoubleClickThatClosesADialogLandsOnNothingBehindIt) {
    enterAsSample();
    openBlackMarket();
    buyFromShop("Pack_2");
    ASSERT_TRUE(waitUntil([&] { return isShown("TestStore/Cancel"); }, "the test store's confirmation"));
    const auto selectedPacks = [] {
        std::vector<std::string> out;
        for (auto* item : Engine::findObjectsOfType<Ngui_Administration_NodesShopItem>())
            if (item->selected) out.push_back(item->object().name());
        return out;
    };
    const auto before = selectedPacks();
    const glm::vec2 cancel = widget("TestStore/Cancel")->screenRect().center();
    wait(1);
    doubleTapAt(cancel);
    wait(1);
    EXPECT_FALSE(isShown("TestStore")) << "the first click closed the confirmation";
    EXPECT_EQ(selectedPacks(), before) << "the second click selected nothing behind it";
    EXPECT_TRUE(IAPManager::isReady());
    EXPECT_EQ(requests("iap_purchase_apply"), 0);
    // The next click at the same place, once a double click's time is over, works as ever.
    wait(Ui::kDoubleClickSeconds);
    Widget* under = Ui::hitTest(cancel);
    ASSERT_TRUE(under) << "the shop lies under the confirmation's button";
    press(Key::Escape);
    ASSERT_TRUE(waitUntil([] { return !NguiWindowManager::SomeWindowVisible(); }, "the shop to close"));

    // Over the network: the question about leaving, answered No by a double click; the network sees no click
    // (which would pick the node under it).
    press(Key::Escape);
    ASSERT_TRUE(waitUntil([&] { return isShown("YesNoDialog"); }, "the question about leaving"));
    const Rect no = widget("YesNoDialog/Cancel")->screenRect();
    doubleTapAt(no.center());
    EXPECT_FALSE(NguiWindowManager::SomeDialogVisible());
    EXPECT_FALSE(TouchTracker::lastClickTrackedTouch) << "the network saw no click";
    wait(1);
    EXPECT_FALSE(C::selectedNode);
}

// A card half out of the strip, tapped, scrolls in until its buy button is whole, and the button fades in as the
// card lifts; one cut at the left comes to the strip's left edge.
TEST_F(StoreJourneyTest, ATappedCardHalfOutOfTheStripScrollsInWithItsBuyButton) {
    enterAsSample();
    openBlackMarket();
    auto* shop = C::nodesShopWindow();
    ASSERT_TRUE(shop && shop->inventoryScrollView && !shop->allNodesInventoryItems.empty());
    // The strip's visible area on screen, through a card's place in the strip and on screen.
    const ScrollView& view = *shop->inventoryScrollView;
    const Widget& card = *shop->allNodesInventoryItems.front()->object().getComponent<Widget>();
    const Rect inStrip = card.rectIn(view.object()), onScreen = card.screenRect(), shown = view.viewBounds();
    const float k = onScreen.w / inStrip.w;
    const Rect strip{onScreen.x + (shown.x - inStrip.x) * k, onScreen.y, shown.w * k, onScreen.h};
    // Half a card to the left: the first card is cut at the left, a later one at the right.
    const glm::vec2 from = strip.center();
    dragAt(from, from - glm::vec2(80, 0), 0.5);
    wait(2);
    // The cards cut at the left and at the right edge of the strip.
    auto cut = [&](bool atLeft) -> Ngui_Administration_NodesShopItem* {
        const float edge = atLeft ? strip.x : strip.x + strip.w;
        for (auto& item : shop->allNodesInventoryItems) {
            if (!item || !item->itemBody) continue;
            const Rect card = item->itemBody->getComponent<Widget>()->screenRect();
            if (card.x < edge - 1 && card.x + card.w > edge + 1) return item.get();
        }
        return nullptr;
    };
    Ngui_Administration_NodesShopItem* cutRight = cut(false);
    ASSERT_TRUE(cut(true) && cutRight) << "the drag left cards cut at both ends";
    // The part in sight beside the chevrons, which take their own taps.
    auto tapVisiblePart = [&](Ngui_Administration_NodesShopItem& item) {
        const Rect card = item.itemBody->getComponent<Widget>()->screenRect();
        float left = std::max(card.x, strip.x), right = std::min(card.x + card.w, strip.x + strip.w);
        if (isShown("Content/ScrollLeft")) {
            const Rect c = widget("Content/ScrollLeft")->screenRect();
            left = std::max(left, c.x + c.w);
        }
        if (isShown("Content/ScrollRight")) right = std::min(right, widget("Content/ScrollRight")->screenRect().x);
        ASSERT_LT(left, right) << "the card shows beside the chevrons";
        tapAt({(left + right) / 2, card.center().y});
    };
    auto buyButton = [](Ngui_Administration_NodesShopItem& item) { return item.buyButton->getComponent<Widget>(); };

    tapVisiblePart(*cutRight);
    wait(0.1);
    ASSERT_TRUE(cutRight->selected);
    const float rising = buyButton(*cutRight)->alpha();
    EXPECT_GT(rising, 0);
    EXPECT_LT(rising, 1) << "the buy button fades in with the lift";
    wait(2);
    EXPECT_FLOAT_EQ(buyButton(*cutRight)->alpha(), 1);
    const Rect buy = buyButton(*cutRight)->screenRect();
    EXPECT_GE(buy.x, strip.x - 0.5f);
    EXPECT_NEAR(buy.x + buy.w, strip.x + strip.w, 1) << "the button ends at the strip's right edge";

    // A card cut at the left comes to the strip's left edge.
    Ngui_Administration_NodesShopItem* cutLeft = cut(true);
    ASSERT_TRUE(cutLeft);
    tapVisiblePart(*cutLeft);
    wait(2);
    EXPECT_NEAR(cutLeft->object().getComponent<Widget>()->screenRect().x, strip.x, 1);
    EXPECT_FALSE(cutRight->selected);
}

// Whether the black market's first skin stands whole inside the shop's row.
bool FirstSkinShown() {
    auto* shop = C::nodesShopWindow();
    Widget* skin = Ui::find("Skin_101/Bckg");
    if (!shop || !shop->inventoryScrollView || !skin || !skin->object().activeInHierarchy()) return false;
    const ScrollView& view = *shop->inventoryScrollView;
    const Rect r = skin->rectIn(view.object()), seen = view.viewBounds();
    return r.x >= seen.x - 1 && r.x + r.w <= seen.x + seen.w + 1;
}

// The black market opens at the credit packs with its skins out of sight to the right: its chevron moves the row
// there, a tap or two to the first skin, and the other chevron moves it back.
TEST_F(StoreJourneyTest, TheRowsChevronsScrollItToTheSkinsAndBack) {
    enterAsSample();
    openBlackMarket();
    auto* shop = C::nodesShopWindow();
    ASSERT_TRUE(shop && shop->inventoryScrollView);
    const ScrollView& view = *shop->inventoryScrollView;
    const auto skinShown = FirstSkinShown;
    const float start = view.offset().x;
    ASSERT_TRUE(isShown("Content/ScrollRight"));
    EXPECT_FALSE(isShown("Content/ScrollLeft"));
    ASSERT_FALSE(skinShown()) << "the skins lie beyond the credit packs";
    int taps = 0;
    for (; taps < 4 && !skinShown(); ++taps) {
        tap("Content/ScrollRight");
        wait(1);
    }
    EXPECT_TRUE(skinShown()) << "after " << taps << " taps";
    EXPECT_LE(taps, 2);
    EXPECT_FALSE(NguiWindowManager::SomeDialogVisible()) << "the tap went to the chevron, not to a card under it";
    ASSERT_TRUE(isShown("Content/ScrollLeft"));
    for (int i = 0; i < 6 && isShown("Content/ScrollLeft"); ++i) {
        tap("Content/ScrollLeft");
        wait(1);
    }
    EXPECT_FALSE(isShown("Content/ScrollLeft")) << "back at the row's start";
    EXPECT_NEAR(view.offset().x, start, 1);
}

// Ada's message that new skins wait in the Black Market opens the shop there at its skins, not at the credit packs.
TEST_F(StoreJourneyTest, TheNewSkinsMessageOpensTheBlackMarketAtItsSkins) {
    enterAsSample();
    const std::string text = ML::Text("administration_chatPopup_newSkinUnlocked");
    Widget* message = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (const Ref<Ngui_PopupMessage>& m : Ngui_TransparentPopupPanel::instance()->allMessages)
                if (m && m->text == text && m->bg && m->bg->object().activeInHierarchy()) message = m->bg.get();
            return message != nullptr;
        },
        "the message about new skins"));
    wait(1);
    tapAt(message->screenRect().center());
    ASSERT_TRUE(
        waitUntil([] { return NguiWindowManager::GetActiveWindowType() == NguiWindowType::Administration_NodesShop; },
                  "the shop"));
    wait(1.5);
    EXPECT_EQ(C::nodesShopWindow()->activeTab, Ngui_Administration_NodesShopWindow::NodesShopTab::BlackMarket);
    EXPECT_TRUE(FirstSkinShown());
}

} // namespace
} // namespace zq::test
