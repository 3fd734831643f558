/*
 * Gives three components a delayed ending: a public call starts a routine that waits and then
 * deactivates, despawns or destroys the object. The delay travels as an argument, so a direct call
 * can use another length than the field. The pooled variant also starts its listed animations
 * whenever it is enabled.
 */
#include "devtools/DelayedDeactivate.h"
#include "devtools/DelayedDespawn.h"
#include "devtools/DelayedDestroy.h"

#include "network/visuals/ControllableAnim.h"
#include "platform/core/Log.h"
#include "platform/scene/Pool.h"
#include "platform/scene/SceneObject.h"

namespace zq {

void DelayedDeactivate::DeactivateAfter(float seconds) {
    startRoutine(wait(seconds));
}

Routine DelayedDeactivate::wait(float seconds) {
    co_await Wait::seconds(seconds);
    object().setActive(false);
}

void DelayedDespawn::onEnable() {
    if (!myTransform) myTransform = &object();
    for (const Ref<ControllableAnim>& a : animsToPlaynOSpawn)
        if (a) a->PlayAnim();
    DespawnAfter(delay);
}

void DelayedDespawn::DespawnAfter(float seconds) {
    startRoutine(wait(seconds));
}

Routine DelayedDespawn::wait(float seconds) {
    co_await Wait::seconds(seconds);
    // A name that names no pool leaves nowhere to return to; an object made outside its pool ends instead.
    if (poolName.empty() || !Pools::hasTemplate(poolName)) {
        Log::warning("{}: no pool \"{}\" to return to", object().name(), poolName);
        co_return;
    }
    Pools::despawn(object());
}

void DelayedDestroy::DestroyAfter(float seconds) {
    startRoutine(wait(seconds));
}

Routine DelayedDestroy::wait(float seconds) {
    co_await Wait::seconds(seconds);
    object().destroy();
}

} // namespace zq
