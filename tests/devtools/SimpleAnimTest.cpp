/*
 * Checks the clock of a looping animation: where a reset puts it, how much time it reports as
 * left, what follows its last loop and how it moves its object. The tests set the public fields
 * after adding the component, then call its methods directly or step the engine. Its running time
 * and loop count carry the state from frame to frame, so many checks read those fields.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "devtools/SimpleAnim.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"

namespace zq::test {
namespace {

class SimpleAnimTest : public EngineFixture {
protected:
    SimpleAnim& mover(float unitsPerLoop = 1) {
        auto& o = Engine::createObject("mover");
        auto& a = o.addComponent<SimpleAnim>();
        a.translation = SimpleAnim::SimpleAnimItem(0, unitsPerLoop);
        a.translation.applyTransform = true;
        return a;
    }
};

TEST_F(SimpleAnimTest, ResetStartsEndlessLoopsInsideAndCountedLoopsLate) {
    SimpleAnim& a = mover();
    a.startOffset = 0.5f;
    a.numLoops = 0;
    a.Reset();
    // The same half-second offset falls on either side of zero: an endless animation begins inside
    // a loop, at 1.5, while a counted one starts at -0.5 and so loses nothing of its first loop.
    EXPECT_FLOAT_EQ(a.actAnimTime, 1.5f);
    a.numLoops = 3;
    a.Reset();
    EXPECT_FLOAT_EQ(a.actAnimTime, -0.5f);
}

TEST_F(SimpleAnimTest, RemainingTimeCountsTheLoopsLeft) {
    SimpleAnim& a = mover();
    EXPECT_TRUE(std::isinf(a.GetRemainingAnimTime()));
    a.numLoops = 3;
    a.actLoop = 1;
    a.actAnimTime = 0.5f;
    // 5.5 fits three loops of 2 seconds with the first one half a second in: 3 * 2 - 0.5.
    EXPECT_FLOAT_EQ(a.GetRemainingAnimTime(), 5.5f);
    a.setEnabled(false);
    EXPECT_FLOAT_EQ(a.GetRemainingAnimTime(), 0);
}

TEST_F(SimpleAnimTest, AOneShotIsGoneAfterItsLastLoopAndARepeatableWaitsForTheNext) {
    SimpleAnim& once = mover();
    once.mode = SimpleAnimRunMode::PlayOnRequest_OneShot;
    once.numLoops = 1;
    once.loopDuration = 0.5f;
    SimpleAnim& again = mover();
    again.mode = SimpleAnimRunMode::PlayOnRequest_Repeatable;
    again.numLoops = 1;
    again.loopDuration = 0.5f;
    step(0.01);
    EXPECT_FALSE(once.enabled());
    once.PlayAnim();
    again.PlayAnim();
    // Taken before the frames run, because the one-shot component is destroyed after its loop.
    // From then on the plain reference must not be used, while the Ref tests false.
    Ref<SimpleAnim> onceRef = &once;
    for (int i = 0; i < 20; ++i)
        step(0.05);
    EXPECT_FALSE(onceRef);
    EXPECT_FALSE(again.enabled());
    EXPECT_EQ(again.actLoop, 1);
    again.PlayAnim();
    EXPECT_TRUE(again.enabled());
}

TEST_F(SimpleAnimTest, APlayingAnimationIgnoresARequest) {
    SimpleAnim& a = mover();
    a.blendInDuration = 0.3f;
    step(0.01);
    step(0.5);
    float time = a.actAnimTime;
    a.PlayAnimIfPossible(true, 2);
    EXPECT_FLOAT_EQ(a.actAnimTime, time);
    EXPECT_FLOAT_EQ(a.blendInTime, 0);
}

TEST_F(SimpleAnimTest, AReversedContinuousMoverKeepsGoingTheOtherWay) {
    SimpleAnim& a = mover(1);
    a.continuousMode = true;
    a.reverse = true;
    a.loopDuration = 1;
    step(0.01);
    float last = a.object().localPosition().x;
    for (int i = 0; i < 50; ++i) {
        step(0.05);
        float x = a.object().localPosition().x;
        // Each wrap folds -1 into the rest position, so the mover never jumps back.
        EXPECT_LE(x, last + 1e-4f);
        last = x;
    }
    // 50 frames of 0.05 seconds at one unit a second cover about 2.5 units, so getting below -2
    // takes more than one wrap.
    EXPECT_LT(last, -2);
    EXPECT_FLOAT_EQ(a.defaultLocalPosition.x, std::round(a.defaultLocalPosition.x));
}

TEST_F(SimpleAnimTest, WithoutResetOnEnableAPausedLoopGoesOnFromWhereItStopped) {
    SimpleAnim& a = mover();
    step(0.01);
    for (int i = 0; i < 10; ++i)
        step(0.05);
    a.setEnabled(false);
    // The 0.3 seconds spent disabled must not count, and enabling must not set the clock back.
    float held = a.actAnimTime;
    step(0.3);
    a.setEnabled(true);
    EXPECT_FLOAT_EQ(a.actAnimTime, held);
}

} // namespace
} // namespace zq::test
