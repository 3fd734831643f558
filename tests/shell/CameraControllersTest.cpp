// The small camera controllers: the fly-to of the experimental rig and what stops it, zoom limits that keep a
// direction, a drag bounded by the network's box, a twist without a line, and the fog that spans the network.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "network/model/NetNodeManager.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "shell/input/CameraControllers.h"

namespace zq::test {
namespace {

class CameraControllersTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        Engine::createObject("Input").addComponent<TouchTracker>();
        // These statics stand in for a loaded network: the box bounds the drag and the furthest
        // distance sets the depth of the fog.
        NetNodeManager::minNetNodesAABBCorner = {-10, -1, -10};
        NetNodeManager::maxNetNodesAABBCorner = {10, 1, 10};
        NetNodeManager::furthestNetNodeDist = 12;
        frame(1);
    }
    // A rig at the origin with the main camera on its arm, 30 units back.
    CameraManipulation_experimentalExtension& rig() {
        // The camera is hung on the rig before the controller is added, so the arm is complete
        // when the controller runs its first frame.
        auto& r = Engine::createObject("Rig");
        auto& cam = Engine::createObject("Main Camera", &r);
        cam.addComponent<Camera>();
        cam.setLocalPosition({0, 0, -30});
        auto& c = r.addComponent<CameraManipulation_experimentalExtension>();
        frame();
        return c;
    }
    void tapAt(glm::vec2 p) {
        Input::pushTouch(1, TouchPhase::Began, p);
        frame();
        Input::pushTouch(1, TouchPhase::Ended, p);
        // The extra frames let the tap be recognised and the touch run out before the next one
        // with the same id begins.
        frames(3);
    }
    // Both fingers stay down on return, so the caller can move them further or must end them
    // itself.
    void twoFingers(glm::vec2 a0, glm::vec2 b0, glm::vec2 a1, glm::vec2 b1) {
        Input::pushTouch(1, TouchPhase::Began, a0);
        Input::pushTouch(2, TouchPhase::Began, b0);
        frame();
        Input::pushTouch(1, TouchPhase::Moved, a1);
        Input::pushTouch(2, TouchPhase::Moved, b1);
        frame();
    }
};

TEST_F(CameraControllersTest, TheRigFliesToATappedObjectUntilTwoFingersPanAndCannotTurnWithoutRanges) {
    auto& c = rig();
    tapAt({100, 100});
    EXPECT_LT(c.transitionStartTime, 0) << "a tap on empty space starts nothing";

    auto& target = Engine::createObject("Target");
    target.setPosition({0, 0, 5});
    // The tap finds its object through this collider. The fly-to ends at the object's position, z
    // = 5, and not at the near surface of the sphere, z = 3.
    target.addComponent<SphereCollider>(glm::vec3(0), 2.f);
    tapAt({640, 360});
    EXPECT_GT(c.transitionStartTime, 0);
    EXPECT_EQ(c.transitionEndPos, glm::vec3(0, 0, 5));
    frames(30);
    // Both fingers move 20 pixels right and stay 100 apart, which is a pan with neither pinch nor
    // twist.
    twoFingers({600, 300}, {700, 300}, {620, 300}, {720, 300});
    EXPECT_LT(c.transitionStartTime, 0) << "the pan stops the fly-to";

    // One finger across the screen: the rotation ranges are (0, 0).
    Input::pushTouch(1, TouchPhase::Ended, {620, 300});
    Input::pushTouch(2, TouchPhase::Ended, {720, 300});
    frames(4);
    Input::pushTouch(3, TouchPhase::Began, {300, 300});
    frame();
    // The drag moves in x as well as in y, so both angles would change if the ranges allowed it.
    for (float x = 320; x < 900; x += 40) {
        Input::pushTouch(3, TouchPhase::Moved, {x, 340});
        frame();
    }
    EXPECT_EQ(c.targetRotX, 0);
    EXPECT_EQ(c.targetRotY, 0);
}

TEST_F(CameraControllersTest, AZoomWithinLimitsKeepsItsDirection) {
    auto& o = Engine::createObject("Arm");
    o.setLocalPosition({0, 0, -4});
    auto& z = o.addComponent<CameraManipulation_Zooming3D>();
    frame();
    // The arm starts 4 units out and its target is put at 8 along the same line, so only the
    // length changes and x stays 0.
    EXPECT_NEAR(z.targetLocalPos.z, -8, 1e-5);
    EXPECT_EQ(z.targetLocalPos.x, 0);
    frame();
    EXPECT_NEAR(o.localPosition().z, -8, 1e-5) << "without smoothing the target is taken at once";
}

TEST_F(CameraControllersTest, ADragOverAHugeOrUnboundedBoxSnapsToTheMiddle) {
    auto& o = Engine::createObject("Dragged");
    o.setPosition({3, 0.5f, -20});
    auto& d = o.addComponent<CameraManipulation_DragAndRot>();
    frame();
    // The diagonal is sqrt(400 + 4 + 400), about 28. The z of -20 lies outside the box and is
    // still kept.
    EXPECT_EQ(d.targetPos, glm::vec3(3, 0.5f, -20)) << "inside a box of diagonal under 1000 it stays";
    // The box now measures 810 by 2 by 810, a diagonal of about 1146 and over the limit. The
    // target goes to 0 in x and y, not to the box's own centre at x = 395, and z is kept.
    NetNodeManager::maxNetNodesAABBCorner = {800, 1, 800};
    frame();
    EXPECT_EQ(d.targetPos, glm::vec3(0, 0, -20));
    NetNodeManager::maxNetNodesAABBCorner = {std::numeric_limits<float>::infinity(), 1, 1};
    // The target is moved away first, since it already sits at the middle and a second snap would
    // not show.
    d.targetPos = {5, 5, -20};
    frame();
    EXPECT_EQ(d.targetPos, glm::vec3(0, 0, -20));
}

TEST_F(CameraControllersTest, TwoFingersOnOnePointDoNotRoll) {
    auto& o = Engine::createObject("Rolled");
    auto& r = o.addComponent<CameraManipulation_RotateZ>();
    frame();
    // With both fingers on one point the line between them has no length and so no angle; the roll
    // must stay exactly 0.
    twoFingers({600, 300}, {600, 300}, {600, 300}, {600, 300});
    EXPECT_EQ(r.targetRotZ, 0);
    Input::pushTouch(1, TouchPhase::Moved, {700, 300});
    Input::pushTouch(2, TouchPhase::Moved, {600, 400});
    frame();
    EXPECT_NE(r.targetRotZ, 0) << "a twist of two separate fingers rolls";
}

TEST_F(CameraControllersTest, TheFogSpansTheNetworkFromWhereTheCameraStands) {
    auto& cam = Engine::createObject("Main Camera");
    cam.addComponent<Camera>();
    cam.setPosition({0, 30, -40});
    auto& fog = cam.addComponent<DynamicLinearFog>();
    fog.fogColor = {0.1f, 0.2f, 0.3f};
    frame();
    EXPECT_TRUE(RenderSettings::fog());
    // The camera is sqrt(30² + 40²) = 50 from the origin, and half of the furthest distance of 12
    // goes to each side, so the fog runs from 44 to 56.
    EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance(), 50 - 6);
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 50 + 6);
}

} // namespace
} // namespace zq::test
