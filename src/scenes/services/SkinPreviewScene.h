#pragma once
// The skin preview scene: the player's network in the previewed skin under the orbit camera, the credits, and a
// plate at the bottom with the skin's name, its price and the buy or equip button; a back button at the left.
namespace zq {

void buildSkinPreviewScene();

} // namespace zq
