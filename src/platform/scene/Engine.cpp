/*
 * Runs the game loop over one shared state that owns the scene objects and lists their components.
 * Each frame advances the clocks, runs pending starts, the fixed steps, the frame and late hooks
 * and the drawer, and only then destroys what was queued and performs a requested scene load.
 * Hooks therefore mostly change queues, which the frame empties at set points. Loading a scene
 * destroys the objects not kept across loads before its set-up builds new ones, and shutdown
 * destroys them all and resets the clocks.
 */
#include "platform/scene/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/scene/EngineAccess.h"
#include "platform/scene/Pool.h"

namespace zq {
namespace {

constexpr double kDefaultFixedDelta = 0.04;
constexpr double kDefaultMaximumDelta = 1.0 / 3.0;

struct SceneEntry {
    std::string name;
    SceneSetup setup;
};

struct State {
    std::vector<SceneEntry> scenes;
    std::string current;
    int currentIndex = -1;
    // A later request in the same frame replaces an earlier one.
    std::optional<int> pendingLoad;
    std::vector<std::unique_ptr<SceneObject>> objects;
    // Plain pointers in registration order; the objects own the components, so dead entries must
    // leave this list before they are freed.
    std::vector<Component*> components;
    std::vector<Component*> startQueue;
    std::vector<Ref<Component>> destroyComponents;
    std::vector<Ref<SceneObject>> destroyObjects;
    uint64_t order = 0;
    double time = 0, delta = 0, unscaledDelta = 0, realtime = 0, fixedTime = 0;
    double fixedDelta = kDefaultFixedDelta, timeScale = 1, maximumDelta = kDefaultMaximumDelta;
    // Negative until the real-time clock is first read.
    double startReal = -1, lastReal = 0;
    int64_t frame = 0;
    bool inFixed = false;
    bool quit = false;
    bool runInBackground = true;
    bool visible = true;
    std::function<void()> drawer;
};

State& state() {
    static State s;
    return s;
}

void runStarts() {
    auto& s = state();
    while (!s.startQueue.empty()) {
        // The queue is moved out because a start may enable further components, which queue
        // themselves; the outer loop runs those too. A component that is inactive by now is
        // dropped here, and callEnable queues it again when it is next enabled.
        auto queue = std::move(s.startQueue);
        s.startQueue.clear();
        for (Component* c : queue)
            if (c->alive() && c->activeAndEnabled() && !EngineAccess::started(*c))
                EngineInternal::guarded("start", *c, EngineAccess::callStart);
    }
}

// Every component in the snapshot stays in memory to the end of the frame, so its own flags are read first and its
// object and life only for those that have the hook.
template <class Call> void forEachRunning(const char* hook, uint8_t bit, Call call) {
    // A copy, because hooks may create components and so grow the list. Those new ones are not
    // visited in this pass.
    auto snapshot = state().components;
    for (Component* c : snapshot)
        if (!EngineAccess::hookEmpty(*c, bit) && EngineAccess::started(*c) && c->activeAndEnabled() && c->alive())
            EngineInternal::guarded(hook, *c, call);
}

void processDestructions() {
    auto& s = state();
    // onDisable and onDestroy may queue more destructions, so this repeats until both queues stay
    // empty.
    while (!s.destroyComponents.empty() || !s.destroyObjects.empty()) {
        auto comps = std::move(s.destroyComponents);
        auto objs = std::move(s.destroyObjects);
        s.destroyComponents.clear();
        s.destroyObjects.clear();
        for (auto& ref : objs)
            if (SceneObject* o = ref.get()) EngineAccess::removeDestroyed(*o);
        for (auto& ref : comps)
            if (Component* c = ref.get()) EngineAccess::callDestroy(*c);
        // The plain pointers go first: alive() reads the component, which must still be in memory,
        // and the lists below free it.
        std::erase_if(s.components, [](Component* c) { return !c->alive(); });
        std::erase_if(s.startQueue, [](Component* c) { return !c->alive(); });
        for (auto& o : s.objects) {
            if (!o->alive()) continue;
            auto& list = const_cast<std::vector<std::unique_ptr<Component>>&>(o->components());
            std::erase_if(list, [](const std::unique_ptr<Component>& c) { return !c->alive(); });
        }
        std::erase_if(s.objects, [](const std::unique_ptr<SceneObject>& o) { return !o->alive(); });
    }
}

// What a component makes in its onDestroy while the scene goes belongs to that scene and goes with it, or it would
// outlive the scene (and an engine shutdown) with no onDestroy of its own. A few rounds catch every chain of that.
constexpr int kDestructionRounds = 8;

void destroySceneObjects(bool includeKept) {
    auto& s = state();
    for (int round = 0; round < kDestructionRounds; ++round) {
        bool any = false;
        for (size_t i = 0; i < s.objects.size(); ++i) {
            SceneObject& o = *s.objects[i];
            // Only roots are picked here. A kept root is passed over on a scene load but not at
            // shutdown, and one already pending is left to the queue.
            if (!o.parent() && (includeKept || !o.keptAcrossLoads()) && !o.destroyPending()) {
                o.destroy();
                any = true;
            }
        }
        processDestructions();
        // The round that finds nothing ends the loop, after flushing what was already queued. If
        // an onDestroy makes one new root object, round 1 destroys the scene, round 2 that object,
        // and round 3 returns.
        if (!any) return;
    }
    Log::error("objects still being made while the scene goes, after {} rounds", kDestructionRounds);
}

void performLoad(int index) {
    auto& s = state();
    destroySceneObjects(false);
    // Set before the set-up runs, so that code in it already reads the new scene's name and index.
    s.current = s.scenes[index].name;
    s.currentIndex = index;
    Log::debug("scene {} loading", s.current);
    // A copy, since the set-up may itself call registerScene, which can move the entries or
    // replace this very function.
    auto setup = s.scenes[index].setup;
    try {
        setup();
    } catch (const std::exception& e) {
        Log::error("set-up of scene {} failed: {}", s.current, e.what());
    }
    // Sent even when the set-up threw: the scene stays current with whatever had been built.
    Engine::sceneLoaded().emit(s.current);
}

} // namespace

uint64_t EngineInternal::nextOrder() {
    return ++state().order;
}
void EngineInternal::registerComponent(Component* c) {
    state().components.push_back(c);
}
void EngineInternal::queueStart(Component* c) {
    state().startQueue.push_back(c);
}
void EngineInternal::queueDestroy(Component* c) {
    state().destroyComponents.emplace_back(c);
}
void EngineInternal::queueDestroy(SceneObject* o) {
    state().destroyObjects.emplace_back(o);
}

// Keeps one failing hook from stopping the others: whatever it throws is logged with the hook and
// object name, and the caller goes on.
void EngineInternal::guarded(const char* hook, Component& c, void (*call)(Component&)) {
    try {
        call(c);
    } catch (const std::exception& e) {
        Log::error("{} of {} failed: {}", hook, c.object().name(), e.what());
    } catch (...) {
        Log::error("{} of {} failed with an unknown exception", hook, c.object().name());
    }
}

void Engine::registerScene(const std::string& name, SceneSetup setup) {
    auto& s = state();
    for (auto& e : s.scenes)
        if (e.name == name) {
            // Registering a known name again replaces its set-up but keeps its index.
            e.setup = std::move(setup);
            return;
        }
    s.scenes.push_back({name, std::move(setup)});
}

int Engine::sceneCount() {
    return static_cast<int>(state().scenes.size());
}

std::string Engine::sceneName(int index) {
    auto& s = state();
    return index >= 0 && index < sceneCount() ? s.scenes[index].name : std::string();
}

int Engine::sceneIndex(const std::string& name) {
    auto& s = state();
    for (size_t i = 0; i < s.scenes.size(); ++i)
        if (s.scenes[i].name == name) return static_cast<int>(i);
    return -1;
}

void Engine::loadScene(const std::string& name) {
    int i = sceneIndex(name);
    if (i < 0) throw std::invalid_argument("unknown scene " + name);
    // Only notes the request; runFrame performs it at the end of the frame, so the calling hook
    // finishes in the old scene.
    state().pendingLoad = i;
}

void Engine::loadScene(int index) {
    if (index < 0 || index >= sceneCount()) throw std::out_of_range("no scene with index " + std::to_string(index));
    state().pendingLoad = index;
}

// Loads inside this call and drops any pending request. The old scene's components are freed here,
// so it must not be called from a per-frame hook, whose loop still holds plain pointers to them.
void Engine::loadSceneNow(const std::string& name) {
    int i = sceneIndex(name);
    if (i < 0) throw std::invalid_argument("unknown scene " + name);
    state().pendingLoad.reset();
    performLoad(i);
}

const std::string& Engine::currentSceneName() {
    return state().current;
}
int Engine::currentSceneIndex() {
    return state().currentIndex;
}

Signal<const std::string&>& Engine::sceneLoaded() {
    static Signal<const std::string&> signal;
    return signal;
}

SceneObject& Engine::createObject(const std::string& name, SceneObject* parent) {
    auto& s = state();
    auto owned = std::make_unique<SceneObject>(name);
    SceneObject& o = *owned;
    EngineAccess::setOrder(o, EngineInternal::nextOrder());
    // The state owns the object; growing the list moves only the owning pointers, so the returned
    // reference holds until the object is destroyed.
    s.objects.push_back(std::move(owned));
    if (parent) o.setParent(parent);
    return o;
}

std::vector<SceneObject*> Engine::rootObjects() {
    std::vector<SceneObject*> out;
    for (auto& o : state().objects)
        if (!o->parent() && !o->destroyPending()) out.push_back(o.get());
    return out;
}

SceneObject* Engine::findObject(std::string_view name) {
    // Searches in creation order and skips inactive objects, so the first active one wins among
    // equal names.
    for (auto& o : state().objects)
        if (o->name() == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

double Engine::time() {
    // Inside a fixed step the fixed clock answers, here and in deltaTime, so the same code works
    // in either kind of hook.
    return state().inFixed ? state().fixedTime : state().time;
}
double Engine::deltaTime() {
    return state().inFixed ? state().fixedDelta : state().delta;
}
double Engine::unscaledDeltaTime() {
    return state().unscaledDelta;
}
double Engine::realtimeSinceStartup() {
    auto& s = state();
    // The first call starts the clock and so returns about 0.
    if (s.startReal < 0) s.startReal = Clock::monotonicSeconds();
    return Clock::monotonicSeconds() - s.startReal;
}
double Engine::fixedTime() {
    return state().fixedTime;
}
double Engine::fixedDeltaTime() {
    return state().fixedDelta;
}
void Engine::setFixedDeltaTime(double seconds) {
    // Written as a negation so that NaN is refused too. A step of zero would keep the loop in
    // runFrame from ending.
    if (!(seconds > 0)) throw std::invalid_argument("the fixed step must be positive");
    state().fixedDelta = seconds;
}
double Engine::timeScale() {
    return state().timeScale;
}
void Engine::setTimeScale(double scale) {
    // A scale of 0 stops game time and with it new fixed steps, while frame hooks still run.
    state().timeScale = std::max(0.0, scale);
}
void Engine::setMaximumDeltaTime(double seconds) {
    state().maximumDelta = seconds;
}
int64_t Engine::frameCount() {
    return state().frame;
}
bool Engine::inFixedStep() {
    return state().inFixed;
}

void Engine::runFrame() {
    auto& s = state();
    ++s.frame;
    double now = realtimeSinceStartup();
    s.unscaledDelta = s.frame == 1 ? 0 : std::max(0.0, now - s.lastReal);
    s.lastReal = now;
    // The cap comes before the scale: after a stall of 2 s at scale 1 the game advances by a third
    // of a second, not by 50 fixed steps.
    s.delta = std::min(s.unscaledDelta, s.maximumDelta) * s.timeScale;
    // Computed once, so a time scale changed by a hook takes effect in the next frame.
    double target = s.time + s.delta;

    runStarts();
    // Fixed steps up to the new game time; time scale and step length may change inside one.
    while (s.fixedTime + s.fixedDelta <= target + 1e-9) {
        s.inFixed = true;
        // With both clocks at 0.08 and a delta of 0.1, the target is 0.18: steps run to 0.12 and
        // 0.16, and the remaining 0.02 carries over. The small tolerance keeps rounding from
        // delaying a step that is due exactly at the target.
        s.fixedTime += s.fixedDelta;
        forEachRunning("fixedStep", EngineAccess::kFixedStepHook, EngineAccess::callFixedStep);
        Routines::runFixedStep();
        s.inFixed = false;
        runStarts();
    }
    s.time = target;

    forEachRunning("frame", EngineAccess::kFrameHook, EngineAccess::callFrame);
    Routines::runFrame();
    // Components made during the frame hooks start here, so they get lateFrame in this frame but
    // their first frame hook in the next.
    runStarts();
    forEachRunning("lateFrame", EngineAccess::kLateFrameHook, EngineAccess::callLateFrame);

    if (s.drawer) {
        try {
            s.drawer();
        } catch (const std::exception& e) {
            Log::error("drawing failed: {}", e.what());
        }
    }
    Routines::runEndOfFrame();
    processDestructions();
    if (s.pendingLoad) {
        int index = *s.pendingLoad;
        // Cleared before loading, so that a loadScene call from the set-up survives as a request
        // for the next frame.
        s.pendingLoad.reset();
        performLoad(index);
    }
}

void Engine::setDrawer(std::function<void()> draw) {
    state().drawer = std::move(draw);
}

void Engine::shutdown() {
    auto& s = state();
    // Runs first, while pools, routines and the lists still exist for the onDestroy hooks to use.
    destroySceneObjects(true);
    Pools::forgetObjects();
    Routines::clear();
    s.objects.clear();
    s.components.clear();
    s.startQueue.clear();
    s.pendingLoad.reset();
    s.current.clear();
    s.currentIndex = -1;
    s.time = s.delta = s.unscaledDelta = s.fixedTime = 0;
    s.fixedDelta = kDefaultFixedDelta;
    s.timeScale = 1;
    // With the count at 0, the next runFrame counts as the first and has a delta of 0. Registered
    // scenes and the drawer stay.
    s.frame = 0;
    s.startReal = -1;
    s.quit = false;
    s.runInBackground = true;
    s.visible = true;
}

void Engine::quit() {
    // Only raises a flag; whoever drives runFrame has to read it and stop.
    state().quit = true;
}
bool Engine::quitRequested() {
    return state().quit;
}

Signal<bool>& Engine::focusChanged() {
    static Signal<bool> signal;
    return signal;
}
Signal<bool>& Engine::visibilityChanged() {
    static Signal<bool> signal;
    return signal;
}
void Engine::notifyFocus(bool focused) {
    focusChanged().emit(focused);
}
void Engine::notifyVisible(bool visible) {
    state().visible = visible;
    visibilityChanged().emit(visible);
}
bool Engine::visible() {
    return state().visible;
}
void Engine::setRunInBackground(bool on) {
    state().runInBackground = on;
}
bool Engine::runInBackground() {
    return state().runInBackground;
}
bool Engine::paused() {
    // runFrame does not check this itself, so its caller decides whether to skip frames.
    return !state().visible && !state().runInBackground;
}

const std::vector<Component*>& Engine::allComponents() {
    // The live list, which changes as components are made or destroyed; copy it before running
    // code that may do either.
    return state().components;
}

} // namespace zq
