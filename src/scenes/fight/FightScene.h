#pragma once
// The hack scene: the target network in 3D under the fight's HUD (target, loot, phase, results triangle,
// installed programs, program strip, disconnect, replay controls) and its outcome and readme windows.
#include <functional>

#include "shell/start/SceneType.h"

namespace zq {

class NetFightControls;
class SceneObject;

// What a scene built on the hack scene adds its own pieces to.
struct FightSceneHandles {
    SceneObject* ui = nullptr;      // the HUD
    SceneObject* windows = nullptr; // the shell's window layer
    NetFightControls* controls = nullptr;
};
// Adds the scene's controller to the scene's object; none: the hack scene's own.
using AddFightControls = std::function<NetFightControls&(SceneObject& scene)>;

// Fight, or a tutorial scene that holds a fight.
FightSceneHandles buildFightScene(SceneType type, const AddFightControls& addControls = {});

} // namespace zq
