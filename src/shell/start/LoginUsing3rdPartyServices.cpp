/*
 * Turns a platform sign-in into a stored game account. The auth code goes to the server, and the
 * reply's id, password and tutorial progress are put in place before the change to the start scene
 * is requested. The caller's server action travels with the request as its misc value and comes
 * back in the reply handler; the failure action covers what goes wrong before a request is sent.
 */
#include "shell/start/LoginUsing3rdPartyServices.h"

#include "core/protocol/NetRequest.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "core/util/DelimitedText.h"
#include "platform/core/Log.h"
#include "platform/device/GameService.h"
#include "platform/net/Encoding.h"
#include "shell/start/LoginServices.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/GenericDialogs.h"
#include "world/TutorialManager.h"

namespace zq {

void LoginUsing3rdPartyServices::LoginUsingPlatformService(ServerResponseAction serverResponseAction,
                                                           FailedAction failedPlatformServiceLoginAction) {
    // The service name is ignored, and an empty code is passed on, since
    // LoginUsingPlatformServiceToken deals with it.
    LoginServices::GetAndroidLoginInfo(
        [serverResponseAction, failedPlatformServiceLoginAction](const std::string&, const std::string& code) {
            LoginUsingPlatformServiceToken(code, serverResponseAction, failedPlatformServiceLoginAction);
        },
        [failedPlatformServiceLoginAction] {
            if (failedPlatformServiceLoginAction) failedPlatformServiceLoginAction();
        });
}

std::string LoginUsing3rdPartyServices::SignInFailureTitle() {
    return ML::Text(GameService::available() ? "dialog_loginUsing3rdPartyService_failedToRetriveData_title"
                                             : "dialog_platformService_unavailable_title");
}

std::string LoginUsing3rdPartyServices::SignInFailureText() {
    return ML::Text(GameService::available() ? "dialog_loginUsing3rdPartyService_failedToRetriveData_text_android"
                                             : "dialog_platformService_unavailable_text");
}

void LoginUsing3rdPartyServices::LoginUsingPlatformServiceToken(const std::string& code,
                                                                ServerResponseAction serverResponseAction,
                                                                FailedAction failedPlatformServiceLoginAction) {
    if (code.empty()) {
        if (failedPlatformServiceLoginAction)
            failedPlatformServiceLoginAction();
        else
            Ngui_GenericOKDialog::Display(SignInFailureTitle(), SignInFailureText(), nullptr, true);
        return;
    }
    // Escaping keeps characters with a meaning of their own in a URL, such as '&' or '+', from
    // changing the request.
    NetRequest::NetRequest_loginUsingPlatformService(
        Encoding::urlEscape(code), ProcessNetResult_loginUsingPlatformService, std::move(serverResponseAction));
}

void LoginUsing3rdPartyServices::ProcessNetResult_loginUsingPlatformService(const std::string& res,
                                                                            const NetRequestException* exc,
                                                                            const std::any& misc) {
    // The pointer form of any_cast gives null instead of throwing when misc holds another type, so
    // the action is tested twice: for a missing value and for an empty function. The match is by
    // exact type, so a sender must store a ServerResponseAction, not a bare lambda.
    const auto* action = std::any_cast<ServerResponseAction>(&misc);
    if (exc) {
        if (action && *action) (*action)(exc);
        return;
    }
    int id = 0, progress = 0;
    std::string password;
    try {
        // Just the first delim1 record is read, with id, password and progress as its delim2
        // fields in that order. They go into locals first, so a ParseError at the last field still
        // leaves the player's state and the stored account untouched.
        DelimitedText record(Delimited::split(res, NetRequest::delim1).front(), NetRequest::delim2,
                             "platform login reply");
        id = record.toInt(0);
        password = record.text(1);
        progress = record.toInt(2);
    } catch (const ParseError& e) {
        Log::error("{}", e.what());
        NetRequest::NetRelatedError();
        return;
    }
    PlayerInfo::setPlayerId(id);
    PlayerInfo::password = password;
    TutorialManager::TutPhaseToJumpTo = progress;
    Persistence::SavePlayerId(id);
    Persistence::SavePlayerPass(password);
    // The start scene logs in again with the stored id and password.
    SceneInfo::GoToScene(SceneType::Splash, true);
    if (action && *action) (*action)(nullptr);
}

void LoginUsing3rdPartyServices::LogOut() {
    LoginServices::PlatformLogOut();
}

} // namespace zq
