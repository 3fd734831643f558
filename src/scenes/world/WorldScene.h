#pragma once
// The world scene and the headquarters scene: the globe under the orbit camera, and their layouts.
#include <functional>

#include "shell/start/SceneType.h"

namespace zq {

class NetWorldControls;
class RealtimeWorldHacksVisualization;
class SceneObject;

// The globe of targets, missions, bonuses and hack arcs, the target panel, the search, and the menu. A scene that
// plays on the world's globe (a tutorial) names its type and adds its own controller, a NetWorldControls, to the
// given object; by default the world scene's.
void buildWorldScene(SceneType type = SceneType::World,
                     const std::function<NetWorldControls&(SceneObject& controlsObject)>& addControls = {});
// The live hack arcs over a globe of the radius.
RealtimeWorldHacksVisualization& buildHackArcs(float globeRadius);
// The globe on which the player picks the country of the headquarters.
void buildCountrySelectScene();

} // namespace zq
