#include "shell/start/LoginUsing3rdPartyServices.h"

namespace zq {

// This build reaches no platform game service: every sign-in fails at once.
void LoginUsing3rdPartyServices::LoginUsingPlatformService(ServerResponseAction,
                                                           FailedAction failedPlatformServiceLoginAction) {
    if (failedPlatformServiceLoginAction) failedPlatformServiceLoginAction();
}

} // namespace zq
