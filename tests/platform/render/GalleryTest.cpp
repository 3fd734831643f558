// A gallery of glowing models over the dark city, with edges, packets, a beam and sparks: the look of the 3D
// renderer, written to the screens folder for people to compare with the reference pictures.
#include <cstdlib>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>

#include "RenderFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/SceneObject.h"

namespace zq::test {
namespace {

// Splits 0xRRGGBB into channels from 0 to 1: 0x5B78FF becomes 0.357, 0.471, 1. Alpha is passed
// separately and is not part of the number.
glm::vec4 hex(uint32_t rgb, float alpha = 1) {
    return {float((rgb >> 16) & 0xFF) / 255.f, float((rgb >> 8) & 0xFF) / 255.f, float(rgb & 0xFF) / 255.f, alpha};
}

// Makes a new material on each call. Parts share one only when they are given the same pointer, as
// with the Palette members.
std::shared_ptr<Material> lit(glm::vec4 color) {
    auto m = Material::create("Lit");
    m->setColor(color);
    return m;
}

std::shared_ptr<Material> lamp(glm::vec4 color, MaterialBlend blend = MaterialBlend::Opaque) {
    auto m = Material::create("Emissive");
    m->setColor(color);
    m->setBlend(blend);
    return m;
}

// The materials are created by the member initialisers, so a Palette, and the Gallery that holds
// it, has to be built inside a running test.
struct Palette {
    std::shared_ptr<Material> porcelain = lit(hex(0xFFFFFF));
    std::shared_ptr<Material> plinth = lit(hex(0x8C96C4));
    std::shared_ptr<Material> city = lit(hex(0x222B5C));
    std::shared_ptr<Material> blueLamp = lamp(hex(0x5B78FF));
    std::shared_ptr<Material> gold = lamp(hex(0xFFC24A));
    std::shared_ptr<Material> rim = lamp(hex(0xE8ECFF));
    std::shared_ptr<Material> attacker = lit(hex(0x00C886));
    std::shared_ptr<Material> attackerLight = lamp(hex(0x7DFFD0));
    std::shared_ptr<Material> defender = lit(hex(0xB00010));
    std::shared_ptr<Material> defenderLight = lamp(hex(0xFF5040));
    std::shared_ptr<Material> defenderRim = lamp(hex(0xFFA090));
};

// Moves its object back and forth between two points, by game time.
class Shuttle : public Component {
public:
    Shuttle(glm::vec3 a, glm::vec3 b, float seconds)
        : a_(a)
        , b_(b)
        , seconds_(seconds) {}

protected:
    void frame() override {
        // The fraction runs from 0 towards 1 and then starts again at 0, so the object travels
        // from a_ to b_ and begins anew at a_. With 1.6 seconds a trip, time 2.0 gives 1.25 and so
        // t = 0.25. The period must not be zero.
        float t = std::fmod(float(Engine::time()) / seconds_, 1.f);
        object().setPosition(glm::mix(a_, b_, t));
    }

private:
    glm::vec3 a_, b_;
    float seconds_;
};

// Builds the scene out of engine objects. A model is a root made by node() with one child per mesh
// and material added by part(), so placing the root places the whole model. The builder methods
// can be called in any order, since they share nothing but the palette.
class Gallery {
public:
    // The child takes its name from the mesh, which therefore must not be null. It starts at the
    // parent's origin, so offsets are built into the mesh or set on the returned object.
    SceneObject& part(SceneObject& parent, const std::shared_ptr<Mesh>& mesh,
                      std::vector<std::shared_ptr<Material>> materials) {
        auto& o = Engine::createObject(mesh->name(), &parent);
        auto& r = o.addComponent<MeshRenderer>();
        r.setMesh(mesh);
        r.setSharedMaterials(std::move(materials));
        return o;
    }

    SceneObject& node(glm::vec3 at, const char* name) {
        auto& o = Engine::createObject(name);
        o.setPosition(at);
        return o;
    }

    void neutralPlinth(SceneObject& n) {
        MeshBuilder b;
        // Translations add up along the chain: the disc is built at 0 first, then the funnel 0.6
        // lower, so that its wide end meets the underside of the disc. The rim sits at 0.16, the
        // height of the disc.
        b.cylinder(1, 1, 0.16f, 40).translate({0, -0.6f, 0}).cylinder(0.08f, 0.92f, 0.6f, 40, false);
        part(n, b.build("plinth"), {p.plinth});
        part(n, MeshBuilder().translate({0, 0.16f, 0}).ring(0.93f, 1.0f, 0.03f, 48).build("rim"), {p.rim});
    }

    void attackerPlinth(SceneObject& n) {
        MeshBuilder b;
        // Four sides turn the same round shapes into a diamond. The funnel starts at -0.7 and is
        // 0.7 high, so it ends where the slab begins; the slab's top at 0.2 carries the edge ring.
        b.prism(4, 1.25f, 0.2f).translate({0, -0.7f, 0}).cylinder(0.08f, 1.15f, 0.7f, 4, false);
        part(n, b.build("diamond"), {p.attacker});
        part(n, MeshBuilder().translate({0, 0.2f, 0}).ring(1.14f, 1.26f, 0.04f, 4).build("edges"), {p.attackerLight});
        ground(n, 0x00C886);
    }

    void defenderPlinth(SceneObject& n) {
        auto star = MeshBuilder::starOutline(8, 1.35f, 0.95f);
        MeshBuilder b;
        // The quarter turn about x lays the flat outline down, and the lift of 0.09 is half the
        // slab's depth. The pop() matters: without it the funnel below would be turned as well.
        b.push(glm::translate(glm::mat4(1), {0, 0.09f, 0})).rotate(90, {1, 0, 0}).extrude(star, 0.18f).pop();
        b.translate({0, -0.6f, 0}).cylinder(0.08f, 0.9f, 0.6f, 16, false);
        part(n, b.build("star"), {p.defender});
        auto& rim = Engine::createObject("star rim", &n);
        auto& line = rim.addComponent<LineRenderer>();
        std::vector<glm::vec3> points;
        for (glm::vec2 q : star)
            points.push_back({q.x * 1.02f, 0.19f, q.y * 1.02f});
        // The points are relative to the rim object, so the outline goes where the node is placed.
        line.setUseWorldSpace(false);
        line.setPositions(points);
        line.setLoop(true);
        line.setWidthInPixels(true);
        line.setWidth(3.5f);
        line.setSharedMaterial(p.defenderRim);
        ground(n, 0xFF5040);
    }

    // A light ring on the ground around a node of a side.
    void ground(SceneObject& n, uint32_t color) {
        // Makes its own material because the colour depends on the side.
        auto m = lamp(hex(color, 0.85f), MaterialBlend::Additive);
        part(n, MeshBuilder().translate({0, -0.25f, 0}).ring(1.55f, 1.7f, 0.02f, 64).build("ground ring"), {m});
    }

    void core(glm::vec3 at) {
        auto& n = node(at, "Core");
        neutralPlinth(n);
        auto& body = Engine::createObject("body", &n);
        // Scales everything below by 1.2, so the lamp at local height 1.0 ends up at 1.2 in the
        // world. The test samples the picture at that height, and both numbers must change
        // together.
        body.setLocalScale(glm::vec3(1.2f));
        MeshBuilder b;
        b.push(glm::translate(glm::mat4(1), {0, 1.3f, 0})).pyramid(0.42f, 0.9f, 4).pop();
        // The negative y scale turns this pyramid upside down: it runs from 0.72 down to 0.27,
        // while the upper one rises from 1.3 to 2.2. The lamp of radius 0.3 at height 1.0 fills
        // the gap between them.
        b.push(glm::translate(glm::mat4(1), {0, 0.72f, 0})).scale({1, -1, 1}).pyramid(0.36f, 0.45f, 4).pop();
        // Four fins at 45, 135, 225 and 315 degrees, each leaning by 14. The outer push and pop
        // bracket one fin; without them each turn would add to the one before.
        for (int i = 0; i < 4; ++i) {
            b.push(glm::rotate(glm::mat4(1), glm::radians(45.f + 90.f * float(i)), {0, 1, 0}));
            b.translate({0, 0.2f, -0.62f}).rotate(-14, {1, 0, 0});
            const glm::vec2 fin[] = {{-0.08f, 0}, {0.08f, 0}, {0.02f, 1.15f}, {-0.02f, 1.15f}};
            b.push(glm::rotate(glm::mat4(1), glm::radians(90.f), {0, 1, 0})).extrude(fin, 0.22f).pop();
            b.pop();
        }
        part(body, b.build("core shell"), {p.porcelain});
        part(body, MeshBuilder().translate({0, 1.0f, 0}).icosahedron(0.3f).build("core lamp"), {p.blueLamp});
        part(body, MeshBuilder().translate({0, 2.3f, 0}).octahedron(0.08f).build("tip"), {p.blueLamp});
    }

    void connection(glm::vec3 at) {
        auto& n = node(at, "Connection");
        attackerPlinth(n);
        MeshBuilder b;
        b.translate({0, 0.2f, 0}).cylinder(0.28f, 0.22f, 0.25f, 6).translate({0, 0.25f, 0}).cone(0.16f, 1.9f, 6);
        part(n, b.build("spire"), {lit(hex(0xB8FFE4))});
        MeshBuilder rings;
        // The rings shrink as they climb the spire: radius 0.5, 0.39 and 0.28 at heights 0.75, 1.2
        // and 1.65.
        for (int i = 0; i < 3; ++i)
            rings.push(glm::translate(glm::mat4(1), {0, 0.75f + 0.45f * float(i), 0}))
                .torus(0.5f - 0.11f * float(i), 0.025f, 32, 6)
                .pop();
        part(n, rings.build("rings"), {p.attackerLight});
        part(n, MeshBuilder().translate({0, 2.4f, 0}).octahedron(0.1f).build("tip"), {p.attackerLight});
    }

    void database(glm::vec3 at) {
        auto& n = node(at, "Database");
        neutralPlinth(n);
        MeshBuilder drums, fill;
        // Drums are 0.24 high and the fill between them 0.1, which adds up to the spacing of 0.34,
        // so the stack has no gaps. The last drum gets no fill on top, hence four drums and three
        // layers.
        for (int i = 0; i < 4; ++i) {
            float y = 0.2f + 0.34f * float(i);
            drums.push(glm::translate(glm::mat4(1), {0, y, 0})).cylinder(0.62f, 0.62f, 0.24f, 20).pop();
            if (i < 3)
                fill.push(glm::translate(glm::mat4(1), {0, y + 0.24f, 0})).cylinder(0.56f, 0.56f, 0.1f, 20).pop();
        }
        part(n, drums.build("drums"), {p.porcelain});
        part(n, fill.build("fill"), {p.gold});
    }

    void sentry(glm::vec3 at) {
        auto& n = node(at, "Sentry");
        defenderPlinth(n);
        MeshBuilder body;
        // Each translate() adds to the ones before: the tower stands at 0.2, its collar at 1.2 and
        // the roof at 1.62. The lantern, built separately for its own material, fills 1.28 to 1.62
        // between collar and roof.
        body.translate({0, 0.2f, 0}).prism(6, 0.36f, 1.0f).translate({0, 1.0f, 0}).prism(6, 0.3f, 0.08f);
        body.translate({0, 0.42f, 0}).cylinder(0.52f, 0.0f, 0.45f, 6);
        part(n, body.build("tower"), {lit(hex(0xFF8A80))});
        part(n, MeshBuilder().translate({0, 1.28f, 0}).prism(6, 0.24f, 0.34f).build("lantern"), {p.defenderLight});
    }

    void compiler(glm::vec3 at) {
        auto& n = node(at, "Compiler");
        attackerPlinth(n);
        MeshBuilder b;
        b.push(glm::translate(glm::mat4(1), {0, 0.2f, 0})).pyramid(0.55f, 0.45f, 4).pop();
        auto cog = MeshBuilder::cogOutline(8, 0.75f, 0.58f, 0.5f);
        b.push(glm::translate(glm::mat4(1), {0, 1.25f, 0})).extrude(cog, 0.22f).pop();
        part(n, b.build("cog"), {lit(hex(0xC8FFE9))});
        // The cube is a part of its own so that it can be turned by 45 degrees in the middle of
        // the cog. The small negative z moves it towards the camera, which looks from that side.
        auto& cube = part(n, MeshBuilder().box(glm::vec3(0.36f)).build("cube"), {p.attackerLight});
        cube.setLocalPosition({0, 1.25f, -0.05f});
        cube.setLocalEulerAngles({0, 0, 45});
    }

    void city() {
        MeshBuilder b;
        // A fixed seed gives the same city on every run, so pictures can be compared. Unsigned
        // arithmetic wraps by definition, and the upper 24 bits fit a float exactly, which keeps
        // results from 0 up to but not including 1. The first one is about 0.239.
        uint32_t seed = 7;
        auto rnd = [&] {
            seed = seed * 1664525u + 1013904223u;
            return float(seed >> 8) / float(1u << 24);
        };
        for (int gz = 0; gz < 34; ++gz)
            for (int gx = -22; gx <= 22; ++gx) {
                // Multiplying two random numbers favours low buildings, with heights from 0.6 to
                // just under 6.1. Adding or reordering rnd() calls changes every block after that
                // point.
                float h = 0.6f + rnd() * rnd() * 5.5f;
                float x = float(gx) * 2.3f + rnd() * 0.3f, z = -14 + float(gz) * 2.3f + rnd() * 0.3f;
                // The box is centred on its position, so raising it by half its height puts the
                // foot of each block at -4.5. All 45 * 34 = 1530 blocks go into one mesh, which
                // keeps the draw calls few.
                b.push(glm::translate(glm::mat4(1), {x, -4.5f + h * 0.5f, z})).box({1.9f, h, 1.9f}).pop();
            }
        auto& o = Engine::createObject("city");
        o.addComponent<MeshRenderer>(b.build("city"), p.city);
    }

    // The object stays at the origin and the ends are given in world coordinates. The line is
    // returned so that callers can change its colours or texture mode afterwards.
    LineRenderer& edge(glm::vec3 a, glm::vec3 b, glm::vec4 color, float pixels, std::shared_ptr<Material> m) {
        auto& o = Engine::createObject("edge");
        auto& line = o.addComponent<LineRenderer>();
        line.setPositions({a, b});
        line.setWidthInPixels(true);
        line.setWidth(pixels);
        line.setColor(color);
        line.setSharedMaterial(std::move(m));
        return line;
    }

    void packet(glm::vec3 a, glm::vec3 b, float seconds, glm::vec4 color) {
        auto& o = Engine::createObject("packet");
        part(o, MeshBuilder().scale({0.7f, 0.7f, 1.6f}).octahedron(0.16f).build("dart"), {lamp(color)});
        // The dart is stretched along z, the axis that lookAt() points along the route. Turning it
        // once is enough because Shuttle changes just the position; a and b must differ for there
        // to be a direction.
        o.lookAt(o.position() + (b - a));
        o.addComponent<Shuttle>(a, b, seconds);
        auto& trail = o.addComponent<TrailRenderer>();
        trail.setTime(0.35f);
        trail.setWidth(0.14f, 0);
        // The tail keeps the colour but fades to alpha 0 while the width narrows to nothing.
        trail.setColors(color, glm::vec4(glm::vec3(color), 0));
        trail.setSharedMaterial(lamp(glm::vec4(1), MaterialBlend::Additive));
    }

    void sparks(glm::vec3 at) {
        auto& o = Engine::createObject("sparks");
        o.setPosition(at);
        auto& ps = o.addComponent<ParticleSystem>();
        ParticleSettings& s = ps.settings();
        // At 90 a second and about half a second of life, roughly 45 sparks are alive at a time
        // once the system has run for a while.
        s.emissionRate = 90;
        s.startLifetime = 0.5f;
        s.lifetimeVariation = 0.4f;
        s.startSpeed = 2.2f;
        s.speedVariation = 0.5f;
        s.startSize = 0.22f;
        s.endSizeFactor = 0.2f;
        s.startColor = hex(0xFFE0C0);
        s.endColor = hex(0xFF5040, 0);
        s.gravity = {0, -3, 0};
        auto m = Material::create("Emissive");
        m->setBlend(MaterialBlend::Additive);
        ps.setSharedMaterial(m);
    }

    Palette p;
};

class GalleryTest : public RenderFixture {};

// An explicit screens folder wins, then one beside the assets folder, then a relative one. With
// assets at /x/assets the result is /x/build/screens; a trailing slash would make it
// /x/assets/build/screens, because parent_path() then removes just the slash.
std::filesystem::path screensFolder() {
    if (const char* dir = std::getenv("ZERLINQ_SCREENS")) return dir;
    if (const char* assets = std::getenv("ZERLINQ_ASSETS"))
        return std::filesystem::path(assets).parent_path() / "build/screens";
    return "screens";
}

TEST_F(GalleryTest, GlowingModelsOverTheCity) {
    Window::setSize({1280, 720});
    RenderSettings::setFog(true);
    // Fog and camera background share one colour, so distant blocks fade into the backdrop instead
    // of standing out as outlines. The fog begins at 22, nearer than the gallery's middle at 30.
    RenderSettings::setFogColor(glm::vec3(hex(0x121839)));
    RenderSettings::setFogStartDistance(22);
    RenderSettings::setFogEndDistance(58);

    auto& camObject = Engine::createObject("camera");
    auto& camera = camObject.addComponent<Camera>();
    camera.setFieldOfView(20);
    camera.setBackgroundColor(hex(0x121839));
    camera.setFarClipPlane(200);
    // 29 degrees down, looking at the middle of the gallery.
    glm::vec3 target{0, 0.6f, 1.2f};
    float distance = 30;
    float pitch = glm::radians(29.f);
    // Works out to about 14.5 above and 26.2 in front of the target, which puts the camera near
    // (0, 15.1, -25).
    camObject.setPosition(target + glm::vec3(0, std::sin(pitch), -std::cos(pitch)) * distance);
    camObject.lookAt(target);

    Gallery g;
    g.city();
    const glm::vec3 core{0, 0, 0}, connection{-6.5f, 0, 2.5f}, database{-3, 0, 5.5f}, sentry{6.5f, 0, 3.5f},
        compiler{-3.5f, 0, -1.5f};
    g.core(core);
    g.connection(connection);
    g.database(database);
    g.sentry(sentry);
    g.compiler(compiler);

    // Lifts the edges just above the neutral plinth's top at 0.16, which would otherwise cover
    // their ends.
    glm::vec3 lift{0, 0.18f, 0};
    auto plain = lamp(glm::vec4(1), MaterialBlend::Transparent);
    g.edge(core + lift, database + lift, hex(0xFFFFFF, 0.75f), 2.5f, plain);
    g.edge(database + lift, connection + lift, hex(0xFFFFFF, 0.75f), 2.5f, plain);
    g.edge(connection + lift, compiler + lift, hex(0x00C886), 7, lamp(glm::vec4(1)));
    g.edge(compiler + lift, core + lift, hex(0x00C886), 7, lamp(glm::vec4(1)));
    // Dashed defender edge: a tiled half-on texture.
    const uint8_t dash[8] = {255, 255, 255, 255, 0, 0, 0, 0};
    auto dashes = Texture::create(2, 1, Texture::Format::RGBA8, dash);
    // Repeat lets the two texels, one opaque and one clear, run on along the line, and Nearest
    // keeps the dash ends sharp. Tile mode below is needed too, so that the pattern repeats with
    // length and is not stretched once over the whole edge.
    dashes->setWrap(Texture::Wrap::Repeat);
    dashes->setFilter(Texture::Filter::Nearest);
    auto dashed = lamp(glm::vec4(1), MaterialBlend::Transparent);
    dashed->setTexture(dashes);
    dashed->setTextureScale("_MainTex", {1.6f, 1});
    auto& red = g.edge(core + lift, sentry + lift, hex(0xFF5040), 4, dashed);
    red.setTextureMode(LineTextureMode::Tile);
    // The beam from the compiler's cog to the sentry's lantern.
    glm::vec3 muzzle = compiler + glm::vec3(0, 1.25f, 0), hitPoint = sentry + glm::vec3(0, 1.3f, 0);
    auto& beam = g.edge(muzzle, hitPoint, hex(0x9CFFF0), 9, lamp(glm::vec4(1), MaterialBlend::Additive));
    beam.setColors(hex(0x7DFFD0, 0.6f), hex(0xE8FFFF, 1));
    g.sparks(hitPoint);
    g.packet(connection + glm::vec3(0, 0.5f, 0), compiler + glm::vec3(0, 0.5f, 0), 1.1f, hex(0x7DFFD0));
    g.packet(database + glm::vec3(0, 0.5f, 0), core + glm::vec3(0, 0.5f, 0), 1.6f, hex(0x52D3FF));

    // Lets 0.8 seconds pass before the picture, longer than the trail time of 0.35 and the typical
    // spark life of 0.5, so both effects are fully developed.
    for (int i = 0; i < 20; ++i)
        step(0.04);
    Renderer::drawFrame();
    auto folder = screensFolder();
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(Window::saveScreenshot((folder / "gallery-models-1280x720.png").string()));

    auto shot = Window::readPixels();
    // The core's lamp glows blue and the city's far rows melt into the haze.
    glm::vec3 lampOnScreen = camera.worldToScreenPoint(core + glm::vec3(0, 1.2f, 0));
    glm::ivec4 lampPixel = pixel(*shot, int(lampOnScreen.x), int(lampOnScreen.y));
    // Blue must lead red and be bright, which tells the lamp from the white shell around it.
    EXPECT_GT(lampPixel.b, lampPixel.r);
    EXPECT_GT(lampPixel.b, 200);
    // Guards the merging of geometry: one object per city block would go far past this limit.
    EXPECT_LT(Renderer::lastFrameStats().drawCalls, 200);
}

} // namespace
} // namespace zq::test
