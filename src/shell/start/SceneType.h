#pragma once
// The scenes of the game. The values are stored and compared by number; the names are what the engine loads.
#include <string>

namespace zq {

enum class SceneType {
    Administration = 0,
    Fight = 1,
    Login = 2,
    World = 3,
    VersionCheck = 4,
    CountrySelect = 5,
    Tutorial_A = 6,
    Tutorial_B = 7,
    Tutorial_C = 8,
    Tutorial_D = 9,
    Tutorial_E = 10,
    Tutorial_F = 11,
    Tutorial_G = 12,
    Unknown = 13,
    MissionEditor_MissionSelect = 14,
    MissionEditor_Administration = 15,
    MissionEditor_CountrySelect = 16,
    Splash = 17,
    SkinPreview = 18,
    StartReplay = 19,
    AdministrationPeeking = 20,
    Trailer = 21,
    ReplayPlayer = 22,
};

namespace SceneTypeMethods {
// Scenes in which the player's own network is edited.
bool IsAdministration(SceneType t);
bool PureFight(SceneType t);
// PureFight and Tutorial_B, whose script stages a fight inside an administration scene.
bool ContainsFight(SceneType t);
bool IsTutorial(SceneType t);
// The engine's scene name; "" for Unknown, Trailer and values outside the enumeration.
std::string SceneTypeToName(SceneType t);
} // namespace SceneTypeMethods

} // namespace zq
