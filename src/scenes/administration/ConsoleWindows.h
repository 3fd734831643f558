#pragma once
// The console's button on the head-up display, the console window with its rows, and the readme windows of the
// administration scene.
namespace zq {

class NetAdministrationControls;
class Ngui_Administration_ReadmeAccessWindow;
class SceneObject;

void buildConsoleWindows(SceneObject& hud, SceneObject& windows, NetAdministrationControls& controls);
// The window that shows another player's readme board (hidden), also for scenes without an administration.
Ngui_Administration_ReadmeAccessWindow& buildReadmeAccessWindow(SceneObject& windows);

} // namespace zq
