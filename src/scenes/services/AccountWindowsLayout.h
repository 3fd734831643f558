#pragma once
// The world scene's account windows: options, team, pairing a second device, language and e-mail subscription;
// and the first tutorial's pairing and language windows.
namespace zq {

class NetWorldControls;
class SceneObject;
class TutorialAControls;

// Made hidden under the scene's window layer and handed to the controller.
void buildWorldAccountWindows(SceneObject& windows, NetWorldControls& controls);
// The window that pairs this new device with a network played elsewhere, and the language window.
void buildFirstTutorialAccountWindows(SceneObject& windows, TutorialAControls& controls);

} // namespace zq
