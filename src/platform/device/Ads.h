#pragma once
// The platform's rewarded video ads: initialised with the app's game id, then one named ad unit is loaded and
// shown at a time; listeners hear how initialising, loading and showing went, and whether the player watched the
// ad to the end.
//
// The desktop has no ad network. Its back end shows a short test ad that says what it is: a panel over the running
// game with a countdown, which the player may skip; once the countdown has run out the ad counts as watched. It
// comes back in each scene loaded while it is on. Results reach the game on the main thread.
#include <functional>
#include <memory>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {
class Label;
class ProgressBar;
} // namespace zq

namespace zq::Ads {

enum class InitializationError { Unknown, InternalError, InvalidArgument, AdBlockerDetected };
enum class LoadError { Unknown, InitializeFailed, Internal, InvalidArgument, NoFill, Timeout };
enum class ShowError {
    NotInitialized,
    NotReady,
    VideoPlayerError,
    InvalidArgument,
    NoConnection,
    AlreadyShowing,
    Internal
};
enum class ShowCompletionState { Completed, Skipped, Unknown };

class InitializationListener {
public:
    virtual ~InitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(InitializationError error, const std::string& message) = 0;
};

class LoadListener {
public:
    virtual ~LoadListener() = default;
    virtual void OnAdLoaded(const std::string& adUnit) = 0;
    virtual void OnAdFailedToLoad(const std::string& adUnit, LoadError error, const std::string& message) = 0;
};

class ShowListener {
public:
    virtual ~ShowListener() = default;
    virtual void OnShowFailure(const std::string& adUnit, ShowError error, const std::string& message) = 0;
    virtual void OnShowStart(const std::string& adUnit) = 0;
    virtual void OnShowClick(const std::string& adUnit) = 0;
    virtual void OnShowComplete(const std::string& adUnit, ShowCompletionState state) = 0;
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual bool isInitialized() const = 0;
    virtual void setMetaData(const std::string& category, const std::string& key, const std::string& value) = 0;
    virtual void initialize(const std::string& gameId, bool testMode, InitializationListener& listener) = 0;
    virtual void load(const std::string& adUnit, LoadListener& listener) = 0;
    virtual void show(const std::string& adUnit, ShowListener& listener) = 0;
    // The listeners go away: nothing more is told to them.
    virtual void forgetListeners(const InitializationListener* initialization, const LoadListener* load,
                                 const ShowListener* show) = 0;
};

Backend& backend();
// Null restores the test ads.
void setBackend(std::unique_ptr<Backend> backend);

// One showing of the test ad.
class TestAd {
public:
    // Seconds of real time the test ad runs before it counts as watched.
    static constexpr double kSeconds = 5;

    std::string adUnit;
    double secondsLeft() const;
    bool watched() const { return secondsLeft() <= 0; }
    // Ends the ad: watched to the end when the countdown has run out, else skipped. Once only.
    void close();
    bool ended() const { return ended_; }

private:
    friend class TestAds;
    double endsAt_ = 0;
    bool ended_ = false;
    std::function<void(ShowCompletionState)> finish_;
};

// The test ad's panel: shows the seconds left and lets the close button through once they have run out.
class TestAdPanel : public Component {
public:
    std::shared_ptr<TestAd> ad;
    Ref<Label> countdown;
    Ref<ProgressBar> progress; // how much of the ad has run
    Ref<SceneObject> skipButton, closeButton;

protected:
    void frame() override;
};

// Builds the test ad's panel in the current scene; set by the app at each start, which ends a test ad still on from
// an earlier run. Without one, no test ad is ever ready.
void setTestAdPresenter(std::function<void(const std::shared_ptr<TestAd>&)> presenter);

} // namespace zq::Ads
