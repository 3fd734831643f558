/*
 * Builds the 3D model of a network node from simple shapes, together with the components that
 * animate it and show its state. Build picks one shape function by node type, which hangs meshes
 * and pivots under a floating object and puts spins on some of them for the idle, select and
 * attack groups. Later steps then walk the finished tree: they give the renderers their
 * alternative fight materials, find fill bands, lamps and aiming pivots by object name, and attach
 * an animation controller. The geometry must therefore exist before those steps run, and the
 * shared name constants tie the two halves together. The plinths under the models are built
 * separately and take no level.
 */
#include "scenes/models/NodeModels.h"

#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "devtools/Rotate.h"
#include "devtools/SimpleAnim.h"
#include "network/visuals/AINodeAdditionalVisuals.h"
#include "network/visuals/AdditionalVisualRematerialer.h"
#include "network/visuals/ControllableRotate.h"
#include "network/visuals/LibraryFillIndicatorController.h"
#include "network/visuals/NetNodeAdditionalVisuals.h"
#include "network/visuals/NetNodeSimpleAnimController.h"
#include "network/visuals/NetNodeSimpleAnimController_AIs.h"
#include "network/visuals/NetNodeSimpleAnimController_BlackIce.h"
#include "network/visuals/NetNodeSimpleAnimController_Scanner.h"
#include "network/visuals/NetNodeSimpleAnimController_Sentry.h"
#include "network/visuals/NetNodeSimpleAnimController_Turret.h"
#include "network/visuals/StorageFillIndicatorController.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "scenes/models/NodeLook.h"

namespace zq::NodeModels {

using namespace NodeLook;
using Mat = std::shared_ptr<Material>;

namespace {

glm::mat4 at(glm::vec3 p) {
    return glm::translate(glm::mat4(1), p);
}
glm::mat4 turned(float degrees, glm::vec3 axis = {0, 1, 0}) {
    return glm::rotate(glm::mat4(1), glm::radians(degrees), axis);
}

// A rod of this radius from a to b.
void rod(MeshBuilder& b, glm::vec3 from, glm::vec3 to, float radius, int sides = 6) {
    glm::vec3 d = to - from;
    float len = glm::length(d);
    // Two points that coincide give no direction, and dividing by the length would fill the
    // transform with NaN, so such a rod is left out.
    if (len < 1e-5f) return;
    d /= len;
    glm::vec3 axis = glm::cross(glm::vec3(0, 1, 0), d);
    glm::mat4 t = at(from);
    // The cross product with the up axis vanishes when the rod runs straight up or down and could
    // not be normalised. Straight up needs no turn, and straight down gets a half turn about x.
    // The clamp keeps a cosine that rounding pushed past 1 from turning acos into NaN.
    if (glm::length(axis) > 1e-5f)
        t = t * glm::rotate(glm::mat4(1), std::acos(std::clamp(d.y, -1.f, 1.f)), glm::normalize(axis));
    else if (d.y < 0)
        t = t * glm::rotate(glm::mat4(1), glm::radians(180.f), glm::vec3(1, 0, 0));
    b.push(t).cylinder(radius, radius, len, sides).pop();
}

// What one model is being built under, and the level rules that shape it.
struct Model {
    // In Build this is the floating child, not the model's outer root, so whatever a shape
    // function adds without naming a parent bobs with the model.
    SceneObject& root;
    int level;

    // Small and tall must not overlap: repeats tests small first, while crown and heightScale ask
    // for tall alone.
    bool small() const { return level <= kSmallUpToLevel; }
    bool tall() const { return level >= kTallFromLevel; }
    // Fewer repeats at the first levels, more at the top.
    int repeats(int low, int drawn, int high) const { return small() ? low : tall() ? high : drawn; }

    // One object with one mesh. The materials go by slot, so their order has to match the
    // builder's submeshes. The name matters as well, because displays, aiming and scanner look
    // some parts up by it.
    SceneObject& part(SceneObject& parent, const MeshBuilder& b, const char* name, std::vector<Mat> materials) {
        auto& o = Engine::createObject(name, &parent);
        auto& r = o.addComponent<MeshRenderer>();
        r.setMesh(b.build(name));
        r.setSharedMaterials(std::move(materials));
        return o;
    }
    SceneObject& part(const MeshBuilder& b, const char* name, std::vector<Mat> materials) {
        return part(root, b, name, std::move(materials));
    }
    // An empty object to turn, tilt or scale parts around. Without a parent it hangs from the
    // model's root. The position is in the parent's space, so a scaled parent scales the offset
    // too.
    SceneObject& pivot(const char* name, glm::vec3 position, SceneObject* parent = nullptr) {
        auto& o = Engine::createObject(name, parent ? parent : &root);
        o.setLocalPosition(position);
        return o;
    }
};

// A piece that spins `o` in a group: endless for idle, for `seconds` otherwise.
ControllableRotate& spin(SceneObject& o, glm::vec3 degreesPerSecond, NetNodeAnimGroup group, float seconds = 0) {
    // An object may carry several of these, one for each animation group it takes part in. The
    // reference is returned so that a caller can still set flags such as dontReturnToIdle.
    auto& r = o.addComponent<ControllableRotate>();
    r.rotateSpeed = degreesPerSecond;
    r.animGroup = group;
    r.rotateDuration = seconds;
    return r;
}

// The usual three: a slow idle turn, a quick whole turn when selected, a fast one while attacking.
void turns(SceneObject& o, glm::vec3 axis, float idleSpeed, float attackSpeed = 0) {
    // The select turn is 360 / 0.8 = 450 degrees a second for 0.8 seconds, one whole turn, so the
    // part ends in the pose it started from. An attack speed of 0 adds no attack component at all,
    // whereas an idle speed of 0 still adds one that stands still.
    spin(o, axis * idleSpeed, NetNodeAnimGroup::idle);
    spin(o, axis * 360.f / 0.8f, NetNodeAnimGroup::select, 0.8f);
    if (attackSpeed != 0) spin(o, axis * attackSpeed, NetNodeAnimGroup::attack).dontReturnToIdle = true;
}

// Levels 6 and more: a lamp ring round the foot and four studs on the plinth.
void crown(Model& m, const Mat& lampMaterial) {
    // Callers may call this at any level, since it adds nothing below the tall ones. The lamp
    // material is passed in so that the ring matches the lamps of the model above it.
    if (!m.tall()) return;
    MeshBuilder ring;
    ring.translate({0, 0.03f, 0}).ring(0.78f, 0.86f, 0.05f, 48);
    m.part(ring, "lamp ring", {lampMaterial});
    MeshBuilder studs;
    // The turn comes before the shift in the product, so the studs land at 45, 135, 225 and 315
    // degrees on a circle of radius 0.7 instead of turning on one spot.
    for (int i = 0; i < 4; ++i)
        studs.push(turned(45.f + 90.f * static_cast<float>(i)) * at({0, 0, 0.7f}))
            .cylinder(0.07f, 0.05f, 0.12f, 6)
            .pop();
    m.part(studs, "studs", {PorcelainShade()});
}

// Meant for heights: the shape functions multiply y sizes and offsets by it and leave widths
// alone, so a tall model grows upwards without spreading over its plinth.
float heightScale(const Model& m) {
    return m.tall() ? 1.18f : 1.f;
}

void core(Model& m) {
    auto& body = m.pivot("body", {0, 0, 0});
    body.setLocalScale(glm::vec3(1.4f * (m.small() ? 0.85f : 1.f)) * glm::vec3(1, heightScale(m), 1));
    MeshBuilder shell;
    shell.push(at({0, 1.05f, 0})).pyramid(0.34f, 0.62f, 4).pop();
    // The negative y scale turns this pyramid upside down. It hangs from 0.68 while the upright
    // one starts at 1.05, which leaves a gap for the gem centred at 0.86.
    shell.push(at({0, 0.68f, 0}) * glm::scale(glm::mat4(1), {1, -1, 1})).pyramid(0.3f, 0.36f, 4).pop();
    shell.push(at({0, 0, 0})).cylinder(0.36f, 0.3f, 0.2f, 4).pop();
    for (int i = 0; i < 4; ++i) {
        // Places one fin 0.5 from the axis and leans it 16 degrees outwards. This push stays open
        // while the fin itself pushes a quarter turn on top, hence the two pops below; leaving one
        // out would shift every later fin.
        shell.push(turned(45.f + 90.f * static_cast<float>(i)) * at({0, 0.14f, -0.5f}) * turned(-16, {1, 0, 0}));
        const glm::vec2 fin[] = {{-0.07f, 0}, {0.07f, 0}, {0.015f, 0.95f}, {-0.015f, 0.95f}};
        shell.push(turned(90)).extrude(fin, 0.18f).pop();
        shell.pop();
    }
    m.part(body, shell, "core shell", {Porcelain()});
    auto& lamp = m.pivot("core lamp", {0, 0.86f, 0}, &body);
    m.part(lamp, MeshBuilder().icosahedron(0.24f), "gem", {LampBlue()});
    turns(lamp, {0, 1, 0}, 25, 200);
    m.part(body, MeshBuilder().translate({0, 1.78f, 0}).octahedron(0.07f), "tip", {LampBlue()});
    crown(m, LampBlue());
}

// One factor carries both rules here: 0.85 for small levels, 1.18 for tall ones and 1 between. It
// stretches the spire and spreads the rings by the same amount, so they stay in place along it.
void connection(Model& m) {
    float h = heightScale(m) * (m.small() ? 0.85f : 1.f);
    MeshBuilder spire;
    spire.cylinder(0.26f, 0.2f, 0.22f, 6).translate({0, 0.22f, 0}).cone(0.14f, 1.75f * h, 6);
    m.part(spire, "spire", {Porcelain()});
    int rings = m.repeats(2, 3, 4);
    for (int i = 0; i < rings; ++i) {
        // At factor 1 the rings sit at 0.62, 1.02, 1.42 and 1.82. Their radius shrinks by 0.08 a
        // step, from 0.46 to 0.22 for the fourth, following the narrowing spire. They tilt by 8
        // degrees to alternate sides, and the higher ones idle faster.
        float y = (0.62f + 0.4f * static_cast<float>(i)) * h;
        auto& r = m.pivot("ring", {0, y, 0});
        r.setLocalEulerAngles({8.f * static_cast<float>(i % 2 ? 1 : -1), 0, 0});
        m.part(r, MeshBuilder().torus(0.46f - 0.08f * static_cast<float>(i), 0.024f, 32, 6), "ring", {LampBlue()});
        turns(r, {0, 1, 0}, 30.f + 12.f * static_cast<float>(i));
    }
    m.part(MeshBuilder().translate({0, 2.1f * h, 0}).octahedron(0.09f), "tip", {LampBlue()});
    crown(m, LampBlue());
}

void farm(Model& m) {
    // Stepped server towers with lit slits.
    int towers = m.repeats(1, 3, 4);
    // Both tables hold four entries, the most that repeats can return here. Raising the tall count
    // means extending both, or the loop reads past their end.
    const glm::vec3 spots[] = {{0, 0, 0.1f}, {-0.42f, 0, -0.15f}, {0.42f, 0, -0.2f}, {0.05f, 0, -0.5f}};
    const float heights[] = {1.25f, 0.85f, 0.65f, 1.0f};
    MeshBuilder blocks, slits;
    float hs = heightScale(m);
    for (int i = 0; i < towers; ++i) {
        float h = heights[i] * hs * (m.small() ? 0.9f : 1.f);
        glm::vec3 p = spots[towers == 1 ? 0 : i];
        blocks.push(at(p + glm::vec3(0, h * 0.5f, 0))).box({0.4f, h, 0.4f}).pop();
        blocks.push(at(p + glm::vec3(0, h + 0.04f, 0))).box({0.3f, 0.08f, 0.3f}).pop();
        // The row count follows the tower's height. For 1.25 it is 7 - 1 = 6 rows, from 0.14 up to
        // 0.94, so the slits stop short of the roof. The tower's front face lies at z = -0.2, and
        // a slit centred at -0.205 and 0.012 deep stands just proud of it.
        for (int row = 0; row < static_cast<int>(h / 0.16f) - 1; ++row)
            for (int col = -1; col <= 1; col += 2)
                slits
                    .push(at(p + glm::vec3(0.07f * static_cast<float>(col), 0.14f + 0.16f * static_cast<float>(row),
                                           -0.205f)))
                    .box({0.08f, 0.05f, 0.012f})
                    .pop();
    }
    m.part(blocks, "towers", {Porcelain()});
    m.part(slits, "slits", {LampGold()});
    crown(m, LampGold());
}

void database(Model& m) {
    // Drums with lit gaps between them; the gaps show how full the storage is.
    int drums = m.repeats(3, 4, 5);
    float hs = heightScale(m);
    MeshBuilder body;
    body.cylinder(0.5f, 0.56f, 0.1f, 20);
    for (int i = 0; i < drums; ++i) {
        // Spacing and drum height both carry the height factor while the 0.06 offset does not.
        // That offset leaves room under each drum for the lit band, which starts at y itself.
        float y = 0.1f + 0.3f * static_cast<float>(i) * hs;
        body.push(at({0, y + 0.06f, 0})).cylinder(0.58f, 0.58f, 0.2f * hs, 20).pop();
    }
    body.push(at({0, 0.1f + 0.3f * static_cast<float>(drums) * hs, 0})).cylinder(0.45f, 0.3f, 0.08f, 20).pop();
    m.part(body, "drums", {Porcelain()});
    // The bands are separate objects so that each can change its material alone. Their names count
    // from 0 at the bottom without a gap, because displays stops at the first number it cannot
    // find. They start unlit.
    for (int i = 0; i < drums; ++i) {
        float y = 0.1f + 0.3f * static_cast<float>(i) * hs;
        m.part(MeshBuilder().translate({0, y, 0}).cylinder(0.54f, 0.54f, 0.07f, 20),
               (std::string(kFillPrefix) + std::to_string(i)).c_str(), {LampOff()});
    }
    crown(m, LampGold());
}

void bitcoinMine(Model& m) {
    float hs = heightScale(m) * (m.small() ? 0.88f : 1.f);
    MeshBuilder frame;
    // The legs stand 0.5 from the axis and lean 17 degrees inwards. Over a length of 1.45 that
    // brings them in by about 0.42 and up to about 1.39, where the head block at 1.38 joins them.
    for (int i = 0; i < 4; ++i)
        frame.push(turned(45.f + 90.f * static_cast<float>(i)) * at({0, 0, 0.5f}) * turned(-17, {1, 0, 0}))
            .cylinder(0.05f, 0.04f, 1.45f * hs, 6)
            .pop();
    frame.push(at({0, 1.38f * hs, 0})).cylinder(0.16f, 0.16f, 0.12f, 8).pop();
    m.part(frame, "legs", {PorcelainShade()});
    auto& wheel = m.pivot("wheel", {0, 1.55f * hs, 0});
    // Lays the ring's own axis level, so that it stands up like a wheel at the head of the frame
    // instead of lying flat.
    wheel.setLocalEulerAngles({0, 0, 90});
    m.part(wheel, MeshBuilder().ring(0.14f, 0.24f, 0.08f, 16), "wheel", {Porcelain()});
    m.part(wheel, MeshBuilder().cylinder(0.06f, 0.06f, 0.1f, 8).translate({0, -0.05f, 0}), "hub", {LampBCoins()});
    turns(wheel, {0, 1, 0}, 90, 400);
    auto& drill = m.pivot("drill", {0, 0.25f, 0});
    // The builder moves up first and then mirrors y, so the cone hangs from its base and its point
    // ends at the pivot, 0.25 above the model's origin.
    m.part(drill, MeshBuilder().translate({0, 0.75f * hs, 0}).scale({1, -1, 1}).cone(0.22f, 0.75f * hs, 6), "drill",
           {LampBCoins()});
    turns(drill, {0, 1, 0}, 60, 500);
    crown(m, LampBCoins());
}

void bitcoinMixer(Model& m) {
    float hs = heightScale(m) * (m.small() ? 0.88f : 1.f);
    MeshBuilder cones;
    // The mirrored cone hangs from 0.7 * hs, and the upper cone stands on the same height, so the
    // two meet base to base there.
    cones.translate({0, 0.7f * hs, 0}).scale({1, -1, 1}).cone(0.42f, 0.7f * hs, 8);
    m.part(cones, "lower cone", {Porcelain()});
    m.part(MeshBuilder().translate({0, 0.7f * hs, 0}).cone(0.5f, 0.6f * hs, 8).translate({0, 0, 0}), "upper",
           {Porcelain()});
    // Fill levels: one lit band shows at a time, higher for fuller.
    for (int i = 0; i < 4; ++i) {
        float y = 0.35f * hs + 0.18f * static_cast<float>(i) * hs;
        float r = i < 2 ? 0.42f * (0.7f * hs - y) / (0.7f * hs) + 0.06f : 0.5f * (1 - (y - 0.7f * hs) / (0.6f * hs));
        auto& f = m.part(MeshBuilder().translate({0, y, 0}).ring(r, r + 0.07f, 0.05f, 24),
                         (std::string(kFillPrefix) + std::to_string(i)).c_str(), {LampBCoins()});
        // Bands start hidden, and displays hands them over as whole objects, bottom first, for the
        // mixer's fill controller to work with.
        f.setActive(false);
    }
    auto& ring = m.pivot("ring", {0, 0.7f * hs, 0});
    ring.setLocalEulerAngles({18, 0, 0});
    m.part(ring, MeshBuilder().torus(0.72f, 0.035f, 40, 6), "tilted ring", {LampBCoins()});
    turns(ring, {0, 1, 0}, 40, 300);
    crown(m, LampBCoins());
}

void compiler(Model& m) {
    float hs = heightScale(m);
    float k = m.small() ? 0.85f : 1.f;
    MeshBuilder stand;
    stand.cylinder(0.5f, 0.3f, 0.3f, 4).translate({0, 0.3f, 0}).box({0.18f, 0.3f, 0.14f});
    m.part(stand, "stand", {PorcelainShade()});
    // The smaller cog also sits lower, so that it still rests in the stand. At hs = 1 its centre
    // is at 0.9 with a radius of 0.62, or at 0.8175 with 0.527, and in both cases its lowest point
    // is near 0.28.
    auto& cog = m.pivot("cog", {0, (0.35f + 0.55f * k) * hs, 0});
    cog.setLocalScale(glm::vec3(k));
    m.part(cog, MeshBuilder().extrude(MeshBuilder::cogOutline(8, 0.62f, 0.48f, 0.5f), 0.2f), "cog", {Porcelain()});
    turns(cog, {0, 0, 1}, 20, 240);
    // The cube is a child of the cog, so it turns and shrinks with it. The 45 degree turn shows it
    // as a diamond, and the shift to -z brings it out of the cog's face.
    auto& cube = m.part(cog, MeshBuilder().box(glm::vec3(0.32f)), "cube", {LampBlue()});
    cube.setLocalPosition({0, 0, -0.08f});
    cube.setLocalEulerAngles({0, 0, 45});
    crown(m, LampBlue());
}

void evolver(Model& m) {
    // A double helix of rods with lit rungs, turning slowly.
    float hs = heightScale(m) * (m.small() ? 0.85f : 1.f);
    auto& helix = m.pivot("helix", {0, 0.1f, 0});
    int steps = m.repeats(8, 11, 14);
    MeshBuilder rods, rungs;
    // A point on one of the two strands. A step turns 40 degrees and climbs 0.15 * hs, so a strand
    // closes a full turn in 9 steps. Side 1 is half a turn away: at step 0 the strands are at x =
    // 0.32 and x = -0.32.
    auto point = [&](int i, int side) {
        float a = glm::radians(40.f * static_cast<float>(i) + 180.f * static_cast<float>(side));
        return glm::vec3(0.32f * std::cos(a), 0.15f * static_cast<float>(i) * hs, 0.32f * std::sin(a));
    };
    // Rods reach from step i to i + 1, so 11 steps touch 12 points and end at 1.65 * hs. Rungs
    // join the strands at odd steps and use four sides instead of six, as they are thin.
    for (int i = 0; i < steps; ++i) {
        for (int side = 0; side < 2; ++side)
            rod(rods, point(i, side), point(i + 1, side), 0.055f);
        if (i % 2 == 1) rod(rungs, point(i, 0), point(i, 1), 0.025f, 4);
    }
    m.part(helix, rods, "rods", {Porcelain()});
    m.part(helix, rungs, "rungs", {LampBlue()});
    turns(helix, {0, 1, 0}, 30, 180);
    crown(m, LampBlue());
}

void library(Model& m) {
    // A fan of slabs with lit spines; a cover hides the empty part of the spines.
    int slabs = m.repeats(3, 5, 7);
    float hs = heightScale(m) * (m.small() ? 0.9f : 1.f);
    float spread = 100.f;
    MeshBuilder books, spines;
    for (int i = 0; i < slabs; ++i) {
        // Spreads the slabs evenly from -50 to 50 degrees: three give -50, 0 and 50, five give
        // steps of 25. The division needs at least two slabs, and the smallest count here is
        // three.
        float a = -spread * 0.5f + spread * static_cast<float>(i) / static_cast<float>(slabs - 1);
        // Turning first and lifting by 0.12 afterwards makes the slabs fan out from one point,
        // with their lower ends 0.12 away from it.
        glm::mat4 t = turned(a, {0, 0, 1}) * at({0, 0.12f, 0});
        books.push(t * at({0, 0.5f * hs, 0})).box({0.22f, 1.f * hs, 0.5f}).pop();
        spines.push(t * at({0, 0.5f * hs, -0.26f})).box({0.08f, 0.9f * hs, 0.03f}).pop();
    }
    MeshBuilder base;
    base.cylinder(0.55f, 0.45f, 0.2f, 8);
    m.part(base, "base", {PorcelainShade()});
    auto& fan = m.pivot("fan", {0, 0.1f, 0});
    m.part(fan, books, "slabs", {Porcelain()});
    m.part(fan, spines, "spines", {LampBlue()});
    // The cover over the spines hides the part beyond the fill: its u runs up each spine.
    MeshBuilder coverBuilder;
    // The angles must match those of the slabs above. Each cover box is slightly wider and longer
    // than its spine and its front lies 0.003 further out, so it can hide the spine at every edge.
    for (int i = 0; i < slabs; ++i) {
        float a = -spread * 0.5f + spread * static_cast<float>(i) / static_cast<float>(slabs - 1);
        coverBuilder.push(turned(a, {0, 0, 1}) * at({0, 0.12f + 0.5f * hs, -0.268f}))
            .box({0.1f, 0.92f * hs, 0.02f})
            .pop();
    }
    auto coverMesh = coverBuilder.build(kSpinesCover);
    std::vector<glm::vec2> uvs;
    // The distance from the fan's centre gives u. A cover box runs from 0.12 + 0.04 * hs to 0.12 +
    // 0.96 * hs, which maps to 0 and 1. Its corners lie off the centre line and so a little
    // further away: at hs = 1 a top corner is at about 1.081 instead of 1.08, and the clamp cuts
    // it back to 1.
    for (glm::vec3 p : coverMesh->positions())
        uvs.push_back(
            {std::clamp((glm::length(glm::vec2(p.x, p.y)) - 0.12f - 0.04f * hs) / (0.92f * hs), 0.f, 1.f), 0.5f});
    coverMesh->setUvs(std::move(uvs));
    // Made by hand because part builds its mesh straight from a builder, and this one needs its
    // own texture coordinates first. It must hang from the fan, in whose space the boxes were laid
    // out.
    auto& cover = Engine::createObject(kSpinesCover, &fan);
    cover.addComponent<MeshRenderer>(coverMesh, Cover(kPorcelainDark, true));
    cover.addComponent<LibraryFillIndicatorController>();
    crown(m, LampBlue());
}

void sentry(Model& m) {
    float hs = heightScale(m) * (m.small() ? 0.85f : 1.f);
    MeshBuilder tower;
    tower.prism(6, 0.3f, 0.9f * hs).translate({0, 0.9f * hs, 0}).prism(6, 0.26f, 0.06f);
    m.part(tower, "tower", {SecurityBody()});
    auto& head = m.pivot("head", {0, 0.96f * hs, 0});
    m.part(head, MeshBuilder().prism(6, 0.2f, 0.3f), "lantern", {DefenderLight()});
    m.part(head, MeshBuilder().translate({0, 0.3f, 0}).cylinder(0.44f, 0, 0.38f, 6), "roof", {SecurityBody()});
    // These spins are set one by one because turns fixes the select turn at 0.8 seconds. Here 720
    // degrees a second for 0.5 seconds makes one whole turn, and the attack spin ends by itself
    // after 1.5 seconds.
    spin(head, {0, 20, 0}, NetNodeAnimGroup::idle);
    spin(head, {0, 720, 0}, NetNodeAnimGroup::select, 0.5f);
    spin(head, {0, 540, 0}, NetNodeAnimGroup::attack, 1.5f);
    crown(m, DefenderLight());
}

void turret(Model& m) {
    float k = m.small() ? 0.85f : 1.f;
    float hs = heightScale(m);
    m.part(MeshBuilder().cylinder(0.42f, 0.36f, 0.28f * hs, 8), "mount", {SecurityBody()});
    // The controller aims the centre's -y axis; the gun inside it points its barrels along its own -z.
    auto& centre = m.pivot(kCentre, {0, 0.28f * hs, 0});
    // At rest the gun looks past the viewer's left.
    centre.setLocalRotation(glm::angleAxis(glm::radians(-115.f), glm::vec3(0, 1, 0)) *
                            glm::angleAxis(glm::radians(90.f), glm::vec3(1, 0, 0)));
    // This turn of -90 degrees undoes the 90 degrees about x in the centre's rest pose. The gun
    // thus stands upright, and its -z lines up with the centre's -y, the axis that is aimed.
    auto& gun = m.pivot("gun", {0, 0, 0}, &centre);
    gun.setLocalEulerAngles({-90, 0, 0});
    // The small size goes on the gun, so the centre that the controller turns keeps a scale of 1.
    gun.setLocalScale(glm::vec3(k));
    MeshBuilder body;
    body.push(at({0, 0, 0.1f})).wedge({0.7f, 0.5f, 0.8f}).pop();
    body.push(at({0, 0.25f, -0.3f})).box({0.72f, 0.5f, 0.2f}).pop();
    m.part(gun, body, "wedge", {SecurityBody()});
    MeshBuilder barrels, muzzles;
    for (int side = -1; side <= 1; side += 2) {
        // The turn of -90 degrees lays the cylinder's +y along -z. A barrel starts at z = -0.3 and
        // is 0.7 long, so its muzzle begins at z = -1.
        glm::mat4 t = at({0.16f * static_cast<float>(side), 0.32f, -0.3f}) * turned(-90, {1, 0, 0});
        barrels.push(t).cylinder(0.06f, 0.06f, 0.7f, 8).pop();
        muzzles.push(t * at({0, 0.7f, 0})).cylinder(0.075f, 0.075f, 0.06f, 8).pop();
    }
    m.part(gun, barrels, "barrels", {PorcelainShade()});
    m.part(gun, muzzles, "muzzles", {DefenderLight()});
    // The select turn is on the gun and not on the centre, whose rotation belongs to the aiming
    // controller. 600 degrees a second for 0.6 seconds is one whole turn.
    spin(gun, {0, 360 / 0.6f, 0}, NetNodeAnimGroup::select, 0.6f);
    crown(m, DefenderLight());
}

void blackIce(Model& m) {
    int shards = m.repeats(3, 5, 7);
    float hs = heightScale(m) * (m.small() ? 0.85f : 1.f);
    auto& cluster = m.pivot("shards", {0, 0, 0});
    MeshBuilder ice, edges;
    for (int i = 0; i < shards; ++i) {
        // The first shard stands upright in the middle, and the others circle it 0.3 out, leaning
        // 18 degrees outwards. With five shards they stand at 72, 144, 216 and 288 degrees and are
        // 1.05, 1.2, 0.9 and 1.05 high before hs, so the ring looks uneven but is the same on
        // every build.
        float a = 360.f * static_cast<float>(i) / static_cast<float>(shards);
        float h = (i == 0 ? 1.5f : 0.9f + 0.15f * static_cast<float>(i % 3)) * hs;
        glm::mat4 t = i == 0 ? glm::mat4(1) : turned(a) * at({0, 0, 0.3f}) * turned(18, {1, 0, 0});
        ice.push(t).cylinder(0.14f, 0.02f, h, 4).pop();
        edges.push(t * at({0, h * 0.02f, 0})).cylinder(0.15f, 0.15f, 0.03f, 4, false).pop();
    }
    m.part(cluster, ice, "ice", {SecurityBody()});
    m.part(cluster, edges, "edges", {DefenderLight()});
    spin(cluster, {0, 15, 0}, NetNodeAnimGroup::idle);
    spin(cluster, {0, 360 / 0.8f, 0}, NetNodeAnimGroup::select, 0.8f);
    spin(cluster, {0, 240, 0}, NetNodeAnimGroup::attack).dontReturnToIdle = true;
    crown(m, DefenderLight());
}

void guardian(Model& m) {
    float k = m.small() ? 0.85f : 1.f;
    float hs = heightScale(m);
    auto& body = m.pivot("body", {0, 0.05f, 0});
    // Shield, inset and wings hang from the body and share its scale and select turn. The foot is
    // added to the model's root, so it keeps its size and stays still.
    body.setLocalScale(glm::vec3(k, k * hs, k));
    const glm::vec2 shield[] = {{-0.38f, 1.2f}, {0.38f, 1.2f}, {0.36f, 0.55f}, {0, 0.1f}, {-0.36f, 0.55f}};
    m.part(body, MeshBuilder().extrude(shield, 0.16f), "shield", {Porcelain()});
    const glm::vec2 inset[] = {{-0.2f, 1.05f}, {0.2f, 1.05f}, {0.19f, 0.65f}, {0, 0.35f}, {-0.19f, 0.65f}};
    m.part(body, MeshBuilder().translate({0, 0, -0.06f}).extrude(inset, 0.08f), "inset", {LampBlue()});
    for (int side = -1; side <= 1; side += 2) {
        auto& wing = m.pivot("wing", {0.42f * static_cast<float>(side), 0.7f, 0.05f}, &body);
        const glm::vec2 w[] = {{0, -0.3f}, {0.22f * static_cast<float>(side), 0.05f}, {0, 0.45f}};
        m.part(wing, MeshBuilder().extrude(w, 0.08f), "wing", {PorcelainShade()});
        // On attack the wings swing in opposite directions, 40 degrees a second for 0.5 seconds,
        // which is 20 degrees each.
        spin(wing, {0, 0, 40.f * static_cast<float>(side)}, NetNodeAnimGroup::attack, 0.5f);
    }
    m.part(MeshBuilder().cylinder(0.3f, 0.22f, 0.12f, 8), "foot", {PorcelainShade()});
    spin(body, {0, 360 / 0.8f, 0}, NetNodeAnimGroup::select, 0.8f);
    crown(m, LampBlue());
}

void codeGate(Model& m) {
    float hs = heightScale(m);
    float w = m.small() ? 0.5f : 0.62f;
    MeshBuilder gate;
    for (int side = -1; side <= 1; side += 2)
        gate.push(at({w * static_cast<float>(side), 0.65f * hs, 0})).box({0.2f, 1.3f * hs, 0.3f}).pop();
    gate.push(at({0, 1.36f * hs, 0})).box({w * 2 + 0.42f, 0.14f, 0.42f}).pop();
    gate.push(at({0, 1.47f * hs, 0})).box({w * 2 + 0.2f, 0.08f, 0.32f}).pop();
    m.part(gate, "posts", {Porcelain()});
    int bars = m.repeats(3, 4, 5);
    auto& grille = m.pivot("bars", {0, 0, 0});
    MeshBuilder b;
    for (int i = 0; i < bars; ++i) {
        // Spreads the bars evenly between the posts, 0.12 in from each post's centre. With w =
        // 0.62 and four bars they stand at -0.5, -0.17, 0.17 and 0.5. The division by bars - 1
        // relies on the count being at least 3.
        float x = -w + 0.12f + (2 * w - 0.24f) * static_cast<float>(i) / static_cast<float>(bars - 1);
        b.push(at({x, 0.62f * hs, 0})).box({0.045f, 1.2f * hs, 0.045f}).pop();
    }
    m.part(grille, b, "bars", {LampBlue()});
    crown(m, LampBlue());
}

void scanner(Model& m) {
    float hs = heightScale(m) * (m.small() ? 0.88f : 1.f);
    MeshBuilder mast;
    mast.cylinder(0.3f, 0.22f, 0.16f, 8).translate({0, 0.16f, 0}).cylinder(0.08f, 0.07f, 0.55f * hs, 8);
    m.part(mast, "mast", {PorcelainShade()});
    auto& centre = m.pivot(kCentre, {0, 0.75f * hs, 0});
    // The controller turns the centre's +x axis to what the dish looks at.
    auto& dish = m.pivot("dish", {0, 0, 0}, &centre);
    // Tips the bowl's axis from +y towards +x, to 30 degrees above the horizontal. As the
    // controller turns the centre by its +x axis, the opening faces the target while looking
    // slightly upwards.
    dish.setLocalEulerAngles({0, 0, -60});
    m.part(dish, MeshBuilder().cylinder(0.12f, 0.62f, 0.22f, 20), "bowl", {Porcelain()});
    m.part(dish, MeshBuilder().translate({0, 0.22f, 0}).ring(0.6f, 0.66f, 0.04f, 32), "rim", {LampViolet()});
    MeshBuilder feed;
    feed.cylinder(0.02f, 0.02f, 0.48f, 5).translate({0, 0.48f, 0}).octahedron(0.07f);
    // Must keep the name "feed": the lookup further down finds this part by it and dereferences
    // the result.
    m.part(dish, feed, "feed", {LampViolet()});
    spin(centre, {0, 25, 0}, NetNodeAnimGroup::idle);
    // Selected it turns to the viewer and, reporting, to what it found (the controller); the feed spins meanwhile.
    auto& feedPivot = *dish.findChild("feed");
    spin(feedPivot, {0, 720, 0}, NetNodeAnimGroup::select, 0.8f);
    spin(feedPivot, {0, 540, 0}, NetNodeAnimGroup::attack).dontReturnToIdle = true;
    crown(m, LampViolet());
}

// Hovering AI bodies: the figure itself, its eye, a ready lamp and the mount of its avatar.
SceneObject& hover(Model& m, float height) {
    // The returned pivot is the one the AI shapes scale and spin. Foot, light band and avatar
    // mount go on the model's root instead, so they keep their size and do not turn with the body.
    auto& h = m.pivot("hover", {0, height, 0});
    MeshBuilder foot;
    foot.cylinder(0.34f, 0.18f, 0.18f, 6);
    m.part(foot, "foot", {PorcelainShade()});
    // The lamp is the second slot of the foot's light band.
    MeshBuilder band;
    band.submesh(0).translate({0, 0.18f, 0}).ring(0.2f, 0.26f, 0.03f, 6);
    band.submesh(1).translate({0, 0.2f, 0}).cylinder(0.14f, 0.14f, 0.04f, 6);
    // The order follows the submeshes: the dark ring is slot 0 and the lamp slot 1. The displays
    // step points the ready indicator at slot 1, so both must change together.
    m.part(band, kReadyLamp, {PorcelainDark(), LampViolet()});
    m.pivot(kAvatarMount, {0, height + 0.9f, 0});
    return h;
}

void aiOffensive(Model& m) {
    float k = m.small() ? 0.85f : 1.f;
    auto& h = hover(m, 0.95f * heightScale(m));
    h.setLocalScale(glm::vec3(k));
    m.part(h, MeshBuilder().scale({1, 1.3f, 1}).octahedron(0.3f), "body", {Porcelain()});
    for (int side = -1; side <= 1; side += 2) {
        const glm::vec2 wing[] = {{0.12f * static_cast<float>(side), 0.1f},
                                  {0.85f * static_cast<float>(side), 0.55f},
                                  {0.55f * static_cast<float>(side), 0.05f},
                                  {0.2f * static_cast<float>(side), -0.2f}};
        m.part(h, MeshBuilder().extrude(wing, 0.07f), "wing", {PorcelainShade()});
    }
    m.part(h, MeshBuilder().translate({0, 0.02f, -0.24f}).octahedron(0.09f), "eye", {LampViolet()});
    // Zero speeds leave just the select turn, with an idle spin that stands still, so at rest the
    // wings and the eye keep facing the front.
    turns(h, {0, 1, 0}, 0, 0);
    // Turns the body about z by 30 * 0.6 = 18 degrees, a short bank to one side when it attacks.
    spin(h, {0, 0, 30}, NetNodeAnimGroup::attack, 0.6f);
    crown(m, LampViolet());
}

void aiDefensive(Model& m) {
    float k = m.small() ? 0.85f : 1.f;
    auto& h = hover(m, 0.95f * heightScale(m));
    h.setLocalScale(glm::vec3(k));
    m.part(h, MeshBuilder().dodecahedron(0.3f), "body", {Porcelain()});
    auto& arcs = m.pivot("arcs", {0, 0, 0}, &h);
    arcs.setLocalEulerAngles({90, 0, 0});
    MeshBuilder a;
    for (int i = 0; i < 4; ++i)
        a.push(turned(90.f * static_cast<float>(i) + 10.f)).ring(0.5f, 0.6f, 0.08f, 10, 70).pop();
    m.part(arcs, a, "arcs", {PorcelainShade()});
    m.part(h, MeshBuilder().translate({0, 0, -0.27f}).octahedron(0.08f), "eye", {LampViolet()});
    // The turning is on the arcs' own pivot, so the body and its eye keep facing the front while
    // the arcs move round them.
    turns(arcs, {0, 1, 0}, 35, 200);
    crown(m, LampViolet());
}

void aiStealth(Model& m) {
    float k = m.small() ? 0.85f : 1.f;
    auto& h = hover(m, 1.0f * heightScale(m));
    h.setLocalScale(glm::vec3(k));
    std::vector<glm::vec2> crescent;
    constexpr int kSteps = 14;
    // One arc is walked forwards and the next backwards, so the outline goes on from the end of
    // the first arc instead of jumping across. Both loops include their last step, which gives 15
    // points each.
    for (int i = 0; i <= kSteps; ++i) {
        float a = glm::radians(-150.f + 300.f * static_cast<float>(i) / kSteps);
        crescent.push_back({-0.55f * std::cos(a), 0.55f * std::sin(a)});
    }
    for (int i = kSteps; i >= 0; --i) {
        float a = glm::radians(-118.f + 236.f * static_cast<float>(i) / kSteps);
        crescent.push_back({-0.2f - 0.42f * std::cos(a), 0.42f * std::sin(a)});
    }
    m.part(h, MeshBuilder().extrude(crescent, 0.16f), "crescent", {Porcelain()});
    m.part(h, MeshBuilder().translate({0.22f, 0.05f, 0}).octahedron(0.1f), "eye", {LampViolet()});
    spin(h, {0, 20, 0}, NetNodeAnimGroup::idle);
    spin(h, {0, 360 / 0.8f, 0}, NetNodeAnimGroup::select, 0.8f);
    crown(m, LampViolet());
}

SceneObject& plainBlock(Model& m) {
    m.part(MeshBuilder().translate({0, 0.4f, 0}).box(glm::vec3(0.7f, 0.8f, 0.7f)), "block", {PorcelainShade()});
    return m.root;
}

constexpr float kBobHeight = 0.04f;
constexpr float kBobSeconds = 4;

template <class Controller> Controller& controller(SceneObject& root) {
    return root.addComponent<Controller>();
}

// For controllers that turn part of the model themselves. The pivot is found by name, so the shape
// function must have made one called kCentre first, as scanner and turret do.
template <class Controller> void aiming(SceneObject& root) {
    auto& c = controller<Controller>(root);
    c.manipulateRotation = true;
    c.centerTransform = root.findDescendant(kCentre);
}

} // namespace

// These are the same types that Build has a shape function for. A new type belongs in both
// switches; listed here alone, it would be reported as modelled but drawn as the plain block.
bool HasModel(NetNodeType type) {
    switch (type) {
    case NetNodeType::Core:
    case NetNodeType::Connection:
    case NetNodeType::Farm:
    case NetNodeType::Database:
    case NetNodeType::BitcoinMine:
    case NetNodeType::BitcoinMixer:
    case NetNodeType::SecurityUnit1:
    case NetNodeType::SecurityUnit2:
    case NetNodeType::SecurityUnit3:
    case NetNodeType::Scanner:
    case NetNodeType::CodeGate:
    case NetNodeType::Compiler:
    case NetNodeType::Evolver:
    case NetNodeType::Library:
    case NetNodeType::SecurityUnit4:
    case NetNodeType::AIOffensive:
    case NetNodeType::AIDefensive:
    case NetNodeType::AIStealth:
        return true;
    default:
        return false;
    }
}

// Every renderer swaps to the attacker's, stunned and wraithed looks in fights: lamps to the attacker's light,
// bodies to the attacker's porcelain; stunned and wraithed take the fight's shared materials.
void rematerialisers(SceneObject& root) {
    // Collects the whole tree at once, so it has to run after the shape is complete. The mixer's
    // fill bands are inactive by then and would be missed by a search that skips inactive objects.
    std::vector<MeshRenderer*> renderers;
    root.getComponentsInChildren(renderers, true);
    for (MeshRenderer* r : renderers) {
        auto& swap = r->object().addComponent<AdditionalVisualRematerialer>();
        // One flag for each material slot, and at least one even when the renderer has no material
        // yet. The attacker list gets one entry for each shared material in slot order, so a lamp
        // in slot 1 is still a lamp after the swap. An empty slot counts as body.
        swap.rematerialize.assign(static_cast<size_t>(std::max(1, r->materialCount())), true);
        for (const Mat& m : r->sharedMaterials())
            swap.attackerNodeMaterial.push_back(m && m->shader() == "Emissive" ? AttackerLight() : AttackerPorcelain());
    }
}

void displays(NetNodeType type, SceneObject& root) {
    switch (type) {
    case NetNodeType::Database: {
        auto& fill = root.addComponent<StorageFillIndicatorController_Database>();
        fill.emptyState = LampOff();
        fill.fullState = LampGold();
        // Counts up until a number is missing, so it fits whatever number of drums the level gave
        // and keeps the bands in order from the bottom. The database hands over renderers, as its
        // bands change material, while the mixer below hands over whole objects.
        for (int i = 0;; ++i) {
            SceneObject* o = root.findDescendant(std::string(kFillPrefix) + std::to_string(i));
            if (!o) break;
            fill.fillStates.push_back(o->getComponent<MeshRenderer>());
        }
        break;
    }
    case NetNodeType::BitcoinMixer: {
        auto& fill = root.addComponent<StorageFillIndicatorController_Mixer>();
        for (int i = 0;; ++i) {
            SceneObject* o = root.findDescendant(std::string(kFillPrefix) + std::to_string(i));
            if (!o) break;
            fill.fillStates.push_back(o);
        }
        break;
    }
    case NetNodeType::AIOffensive:
    case NetNodeType::AIDefensive:
    case NetNodeType::AIStealth: {
        auto& ai = root.addComponent<AINodeAdditionalVisuals>();
        if (SceneObject* lamp = root.findDescendant(kReadyLamp))
            ai.aiReadyIndicatorRenderer = lamp->getComponent<MeshRenderer>();
        // The lamp's slot in the foot's light band, as hover laid it out; slot 0 is the dark ring.
        ai.aiReadyIndicatorMatId = 1;
        ai.aiFightReadyMaterial = LampViolet();
        ai.aiNotFightReadyMaterial = LampOff();
        break;
    }
    default:
        break;
    }
}

SceneObject& Build(NetNodeType type, int level, SceneObject* parent) {
    auto& root = Engine::createObject("model", parent);
    // Models bob gently on their own pivot, so that the node's look may place the model where it wants.
    auto& floating = Engine::createObject("float", &root);
    // A level of 0 or less is built as level 1. There is no upper limit here, as levels from
    // kTallFromLevel on share one shape.
    Model m{floating, std::max(1, level)};
    switch (type) {
    case NetNodeType::Core:
        core(m);
        break;
    case NetNodeType::Connection:
        connection(m);
        break;
    case NetNodeType::Farm:
        farm(m);
        break;
    case NetNodeType::Database:
        database(m);
        break;
    case NetNodeType::BitcoinMine:
        bitcoinMine(m);
        break;
    case NetNodeType::BitcoinMixer:
        bitcoinMixer(m);
        break;
    case NetNodeType::SecurityUnit1:
        sentry(m);
        break;
    case NetNodeType::SecurityUnit2:
        blackIce(m);
        break;
    case NetNodeType::SecurityUnit3:
        guardian(m);
        break;
    case NetNodeType::Scanner:
        scanner(m);
        break;
    case NetNodeType::CodeGate:
        codeGate(m);
        break;
    case NetNodeType::Compiler:
        compiler(m);
        break;
    case NetNodeType::Evolver:
        evolver(m);
        break;
    case NetNodeType::Library:
        library(m);
        break;
    case NetNodeType::SecurityUnit4:
        turret(m);
        break;
    case NetNodeType::AIOffensive:
        aiOffensive(m);
        break;
    case NetNodeType::AIDefensive:
        aiDefensive(m);
        break;
    case NetNodeType::AIStealth:
        aiStealth(m);
        break;
    default:
        plainBlock(m);
        break;
    }
    auto& bob = floating.addComponent<SimpleAnim>();
    bob.translation = SimpleAnim::SimpleAnimItem(0, 0);
    bob.translation.applyTransform = true;
    // Rises from 0 to kBobHeight halfway and back to 0. Start and end agree in height and slope,
    // so the four second loop repeats without a jerk.
    bob.translation.y = Curve({{0, 0, 0, 0}, {0.5f, kBobHeight, 0, 0}, {1, 0, 0, 0}});
    bob.loopDuration = kBobSeconds;
    // Gives an offset of 0, 1, 2 or 3 by type, so that different types tend not to rise and sink
    // in step. Nodes of one type share the same offset.
    bob.startOffset = static_cast<float>(static_cast<int>(type) % 4);
    // Needs the finished shape. The displays step follows for the same reason, as it finds the
    // bands and lamps by name.
    rematerialisers(root);
    displays(type, root);
    // Every model gets exactly one animation controller, on the outer root and not on the floating
    // child. Types without a special one, the plain block included, take the general controller.
    switch (type) {
    case NetNodeType::SecurityUnit1:
        controller<NetNodeSimpleAnimController_Sentry>(root);
        break;
    case NetNodeType::SecurityUnit2:
        controller<NetNodeSimpleAnimController_BlackIce>(root);
        break;
    case NetNodeType::Scanner:
        aiming<NetNodeSimpleAnimController_Scanner>(root);
        break;
    case NetNodeType::SecurityUnit4:
        aiming<NetNodeSimpleAnimController_Turret>(root);
        break;
    case NetNodeType::AIOffensive:
    case NetNodeType::AIDefensive:
    case NetNodeType::AIStealth:
        controller<NetNodeSimpleAnimController_AIs>(root);
        break;
    default:
        controller<NetNodeSimpleAnimController>(root);
        break;
    }
    return root;
}

} // namespace zq::NodeModels

namespace zq::NodeModels {

namespace {
// Does what Model::part does, for pieces that have no level and therefore no Model.
SceneObject& plinthPart(SceneObject& parent, const MeshBuilder& b, const char* name, std::vector<Mat> materials) {
    auto& o = Engine::createObject(name, &parent);
    auto& r = o.addComponent<MeshRenderer>();
    r.setMesh(b.build(name));
    r.setSharedMaterials(std::move(materials));
    return o;
}
} // namespace

SceneObject& NeutralPlinth(SceneObject* parent) {
    auto& o = Engine::createObject("disc", parent);
    MeshBuilder b;
    // The disc fills the height from 0 to kPlinthTop, where the model stands. The second cylinder
    // hangs below it and narrows from 0.92 to 0.08 at a depth of 0.6.
    b.cylinder(kPlinthRadius, kPlinthRadius, kPlinthTop, 40)
        .translate({0, -0.6f, 0})
        .cylinder(0.08f, 0.92f, 0.6f, 40, false);
    plinthPart(o, b, "body", {PlinthBody()});
    return o;
}

SceneObject& AttackerPlinth(SceneObject* parent) {
    auto& o = Engine::createObject("diamond", parent);
    MeshBuilder b;
    b.prism(4, 1.25f, kPlinthTop + 0.04f).translate({0, -0.7f, 0}).cylinder(0.08f, 1.15f, 0.7f, 4, false);
    plinthPart(o, b, "body", {AttackerBody()});
    return o;
}

SceneObject& DefenderPlinth(SceneObject* parent) {
    auto& o = Engine::createObject("star", parent);
    auto star = MeshBuilder::starOutline(8, 1.35f, 0.95f);
    MeshBuilder b;
    // An extruded outline stands upright in x and y, so a quarter turn about x lays the star flat.
    // It is placed around half the plinth's height and made 0.02 thicker than kPlinthTop.
    b.push(at({0, kPlinthTop * 0.5f, 0})).rotate(90, {1, 0, 0}).extrude(star, kPlinthTop + 0.02f).pop();
    b.translate({0, -0.6f, 0}).cylinder(0.08f, 0.9f, 0.6f, 16, false);
    plinthPart(o, b, "body", {DefenderBody()});
    return o;
}

void Spin(SceneObject& o, glm::vec3 degreesPerSecond) {
    // A constant turn, outside the animation groups, which the node previews keep.
    o.addComponent<Rotate_Constant>().rotateSpeed = degreesPerSecond;
}

// Moves the object from y0 to y1 at an even speed and then starts again from y0, with no way back
// down in between. From 0 to 2 in 4 seconds it climbs 0.5 a second. If the two heights differ, the
// restart is a jump.
void Rise(SceneObject& o, float y0, float y1, float seconds) {
    auto& a = o.addComponent<SimpleAnim>();
    a.translation = SimpleAnim::SimpleAnimItem(0, 0);
    a.translation.applyTransform = true;
    a.translation.y = Curve::linear(0, y0, 1, y1);
    a.loopDuration = seconds;
}

} // namespace zq::NodeModels
