/*
 * Checks a typed login and password locally, then logs in through three chained requests: whether
 * the login exists, which id it has, and the login itself with that id and the password. Each
 * reply handler holds a Ref to the button and stops when the button is gone. A good login reply
 * fills PlayerInfo, Persistence and the tutorial phase, and then a routine fades the panel and
 * changes the scene. A second component offers the platform's game service or the pairing window
 * instead.
 */
#include "shell/ui/Ngui_Login_ConnectButton.h"

#include <algorithm>

#include "core/protocol/NetRequest.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "core/util/DelimitedText.h"
#include "platform/audio/Audio.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/Preferences.h"
#include "platform/text/Unicode.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextInput.h"
#include "programs/CompilationServerHandler.h"
#include "shell/start/LoginUsing3rdPartyServices.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/NguiWindowManager.h"
#include "shell/ui/Ngui_ExplicitLoginButton.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "world/GoalManager.h"
#include "world/MissionManager.h"
#include "world/TutorialManager.h"

namespace zq {

namespace {

// Decodes first, so that the test sees whole characters and not the string's single bytes.
bool hasBlank(const std::string& text) {
    return std::ranges::any_of(Unicode::decode(text), Unicode::isWhitespace);
}

// The first failing rule's text; empty when the login and password may be sent.
std::string Refusal(const std::string& login, const std::string& password) {
    // Lengths are counted in UTF-16 units, not bytes, so a character outside the basic plane
    // counts as two. With the limits of 4 and 15, "abc" is too short and a login of exactly 15
    // units still passes.
    size_t loginLength = Unicode::utf16Length(login);
    if (loginLength < Ngui_Login_ConnectButton::minLoginLength) return "Login too short";
    if (loginLength > Ngui_Login_ConnectButton::maxLoginLength) return "Login too long";
    if (hasBlank(login)) return "Spaces not allowed in login";
    // The character named in the message is the first in the order of allDelims, not the first one
    // in the login.
    for (char c : NetRequest::allDelims)
        if (login.find(c) != std::string::npos) return std::string("Character '") + c + "' is not allowed in login";
    size_t passwordLength = Unicode::utf16Length(password);
    if (passwordLength < Ngui_Login_ConnectButton::minPasswordLength) return "Password too short";
    if (passwordLength > Ngui_Login_ConnectButton::maxPasswordLength) return "Password too long";
    if (hasBlank(password)) return "Spaces not allowed in password";
    return "";
}

// The Ref is taken by value because the routine outlives its caller, and it is asked again on each
// pass because the button may go away between frames.
Routine FadeAndStart(Ref<Ngui_Login_ConnectButton> self) {
    float remaining = Ngui_Login_ConnectButton::fadeSeconds;
    while (true) {
        Ngui_Login_ConnectButton* s = self.get();
        if (!s) co_return;
        // Alpha is set before the time is taken off, so the first frame is drawn at 1; with 0.25
        // of the 0.5 seconds left it is 0.5.
        if (Widget* panel = s->fadeUiPanel.get()) panel->setAlpha(remaining / Ngui_Login_ConnectButton::fadeSeconds);
        remaining -= static_cast<float>(Engine::deltaTime());
        // The flag is set even when audio is closed, so the sound is tried once, at half of the
        // fade, and not on the frames after it.
        if (remaining < Ngui_Login_ConnectButton::fadeSeconds / 2 && !s->startGameSoundAlreadyPlayed) {
            s->startGameSoundAlreadyPlayed = true;
            if (Audio::isOpen()) Audio::play(s->startGameSound);
        }
        // The wait comes before the exit test, so that the last faded frame is finished before the
        // scene changes.
        co_await Wait::endOfFrame();
        if (remaining <= 0) break;
        co_await Wait::nextFrame();
    }
    SceneInfo::GoToScene(TutorialManager::GetStartingScene(), true);
}

} // namespace

// Invalidates the mission logs and goal instances and resets the queue's id, so that nothing of an
// earlier session is carried into the next login.
void Ngui_Login_ConnectButton::start() {
    loadingGame = false;
    CompilationServerHandler::ResetQueueSynchSeqId();
    MissionManager::InvalidateMissionLogs();
    GoalManager::InvalidateGoalInstances();
    // Both fields come back under the keys that ButtonClicked writes; a missing entry leaves the
    // field empty.
    if (TextInput* l = loginInput.get()) l->setValue(Persistence::secondStore().getString(pprefsLastLogin, ""));
    if (TextInput* p = passwordInput.get()) p->setValue(Persistence::GetProtectedString(pprefsLastPassword, ""));
    SetStatus("");
}

void Ngui_Login_ConnectButton::SetStatus(const std::string& text) {
    if (Label* l = statusLabel.get()) l->setText(text);
}

void Ngui_Login_ConnectButton::ButtonClicked() {
    // LoginReply sets this once a login has succeeded, so a click during the fade starts no second
    // login.
    if (loadingGame) return;
    TextInput* l = loginInput.get();
    TextInput* p = passwordInput.get();
    if (!l || !p) return;
    const std::string login = l->value(), password = p->value();
    if (std::string refusal = Refusal(login, password); !refusal.empty()) {
        SetStatus(refusal);
        return;
    }
    // Login and password are kept before the server has answered, so a refused pair is offered
    // again when the screen next starts.
    PlayerInfo::setLogin(login);
    PlayerInfo::password = password;
    Persistence::secondStore().setString(pprefsLastLogin, login);
    Persistence::SetProtectedString(pprefsLastPassword, password);
    SetStatus("Connecting...");
    Ref<Ngui_Login_ConnectButton> self(this);
    NetRequest::NetRequest_playerExist(
        login, [self, login](const std::string& res, const NetRequestException* exc, const std::any&) {
            Ngui_Login_ConnectButton* s = self.get();
            if (exc || !s) return;
            // Only a reply that begins with "1" means the login exists; an empty one counts as
            // invalid too.
            if (!res.starts_with("1")) {
                s->SetStatus("Invalid login!");
                return;
            }
            NetRequest::NetRequest_getUsersIdByName(
                login, [self](const std::string& idReply, const NetRequestException* idExc, const std::any&) {
                    Ngui_Login_ConnectButton* s = self.get();
                    if (idExc || !s) return;
                    // Only the part before the first delim1 is read. An unreadable or negative
                    // number, such as -1, ends the login here.
                    std::optional<int> id = Delimited::parseInt(Delimited::split(idReply, NetRequest::delim1).front());
                    if (!id || *id < 0) {
                        s->SetStatus("Something went wrong...");
                        return;
                    }
                    PlayerInfo::setPlayerId(*id);
                    s->SetStatus("Loading administration...");
                    NetRequest::NetRequest_playerLogin(
                        *id, PlayerInfo::password,
                        [self](const std::string& loginReply, const NetRequestException* loginExc, const std::any&) {
                            if (Ngui_Login_ConnectButton* s = self.get()) s->LoginReply(loginReply, loginExc);
                        });
                });
        });
}

// Ends the chain. On an exception the status is emptied, and only three kinds lead to more: attack
// and maintenance open a dialog, and a redirect may restart from the splash scene.
void Ngui_Login_ConnectButton::LoginReply(const std::string& res, const NetRequestException* exc) {
    if (exc) {
        SetStatus("");
        using T = NetRequestExceptionType;
        if (exc->exceptionType == T::NetUnderAttackException || exc->exceptionType == T::NetUnderMaintenanceException) {
            Ref<Ngui_Login_ConnectButton> self(this);
            // The dialog may outlast this button, so the cookies are cleared in any case and only
            // the status needs the Ref.
            Ngui_GenericOKDialog::DisplayException(*exc, [self] {
                NetRequest::ClearCookies();
                if (Ngui_Login_ConnectButton* s = self.get()) s->SetStatus("");
            });
        } else if (exc->exceptionType == T::CpRedirectedException && TakeRedirectedAccount(*exc)) {
            SceneInfo::GoToScene(SceneType::Splash, false);
        }
        return;
    }
    SetStatus("Loading administration...");
    // The fields of the first record are 0 id, 1 password, 2 tutorial progress, 3 session id and 4
    // cpState. The first three must be there, with id and progress as numbers, or nothing is
    // stored; the last two may be missing.
    DelimitedText record(Delimited::split(res, NetRequest::delim1).front(), NetRequest::delim2, "login reply");
    std::optional<int> id = Delimited::parseInt(record.textOr(0, ""));
    std::optional<int> progress = Delimited::parseInt(record.textOr(2, ""));
    if (!id || !record.has(1) || !progress) {
        SetStatus("Something went wrong...");
        return;
    }
    PlayerInfo::setPlayerId(*id);
    // The password from the reply replaces the typed one for the session and in the saved player
    // entry; the one under pprefsLastPassword stays as typed.
    PlayerInfo::password = record.text(1);
    Persistence::SavePlayerId(*id);
    Persistence::SavePlayerPass(PlayerInfo::password);
    TutorialManager::TutPhaseToJumpTo = *progress;
    PlayerInfo::sessionId = record.textOr(3, "");
    // An empty or missing field becomes -1.
    PlayerInfo::cpState = record.textOr(4, "").empty() ? -1 : record.intOr(4, -1);
    // Set before the routine starts, so that clicks are ignored from its first frame on.
    loadingGame = true;
    startRoutine(FadeAndStart(Ref<Ngui_Login_ConnectButton>(this)));
}

void Ngui_LoginUsingPlatformServiceButton::start() {
    // A button set by the scene is kept; the lookup only fills an empty one.
    if (!button) button = object().getComponent<Ngui_Universal_DelegateButton>();
    Ref<Ngui_LoginUsingPlatformServiceButton> self(this);
    if (Ngui_Universal_DelegateButton* b = button.get())
        b->SetOnClickDelegate([self] {
            if (auto* s = self.get()) s->SelectPlatformDialog();
        });
}

void Ngui_LoginUsingPlatformServiceButton::SelectPlatformDialog() {
    Ref<Ngui_LoginUsingPlatformServiceButton> self(this);
    // The first choice, Android, is handled as this platform and the second, iOS, as the other
    // one. Cancelling has no action.
    Ngui_Generic2WayCancelableDialog::Display(
        "", ML::Text("dialog_loginUsingPlatformService_selectPlatform"), ML::Text("platform_android"),
        ML::Text("platform_ios"),
        [self] {
            if (auto* s = self.get()) s->SamePlatformConnect();
        },
        [self] {
            if (auto* s = self.get()) s->OtherPlatformConnect();
        },
        nullptr);
}

void Ngui_LoginUsingPlatformServiceButton::SamePlatformConnect() {
    LoginUsing3rdPartyServices::LoginUsingPlatformService(LoginCallback, nullptr);
}

void Ngui_LoginUsingPlatformServiceButton::OtherPlatformConnect() {
    NguiWindowManager::ShowWindow(NguiWindowType::World_CrossPlatformConnect_NewDevice, false);
}

// Static, so the answer may arrive after the button is gone. Only the not-paired case gets a
// dialog here; other results, success among them, pass without one.
void Ngui_LoginUsingPlatformServiceButton::LoginCallback(const NetRequestException* exc) {
    if (exc && exc->exceptionType == NetRequestExceptionType::NotPairedException)
        Ngui_GenericOKDialog::Display(ML::Text("dialog_loginUsing3rdPartyService_noNetworkLinked_title"),
                                      ML::Text("dialog_loginUsing3rdPartyService_noNetworkLinked_text"), nullptr, true);
}

} // namespace zq
