// The world's video-ad and in-game promo windows by taps, with the sample player on the built-in server. The
// windows stand in a scene of this test that holds them as the world scene does, with one bonus of each kind a
// button away.
#include <gtest/gtest.h>

#include "StoreWorldScene.h"
#include "administration/NetAdministrationControls.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "platform/device/Ads.h"
#include "platform/device/Files.h"
#include "platform/device/Links.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiRoot.h"
#include "scenes/services/StoreWindows.h"
#include "scenes/shell/ShellUi.h"
#include "scenes/theme/Parts.h"
#include "server/Server.h"
#include "services/AdManager.h"
#include "services/IngamePromosManager.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/NguiWindowManager.h"
#include "support/GameTest.h"
#include "world/NetWorldControls.h"
#include "world/Ngui_World_CreditsBonus.h"
#include "world/Ngui_World_IngamePromoWindow.h"
#include "world/Ngui_World_VideoAdWindow.h"

namespace zq::test {
namespace {

using C = NetAdministrationControls;
// Checks the ad and promo windows apart from the globe: the buttons AdBonus, PromoBonus and
// BareAdWindow of a small test scene open them. The helpers give the game a stored sample account,
// restart it and wait until the administration scene has loaded; enterWorld then switches to the
// test scene. From there a test taps through a window and compares credits, visible buttons and
// server requests with what they were before. Two tests hold back the server's answer to the
// collection, so the credits they see were added by the game on its own.
class WorldStoreWindowsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Links opened by a window go to a command that does nothing, in place of a browser.
        Links::setOpener("true");
    }
    void TearDown() override {
        Links::setOpener("xdg-open");
        GameTest::TearDown();
    }
    // Starts the game twice. The account is made on the server after the first start, its id and
    // password are saved on the device, and the restart lets the game come up with them as that
    // player.
    void enterAsSample() {
        startGame();
        auto sample = server().createSampleAccount();
        Persistence::SavePlayerId(static_cast<int>(sample.id));
        Persistence::SavePlayerPass(sample.password);
        restartGame();
        awaitAdministration();
    }
    // Waits in two stages, as the scene can be there before its data: first for the scene's name,
    // then for netReady. The instance is tested for null because the controls may not exist yet
    // while the condition is polled.
    void awaitAdministration() {
        ASSERT_TRUE(waitForScene("MAIN_SCENE_administration", 60));
        ASSERT_TRUE(waitUntil([] { return C::instance && C::instance->netReady; }, "the load"));
        // Puts away a window that may have opened with the scene, so that it does not cover what
        // the test taps next.
        NguiWindowManager::HideWindow();
        wait(1);
    }
    // Turns the helper's false into a recorded failure. The ASSERT ends this method, not the test
    // that called it.
    void enterWorld() { ASSERT_TRUE(enterStoreWorld(*this)); }
    // The names of the countries are not what these tests are about.
    void withoutCountry() { PlayerInfo::setCountryId(-1); }
    // A command the server has not received counts as 0, which the checks for requests that must
    // not be sent rely on.
    int requests(const std::string& command) { return server().commandCounts()[command]; }
    bool windowShown(NguiWindowType type) { return NguiWindowManager::GetActiveWindowType() == type; }
};

// Skips the ad once and then watches it to the end, from the same open window. The skip leaves
// credits, window and button as they were; the full run adds kAdBonusCredits once and removes the
// button.
TEST_F(WorldStoreWindowsTest, ASkippedAdPaysNothingAndAWatchedOnePaysOnceAndRemovesItsBonus) {
    enterAsSample();
    ASSERT_TRUE(AdManager::AdReady()) << "the administration scene prepared an ad";
    // The bonus's collection is not answered within the test.
    server().addFault({server::FaultKind::Delay, "bonus_collect", 1, 3600});
    // The delay is set before the world is entered, so it is in force when the collection is sent.
    // The credits checked below therefore rise without the server's answer.
    enterWorld();
    withoutCountry();
    const int credits = PlayerInfo::currency_credits();
    tap("AdBonus");
    ASSERT_TRUE(waitUntil([&] { return windowShown(NguiWindowType::World_VideoAdWindow); }, "the video-ad window"));
    tap("VideoAd/Play");
    ASSERT_TRUE(waitUntil([&] { return isShown("TestAd/Skip"); }, "the test ad"));
    EXPECT_NE(visibleText("TestAd").find("test ad"), std::string::npos) << "it says what it is";
    tap("TestAd/Skip");
    // Leaves time for a wrong payment or a closing window to show before the state is compared.
    wait(0.5);
    EXPECT_EQ(PlayerInfo::currency_credits(), credits);
    EXPECT_TRUE(windowShown(NguiWindowType::World_VideoAdWindow)) << "the window stays for another try";
    EXPECT_TRUE(isShown("AdBonus"));

    tap("VideoAd/Play");
    ASSERT_TRUE(waitUntil([&] { return isShown("TestAd/Skip"); }, "the test ad again"));
    // Close must still be missing while Skip is up; it comes when the ad has run its length.
    EXPECT_FALSE(isShown("TestAd/Close")) << "no reward before the end";
    ASSERT_TRUE(waitUntil([&] { return isShown("TestAd/Close"); }, "the end of the test ad", 10));
    tap("TestAd/Close");
    ASSERT_TRUE(waitUntil([&] { return PlayerInfo::currency_credits() == credits + kAdBonusCredits; }, "the reward"));
    // Reads the credits again after a pause, because the wait above would already be content with
    // the first of two payments.
    wait(1);
    EXPECT_EQ(PlayerInfo::currency_credits(), credits + kAdBonusCredits) << "paid once";
    EXPECT_FALSE(isShown("AdBonus")) << "the bonus is collected";
    EXPECT_FALSE(NguiWindowManager::SomeWindowVisible());
    // The held-back answer stays with the server, so the number of held replies equals the number
    // of collections sent: 1, with none for the skipped ad.
    EXPECT_EQ(server().heldReplies(), 1) << "one collection sent";
    EXPECT_TRUE(AdManager::AdReady()) << "the next ad is loaded";
}

// An ad network that never has an ad to show.
class NoFillAds : public Ads::Backend {
public:
    bool isInitialized() const override { return initialized; }
    void setMetaData(const std::string&, const std::string&, const std::string&) override {}
    // Reports completion before it returns, with the flag already set for a listener that asks at
    // once.
    void initialize(const std::string&, bool, Ads::InitializationListener& listener) override {
        initialized = true;
        listener.OnInitializationComplete();
    }
    // Each request raises the count and fails on the spot, so AdReady() stays false as long as
    // this backend is in use.
    void load(const std::string& adUnit, Ads::LoadListener& listener) override {
        ++loads;
        listener.OnAdFailedToLoad(adUnit, Ads::LoadError::NoFill, "no fill");
    }
    // Counted so that the test can tell a press that never reached the network from a show that
    // merely had no effect.
    void show(const std::string&, Ads::ShowListener&) override { ++shows; }
    void forgetListeners(const Ads::InitializationListener*, const Ads::LoadListener*,
                         const Ads::ShowListener*) override {}
    bool initialized = false;
    int loads = 0, shows = 0;
};

// Two cases with no ad ready: with a bonus the window stays open for another try, without one it
// closes. The missing bonus thus decides the outcome even when there is nothing to play.
TEST_F(WorldStoreWindowsTest, WithoutAReadyAdPlayChangesNothingAndWithoutABonusItCloses) {
    auto ads = std::make_unique<NoFillAds>();
    // Keeps a way to read the counters after Ads has taken over the object.
    NoFillAds* network = ads.get();
    // Installed ahead of the start, so that the first load request already goes to this network
    // and is counted.
    Ads::setBackend(std::move(ads));
    enterAsSample();
    EXPECT_FALSE(AdManager::AdReady());
    EXPECT_EQ(network->loads, 1);
    enterWorld();
    const int credits = PlayerInfo::currency_credits();
    tap("AdBonus");
    ASSERT_TRUE(waitUntil([&] { return windowShown(NguiWindowType::World_VideoAdWindow); }, "the video-ad window"));
    tap("VideoAd/Play");
    wait(1);
    // The press was stopped before the network: nothing was asked to show, though the window was
    // open.
    EXPECT_EQ(network->shows, 0);
    EXPECT_TRUE(windowShown(NguiWindowType::World_VideoAdWindow));
    EXPECT_EQ(PlayerInfo::currency_credits(), credits);
    // Both windows have the same type. Without hiding the first, the next wait would be met by it
    // and not by the bare one.
    NguiWindowManager::HideWindow();
    tap("BareAdWindow");
    ASSERT_TRUE(waitUntil([&] { return windowShown(NguiWindowType::World_VideoAdWindow); }, "the bare window"));
    tap("VideoAd/Play");
    EXPECT_TRUE(waitUntil([] { return !NguiWindowManager::SomeWindowVisible(); }, "the window to close"));
    // Uninstalls the test's network for the tests that follow. `network` must not be used from
    // here on, as its object may go with the backend.
    Ads::setBackend(nullptr);
}

// The window, its button and the test scene are all gone before the ad ends, so the worth of the
// bonus has to outlive them for the payment to be right.
TEST_F(WorldStoreWindowsTest, AnAdWatchedAcrossASceneChangePaysWhatItsBonusWasWorth) {
    enterAsSample();
    // Holds the answer back, so the reward at the end cannot be waiting for the server.
    server().addFault({server::FaultKind::Delay, "bonus_collect", 1, 3600});
    enterWorld();
    const int credits = PlayerInfo::currency_credits();
    tap("AdBonus");
    ASSERT_TRUE(waitUntil([&] { return windowShown(NguiWindowType::World_VideoAdWindow); }, "the video-ad window"));
    tap("VideoAd/Play");
    ASSERT_TRUE(waitUntil([&] { return isShown("TestAd/Skip"); }, "the test ad"));
    // The world goes, and its bonus with it, while the ad plays on.
    SceneInfo::GoToScene(SceneType::Administration, true);
    // This also hides the active window; the ad has to survive that as well as the change of
    // scene.
    awaitAdministration();
    withoutCountry();
    ASSERT_TRUE(waitUntil([&] { return isShown("TestAd/Close"); }, "the test ad, on over the new scene", 10));
    tap("TestAd/Close");
    ASSERT_TRUE(waitUntil([&] { return PlayerInfo::currency_credits() == credits + kAdBonusCredits; }, "the reward"));
    // The payment does not lead back to the world: the player stays in the scene that was entered
    // meanwhile.
    EXPECT_EQ(SceneInfo::GetSceneType(), SceneType::Administration);
}

// Opens the promo twice. NotNow closes the window but keeps the promo with the manager and sends
// nothing, so the button opens it again; Take pays the reward and ends the promo.
TEST_F(WorldStoreWindowsTest, ThePromoShowsWithItsImageAndIsPostponedThenTakenOnce) {
    enterAsSample();
    ASSERT_GE(PlayerInfo::experience(), IngamePromosManager::kMinExperience);
    ASSERT_TRUE(waitUntil([] { return IngamePromosManager::activePromo() != nullptr; }, "the promo and its image"));
    // Points into the manager's data, so it is read here and not after the promo has been taken.
    const IngamePromosManager::PromoDetails* promo = IngamePromosManager::activePromo();
    EXPECT_TRUE(
        Files::exists(IngamePromosManager::ImageCachePath(promo->netPromoDetails.id, promo->netPromoDetails.img_url)));
    const int credits = PlayerInfo::currency_credits(), reward = promo->netPromoDetails.reward;
    enterWorld();
    withoutCountry();

    tap("PromoBonus");
    ASSERT_TRUE(waitUntil([&] { return windowShown(NguiWindowType::World_IngamePromoWindow); }, "the promo"));
    EXPECT_NE(visibleText("IngamePromo").find("CREDIT DROP"), std::string::npos) << "the title's term, translated";
    tap("IngamePromo/NotNow");
    wait(0.5);
    EXPECT_FALSE(NguiWindowManager::SomeWindowVisible());
    EXPECT_NE(IngamePromosManager::activePromo(), nullptr) << "postponed";
    EXPECT_EQ(requests("ingame_promo_reward") + requests("ingame_promo_reject"), 0);

    tap("PromoBonus");
    ASSERT_TRUE(waitUntil([&] { return windowShown(NguiWindowType::World_IngamePromoWindow); }, "the promo"));
    tap("IngamePromo/Take");
    // A second press before the payment finds the promo taken already.
    frame(0.03);
    // Presses another control of the same window. If it took the promo a second time, the credits
    // would rise by twice the reward and the request count would be 2.
    tap("IngamePromo/Image");
    ASSERT_TRUE(waitUntil([&] { return PlayerInfo::currency_credits() == credits + reward; }, "the reward"));
    wait(1);
    EXPECT_EQ(PlayerInfo::currency_credits(), credits + reward) << "paid once";
    EXPECT_FALSE(NguiWindowManager::SomeWindowVisible());
    // The scene's button stands for the bonus, so its disappearance shows that the bonus went with
    // the promo.
    EXPECT_FALSE(isShown("PromoBonus"));
    EXPECT_EQ(IngamePromosManager::activePromo(), nullptr);
    EXPECT_EQ(requests("ingame_promo_reward"), 1);

    // Taken: the server offers it no more, and its reward is the server's too.
    restartGame();
    awaitAdministration();
    // A promo needs time to arrive after a start; checked at once, the null below would prove
    // nothing.
    wait(2);
    EXPECT_EQ(IngamePromosManager::activePromo(), nullptr);
    EXPECT_EQ(PlayerInfo::currency_credits(), credits + reward);
}

// Tells the promo's two sources apart: its details are asked of the server again after the time
// limit, while its image is read from the file cache. It ends with the refusal, which pays
// nothing.
TEST_F(WorldStoreWindowsTest, AfterAnHourThePromoIsAskedForAgainWithItsCachedImageAndThenRefused) {
    enterAsSample();
    ASSERT_TRUE(waitUntil([] { return IngamePromosManager::activePromo() != nullptr; }, "the promo"));
    // Copied by value, as the manager's own entry may be replaced when the scene is loaded again.
    const IngamePromosManager::NetPromoDetails promo = IngamePromosManager::activePromo()->netPromoDetails;
    // Rules out that the served image is itself one pixel wide, on which the later check of the
    // width depends.
    EXPECT_GT(IngamePromosManager::activePromo()->img->width(), 1);
    // The copy in the cache is replaced by a smaller image: only the cache can bring it.
    const unsigned char onePixel[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
        0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x77, 0x53, 0xde, 0x00, 0x00, 0x00,
        0x0c, 0x49, 0x44, 0x41, 0x54, 0x08, 0xd7, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x00, 0x03, 0x01, 0x01, 0x00, 0x18,
        0xdd, 0x8d, 0xb0, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    // Overwrites the cached file under the same path. The size is given because the data holds
    // zero bytes that would cut a plain C string short.
    ASSERT_TRUE(Files::write(IngamePromosManager::ImageCachePath(promo.id, promo.img_url),
                             std::string(reinterpret_cast<const char*>(onePixel), sizeof onePixel)));
    SceneInfo::GoToScene(SceneType::Administration, true);
    awaitAdministration();
    EXPECT_EQ(requests("player_get_active_ingame_promos"), 1) << "within the hour: no new request";
    // Passes the limit by one second in one step; the scene change after it is what makes the
    // manager ask again.
    frame(IngamePromosManager::kReloadAfterSeconds + 1);
    SceneInfo::GoToScene(SceneType::Administration, true);
    awaitAdministration();
    // Waits for promo and image together, and checks the pointer before following it, since there
    // may be no promo for a while.
    ASSERT_TRUE(waitUntil(
        [] { return IngamePromosManager::activePromo() && IngamePromosManager::activePromo()->img->width() == 1; },
        "the promo again, with the cached image"));
    EXPECT_EQ(requests("player_get_active_ingame_promos"), 2);

    // Read after the long step, so that whatever the passed time did to the credits is already in
    // the figure compared at the end.
    const int credits = PlayerInfo::currency_credits();
    enterWorld();
    tap("PromoBonus");
    ASSERT_TRUE(waitUntil([&] { return windowShown(NguiWindowType::World_IngamePromoWindow); }, "the promo"));
    tap("IngamePromo/Never");
    // Lets the rejection reach the server and the button disappear before both are checked.
    wait(1);
    EXPECT_FALSE(isShown("PromoBonus"));
    EXPECT_EQ(IngamePromosManager::activePromo(), nullptr);
    EXPECT_EQ(requests("ingame_promo_reject"), 1);
    EXPECT_EQ(PlayerInfo::currency_credits(), credits);
}

} // namespace
} // namespace zq::test
