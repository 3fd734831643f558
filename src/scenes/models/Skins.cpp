#include "scenes/models/Skins.h"

#include <array>
#include <string>

#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "scenes/models/NodeLook.h"
#include "services/skins/SkinManager.h"

namespace zq::Skins {

using namespace NodeLook;

namespace {

// The sky is drawn from inside: a camera beyond it would see its outside in front of the whole scene. The fight and
// the administration frame a large network from more than 180 units away and let the player zoom out farther, so
// the sky stands well beyond the farthest camera, inside the cameras' far plane from any of those places. It is
// fogged to the haze there, as the far city is.
constexpr float kSkyRadius = 520;

struct Background {
    const char* name;
    uint32_t sky, disc, land;
    glm::vec4 labels, worldLabels;
    int price, rep;
    bool motes;
};

// 0 is the free default; the others are bought with credits or unlocked by reputation.
constexpr std::array kBackgrounds = {
    Background{"Night City", 0x070A18, 0x1B2450, 0x4354A6, {1, 1, 1, 1}, {1, 1, 1, 1}, 0, 0, false},
    Background{"Aurora", 0x061A24, 0x12394A, 0x2F8C8A, {0.85f, 1, 0.95f, 1}, {0.7f, 1, 0.9f, 1}, 120, 1500, true},
    Background{"Ember", 0x1A0A0C, 0x3A1A1E, 0x9A4A3A, {1, 0.9f, 0.8f, 1}, {1, 0.8f, 0.6f, 1}, 160, 4000, true},
    Background{"Abyss", 0x02040C, 0x0B1430, 0x2C3F8C, {0.75f, 0.85f, 1, 1}, {0.6f, 0.8f, 1, 1}, 220, 9000, false},
};

struct NodeSkin {
    uint32_t base, ring, edges;
    int price, rep;
};

constexpr std::array kNodeSkins = {
    NodeSkin{0x8C96C4, 0xE8ECFF, 0xFFFFFF, 0, 0},
    NodeSkin{0x2A2E3E, 0xFFC24A, 0xFFD98A, 90, 1000},
    NodeSkin{0x5E8C80, 0x7DFFD0, 0xB8FFE4, 140, 3000},
    NodeSkin{0xB07A9A, 0xFF8FD2, 0xFFC7EA, 200, 7000},
};

std::string skyPath(int id) {
    return "skins/sky_" + std::to_string(id);
}

// The built-in sky materials, by path.
std::shared_ptr<Material> loadSky(const std::string& path) {
    for (size_t i = 0; i < kBackgrounds.size(); ++i)
        if (path == skyPath(static_cast<int>(i))) {
            auto m = Unlit(Theme::rgb(kBackgrounds[i].sky));
            m->setDoubleSided(true);
            return m;
        }
    return nullptr;
}

// Slow motes of light drifting up through the scene.
SceneObject& motes(SceneObject* parent, glm::vec4 color) {
    auto& o = Engine::createObject("skin particles", parent);
    auto& ps = o.addComponent<ParticleSystem>();
    ParticleSettings& s = ps.settings();
    s.emissionRate = 6;
    s.startLifetime = 9;
    s.lifetimeVariation = 0.3f;
    s.startSpeed = 0.35f;
    s.speedVariation = 0.5f;
    s.startSize = 0.12f;
    s.endSizeFactor = 0.4f;
    s.startColor = color;
    s.endColor = glm::vec4(glm::vec3(color), 0);
    s.shapeRadius = 22;
    s.direction = {0, 1, 0};
    s.coneAngle = 30;
    ps.setSharedMaterial(Lamp(glm::vec4(1), MaterialBlend::Additive));
    return o;
}

} // namespace

SkinManager& Place(bool withBackground) {
    SkinManager::loadResourceMaterial = loadSky;
    auto& o = Engine::createObject("Skins");
    o.setActive(false); // the lists are filled before the manager is created
    auto& m = o.addComponent<SkinManager>();
    for (size_t i = 0; i < kBackgrounds.size(); ++i) {
        const Background& b = kBackgrounds[i];
        auto s = std::make_shared<BckgSkinInfo>();
        s->serverId = static_cast<int>(i);
        s->skinIconSprite = "BckgSkin_" + std::to_string(i);
        s->skinNameTextIdentifier = "bckgSkinName_" + std::to_string(i);
        s->price = b.price;
        s->repNeeded = b.rep;
        s->backgroundSphereMaterialInResourcesPath = skyPath(static_cast<int>(i));
        s->cameraDisc = Unlit(Theme::rgb(b.disc, 0.45f), MaterialBlend::Transparent);
        s->globe = Lit(Theme::rgb(b.land));
        s->labelsColor = b.labels;
        s->worldNetLabelsColor = b.worldLabels;
        if (b.motes) {
            glm::vec4 c = Theme::rgb(b.land, 0.8f);
            s->particlesTemplate = [c](SceneObject* parent) -> SceneObject& { return motes(parent, c); };
        }
        m.bckgSkins_inspector.push_back(s);
    }
    for (size_t i = 0; i < kNodeSkins.size(); ++i) {
        const NodeSkin& n = kNodeSkins[i];
        auto s = std::make_shared<NodesSkinInfo>();
        s->serverId = SkinInfo::kFirstNodesSkinServerId + static_cast<int>(i);
        s->skinIconSprite = "NodesSkin_" + std::to_string(i);
        s->skinNameTextIdentifier = "networkSkinName_" + std::to_string(i);
        s->price = n.price;
        s->repNeeded = n.rep;
        s->nodeBase = Lit(Theme::rgb(n.base));
        s->nodeRing = Lamp(Theme::rgb(n.ring));
        s->edgesColor = Theme::rgb(n.edges, 0.75f);
        m.nodesSkins_inspector.push_back(s);
    }
    if (withBackground) {
        auto& sky = Engine::createObject("sky sphere", &o);
        auto& r = sky.addComponent<MeshRenderer>(MeshBuilder().sphere(kSkyRadius, 24, 12).build("sky"), nullptr);
        m.backgroundSphere = &r;
        auto& disc = Engine::createObject("camera disc", &o);
        disc.setLocalPosition({0, -0.9f, 0});
        auto& d = disc.addComponent<MeshRenderer>(MeshBuilder().disc(14, 64).build("camera disc"), nullptr);
        m.cameraDisc = &d;
    }
    o.setActive(true);
    return m;
}

} // namespace zq::Skins
