#include "shell/start/VersionCheck.h"

#include <algorithm>

#include "core/util/DelimitedText.h"
#include "platform/core/Log.h"

namespace zq {

namespace {
// The replay formats that still play: the current one and the one before it.
constexpr int olderReplayVersion = 1201;
// Digits after the "." of the version text.
constexpr size_t versionDecimals = 3;
} // namespace

std::string VersionCheck::applicationVersionText() {
    // The build's version "major.minor.patch" in the form the server compares: minor and patch make the three
    // decimals (0.1.0 gives 0.100).
    DelimitedText parts(ZERLINQ_VERSION, '.');
    return fmt::format("{}.{}{:02}", parts.intOr(0, 0), parts.intOr(1, 0), parts.intOr(2, 0));
}

int VersionCheck::ParseAppVersion(const std::string& v) {
    size_t dots = static_cast<size_t>(std::count(v.begin(), v.end(), '.'));
    if (v.empty() || dots != 1) Log::error("Malformated app version! Must have 1 decimal point (in our case) [{}]", v);
    size_t firstDot = v.find('.');
    if (firstDot == std::string::npos || v.size() != firstDot + 1 + versionDecimals)
        Log::error("Malformated app version! Must have 3 fixed decimal places [{}]", v);
    std::string digits;
    for (char c : v)
        if (c != '.') digits += c;
    size_t firstNonZero = digits.find_first_not_of('0');
    digits = firstNonZero == std::string::npos ? "" : digits.substr(firstNonZero);
    return Delimited::parseInt(digits).value_or(0);
}

int VersionCheck::appVersionInt() {
    if (appVersionInt_ < 0) appVersionInt_ = ParseAppVersion(applicationVersionText());
    return appVersionInt_;
}

bool VersionCheck::ReplaySupported(int fightReplayVersion) {
    return fightReplayVersion == replayVersion || fightReplayVersion == olderReplayVersion;
}

} // namespace zq
