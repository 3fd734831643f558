/*
 * Checks how an animation controller switches the rotating pieces of a node's model between groups
 * and when it falls back to idle. Most tests build a bare model from a list of groups and
 * durations, play groups by hand and advance the game in small steps; the scanner test uses the
 * controller of a real node instead. The expected states follow from the durations given to the
 * pieces, so the lengths of the runs must be changed together with them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "NodeLookFixture.h"
#include "network/visuals/ControllableRotate.h"
#include "network/visuals/NetNodeSimpleAnimController.h"
#include "network/visuals/NetNodeSimpleAnimController_Scanner.h"
#include "network/visuals/NetNodeSimpleAnimController_Sentry.h"

namespace zq::test {
namespace {

using G = NetNodeAnimGroup;

class AnimControllerTest : public NodeLookFixture {
protected:
    // The model built last; piece counts its children in the order they were given to build.
    SceneObject* model = nullptr;
    // A model with one piece per (group, seconds); 0 seconds is endless.
    template <class Controller = NetNodeSimpleAnimController>
    Controller& build(std::vector<std::pair<G, float>> pieces) {
        // The pieces start disabled and the controller is added after them, so any piece found
        // enabled later was switched on by the controller or by the test itself.
        model = &Engine::createObject("model");
        for (auto [group, seconds] : pieces) {
            auto& part = Engine::createObject("part", model);
            auto& r = part.addComponent<ControllableRotate>();
            r.animGroup = group;
            r.rotateDuration = seconds;
            r.rotateSpeed = {0, 90, 0};
            r.setEnabled(false);
        }
        return model->addComponent<Controller>();
    }
    ControllableRotate& piece(size_t i) { return *model->children()[i]->getComponent<ControllableRotate>(); }
    void run(double seconds) {
        // The small margin keeps rounding in the repeated sum from adding a step: run(0.4) makes
        // eight steps of 0.05, not nine.
        for (double t = 0; t < seconds - 1e-9; t += 0.05)
            step(0.05);
    }
};

TEST_F(AnimControllerTest, AGroupReturnsToIdleAfterItsLongestPieceUnlessOneIsEndless) {
    enter(SceneType::Administration);
    auto& c = build({{G::idle, 0}, {G::select, 2}, {G::select, 3.5f}, {G::attack, 0}, {G::universal, 0}});
    // Switched on by hand, since build leaves every piece off; the last check of this test shows
    // that the controller never touched it.
    piece(4).setEnabled(true);
    step(0.05);
    EXPECT_EQ(c.actAnimGroup, G::idle);
    EXPECT_TRUE(piece(0).enabled());

    c.PlayAnims(G::select);
    EXPECT_FALSE(piece(0).enabled());
    EXPECT_TRUE(piece(1).enabled() && piece(2).enabled());
    // A group no piece has changes nothing: the return to idle keeps counting.
    c.PlayAnims(G::deselect);
    EXPECT_EQ(c.actAnimGroup, G::select);
    // 3.3 seconds is past the shorter piece's 2 but short of the longer one's 3.5, so the group
    // must still be playing; the next 0.4 brings it to 3.7 and back to idle.
    run(3.3);
    EXPECT_EQ(c.actAnimGroup, G::select);
    run(0.4);
    EXPECT_EQ(c.actAnimGroup, G::idle);
    EXPECT_TRUE(piece(0).enabled());

    // The attack piece has a duration of 0, so no return to idle is counted down and the remaining
    // time stays at -1.
    c.PlayAnims(G::attack);
    run(10);
    EXPECT_EQ(c.actAnimGroup, G::attack);
    EXPECT_FLOAT_EQ(c.remainingTimeToSwitchToIdle, -1);
    EXPECT_TRUE(piece(4).enabled()); // universal pieces are never switched
}

TEST_F(AnimControllerTest, PlayingAPlayingPieceKeepsItsTime) {
    enter(SceneType::Administration);
    auto& c = build({{G::idle, 0}, {G::select, 2}});
    step(0.05);
    c.PlayAnims(G::select);
    run(1);
    // About one of the two seconds is left here. No step runs before the comparison, so a
    // restarted piece would show 2 again.
    float left = piece(1).remainingRotateTime;
    c.PlayAnims(G::select);
    EXPECT_FLOAT_EQ(piece(1).remainingRotateTime, left);
}

TEST_F(AnimControllerTest, ASentryAttacksOncePerFightButEveryTimeElsewhere) {
    for (SceneType scene : {SceneType::Fight, SceneType::Administration}) {
        enter(scene);
        auto& c = build<NetNodeSimpleAnimController_Sentry>({{G::idle, 0}, {G::attack, 0.5f}});
        step(0.05);
        c.PlayAnims(G::attack);
        // One second outlasts the attack of 0.5, so the controller is idle again before the second
        // attack is asked for. In a fight that request must leave it idle; in the administration
        // it must start the attack once more.
        run(1);
        c.PlayAnims(G::attack);
        EXPECT_EQ(c.actAnimGroup == G::attack, scene != SceneType::Fight);
    }
}

TEST_F(AnimControllerTest, AScannerLooksAtWhatItReportedAndRestsWhenTheReportLapses) {
    enter(SceneType::Fight);
    NetNode& scanner = ready(NetNodeType::Scanner);
    NetNode& target = ready(NetNodeType::Farm, 1, {0, 0, 6});
    auto* c = dynamic_cast<NetNodeSimpleAnimController_Scanner*>(scanner.animController.get());
    // The cast gives null if the node carries another kind of controller; the test stops here
    // before using it.
    ASSERT_TRUE(c && c->centerTransform);
    step(0.05);
    scanner.PlayAnim(G::attack);
    scanner.SendAnimInfo(&target);
    for (int i = 0; i < 4; ++i)
        step(0.04);
    // The dish (the centre's +x axis) turns towards the reported node.
    glm::vec3 facing = c->centerTransform->rotation() * glm::vec3(1, 0, 0);
    glm::vec3 towards =
        glm::normalize(target.object().position() + glm::vec3(0, 1.5f, 0) - c->centerTransform->position());
    // Both dot products are cosines between unit vectors, so a larger one means a smaller angle.
    // The test asks only that the dish has turned closer than its resting direction, not that it
    // has arrived after 0.16 seconds.
    float before = glm::dot(c->defaultCenterTLocalRot * glm::vec3(1, 0, 0), towards);
    EXPECT_GT(glm::dot(facing, towards), before);
    // No further report is sent during this time, so the scanner has to return to idle by itself.
    run(0.4);
    EXPECT_EQ(c->actAnimGroup, G::idle);
}

} // namespace
} // namespace zq::test
