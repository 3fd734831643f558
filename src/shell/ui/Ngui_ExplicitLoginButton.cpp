/*
 * Handles the hidden login controls, most of which first ask EnterExplicitLogin whether the
 * gesture is held. The login by id sends what was typed, then stores the account that the server
 * names, either in its reply or in a redirect error. Memory and persistent store are both updated
 * before the change to the start scene, which logs in from the store. The wipe waits for a
 * confirmation, and the linking button only logs a failure.
 */
#include "shell/ui/Ngui_ExplicitLoginButton.h"

#include "core/protocol/NetRequest.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/util/DelimitedText.h"
#include "platform/core/Log.h"
#include "platform/device/Display.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/ui/TextInput.h"
#include "shell/start/AutomaticPlatformServiceLinker.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/Ngui_GenericToastMessage.h"

namespace zq {

namespace {
// The gesture needs more touches than this.
constexpr size_t gestureTouches = 3;
constexpr char redirectedAccountDelim = '\x01';
} // namespace

bool Ngui_ExplicitLoginButton::EnterExplicitLogin() {
    if ((Input::key(Key::E) && Input::key(Key::L)) || (Input::key(Key::E) && Input::key(Key::G))) return true;
    const auto& touches = Input::touches();
    // One touch in each quarter takes at least four, so fewer can be turned away at once.
    if (touches.size() <= gestureTouches) return false;
    glm::ivec2 screen = Display::screenSize();
    bool quarter[2][2] = {};
    for (const auto& t : touches) {
        // The two tests serve as indexes into the grid. On a 1920x1080 screen a touch at x = 959
        // is left and one at 960 is right; y = 540 already counts as top.
        bool left = t.position.x < static_cast<float>(screen.x / 2);
        bool top = t.position.y >= static_cast<float>(screen.y / 2);
        quarter[left][top] = true;
    }
    return quarter[0][0] && quarter[0][1] && quarter[1][0] && quarter[1][1];
}

void Ngui_ExplicitLoginButton::OnClick() {
    if (EnterExplicitLogin()) SceneInfo::GoToScene(SceneType::Login, true);
}

// Keeps the message up to the first delim0 and delim1, then takes field 1 of the rest and splits
// it into id and password: "42", the \x01 character and "abc" give player 42 with password abc.
// Everything is checked before the first write, so a message that does not fit leaves the present
// account untouched.
bool TakeRedirectedAccount(const NetRequestException& exc) {
    std::string message = exc.what();
    message = message.substr(0, message.find(NetRequest::delim0));
    message = message.substr(0, message.find(NetRequest::delim1));
    DelimitedText fields(message, NetRequest::delim2);
    if (!fields.has(1)) return false;
    DelimitedText account(fields.view(1), redirectedAccountDelim);
    std::optional<int> id = Delimited::parseInt(account.view(0));
    if (!id || !account.has(1)) return false;
    PlayerInfo::setPlayerId(*id);
    PlayerInfo::password = account.text(1);
    Persistence::SavePlayerId(*id);
    Persistence::SavePlayerPass(PlayerInfo::password);
    return true;
}

void Ngui_ExplicitLogin_ConnectButton::OnClick() {
    TextInput* idInput = netIdInput.get();
    TextInput* passInput = netPassInput.get();
    if (!idInput || !passInput) return;
    std::optional<int> id = Delimited::parseInt(idInput->value());
    // Text that is not a number ends the click here, before the last submitted values change or a
    // request goes out.
    if (!id) return;
    netId = *id;
    netPass = passInput->value();
    // The callback captures nothing, so it does not depend on this button still existing when the
    // reply comes.
    NetRequest::NetRequest_playerLogin(
        netId, netPass, [](const std::string& res, const NetRequestException* exc, const std::any&) {
            if (exc) {
                // A redirect that carries an account counts as a successful login and goes on to
                // the scene change. Other errors leave the player on this scene with nothing
                // stored.
                if (exc->exceptionType != NetRequestExceptionType::CpRedirectedException ||
                    !TakeRedirectedAccount(*exc))
                    return;
            } else {
                DelimitedText record(
                    Delimited::split(Delimited::split(res, NetRequest::delim0).front(), NetRequest::delim1).front(),
                    NetRequest::delim2, "login reply");
                // The id and password come from the reply, not from the inputs, so the server's
                // values are the ones kept.
                std::optional<int> playerId = Delimited::parseInt(record.view(0));
                if (!playerId || !record.has(1)) {
                    Log::error("login reply without an account: {} fields", record.size());
                    return;
                }
                PlayerInfo::setPlayerId(*playerId);
                PlayerInfo::password = record.text(1);
                Persistence::SavePlayerId(*playerId);
                Persistence::SavePlayerPass(PlayerInfo::password);
            }
            // The start scene logs in with what was stored.
            SceneInfo::GoToScene(SceneType::Splash, false);
        });
}

void Ngui_ExplicitLogin_DeleteStoresButton::OnClick() {
    if (!Ngui_ExplicitLoginButton::EnterExplicitLogin()) return;
    // The gesture is needed only to open the question; the wipe itself runs from the dialog's
    // callback.
    Ngui_GenericYesNoDialog::Display(
        "--- xxx ---", "Cannot be undone, are you sure?",
        [] {
            Persistence::DeleteAll();
            Persistence::DeletePlayerPass();
            Persistence::SetProtectedString("lastPassword", "");
            Ngui_GenericToastMessage::Display("Done", Ngui_GenericToastMessage::ToastType::Info);
        },
        nullptr);
}

void Ngui_SendPlatformServiceToken::OnClick() {
    if (!Ngui_ExplicitLoginButton::EnterExplicitLogin()) return;
    // The result may arrive after this component is gone. The Ref is checked at that time, where a
    // captured raw pointer could dangle.
    Ref<Ngui_SendPlatformServiceToken> self(this);
    AutomaticPlatformServiceLinker::LinkPlatformService([self](const std::string& code) {
        if (auto* s = self.get()) s->LinkingResult(code);
    });
}

void Ngui_SendPlatformServiceToken::LinkingResult(const std::string& code) {
    auto now = static_cast<float>(Engine::realtimeSinceStartup());
    // A result that follows the last accepted one too closely is dropped. The time is stored only
    // for accepted results, so dropped ones do not prolong the wait.
    if (now - lastTimeLinkPlatformServiceCallbackCalled < AutomaticPlatformServiceLinker::minSecondsBetweenResults)
        return;
    lastTimeLinkPlatformServiceCallbackCalled = now;
    // The code itself goes nowhere: this only tells whether one came.
    if (code.empty()) Log::info("PLATFORM SERVICE LOGIN FAILED");
}

} // namespace zq
