#pragma once
// Linking the current network to the player's platform account: automatically at most once per run (the
// administration scene asks), and on demand from the options window and the world scene.
#include <any>
#include <functional>
#include <string>

namespace zq {

class NetRequestException;

class AutomaticPlatformServiceLinker {
public:
    // The auth code, or empty when none could be had.
    using LinkCallback = std::function<void(const std::string& code)>;

    static inline bool alreadyTriedInThisAppRun = false;
    // Real seconds since start of the last linking result that was taken.
    static inline float lastTimeLinkPlatformServiceCallbackCalled = -10;
    // Results closer together than this are one result.
    static constexpr float minSecondsBetweenResults = 2;

    static void TryLinkCurrentNetworkWithPlatformService();
    static void LinkPlatformService(LinkCallback callback);
    static void LinkAndroid(LinkCallback callback) { LinkPlatformService(std::move(callback)); }
    static void LinkPlatformServiceCallback(const std::string& tokenOrCodeOrSomething);
    static void ProcessNetResult_linkPlatformService(const std::string& res, const NetRequestException* exc,
                                                     const std::any& misc);
};

// Platform achievements: the game calls these, and this build keeps none.
class PlatformServiceAchievementsManager {
public:
    static constexpr const char* ACHIEVEMENT_CORE_3 = "CORE_3";
    static constexpr const char* ACHIEVEMENT_CORE_5 = "CORE_5";
    static constexpr const char* ACHIEVEMENT_CORE_10 = "CORE_10";
    static constexpr const char* ACHIEVEMENT_WON_SOME = "WON_SOME";
    static constexpr const char* ACHIEVEMENT_WON_MANY = "WON_MANY_ANDROID";

    static void AdministrationLoaded() {}
    static void TryToInit() {}
    static void CheckAndUpdateObviousAchievements() {}
    template <class... Ids> static void AchieveAchievement(Ids...) {}
    template <class... Ids> static void IncrementAchievements(Ids...) {}
};

} // namespace zq
