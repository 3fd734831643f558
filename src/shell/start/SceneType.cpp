/*
 * Sorts scene types into groups by comparing their values, and finds a type's scene name by using
 * its number as an index.
 */
#include "shell/start/SceneType.h"

#include <array>

namespace zq::SceneTypeMethods {

namespace {
// The order must follow SceneType: Splash is 17, so its name stands at index 17. The empty entries
// hold the places of Unknown (13) and Trailer (21); without them the later names would shift.
constexpr std::array<const char*, 23> sceneNames = {
    "MAIN_SCENE_administration",
    "MAIN_SCENE",
    "ExplicitLogin",
    "WORLD",
    "VersionCheck",
    "IP_Move",
    "TUTORIAL_A",
    "TUTORIAL_B",
    "TUTORIAL_C",
    "TUTORIAL_D",
    "TUTORIAL_E",
    "TUTORIAL_F",
    "TUTORIAL_G",
    "",
    "MissionEditor_MissionSelect",
    "MissionEditor_Administration",
    "MissionEditor_CountrySelect",
    "Splash",
    "SkinPreview",
    "StartReplay",
    "Administration_Peeking",
    "",
    "ReplayPlayer",
};
} // namespace

bool IsAdministration(SceneType t) {
    return t == SceneType::Administration || t == SceneType::Tutorial_B || t == SceneType::Tutorial_D ||
           t == SceneType::Tutorial_G || t == SceneType::SkinPreview;
}

bool PureFight(SceneType t) {
    return t == SceneType::Fight || t == SceneType::Tutorial_C || t == SceneType::Tutorial_F;
}

bool ContainsFight(SceneType t) {
    return PureFight(t) || t == SceneType::Tutorial_B;
}

bool IsTutorial(SceneType t) {
    int v = static_cast<int>(t);
    // Relies on the tutorial values being consecutive, 6 to 12.
    return v >= static_cast<int>(SceneType::Tutorial_A) && v <= static_cast<int>(SceneType::Tutorial_G);
}

std::string SceneTypeToName(SceneType t) {
    // A negative value becomes a huge size_t, so one comparison covers both ends.
    auto v = static_cast<size_t>(t);
    return v < sceneNames.size() ? sceneNames[v] : "";
}

} // namespace zq::SceneTypeMethods
