/*
 * Checks small components that act on time or decorate a scene: delayed hiding and despawning,
 * rotation, billboards, sprite sheets, moving texture coordinates and the info overlay. Each test
 * builds its objects from scratch, steps the engine by fixed frames and reads the result from the
 * object, its material copy or its mesh. The frame lengths are chosen so that the checks fall
 * clearly before or after a change. Some settings are static or global, so tests that depend on
 * them set or restore them by hand.
 */
#include <gtest/gtest.h>

#include "devtools/CameraFacingBillboard.h"
#include "devtools/DelayedDeactivate.h"
#include "devtools/DelayedDespawn.h"
#include "devtools/Rotate.h"
#include "devtools/SetRandomRotationWhenEnabled.h"
#include "devtools/ShowBasicInfo.h"
#include "devtools/SpriteSheet_Anim.h"
#include "devtools/UV_anim.h"
#include "devtools/UV_anim_Y.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Pool.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"

namespace zq::test {
namespace {

class TimedAndDecorationsTest : public EngineFixture {
protected:
    // A camera looking at the origin from in front.
    SceneObject& camera() {
        auto& cam = Engine::createObject("camera");
        cam.addComponent<Camera>();
        // (0.5, 0.5) is the centre of the unit squares built by the grid tests, which puts them in
        // the middle of the view.
        cam.setPosition({0.5f, 0.5f, -5});
        cam.lookAt({0.5f, 0.5f, 0});
        return cam;
    }
    void run(double seconds, double frame = 0.05) {
        for (double t = 0; t < seconds - 1e-9; t += frame)
            step(frame);
    }
};

TEST_F(TimedAndDecorationsTest, AnAlarmShownAgainWaitsItsWholeDelayAnew) {
    auto& alarm = Engine::createObject("alarm");
    alarm.addComponent<DelayedDeactivate>();
    step(0.01);
    run(1);
    alarm.setActive(false);
    alarm.setActive(true);
    // By now the alarm has been shown for 2.5 seconds in all but only 1.5 since it came back. It
    // must still be there, and be gone 2.1 seconds after its return.
    run(1.5);
    EXPECT_TRUE(alarm.activeSelf());
    run(0.6);
    EXPECT_FALSE(alarm.activeSelf());
}

TEST_F(TimedAndDecorationsTest, ADespawnWaitsGameTimeAndReturnsToItsPool) {
    Pools::registerTemplate("fx", [](SceneObject* parent) -> SceneObject& {
        auto& o = Engine::createObject("fx", parent);
        o.addComponent<DelayedDespawn>();
        return o;
    });
    SceneObject& fx = Pools::spawn("fx");
    fx.getComponent<DelayedDespawn>()->poolName = "fx";
    // At this scale 19.5 seconds of frames are 0.4875 seconds of game time and 20.5 are 0.5125, so
    // the two checks sit just either side of half a game second.
    Engine::setTimeScale(0.025);
    run(19.5, 0.1);
    EXPECT_TRUE(Pools::isSpawned(fx));
    run(1, 0.1);
    EXPECT_FALSE(Pools::isSpawned(fx));
    Engine::setTimeScale(1);
    // Handed out again, it starts over.
    EXPECT_EQ(&Pools::spawn("fx"), &fx);
    EXPECT_TRUE(Pools::isSpawned(fx));
}

TEST_F(TimedAndDecorationsTest, RotationsTurnByTheirSpeedAndRandomTurnsStayInBounds) {
    auto& parent = Engine::createObject("parent");
    parent.setLocalEulerAngles({0, 0, 30});
    auto& o = Engine::createObject("spinner", &parent);
    auto& r = o.addComponent<Rotate>();
    r.rotateSpeed = {0, 90, 0};
    step(0.01);
    glm::quat start = o.localRotation();
    run(1, 0.02);
    // The turn is measured relative to the starting rotation, in local space, so the tilted parent
    // does not enter into it. 50 frames of 1.8 degrees make 90, and the tolerance of 1.5 is less
    // than one frame's turn.
    glm::quat turned = glm::inverse(start) * o.localRotation();
    EXPECT_NEAR(glm::degrees(glm::angle(turned)), 90, 1.5f);

    auto& random = Engine::createObject("random");
    random.setActive(false);
    random.addComponent<SetRandomRotationWhenEnabled>();
    random.setActive(true);
    glm::vec3 y = random.localRotation() * glm::vec3(0, 1, 0);
    // Only the x angle turns: the up axis stays in the y-z plane.
    EXPECT_NEAR(y.x, 0, 1e-5f);
}

TEST_F(TimedAndDecorationsTest, ABillboardFacesTheCameraOfTheScene) {
    // The camera transform is static and outlives a test. Cleared, it cannot point to a camera of
    // an earlier one, and the billboard has to find the one made here.
    CameraFacingBillboard::mainCameraTransform = nullptr;
    auto& cam = Engine::createObject("camera");
    cam.addComponent<Camera>();
    cam.setPosition({0, 5, -10});
    cam.lookAt({0, 0, 0});
    auto& board = Engine::createObject("board");
    board.addComponent<CameraFacingBillboard>();
    step(0.01);
    // Facing means sharing the camera's forward direction, not pointing back at it, hence a dot
    // product of 1 and not -1.
    EXPECT_NEAR(glm::dot(board.forward(), cam.forward()), 1, 1e-4f);
}

TEST_F(TimedAndDecorationsTest, ASheetRunsItsFramesFromTheTopRow) {
    auto& o = Engine::createObject("sheet");
    auto& r = o.addComponent<MeshRenderer>();
    auto shared = Material::create("Unlit");
    r.setSharedMaterial(shared);
    auto& sheet = o.addComponent<SpriteSheet_Anim>();
    EXPECT_FLOAT_EQ(sheet.RunTimeInSeconds(), 2.5f);
    // The numbers fit a sheet of 5 by 5 frames with v growing upwards: the first frame, top left,
    // is at v = 1 - 1/5 = 0.8, and the last, bottom right, at u = 4/5 = 0.8 and v = 0. 3 seconds
    // outlast the 2.5-second run, so the sheet must rest on that last frame.
    EXPECT_EQ(sheet.materialCopy->textureOffset(), glm::vec2(0, 0.8f));
    EXPECT_EQ(shared->textureOffset(), glm::vec2(0)); // the shared material is not touched
    run(3, 0.01);
    glm::vec2 last = sheet.materialCopy->textureOffset();
    EXPECT_NEAR(last.x, 0.8f, 1e-5f);
    EXPECT_NEAR(last.y, 0, 1e-5f);
}

TEST_F(TimedAndDecorationsTest, ASheetWithoutRowsOrColumnsPlaysNothingAndTheGameGoesOn) {
    for (glm::ivec2 grid : {glm::ivec2(0, 5), glm::ivec2(5, 0), glm::ivec2(-1, 3)}) {
        auto& o = Engine::createObject("sheet");
        // Inactive until the grid is set, so that the component starts with the bad sizes and not
        // with its defaults.
        o.setActive(false);
        o.addComponent<MeshRenderer>().setSharedMaterial(Material::create("Unlit"));
        auto& sheet = o.addComponent<SpriteSheet_Anim>();
        sheet.Columns = grid.x;
        sheet.Rows = grid.y;
        sheet.RunOnce = false;
        o.setActive(true);
        run(0.5);
        ASSERT_TRUE(sheet.materialCopy);
        EXPECT_EQ(sheet.materialCopy->textureOffset(), glm::vec2(0)) << grid.x << " x " << grid.y;
    }
}

TEST_F(TimedAndDecorationsTest, AGridMaskTurnsNeighbouringUvsOppositeWaysAndClearedOnesStayStill) {
    SceneObject& cam = camera();
    auto& o = Engine::createObject("grid");
    auto mesh = Mesh::create("grid");
    mesh->setPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    mesh->setUvs({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    mesh->setIndices({0, 2, 1, 1, 2, 3});
    o.addComponent<MeshRenderer>(mesh, Material::create("Unlit"));
    auto& uv = o.addComponent<UV_anim>();
    uv.numPolysHorizontal = 1;
    // With one polygon across, a row has two vertices and the signs form a chessboard: + - on the
    // first row, - + on the second. Vertex 3 still gets its positive multiplier, but its cleared
    // flag keeps its coordinates at (1, 1).
    uv.uvsToChange = {true, true, true, false};
    step(0.01);
    EXPECT_GT(uv.timeMultipliers[0], 0);
    EXPECT_LT(uv.timeMultipliers[1], 0);
    EXPECT_LT(uv.timeMultipliers[2], 0);
    EXPECT_GT(uv.timeMultipliers[3], 0);
    run(0.5);
    EXPECT_EQ(uv.mesh->uvs()[3], glm::vec2(1, 1));
    EXPECT_NE(uv.mesh->uvs()[0], glm::vec2(0, 0));

    // Out of sight it holds still.
    cam.lookAt({0.5f, 0.5f, -10});
    step(0.05);
    // Read after one frame with the camera turned away, so that the component has had the chance
    // to notice and switch itself off.
    glm::vec2 held = uv.mesh->uvs()[0];
    run(0.5);
    EXPECT_FALSE(uv.enabled());
    EXPECT_EQ(uv.mesh->uvs()[0], held);
}

TEST_F(TimedAndDecorationsTest, AGridOfUvAnimYShimmersAndBoundsHoldTheLowestV) {
    camera();
    auto& o = Engine::createObject("grid");
    auto mesh = Mesh::create("grid");
    mesh->setPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    mesh->setUvs({{0, 0.2f}, {1, 0.2f}, {0, 0.6f}, {1, 0.6f}});
    mesh->setIndices({0, 2, 1, 1, 2, 3});
    o.addComponent<MeshRenderer>(mesh, Material::create("Unlit"));
    auto& uv = o.addComponent<UV_anim_Y>();
    uv.numPolysHorizontal = 1;
    uv.numPolysVertical = 1;
    uv.ForcedBoundsCheck = true;
    // An amplitude of 0.3 could take the lower row from 0.2 down to -0.1, so the bounds check has
    // real work to do.
    uv.animAmplitude = 0.3f;
    step(0.01);
    bool moved = false;
    for (int i = 0; i < 40; ++i) {
        step(0.05);
        for (int k = 0; k < 4; ++k) {
            glm::vec2 v = uv.mesh->uvs()[static_cast<size_t>(k)];
            EXPECT_GE(v.y, 0.2f - 1e-6f);
            EXPECT_LE(v.y, 1.f + 1e-6f);
            EXPECT_EQ(v.x, k % 2 ? 1.f : 0.f);
            // Without this the bounds would also hold for a mesh that stands still. The first two
            // vertices rest at 0.2, the others at 0.6.
            moved = moved || v.y != (k < 2 ? 0.2f : 0.6f);
        }
    }
    EXPECT_TRUE(moved);
}

TEST_F(TimedAndDecorationsTest, TheOverlayDrawsOnlyWhatEveryOverlayWants) {
    auto& a = Engine::createObject("a").addComponent<ShowBasicInfo>();
    auto& b = Engine::createObject("b").addComponent<ShowBasicInfo>();
    // Switched off on one overlay before the first frame, the level line must also vanish from the
    // other one's list.
    b.showLevelID = false;
    step(0.01);
    std::vector<std::string> lines = a.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("fps: ", 0), 0u);
    for (int i = 0; i < 60; ++i)
        step(1.0 / 30);
    // 60 frames of 1/30 second give the measured rate two seconds to settle near 30.
    EXPECT_NEAR(a.fps, 30, 1.5f);
    // These flags are shared by all overlays and outlive the test, so they are put back to true
    // for whatever runs next.
    ShowBasicInfo::showFPSStatic = ShowBasicInfo::showResolutionStatic = true;
    ShowBasicInfo::supportedResolutionsStatic = ShowBasicInfo::showLevelIDStatic = true;
}

} // namespace
} // namespace zq::test
