/*
 * Runs a rewarded ad as a cycle driven by the ad backend's callbacks. Init() starts the backend,
 * its completion calls Load(), and OnAdLoaded() raises isAdLoaded, which opens the way for
 * ShowRewardedAd(). A completed show pays the reward in a routine, which then lowers the flag and
 * loads the next ad. The static functions work through the shared instance, so they do nothing
 * useful until one exists.
 */
#include "services/AdManager.h"

#include "core/protocol/NetRequest.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "core/util/BuildSettings.h"
#include "platform/device/Analytics.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "shell/ui/NguiWindowManager.h"
#include "shell/ui/Ngui_GenericToastMessage.h"
#include "world/Globe_Country.h"
#include "world/Ngui_World_CreditsBonus.h"

namespace zq {

namespace {
// The ad service reports the end of a show from its own screen; the game answers once it is back.
constexpr int framesAfterShow = 2;

void showFailureToast() {
    Ngui_GenericToastMessage::Display(ML::Text("toast_ergoMediaFail"), Ngui_GenericToastMessage::ToastType::Info);
}
} // namespace

void AdManager::onCreate() {
    if (instance && instance.get() != this) {
        // Set before the object is destroyed, so that onDestroy() leaves the listeners and the
        // shared instance of the first manager alone.
        duplicate_ = true;
        object().destroy();
        return;
    }
    instance = Ref<AdManager>(this);
    object().setParent(nullptr);
    object().keepAcrossLoads();
}

void AdManager::onDestroy() {
    if (duplicate_) return;
    // The backend holds this object as its listener for initialising, loading and showing; it must
    // drop all three before the object goes.
    Ads::backend().forgetListeners(this, this, this);
    if (instance.get() == this) instance = nullptr;
}

void AdManager::Init() {
    if (!instance) {
        // This call only finds the instance; initialising or loading is left to a later call.
        instance = Ref<AdManager>(Engine::findObjectOfType<AdManager>());
        return;
    }
    Ads::Backend& ads = Ads::backend();
    if (ads.isInitialized()) {
        // This is also the retry after a failed load, since OnAdFailedToLoad() lowers the flag
        // without asking again.
        if (!instance->isAdLoaded) instance->Load();
        return;
    }
    ads.setMetaData("privacy", "mode", "none");
    ads.initialize(BuildSettings::adsGameId, false, *instance);
}

bool AdManager::AdReady() {
    return instance && instance->adReady();
}

void AdManager::ShowRewardedAd(Ngui_World_CreditsBonus* bonus) {
    if (!instance || !instance->adReady() || !bonus) return;
    bonusConnectedToAd = Ref<Ngui_World_CreditsBonus>(bonus);
    // Filled before show(), because OnShowComplete() gets no bonus from the backend and pays
    // whatever is stored here.
    instance->reward_ = {bonus->bonusServerId, bonus->numCredits};
    Ads::backend().show(AD_ID, *instance);
}

void AdManager::Load() {
    Ads::backend().load(AD_ID, *this);
}

void AdManager::OnInitializationComplete() {
    isAdLoaded = false;
    Load();
}

void AdManager::OnInitializationFailed(Ads::InitializationError, const std::string&) {}

void AdManager::OnAdLoaded(const std::string&) {
    isAdLoaded = true;
}

void AdManager::OnAdFailedToLoad(const std::string&, Ads::LoadError, const std::string&) {
    isAdLoaded = false;
}

void AdManager::OnShowFailure(const std::string&, Ads::ShowError, const std::string&) {
    showFailureToast();
}

void AdManager::OnShowComplete(const std::string&, Ads::ShowCompletionState state) {
    // The reward goes in by value, so the routine keeps its own copy across the frames it waits,
    // even if reward_ is overwritten.
    if (state == Ads::ShowCompletionState::Completed)
        startRoutine(RewardRoutine(reward_));
    else if (state == Ads::ShowCompletionState::Skipped || state == Ads::ShowCompletionState::Unknown)
        startRoutine(FailureRoutine());
}

Routine AdManager::RewardRoutine(AdReward reward) {
    co_await Wait::frames(framesAfterShow);
    PlayerInfo::AddCurrency(reward.credits, CurrencyType::Credits);
    Ngui_GenericToastMessage::Display(ML::Text("toast_creditsCollected", ML::ToString(reward.credits)),
                                      Ngui_GenericToastMessage::ToastType::Info);
    // The bonus and its window may have gone with a scene change while the ad played.
    if (Ngui_World_CreditsBonus* bonus = bonusConnectedToAd.get()) {
        bonus->object().destroy();
        NguiWindowManager::HideWindow();
    }
    // Sent even when the bonus object is gone, as the id comes from the copied reward. It follows
    // the local payment, and so does the event below, whose creditsAfter is read after
    // AddCurrency().
    NetRequest::NetRequest_collectBonus(reward.bonusServerId, nullptr);
    Analytics::event("Video Ad Finished", {{"playerId", std::to_string(PlayerInfo::playerId())},
                                           {"country", Globe_Country::GetCountryName(PlayerInfo::countryId())},
                                           {"credits", std::to_string(reward.credits)},
                                           {"creditsAfter", std::to_string(PlayerInfo::currency_credits())}});
    // The shown ad is used up: the flag drops before the new request, so AdReady() stays false
    // until OnAdLoaded() answers.
    isAdLoaded = false;
    Load();
}

Routine AdManager::FailureRoutine() {
    co_await Wait::frames(framesAfterShow);
    showFailureToast();
}

} // namespace zq
