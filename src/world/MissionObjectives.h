#pragma once
// The objectives and modifiers of missions that this version of the game can play.
#include <array>
#include <string>

namespace zq {

namespace MissionModifiers {
inline constexpr const char* DISABLE_VIEWING_TIMER = "t1";
inline constexpr const char* DISABLE_STEALTH_TIMER = "t2";
inline constexpr const char* DISABLE_BRUTE_TIMER = "t3";
inline constexpr const char* STEALTH_ONLY = "s";
inline constexpr const char* OBJECTIVE_TERMINATED = "o";
inline constexpr const char* PLAYER_PROGRAMS_FORBIDDEN = "p";
} // namespace MissionModifiers

namespace MissionObjectives {
inline constexpr std::array<const char*, 4> supportedObjectiveBases = {"standard", "download_core", "capture_all",
                                                                       "loot_resources"};
// In the order in which they are taken out of a modifiers text.
inline constexpr std::array<const char*, 6> supportedModifiers = {
    MissionModifiers::DISABLE_VIEWING_TIMER, MissionModifiers::DISABLE_STEALTH_TIMER,
    MissionModifiers::DISABLE_BRUTE_TIMER,   MissionModifiers::STEALTH_ONLY,
    MissionModifiers::OBJECTIVE_TERMINATED,  MissionModifiers::PLAYER_PROGRAMS_FORBIDDEN};

// One of the bases, or "s_" and one of them (its stealth variant), in any case.
bool ObjectiveRecognisedByThisVersionOfApp(const std::string& objective);
// Nothing is left once every supported code is taken out.
bool AllModifiersRecognisedByThisVersionOfApp(const std::string& modifiers);
} // namespace MissionObjectives

} // namespace zq
