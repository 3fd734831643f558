#pragma once
// Components that end a short-lived object after a delay of game time (it stretches with the time scale):
// one deactivates it, one returns it to its pool, one destroys it. Each wait starts anew each time the object is
// shown or handed out by its pool; an object hidden before its delay keeps no pending wait.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class ControllableAnim;
class SceneObject;

class DelayedDeactivate : public Component {
public:
    float delay = 2;
    void DeactivateAfter(float delay);

protected:
    void onEnable() override { DeactivateAfter(delay); }

private:
    Routine wait(float seconds);
};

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

class DelayedDestroy : public Component {
public:
    float delay = 2;
    void DestroyAfter(float delay);

protected:
    void onEnable() override { DestroyAfter(delay); }

private:
    Routine wait(float seconds);
};

} // namespace zq
