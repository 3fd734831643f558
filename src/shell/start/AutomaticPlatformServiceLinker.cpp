/*
 * Gets an auth code from the Android login and sends it to the server with the current player's
 * id. A result passes from LinkPlatformService through its callback to
 * LinkPlatformServiceCallback, which drops repeats and records a failure, and the server's answer
 * ends in ProcessNetResult_linkPlatformService. The state is static, so it lasts for the whole run
 * and across scenes.
 */
#include "shell/start/AutomaticPlatformServiceLinker.h"

#include <exception>

#include "core/protocol/NetRequest.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "platform/core/Log.h"
#include "platform/net/Encoding.h"
#include "platform/scene/Engine.h"
#include "shell/start/LoginServices.h"

namespace zq {

void AutomaticPlatformServiceLinker::TryLinkCurrentNetworkWithPlatformService() {
    if (alreadyTriedInThisAppRun) return;
    // Set before the request goes out, so a second call does nothing even while the first still
    // waits. Direct calls of LinkPlatformService do not look at this flag.
    alreadyTriedInThisAppRun = true;
    LinkPlatformService(LinkPlatformServiceCallback);
}

void AutomaticPlatformServiceLinker::LinkPlatformService(LinkCallback callback) {
    LoginServices::GetAndroidLoginInfo(
        [callback](const std::string&, const std::string& code) {
            if (callback) callback(code);
        },
        [callback] {
            if (callback) callback("");
        });
}

void AutomaticPlatformServiceLinker::LinkPlatformServiceCallback(const std::string& code) {
    auto now = static_cast<float>(Engine::realtimeSinceStartup());
    // The starting value of -10 lets the first result through even at second 0. A dropped result
    // does not move the time: after one taken at 5.0, one at 6.9 is dropped and one at 7.1 is
    // taken.
    if (now - lastTimeLinkPlatformServiceCallbackCalled < minSecondsBetweenResults) return;
    lastTimeLinkPlatformServiceCallbackCalled = now;
    if (code.empty()) {
        PlayerInfo::alreadyFailedToLinkPlatformService = true;
        Persistence::FailedToAutoLogInToPlatformService();
        return;
    }
    try {
        PlatformServiceAchievementsManager::TryToInit();
    } catch (const std::exception& e) {
        // Reported with the player's login; linking goes on.
        Log::error("achievements of {} failed to start: {}", PlayerInfo::login(), e.what());
    }
    NetRequest::NetRequest_linkPlatformService(PlayerInfo::playerId(), Encoding::urlEscape(code),
                                               ProcessNetResult_linkPlatformService);
}

void AutomaticPlatformServiceLinker::ProcessNetResult_linkPlatformService(const std::string&,
                                                                          const NetRequestException* exc,
                                                                          const std::any&) {
    if (!exc) {
        PlayerInfo::platformServiceLinked = true;
        return;
    }
    // Every failed link ends the platform login as well; a duplicate is then recorded, while other
    // failures go to the common network error handling.
    LoginServices::PlatformLogOut();
    if (exc->exceptionType == NetRequestExceptionType::DbDuplicityException)
        Persistence::SetPlatformServiceAlreadyLinkedToSomeNetwork();
    else
        NetRequest::NetRelatedError();
}

} // namespace zq
