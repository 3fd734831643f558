/*
 * Runs small coroutines on a component and checks how far they get with each frame the fixture
 * steps. The routines append to vectors owned by the test, so a vector's length after some steps
 * shows which stage was reached. They write through raw pointers, so a vector has to outlive the
 * routine's last step.
 */
#include <gtest/gtest.h>

#include "platform/scene/Engine.h"
#include "support/EngineFixture.h"
#include "support/ExpectedErrors.h"

namespace zq {
namespace {

class Owner : public Component {};

Routine Count(std::vector<int>* out, int n) {
    for (int i = 0; i < n; ++i) {
        out->push_back(i);
        co_await Wait::nextFrame();
    }
}

Routine Timed(std::vector<std::string>* out) {
    out->push_back("begin");
    co_await Wait::seconds(1.0);
    out->push_back("game");
    co_await Wait::realSeconds(1.0);
    out->push_back("real");
    std::vector<int> none;
    co_await Count(&none, 0);
    out->push_back("child");
}

Routine Failing() {
    // Puts the throw in a later step, so it comes out of the frame loop and not out of
    // startRoutine.
    co_await Wait::nextFrame();
    throw std::runtime_error("routine broke");
}

Routine Parent(std::vector<std::string>* out) {
    std::vector<int> inner;
    co_await Count(&inner, 2);
    out->push_back("after child " + std::to_string(inner.size()));
}

using RoutineTest = test::EngineFixture;

TEST_F(RoutineTest, FirstStepRunsInsideStartThenOncePerFrame) {
    auto& owner = Engine::createObject("o").addComponent<Owner>();
    std::vector<int> seen;
    owner.startRoutine(Count(&seen, 3));
    EXPECT_EQ(seen, std::vector<int>{0});
    step(0.01);
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));
    // The first of these steps appends 2, the second only lets the routine leave its last frame
    // wait and end.
    step(0.01);
    step(0.01);
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(Routines::count(), 0u);
}

TEST_F(RoutineTest, GameTimeFollowsScaleRealTimeDoesNot) {
    auto& owner = Engine::createObject("o").addComponent<Owner>();
    std::vector<std::string> seen;
    owner.startRoutine(Timed(&seen));
    Engine::setTimeScale(0.5);
    step(0.3);
    step(0.3);
    EXPECT_EQ(seen.size(), 1u); // 0.3 s of game time
    // Each step is 0.15 s of game time, so the first wait ends at the seventh step (1.05 s), and
    // one more step leaves the real-time wait open.
    for (int i = 0; i < 6; ++i)
        step(0.3);
    EXPECT_EQ(seen.size(), 2u);
    // Real time reaches 0.3 + 0.5 + 0.5 = 1.3 s, so "real" and "child" must both arrive in the
    // second step: a child that never waits costs no frame.
    step(0.5);
    step(0.5);
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen.back(), "child");
}

TEST_F(RoutineTest, EndsWithDeactivationDestructionOrStop) {
    auto& object = Engine::createObject("o");
    auto& owner = object.addComponent<Owner>();
    std::vector<int> a, b, c;
    owner.startRoutine(Count(&a, 10));
    // Switching the object on again must not revive the routine.
    object.setActive(false);
    object.setActive(true);
    step(0.01);
    EXPECT_EQ(a.size(), 1u);
    auto handle = owner.startRoutine(Count(&b, 10));
    handle.stop();
    EXPECT_FALSE(handle.running());
    owner.startRoutine(Count(&c, 10));
    object.destroy();
    step(0.01);
    step(0.01);
    EXPECT_EQ(b.size(), 1u);
    EXPECT_EQ(c.size(), 1u);
}

TEST_F(RoutineTest, AwaitedRoutineResumesItsParentWhenDone) {
    auto& owner = Engine::createObject("o").addComponent<Owner>();
    std::vector<std::string> seen;
    owner.startRoutine(Parent(&seen));
    step(0.01);
    // The child has appended 0 and 1 but still sits in its second frame wait.
    EXPECT_TRUE(seen.empty());
    step(0.01);
    EXPECT_EQ(seen, std::vector<std::string>{"after child 2"});
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineAndIsLogged) {
    test::ExpectError expect("routine broke");
    auto& owner = Engine::createObject("o").addComponent<Owner>();
    auto handle = owner.startRoutine(Failing());
    step(0.01);
    EXPECT_FALSE(handle.running());
}

} // namespace
} // namespace zq
