#pragma once
// The hack scene: the target network in 3D under the fight's HUD (target, loot, phase, results triangle,
// installed programs, program strip, disconnect, replay controls) and its outcome and readme windows.
#include "shell/start/SceneType.h"

namespace zq {

// Fight, or a tutorial scene that holds a fight.
void buildFightScene(SceneType type);

} // namespace zq
