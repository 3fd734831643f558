/*
 * Checks how curves and easing functions turn a time into a value, then how tweens apply such
 * values to scene objects over a run of engine steps. The curve tests are plain calculations,
 * while the tween tests use EngineFixture and advance time by hand with step(). Steps of 0.25 are
 * exact in binary, so the expected positions can be counted in quarters.
 */
#include <gtest/gtest.h>

#include "platform/scene/Curve.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Tween.h"
#include "support/EngineFixture.h"

namespace zq {
namespace {

TEST(CurveTest, ReadsInsideAndOutsideItsKeys) {
    Curve line = Curve::linear(0, 0, 1, 2);
    Curve loop = line, pong = line;
    loop.setPostWrap(CurveWrap::Loop);
    loop.setPreWrap(CurveWrap::Loop);
    pong.setPostWrap(CurveWrap::PingPong);
    // The line's value is twice the time. Beyond the keys it holds its end value; looping takes
    // 1.25 to 0.25 and -0.25 to 0.75; ping-pong reads 1.25 backwards as 0.75, giving 1.5, and 2.25
    // forwards again as 0.25.
    struct Case {
        const Curve* curve;
        float t, want;
    } cases[] = {{&line, 0.25f, 0.5f},  {&line, 1.5f, 2},     {&line, -3, 0},      {&loop, 1.25f, 0.5f},
                 {&loop, -0.25f, 1.5f}, {&pong, 1.25f, 1.5f}, {&pong, 2.25f, 0.5f}};
    for (const Case& c : cases)
        EXPECT_NEAR(c.curve->evaluate(c.t), c.want, 1e-5f) << "at " << c.t;

    Curve smooth = Curve::easeInOut(0, 0, 2, 1);
    EXPECT_NEAR(smooth(1), 0.5f, 1e-6f);
    // A straight line would give exactly 0.1 here, so a smaller value shows the slow start.
    EXPECT_LT(smooth(0.2f), 0.1f) << "flat start";
    // A curve without keys reads 0, and a constant one holds its value before its key as well.
    EXPECT_FLOAT_EQ(Curve()(5), 0);
    EXPECT_FLOAT_EQ(Curve::constant(3)(-10), 3);

    Curve hump;
    // The keys are added out of order. The curve has to sort them by time, or lastTime() would not
    // be 1.
    hump.addKey({1, 0});
    hump.addKey({0, 0});
    hump.addKey({0.5f, 1});
    EXPECT_FLOAT_EQ(hump(0.5f), 1);
    EXPECT_FLOAT_EQ(hump.lastTime(), 1);
}

TEST(CurveTest, EaseOutStartsFastAndLandsSoftly) {
    EXPECT_FLOAT_EQ(ease(Ease::Out, 0), 0);
    EXPECT_FLOAT_EQ(ease(Ease::Out, 1), 1);
    EXPECT_GT(ease(Ease::Out, 0.5f), 0.8f);
    EXPECT_FLOAT_EQ(ease(Ease::Linear, 2), 1) << "clamped";
}

using TweenTest = test::EngineFixture;

TEST_F(TweenTest, OnceTweenWaitsItsDelayReachesTheEndAndStops) {
    auto& o = Engine::createObject("Pointer");
    auto& t = o.addComponent<TweenPosition>();
    t.to = {10, 0, 0};
    t.setEase(Ease::Linear);
    t.setDuration(1);
    t.setDelay(0.5f);
    int finished = 0;
    t.finished().connectForever([&] { ++finished; });
    step(0.25);
    step(0.25);
    // Two quarters use up the delay of 0.5 without moving the object. The third is the first to
    // count, a quarter of the way to 10.
    EXPECT_FLOAT_EQ(o.localPosition().x, 0);
    step(0.25);
    EXPECT_NEAR(o.localPosition().x, 2.5f, 1e-4f);
    step(0.25);
    step(0.25);
    step(0.25);
    EXPECT_FLOAT_EQ(o.localPosition().x, 10);
    EXPECT_FALSE(t.enabled());
    EXPECT_EQ(finished, 1);

    // Starts the stopped tween again from its end. The delay applies once more: two of the four
    // steps are spent waiting and two move it back from 10 to 5.
    t.playReverse();
    step(0.25);
    step(0.25);
    step(0.25);
    step(0.25);
    EXPECT_NEAR(o.localPosition().x, 5, 1e-4f);
}

TEST_F(TweenTest, PingPongTurnsAndPlayAllRestarts) {
    auto& o = Engine::createObject("Pulse");
    auto& child = Engine::createObject("Child", &o);
    auto& s = child.addComponent<TweenScale>();
    s.from = glm::vec3(1);
    s.to = glm::vec3(2);
    s.setEase(Ease::Linear);
    s.setStyle(Tween::Style::PingPong);
    for (int i = 0; i < 6; ++i)
        step(0.25);
    // After 1.5 seconds the scale has gone up to 2 in the first and halfway back in the next half
    // second.
    EXPECT_NEAR(child.localScale().x, 1.5f, 1e-4f);
    EXPECT_FALSE(s.forward());
    // Called on the parent, it reaches the tween on the child and sets the start value at once,
    // before another step.
    Tween::playAll(o);
    EXPECT_FLOAT_EQ(child.localScale().x, 1);
    step(0.25);
    EXPECT_NEAR(child.localScale().x, 1.25f, 1e-4f);
}

TEST_F(TweenTest, FollowsMovingEndsAndCanIgnoreTimeScale) {
    auto& a = Engine::createObject("A");
    auto& b = Engine::createObject("B");
    b.setPosition({4, 0, 0});
    auto& p = Engine::createObject("P");
    auto& t = p.addComponent<TweenPosition>();
    t.fromObject = &a;
    t.toObject = &b;
    t.setEase(Ease::Linear);
    t.setDuration(2);
    t.setIgnoreTimeScale(true);
    // With game time stopped, the tween has to advance on unscaled time: four quarters of its 2
    // seconds are half the way from 0 to 4.
    Engine::setTimeScale(0);
    step(0.25);
    step(0.25);
    step(0.25);
    step(0.25);
    EXPECT_NEAR(p.position().x, 2, 1e-4f);
    b.setPosition({8, 0, 0});
    // No time passes, yet the position changes from 2 to 4, because the end objects are read anew
    // on each frame and half of 8 is 4.
    step(0);
    EXPECT_NEAR(p.position().x, 4, 1e-4f);
}

} // namespace
} // namespace zq
