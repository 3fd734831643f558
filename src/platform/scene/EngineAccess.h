/*
 * Gives the engine's own code static functions that call a component's hooks, read its state flags
 * and set order numbers. The hook callers share the shape void(Component&), so each can be passed
 * as the last argument of EngineInternal::guarded.
 */
#pragma once
// The engine's private door into objects and components; used only by the scene folder's .cpp files.
#include "platform/scene/SceneObject.h"

namespace zq {

struct EngineAccess {
    static void callCreate(Component& c);
    static void callEnable(Component& c);
    static void callDisable(Component& c);
    static void callStart(Component& c);
    static void callFixedStep(Component& c) { c.fixedStep(); }
    static void callFrame(Component& c) { c.frame(); }
    static void callLateFrame(Component& c) { c.lateFrame(); }
    // Repeated here so that code without access to Component's own constants can name the bits for
    // hookEmpty().
    static constexpr uint8_t kFixedStepHook = Component::kFixedStepHook, kFrameHook = Component::kFrameHook,
                             kLateFrameHook = Component::kLateFrameHook;
    // The argument is a bit mask: one constant asks about that hook alone, while two joined with |
    // give true if either bit is set.
    static bool hookEmpty(const Component& c, uint8_t hook) { return c.emptyHooks_ & hook; }
    static void callDestroy(Component& c);
    static bool started(const Component& c) { return c.started_; }
    static bool destroyPending(const Component& c) { return c.destroyPending_; }
    static void setOrder(Component& c, uint64_t order) { c.order_ = order; }
    static void setOrder(SceneObject& o, uint64_t order) { o.order_ = order; }
    static void removeDestroyed(SceneObject& o);
    static void markDestroyPending(SceneObject& o);
};

namespace EngineInternal {
uint64_t nextOrder();
void registerComponent(Component* c);
void queueStart(Component* c);
void queueDestroy(Component* c);
void queueDestroy(SceneObject* o);
// Runs a hook, logging what it throws.
void guarded(const char* hook, Component& c, void (*call)(Component&));
} // namespace EngineInternal

} // namespace zq
