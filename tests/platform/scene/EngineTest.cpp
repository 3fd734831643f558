/*
 * Checks the engine's frame loop, object lifetimes, scene loads, pools and transforms through the
 * order in which component hooks run. Recorder writes each of its hooks to a shared log, and the
 * tests clear that log, drive the engine and compare. Some effects are immediate, such as enabling
 * and disabling, while destruction and loadScene() wait for the end of the frame that step() runs.
 * Many tests therefore check once before the step and once after it.
 */
#include <functional>
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Pool.h"
#include "support/EngineFixture.h"
#include "support/ExpectedErrors.h"

namespace zq {
namespace {

// Shared by the tests in this process and not emptied by the fixture, so a test has to clear it
// before it relies on the contents.
std::vector<std::string> calls;

class Recorder : public Component {
public:
    explicit Recorder(std::string tag)
        : tag_(std::move(tag)) {}
    void onCreate() override { calls.push_back(tag_ + ":create"); }
    void onEnable() override { calls.push_back(tag_ + ":enable"); }
    void start() override { calls.push_back(tag_ + ":start"); }
    void fixedStep() override { calls.push_back(tag_ + ":fixed"); }
    void frame() override { calls.push_back(tag_ + ":frame"); }
    void lateFrame() override { calls.push_back(tag_ + ":late"); }
    void onDisable() override { calls.push_back(tag_ + ":disable"); }
    void onDestroy() override { calls.push_back(tag_ + ":destroy"); }

private:
    std::string tag_;
};

// Fails on each frame, to show that an exception stays with the component that threw it.
class Thrower : public Component {
public:
    void frame() override { throw std::runtime_error("boom"); }
};

using EngineTest = test::EngineFixture;

TEST_F(EngineTest, HooksRunInDocumentedOrder) {
    calls.clear();
    auto& o = Engine::createObject("a");
    o.addComponent<Recorder>("a");
    EXPECT_EQ(calls, (std::vector<std::string>{"a:create", "a:enable"}));
    calls.clear();
    // Long enough for one fixed step but not for two. The start hook waits for this first frame,
    // although creation and enabling ran at once in addComponent.
    step(0.04);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:start", "a:fixed", "a:frame", "a:late"}));
    calls.clear();
    o.destroy();
    EXPECT_EQ(calls, (std::vector<std::string>{"a:disable"}));
    // Taken after destroy() but before the end of the frame: the object is disabled yet still
    // exists, so the reference holds.
    Ref<SceneObject> ref(&o);
    EXPECT_TRUE(ref);
    // A frame of no length still ends, and the destruction is carried out there. From then on the
    // reference tests false and throws when followed, where a plain pointer would dangle.
    step(0.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:disable", "a:destroy"}));
    EXPECT_FALSE(ref);
    EXPECT_THROW(ref->name(), NullRefError);
}

TEST_F(EngineTest, InactiveObjectsDeferCreationAndChildrenFollowParents) {
    calls.clear();
    auto& parent = Engine::createObject("p");
    parent.setActive(false);
    auto& child = Engine::createObject("c", &parent);
    child.addComponent<Recorder>("c");
    // Under an inactive parent even the create hook waits. It runs, followed by enable, when the
    // parent becomes active.
    EXPECT_TRUE(calls.empty());
    parent.setActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"c:create", "c:enable"}));
    parent.setActive(false);
    EXPECT_EQ(calls.back(), "c:disable");
    // The search passes over inactive objects unless it is told to include them.
    EXPECT_EQ(Engine::findObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(Engine::findObjectOfType<Recorder>(true), nullptr);
}

// Records, when enabled, whether an object elsewhere in the tree counts as active at that moment.
class Watcher : public Component {
public:
    explicit Watcher(SceneObject& watched)
        : watched(&watched) {}
    SceneObject* watched;
    std::vector<bool> seen;
    void onEnable() override { seen.push_back(watched->activeInHierarchy()); }
};

TEST_F(EngineTest, ActivityFollowsEveryAncestorThroughMovesAndDestruction) {
    auto& a = Engine::createObject("a");
    auto& b = Engine::createObject("b", &a);
    auto& c = Engine::createObject("c", &b);
    auto& other = Engine::createObject("other");
    other.setActive(false);
    // Added while the whole chain is active, so the first entry in its record is true, before the
    // steps begin.
    auto& watcher = a.addComponent<Watcher>(c);
    struct Step {
        std::function<void()> change;
        bool cActive;
    };
    // The steps build on each other, so their order matters. The grandchild counts as active when
    // its own flag and those of its current ancestors are on: moved under the inactive "other" it
    // goes off, and with no parent its own flag decides.
    const std::vector<Step> steps = {
        {[&] { a.setActive(false); }, false},   {[&] { b.setActive(false); }, false},
        {[&] { a.setActive(true); }, false}, // b is still off
        {[&] { b.setActive(true); }, true},     {[&] { a.setActive(false); }, false},
        {[&] { a.setActive(true); }, true},     {[&] { b.setParent(&other); }, false},
        {[&] { other.setActive(true); }, true}, {[&] { b.setParent(&a); }, true},
        {[&] { c.setParent(nullptr); }, true},  {[&] { c.setParent(&b); }, true},
        {[&] { c.setActive(false); }, false},   {[&] { c.setActive(true); }, true},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i].change();
        EXPECT_EQ(c.activeInHierarchy(), steps[i].cActive) << i;
    }
    // Each time a came back on, its hook already saw the grandchild as it was then: under b off, then on.
    EXPECT_EQ(watcher.seen, (std::vector<bool>{true, false, true}));
    // Destruction counts at once for what lies below the object, with no frame run in between,
    // while the parent above stays active.
    b.destroy();
    EXPECT_FALSE(c.activeInHierarchy());
    EXPECT_TRUE(a.activeInHierarchy());
}

TEST_F(EngineTest, SlowFrameRunsSeveralFixedStepsAndScaleChangesInsideAStep) {
    calls.clear();
    auto& o = Engine::createObject("a");
    o.addComponent<Recorder>("a");
    // An empty frame gets the start hook out of the way before the long frame is measured.
    step(0.0);
    calls.clear();
    // The long frame is caught up with three fixed steps, and the rest is too short for a fourth.
    step(0.125);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a:fixed"), 3);
    // At scale 0 a whole second adds no game time, so no fixed step comes due, but the frame hook
    // still runs once.
    Engine::setTimeScale(0);
    calls.clear();
    step(1.0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a:fixed"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a:frame"), 1);
}

TEST_F(EngineTest, ThrowingHookIsLoggedAndTheLoopGoesOn) {
    test::ExpectError expect("boom");
    calls.clear();
    auto& o = Engine::createObject("a");
    // The thrower is added before the recorder on the same object, so the recorder's frame hook
    // shows that the loop went on past the exception.
    o.addComponent<Thrower>();
    o.addComponent<Recorder>("b");
    step(0.04);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "b:frame"), 1);
}

TEST_F(EngineTest, SceneLoadHappensAtEndOfFrameAndKeepsKeptObjects) {
    Engine::registerScene("One", [] { Engine::createObject("one"); });
    Engine::registerScene("Two", [] { Engine::createObject("two"); });
    Engine::loadSceneNow("One");
    auto& kept = Engine::createObject("kept");
    kept.keepAcrossLoads();
    std::vector<std::string> loaded;
    // Connected after the first scene was loaded, so the log holds the second load and nothing
    // before it.
    auto c = Engine::sceneLoaded().connect([&](const std::string& n) { loaded.push_back(n); });
    // Merely asks for the load. The old scene can still be found on the next line and is replaced
    // when the step ends its frame.
    Engine::loadScene("Two");
    EXPECT_NE(Engine::findObject("one"), nullptr);
    step(0.02);
    EXPECT_EQ(Engine::findObject("one"), nullptr);
    EXPECT_NE(Engine::findObject("two"), nullptr);
    EXPECT_NE(Engine::findObject("kept"), nullptr);
    EXPECT_EQ(loaded, std::vector<std::string>{"Two"});
    // Scenes are numbered from 0 in the order they were registered.
    EXPECT_EQ(Engine::sceneIndex("Two"), 1);
    EXPECT_EQ(Engine::sceneName(1), "Two");
    // An unknown name fails at the call itself, not later at the end of the frame.
    EXPECT_THROW(Engine::loadScene("Three"), std::invalid_argument);
}

// Makes an object in its onDestroy, as a component that looks up a shared settings object may.
class MakesOnDestroy : public Component {
public:
    void onDestroy() override { Engine::createObject("made late").addComponent<Recorder>("late"); }
};

TEST_F(EngineTest, WhatIsMadeWhileTheSceneGoesGoesWithIt) {
    Engine::registerScene("empty", [] {});
    // Both ways of clearing a scene are tried with a new maker each time, the full shutdown last.
    for (const bool shutdown : {false, true}) {
        SCOPED_TRACE(shutdown ? "shutdown" : "scene load");
        Engine::createObject("maker").addComponent<MakesOnDestroy>();
        calls.clear();
        if (shutdown)
            Engine::shutdown();
        else
            Engine::loadSceneNow("empty");
        // The late object goes through its whole life within one teardown. Objects made by destroy
        // hooks have to be cleared as well, or this one would live on into the next scene.
        EXPECT_EQ(calls, (std::vector<std::string>{"late:create", "late:enable", "late:disable", "late:destroy"}));
        EXPECT_EQ(Engine::findObject("made late"), nullptr);
    }
}

TEST_F(EngineTest, PoolsReuseObjectsWithImmediateHooks) {
    calls.clear();
    // The pool calls this when it has no spare object to hand out, and passes the parent under
    // which the new one is made.
    Pools::registerTemplate("spark", [](SceneObject* parent) -> SceneObject& {
        auto& o = Engine::createObject("spark", parent);
        o.addComponent<Recorder>("s");
        return o;
    });
    SceneObject& first = Pools::spawn("spark", {1, 2, 3});
    EXPECT_EQ(first.position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(calls.back(), "s:enable");
    Pools::despawn(first);
    EXPECT_EQ(calls.back(), "s:disable");
    // The despawned object was kept, so the same address comes back, and the count of spawned
    // objects is 1 and not 2.
    SceneObject& second = Pools::spawn("spark");
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(Pools::spawnedCount("spark"), 1);
    EXPECT_THROW(Pools::spawn("nothing"), std::invalid_argument);
}

TEST_F(EngineTest, TransformsComposeThroughTheHierarchy) {
    auto& parent = Engine::createObject("p");
    auto& child = Engine::createObject("c", &parent);
    parent.setLocalPosition({10, 0, 0});
    parent.setLocalScale({2, 2, 2});
    child.setLocalPosition({1, 0, 0});
    // The child's offset of 1 is doubled by the parent's scale and added to its position: 10 + 2 *
    // 1 = 12.
    EXPECT_NEAR(child.position().x, 12.f, 1e-5f);
    parent.setLocalEulerAngles({0, 90, 0});
    // A quarter turn about y takes the scaled offset (2, 0, 0) to (0, 0, -2).
    EXPECT_NEAR(child.position().z, -2.f, 1e-5f);
    // With true the world position is kept, so the local values have to take over what the
    // parent's transform contributed.
    child.setParent(nullptr, true);
    EXPECT_NEAR(child.position().z, -2.f, 1e-5f);
    EXPECT_EQ(parent.findChild("c"), nullptr);
}

} // namespace
} // namespace zq
