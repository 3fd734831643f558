#include "platform/device/Ads.h"

#include <cmath>
#include <set>

#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Signal.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"

namespace zq::Ads {

namespace {

std::function<void(const std::shared_ptr<TestAd>&)>& presenter() {
    static std::function<void(const std::shared_ptr<TestAd>&)> p;
    return p;
}

} // namespace

double TestAd::secondsLeft() const {
    return std::max(0.0, endsAt_ - Engine::realtimeSinceStartup());
}

void TestAd::close() {
    // The flag is set before the callback runs, so a second close does nothing and the back end
    // already counts this ad as over.
    if (ended_) return;
    ended_ = true;
    // A listener may show the next ad from inside the callback, which replaces showing_ and can
    // free this ad; the local copy keeps the function alive until it returns.
    if (auto finish = finish_) finish(watched() ? ShowCompletionState::Completed : ShowCompletionState::Skipped);
}

void TestAdPanel::frame() {
    if (!ad) return;
    if (ad->ended()) {
        object().destroy();
        return;
    }
    // Rounded up, so 4.2 seconds left reads 5, and 0 appears only once the ad counts as watched.
    if (countdown) countdown->setText(std::to_string(static_cast<int>(std::ceil(ad->secondsLeft()))));
    // With 2 of the 5 seconds left this gives 1 - 2/5 = 0.6.
    if (progress) progress->setValue(static_cast<float>(1 - ad->secondsLeft() / TestAd::kSeconds));
    if (closeButton) closeButton->setActive(ad->watched());
    if (skipButton) skipButton->setActive(!ad->watched());
}

class TestAds : public Backend {
public:
    bool isInitialized() const override { return initialized_; }
    void setMetaData(const std::string&, const std::string&, const std::string&) override {}
    void initialize(const std::string&, bool, InitializationListener& listener) override {
        // Without a presenter there is nothing to draw the ad with, so initialising fails and
        // later loads and shows are refused.
        if (!presenter()) return listener.OnInitializationFailed(InitializationError::InternalError, "no test ads");
        initialized_ = true;
        listener.OnInitializationComplete();
    }
    void load(const std::string& adUnit, LoadListener& listener) override {
        if (!initialized_) return listener.OnAdFailedToLoad(adUnit, LoadError::InitializeFailed, "not initialised");
        loaded_.insert(adUnit);
        listener.OnAdLoaded(adUnit);
    }
    void show(const std::string& adUnit, ShowListener& listener) override {
        if (!initialized_) return listener.OnShowFailure(adUnit, ShowError::NotInitialized, "not initialised");
        if (!loaded_.count(adUnit)) return listener.OnShowFailure(adUnit, ShowError::NotReady, "not loaded");
        if (showing_ && !showing_->ended())
            return listener.OnShowFailure(adUnit, ShowError::AlreadyShowing, "an ad is on");
        auto ad = std::make_shared<TestAd>();
        ad->adUnit = adUnit;
        ad->endsAt_ = Engine::realtimeSinceStartup() + TestAd::kSeconds;
        ShowListener* target = &listener;
        // The unit is used up before the listener is told, so a load made from OnShowComplete is
        // kept.
        ad->finish_ = [this, adUnit, target](ShowCompletionState state) {
            sceneWatch_.disconnect();
            // A skipped test ad may be shown again; a watched one is used up.
            if (state == ShowCompletionState::Completed) loaded_.erase(adUnit);
            // listener_ is null once the listener was forgotten, so the captured pointer no longer
            // matches and is not called.
            if (target == listener_) listener_->OnShowComplete(adUnit, state);
        };
        // Set before OnShowStart, so a show made from that callback finds an ad already on.
        showing_ = ad;
        listener_ = target;
        listener.OnShowStart(adUnit);
        sceneWatch_ = Engine::sceneLoaded().connect([ad](const std::string&) {
            if (!ad->ended() && presenter()) presenter()(ad);
        });
        presenter()(ad);
    }
    void forgetListeners(const InitializationListener*, const LoadListener*, const ShowListener* show) override {
        if (listener_ == show) listener_ = nullptr;
    }
    // The app starts anew: an ad still on from the run before ends unwatched, and is not shown again.
    void endShowing() {
        if (!showing_ || showing_->ended()) return;
        // Cleared before close, so the finish callback tidies up without telling the listener.
        listener_ = nullptr;
        showing_->close();
    }

private:
    bool initialized_ = false;
    // Ad units that may be shown: added by load, removed when watched to the end.
    std::set<std::string> loaded_;
    std::shared_ptr<TestAd> showing_;
    // Not owned; whoever passed it to show must call forgetListeners before it goes away.
    ShowListener* listener_ = nullptr;
    Connection sceneWatch_;
};

namespace {
std::unique_ptr<Backend>& current() {
    static std::unique_ptr<Backend> b = std::make_unique<TestAds>();
    return b;
}
} // namespace

Backend& backend() {
    return *current();
}

void setBackend(std::unique_ptr<Backend> backend) {
    // The old back end is destroyed here, so a reference kept from backend() must not be used
    // afterwards.
    current() = backend ? std::move(backend) : std::make_unique<TestAds>();
}

void setTestAdPresenter(std::function<void(const std::shared_ptr<TestAd>&)> p) {
    if (auto* ads = dynamic_cast<TestAds*>(current().get())) ads->endShowing();
    presenter() = std::move(p);
}

} // namespace zq::Ads
