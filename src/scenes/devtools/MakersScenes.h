#pragma once
// The makers' scenes: trailer recording and playback, the mission editor with its mission list and country
// choice, the replay entry and replay list, and the read-only view of any player's network. None of the game's
// own scenes leads to them; `zerlinq --scene NAME` opens one after the login.
#include <string>
#include <utility>
#include <vector>

namespace zq {

class NetAdministrationControls;
class SceneObject;

// Engine name and what the scene is for, in the order --help lists them.
const std::vector<std::pair<std::string, std::string>>& makersScenes();
void registerMakersScenes();
// The testers' report window of the administration scenes, and the button (shown in test builds only) that opens it.
void buildBetaReportWindow(SceneObject& windows, SceneObject& hud, NetAdministrationControls& controls);

} // namespace zq
