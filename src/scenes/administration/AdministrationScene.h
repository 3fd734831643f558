#pragma once
// The administration scene: the player's network in 3D under the orbit camera, the head-up display, the ring
// menu of the selected node, rebuild mode's buttons, and the node shop, node info and upgrade, storage filling,
// statistics and rank change windows.
#include "shell/start/SceneType.h"

namespace zq {

class SceneInfo;

void buildAdministrationScene();
// What every scene of the player's own network stands on: the scene's info, the orbit camera, the node
// looks, the skins and the node registry. The caller adds its head-up display, the shell's UI and its controller.
SceneInfo& buildNetworkStage(SceneType sceneType);

} // namespace zq
