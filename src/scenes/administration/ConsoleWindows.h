#pragma once
// The console's button on the head-up display, the console window with its rows, and the readme windows of the
// administration scene.
namespace zq {

class NetAdministrationControls;
class SceneObject;

void buildConsoleWindows(SceneObject& hud, SceneObject& windows, NetAdministrationControls& controls);

} // namespace zq
