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

void buildAdministrationScene();
// The same scene for a controller derived from the administration one (the makers' scenes): `addControls` adds it
// to the object it is given and returns it, before the head-up display is wired to it.
using AdministrationControlsMaker = std::function<NetAdministrationControls&(SceneObject&)>;
NetAdministrationControls& buildAdministrationScene(SceneType sceneType,
                                                    const AdministrationControlsMaker& addControls);
// What every scene of the player's own network stands on: the scene's info, the orbit camera, the node
// looks, the skins and the node registry. The caller adds its head-up display, the shell's UI and its controller.
SceneInfo& buildNetworkStage(SceneType sceneType);

} // namespace zq
