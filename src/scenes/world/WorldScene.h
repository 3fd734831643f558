#pragma once
// The world scene and the headquarters scene: the globe under the orbit camera, and their layouts.
namespace zq {

// The globe of targets, missions, bonuses and hack arcs, the target panel, the search, and the menu.
void buildWorldScene();
// The globe on which the player picks the country of the headquarters.
void buildCountrySelectScene();

} // namespace zq
