#pragma once
// The world scene's account windows: options, team, pairing a second device, language and e-mail subscription.
namespace zq {

class NetWorldControls;
class Ngui_SelectLanguageWindow;
class Ngui_World_CrossPlatformConnectWindow_NewDevice;
class SceneObject;

// Made hidden under the scene's window layer and handed to the controller.
void buildWorldAccountWindows(SceneObject& windows, NetWorldControls& controls);
// The pairing window of a new device and the language window alone, for a scene without the world's controller.
Ngui_World_CrossPlatformConnectWindow_NewDevice& buildCrossPlatformNewDeviceWindow(SceneObject& windows);
Ngui_SelectLanguageWindow& buildSelectLanguageWindow(SceneObject& windows);

} // namespace zq
