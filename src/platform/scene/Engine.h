#pragma once
// The engine: scenes by name and index, the loop, game time, and finding objects.
//
// One frame, run by Engine::runFrame():
//   components not yet started get start();
//   fixed steps: as many as the game time that passed allows (each: every fixedStep(), then routines that wait
//   for a fixed step), so a slow frame runs several; timeScale and fixedDeltaTime may change inside a step;
//   every frame(), then routines waiting for frames, game or real time, or a condition;
//   every lateFrame();
//   drawing (reads only);
//   routines waiting for the end of the frame; then destructions take effect; then a requested scene load.
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/SceneObject.h"
#include "platform/scene/Signal.h"

namespace zq {

// The set-up of a scene: creates its objects. Registered once by name; its index is its place in the list.
using SceneSetup = std::function<void()>;

namespace Engine {

// Scenes.
void registerScene(const std::string& name, SceneSetup setup);
int sceneCount();
std::string sceneName(int index);        // "" for a bad index
int sceneIndex(const std::string& name); // -1 when unknown
// Loads at the end of this frame; a later request in the same frame wins. Throws for an unknown scene.
void loadScene(const std::string& name);
void loadScene(int index);
// Loads at once; for start-up and tests, never from inside a hook.
void loadSceneNow(const std::string& name);
const std::string& currentSceneName();
int currentSceneIndex();
// Raised after a scene's set-up has run, with its name.
Signal<const std::string&>& sceneLoaded();

// Objects. A new object belongs to the current scene.
SceneObject& createObject(const std::string& name, SceneObject* parent = nullptr);
// Roots of the current scene and the kept objects, in creation order.
std::vector<SceneObject*> rootObjects();
SceneObject* findObject(std::string_view name); // active objects only, by name, first created first
// Every live component of type T, in creation order.
template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false);
template <class T> T* findObjectOfType(bool includeInactive = false);

// A template makes an object (with its children and components) under an optional parent.
using Template = std::function<SceneObject&(SceneObject* parent)>;

// Time.
double time();      // game time of this frame, seconds
double deltaTime(); // game time since the last frame (inside fixedStep: fixedDeltaTime)
double unscaledDeltaTime();
double realtimeSinceStartup();
double fixedTime();
double fixedDeltaTime();
void setFixedDeltaTime(double seconds);
double timeScale();
void setTimeScale(double scale);
// At most this much game time is simulated per frame, however long the frame was.
void setMaximumDeltaTime(double seconds);
int64_t frameCount();
bool inFixedStep();

// The loop.
void runFrame();
// Called between lateFrame and the end of the frame; reads only.
void setDrawer(std::function<void()> draw);
// Destroys every object (onDisable and onDestroy run), then clears scenes and routines.
void shutdown();
void quit();
bool quitRequested();

// Application events.
Signal<bool>& focusChanged();      // false: focus lost
Signal<bool>& visibilityChanged(); // false: hidden (suspended)
void notifyFocus(bool focused);
void notifyVisible(bool visible);
bool visible();
// The run-in-background switch (on at start): off, the loop neither runs frames nor draws while the game is
// hidden or minimised, and the clocks, which go on, show the gap on the first frame back.
void setRunInBackground(bool on);
bool runInBackground();
// Hidden with the switch off: the loop skips its frames.
bool paused();

// All live components, in creation order; for the engine's own systems.
const std::vector<Component*>& allComponents();
} // namespace Engine

template <class T> std::vector<T*> Engine::findObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Component* c : allComponents()) {
        if (!c->alive()) continue;
        auto* t = dynamic_cast<T*>(c);
        if (t && (includeInactive || c->activeAndEnabled())) out.push_back(t);
    }
    return out;
}
template <class T> T* Engine::findObjectOfType(bool includeInactive) {
    for (Component* c : allComponents()) {
        if (!c->alive()) continue;
        auto* t = dynamic_cast<T*>(c);
        if (t && (includeInactive || c->activeAndEnabled())) return t;
    }
    return nullptr;
}

} // namespace zq
