#pragma once
// The rewarded-ad service: it keeps one ad of one unit loaded, tells the world scene whether an ad is ready (only
// then is a video-ad bonus placed on the globe), shows the ad when the player presses play in the video-ad window,
// and pays the credits of the bonus the ad stands for once the ad has been watched to the end. It lives for the
// whole run: the first instance wins, later ones remove themselves.
#include <string>

#include "platform/device/Ads.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class Ngui_World_CreditsBonus;

class AdManager : public Component,
                  public Ads::InitializationListener,
                  public Ads::LoadListener,
                  public Ads::ShowListener {
public:
    // The category of a world bonus that stands for a video ad.
    static constexpr int BONUS_CATEGORY_ID = 3;
    static inline const std::string AD_ID = "rewardedVideo";

    // The globe bonus whose credits the ad on screen pays; set when an ad is shown.
    static inline Ref<Ngui_World_CreditsBonus> bonusConnectedToAd;
    static inline Ref<AdManager> instance;

    // An ad of the unit is loaded and has not been paid out.
    bool isAdLoaded = false;
    bool adReady() const { return Ads::backend().isInitialized() && isAdLoaded; }

    // Prepares ads: initialises the service, or loads an ad once it is initialised. Never in tutorial scenes.
    static void Init();
    static bool AdReady();
    // Shows the ad for the bonus when one is ready; nothing otherwise.
    static void ShowRewardedAd(Ngui_World_CreditsBonus* bonus);

    void OnInitializationComplete() override;
    void OnInitializationFailed(Ads::InitializationError error, const std::string& message) override;
    void OnAdLoaded(const std::string& adUnit) override;
    void OnAdFailedToLoad(const std::string& adUnit, Ads::LoadError error, const std::string& message) override;
    void OnShowFailure(const std::string& adUnit, Ads::ShowError error, const std::string& message) override;
    void OnShowStart(const std::string& adUnit) override {}
    void OnShowClick(const std::string& adUnit) override {}
    void OnShowComplete(const std::string& adUnit, Ads::ShowCompletionState state) override;

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    // The bonus's id and credits, taken when its ad starts: a scene change may destroy the bonus meanwhile.
    struct AdReward {
        int bonusServerId = 0;
        int credits = 0;
    };
    Routine RewardRoutine(AdReward reward);
    Routine FailureRoutine();
    void Load();

    AdReward reward_;
    bool duplicate_ = false;
};

} // namespace zq
