/*
 * Draws small scenes into the offscreen window and compares single pixels with colours worked out
 * by hand. The usual path is box() to place a mesh, frame() to draw and read back,
 * worldToScreenPoint() to find the pixel and near() to compare within a tolerance. The camera
 * starts at z -10 looking at the origin, so a smaller z is nearer. Glow is off unless a test turns
 * it on, as it would change the plain colours. The window outlives the single test, so a test that
 * reopens it has to restore the sample count its suite expects.
 */
#include "RenderFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace zq::test {
namespace {

class SceneRenderTest : public CameraRenderFixture {
protected:
    // Builds a new mesh on each call, even for equal sizes. Tests rely on this: equal boxes are
    // separate meshes that the renderer has to recognise as alike, and changing one must not
    // change another. The returned renderer belongs to the new object and is valid as long as that
    // is.
    MeshRenderer& box(glm::vec3 at, glm::vec3 size, std::shared_ptr<Material> m, int layer = Layers::kDefault) {
        auto& o = Engine::createObject("box");
        o.setPosition(at);
        o.setLayer(layer);
        return o.addComponent<MeshRenderer>(MeshBuilder().box(size).build(), std::move(m));
    }
    // Draws without running an engine frame, so objects marked for destruction are still waiting
    // for their end when the pixels are read.
    std::shared_ptr<Texture> frame() {
        Renderer::drawFrame();
        return Window::readPixels();
    }
    static std::shared_ptr<Material> unlit(glm::vec4 c) {
        auto m = Material::create("Unlit");
        m->setColor(c);
        return m;
    }
};

TEST_F(SceneRenderTest, DrawsNearerOpaqueOverFartherAndBlendsTransparentOnTop) {
    box({0, 0, 0}, {2, 2, 2}, unlit({1, 0, 0, 1}));
    box({0.5f, 0, -2}, {1, 1, 0.1f}, unlit({0, 1, 0, 1})); // nearer, drawn over the red one
    auto glass = unlit({0, 0, 1, 0.5f});
    glass->setBlend(MaterialBlend::Transparent);
    box({-0.5f, 0, -4}, {1, 1, 0.1f}, glass);
    auto f = frame();
    // The points lie at z 0 but are seen through nearer panes, so perspective shifts where they
    // cross them. The ray to x -0.7 passes z -4 at -0.7 * 6 / 10 = -0.42, inside the glass; the
    // one to 0.7 passes z -2 at 0.56, inside the green pane and clear of the glass.
    glm::vec3 left = camera->worldToScreenPoint({-0.7f, 0, 0}), right = camera->worldToScreenPoint({0.7f, 0, 0});
    // At z -2 this ray is at height 0.8 * 8 / 10 = 0.64, above the green pane, which ends at 0.5.
    glm::vec3 top = camera->worldToScreenPoint({0, 0.8f, 0});
    EXPECT_TRUE(near(pixel(*f, int(right.x), int(right.y)), {0, 255, 0}));
    // Half of blue over full red gives about 127.5 in both channels.
    EXPECT_TRUE(near(pixel(*f, int(left.x), int(left.y)), {128, 0, 127}, 4));
    EXPECT_TRUE(near(pixel(*f, int(top.x), int(top.y)), {255, 0, 0}));
    EXPECT_TRUE(near(pixel(*f, 2, 2), {0, 0, 0}));
}

TEST_F(SceneRenderTest, TransparentItemsDrawBackToFrontUnlessTheirSortingOrderSaysOtherwise) {
    auto glass = [](glm::vec4 c) {
        auto m = unlit(c);
        m->setBlend(MaterialBlend::Transparent);
        return m;
    };
    box({0, 0, -2}, {2, 2, 0.1f}, glass({1, 0, 0, 0.5f})); // nearer, made first, drawn last
    auto& farBlue = box({0, 0, 0}, {2, 2, 0.1f}, glass({0, 0, 1, 0.5f}));
    glm::vec3 centre = camera->worldToScreenPoint({0, 0, 0});
    // Far blue first gives 128 blue; red over it adds 128 red and halves the blue to 64. With the
    // sorting order raised below, blue comes last and the two values swap.
    EXPECT_TRUE(near(pixel(*frame(), int(centre.x), int(centre.y)), {128, 0, 64}, 4));
    farBlue.setSortingOrder(1); // drawn over the nearer one
    EXPECT_TRUE(near(pixel(*frame(), int(centre.x), int(centre.y)), {64, 0, 128}, 4));
}

TEST_F(SceneRenderTest, LitFacesTurnedToTheUpperLeftAreBrightest) {
    camera->object().setPosition({0, 6, -8});
    camera->object().lookAt({0, 0, 0});
    box({0, 0, 0}, {3, 3, 3}, Material::create("Lit"));
    auto f = frame();
    // The sum of the three channels, from 0 to 765, so the limit of 3 * 40 below means an average
    // of 40 per channel.
    auto luminance = [&](glm::vec3 world) {
        glm::vec3 s = camera->worldToScreenPoint(world);
        glm::ivec4 p = pixel(*f, int(s.x), int(s.y));
        return p.r + p.g + p.b;
    };
    int topFace = luminance({0, 1.5f, 0}), frontFace = luminance({0, 0, -1.5f});
    EXPECT_GT(topFace, frontFace);
    EXPECT_GT(frontFace, 3 * 40); // the far tone of the look, not black
}

TEST_F(SceneRenderTest, CamerasDrawTheirLayersIntoTheirViewportsInDepthOrder) {
    box({0, 0, 0}, {2, 2, 2}, unlit({1, 0, 0, 1}));
    box({0, 0, 0}, {1, 1, 1}, unlit({0, 0, 1, 1}), Layers::kNodePreview);
    camera->setCullingMask(Layers::kEverything & ~Layers::bit(Layers::kNodePreview));
    auto& o = Engine::createObject("preview");
    o.setPosition({0, 0, -5});
    auto& preview = o.addComponent<Camera>();
    // The preview has to come after the main camera, whose background would otherwise cover it.
    preview.setDepth(1);
    preview.setOrthographic(true);
    preview.setOrthographicSize(1);
    preview.setRect({0.75f, 0.75f, 0.25f, 0.25f});
    // Clearing depth and not colour keeps what the main camera drew wherever the preview has
    // nothing to show; the black pixel checked at the end comes from there.
    preview.setClearFlags(CameraClear::Depth);
    preview.setCullingMask(Layers::bit(Layers::kNodePreview));
    EXPECT_EQ(Camera::main(), camera);
    auto f = frame();
    glm::vec3 centre = camera->worldToScreenPoint({0, 0, 0});
    EXPECT_TRUE(near(pixel(*f, int(centre.x), int(centre.y)), {255, 0, 0})); // the preview box is not seen
    Rect r = preview.pixelRect();
    EXPECT_TRUE(near(pixel(*f, int(r.center().x), int(r.center().y)), {0, 0, 255}));
    // Orthographic size 1: the unit box fills half the preview's height.
    EXPECT_TRUE(near(pixel(*f, int(r.center().x), int(r.y + r.h * 0.2f)), {0, 0, 0}));
}

TEST_F(SceneRenderTest, OverlayCamerasDrawOverTheCanvasWhereTheyDrewSomething) {
    box({0, 0, 0}, {1, 1, 1}, unlit({0, 0, 1, 1}), Layers::kNodePreview);
    camera->setCullingMask(Layers::kEverything & ~Layers::bit(Layers::kNodePreview));
    auto& o = Engine::createObject("preview");
    o.setPosition({0, 0, -5});
    auto& preview = o.addComponent<Camera>();
    preview.setOverlay(true);
    preview.setRect({0.5f, 0, 0.5f, 1});
    preview.setClearFlags(CameraClear::Depth);
    preview.setCullingMask(Layers::bit(Layers::kNodePreview));
    // The canvas fills the whole window with grey, so blue found in the frame must have been put
    // over it afterwards.
    auto window =
        Renderer::paintCanvas().connect([](Canvas& c) { c.rect({0, 0, kWidth, kHeight}, {0.5f, 0.5f, 0.5f, 1}); });
    // The picture has to come out the same with glow off and on, so the same pixels are checked
    // for both.
    for (bool glow : {false, true}) {
        Renderer::setGlowEnabled(glow);
        auto f = frame();
        Rect r = preview.pixelRect();
        EXPECT_TRUE(near(pixel(*f, int(r.center().x), int(r.center().y)), {0, 0, 255}, 6)) << glow;
        EXPECT_TRUE(near(pixel(*f, int(r.x + 3), int(r.y + 3)), {128, 128, 128}, 4)) << glow; // the panel shows through
        EXPECT_TRUE(near(pixel(*f, 10, 10), {128, 128, 128}, 4)) << glow;
    }
}

TEST_F(SceneRenderTest, ScreenAndWorldPointsAndRaysAgree) {
    camera->object().setPosition({3, 4, -12});
    camera->object().lookAt({0, 1, 0});
    for (bool ortho : {false, true}) {
        camera->setOrthographic(ortho);
        glm::vec3 world{1.5f, -0.5f, 2};
        // The z of the screen point carries the depth, which screenToWorldPoint needs to get back
        // to the same world point and not just to the same line of sight.
        glm::vec3 s = camera->worldToScreenPoint(world);
        EXPECT_NEAR(glm::distance(camera->screenToWorldPoint(s), world), 0, 1e-3f);
        Ray ray = camera->screenPointToRay(glm::vec2(s));
        // Projects the point onto the ray, which gives the nearest place on it as long as the
        // direction has length 1. If the ray goes through the right pixel, that place is the point
        // itself.
        glm::vec3 closest = ray.point(glm::dot(world - ray.origin, ray.direction));
        EXPECT_NEAR(glm::distance(closest, world), 0, 1e-3f);
    }
    // The loop ends with the orthographic setting on, so the checks from here on use that
    // projection.
    glm::vec3 centre = camera->worldToScreenPoint({0, 1, 0});
    EXPECT_NEAR(centre.x, kWidth / 2.f, 0.01f);
    EXPECT_NEAR(centre.y, kHeight / 2.f, 0.01f);
    // From the camera this point lies at (3, 4, -12) while it looks along (-3, -3, 12), so the
    // offset points backwards and the depth must be negative.
    EXPECT_LT(camera->worldToScreenPoint({6, 8, -24}).z, 0); // behind
}

TEST_F(SceneRenderTest, EmissiveMaterialsGlowAroundThemselves) {
    auto lamp = Material::create("Emissive");
    lamp->setColor({0.2f, 0.4f, 1, 1});
    box({0, 0, 0}, {0.4f, 0.4f, 0.4f}, lamp);
    // The box ends at x 0.2, so this pixel lies outside it and can be lit by nothing but glow.
    // Blue is read because it is the lamp's strongest channel.
    glm::vec3 beside = camera->worldToScreenPoint({0.35f, 0, 0});
    int dark = pixel(*frame(), int(beside.x), int(beside.y)).b;
    Renderer::setGlowEnabled(true);
    int lit = pixel(*frame(), int(beside.x), int(beside.y)).b;
    EXPECT_LT(dark, 3);
    EXPECT_GT(lit, 20);
}

TEST_F(SceneRenderTest, WireframeDrawsEdgesOnly) {
    box({0, 0, 0}, {4, 4, 4}, unlit({1, 1, 1, 1}));
    camera->setWireframe(true);
    auto f = frame();
    // A point on the front face, away from its border and from both diagonals, so it misses the
    // line between the face's two triangles whichever way the face is split.
    glm::vec3 centre = camera->worldToScreenPoint({0.3f, 0.2f, -2});
    EXPECT_TRUE(near(pixel(*f, int(centre.x), int(centre.y)), {0, 0, 0}));
    // The middle row has to cross at least two bright lines, such as the left and right sides of
    // the box.
    int lit = 0;
    for (int x = 0; x < kWidth; ++x)
        lit += pixel(*f, x, kHeight / 2).r > 128;
    EXPECT_GE(lit, 2);
}

TEST_F(SceneRenderTest, AlikeDrawsAreOneCallAndKeepTheirOwnColours) {
    // Many equal meshes built apart are drawn instanced, each in its own colour and place.
    const glm::vec4 colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
    // Eight columns from x -3.5 to 3.5 and five rows from y 0.6 upwards, spaced so that the boxes
    // do not touch and stay above the grey pieces.
    auto at = [](int i) { return glm::vec3(-3.5f + float(i % 8), 0.6f + 0.9f * float(i / 8), 0); };
    constexpr int kCopies = 40;
    for (int i = 0; i < kCopies; ++i)
        box(at(i), {0.5f, 0.5f, 0.5f}, unlit(colours[i % 4]));
    // Small pieces of different shapes in one colour are drawn as one.
    auto grey = unlit({0.5f, 0.5f, 0.5f, 1});
    // Heights of 0.5, 0.7 and 0.9 make three different shapes, which cannot be drawn as copies of
    // one mesh; they have to be joined into one draw through their shared material.
    for (int i = 0; i < 3; ++i)
        box({-2 + 2 * i, -1.5f, 0}, {1, 0.5f + 0.2f * float(i), 1}, grey);
    auto f = frame();
    // One call for the 40 coloured copies and one for the three grey pieces.
    EXPECT_EQ(Renderer::lastFrameStats().drawCalls, 2);
    for (int i = 0; i < kCopies; ++i) {
        glm::vec3 s = camera->worldToScreenPoint(at(i));
        EXPECT_TRUE(near(pixel(*f, int(s.x), int(s.y)), glm::ivec3(colours[i % 4] * 255.f))) << i;
    }
    for (int i = 0; i < 3; ++i) {
        glm::vec3 s = camera->worldToScreenPoint({-2 + 2 * i, -1.5f, 0});
        EXPECT_TRUE(near(pixel(*f, int(s.x), int(s.y)), {128, 128, 128})) << i;
    }
}

TEST_F(SceneRenderTest, AMeshChangedBetweenFramesIsDrawnAsItIsNowAndItsTwinAsBefore) {
    auto& left = box({-2, 0, 0}, {1, 1, 1}, unlit({1, 0, 0, 1}));
    box({2, 0, 0}, {1, 1, 1}, unlit({0, 0, 1, 1}));
    glm::vec3 leftAt = camera->worldToScreenPoint({-2, 0, 0}), rightAt = camera->worldToScreenPoint({2, 0, 0});
    glm::vec3 raisedAt = camera->worldToScreenPoint({-2, 2, 0});
    // The first frame has to be drawn before the mesh changes; otherwise there would be no earlier
    // state that the renderer could wrongly keep using.
    EXPECT_TRUE(near(pixel(*frame(), int(leftAt.x), int(leftAt.y)), {255, 0, 0}));
    // A copy of the positions, so the mesh changes at setPositions and not while the loop runs.
    // The object itself stays where it is: the box moves up because its vertices do, from
    // -0.5..0.5 to 1.5..2.5.
    std::vector<glm::vec3> raised = left.mesh()->positions();
    for (auto& p : raised)
        p.y += 2;
    left.mesh()->setPositions(std::move(raised));
    auto f = frame();
    EXPECT_TRUE(near(pixel(*f, int(leftAt.x), int(leftAt.y)), {0, 0, 0}));
    EXPECT_TRUE(near(pixel(*f, int(raisedAt.x), int(raisedAt.y)), {255, 0, 0}));
    EXPECT_TRUE(near(pixel(*f, int(rightAt.x), int(rightAt.y)), {0, 0, 255}));
}

TEST_F(SceneRenderTest, TransparentDrawsTakenTogetherKeepTheirOrder) {
    // Two red panes with a blue light between them: drawn together, the reds would cover the blue.
    auto glass = [](glm::vec4 c, bool additive) {
        auto m = unlit(c);
        m->setBlend(additive ? MaterialBlend::Additive : MaterialBlend::Transparent);
        return m;
    };
    // Equal shapes could be drawn as instances and different ones joined into one mesh, so both
    // ways of merging are tried. The two reds share one material, which makes them candidates for
    // it.
    for (bool sameShape : {true, false}) {
        auto red = glass({1, 0, 0, 0.5f}, false);
        auto& a = box({0, 0, 0}, {2, 2, 0.1f}, red);
        auto& b = box({0, 0, -1}, {2, 2, 0.1f}, glass({0, 0, 1, 0.5f}, true));
        auto& c = box({0, 0, -2}, {2, sameShape ? 2 : 1.8f, 0.1f}, red);
        glm::vec3 centre = camera->worldToScreenPoint({0, 0, 0});
        // Red gives (128, 0, 0), the light adds 128 blue, and the second red leaves (64 + 128, 0,
        // 64), about 191 and 64. Were the reds merged, blue would read 128 when drawn after them
        // or 32 when drawn before.
        EXPECT_TRUE(near(pixel(*frame(), int(centre.x), int(centre.y)), {191, 0, 64}, 4)) << sameShape;
        // Hides this round's panes so that the next one starts from an empty scene.
        for (MeshRenderer* r : {&a, &b, &c})
            r->object().setActive(false);
    }
    // With the blue one off to the side, covering neither, the reds may be drawn together.
    auto red = glass({1, 0, 0, 0.5f}, false);
    box({0, 0, 0}, {2, 2, 0.1f}, red);
    // Spans x 3.5 to 4.5 while the reds end at 1, so the order between them cannot be seen and two
    // calls are enough.
    box({4, 0, -1}, {1, 1, 0.1f}, glass({0, 0, 1, 0.5f}, true));
    box({0, 0, -2}, {2, 1.8f, 0.1f}, red);
    glm::vec3 centre = camera->worldToScreenPoint({0, 0, 0}), side = camera->worldToScreenPoint({4, 0, -1});
    auto f = frame();
    EXPECT_EQ(Renderer::lastFrameStats().drawCalls, 2);
    EXPECT_TRUE(near(pixel(*f, int(centre.x), int(centre.y)), {191, 0, 0}, 4));
    EXPECT_TRUE(near(pixel(*f, int(side.x), int(side.y)), {0, 0, 128}, 4));
}

TEST_F(SceneRenderTest, DrawsWhatIsEnabledOnActiveObjectsInCreationOrder) {
    auto glass = [](glm::vec4 c) {
        auto m = unlit(c);
        m->setBlend(MaterialBlend::Transparent);
        return m;
    };
    // Two panes at the same depth: the one made later is drawn over the other.
    auto& parent = Engine::createObject("parent");
    auto& red = box({0, 0, 0}, {2, 2, 0.1f}, glass({1, 0, 0, 0.5f}));
    auto& blue = box({0, 0, 0}, {2, 2, 0.1f}, glass({0, 0, 1, 0.5f}));
    // Keeps the world position, so the pane now depends on the parent's activity without moving in
    // the picture.
    red.object().setParent(&parent, true);
    glm::vec3 centre = camera->worldToScreenPoint({0, 0, 0});
    // Draws a new frame on each call, so each check sees the change made just before it.
    auto seen = [&] { return pixel(*frame(), int(centre.x), int(centre.y)); };
    // With both shown, red gives 128 and blue over it halves that to 64 and adds 128 of its own.
    const glm::ivec3 both{64, 0, 128}, redOnly{128, 0, 0}, blueOnly{0, 0, 128}, none{0, 0, 0};
    EXPECT_TRUE(near(seen(), both, 4));
    red.setEnabled(false);
    EXPECT_TRUE(near(seen(), blueOnly, 4));
    red.setEnabled(true); // back in its place, under the later one
    EXPECT_TRUE(near(seen(), both, 4));
    parent.setActive(false);
    EXPECT_TRUE(near(seen(), blueOnly, 4));
    parent.setActive(true);
    EXPECT_TRUE(near(seen(), both, 4));
    blue.destroy(); // gone from this frame on, though it goes only at the end of the frame
    EXPECT_TRUE(near(seen(), redOnly, 4));
    // The engine frame carries out the pending destruction. The parent then takes the red pane
    // with it, and after one more frame no drawable may be left in the list.
    Engine::runFrame();
    parent.destroy();
    EXPECT_TRUE(near(seen(), none, 4));
    Engine::runFrame();
    EXPECT_TRUE(Drawable::enabledDrawables().empty());
}

// A software renderer draws one sample a pixel where more were asked for and smooths the edges afterwards.
class EdgeSmoothingTest : public SceneRenderTest {
protected:
    static void SetUpTestSuite() { openWindow(4); }
    // Puts the window back to one sample, as other suites in the process read plain colours beside
    // edges.
    static void TearDownTestSuite() { openWindow(0); }

    // A white square turned by 30 degrees over black: the values found along its slanted edges, and the pixels
    // well inside and well outside it.
    struct Seen {
        int between = 0; // pixels neither black nor white
        glm::ivec4 inside, outside;
    };
    Seen drawTurnedSquare() {
        box({0, 0, 0}, {3, 3, 0.1f}, unlit({1, 1, 1, 1}))
            .object()
            .setRotation(glm::angleAxis(glm::radians(30.f), glm::vec3(0, 0, 1)));
        auto f = frame();
        Seen seen;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                int r = pixel(*f, x, y).r;
                // Leaves a margin of 20 at both ends, so slight rounding of black or white is not
                // counted as an edge value.
                seen.between += r > 20 && r < 235;
            }
        seen.inside = pixel(*f, kWidth / 2, kHeight / 2);
        seen.outside = pixel(*f, 4, 4);
        return seen;
    }
};

TEST_F(EdgeSmoothingTest, SoftensSlantedEdgesAndLeavesFlatAreasAsDrawn) {
    // Where the samples asked for are really drawn, there is no smoothing step to test.
    if (!Window::edgeSmoothing()) GTEST_SKIP() << "the renderer draws the samples asked for";
    EXPECT_EQ(Window::msaaSamples(), 0);
    Seen smoothed = drawTurnedSquare();
    // A tolerance of 0: smoothing must leave flat areas exactly as drawn.
    EXPECT_TRUE(near(smoothed.inside, {255, 255, 255}, 0));
    EXPECT_TRUE(near(smoothed.outside, {0, 0, 0}, 0));
    // Reopens the window without samples for the comparison, then goes back to 4 before the
    // results are checked. The second square lies exactly over the first and is just as white, so
    // it adds nothing to the picture.
    openWindow(0);
    Seen plain = drawTurnedSquare();
    openWindow(4);
    // Drawn with one sample and nothing after it, a pixel is either side's colour.
    EXPECT_LT(plain.between, 10);
    EXPECT_GT(smoothed.between, 100);
}

} // namespace
} // namespace zq::test
