#pragma once
// The component of pooled effects: plays its animations when handed out and returns to its pool after a delay
// of game time (it stretches with the time scale).
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class ControllableAnim;
class SceneObject;

class DelayedDespawn : public Component {
public:
    float delay = 0.5f;
    // The pool the object returns to, looked up only when the delay ends; spawners set it after spawning.
    std::string poolName;
    SceneObject* myTransform = nullptr;
    std::vector<Ref<ControllableAnim>> animsToPlaynOSpawn;
    void DespawnAfter(float delay);

protected:
    void onEnable() override;

private:
    Routine wait(float seconds);
};

} // namespace zq
