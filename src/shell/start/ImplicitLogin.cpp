/*
 * Takes the player from the start screen into the game. StartRoutine reads the stored id and
 * password and either logs in or shows the button that creates an account. The handlers of both
 * replies fill PlayerInfo and then start GoToGame, which fades out and changes the scene. The
 * request callbacks hold a Ref, so a reply that comes after this component is gone does not touch
 * it.
 */
#include "shell/start/ImplicitLogin.h"

#include <fmt/format.h>

#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "core/util/DelimitedText.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "shell/start/SceneInfo.h"
#include "shell/start/StartFade.h"
#include "shell/start/VersionCheck.h"
#include "shell/ui/GenericDialogs.h"
#include "world/TutorialManager.h"

namespace zq {

namespace {

using Type = NetRequestExceptionType;

// Record 0 of a reply, split at ",".
std::vector<std::string> firstRecord(const std::string& text) {
    return Delimited::split(Delimited::split(text, NetRequest::delim1).front(), NetRequest::delim2);
}

// A button the scene did not set is skipped, so callers need no test of their own.
void show(const Ref<Button>& button, bool shown) {
    if (button) button->object().setActive(shown);
}

} // namespace

void ImplicitLogin::setStatus(const std::string& text) {
    if (statusLabel) statusLabel->setText(text);
}

void ImplicitLogin::start() {
    startRoutine(StartRoutine());
}

Routine ImplicitLogin::StartRoutine() {
    setStatus("");
    // The version in its shortest form: 1234 shows as 1.234, 1200 as 1.2.
    if (versionLabel) versionLabel->setText(fmt::format("v{}", VersionCheck::appVersion() / 1000.0));
    // Both buttons stay hidden through the waits below, until the stored account has been looked
    // up.
    show(tempCreatePlayerButton, false);
    show(retryLoginButton, false);
    if (retryLoginButton) retryClick_ = retryLoginButton->clicked().connect([this] { PerformLogin(); });
    if (tempCreatePlayerButton) createClick_ = tempCreatePlayerButton->clicked().connect([this] { CreatePlayer(); });
    co_await Wait::endOfFrame();
    co_await Wait::seconds(loginDelay);
    playerId = Persistence::GetPlayerId();
    // A missing password becomes an empty one, so the test below covers both; without a valid id
    // and a password there is nothing to log in with.
    playerPass = Persistence::GetPlayerPass().value_or("");
    if (playerId < 0 || playerPass.empty())
        show(tempCreatePlayerButton, true);
    else
        PerformLogin();
}

void ImplicitLogin::CreatePlayer() {
    setStatus(ML::Text("splashStatus_creatingNewAccount"));
    Ref<ImplicitLogin> self(this);
    NetRequest::NetRequest_createPlayer(
        [self](const std::string& res, const NetRequestException* exc, const std::any&) {
            ImplicitLogin* s = self.get();
            if (!s || exc) return;
            auto fields = firstRecord(res);
            // Id and password are required, the session is an optional third field: "57,abc" gives
            // id 57, password abc and an empty session.
            auto id = fields.size() >= 2 ? Delimited::parseInt(fields[0]) : std::nullopt;
            if (!id || fields[1].empty()) {
                Log::error("The account creation reply cannot be read");
                return;
            }
            PlayerInfo::setPlayerId(*id);
            PlayerInfo::password = fields[1];
            // The session the reply opens, so that the first scene's requests are accepted.
            PlayerInfo::sessionId = fields.size() > 2 ? fields[2] : "";
            // Stored so that StartRoutine finds the account at the next start and logs in.
            Persistence::SavePlayerId(*id);
            Persistence::SavePlayerPass(fields[1]);
            s->setStatus(ML::Text("splashStatus_loadingAdministration"));
            s->startRoutine(s->GoToGame(true));
        });
}

void ImplicitLogin::PerformLogin() {
    // Hidden while the request runs, so that a second click cannot send another login.
    show(retryLoginButton, false);
    setStatus(ML::Text("splashStatus_connecting"));
    Ref<ImplicitLogin> self(this);
    NetRequest::NetRequest_playerLogin(
        playerId, playerPass, [self](const std::string& res, const NetRequestException* exc, const std::any& misc) {
            if (ImplicitLogin* s = self.get()) s->ProcessNetResult_PlayerLogin(res, exc, misc);
        });
}

void ImplicitLogin::ProcessNetResult_PlayerLogin(const std::string& res, const NetRequestException* exc,
                                                 const std::any&) {
    if (exc) {
        setStatus("");
        // For these two types the player can try again: dismissing the dialog clears the cookies
        // first and then brings the retry button back.
        if (exc->exceptionType == Type::NetUnderAttackException ||
            exc->exceptionType == Type::NetUnderMaintenanceException) {
            Ref<ImplicitLogin> self(this);
            Ngui_GenericOKDialog::DisplayException(*exc, [self] {
                NetRequest::ClearCookies();
                if (ImplicitLogin* s = self.get()) show(s->retryLoginButton, true);
            });
        }
        return;
    }
    // The reply is cut on three levels: the part before the first delim0, its first record, and
    // that record's fields, which are id, password, tutorial phase and an optional session.
    auto fields = firstRecord(Delimited::split(res, NetRequest::delim0).front());
    auto id = fields.size() >= 3 ? Delimited::parseInt(fields[0]) : std::nullopt;
    auto tutorial = fields.size() >= 3 ? Delimited::parseInt(fields[2]) : std::nullopt;
    // All required fields are checked before the first one is stored, so an unreadable reply
    // leaves PlayerInfo as it was and offers a retry.
    if (!id || !tutorial || fields[1].empty()) {
        Log::error("The login reply cannot be read");
        show(retryLoginButton, true);
        return;
    }
    setStatus(ML::Text("splashStatus_loadingAdministration"));
    PlayerInfo::setPlayerId(*id);
    PlayerInfo::password = fields[1];
    // Has to be set before GoToGame starts, because that routine asks TutorialManager for the
    // starting scene.
    TutorialManager::TutPhaseToJumpTo = *tutorial;
    // The session the login opens, so that the first scene's requests are accepted.
    PlayerInfo::sessionId = fields.size() > 3 ? fields[3] : "";
    startRoutine(GoToGame(false));
}

// A new account goes straight to the first tutorial scene, while a login goes where
// TutorialManager sends it. The scene is chosen and changed only after the fade has finished.
Routine ImplicitLogin::GoToGame(bool justRegistered) {
    loadingGame = true;
    co_await FadeOutForGame(fadeUiPanel, fadingTime);
    SceneInfo::GoToScene(justRegistered ? SceneType::Tutorial_A : TutorialManager::GetStartingScene(), true);
}

} // namespace zq
