#pragma once
// The platform's game service as the game uses it: is it there, sign in, get a server auth code, sign out.
#include <functional>
#include <string>

#include "platform/device/GameService.h"

namespace zq {

class LoginServices {
public:
    // The service name and the payload (the auth code itself).
    using SuccessCallback = std::function<void(const std::string& serviceName, const std::string& payload)>;
    using FailureCallback = std::function<void()>;

    struct LoginServicePayload_android {
        std::string authCode;
        std::string ToOldZerlinqFormat() const { return authCode; }
    };

    static const char* currentPlatformLoginServiceName() { return "android"; }

    // The callbacks of the sign-in that waits for the platform's answer; a newer sign-in replaces them.
    static inline SuccessCallback auth_successCallback;
    static inline FailureCallback auth_failureCallback;

    // Hands an auth code to successCallback, signing in first when needed; failureCallback when the service is
    // missing, signing in fails or no code comes.
    static void GetAndroidLoginInfo(SuccessCallback successCallback, FailureCallback failureCallback);
    static void GetPlatformLoginServiceLoginInfo(SuccessCallback successCallback, FailureCallback failureCallback) {
        GetAndroidLoginInfo(std::move(successCallback), std::move(failureCallback));
    }
    static bool IsCurrentlyLoggedIn();
    static void PlatformLogOut();
    // The handler of the platform's sign-in event while a sign-in waits for it.
    static void OnAuthStatusChange(GameService::AuthStatus result, const std::string& error);
    static void LogOutAndroid() { PlatformLogOut(); }
};

} // namespace zq
