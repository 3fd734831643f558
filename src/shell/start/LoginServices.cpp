/*
 * Gets a server auth code from the platform's game service, signing the player in first when
 * needed. A player who is already authenticated goes straight to the credential request. Otherwise
 * both callbacks wait in static fields while the sign-in runs, and the status event takes them up
 * and makes the same request. The result reaches the caller through one of its two callbacks, and
 * an empty callback is skipped.
 */
#include "shell/start/LoginServices.h"

#include "platform/device/GameService.h"
#include "platform/scene/Signal.h"

namespace zq {

namespace {

using GameService::AuthStatus;

// The handler's registration on the platform's event; reset removes it.
Connection& authHandler() {
    static Connection c;
    return c;
}

void LoadCredentials(LoginServices::SuccessCallback success, LoginServices::FailureCallback failure) {
    GameService::loadServerCredentials([success = std::move(success), failure = std::move(failure)](
                                           const std::string& code, const std::string& error) {
        if (!error.empty()) {
            if (failure) failure();
        } else if (success) {
            LoginServices::LoginServicePayload_android payload{code};
            success(LoginServices::currentPlatformLoginServiceName(), payload.ToOldZerlinqFormat());
        }
    });
}

} // namespace

void LoginServices::OnAuthStatusChange(AuthStatus result, const std::string& error) {
    // Disconnecting first makes the handler one-shot: a later status change does not run the
    // stored callbacks again.
    authHandler().disconnect();
    if (error.empty() && result == AuthStatus::Authenticated)
        LoadCredentials(auth_successCallback, auth_failureCallback);
    else if (FailureCallback f = auth_failureCallback)
        f();
}

void LoginServices::GetAndroidLoginInfo(SuccessCallback successCallback, FailureCallback failureCallback) {
    if (!GameService::available()) {
        if (failureCallback) failureCallback();
        return;
    }
    if (GameService::authenticated()) {
        LoadCredentials(std::move(successCallback), std::move(failureCallback));
        return;
    }
    auth_successCallback = std::move(successCallback);
    auth_failureCallback = std::move(failureCallback);
    // A registration left from an earlier attempt goes first, so only the latest caller hears the result.
    authHandler() = GameService::authStatusChanged().connect(OnAuthStatusChange);
    // Comes last, so that the callbacks and the handler are in place however soon the answer
    // arrives.
    GameService::authenticate();
}

bool LoginServices::IsCurrentlyLoggedIn() {
    return GameService::available() && GameService::authenticated();
}

void LoginServices::PlatformLogOut() {
    GameService::signOut();
}

} // namespace zq
