#pragma once
// Build switches: touch or desktop controls, the testers' build, and the app's ids with platform services.
#include <string>

namespace zq {

enum class TargetPlatform { PCDefault = 0, TouchscreenDefault = 1 };

class BuildSettings {
public:
    static inline TargetPlatform targetPlatform = TargetPlatform::TouchscreenDefault;
    static inline bool inEditor = false;
    // Desktop panning of the orbit camera.
    static inline bool pcControls = false;
    // A testers' build: objects marked for testers show, among them the report button.
    static inline bool testBuild = false;
    // The app's id with the rewarded-ad network.
    static inline const char* adsGameId = "zerlinq-desktop";
    // Where a player who agrees to rate the game is sent: the game's own page, unless the settings name another.
    static constexpr const char* gamePageUrl = "https://play.zerlinq.net/";
    static inline std::string storePageUrl = gamePageUrl;
};

} // namespace zq
