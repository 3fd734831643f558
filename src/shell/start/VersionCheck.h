#pragma once
// The application version as the number every request carries, and the replay formats this client plays.
#include <string>

#include "shell/start/SceneControls.h"

namespace zq {

class VersionCheck : public SceneControls {
public:
    // The replay format written by this client.
    static constexpr int replayVersion = 1204;

    // The integer form of the application version ("1.234" gives 1234), computed once.
    static int appVersion();
    // Digits, ".", three digits.
    static std::string applicationVersionText();
    // Computes the integer form of a version text; logs the malformed forms and still gives a value.
    static int ParseAppVersion(const std::string& versionText);
    static bool ReplaySupported(int fightReplayVersion);
};

} // namespace zq
