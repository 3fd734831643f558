#pragma once
// Every visible text passes through here: terms are looked up in the localisation table store (with the
// server's additions and overrides applied once), numbered placeholders "%1%", "%2%" ... are replaced by the
// arguments and "%n%" by a line break. Numbers are written with a space between groups of three digits.
#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace zq::ML {

// Days, hours, minutes, seconds.
inline constexpr int numTimeUnits = 4;
using TimeUnits = std::array<int, numTimeUnits>;
// Seconds in each unit.
inline constexpr TimeUnits timeIntervalsSecs = {86400, 3600, 60, 1};

// Local clock minus server clock: a server time shown to the player has this added.
inline std::chrono::milliseconds serverToLocalDiffTime{0};

// The bad-word filter's language names with the server country ids where each is spoken; a negative id stands
// for every country. In this order.
const std::vector<std::pair<std::string, std::vector<int>>>& languagesForCountries();

void Init();
void ForceReinit();

// The text form of an argument: texts as they are, numbers in plain decimal.
std::string ArgumentText(std::string_view s);
std::string ArgumentText(const std::string& s);
std::string ArgumentText(const char* s);
std::string ArgumentText(int64_t v);
std::string ArgumentText(double v);
template <class T>
    requires std::is_integral_v<T>
std::string ArgumentText(T v) {
    return ArgumentText(static_cast<int64_t>(v));
}
inline std::string ArgumentText(float v) {
    return ArgumentText(static_cast<double>(v));
}

std::string TextWith(std::string_view term, const std::vector<std::string>& args);
std::string SWith(std::string_view text, const std::vector<std::string>& args);

// The translated term, placeholders replaced.
template <class... A> std::string Text(std::string_view term, const A&... args) {
    return TextWith(term, {ArgumentText(args)...});
}
// The same replacement on a given text; "%n%" takes the spaces around it along.
template <class... A> std::string S(std::string_view text, const A&... args) {
    return SWith(text, {ArgumentText(args)...});
}

// The raw translation in the current language; logs an error for a term without one.
std::string GetLocalized(std::string_view term, bool FixForRTL = false);
std::string GetLocalizedTutorialMessage(std::string_view term, bool FixForRTL = false);
bool HasLocalizedTerm(std::string_view term);
void SetLanguage(const std::string& languageName, const std::string& languageCode);

std::string ToString(int value);
std::string ToString(int64_t value);
std::string ToStringF(float value);

void CalculateRemainingTimeArray(float remainingTime, TimeUnits& units);
// True when any unit changed.
bool UpdateRemainingTimeArray(float remainingTime, TimeUnits& units);
// "01:02:03:04"; none gives "--:--:--:--".
std::string RemainingTimeArrayToString(const TimeUnits* units);
std::string TimeToShortString(float secs);
std::string TimeToMinsAndSecsFloor(float secs, bool forceTwoPositions);

} // namespace zq::ML
