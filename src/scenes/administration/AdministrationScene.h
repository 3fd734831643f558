#pragma once
// The administration scene: the player's network in 3D under the orbit camera, the head-up display, the ring
// menu of the selected node, rebuild mode's buttons, and the node shop, node info and upgrade, storage filling,
// statistics and rank change windows.
#include <functional>

#include "shell/start/SceneType.h"

namespace zq {

class NetAdministrationControls;
class SceneObject;

void buildAdministrationScene();
// The same scene for a controller derived from the administration one (the makers' scenes): `addControls` adds it
// to the object it is given and returns it, before the head-up display is wired to it.
using AdministrationControlsMaker = std::function<NetAdministrationControls&(SceneObject&)>;
NetAdministrationControls& buildAdministrationScene(SceneType sceneType,
                                                    const AdministrationControlsMaker& addControls);

} // namespace zq
