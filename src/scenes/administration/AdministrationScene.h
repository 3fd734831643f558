#pragma once
// The administration scene: the player's network in 3D under the orbit camera, the head-up display, the ring
// menu of the selected node, rebuild mode's buttons, and the node shop, node info and upgrade, storage filling,
// statistics and rank change windows.
#include <functional>

#include "shell/start/SceneType.h"

namespace zq {

class NetAdministrationControls;
class SceneInfo;
class SceneObject;

// What a scene built on the administration scene adds its own pieces to.
struct AdministrationSceneHandles {
    SceneObject* hud = nullptr;
    SceneObject* windows = nullptr; // the shell's window layer
    NetAdministrationControls* controls = nullptr;
};
// Adds the scene's controller to the given object; none: the administration's own.
using AddAdministrationControls = std::function<NetAdministrationControls&(SceneObject& controlsObject)>;

void buildAdministrationScene();
// The same scene for another scene type and controller (the tutorials).
AdministrationSceneHandles buildAdministrationScene(SceneType type, const AddAdministrationControls& addControls);
// What every scene of the player's own network stands on: the scene's info, the orbit camera, the node
// looks, the skins and the node registry. The caller adds its head-up display and the shell's UI, then switches the
// scene's info on (so that it starts under the cover the shell gave it) and adds its controller.
SceneInfo& buildNetworkStage(SceneType sceneType);
// What the network's controller plays and shows as the player selects, builds, edits and collects.
void administrationSounds(NetAdministrationControls& c);

} // namespace zq
