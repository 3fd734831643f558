#pragma once
// Logging in with the platform's game service: the platform signs the player in, and the server hands back the
// network linked to that platform account.
#include <functional>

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
};

} // namespace zq
