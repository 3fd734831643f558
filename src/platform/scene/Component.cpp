/*
 * Moves a component through its life, with flags that record which hooks have run so that
 * repeating a step does nothing. Public calls change a flag or queue work, and the EngineAccess
 * steps run the hooks themselves. Enabling queues start, and a destroyed component waits in the
 * engine's queue until callDestroy ends it.
 */
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/EngineAccess.h"

namespace zq {

Ref<SceneObject> Component::objectRef() const {
    return Ref<SceneObject>(object_);
}

bool Component::activeAndEnabled() const {
    return enabled_ && !destroyPending_ && object_ && object_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // While the object is inactive only the flag is stored.
    if (!object_ || !object_->activeInHierarchy() || destroyPending_) return;
    if (enabled)
        EngineInternal::guarded("onEnable", *this, EngineAccess::callEnable);
    else
        EngineInternal::guarded("onDisable", *this, EngineAccess::callDisable);
}

RoutineHandle Component::startRoutine(Routine routine) {
    return Routines::start(this, std::move(routine));
}

void Component::stopAllRoutines() {
    Routines::stopAll(this);
}

void Component::destroy() {
    if (destroyPending_) return;
    destroyPending_ = true;
    EngineInternal::queueDestroy(this);
}

void EngineAccess::callCreate(Component& c) {
    if (c.created_) return;
    c.created_ = true;
    c.onCreate();
}

void EngineAccess::callEnable(Component& c) {
    if (c.enabledCalled_) return;
    c.enabledCalled_ = true;
    // Queued before onEnable runs, so a throw there does not lose the start.
    if (!c.started_) EngineInternal::queueStart(&c);
    c.onEnable();
}

void EngineAccess::callDisable(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    c.onDisable();
}

void EngineAccess::callStart(Component& c) {
    if (c.started_) return;
    c.started_ = true;
    c.start();
}

// Marks the component dead last, even after a caught throw, because the engine's clean-up removes
// only what is no longer alive.
void EngineAccess::callDestroy(Component& c) {
    Routines::stopAll(&c);
    if (c.enabledCalled_) EngineInternal::guarded("onDisable", c, EngineAccess::callDisable);
    if (c.created_) {
        try {
            c.onDestroy();
        } catch (const std::exception& e) {
            Log::error("onDestroy of {} failed: {}", c.object().name(), e.what());
        }
    }
    c.markDead();
}

} // namespace zq
