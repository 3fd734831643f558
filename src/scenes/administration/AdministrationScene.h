#pragma once
// The administration scene: the player's network in 3D under the orbit camera, the head-up display, the ring
// menu of the selected node, rebuild mode's buttons, and the node shop, node info and upgrade, storage filling,
// statistics and rank change windows.
namespace zq {

void buildAdministrationScene();

} // namespace zq
