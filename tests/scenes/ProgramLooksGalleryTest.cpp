// The programs' pictures over a few plinths: beams, packets on their edges, ice rings, the gate barrier, the leech
// mark, a moving program and the AI avatars, written to the screens folder as gallery-programs-1280x720.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>

#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "network/visuals/AdditionalVisualRematerialer.h"
#include "platform/device/Window.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Pool.h"
#include "platform/scene/SceneObject.h"
#include "programs/NetPacket.h"
#include "programs/security/NetSecurity_CodeGate.h"
#include "programs/security/NetSecurity_Guardian.h"
#include "programs/security/NetSecurity_Turret.h"
#include "programs/viruses/NetVirusIndicator_Beam.h"
#include "programs/viruses/NetVirus_IceWall.h"
#include "scenes/programs/ProgramLooks.h"
#include "scenes/theme/Theme.h"
#include "support/EngineFixture.h"

namespace zq {
namespace {

namespace Pool = ProgramLooks::Pool;

// Gives a string for the caller to add the file name to. ZERLINQ_SCREENS comes first; without it
// the folder is build/screens beside the assets folder, and the built-in default stands in when
// ZERLINQ_ASSETS is not set either.
std::string screensFolder() {
    if (const char* dir = std::getenv("ZERLINQ_SCREENS")) return dir;
    const char* assets = std::getenv("ZERLINQ_ASSETS");
    return (std::filesystem::path(assets ? assets : ZERLINQ_DEFAULT_ASSETS) / ".." / "build" / "screens")
        .lexically_normal()
        .string();
}

class ProgramLooksGallery : public test::EngineFixture {
protected:
    // A plinth standing for a node, with the node component the pictures follow.
    NetNode& Plinth(glm::vec3 at, glm::vec4 color) {
        SceneObject& o = Engine::createObject("Node");
        o.setPosition(at);
        // Each plinth gets a material of its own, so setting its colour leaves the others as they
        // are.
        auto m = Material::create("Lit");
        m->setColor(color);
        o.addComponent<MeshRenderer>(MeshBuilder().cylinder(1, 0.8f, 0.3f, 24).build("Plinth"), m);
        // Only its position is read here; its own steps need a network.
        auto& node = o.addComponent<NetNode>();
        node.setEnabled(false);
        return node;
    }
    // Looks the picture up by its pool's name, so RegisterTemplates must have run before the first
    // call.
    SceneObject& Spawn(const std::string& pool, glm::vec3 at) { return Pools::spawn(pool, at); }
};

TEST_F(ProgramLooksGallery, EveryPictureOverItsNodes) {
    WindowOptions options;
    options.offscreen = true;
    options.vsync = false;
    options.size = {1280, 720};
    if (!Window::isOpen())
        if (auto error = Window::open(options)) GTEST_SKIP() << *error;
    // One row too many first, so that the next call is a real resize even if the window already
    // has 1280x720.
    Window::setSize({1280, 721});
    Window::setSize({1280, 720});
    // Must be set before the first Plinth, which adds a NetNode. The flag is static and outlives
    // the test, so it is put back at the end. The skip above comes before it, and the checks after
    // it are EXPECTs; an ASSERT in between could leave the flag set for later tests.
    NetNodeManager::dontRegisterAnyNodes = true;
    RenderSettings::setFog(true);
    // The fog has the colour of the background, so what is far off fades into it. The camera is
    // about 37 units from its target, a little past the fog's start at 30 and well short of its
    // end at 80.
    RenderSettings::setFogColor(glm::vec3(Theme::Palette::kVoid));
    RenderSettings::setFogStartDistance(30);
    RenderSettings::setFogEndDistance(80);
    SceneObject& cam = Engine::createObject("Main Camera");
    auto& camera = cam.addComponent<Camera>();
    camera.setFieldOfView(24);
    camera.setBackgroundColor(Theme::Palette::kVoid);
    camera.setFarClipPlane(200);
    const glm::vec3 target{0, 0.8f, 0};
    cam.setPosition(target + glm::vec3(0, 22, -30));
    cam.lookAt(target);
    ProgramLooks::RegisterTemplates();

    using namespace Theme::Palette;
    // Attackers stand on the left, defenders on the right and the grey node f between them. The
    // pictures below are placed by these nodes' positions, so moving a plinth moves what belongs
    // to it.
    NetNode& a = Plinth({-9, 0, 4}, kAttacker);
    NetNode& b = Plinth({-3, 0, 6}, kAttacker);
    NetNode& c = Plinth({3, 0, 5}, kDefender);
    NetNode& d = Plinth({9, 0, 3}, kDefender);
    NetNode& e = Plinth({-6, 0, -3}, kAttacker);
    NetNode& f = Plinth({0, 0, -2}, glm::vec4(0.73f, 0.73f, 0.73f, 1));
    NetNode& g = Plinth({6, 0, -4}, kDefender);

    auto& beam = *Spawn(Pool::beam, {}).getComponent<NetVirusIndicator_Beam>();
    // The beam runs from an attacker's node to a defender's, and the turret's from a defender's
    // node to the grey one.
    beam.SetNodes(&b, &c);
    auto& turret = *Spawn(Pool::turretBeam, {}).getComponent<NetSecurityIndicator_Turret>();
    turret.SetNodes(&g, &f);
    // Packets half-way along their edges.
    struct Trip {
        // Points at the pool names of ProgramLooks, which outlive the loop, so no string is copied
        // for a trip.
        const std::string* pool;
        NetNode *from, *to;
    };
    for (const Trip& t : {Trip{&Pool::attackerPacket, &a, &b}, Trip{&Pool::blasterPacket, &e, &f},
                          Trip{&Pool::defenderPacket, &d, &c}, Trip{&Pool::blackIcePacket, &c, &b},
                          Trip{&Pool::shockerPacket, &e, &a}, Trip{&Pool::overnetPacket, &f, &g}}) {
        auto& packet = *Spawn(*t.pool, t.from->object().position()).getComponent<NetPacket>();
        packet.SetNodes(*t.from, *t.to);
        // The 18 steps below make 0.72 s, which is 0.6 of these 1.2 s, so the packets are caught
        // between their nodes. From 30 steps on, the time for the edge would be used up.
        packet.timeToTraverseEdge = 1.2f;
    }
    // The first values differ, 0.7, 1 and 0.5, so the ice wall, the guardian's ice and the gate
    // are not all shown in the same state.
    Spawn(Pool::iceWall, a.object().position()).getComponent<NetVirusIndicator_IceWall>()->UpdateValue(0.7f, 1);
    Spawn(Pool::guardianIce, d.object().position()).getComponent<NetSecurityIndicator_GuardianIce>()->UpdateValue(1, 1);
    Spawn(Pool::codeGate, c.object().position()).getComponent<NetSecurityIndicator_CodeGate>()->UpdateValue(0.5f, 1);
    Spawn(Pool::leechMark, g.object().position());
    Spawn(Pool::wormsMove, e.object().position() + glm::vec3(3, 0.6f, 0.5f));
    // The Offensive AI over the attacker's node is the attacker's: it wears the attacker's materials.
    SceneObject& attackersAvatar = Spawn(Pool::avatarOffensive, b.object().position() + glm::vec3(-1.5f, 2.5f, 1));
    std::vector<AdditionalVisualRematerialer*> parts;
    // An avatar can have several parts that each change their own material, so all those found
    // under it are switched, not just the first.
    attackersAvatar.getComponentsInChildren(parts, true);
    for (AdditionalVisualRematerialer* part : parts)
        part->Rematerialize(AdditionalVisualRematerialer::MaterialsUsed::Attacker);
    // These two are left with the materials they are spawned with.
    Spawn(Pool::avatarDefensive, f.object().position() + glm::vec3(1.5f, 2.5f, 1));
    Spawn(Pool::avatarStealth, g.object().position() + glm::vec3(-1.5f, 2.5f, 1));

    // This count is tied to the packets' travel time above: changing one without the other shifts
    // them along their edges.
    for (int i = 0; i < 18; ++i)
        step(0.04);
    Renderer::drawFrame();
    std::filesystem::create_directories(screensFolder());
    EXPECT_TRUE(Window::saveScreenshot(screensFolder() + "/gallery-programs-1280x720.png"));
    NetNodeManager::dontRegisterAnyNodes = false;
}

} // namespace
} // namespace zq
