#pragma once
// The administration scene's program windows (compiler, evolver, program upgrade and info, AI programs), the
// badges over the Compiler and the Evolver, and the head-up display's programs button.
#include <glm/glm.hpp>

namespace zq {

class NetAdministrationControls;
class SceneObject;

void buildProgramWindows(SceneObject& windows, SceneObject& hud, NetAdministrationControls& c);
// Only the badges over the Compiler and the Evolver, on `hud`: for scenes that show the network without the windows.
void buildProgramBadges(SceneObject& hud);
// The button at the bottom right, `rightInset` left of the screen's right margin.
void buildProgramsButton(SceneObject& hud, NetAdministrationControls& c, glm::vec2 size, float rightInset);

} // namespace zq
