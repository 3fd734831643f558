/*
 * Spawns node effects from their pools by name, lets each run for 1.5 seconds in 30 steps, and
 * checks that it has gone back and is handed out again.
 */
#include <gtest/gtest.h>

#include "NodeLookFixture.h"
#include "platform/scene/Pool.h"
#include "platform/scene/SceneObject.h"
#include "scenes/models/NodeEffects.h"

namespace zq::test {
namespace {

class NodeEffectsTest : public NodeLookFixture {};

TEST_F(NodeEffectsTest, EveryNodeEffectReturnsToItsPoolAndServesAgain) {
    enter(SceneType::Administration);
    for (const char* name : {"generalNodeFx.affiliationChangedToAttacker", "generalNodeFx.affiliationChangedToDefender",
                             "generalNodeFx.nodeSelectedEffect", "generalNodeFx.accessGrantedEffect",
                             "generalNodeFx.goldCollected", "generalNodeFx.bcoinsCollected"}) {
        SceneObject& fx = Pools::spawn(name);
        for (int i = 0; i < 30; ++i)
            step(0.05);
        EXPECT_FALSE(Pools::isSpawned(fx)) << name;
        // Equal addresses show that the pool reused the returned object and did not create a
        // second one.
        EXPECT_EQ(&Pools::spawn(name), &fx) << name;
    }
}

} // namespace
} // namespace zq::test
