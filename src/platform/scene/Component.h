#pragma once
// Base of every behaviour attached to a scene object.
//
// Hooks, each caught and logged on its own if it throws, in this order:
//   onCreate   once, inside the call that adds the component to an active object (or when the object first
//              becomes active);
//   onEnable   inside the call that makes the component active and enabled (adding, setEnabled, setActive,
//              a pool taking the object out);
//   start      once, before the first fixed step or frame in which the component is active and enabled;
//   fixedStep  every fixed step (Engine::fixedDeltaTime of game time), possibly several a frame;
//   frame      once a frame, after the fixed steps;
//   lateFrame  once a frame, after every frame hook and the routines that wait for a frame;
//   onDisable  inside the call that deactivates it, and before onDestroy;
//   onDestroy  at the end of the frame in which the component or its object was destroyed, at a scene load
//              for scene objects, and at quit.
// Components are called in the order they were created; that order is deterministic.
#include <cstdint>

#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace zq {

class SceneObject;

class Component : public Trackable {
public:
    virtual ~Component() = default;

    SceneObject& object() const { return *object_; }
    Ref<SceneObject> objectRef() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool activeAndEnabled() const;

    // Starts a routine owned by this component; its first step runs inside this call. It ends when it returns,
    // when stopped, when this component is destroyed or when its object is deactivated.
    RoutineHandle startRoutine(Routine routine);
    void stopAllRoutines();

    // Destroys this component at the end of the frame.
    void destroy();

    uint64_t creationOrder() const { return order_; }

protected:
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void start() {}
    // A component that leaves one of these to this class is not called for it again (see emptyHooks_).
    virtual void fixedStep() { emptyHooks_ |= kFixedStepHook; }
    virtual void frame() { emptyHooks_ |= kFrameHook; }
    virtual void lateFrame() { emptyHooks_ |= kLateFrameHook; }
    virtual void onDisable() {}
    virtual void onDestroy() {}

private:
    friend class SceneObject;
    friend struct EngineAccess;
    static constexpr uint8_t kFixedStepHook = 1, kFrameHook = 2, kLateFrameHook = 4;
    SceneObject* object_ = nullptr;
    uint64_t order_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledCalled_ = false; // onEnable ran without a matching onDisable
    bool destroyPending_ = false;
    // The per-step hooks found to be this class's own, which do nothing: most components override none of them,
    // and calling each of thousands three times a frame costs more than the rest of the loop.
    uint8_t emptyHooks_ = 0;
};

} // namespace zq
