// The world's rewarded ad and in-game promo by taps, with the sample player on the built-in server: the server's
// video-ad bonus and the promo's bonus on the globe, their windows, the test ad and the promo's image.
#include <gtest/gtest.h>

#include "StoreJourney.h"
#include "core/state/PlayerInfo.h"
#include "platform/device/Ads.h"
#include "platform/device/Files.h"
#include "platform/device/Links.h"
#include "platform/render/Texture.h"
#include "services/AdManager.h"
#include "services/IngamePromosManager.h"
#include "shell/start/SceneInfo.h"
#include "world/Ngui_World_VideoAdWindow.h"

namespace zq::test {
namespace {

// Plays the ad and promo paths of the world by taps and checks three things: the player's credits,
// the window on show and the number of requests the server received. A test enters as the sample
// player, goes to the world, opens a window from a bonus on the globe and presses its buttons.
// Bonuses are kept in Ref handles that turn false once the bonus is gone, so one handle shows
// first its presence and later its removal. Credits are compared with a reading taken before the
// action. The link opener and the ad backend outlive a test, so TearDown puts them back.
class WorldStoreJourneyTest : public StoreJourney {
protected:
    // `true` is a command that succeeds without doing anything, so a link opened during play
    // starts no browser.
    void SetUp() override {
        StoreJourney::SetUp();
        Links::setOpener("true");
    }
    void TearDown() override {
        Links::setOpener("xdg-open");
        // Drops a backend such as NoFillAds that a test installed; it would otherwise still answer
        // in the next test.
        Ads::setBackend(nullptr);
        StoreJourney::TearDown();
    }
    // The names of the countries are not what these tests are about.
    void withoutCountry() { PlayerInfo::setCountryId(-1); }
    bool windowShown(NguiWindowType type) { return NguiWindowManager::GetActiveWindowType() == type; }
    // Taps the globe's video-ad bonus and waits for its window.
    Ref<Ngui_World_VideoAdBonus> openAdWindow() {
        // Held as a Ref and not as a raw pointer, because the tests look at it again after the
        // globe has removed the bonus.
        Ref<Ngui_World_VideoAdBonus> bonus(globeBonus<Ngui_World_VideoAdBonus>());
        // The ASSERT macros need a function that returns void, and this one returns the handle. So
        // it records the failure, hands back an empty Ref and leaves it to the caller to assert on
        // it.
        EXPECT_TRUE(bonus) << "the server's video-ad bonus, shown while an ad is ready";
        if (!bonus) return bonus;
        tapGlobeBonus(*this, *bonus);
        EXPECT_TRUE(waitUntil([&] { return windowShown(NguiWindowType::World_VideoAdWindow); }, "the video-ad window"));
        return bonus;
    }
    // A raw pointer is enough here, as it is not used after the tap. A failed ASSERT leaves this
    // helper but not the test, which is why the calls are wrapped in ASSERT_NO_FATAL_FAILURE.
    void openPromoWindow() {
        auto* bonus = globeBonus<Ngui_World_IngamePromoBonus>();
        ASSERT_TRUE(bonus) << "the promo's bonus";
        tapGlobeBonus(*this, *bonus);
        ASSERT_TRUE(waitUntil([&] { return windowShown(NguiWindowType::World_IngamePromoWindow); }, "the promo"));
    }
};

// Presses Play in four situations: no ad loaded, an ad skipped, an ad watched to its end, and a
// window without a bonus. With 100 credits and a bonus worth 20, the reading stays 100 through the
// first two, becomes 120 after the third and is still 120 after the last.
TEST_F(WorldStoreJourneyTest, ASkippedAdPaysNothingAndAWatchedOnePaysOnceAndRemovesItsBonus) {
    enterAsSample();
    ASSERT_TRUE(AdManager::AdReady()) << "the administration scene prepared an ad";
    ASSERT_NO_FATAL_FAILURE(enterWorld());
    withoutCountry();
    const int credits = PlayerInfo::currency_credits();
    Ref<Ngui_World_VideoAdBonus> bonus = openAdWindow();
    ASSERT_TRUE(bonus);
    // Copied now, because the bonus no longer exists when the reward is compared with it.
    const int worth = bonus->numCredits;
    EXPECT_GT(worth, 0);

    // The ad network has no ad at the moment: play changes nothing.
    AdManager::instance->isAdLoaded = false;
    tap("VideoAd/Play");
    // Gives an ad or a closing window time to appear; without it the checks below could pass
    // simply because nothing had happened yet.
    wait(1);
    EXPECT_FALSE(isShown("TestAd"));
    EXPECT_TRUE(windowShown(NguiWindowType::World_VideoAdWindow));
    // The flag was cleared by hand, so an ad has to be loaded again, or the next press would end
    // like the last one.
    AdManager::Init();
    ASSERT_TRUE(AdManager::AdReady()) << "loaded again";

    tap("VideoAd/Play");
    ASSERT_TRUE(waitUntil([&] { return isShown("TestAd/Skip"); }, "the test ad"));
    EXPECT_NE(visibleText("TestAd").find("test ad"), std::string::npos) << "it says what it is";
    tap("TestAd/Skip");
    wait(0.5);
    EXPECT_EQ(PlayerInfo::currency_credits(), credits);
    EXPECT_TRUE(windowShown(NguiWindowType::World_VideoAdWindow)) << "the window stays for another try";
    EXPECT_TRUE(bonus);

    tap("VideoAd/Play");
    ASSERT_TRUE(waitUntil([&] { return isShown("TestAd/Skip"); }, "the test ad again"));
    // Skip is already up at this point and Close is not, so the ad cannot be ended with a reward
    // early. The wait that follows lets it run out.
    EXPECT_FALSE(isShown("TestAd/Close")) << "no reward before the end";
    ASSERT_TRUE(waitUntil([&] { return isShown("TestAd/Close"); }, "the end of the test ad", 10));
    tap("TestAd/Close");
    ASSERT_TRUE(waitUntil([&] { return PlayerInfo::currency_credits() == credits + worth; }, "the reward"));
    // The wait above ends at the first matching reading. A second payment would come later, so the
    // credits are read once more after a pause.
    wait(1);
    EXPECT_EQ(PlayerInfo::currency_credits(), credits + worth) << "paid once";
    EXPECT_FALSE(bonus) << "the bonus is collected";
    EXPECT_FALSE(NguiWindowManager::SomeWindowVisible());
    // The count covers the whole test so far: the failed press and the skipped ad sent no
    // collection.
    EXPECT_EQ(requests("bonus_collect"), 1);
    EXPECT_TRUE(AdManager::AdReady()) << "the next ad is loaded";

    // The window without its bonus only closes.
    NguiWindowManager::ShowWindow(NguiWindowType::World_VideoAdWindow, false);
    tap("VideoAd/Play");
    EXPECT_TRUE(waitUntil([] { return !NguiWindowManager::SomeWindowVisible(); }, "the window to close"));
    // An ad was ready just before, so its absence here comes from the missing bonus and not from
    // an empty ad network.
    EXPECT_FALSE(isShown("TestAd"));

    // The server paid it too, and offers it no more.
    tap("Menu/Network");
    awaitAdministration();
    EXPECT_EQ(PlayerInfo::currency_credits(), credits + worth);
    ASSERT_NO_FATAL_FAILURE(enterWorld());
    EXPECT_EQ(globeBonus<Ngui_World_VideoAdBonus>(), nullptr);
}

// An ad network that never has an ad to show.
class NoFillAds : public Ads::Backend {
public:
    bool isInitialized() const override { return initialized; }
    void setMetaData(const std::string&, const std::string&, const std::string&) override {}
    // Answers within the call itself. The flag is set first, so a listener that asks
    // isInitialized() from its callback already gets true.
    void initialize(const std::string&, bool, Ads::InitializationListener& listener) override {
        initialized = true;
        listener.OnInitializationComplete();
    }
    // Counts the request, then refuses it before returning; a listener is never told of a loaded
    // ad.
    void load(const std::string& adUnit, Ads::LoadListener& listener) override {
        ++loads;
        listener.OnAdFailedToLoad(adUnit, Ads::LoadError::NoFill, "no fill");
    }
    void show(const std::string&, Ads::ShowListener&) override {}
    // Nothing to forget: the listeners are used during the call and not stored.
    void forgetListeners(const Ads::InitializationListener*, const Ads::LoadListener*,
                         const Ads::ShowListener*) override {}
    bool initialized = false;
    int loads = 0;
};

TEST_F(WorldStoreJourneyTest, WithoutAReadyAdTheGlobeOffersNoAd) {
    auto ads = std::make_unique<NoFillAds>();
    // Taken before the ownership moves to Ads. The pointer is good while this backend stays
    // installed, here until TearDown.
    NoFillAds* network = ads.get();
    // Must come before the game is entered, since the first ad is requested on the way to the
    // administration scene.
    Ads::setBackend(std::move(ads));
    enterAsSample();
    EXPECT_FALSE(AdManager::AdReady());
    // One request and one refusal: the failure is not followed by an immediate retry, and the
    // count stays at 1 until the world is entered.
    EXPECT_EQ(network->loads, 1);
    ASSERT_NO_FATAL_FAILURE(enterWorld());
    EXPECT_EQ(network->loads, 2) << "the world scene tries again";
    // Shows that the globe has been given its bonuses, so the null below means that the ad's bonus
    // was held back and not that the globe is still empty.
    EXPECT_NE(globeBonus<Ngui_World_CreditsBonus>(), nullptr) << "the day's credit bonuses";
    EXPECT_EQ(globeBonus<Ngui_World_VideoAdBonus>(), nullptr);
}

// The reward must not depend on the bonus object: the handle is already false when the ad is
// closed, yet the credits rise by the worth read earlier.
TEST_F(WorldStoreJourneyTest, AnAdWatchedAcrossASceneChangePaysWhatItsBonusWasWorth) {
    enterAsSample();
    ASSERT_NO_FATAL_FAILURE(enterWorld());
    const int credits = PlayerInfo::currency_credits();
    Ref<Ngui_World_VideoAdBonus> bonus = openAdWindow();
    ASSERT_TRUE(bonus);
    const int worth = bonus->numCredits;
    tap("VideoAd/Play");
    ASSERT_TRUE(waitUntil([&] { return isShown("TestAd/Skip"); }, "the test ad"));
    // The world goes, and its bonus with it, while the ad plays on.
    SceneInfo::GoToScene(SceneType::Administration, true);
    awaitAdministration();
    withoutCountry();
    // Checked before Close is tapped, which fixes the order: first the bonus goes, then the ad
    // pays.
    EXPECT_FALSE(bonus);
    ASSERT_TRUE(waitUntil([&] { return isShown("TestAd/Close"); }, "the test ad, on over the new scene", 10));
    tap("TestAd/Close");
    ASSERT_TRUE(waitUntil([&] { return PlayerInfo::currency_credits() == credits + worth; }, "the reward"));
    EXPECT_EQ(SceneInfo::GetSceneType(), SceneType::Administration);
    // The credits can rise before the request has reached the server, so the count is waited for
    // and not read at once.
    EXPECT_TRUE(waitUntil([&] { return requests("bonus_collect") == 1; }, "the collection"));
}

TEST_F(WorldStoreJourneyTest, ThePromoShowsWithItsImageAndIsPostponedThenTakenOnce) {
    enterAsSample();
    // Checked first, so that a sample player with too little experience fails here and not as an
    // unexplained timeout in the wait for the promo.
    ASSERT_GE(PlayerInfo::experience(), IngamePromosManager::kMinExperience);
    ASSERT_TRUE(waitUntil([] { return IngamePromosManager::activePromo() != nullptr; }, "the promo and its image"));
    const IngamePromosManager::PromoDetails* promo = IngamePromosManager::activePromo();
    EXPECT_TRUE(
        Files::exists(IngamePromosManager::ImageCachePath(promo->netPromoDetails.id, promo->netPromoDetails.img_url)));
    // The reward is copied because the manager's promo is gone by the time it is compared.
    const int credits = PlayerInfo::currency_credits(), reward = promo->netPromoDetails.reward;
    ASSERT_NO_FATAL_FAILURE(enterWorld());
    withoutCountry();

    ASSERT_NO_FATAL_FAILURE(openPromoWindow());
    EXPECT_NE(visibleText("IngamePromo").find("CREDIT DROP"), std::string::npos) << "the title's term, translated";
    tap("IngamePromo/NotNow");
    wait(0.5);
    EXPECT_FALSE(NguiWindowManager::SomeWindowVisible());
    EXPECT_NE(IngamePromosManager::activePromo(), nullptr) << "postponed";
    // Counts cannot be negative, so a sum of 0 means that neither command was sent.
    EXPECT_EQ(requests("ingame_promo_reward") + requests("ingame_promo_reject"), 0);

    ASSERT_NO_FATAL_FAILURE(openPromoWindow());
    // Taken while the bonus still exists, so that its removal can be seen after the promo is
    // taken.
    Ref<Ngui_World_IngamePromoBonus> bonus(globeBonus<Ngui_World_IngamePromoBonus>());
    tap("IngamePromo/Take");
    // A second press before the payment finds the promo taken already.
    frame(0.03);
    // The image is the second control pressed; the single ingame_promo_reward counted below shows
    // that this press added no request.
    tap("IngamePromo/Image");
    ASSERT_TRUE(waitUntil([&] { return PlayerInfo::currency_credits() == credits + reward; }, "the reward"));
    wait(1);
    EXPECT_EQ(PlayerInfo::currency_credits(), credits + reward) << "paid once";
    EXPECT_FALSE(NguiWindowManager::SomeWindowVisible());
    EXPECT_FALSE(bonus) << "the bonus is gone from the globe";
    EXPECT_EQ(IngamePromosManager::activePromo(), nullptr);
    EXPECT_EQ(requests("ingame_promo_reward"), 1);

    // Taken: the server offers it no more, and its reward is the server's too.
    restartGame();
    awaitAdministration();
    // After a start the promo arrives with a delay, so the null below means something only after a
    // pause.
    wait(2);
    EXPECT_EQ(IngamePromosManager::activePromo(), nullptr);
    EXPECT_EQ(PlayerInfo::currency_credits(), credits + reward);
}

// Follows one promo through three loads of the administration scene: the first asks the server,
// the second does not, and the third asks again after the time has run out. Then the promo is
// refused in the world.
TEST_F(WorldStoreJourneyTest, AfterAnHourThePromoIsAskedForAgainWithItsCachedImageAndThenRefused) {
    enterAsSample();
    ASSERT_TRUE(waitUntil([] { return IngamePromosManager::activePromo() != nullptr; }, "the promo"));
    // A copy, not a pointer: the id and the image address are needed after the manager may have
    // replaced its promo.
    const IngamePromosManager::NetPromoDetails promo = IngamePromosManager::activePromo()->netPromoDetails;
    // Proves that the served image is wider than one pixel; otherwise a width of 1 later would not
    // point to the cache.
    EXPECT_GT(IngamePromosManager::activePromo()->img->width(), 1);
    // The copy in the cache is replaced by a smaller image: only the cache can bring it.
    const unsigned char onePixel[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
        0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x77, 0x53, 0xde, 0x00, 0x00, 0x00,
        0x0c, 0x49, 0x44, 0x41, 0x54, 0x08, 0xd7, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x00, 0x03, 0x01, 0x01, 0x00, 0x18,
        0xdd, 0x8d, 0xb0, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    // Written to the path the manager itself computes. The length is passed explicitly because the
    // bytes contain zeros, at which a string built from the pointer alone would end.
    ASSERT_TRUE(Files::write(IngamePromosManager::ImageCachePath(promo.id, promo.img_url),
                             std::string(reinterpret_cast<const char*>(onePixel), sizeof onePixel)));
    SceneInfo::GoToScene(SceneType::Administration, true);
    awaitAdministration();
    EXPECT_EQ(requests("player_get_active_ingame_promos"), 1) << "within the hour: no new request";
    // A single long frame carries the game one second past the reload limit without a real wait.
    frame(IngamePromosManager::kReloadAfterSeconds + 1);
    SceneInfo::GoToScene(SceneType::Administration, true);
    awaitAdministration();
    // The promo is tested for null first, as it can be absent while the new answer is on its way.
    ASSERT_TRUE(waitUntil(
        [] { return IngamePromosManager::activePromo() && IngamePromosManager::activePromo()->img->width() == 1; },
        "the promo again, with the cached image"));
    // The second request together with the width of 1 shows that the promo came from the server
    // again but its image did not.
    EXPECT_EQ(requests("player_get_active_ingame_promos"), 2);
    // An hour of play may bring the invitation to follow the game.
    wait(2);
    if (isShown("FollowUsDialog/OK")) tap("FollowUsDialog/OK");

    const int credits = PlayerInfo::currency_credits();
    ASSERT_NO_FATAL_FAILURE(enterWorld());
    ASSERT_NO_FATAL_FAILURE(openPromoWindow());
    Ref<Ngui_World_IngamePromoBonus> bonus(globeBonus<Ngui_World_IngamePromoBonus>());
    tap("IngamePromo/Never");
    wait(1);
    EXPECT_FALSE(bonus);
    EXPECT_EQ(IngamePromosManager::activePromo(), nullptr);
    // The refusal is reported once, and the check after it shows that it costs and pays nothing.
    EXPECT_EQ(requests("ingame_promo_reject"), 1);
    EXPECT_EQ(PlayerInfo::currency_credits(), credits);
    // Refused: the globe offers it no more.
    tap("Menu/Network");
    awaitAdministration();
    ASSERT_NO_FATAL_FAILURE(enterWorld());
    // Asked of a world entered anew, so a bonus that had merely been removed from the earlier
    // globe would show up again here.
    EXPECT_EQ(globeBonus<Ngui_World_IngamePromoBonus>(), nullptr);
}

} // namespace
} // namespace zq::test
