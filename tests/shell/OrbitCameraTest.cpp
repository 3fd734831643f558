// The orbit camera: input turns, moves and zooms its targets within their limits, and the rig follows.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "core/util/BuildSettings.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "platform/device/Display.h"
#include "platform/render/Camera.h"
#include "shell/input/CameraManipulation_final01.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/NguiWindowManager.h"

namespace zq::test {
namespace {

// Feeds touches, mouse, wheel and keys into the input queue, runs frames, and checks how a camera
// rig answers. Input changes the rig's targets, which are checked directly; the rig then eases
// towards them, so checks on the real transform first run many frames or call `JumpToTargets`. The
// framing tests place nodes, recalculate the network's bounds, and only then let the rig compute
// its view, which they verify by projecting the nodes through the camera. Control mode, screen and
// network reach are shared static state, so tests set or restore them.
class OrbitCameraTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        BuildSettings::pcControls = false;
        Engine::createObject("Input").addComponent<TouchTracker>();
        SceneObject& scene = Engine::createObject("Scene");
        manager = &scene.addComponent<NguiWindowManager>();
        manager->okDialog_inspector = &Engine::createObject("OK", &scene).addComponent<Ngui_GenericOKDialog>();
        SceneObject& rigObject = Engine::createObject("Rig");
        // The rig takes its first target pitch from this rotation, 30 degrees.
        rigObject.setRotation(OrbitRotation(30, 0));
        SceneObject& camObject = Engine::createObject("Main Camera", &rigObject);
        camObject.addComponent<Camera>().setFieldOfView(20);
        // The camera sits behind the rig on its local z axis, and this distance of 40 becomes the
        // first target zoom.
        camObject.setLocalPosition({0, 0, -40});
        rig = &rigObject.addComponent<CameraManipulation_final01>();
        rig->verticalRotLimits = {10, 80};
        // The reach of the network, which is the limit for panning.
        NetNodeManager::furthestNetNodeDist = 20;
        frame();
    }
    void TearDown() override {
        BuildSettings::pcControls = false;
        ShellFixture::TearDown();
    }
    // One finger (id 1) dragged by `delta` pixels over a few frames, or the left or right mouse button.
    void dragFinger(glm::vec2 delta, int id = 1) {
        glm::vec2 p{640, 360};
        Input::pushTouch(id, TouchPhase::Began, p);
        frame();
        // The drag arrives in four equal parts, each with its own frame, as a real finger's would.
        // The release below repeats the last position and adds no travel.
        for (int i = 1; i <= 4; ++i) {
            Input::pushTouch(id, TouchPhase::Moved, p + delta * (i / 4.f));
            frame();
        }
        Input::pushTouch(id, TouchPhase::Ended, p + delta);
        frames(3);
    }

    NguiWindowManager* manager = nullptr;
    CameraManipulation_final01* rig = nullptr;
};

TEST_F(OrbitCameraTest, OneFingerTurnsWithinThePitchLimits) {
    EXPECT_NEAR(rig->targetRotX, 30, 1e-3);
    dragFinger({128, 0}); // 96 reference pixels
    // 128 pixels count as 96 reference pixels, a factor of 0.75, and at 0.25 degrees each they
    // turn the view by 24 degrees.
    EXPECT_NEAR(rig->targetRotY, 96 * 0.25f, 1e-3);
    dragFinger({0, -2000});
    EXPECT_FLOAT_EQ(rig->targetRotX, 80);
    // The same distance back ends at the lower limit. If the target kept its overshoot past 80,
    // the two drags would cancel out and leave it at 30.
    dragFinger({0, 2000});
    EXPECT_FLOAT_EQ(rig->targetRotX, 10);

    frames(120);
    // The pitch is read from the rig's forward vector, whose y is negative when it looks down,
    // hence the sign in the arcsine.
    glm::vec3 f = rig->object().rotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(glm::degrees(std::asin(-f.y)), 10, 0.1) << "the rig follows its target";
}

TEST_F(OrbitCameraTest, ADefaultLimitHoldsThePitchLevel) {
    // With both limits at 0 the first drag pulls the pitch from its starting 30 to 0, whatever the
    // direction of the drag.
    rig->verticalRotLimits = {0, 0};
    dragFinger({0, -300});
    EXPECT_FLOAT_EQ(rig->targetRotX, 0);
}

TEST_F(OrbitCameraTest, WheelZoomsInStepsWithinTheLimitsAndReachesTheCamera) {
    float before = rig->targetZoom;
    ASSERT_NEAR(before, 40, 1e-4);
    Input::pushWheel(1);
    frame();
    // From 40 the notch leads to 38.
    EXPECT_NEAR(rig->targetZoom, before * 0.95f, 1e-3) << "one notch takes a twentieth off the distance";
    Input::pushWheel(-100);
    frame();
    EXPECT_FLOAT_EQ(rig->targetZoom, 65);
    // The camera eases towards the target, so it gets 200 frames to arrive. Its z is negative
    // because it stays behind the rig.
    frames(200);
    SceneObject* cam = Camera::main() ? &Camera::main()->object() : nullptr;
    ASSERT_TRUE(cam);
    EXPECT_NEAR(cam->localPosition().z, -65, 0.01);
}

TEST_F(OrbitCameraTest, TwoFingersPanNoFartherThanTheNetworkReaches) {
    Input::pushTouch(1, TouchPhase::Began, {600, 360});
    Input::pushTouch(2, TouchPhase::Began, {700, 360});
    frame();
    // Both fingers move by the same 40 pixels a frame and stay 100 apart, so this is a pan without
    // any pinch. The 1200 pixels in all are meant to run into the limit of 20 from `SetUp`.
    for (int i = 1; i <= 30; ++i) {
        Input::pushTouch(1, TouchPhase::Moved, {600.f - 40 * i, 360});
        Input::pushTouch(2, TouchPhase::Moved, {700.f - 40 * i, 360});
        frame();
    }
    EXPECT_GT(rig->targetPos.x, 0) << "dragging left moves the view to the right";
    EXPECT_NEAR(glm::length(rig->targetPos), 20, 1e-3);
}

TEST_F(OrbitCameraTest, WithDesktopControlsTheLeftButtonTurnsAndTheRightPans) {
    BuildSettings::pcControls = true;
    Input::pushMouseButton(MouseButton::Right, true, {640, 360});
    frame();
    Input::pushMouseMove({540, 360});
    frame();
    Input::pushMouseButton(MouseButton::Right, false, {540, 360});
    frames(3);
    EXPECT_GT(rig->targetPos.x, 0);
    EXPECT_NEAR(rig->targetRotY, 0, 1e-4);

    Input::pushMouseButton(MouseButton::Left, true, {640, 360});
    frame();
    Input::pushMouseMove({740, 360});
    frame();
    Input::pushMouseButton(MouseButton::Left, false, {740, 360});
    frames(3);
    EXPECT_GT(rig->targetRotY, 0);

    dragFinger({300, 0}); // a finger does nothing with desktop controls
    // Still the mouse's turn alone: 100 pixels are 75 reference pixels, or 18.75 degrees.
    EXPECT_NEAR(rig->targetRotY, 75 * 0.25f, 1e-3);
}

TEST_F(OrbitCameraTest, AnOpenDialogLeavesTheCameraAloneButTheArrowKeysTurnIt) {
    Ngui_GenericOKDialog::Display("t", "x", nullptr, true);
    rig->SetTargetRot(120, 0); // beyond the limit: held until input is taken again
    dragFinger({200, 200});
    Input::pushWheel(3);
    frame();
    EXPECT_FLOAT_EQ(rig->targetRotX, 120);
    EXPECT_FLOAT_EQ(rig->targetRotY, 0);
    EXPECT_NEAR(rig->targetZoom, 40, 1e-4);

    Input::pushKey(Key::Left, true);
    frames(25); // 25 frames of 1/60 s: 10 fixed steps of 0.04 s
    Input::pushKey(Key::Left, false);
    frame();
    // 15 degrees a second over 0.4 s make 6 degrees. One fixed step is 0.6 degrees, so the
    // tolerance allows for one step more or less.
    EXPECT_NEAR(rig->targetRotY, 15 * 0.4f, 0.7f);

    NguiWindowManager::HideDialog();
    frame();
    // With the dialog gone input is taken again, and the held 120 is clamped to the upper limit.
    EXPECT_FLOAT_EQ(rig->targetRotX, 80);
}

TEST_F(OrbitCameraTest, ResetOverNoNetworkAimsAtTheOrigin) {
    // There are no nodes here, so the recalculation leaves `Reset` without a network to frame.
    NetNodeManager::ForceNetNodesAABBRecalc();
    rig->targetPos = {5, 0, 5};
    rig->Reset();
    EXPECT_EQ(rig->targetPos, glm::vec3(0));
    EXPECT_FLOAT_EQ(rig->targetRotX, 80);
    // Four fifths of the way through the zoom range of 10 to 65, which is 54.
    EXPECT_FLOAT_EQ(rig->targetZoom, 10 + 55 * 0.8f);
    EXPECT_TRUE(rig->targetZoomSetManually);
}

// A scene whose panels cover the view's edges and top corners frames every node whole in the rest, however the
// network is shaped, and no farther than it must; a small network is framed from the nearest framing distance.
TEST_F(OrbitCameraTest, ResetFramesEveryNodeWholeInThePartOfTheScreenThePanelsLeaveClear) {
    CameraManipulation_final01::NetworkFrame clear{.top = 0.15f,
                                                   .bottom = 0.2f,
                                                   .sides = 0.02f,
                                                   .corners = {0.3f, 0.3f},
                                                   .nodeCentre = {0, 1, -1},
                                                   .nodeRadius = 3,
                                                   .nearest = 50};
    rig->networkFrame = clear;
    rig->verticalRotLimits = {10, 35};
    struct Case {
        const char* name;
        std::vector<glm::vec3> nodes;
        bool nearest;
    };
    // A fan: a wide far row and a near point, whose far ends the corner panels would cover.
    std::vector<glm::vec3> row, column, fan{{30, 0, 0}};
    // The row runs along x from 0 to 78 and the column along z from -20 to 58, both in a zigzag of
    // 3 to either side.
    for (int i = 0; i < 14; ++i) {
        row.push_back({6.f * static_cast<float>(i), 0, i % 2 ? 3.f : -3.f});
        column.push_back({i % 2 ? 3.f : -3.f, 0, 6.f * static_cast<float>(i) - 20});
    }
    for (int i = 0; i <= 6; ++i)
        fan.push_back({10.f * static_cast<float>(i), 0, 40});
    const Case cases[] = {{"a wide row", row, false},
                          {"a deep column", column, false},
                          {"a fan", fan, false},
                          {"two nodes", {{0, 0, 0}, {6, 0, 0}}, true}};
    Camera* camera = Camera::main();
    for (const Case& c : cases) {
        std::vector<SceneObject*> made;
        for (glm::vec3 p : c.nodes) {
            SceneObject& o = Engine::createObject("node");
            o.setPosition(p);
            o.addComponent<NetNode_Basic>();
            made.push_back(&o);
        }
        // The order matters: the bounds must take in the new nodes before `Reset` computes its
        // view from them, and the jump puts the camera there at once so that it can be measured
        // without easing.
        NetNodeManager::ForceNetNodesAABBRecalc();
        rig->Reset();
        rig->JumpToTargets();
        EXPECT_FLOAT_EQ(rig->targetRotX, 35) << c.name;
        // The side margin is given in view heights, so it is scaled by 720/1280 to become a share
        // of the width: 0.02 turns into 0.01125. Top and bottom are shares of the height already.
        const glm::vec2 clearLo{clear.sides * 720 / 1280, clear.bottom}, clearHi{1 - clearLo.x, 1 - clear.top};
        const float cornerWidth = clear.corners.x * 720 / 1280;
        // The box starts inside out, with its low corner at 1 and its high corner at 0, so that
        // the nodes' own extents replace both.
        glm::vec2 lo(1), hi(0);
        bool underACorner = false;
        for (glm::vec3 p : c.nodes) {
            const glm::vec3 middle = p + clear.nodeCentre;
            // The node's radius in units of half the view's height. With a field of view of 20
            // degrees and a distance of 50 it is 3 / (50 * 0.176), about 0.34, so the node reaches
            // 0.17 of the view's height above and below its middle.
            const float reach = clear.nodeRadius / (glm::length(middle - camera->object().position()) *
                                                    std::tan(glm::radians(camera->fieldOfView()) / 2));
            const glm::vec2 seen(camera->worldToViewportPoint(middle));
            const glm::vec2 from = seen - glm::vec2(reach * 720 / 1280, reach) / 2.f;
            const glm::vec2 to = seen + glm::vec2(reach * 720 / 1280, reach) / 2.f;
            lo = glm::min(lo, from);
            hi = glm::max(hi, to);
            // Being near a side is harmless by itself. A node is covered only if its top also
            // rises above 0.7, where the corner panels begin.
            const bool inCorner = from.x < clearLo.x + cornerWidth || to.x > clearHi.x - cornerWidth;
            underACorner = underACorner || (inCorner && to.y > 1 - clear.corners.y + 0.01f);
        }
        EXPECT_FALSE(underACorner) << c.name;
        EXPECT_GE(lo.x, clearLo.x - 0.01f) << c.name;
        EXPECT_GE(lo.y, clearLo.y - 0.01f) << c.name;
        EXPECT_LE(hi.x, clearHi.x + 0.01f) << c.name;
        EXPECT_LE(hi.y, clearHi.y + 0.01f) << c.name;
        if (c.nearest) {
            EXPECT_FLOAT_EQ(rig->targetZoom, clear.nearest) << c.name;
        } else {
            // Moving far away would satisfy the checks above as well, so the network must also
            // fill over 0.8 of the clear area in one direction.
            const glm::vec2 filled = (hi - lo) / (clearHi - clearLo);
            EXPECT_GT(std::max(filled.x, filled.y), 0.8f) << c.name << ": framed no farther than it must";
        }
        // The next case must not find these nodes in its bounds.
        for (SceneObject* o : made)
            o->destroy();
        frame();
    }
}

// The farthest distance lets the whole network into the view: its depth into the view's height and its width into
// the view's width, so that a wide network is not cut at the sides of a 4:3 screen; other scenes keep their range.
TEST_F(OrbitCameraTest, TheFarthestDistanceFitsTheNetworkOnEveryScreen) {
    auto& info = Engine::createObject("Scene Info").addComponent<SceneInfo>();
    for (int i = 0; i < 8; ++i) {
        SceneObject& o = Engine::createObject("node");
        // Eight nodes spread 70 wide and only 8 deep, so the width decides, above all on the 4:3
        // screen.
        o.setPosition({10.f * static_cast<float>(i) - 35, 0, i % 2 ? 4.f : -4.f});
        o.addComponent<NetNode_Basic>();
    }
    NetNodeManager::ForceNetNodesAABBRecalc();
    Camera* camera = Camera::main();
    for (glm::ivec2 screen : {glm::ivec2{1280, 720}, glm::ivec2{1024, 768}}) {
        Display::setScreen(screen, Display::kDefaultDpi);
        // The recalculation depends on the scene type, so the type is set first.
        info.sceneType = SceneType::Administration;
        rig->RecalcMaxIngameCamZoom();
        rig->SetTargetRot(90, 0); // straight down: the network's width and depth stand as they are
        rig->SetTargetZoom(rig->zoomLimits_private().y);
        rig->JumpToTargets();
        // Without this the loop below would pass with no nodes at all.
        ASSERT_FALSE(NetNodeManager::allNodes.empty());
        for (const Ref<NetNode>& node : NetNodeManager::allNodes) {
            if (!node) continue;
            const glm::vec3 seen = camera->worldToViewportPoint(node->object().position());
            EXPECT_GT(seen.x, 0) << screen.x << "x" << screen.y;
            EXPECT_LT(seen.x, 1) << screen.x << "x" << screen.y;
            EXPECT_GT(seen.y, 0) << screen.x << "x" << screen.y;
            EXPECT_LT(seen.y, 1) << screen.x << "x" << screen.y;
        }
        info.sceneType = SceneType::World;
        const glm::vec2 before = rig->zoomLimits_private();
        // A changed range makes the check meaningful: a recalculation that wrongly ran in this
        // scene could show up as different limits. The old range is put back for the next screen.
        rig->zoomLimits = {10, 20};
        rig->RecalcMaxIngameCamZoom();
        EXPECT_EQ(rig->zoomLimits_private(), before) << "outside the network's scenes";
        rig->zoomLimits = {10, 65};
    }
    // Other tests count on a 1280 by 720 screen for their pixel distances.
    Display::setScreen({1280, 720}, Display::kDefaultDpi);
}

} // namespace
} // namespace zq::test
