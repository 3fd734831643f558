#include "scenes/models/NodeLooks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "devtools/AudioVolumeController.h"
#include "devtools/FadeOutOverlayMusicAfterStart.h"
#include "devtools/OverlayMusicPlanner.h"
#include "devtools/PlaylistPlayAfterStart.h"
#include "devtools/SceneRenderSettings.h"
#include "fight/NetFightControls.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "network/tables/NetNodeProperties.h"
#include "network/tables/NetNodeSettings.h"
#include "network/visuals/AffiliationIndicator.h"
#include "network/visuals/ConnectionSlotsIndicator.h"
#include "network/visuals/FirewallIndicator.h"
#include "network/visuals/InstalledProgramsIndicator.h"
#include "network/visuals/LevelIndicator.h"
#include "network/visuals/NetEdgeVisualManager.h"
#include "network/visuals/NetNodeVisualProperties.h"
#include "network/visuals/SUBufferIndicator.h"
#include "network/visuals/ShaderValues.h"
#include "platform/device/Display.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Pool.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/Widget.h"
#include "programs/NetProgramSettings.h"
#include "scenes/models/NodeEffects.h"
#include "scenes/models/NodeIcons.h"
#include "scenes/models/NodeLook.h"
#include "scenes/models/NodeModels.h"
#include "scenes/models/Skins.h"
#include "scenes/programs/ProgramLooks.h"
#include "services/skins/SkinManager.h"

namespace zq::NodeLooks {

using namespace NodeLook;
using Mat = std::shared_ptr<Material>;

namespace {

MeshRenderer& renderer(SceneObject& parent, const char* name, std::shared_ptr<Mesh> mesh, std::vector<Mat> mats) {
    auto& o = Engine::createObject(name, &parent);
    auto& r = o.addComponent<MeshRenderer>();
    r.setMesh(std::move(mesh));
    r.setSharedMaterials(std::move(mats));
    return r;
}

// A flat band in the xz plane between two radii over an arc, its u running along the arc from 0 to 1 (or from
// the inside out when `radial`): a cover drawn with the cutoff ramp then hides the part beyond the fill.
std::shared_ptr<Mesh> band(float inner, float outer, float startDeg, float sweepDeg, float y, int segments,
                           bool radial) {
    std::vector<glm::vec3> p;
    std::vector<glm::vec3> n;
    std::vector<glm::vec2> uv;
    std::vector<uint32_t> idx;
    for (int i = 0; i <= segments; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(segments);
        float a = glm::radians(startDeg + sweepDeg * t);
        glm::vec3 dir{std::cos(a), 0, std::sin(a)};
        p.push_back(dir * inner + glm::vec3(0, y, 0));
        p.push_back(dir * outer + glm::vec3(0, y, 0));
        n.push_back({0, 1, 0});
        n.push_back({0, 1, 0});
        uv.push_back({radial ? inner / outer : t, 0.5f});
        uv.push_back({radial ? 1.f : t, 0.5f});
        if (i < segments) {
            auto k = static_cast<uint32_t>(i * 2);
            idx.insert(idx.end(), {k, k + 2, k + 1, k + 1, k + 2, k + 3});
        }
    }
    auto mesh = Mesh::create("band");
    mesh->setPositions(std::move(p));
    mesh->setNormals(std::move(n));
    mesh->setUvs(std::move(uv));
    mesh->setIndices(std::move(idx));
    return mesh;
}

Mat cover(glm::vec4 color, bool lit = false) {
    return Cover(color, lit);
}

Mat sideArc(glm::vec4 color) {
    auto m = cover(color * glm::vec4(0.45f, 0.45f, 0.45f, 1));
    return m;
}

// A number in the look's display face; size in text pixels, scale in world units per pixel.
TextMesh& label(SceneObject& parent, glm::vec3 at, float size, float scale) {
    auto& o = Engine::createObject("label", &parent);
    o.setLocalPosition(at);
    auto& text = o.addComponent<TextMesh>();
    TextStyle style;
    style.face = Theme::Type::kDisplayFace;
    style.size = size;
    text.setStyle(style);
    text.setCharacterSize(scale);
    return text;
}

// --- side, level and slots --------------------------------------------------------------------------------------

SceneObject& affiliationTemplate(SceneObject* parent) {
    auto& o = Engine::createObject("affiliation", parent);
    auto& ind = o.addComponent<AffiliationIndicator>();
    SceneObject& disc = NodeModels::NeutralPlinth(&o);
    SceneObject& diamond = NodeModels::AttackerPlinth(&o);
    SceneObject& star = NodeModels::DefenderPlinth(&o);
    for (SceneObject* shape : {&disc, &diamond, &star}) {
        auto* body = shape->findChild("body")->getComponent<MeshRenderer>();
        ind.indicator.push_back(body);
        ind.attackerMaterial.push_back(AttackerBody());
        ind.defenderMaterial.push_back(DefenderBody());
    }
    ind.neutralShape = &disc;
    ind.attackerShape = &diamond;
    ind.defenderShape = &star;
    diamond.setActive(false);
    star.setActive(false);
    // The ring: a dark seat and, in slot 1, the lit rim that shows the state. Thin and seen from above, as near as
    // the cameras come: 32 segments draw it as round as more would, and neither shows its underside.
    constexpr int kRingSegments = 32;
    MeshBuilder ring;
    ring.submesh(0)
        .translate({0, NodeModels::kPlinthTop - 0.01f, 0})
        .ring(1.0f, 1.08f, 0.03f, kRingSegments, 360, false);
    ring.submesh(1)
        .translate({0, NodeModels::kPlinthTop + 0.015f, 0})
        .ring(1.02f, 1.06f, 0.02f, kRingSegments, 360, false);
    auto& r = renderer(o, "ring", ring.build("ring"), {PorcelainDark(), PlinthRim()});
    ind.nodeRing = &r;
    ind.attackerRingMaterial = AttackerLight();
    ind.defenderRingMaterial = DefenderRimLight();
    // The level plate on the plinth's front is also the node's display.
    auto& plate = renderer(o, "plate", MeshBuilder().box({0.9f, 0.2f, 0.04f}).build("plate"), {PorcelainDark()});
    plate.object().setLocalPosition({0, NodeModels::kPlinthTop * 0.5f, -1.02f});
    ind.nodeDisplay = &plate;
    return o;
}

SceneObject& levelTemplate(SceneObject* parent) {
    auto& o = Engine::createObject("level", parent);
    auto& ind = o.addComponent<LevelIndicator>();
    // Well in front of the plate's face: nearer, the plate hides part of the number.
    ind.label = &label(o, {0, NodeModels::kPlinthTop * 0.5f, -1.12f}, 28, 0.0105f);
    return o;
}

// --- plates -----------------------------------------------------------------------------------------------------

// A plate under a node shows its figure (the level, or the firewall in a fight) and a pip for each connection it
// may have, lit for those it has. Plates are drawn in text pixels and turned to the camera, which looks along a
// plate's +z: what lies at a smaller z stands in front.
constexpr float kPlateHeight = 32, kPlateFrame = 2, kPlateCut = 6, kPlatePad = 10;
// A Library has four connections at most, every other node three.
constexpr int kPipsAtMost = 4;

// The fight's plates stand this much nearer the camera than where they belong (at most half way), shrunk to look
// the same, so that a node in front of theirs never covers them.
constexpr float kPlateLift = 12;

// Puts a plate that belongs at `at` with `scale` on the line from the camera to there, lifted towards the camera:
// on the screen it stays where it was and as large.
void liftTowardsCamera(SceneObject& plate, glm::vec3 at, glm::vec3 scale, const Camera& camera) {
    const glm::vec3 eye = camera.object().position();
    const float distance = glm::length(at - eye);
    const float lift = std::min(kPlateLift, distance / 2);
    if (camera.orthographic() || distance <= 0) {
        plate.setPosition(at - camera.object().forward() * lift);
        plate.setLocalScale(scale);
        return;
    }
    const float k = (distance - lift) / distance;
    plate.setPosition(eye + (at - eye) * k);
    plate.setLocalScale(scale * k);
}

// A rectangle in the xy plane, its corners at top left and bottom right cut like the panels'.
std::vector<glm::vec2> plateOutline(glm::vec2 size, float cut) {
    const float x = size.x / 2, y = size.y / 2;
    return {{-x + cut, y}, {x, y}, {x, -y + cut}, {x - cut, -y}, {-x, -y}, {-x, y - cut}};
}

std::shared_ptr<Mesh> plateFrame(float width) {
    return MeshBuilder().translate({0, 0, 2}).extrude(plateOutline({width, kPlateHeight}, kPlateCut), 1).build("plate");
}

std::shared_ptr<Mesh> plateFill(float width) {
    const glm::vec2 size = glm::vec2{width, kPlateHeight} - 2 * kPlateFrame;
    return MeshBuilder()
        .translate({0, 0, 1})
        .extrude(plateOutline(size, kPlateCut - kPlateFrame / 2), 1)
        .build("plate");
}

struct PlatePart {
    MeshRenderer* frame;
    MeshRenderer* fill;
};

PlatePart plateBody(SceneObject& plate, float width, Mat frame) {
    MeshRenderer& fill =
        renderer(plate, "fill", plateFill(width), {Unlit(glm::vec4(glm::vec3(Theme::Palette::kPanel), 1))});
    return {&renderer(plate, "frame", plateFrame(width), {std::move(frame)}), &fill};
}

// A row of pips in `row`, laid out by whoever shows them; the indicator on `holder`, where the node looks for it.
ConnectionSlotsIndicator& connectionPips(SceneObject& holder, SceneObject& row, std::shared_ptr<Mesh> pip) {
    auto& ind = holder.addComponent<ConnectionSlotsIndicator>();
    ind.freeSlotMaterial = Unlit(glm::vec4(glm::vec3(Theme::Palette::kLine), 1));
    ind.fullSlotMaterial = Lamp(Theme::Palette::kText);
    for (int i = 0; i < kPipsAtMost; ++i)
        ind.slotRenderers.push_back(&renderer(row, "pip", pip, {ind.freeSlotMaterial}));
    ind.Init();
    return ind;
}

// Puts the first `count` pips of a row in a line `step` apart, the first at x = 0.
void layOutPips(ConnectionSlotsIndicator& pips, int count, float step) {
    for (int i = 0; i < std::min(count, kPipsAtMost); ++i)
        if (auto* r = pips.slotRenderers[static_cast<size_t>(i)].get())
            r->object().setLocalPosition({static_cast<float>(i) * step, 0, 0});
}

// In the administration the level's figure, wherever the scene puts it and at its size, and the connection pips
// share a plate: the figure at the left, a dot for each connection to its right; the frame turns red with the
// figure while an upgrade may start. Without a figure, or with its figure hidden, the plate is not shown.
class LevelPlate : public Component {
public:
    static constexpr float kDotStep = 12, kGap = 8;
    Ref<NetNode> node;
    Ref<ConnectionSlotsIndicator> pips;
    Ref<SceneObject> body, row;
    Ref<MeshRenderer> frame, fill;
    Mat plainFrame, upgradableFrame;

    // Where the plate stands on the screen as its node stands now, in pixels; none while it is not shown.
    std::optional<Rect> seen(const Camera& camera) const {
        const TextMesh* figure = levelFigure();
        if (!figure || !body || !body->activeInHierarchy() || width_ < 0) return std::nullopt;
        const float pixel = figure->characterSize() * figure->object().lossyScale().x;
        const glm::vec3 right = camera.object().right(), up = camera.object().up();
        const glm::vec3 centre =
            figure->object().position() + right * ((width_ / 2 - kPlatePad - figureWidth_ / 2) * pixel);
        glm::vec2 lo(INFINITY), hi(-INFINITY);
        for (const float sx : {-1.f, 1.f})
            for (const float sy : {-1.f, 1.f}) {
                const glm::vec3 corner =
                    centre + right * (sx * width_ / 2 * pixel) + up * (sy * kPlateHeight / 2 * pixel);
                const glm::vec3 at = camera.worldToScreenPoint(corner);
                if (at.z <= camera.nearClipPlane()) return std::nullopt;
                lo = glm::min(lo, glm::vec2(at));
                hi = glm::max(hi, glm::vec2(at));
            }
        return Rect::fromMinMax(lo, hi);
    }

protected:
    void lateFrame() override {
        TextMesh* figure = levelFigure();
        // A hidden level indicator (a node window's preview copy hides it) takes its plate with it.
        const bool shown = figure && figure->object().activeInHierarchy() && !figure->text().empty() && pips;
        if (body && body->activeSelf() != shown) body->setActive(shown);
        if (!shown) return;
        Camera* camera = Camera::main();
        if (!camera) return;
        const glm::quat turn = camera->object().rotation();
        const float pixel = figure->characterSize() * figure->object().lossyScale().x;
        // Measured here: the figure lays itself out only when it is drawn.
        if (figure->text() != figureText_) {
            figureText_ = figure->text();
            figureWidth_ = Text::measure(figureText_, figure->style()).x;
        }
        const float figureWidth = figureWidth_;
        const int dots = pips->numVisibleSlots;
        const float width =
            2 * kPlatePad + figureWidth + (dots > 0 ? kGap + static_cast<float>(dots - 1) * kDotStep + 7 : 0);
        if (width != width_ || dots != dots_) {
            width_ = width;
            dots_ = dots;
            if (frame) frame->setMesh(plateFrame(width));
            if (fill) fill->setMesh(plateFill(width));
            layOutPips(*pips, dots, kDotStep);
            if (row) row->setLocalPosition({-width / 2 + kPlatePad + figureWidth + kGap + 3.5f, 0, -0.5f});
        }
        // The figure sits at the plate's left, a little in front of it.
        const float shift = width / 2 - kPlatePad - figureWidth / 2;
        object().setRotation(turn);
        object().setLocalScale(
            glm::vec3(pixel / std::max(object().parent() ? object().parent()->lossyScale().x : 1.f, 1e-6f)));
        object().setPosition(figure->object().position() + turn * glm::vec3(shift * pixel, 0, pixel));
        const bool upgradable = figure->material() && figure->material()->color() == LevelIndicator::kUpgradable;
        if (upgradable != upgradable_ && frame) {
            upgradable_ = upgradable;
            frame->setSharedMaterial(upgradable ? upgradableFrame : plainFrame);
        }
    }

private:
    TextMesh* levelFigure() const {
        if (!node || !node->visualProp || !node->visualProp->levelIndicator) return nullptr;
        return node->visualProp->levelIndicator->label.get();
    }
    float width_ = -1, figureWidth_ = 0;
    int dots_ = -1;
    std::string figureText_;
    std::optional<bool> upgradable_;
};

SceneObject& connectionSlotsTemplate(SceneObject* parent) {
    auto& o = Engine::createObject("level plate", parent);
    auto& look = o.addComponent<LevelPlate>();
    auto& body = Engine::createObject("body", &o);
    look.body = &body;
    look.node = parent ? parent->getComponent<NetNode>() : nullptr;
    look.plainFrame = Lamp(Theme::Palette::kLine);
    look.upgradableFrame = Lamp(LevelIndicator::kUpgradable);
    PlatePart part = plateBody(body, 2 * kPlatePad, look.plainFrame);
    look.frame = part.frame;
    look.fill = part.fill;
    auto dot = MeshBuilder().rotate(90, {1, 0, 0}).cylinder(3.5f, 3.5f, 1, 12).build("pip dot");
    auto& row = Engine::createObject("connection pips", &body);
    look.row = &row;
    look.pips = &connectionPips(o, row, dot);
    return o;
}

template <class Indicator>
SceneObject& pipsTemplate(SceneObject* parent, const char* name, int count, float radius, float y, Mat free, Mat full) {
    auto& o = Engine::createObject(name, parent);
    auto& ind = o.addComponent<Indicator>();
    ind.freeSlotMaterial = std::move(free);
    ind.fullSlotMaterial = std::move(full);
    auto pip = MeshBuilder().cylinder(0.07f, 0.07f, 0.05f, 8).build("pip");
    for (int i = 0; i < count; ++i) {
        // Pips sit in a row along the front, centred for any count.
        float a = glm::radians(-90.f + (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * 13.f);
        auto& r = renderer(o, "pip", pip, {ind.freeSlotMaterial});
        r.object().setLocalPosition({std::cos(a) * radius, y, std::sin(a) * radius});
        ind.slotRenderers.push_back(&r);
    }
    return o;
}

SceneObject& installedProgramsTemplate(SceneObject* parent) {
    return pipsTemplate<InstalledProgramsIndicator>(parent, "program slots", 8, 1.25f, -0.05f, PorcelainDark(),
                                                    AttackerLight());
}

// --- firewall and SU buffer -------------------------------------------------------------------------------------

// The fight's plate under a node: where it belongs in node units, its text pixel in node units and its width in
// text pixels; its connection bars hang under it to this many text pixels below its top edge.
constexpr glm::vec3 kFirewallPlateAt{0, 0.05f, -2.7f};
constexpr float kFirewallPlatePixel = 0.018f, kFirewallPlateWidth = 104, kFirewallPlateDrop = 42;
// However far out the camera frames a network, a plate's text pixel is drawn at least this many pixels of the
// reference height (720), so that its figure reads as the look's do: the plate then grows about its top edge, away
// from its own node.
constexpr float kFirewallPlateLeastPixel = 0.85f;
// A node's model in a fight, in node units: the firewall's arc around it, and the height of the tallest models (the
// Core's the tallest), which a model stands within.
constexpr float kFightModelRadius = 1.71f, kFightModelHeight = 2.5f, kFightCoreHeight = 3.5f;

// The firewall's figure stands on a small plate that repeats the side's shape: a ring for the neutral side, a
// diamond for the attacker's, a star for the defender's, framed in the side's colour; the connection pips stand
// under it. The plate follows the side that the indicator last showed.
class FirewallPlate : public Component {
public:
    // Where a node's model stands, as the space that its figure sweeps turning about the node's upright: how far its
    // parts reach from that line and how low and how high they stand over the node, in world units. A turning or
    // bobbing part thus stays inside, however it stands when the plates are laid out.
    struct Figure {
        float reach = 0, low = 0, high = 0;
    };
    static std::optional<Figure> figureOf(const NetNode& node) {
        const SceneObject* model = node.visualProp ? node.visualProp->additionalVisualCurrentLevel.get() : nullptr;
        if (!model || !model->activeInHierarchy()) return std::nullopt;
        std::vector<MeshRenderer*> parts;
        model->getComponentsInChildren(parts);
        const glm::vec3 base = node.object().position();
        std::optional<Figure> f;
        for (const MeshRenderer* part : parts) {
            if (!part->mesh()) continue;
            const glm::mat4 world = part->object().localToWorld();
            for (const glm::vec3& v : part->mesh()->positions()) {
                const glm::vec3 d = glm::vec3(world * glm::vec4(v, 1)) - base;
                const float reach = glm::length(glm::vec2(d.x, d.z));
                if (!f) f = Figure{reach, d.y, d.y};
                f->reach = std::max(f->reach, reach);
                f->low = std::min(f->low, d.y);
                f->high = std::max(f->high, d.y);
            }
        }
        return f;
    }
    static constexpr float kBarStep = 12;
    // The plate's width in its text pixels.
    float width = 0;
    Ref<FirewallIndicator> indicator;
    Ref<NetNode> node;
    Ref<ConnectionSlotsIndicator> pips;
    Ref<MeshRenderer> frame;
    std::array<Ref<SceneObject>, 3> shapes;
    std::array<Mat, 3> frameMaterials;

protected:
    void onCreate() override { layout().plates.emplace_back(this); }
    void lateFrame() override {
        const glm::vec3 at = belongs().first;
        if (Camera* camera = Camera::main()) {
            layOut(*camera);
            object().setRotation(camera->object().rotation());
            liftTowardsCamera(object(), laidOut_ ? placed_ : at, home_->second * grow_, *camera);
        }
        showConnections();
        if (!indicator || indicator->affiliation == shown_) return;
        shown_ = indicator->affiliation;
        const auto side = static_cast<size_t>(sideIndex(*shown_));
        for (size_t i = 0; i < shapes.size(); ++i)
            if (shapes[i]) shapes[i]->setActive(i == side);
        if (frame) frame->setSharedMaterial(frameMaterials[side]);
    }

private:
    static constexpr float kLeastScreenPixel = kFirewallPlateLeastPixel;

    // How much larger than made the plate at a point must be drawn for its text pixel to reach the least size.
    static float readableGrowth(const Camera& camera, glm::vec3 at, float pixel) {
        const glm::vec2 screen = Display::screenSize();
        if (camera.orthographic() || screen.y <= 0) return 1;
        const glm::vec3 up = camera.object().up();
        const float shown = camera.worldToScreenPoint(at + up * pixel).y - camera.worldToScreenPoint(at).y;
        const float least = kLeastScreenPixel * screen.y / UiRoot::kDefaultHeight;
        return shown > 0 && shown < least ? least / shown : 1.f;
    }

    // What a plate keeps clear on the screen, in its text pixels from its middle: its frame and the pips that hang
    // under it, and a gap to a model or to another plate beside it.
    static constexpr float kGap = 6, kAbove = kPlateHeight / 2 + 2, kBelow = kPlateHeight / 2 + 12;
    // A plate that must move goes at most a plate's width aside, a row or two down or part of a row up, and never
    // farther than its width from its own model, so that it still reads as its own node's; one that finds no place
    // clear of the other models so near looks this much farther aside and down.
    static constexpr int kRowsDown = 2;
    static constexpr float kRise = 0.5f, kStretch = 1.25f;
    static constexpr float kPlateWeight = 1000;
    // Besides the places just clear of something, a plate tries steps of this part of its reach aside or down.
    static constexpr int kSteps = 8;
    // The clear places a plate chooses among, nearest first; text pixels within which two places count as one;
    // how many choices the plates may try together before they settle for the places that cover least.
    static constexpr size_t kChoices = 32;
    static constexpr float kSamePlace = 8;
    static constexpr int kTries = 5000;
    // Views whose numbers differ by less than this part of them show the plates alike.
    static constexpr float kSameView = 1e-5f;

    struct Box {
        glm::vec2 lo, hi;
        // How much of the screen this box shares with another.
        float overlap(const Box& o) const {
            const glm::vec2 shared = glm::min(hi, o.hi) - glm::max(lo, o.lo);
            return shared.x > 0 && shared.y > 0 ? shared.x * shared.y : 0;
        }
        // How far this box stands from another, 0 where they touch.
        float apart(const Box& o) const { return glm::length(glm::max(glm::vec2(0), glm::max(o.lo - hi, lo - o.hi))); }
    };
    // Every fight plate, in the order the network made them, and what they were last laid out for.
    struct Layout {
        std::vector<Ref<FirewallPlate>> plates;
        int64_t frame = -1;
        std::vector<float> view;
    };
    static Layout& layout() {
        static Layout l;
        return l;
    }

    // Where the plate belongs in the world, and how long its text pixel is there.
    std::pair<glm::vec3, float> belongs() {
        if (!home_) home_ = std::pair{object().localPosition(), object().localScale()};
        const SceneObject* holder = object().parent();
        const glm::vec3 at = holder ? glm::vec3(holder->localToWorld() * glm::vec4(home_->first, 1)) : home_->first;
        const float pixel = home_->second.x * (holder ? glm::length(glm::vec3(holder->localToWorld()[0])) : 1.f);
        return {at, pixel};
    }

    // The plates are laid out together, once for each view of the network: each grows to read about its top edge,
    // and then stays where it belongs unless it would cover another node's model or another plate; then the plates
    // share out the nearest places beside, under or over their own nodes that clear the other models and one
    // another, or failing that each takes the one that covers least, another plate before a model.
    static void layOut(const Camera& camera) {
        Layout& l = layout();
        if (l.frame == Engine::frameCount()) return;
        l.frame = Engine::frameCount();
        std::erase_if(l.plates, [](const Ref<FirewallPlate>& p) { return !p; });
        std::vector<FirewallPlate*> shown;
        std::vector<float> view;
        auto note = [&](const auto& m) {
            const float* f = &m[0][0];
            view.insert(view.end(), f, f + sizeof(m) / sizeof(float));
        };
        note(camera.viewMatrix());
        note(camera.projectionMatrix());
        const Rect rect = camera.pixelRect();
        view.insert(view.end(), {rect.x, rect.y, rect.w, rect.h});
        for (const Ref<FirewallPlate>& p : l.plates) {
            if (!p->object().activeInHierarchy()) continue;
            shown.push_back(p.get());
            const auto [at, pixel] = p->belongs();
            view.insert(view.end(), {at.x, at.y, at.z, pixel});
        }
        for (const Ref<NetNode>& n : NetNodeManager::allNodes)
            if (n) note(n->object().localToWorld());
        // A camera that holds still still recomputes its matrices now and then, a last bit apart: that is the same
        // view, and laying the plates out again for it would cost a frame's time for nothing.
        auto same = [](float a, float b) { return std::fabs(a - b) <= kSameView * std::max(1.f, std::fabs(a)); };
        if (view.size() == l.view.size() && std::equal(view.begin(), view.end(), l.view.begin(), same)) return;
        l.view = std::move(view);

        const glm::vec3 right = camera.object().right(), up = camera.object().up();
        // Pixels on the screen per world unit across the view, at a point.
        auto across = [&](glm::vec3 p) {
            return glm::length(glm::vec2(camera.worldToScreenPoint(p + right)) -
                               glm::vec2(camera.worldToScreenPoint(p)));
        };
        // The models as the screen shows them, each with its node: the box around what its figure sweeps.
        const glm::vec3 ahead =
            glm::length(glm::vec2(camera.object().forward().x, camera.object().forward().z)) > 0
                ? glm::normalize(glm::vec3(camera.object().forward().x, 0, camera.object().forward().z))
                : glm::vec3(0, 0, 1);
        std::vector<std::pair<const NetNode*, Box>> models;
        for (const Ref<NetNode>& n : NetNodeManager::allNodes) {
            if (!n) continue;
            const std::optional<Figure> f = figureOf(*n);
            if (!f) continue;
            const glm::vec3 base = n->object().position();
            Box b{glm::vec2(1e9f), glm::vec2(-1e9f)};
            for (const float y : {f->low, f->high})
                for (const glm::vec3 side : {right, -right, ahead, -ahead}) {
                    const glm::vec2 at(camera.worldToScreenPoint(base + glm::vec3(0, y, 0) + side * f->reach));
                    b.lo = glm::min(b.lo, at);
                    b.hi = glm::max(b.hi, at);
                }
            models.push_back({n.get(), b});
        }
        // The room the view leaves the plates, between the panels that it frames the network clear of.
        const glm::vec2 screen(Display::screenSize());
        float floor = 0, ceiling = screen.y;
        // The panels in the top corners and those that stand into the view.
        std::vector<Box> panels;
        if (auto* orbit = Engine::findObjectOfType<CameraManipulation_final01>(); orbit && orbit->networkFrame) {
            const CameraManipulation_final01::NetworkFrame& frame = *orbit->networkFrame;
            floor = frame.bottom * screen.y;
            ceiling = screen.y - frame.top * screen.y;
            const float cornerWidth = frame.corners.x * screen.y;
            const float cornerBottom = screen.y * (1 - std::max(frame.corners.y, frame.top));
            if (cornerWidth > 0) {
                panels.push_back({{0, cornerBottom}, {cornerWidth, screen.y}});
                panels.push_back({{screen.x - cornerWidth, cornerBottom}, screen});
            }
            for (const Ref<Widget>& w : frame.panels)
                if (w && w->object().activeInHierarchy()) {
                    const Rect r = w->screenRect();
                    if (r.w > 0 && r.h > 0) panels.push_back({r.min(), r.max()});
                }
        }
        // Each plate's place under its node as grown to read, and the screen's pixels for its text pixel there.
        struct Place {
            glm::vec3 grown;
            float perUnit, tp;
            Box home;
            glm::vec2 moved{0};
            Box at() const { return {home.lo + moved, home.hi + moved}; }
        };
        std::vector<Place> places;
        for (FirewallPlate* p : shown) {
            const auto [at, pixel] = p->belongs();
            p->grow_ = readableGrowth(camera, at, pixel);
            Place& q = places.emplace_back();
            q.grown = at - up * (pixel * kPlateHeight / 2 * (p->grow_ - 1));
            q.perUnit = across(q.grown);
            q.tp = pixel * p->grow_ * q.perUnit;
            const glm::vec2 centre(camera.worldToScreenPoint(q.grown));
            q.home = {centre + glm::vec2(-p->width / 2 - kGap / 2, -kBelow) * q.tp,
                      centre + glm::vec2(p->width / 2 + kGap / 2, kAbove) * q.tp};
        }
        // Offers each place within reach of plate `k`'s home, with how much of the other nodes' models and of the
        // plates in `plates` (each weighing more than any models) it covers.
        auto tryPlaces = [&](size_t k, const std::vector<size_t>& plates, float stretch, auto&& offer) {
            const FirewallPlate* p = shown[k];
            const Place& q = places[k];
            const Box& home = q.home;
            const float margin = kGap / 2 * q.tp;
            const float reach = p->width * q.tp * stretch, row = (kAbove + kBelow) * q.tp;
            const float lowest = -static_cast<float>(kRowsDown) * row * stretch, highest = kRise * row;
            // Where under it is crowded, a plate may also stand level with its own model on one side, or over it by
            // up to a row; it covers its own model no more than the others'.
            std::optional<float> level, over;
            for (const auto& [n, b] : models)
                if (n == p->node.get()) {
                    level = (b.lo.y + b.hi.y - home.lo.y - home.hi.y) / 2;
                    over = b.hi.y + margin - home.lo.y;
                }
            auto allowed = [&](float dy) {
                return (dy >= lowest && dy <= highest) || dy == level || (over && dy >= *over && dy <= *over + row);
            };
            const float top = std::max(highest, over ? *over + row : highest);
            const Box around{home.lo - glm::vec2(reach, -lowest), home.hi + glm::vec2(reach, top)};
            std::vector<Box> others;
            std::optional<Box> own;
            for (const auto& [n, b] : models) {
                const Box clear{b.lo - glm::vec2(margin, 0), b.hi + glm::vec2(margin, 0)};
                if (n == p->node.get())
                    own = clear;
                else if (around.overlap(clear) > 0)
                    others.push_back(clear);
            }
            const size_t firstPlate = others.size();
            for (size_t i : plates)
                if (i != k && around.overlap(places[i].at()) > 0) others.push_back(places[i].at());
            auto cost = [&](const Box& b) {
                float c = 0;
                for (size_t i = 0; i < others.size(); ++i)
                    c += b.overlap(others[i]) * (i < firstPlate ? 1.f : kPlateWeight);
                return c;
            };
            // The heights to try: a row or two down, and just over or under each thing in reach; at each, the
            // shifts that put the plate just beside something level with it.
            std::vector<float> heights{0};
            for (int step = 1; step <= kRowsDown * kSteps; ++step)
                heights.push_back(-static_cast<float>(step) * row / kSteps);
            for (const Box& o : others)
                heights.insert(heights.end(), {o.hi.y - home.lo.y, o.lo.y - home.hi.y});
            for (const std::optional<float> mine : {level, over})
                if (mine) heights.push_back(*mine);
            for (const float dy : heights) {
                if (!allowed(dy)) continue;
                std::vector<float> shifts{0};
                for (int step = 1; step <= kSteps; ++step)
                    shifts.insert(shifts.end(), {reach * static_cast<float>(step) / kSteps,
                                                 -reach * static_cast<float>(step) / kSteps});
                for (const Box& o : others)
                    if (o.hi.y > home.lo.y + dy && o.lo.y < home.hi.y + dy)
                        shifts.insert(shifts.end(), {o.hi.x - home.lo.x, o.lo.x - home.hi.x});
                for (float dx : shifts) {
                    const glm::vec2 d(dx, dy);
                    const Box b{home.lo + d, home.hi + d};
                    // Off the screen's side or under a panel, the plate would hide itself; farther from its own model
                    // than its width, it would no longer read as its node's.
                    if (std::fabs(dx) > reach || b.lo.x < 0 || b.hi.x > screen.x || b.lo.y < floor ||
                        b.hi.y > ceiling || (own && b.apart(*own) > reach - kGap * q.tp) ||
                        std::any_of(panels.begin(), panels.end(), [&](const Box& o) { return b.overlap(o) > 0; }))
                        continue;
                    offer(d, cost(b), own ? b.overlap(*own) / row : 0.f);
                }
            }
        };
        // Puts plate `k` at the nearest place that covers least, the plates in `plates` counting as laid out.
        auto place = [&](size_t k, const std::vector<size_t>& plates) {
            glm::vec2 best(0);
            float bestCost = std::numeric_limits<float>::max(), bestDistance = 0;
            tryPlaces(k, plates, 1.f, [&](glm::vec2 d, float c, float) {
                const float distance = glm::length(d);
                if (c < bestCost || (c == bestCost && distance < bestDistance)) {
                    best = d;
                    bestCost = c;
                    bestDistance = distance;
                }
            });
            places[k].moved = best;
        };
        // The places of each plate that clear every other model, within a stretch of its reach, the nearest and
        // least over its own model first; one that has none so near looks farther, and failing that keeps the place
        // that covers least.
        std::vector<std::vector<glm::vec2>> clear(shown.size());
        auto gather = [&](float near) {
            for (size_t k = 0; k < shown.size(); ++k) {
                std::vector<std::pair<float, glm::vec2>> found;
                for (const float stretch : {near, kStretch}) {
                    if (!found.empty()) break;
                    tryPlaces(k, {}, stretch, [&](glm::vec2 d, float cost, float ownCover) {
                        if (cost <= 0) found.push_back({glm::length(d) + ownCover, d});
                    });
                }
                std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
                    return a.first != b.first         ? a.first < b.first
                           : a.second.x != b.second.x ? a.second.x < b.second.x
                                                      : a.second.y < b.second.y;
                });
                std::vector<glm::vec2>& c = clear[k];
                c.clear();
                for (const auto& [score, d] : found) {
                    if (c.size() == kChoices) break;
                    if (std::none_of(c.begin(), c.end(),
                                     [&](glm::vec2 e) { return glm::distance(e, d) < kSamePlace * places[k].tp; }))
                        c.push_back(d);
                }
                if (c.empty()) {
                    place(k, {});
                    c.push_back(places[k].moved);
                }
            }
        };
        // Gives each plate one of its clear places so that no two plates overlap: the plate with the fewest places
        // left chooses next, its nearest, and the places of the others that it covers are struck off; where some
        // plate is left with none, it chooses again, within a budget of tries.
        const size_t count = shown.size();
        auto boxOf = [&](size_t k, size_t c) {
            return Box{places[k].home.lo + clear[k][c], places[k].home.hi + clear[k][c]};
        };
        // For each place of each plate, 0 while it is left, or the depth at which a choice struck it off.
        std::vector<std::vector<size_t>> struck(count);
        std::vector<size_t> left(count), chosen(count, 0);
        std::vector<bool> done(count, false);
        int tries = 0;
        auto choose = [&](auto&& self, size_t depth) -> bool {
            if (depth == count) return true;
            size_t k = count;
            for (size_t i = 0; i < count; ++i)
                if (!done[i] && (k == count || left[i] < left[k])) k = i;
            done[k] = true;
            for (size_t c = 0; c < clear[k].size(); ++c) {
                if (struck[k][c] || tries-- <= 0) continue;
                const Box b = boxOf(k, c);
                bool dead = false;
                for (size_t j = 0; j < count && !dead; ++j) {
                    if (done[j]) continue;
                    for (size_t d = 0; d < clear[j].size(); ++d)
                        if (!struck[j][d] && b.overlap(boxOf(j, d)) > 0) {
                            struck[j][d] = depth + 1;
                            dead = --left[j] == 0;
                        }
                }
                if (!dead && self(self, depth + 1)) {
                    chosen[k] = c;
                    return true;
                }
                for (size_t j = 0; j < count; ++j)
                    for (size_t d = 0; d < clear[j].size(); ++d)
                        if (struck[j][d] == depth + 1) {
                            struck[j][d] = 0;
                            ++left[j];
                        }
            }
            done[k] = false;
            return false;
        };
        // Where the plates cannot share out their nearest places, they share out those a stretch farther.
        bool solved = false;
        for (const float near : {1.f, kStretch}) {
            gather(near);
            for (size_t k = 0; k < count; ++k) {
                struck[k].assign(clear[k].size(), 0);
                left[k] = clear[k].size();
                done[k] = false;
            }
            tries = kTries;
            if ((solved = choose(choose, 0))) break;
        }
        std::vector<size_t> order(count);
        for (size_t k = 0; k < count; ++k)
            order[k] = k;
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return clear[a].size() != clear[b].size() ? clear[a].size() < clear[b].size() : a < b;
        });
        if (solved) {
            // Then each plate takes a nearer place of its own where the others' places leave it room.
            for (bool moved = true; moved;) {
                moved = false;
                for (size_t k = 0; k < count; ++k)
                    for (size_t c = 0; c < chosen[k]; ++c) {
                        const Box b = boxOf(k, c);
                        bool free = true;
                        for (size_t j = 0; j < count && free; ++j)
                            free = j == k || b.overlap(boxOf(j, chosen[j])) <= 0;
                        if (free) {
                            chosen[k] = c;
                            moved = true;
                            break;
                        }
                    }
            }
            for (size_t k = 0; k < count; ++k)
                places[k].moved = clear[k][chosen[k]];
        } else {
            // No such choice: in that order, each plate takes the place that covers least among those before it.
            std::vector<size_t> laid;
            for (size_t k : order) {
                place(k, laid);
                laid.push_back(k);
            }
        }
        for (size_t k = 0; k < shown.size(); ++k) {
            const Place& q = places[k];
            shown[k]->placed_ = q.perUnit > 0 ? q.grown + (right * q.moved.x + up * q.moved.y) / q.perUnit : q.grown;
            shown[k]->laidOut_ = true;
        }
    }

    // The fight shows the connections as they stand, centred under the plate.
    void showConnections() {
        if (!node || !pips) return;
        const int most = std::min(node->maxNeighbors(), kPipsAtMost), used = node->NeighborCount();
        if (most == shownMost_ && used == shownUsed_) return;
        if (most != shownMost_) {
            layOutPips(*pips, most, kBarStep);
            pips->object().setLocalPosition({-static_cast<float>(most - 1) * kBarStep / 2, -kPlateHeight / 2 - 8, 0});
        }
        shownMost_ = most;
        shownUsed_ = used;
        pips->Refresh(used, most);
    }
    static int sideIndex(FightAffiliation side) {
        return side == FightAffiliation::Attacker ? 1 : side == FightAffiliation::Defender ? 2 : 0;
    }
    std::optional<FightAffiliation> shown_;
    int shownMost_ = -1, shownUsed_ = -1;
    // Where the plate belongs under its node, and its size there.
    std::optional<std::pair<glm::vec3, glm::vec3>> home_;
    // Where the layout put it in the world, and how much it grew to read.
    glm::vec3 placed_{0};
    float grow_ = 1;
    bool laidOut_ = false;
};

SceneObject& firewallTemplate(SceneObject* parent) {
    auto& o = Engine::createObject("firewall", parent);
    auto& ind = o.addComponent<FirewallIndicator>();
    constexpr float kStart = 200, kSweep = 140, kY = 0.02f;
    renderer(o, "arc light", band(1.5f, 1.7f, kStart, kSweep, kY, 40, false), {Lamp(kRim)});
    auto& track = renderer(o, "arc", band(1.49f, 1.71f, kStart, kSweep, kY + 0.01f, 40, false), {sideArc(kNeutral)});
    ind.arcIndicator = &track;
    ind.neutralArcMaterial = sideArc(kNeutral);
    ind.defenderArcMaterial = sideArc(Theme::Palette::kDefenderLight);
    ind.attackerArcMaterial = sideArc(Theme::Palette::kAttackerLight);
    // Clear of the arc, whose glow would cover the top of the figures, and large enough to read from where the
    // camera frames the whole network.
    // The plate in text pixels of `kPixel` node units.
    constexpr float kPixel = kFirewallPlatePixel, kFigure = 22, kShape = 13;
    constexpr float kWidth = kFirewallPlateWidth, kShapeX = -kWidth / 2 + 16, kFigureX = kShapeX + kShape / 2 + 6;
    auto& plate = Engine::createObject("plate", &o);
    plate.setLocalPosition(kFirewallPlateAt);
    plate.setLocalScale(glm::vec3(kPixel));
    auto& look = plate.addComponent<FirewallPlate>();
    look.width = kWidth;
    look.indicator = &ind;
    look.node = parent ? parent->getComponent<NetNode>() : nullptr;
    look.frameMaterials = {Lamp(kNeutral), Lamp(Theme::Palette::kAttackerLight), Lamp(Theme::Palette::kDefender)};
    look.frame = plateBody(plate, kWidth, look.frameMaterials[0]).frame;
    auto& row = Engine::createObject("connection pips", &plate);
    look.pips = &connectionPips(row, row, MeshBuilder().box({9, 4, 1}).build("pip bar"));
    const glm::vec3 shapeAt{kShapeX, 0, 0};
    look.shapes[0] = &renderer(plate, "ring",
                               MeshBuilder()
                                   .translate(shapeAt)
                                   .rotate(90, {1, 0, 0})
                                   .ring(kShape / 2 - 2.5f, kShape / 2, 1, 24)
                                   .build("plate ring"),
                               {Lamp(kNeutral)})
                          .object();
    const std::vector<glm::vec2> diamond = {
        {0, kShape / 2 + 1}, {kShape / 2, 0}, {0, -kShape / 2 - 1}, {-kShape / 2, 0}};
    look.shapes[1] =
        &renderer(plate, "diamond", MeshBuilder().translate(shapeAt).extrude(diamond, 1).build("plate diamond"),
                  {Lamp(Theme::Palette::kAttackerLight)})
             .object();
    look.shapes[2] = &renderer(plate, "star",
                               MeshBuilder()
                                   .translate(shapeAt)
                                   .extrude(MeshBuilder::starOutline(8, kShape / 2 + 1, kShape / 4), 1)
                                   .build("plate star"),
                               {Lamp(Theme::Palette::kDefenderLight)})
                          .object();
    TextMesh& text = label(plate, {kFigureX, 0, -0.5f}, kFigure, 1);
    text.setAnchor({0, 0.5f});
    text.setFaceCamera(true);
    ind.label = &text;
    return o;
}

SceneObject& suBufferTemplate(SceneObject* parent) {
    auto& o = Engine::createObject("su buffer", parent);
    auto& ind = o.addComponent<SUBufferIndicator>();
    float y = NodeModels::kPlinthTop + 0.004f;
    renderer(o, "fill", band(0.05f, 0.95f, 0, 360, y, 48, true), {Lamp(Theme::Palette::kDefender)});
    auto& c = renderer(o, "cover", band(0.05f, 0.96f, 0, 360, y + 0.003f, 48, true), {cover(kPlinth, true)});
    ind.indicator = &c;
    return o;
}

// --- markers ----------------------------------------------------------------------------------------------------

SceneObject& ringMarker(SceneObject* parent, const char* name, glm::vec4 color, float radius, float spin) {
    auto& o = Engine::createObject(name, parent);
    auto& r = renderer(o, "ring", MeshBuilder().ring(radius, radius + 0.08f, 0.02f, 6, 40).build(name),
                       {Lamp(color, MaterialBlend::Additive)});
    r.object().setLocalPosition({0, 0.03f, 0});
    auto& more = renderer(o, "ring2",
                          MeshBuilder().rotate(180, {0, 1, 0}).ring(radius, radius + 0.08f, 0.02f, 6, 40).build(name),
                          {Lamp(color, MaterialBlend::Additive)});
    more.object().setLocalPosition({0, 0.03f, 0});
    NodeModels::Spin(o, {0, spin, 0});
    return o;
}

// Shown only while its node is selected.
SceneObject& selectionTemplate(SceneObject* parent) {
    SceneObject& o = ringMarker(parent, "selection", Theme::Palette::kAccent, 1.8f, 60);
    o.setActive(false);
    return o;
}
SceneObject& highlightTemplate(SceneObject* parent) {
    return ringMarker(parent, "highlight", Theme::Palette::kGold, 1.9f, -40);
}

// Building: a hex cage with a band that rises.
SceneObject& buildingTemplate(SceneObject* parent) {
    auto& o = Engine::createObject("building", parent);
    MeshBuilder cage;
    for (int i = 0; i < 6; ++i) {
        float a = glm::radians(60.f * static_cast<float>(i) + 30);
        cage.push(glm::translate(glm::mat4(1), {std::cos(a) * 1.05f, NodeModels::kPlinthTop, std::sin(a) * 1.05f}))
            .cylinder(0.025f, 0.025f, kBuildingCageTop - NodeModels::kPlinthTop, 4)
            .pop();
    }
    cage.translate({0, kBuildingCageTop, 0}).ring(1.0f, kBuildingCageRadius, 0.03f, 6);
    renderer(o, "cage", cage.build("cage"), {Lamp(Theme::rgb(0x93A5FF, 0.5f), MaterialBlend::Additive)});
    auto& b = Engine::createObject("band", &o);
    renderer(b, "band", MeshBuilder().ring(0.98f, 1.1f, 0.06f, 6).build("band"),
             {Lamp(Theme::rgb(0xC3CDFF, 0.7f), MaterialBlend::Additive)});
    NodeModels::Rise(b, NodeModels::kPlinthTop, NodeModels::kPlinthTop + 2.1f, 2.5f);
    return o;
}

// --- per type ---------------------------------------------------------------------------------------------------

// The bell that rings when a node of the type is selected: one pitch per type.
const char* selectSound(NetNodeType type) {
    switch (type) {
    case NetNodeType::Core:
        return "Node_Select_Core";
    case NetNodeType::Connection:
        return "Node_Select_Connection";
    case NetNodeType::Farm:
        return "Node_Select_Farm";
    case NetNodeType::Database:
        return "Node_Select_Database";
    case NetNodeType::BitcoinMine:
        return "Node_Select_BitcoinMine";
    case NetNodeType::BitcoinMixer:
        return "Node_Select_BitcoinMixer";
    case NetNodeType::SecurityUnit1:
        return "Node_Select_SecurityUnit1";
    case NetNodeType::SecurityUnit2:
        return "Node_Select_SecurityUnit2";
    case NetNodeType::SecurityUnit3:
        return "Node_Select_SecurityUnit3";
    case NetNodeType::SecurityUnit4:
        return "Node_Select_SecurityUnit4";
    case NetNodeType::Scanner:
        return "Node_Select_Scanner";
    case NetNodeType::CodeGate:
        return "Node_Select_CodeGate";
    case NetNodeType::Compiler:
        return "Node_Select_Compiler";
    case NetNodeType::Evolver:
        return "Node_Select_Evolver";
    case NetNodeType::Library:
        return "Node_Select_Library";
    case NetNodeType::AIOffensive:
        return "Node_Select_AIOffensive";
    case NetNodeType::AIDefensive:
        return "Node_Select_AIDefensive";
    case NetNodeType::AIStealth:
        return "Node_Select_AIStealth";
    default:
        return "Node_Select";
    }
}

void installType(NetNodeType type) {
    NetNodeProperties& props = NetNodeSettings::nodeProps(type);
    props.selectNodeSound = selectSound(type);
    auto& v = *props.visualProps;
    v.additionalVisualPerLevel_Prefab.clear();
    for (int level = 1; level <= kModelLevels; ++level)
        v.additionalVisualPerLevel_Prefab.push_back(
            [type, level](SceneObject* parent) -> SceneObject& { return NodeModels::Build(type, level, parent); });
    v.additionalVisual_Prefab = [type](SceneObject* parent) -> SceneObject& {
        return NodeModels::Build(type, kModelLevels, parent);
    };
    // The Core stands larger than the rest.
    if (type == NetNodeType::Core) v.bodyRescalingKoef = 1.1f;
}

constexpr NetNodeType kTypes[] = {
    NetNodeType::Core,          NetNodeType::Connection,   NetNodeType::Farm,          NetNodeType::Database,
    NetNodeType::BitcoinMine,   NetNodeType::BitcoinMixer, NetNodeType::SecurityUnit1, NetNodeType::SecurityUnit2,
    NetNodeType::SecurityUnit3, NetNodeType::Scanner,      NetNodeType::CodeGate,      NetNodeType::Compiler,
    NetNodeType::Evolver,       NetNodeType::Library,      NetNodeType::SecurityUnit4, NetNodeType::AIOffensive,
    NetNodeType::AIDefensive,   NetNodeType::AIStealth,
};

} // namespace

void Install() {
    auto def = std::make_shared<NetNodeVisualProperties>();
    def->visualRescalingPosOffset = {0, NodeModels::kPlinthTop, 0};
    def->affiliationIndicator_Prefab = affiliationTemplate;
    def->levelIndicator_Prefab = levelTemplate;
    def->connectionSlotsIndicator_Prefab = connectionSlotsTemplate;
    def->suBufferIndicator_Prefab = suBufferTemplate;
    def->firewallIndicator_Prefab = firewallTemplate;
    def->installedProgramsIndicator_Prefab = installedProgramsTemplate;
    def->selectionIndicator_Prefab = selectionTemplate;
    def->highlightIndicator_Prefab = highlightTemplate;
    def->buildingInProgressIndicator_Prefab = buildingTemplate;
    def->additionalVisual_Prefab = [](SceneObject* parent) -> SceneObject& {
        return NodeModels::Build(NetNodeType::Nonexistent, 1, parent);
    };
    NetNodeVisualProperties::defaultVisualProps = def;
    // The programs' pictures (the gate's barrier, the AIs' avatars) come with the programs' looks.
    ProgramLooks::RegisterTemplates();
    ProgramLooks::Apply(NetProgramSettings::CheckInstance());
    NodeEffects::Install();
    for (NetNodeType t : kTypes)
        installType(t);
    NodeIcons::Install();

    NetFightControls::attackerNodeMaterial = AttackerPorcelain();
    NetFightControls::stunnedNodeMaterial = Stunned();
    NetFightControls::wraithedNodeMaterial = Wraithed();
}

std::optional<CameraManipulation_final01::NetworkFrame::NodeExtent> FightNodeExtent(const NetNode& node) {
    const SceneObject& o = node.object();
    const float scale = glm::length(glm::vec3(o.localToWorld()[0]));
    if (scale <= 0) return std::nullopt;
    // As high as its model stands, or as the tallest ones while it has none.
    const float tallest = node.nodeType() == NetNodeType::Core ? kFightCoreHeight : kFightModelHeight;
    const auto figure = FirewallPlate::figureOf(node);
    const float height = figure ? std::clamp(figure->high, 0.f, tallest * scale) : tallest * scale;
    CameraManipulation_final01::NetworkFrame::NodeExtent e;
    e.lo = glm::vec3(-kFightModelRadius, 0, -kFightModelRadius) * scale;
    e.hi = glm::vec3(kFightModelRadius * scale, height, kFightModelRadius * scale);
    const float pixel = kFirewallPlatePixel * scale;
    e.plateTop = kFirewallPlateAt * scale + glm::vec3(0, kPlateHeight / 2 * pixel, 0);
    e.plateSize = glm::vec2(kFirewallPlateWidth, kFirewallPlateDrop) * pixel;
    e.plateLeast = kFirewallPlateLeastPixel * kFirewallPlateDrop / UiRoot::kDefaultHeight;
    return e;
}

std::optional<Rect> SeenLevelPlate(const NetNode& node) {
    const Camera* camera = Camera::main();
    const ConnectionSlotsIndicator* pips = node.visualProp ? node.visualProp->connectionSlotsIndicator.get() : nullptr;
    const LevelPlate* plate = pips ? pips->object().getComponent<LevelPlate>() : nullptr;
    if (!camera || !plate) return std::nullopt;
    return plate->seen(*camera);
}

SceneObject& MakeNode(SceneObject* parent, float scale) {
    constexpr float kPickRadius = 2.5f;
    constexpr float kPickHeight = 1;
    SceneObject& o = Engine::createObject("NetNode", parent);
    o.setLocalScale(glm::vec3(scale));
    o.addComponent<SphereCollider>(glm::vec3(0, kPickHeight, 0), kPickRadius / scale);
    o.addComponent<NetNode_Basic>();
    return o;
}

NetEdgeVisualManager& PlaceEdgeManager() {
    auto& m = Engine::createObject("Zzz_NetEdgeVisualManager").addComponent<NetEdgeVisualManager>();
    m.edgeMaterial = Lamp(glm::vec4(1, 1, 1, 0.75f), MaterialBlend::Transparent);
    m.edgeWidth = 2.5f;
    m.edgesOffset = 1.05f;
    m.edgeHighlightMaterial = Lamp(Theme::Palette::kAttacker);
    m.edgeHighlightWidth = 7;
    m.radiusEdgeHighlightMaterial = Lamp(glm::vec4(1), MaterialBlend::Additive);
    m.radiusEdgeHighlightWidth = 6;
    m.activeConnectionMaterial = Lamp(Theme::Palette::kAccent);
    NetEdgeVisualManager::edgeDefenderHighlightMaterial = DashedLamp(Theme::Palette::kDefenderLight);
    NetEdgeVisualManager::showDefendersEdgeHighlights = true;
    return m;
}

namespace {
// The globe scenes show no network: only their sky and their music.
bool globeScene(SceneType scene) {
    return scene == SceneType::World || scene == SceneType::Tutorial_A || scene == SceneType::Tutorial_E ||
           scene == SceneType::CountrySelect;
}
} // namespace

SkinManager& PlaceSkinManager(bool withBackground) {
    return Skins::Place(withBackground);
}

SceneObject& PlaceCity() {
    MeshBuilder b;
    uint32_t seed = 7;
    auto rnd = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    constexpr int kRows = 60, kHalfColumns = 34;
    constexpr float kPitch = 2.3f, kFloor = -4.5f, kOpenSquare = 30;
    // At most one box a place, of five faces of four corners and two triangles.
    b.reserve(kRows * (2 * kHalfColumns + 1) * 20, kRows * (2 * kHalfColumns + 1) * 30);
    for (int gz = -kRows / 2; gz < kRows / 2; ++gz)
        for (int gx = -kHalfColumns; gx <= kHalfColumns; ++gx) {
            // An open square under the network, blocks growing taller away from it.
            float x = static_cast<float>(gx) * kPitch + rnd() * 0.3f,
                  z = static_cast<float>(gz) * kPitch + rnd() * 0.3f;
            float away = std::clamp((std::sqrt(x * x + z * z) - kOpenSquare) / 30, 0.f, 1.f);
            if (away <= 0) continue;
            float h = 0.6f + rnd() * rnd() * 5.5f * (0.4f + away);
            // Standing on the ground: no bottom.
            b.push(glm::translate(glm::mat4(1), {x, kFloor + h * 0.5f, z})).box({1.9f, h, 1.9f}, false).pop();
        }
    auto& o = Engine::createObject("city");
    o.addComponent<MeshRenderer>(b.build("city"), Lit(Theme::rgb(0x222B5C)));
    return o;
}

void Stage(SceneType scene) {
    SkinManager& skins = PlaceSkinManager(true);
    // The disc under a network would cut through the globe.
    if (globeScene(scene) && skins.cameraDisc) skins.cameraDisc->object().setActive(false);
    if (!globeScene(scene)) {
        Install();
        PlaceEdgeManager();
    }
    Surroundings(scene);
}

void Surroundings(SceneType scene) {
    bool globe = globeScene(scene);
    if (!globe) PlaceCity();
    auto& settings = Engine::createObject("render settings").addComponent<SceneRenderSettings>();
    settings.fog = !globe;
    settings.fogColor = Theme::rgb(0x121839);
    // Clear as far as the orbit camera zooms out, gone into the haze well before the sky. The administration's
    // camera frames the network from far away, and so does the fight's, through a long lens: a large network
    // stands some 200 units from it, and is to stay as bright as a small one.
    float fogStart = 60, fogEnd = 160;
    if (SceneTypeMethods::IsAdministration(scene) || SceneTypeMethods::PureFight(scene) ||
        scene == SceneType::ReplayPlayer) {
        fogStart = 160;
        fogEnd = 420;
    }
    settings.linearFogStart = fogStart;
    settings.linearFogEnd = fogEnd;
    settings.ambientLight = Theme::rgb(0x3B4580);

    auto& music = Engine::createObject("music");
    music.setActive(false);
    music.addComponent<AudioVolumeController>();
    auto& playlist = music.addComponent<PlaylistPlayAfterStart>();
    if (SceneTypeMethods::IsAdministration(scene)) {
        playlist.playlistName = "Playlist_Admin";
        music.addComponent<OverlayMusicPlanner>();
    } else if (SceneTypeMethods::PureFight(scene) || scene == SceneType::ReplayPlayer) {
        playlist.playlistName = "Playlist_Fight";
        playlist.clipName = "Music_Fight_Viewing_01";
    } else {
        playlist.playlistName = "Playlist_World";
    }
    // The administration's layer of music fades out in every other scene.
    if (!SceneTypeMethods::IsAdministration(scene)) music.addComponent<FadeOutOverlayMusicAfterStart>();
    music.setActive(true);
}

} // namespace zq::NodeLooks
