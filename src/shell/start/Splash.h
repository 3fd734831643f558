#pragma once
// The start scene's controller, and the scene every recovery returns to. It forgets the previous session, asks
// once for the versions of every table and the server's settings, brings the stored tables up to date one
// download at a time, logs the player in (stored id and password, else the platform's sign-in, else a new
// account) and fades into the first game scene. It is a plain component: it never reports the scene ready, and
// its scene has no cover.
#include <any>
#include <limits>
#include <optional>
#include <string>

#include "core/protocol/NetRequest.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Signal.h"
#include "shell/start/SharedTables.h"

namespace zq {

class Button;
class Label;
class ProcessingIndicator;
class ProgressBar;
class SceneObject;
class Widget;

enum class PublishPlatform { Android_Standalone = 0, IOS_Standalone = 1, Win_Standalone = 2 };

class Splash : public Component {
public:
    // The layout's handles; any may be absent.
    Ref<Button> makerLogo;
    int logoClickCounter = 0;
    Ref<ProcessingIndicator> tryingToPlatformServiceLogInIndicator;
    // Seconds left for the platform's sign-in; infinite while none is pending.
    float tryingToPlatformServiceLogInCountDown = std::numeric_limits<float>::infinity();
    Ref<Button> retryConnectionButton;
    Ref<Button> updateButton;
    Ref<ProgressBar> updateProgressBar;
    PublishPlatform publishPlatform = PublishPlatform::Win_Standalone;
    Ref<Widget> fadeUiPanel;
    Ref<Label> statusLabel;
    Ref<Label> versionLabel;
    Ref<Button> retryLoginButton;

    // The first usable settings reply of this scene.
    std::optional<std::string> newestVersionInfoStr;
    int playerId = -1;
    std::string playerPass;
    bool loadingGame = false;

    // Set by the request road before it returns here because the server refused the session.
    static inline bool wrongSessionId = false;
    // Set by a scene that gave up on data it could not use even after fetching it again: the start shows the
    // error and waits for the player's retry rather than going on into the same failure.
    static inline bool unusableServerData = false;
    // A makers' scene to open after the login in place of the player's own first scene (by engine name); empty
    // for the game's own road.
    static inline std::string sceneAfterLogin;

    // Steps of the progress bar.
    static constexpr float progressSteps = 16;
    // Settings request: the first try's timeout, then the retries' (seconds), and how many retries.
    static constexpr double firstSettingsTimeout = 4;
    static constexpr double retrySettingsTimeout = 6;
    static constexpr int settingsRetries = 3;
    // Seconds waited before logging in.
    static constexpr double loginDelay = 2;
    // Seconds the platform's sign-in may take before an account is made instead.
    static constexpr float platformSignInLimit = 20;
    // Seconds of the fade into the game.
    static constexpr float fadingTime = 0.5f;
    // The sections the settings reply must have.
    static constexpr size_t settingsSections = 13;

    // Sets the bar to value / 16.
    void setLoadingProgress(float value);

    void PerformVersionCheck();
    void ProcessNetResult_GetNewestVersionInfo(const std::string& res, const NetRequestException* exc,
                                               const std::any& misc);
    void UpdateOtherTables(int otherTablesVersionToDownload, int otherTableId);

    void ProcessNetResult_GetLanguage(const std::string& res, const NetRequestException* exc, const std::any& misc);
    void ProcessNetResult_GetNodeTypesAndLevels(const std::string& res, const NetRequestException* exc,
                                                const std::any& misc);
    void ProcessNetResult_GetProgramTypesAndLevels(const std::string& res, const NetRequestException* exc,
                                                   const std::any& misc);
    void ProcessNetResult_GetHints(const std::string& res, const NetRequestException* exc, const std::any& misc);
    void ProcessNetResult_GetNews(const std::string& res, const NetRequestException* exc, const std::any& misc);
    void ProcessNetResult_GetMissions(const std::string& res, const NetRequestException* exc, const std::any& misc);
    void ProcessNetResult_GetWorldNews(const std::string& res, const NetRequestException* exc, const std::any& misc);
    // The reply handlers of the six tables of the shared version, in the order they are fetched.
    void ProcessNetResult_GetExpToLevelTable(const std::string& res, const NetRequestException* exc,
                                             const std::any& misc);
    void ProcessNetResult_GetBuildersPriceTable(const std::string& res, const NetRequestException* exc,
                                                const std::any& misc);
    void ProcessNetResult_GetSkinsInfo(const std::string& res, const NetRequestException* exc, const std::any& misc);
    void ProcessNetResult_GetGoalTypes(const std::string& res, const NetRequestException* exc, const std::any& misc);
    void ProcessNetResult_GetShieldTypes(const std::string& res, const NetRequestException* exc, const std::any& misc);
    void ProcessNetResult_GetRanksTable(const std::string& res, const NetRequestException* exc, const std::any& misc);

    Routine PerformLogin();
    void CreateNewPlayer();
    void ProcessNetResult_PlayerLogin(const std::string& res, const NetRequestException* exc, const std::any& misc);
    void ProcessNetResult_CreatePlayer(const std::string& res, const NetRequestException* exc, const std::any& misc);
    Routine GoToGame(bool justRegistered);
    void ProcessException(const NetRequestException& exc);

protected:
    void start() override;
    void frame() override;

private:
    using Handler = void (Splash::*)(const std::string&, const NetRequestException*, const std::any&);
    // A reply callback that reaches this scene's Splash only while it lives.
    NetRequest::ProcessWebResultCallback bind(Handler handler);
    // One pass over the cached settings reply.
    void ExaminePass(const std::string& settings);
    void StartPlatformSignIn();
    void show(const Ref<Button>& button, bool shown);
    void setStatus(const std::string& text);
    void showProgressBar(bool shown);

    // The reply of the id-th of the six tables of the shared version: store it, then fetch the next.
    void OtherTableReply(const std::string& res, const NetRequestException* exc, const std::any& misc, int id);

    int platformSignInSceneLoadId_ = -1;
    // The six tables of the shared version; a builder price table that ends early is fetched once more per
    // start.
    SharedTables sharedTables_;
    Connection retryConnectionClick_, retryLoginClick_, logoClick_;
};

} // namespace zq
