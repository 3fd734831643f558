// The force-directed layout of the shown network.
#include <glm/glm.hpp>

#include "NetworkFixture.h"
#include "administration/NetAdministrationControls.h"
#include "network/model/NetBuilder.h"
#include "network/model/NetNodeManager.h"
#include "platform/device/Display.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"

namespace zq::test {
namespace {

class LayoutTest : public NetworkFixture {
protected:
    // Nodes placed by hand, without the settling of a network build.
    NetNode& place(glm::vec3 at, NetNodeType type = NetNodeType::Farm) {
        NetNode& n = NetBuilder::CreateNode(at);
        n.setNodeType(type);
        n.Init();
        return n;
    }
    // Asked for anew at each call, since a test may enter several scenes and a kept reference
    // could point at the manager of an earlier one.
    static NetNodeManager& manager() { return NetNodeManager::CheckInstance(); }
};

// The expected values follow t * 1.5 + 0.001, starting from 0: first 0.001, then 0.0015 + 0.001 =
// 0.0025, then 0.00375 + 0.001 = 0.00475. A change to either constant shows up by the second step.
TEST_F(LayoutTest, TheTemperatureStartsSlowly) {
    enterScene(SceneType::Administration);
    NetNode& n = place({10, 0, 0});
    float expected[] = {0.001f, 0.0025f, 0.00475f};
    for (float t : expected) {
        manager().RelaxNetwork(0.04f);
        EXPECT_NEAR(n.moveTemperature, t, 1e-6);
    }
}

TEST_F(LayoutTest, ALoneNodeDriftsToTheOriginPlane) {
    enterScene(SceneType::Administration);
    NetNode& n = place({30, 20, 0});
    for (int i = 0; i < 500; ++i)
        manager().RelaxNetwork(0.04f);
    EXPECT_LT(n.relaxPos.y, 20);
    EXPECT_LT(n.relaxPos.x, 30);
    // Never faster than maxNodeSpeed: 1 unit per second over 20 s.
    EXPECT_GT(glm::length(n.relaxPos - glm::vec3(30, 20, 0)), 1);
    // The extra 0.01 leaves room for rounding summed over 500 steps.
    EXPECT_LE(glm::length(n.relaxPos - glm::vec3(30, 20, 0)), 20.01f);
}

TEST_F(LayoutTest, EdgesPullFarNodesTogetherAndPushCloseOnesApart) {
    enterScene(SceneType::Administration);
    // With compactness off and repulsion almost gone, it is mainly the edge that moves a pair. The
    // two checks together place its rest length between 2 and 40.
    manager().compactness = 0;
    manager().repelPower = 0.0001f; // next to no repulsion
    NetNode& a = place({-20, 0, 0});
    NetNode& b = place({20, 0, 0});
    a.AddNeighbor(&b);
    for (int i = 0; i < 100; ++i)
        manager().RelaxNetwork(0.04f);
    EXPECT_LT(glm::length(b.relaxPos - a.relaxPos), 40);

    // The first pair is still in the network, but at some 30 units and with so little repulsion it
    // hardly disturbs this one.
    NetNode& c = place({0, 0, 30});
    NetNode& d = place({0, 0, 32});
    c.AddNeighbor(&d);
    for (int i = 0; i < 100; ++i)
        manager().RelaxNetwork(0.04f);
    EXPECT_GT(glm::length(d.relaxPos - c.relaxPos), 2);
}

TEST_F(LayoutTest, AKinematicNodeStaysAndTargetsKeepWithinTheBounds) {
    enterScene(SceneType::Administration);
    NetNode& fixed = place({0, 0, 0});
    fixed.isKinematic = true;
    NetNode& other = place({1, 0, 0});
    NetNode& far = place({1200, 0, 0});
    manager().RelaxNetwork(0.04f);
    // At 1 unit per second a step of 0.04 s moves a node by 0.04 at most, so getting from 1200 to
    // 1000 in one step is the clamp at work, not travel.
    EXPECT_FLOAT_EQ(far.relaxPos.x, 1000);
    for (int i = 0; i < 50; ++i)
        manager().RelaxNetwork(0.04f);
    EXPECT_EQ(fixed.relaxPos, glm::vec3(0));
    EXPECT_GT(other.relaxPos.x, 1); // pushed away by the kinematic node
}

TEST_F(LayoutTest, ADraggedNodeFollowsTheFingerBeyondTheFreeRadius) {
    // The finger at the screen's centre: the world origin at the camera's distance from it. Returns where the
    // dragged node (or, with none, the node it would be) ends after 50 steps.
    auto relaxed = [&](glm::vec3 at, bool dragged) {
        enterScene(SceneType::Administration);
        SceneObject& eye = Engine::createObject("Camera");
        eye.setPosition({0, 0, -30});
        eye.addComponent<Camera>();
        // This leaves the finger and the repulsion from the node at (0, 50, 0). For a start at
        // (20, 0, 0) that repulsion points along (20, -50, 0), which is why the undragged run ends
        // beyond x = 20.
        manager().compactness = 0;
        manager().flatness = 0;
        place({0, 50, 0});
        NetNode& n = place(at);
        NetAdministrationControls::connectionCreatingDragTouch =
            std::make_shared<TrackedTouch>(glm::vec2(Display::screenSize()) * 0.5f);
        NetAdministrationControls::draggedNetNode = dragged ? &n : nullptr;
        for (int i = 0; i < 50; ++i)
            manager().RelaxNetwork(0.04f);
        // Both controls are static and would carry this scene's node and touch into the next call,
        // which enters a new scene. The position is returned by value for the same reason.
        NetAdministrationControls::draggedNetNode = nullptr;
        NetAdministrationControls::connectionCreatingDragTouch = nullptr;
        return n.relaxPos;
    };
    EXPECT_LT(relaxed({20, 0, 0}, true).x, 19);
    EXPECT_GT(relaxed({20, 0, 0}, false).x, 20);
    // Within the free radius the finger adds nothing.
    glm::vec3 free = relaxed({0, 0, 5}, true), alone = relaxed({0, 0, 5}, false);
    // The start is 5 units from the finger, against 20 above. Comparing with an undragged run
    // cancels the repulsion that both runs share.
    EXPECT_NEAR(glm::length(free - alone), 0, 1e-5);
}

TEST_F(LayoutTest, PureFightsLeaveTheNodesWhereTheBuildPutThem) {
    build(SceneType::Fight, {{1, TypeId::Core}, {2, TypeId::Connection}}, {{0, 1}});
    // Taken after the build, because the build itself settles the nodes.
    glm::vec3 before = node(1).relaxPos;
    passTime(1);
    EXPECT_EQ(node(1).relaxPos, before);

    // The counterpart in administration has to move the node in the same time. Without it, the
    // check above would also pass if passTime did not drive the layout at all.
    build(SceneType::Administration, {{1, TypeId::Core}, {2, TypeId::Connection}}, {{0, 1}});
    before = node(1).relaxPos;
    passTime(1);
    EXPECT_NE(node(1).relaxPos, before);
}

} // namespace
} // namespace zq::test
