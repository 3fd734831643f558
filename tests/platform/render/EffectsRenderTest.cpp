/*
 * Renders lines, trails, particles and 3D text, and checks both the pixels and the counts the
 * components report. Tests move game time on with step(), draw with frame() and look up a world
 * point's pixel with at(). Expected values follow from widths, rates and lifetimes, so a change to
 * a step length or a setting moves the numbers below it.
 */
#include "RenderFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/SceneObject.h"

namespace zq::test {
namespace {

class EffectsRenderTest : public CameraRenderFixture {
protected:
    std::shared_ptr<Texture> frame() {
        Renderer::drawFrame();
        return Window::readPixels();
    }
    // Projects through the camera as it stands now, so a frame has to be sampled before the camera
    // is moved.
    glm::ivec4 at(const Texture& f, glm::vec3 world) {
        glm::vec3 s = camera->worldToScreenPoint(world);
        return pixel(f, int(s.x), int(s.y));
    }
    static std::shared_ptr<Material> unlit(MaterialBlend blend = MaterialBlend::Opaque) {
        auto m = Material::create("Unlit");
        m->setBlend(blend);
        return m;
    }
};

TEST_F(EffectsRenderTest, LinesFaceTheCameraWithWidthsInPixelsOrWorldUnits) {
    auto& o = Engine::createObject("line");
    auto& line = o.addComponent<LineRenderer>();
    line.setSharedMaterial(unlit());
    line.setPositions({{-3, 1, 0}, {3, 1, 0}});
    line.setColors({1, 0, 0, 1}, {0, 0, 1, 1});
    line.setWidthInPixels(true);
    line.setWidth(6);
    auto f = frame();
    // Sampled 0.2 units inside the ends. At 0.2 of 6 units the blend has gone about 3 percent, so
    // blue is near 9, under the limit of 30.
    glm::ivec4 start = at(*f, {-2.8f, 1, 0}), end = at(*f, {2.8f, 1, 0});
    EXPECT_GT(start.r, 200);
    EXPECT_LT(start.b, 30);
    EXPECT_GT(end.b, 200);
    glm::vec3 mid = camera->worldToScreenPoint({0, 1, 0});
    // A width of 6 reaches 3 pixels to either side: 2 up is on the line, 5 up is off it. Halfway
    // along, red and blue are each about half, hence the sum.
    EXPECT_GT(pixel(*f, int(mid.x), int(mid.y) + 2).r + pixel(*f, int(mid.x), int(mid.y) + 2).b, 200);
    EXPECT_TRUE(near(pixel(*f, int(mid.x), int(mid.y) + 5), {0, 0, 0}));

    // World width 1 along z, seen end-on from above: still a ribbon across the view.
    camera->object().setPosition({0, 10, 0});
    // Looking straight down, the y axis cannot serve as up, so z is given and the line runs up the
    // screen.
    camera->object().lookAt({0, 0, 0}, {0, 0, 1});
    line.setWidthInPixels(false);
    line.setWidth(1);
    line.setColor({0, 1, 0, 1});
    line.setPositions({{0, 0, -3}, {0, 0, 3}});
    f = frame();
    // Width 1 reaches 0.5 to either side, so 0.4 is on the ribbon and 0.7 is beside it.
    EXPECT_GT(at(*f, {0.4f, 0, 0}).g, 200);
    EXPECT_TRUE(near(at(*f, {0.7f, 0, 0}), {0, 0, 0}));
}

TEST_F(EffectsRenderTest, TrailsFollowTheObjectAndFadeAfterTheirTime) {
    auto& o = Engine::createObject("packet");
    auto& trail = o.addComponent<TrailRenderer>();
    trail.setSharedMaterial(unlit(MaterialBlend::Additive));
    trail.setTime(0.5f);
    trail.setWidth(0.5f, 0.5f);
    trail.setColors({1, 1, 1, 1}, {1, 1, 1, 1});
    // Fifteen steps of 0.04 take 0.6 seconds, while x goes from -2.5 to 4.5. The trail keeps the
    // last 0.5 seconds, about 12 steps, so the stretch near -2.4 is gone by the end.
    for (int i = 0; i <= 14; ++i) {
        o.setPosition({-2.5f + 0.5f * float(i), 0, 0});
        step(0.04);
    }
    EXPECT_GE(trail.pointCount(), 10);
    auto f = frame();
    EXPECT_GT(at(*f, {4.0f, 0, 0}).r, 150);              // recent
    EXPECT_TRUE(near(at(*f, {-2.4f, 0, 0}), {0, 0, 0})); // older than half a second
    // Standing still for 0.8 seconds outlasts the trail time, so at most one point may remain.
    for (int i = 0; i < 20; ++i)
        step(0.04);
    EXPECT_LE(trail.pointCount(), 1);
}

TEST_F(EffectsRenderTest, ParticlesEmitAtTheirRateLiveTheirLifetimeAndAdd) {
    auto& o = Engine::createObject("sparks");
    auto& ps = o.addComponent<ParticleSystem>();
    ps.setSharedMaterial(unlit(MaterialBlend::Additive));
    ParticleSettings& s = ps.settings();
    s.emissionRate = 20;
    s.startLifetime = 0.5f;
    s.startSpeed = 0;
    s.startSize = 1;
    s.startColor = {0.3f, 0.3f, 0.3f, 1};
    s.endColor = s.startColor;
    // Ten steps are 0.2 seconds, which at 20 a second makes 4 particles. The tolerance of 1 allows
    // for where an emission falls within a step.
    for (int i = 0; i < 10; ++i)
        step(0.02);
    EXPECT_NEAR(ps.particleCount(), 4, 1);
    for (int i = 0; i < 40; ++i)
        step(0.02);
    EXPECT_NEAR(ps.particleCount(), 10, 1); // 20 a second living half a second
    // Ten overlapping sprites of 0.3 add up to white.
    EXPECT_GT(at(*frame(), {0, 0, 0}).r, 240);
    // Without new particles, 0.6 seconds outlasts the lifetime of 0.5. A direct emit() still works
    // after stop() and counts at once, with no step between.
    ps.stop();
    for (int i = 0; i < 30; ++i)
        step(0.02);
    EXPECT_EQ(ps.particleCount(), 0);
    ps.emit(3);
    EXPECT_EQ(ps.particleCount(), 3);
}

TEST_F(EffectsRenderTest, TextMeshesShowTheLaidOutGlyphsAtTheirAnchor) {
    auto& o = Engine::createObject("label");
    auto& text = o.addComponent<TextMesh>();
    TextStyle style;
    style.size = 40;
    style.face = FontFace::DisplayBold;
    style.color = {1, 1, 0, 1};
    text.setStyle(style);
    text.setCharacterSize(0.05f);
    text.setAnchor({0, 0.5f}); // left middle on the object
    text.setText("HHHH");
    auto f = frame();
    glm::vec2 size = text.size();
    ASSERT_GT(size.x, 2);
    // Walks the pixel row at the anchor's height and counts yellow pixels within the text's
    // reported width and left of the anchor. One pixel of slack on the left allows for a soft
    // glyph edge.
    int yellow = 0, leftOfAnchor = 0;
    glm::vec3 a = camera->worldToScreenPoint({0, 0, 0}), b = camera->worldToScreenPoint({size.x, 0, 0});
    for (int x = 0; x < kWidth; ++x) {
        glm::ivec4 p = pixel(*f, x, int(a.y));
        bool lit = p.r > 128 && p.g > 128 && p.b < 80;
        yellow += lit && x >= a.x && x <= b.x;
        leftOfAnchor += lit && x < a.x - 1;
    }
    EXPECT_GT(yellow, 8);
    EXPECT_EQ(leftOfAnchor, 0);
    text.setText("");
    EXPECT_TRUE(near(pixel(*frame(), int(a.x + 5), int(a.y)), {0, 0, 0}));
}

// A countdown on a 3D label lays out a new text every second: the cache must forget each one once no label shows
// it, whether the label moved on to another text or went with its object.
TEST_F(EffectsRenderTest, TextMeshesHandBackTheLayoutsTheyNoLongerShow) {
    TextStyle style;
    style.size = 30;
    auto mesh = [&](const char* name, const char* shown) -> TextMesh& {
        auto& t = Engine::createObject(name).addComponent<TextMesh>();
        t.setStyle(style);
        t.setText(shown);
        return t;
    };
    TextMesh& countdown = mesh("countdown", "00:15:55:34");
    TextMesh &mine = mesh("mine", "Security"), &theirs = mesh("theirs", "Security");
    frame();
    // Weak pointers watch the layouts without keeping them alive; the shared pointer that layout()
    // returns is gone at the end of the statement.
    std::weak_ptr<const TextLayout> tick = Text::layout("00:15:55:34", style);
    const std::weak_ptr<const TextLayout> shared = Text::layout("Security", style);
    ASSERT_FALSE(tick.expired());

    countdown.setText("00:15:55:33");
    mine.setText("Firewall");
    frame();
    EXPECT_TRUE(tick.expired()) << "the text it moved on from";
    // Compares identity, not content: had the layout been dropped and made again, the pointers
    // would differ.
    EXPECT_EQ(Text::layout("Security", style), shared.lock()) << "a text another label still shows";

    tick = Text::layout("00:15:55:33", style);
    // The label "mine" has already moved on, so "theirs" is the last one showing "Security".
    // Expiry is checked after a step, not straight after destroy().
    countdown.object().destroy();
    theirs.object().destroy();
    step(0.1);
    EXPECT_TRUE(tick.expired()) << "the text of a label that went";
    EXPECT_TRUE(shared.expired());
}

} // namespace
} // namespace zq::test
