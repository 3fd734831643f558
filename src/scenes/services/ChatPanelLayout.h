#pragma once
// The chat panel of the administration scene and the button that opens it.
namespace zq {

class Camera;
class NetAdministrationControls;
class Ngui_Administration_ChatPanel;
class SceneObject;

// `sceneCamera` (if any) makes room for the panel while it is open. The panel starts closed.
Ngui_Administration_ChatPanel& buildChatPanel(SceneObject& hud, Camera* sceneCamera);
void buildOpenChatButton(SceneObject& hud, NetAdministrationControls& controls, Ngui_Administration_ChatPanel& panel);

} // namespace zq
