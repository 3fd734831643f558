#pragma once
// The world scene's account windows: options, team, pairing a second device, language and e-mail subscription.
namespace zq {

class NetWorldControls;
class SceneObject;

// Made hidden under the scene's window layer and handed to the controller.
void buildWorldAccountWindows(SceneObject& windows, NetWorldControls& controls);

} // namespace zq
