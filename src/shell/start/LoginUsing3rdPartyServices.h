#pragma once
// Logging in with the platform's game service: the platform signs the player in, and the server hands back the
// network linked to that platform account.
#include <any>
#include <functional>
#include <string>

namespace zq {

class NetRequestException;

class LoginUsing3rdPartyServices {
public:
    // The server's answer to the platform login; null on success, after which the account is stored and the
    // start scene reloads.
    using ServerResponseAction = std::function<void(const NetRequestException*)>;
    // The platform service is unavailable, its sign-in failed or it gave no auth code.
    using FailedAction = std::function<void()>;

    static void LoginUsingPlatformService(ServerResponseAction serverResponseAction,
                                          FailedAction failedPlatformServiceLoginAction);
    static void LoginAndroid(ServerResponseAction serverResponseAction, FailedAction failedPlatformServiceLoginAction) {
        LoginUsingPlatformService(std::move(serverResponseAction), std::move(failedPlatformServiceLoginAction));
    }
    // An empty code fails: through the failure action when there is one, else with an OK dialog.
    static void LoginUsingPlatformServiceToken(const std::string& tokenOrCodeOrSomething,
                                               ServerResponseAction serverResponseAction,
                                               FailedAction failedPlatformServiceLoginAction);
    // misc: the ServerResponseAction.
    static void ProcessNetResult_loginUsingPlatformService(const std::string& res, const NetRequestException* exc,
                                                           const std::any& misc);
    static void LogOut();
    // What a sign-in that gave no code tells the player: that this device has no game service, or that the
    // service did not let the player in.
    static std::string SignInFailureTitle();
    static std::string SignInFailureText();
};

} // namespace zq
