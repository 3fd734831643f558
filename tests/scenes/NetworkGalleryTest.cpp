// A network as the administration and fight scenes show it, written to the screens folder for people to compare
// with the reference pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "Screens.h"

#include "core/state/Persistence.h"
#include "fight/NetFightControls.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetBuilder.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "network/visuals/AffiliationIndicator.h"
#include "network/visuals/FirewallIndicator.h"
#include "network/visuals/LevelIndicator.h"
#include "network/visuals/NetNodeVisualProperties.h"
#include "platform/device/Window.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/SceneObject.h"
#include "scenes/models/NodeLooks.h"
#include "scenes/theme/Theme.h"
#include "server/Accounts.h"
#include "server/Network.h"
#include "server/tables/GameTables.h"
#include "support/CoreFixture.h"

namespace zq::test {
namespace {

// A test calls stage() first, for the tables, the scene type and the camera, then puts up a
// network and ends with shoot() if it wants a picture. The window is opened once and shared by the
// tests.
class NetworkGalleryTest : public CoreFixture {
protected:
    static void SetUpTestSuite() {
        if (Window::isOpen()) return;
        WindowOptions options;
        options.offscreen = true;
        options.vsync = false;
        auto error = Window::open(options);
        // The error is read for the message only when the check fails, so an empty one is not
        // dereferenced. Unlike the picture tests that skip, this suite fails when no window opens.
        ASSERT_FALSE(error) << *error;
    }
    // The type of the last scene outlives it; the galleries that follow in this process show no scene of a kind.
    void TearDown() override {
        enterScene(SceneType::Splash);
        CoreFixture::TearDown();
    }
    // Loads the game's tables and stores their texts in Persistence before the scene is entered
    // and any node is made. The camera looks at the target from 44 units away at a pitch of 29
    // degrees, which puts it at about (0, 21.8, -38.5), on the -z side.
    void stage(SceneType scene) {
        const char* assets = std::getenv("ZERLINQ_ASSETS");
        tables = server::GameTables::load(std::string(assets ? assets : ZERLINQ_DEFAULT_ASSETS) + "/tables");
        Persistence::SaveNodeTypes(1, tables->nodeTypesText().text);
        Persistence::SaveProgramTypes(1, tables->programTypesText().text);
        Persistence::SaveLevelSystemTable(tables->levelsText().text);
        Persistence::SaveSkinsInfo(tables->skinsText().text);
        Window::setSize({1280, 720});
        enterScene(scene);
        NodeLooks::Stage(scene);
        auto& cam = Engine::createObject("camera").addComponent<Camera>();
        cam.setFieldOfView(20);
        cam.setBackgroundColor(Theme::rgb(0x121839));
        cam.setFarClipPlane(300);
        glm::vec3 target{0, 0.5f, 0};
        float pitch = glm::radians(29.f);
        cam.object().setPosition(target + glm::vec3(0, std::sin(pitch), -std::cos(pitch)) * 44.f);
        cam.object().lookAt(target);
    }
    NetNode& add(NetNodeType type, int level, glm::vec3 at) {
        auto& o = Engine::createObject("node");
        o.setPosition(at);
        auto& n = o.addComponent<NetNode_Basic>();
        n.setNodeType(type);
        n.setLevel(level);
        n.isKinematic = true;
        // The order of adding gives a node its index, which link() and the tests use. Init waits
        // until network() has made the links.
        nodes.push_back(&n);
        return n;
    }
    void link(int a, int b) { nodes[static_cast<size_t>(a)]->AddNeighbor(nodes[static_cast<size_t>(b)]); }
    // A small network around its Core.
    void network() {
        // The indices follow this order: 0 Core, 1 Connection, 2 Farm, 3 Database, 4 BitcoinMine,
        // 5 SecurityUnit1, 6 Compiler, 7 Scanner, 8 AIDefensive, 9 Library. New nodes go at the
        // end, or the links below and the tests' numbers point at other nodes.
        add(NetNodeType::Core, 6, {0, 0, 0});
        add(NetNodeType::Connection, 3, {-5.5f, 0, 3});
        add(NetNodeType::Farm, 4, {-4, 0, -3});
        add(NetNodeType::Database, 5, {4, 0, -3.5f});
        add(NetNodeType::BitcoinMine, 3, {6, 0, 1.5f});
        add(NetNodeType::SecurityUnit1, 4, {0.5f, 0, 5});
        add(NetNodeType::Compiler, 2, {-9.5f, 0, 0});
        add(NetNodeType::Scanner, 3, {9.5f, 0, -1});
        add(NetNodeType::AIDefensive, 2, {4.5f, 0, 6});
        add(NetNodeType::Library, 7, {-1, 0, -6.5f});
        // Nine links join the ten nodes into a tree around the Core, each pair written once. The
        // first pair names the type for the whole list; the bare braces after it could not be
        // deduced alone.
        for (auto [a, b] : {std::pair{0, 1}, {0, 2}, {0, 3}, {3, 4}, {0, 5}, {2, 6}, {4, 7}, {5, 8}, {0, 9}})
            link(a, b);
        // A second pass, so that every node has its neighbours when Init runs.
        for (NetNode* n : nodes)
            n->Init();
    }
    void shoot(const std::string& name) {
        // One second of scene time goes by before the frame is drawn.
        for (int i = 0; i < 25; ++i)
            step(0.04);
        Renderer::drawFrame();
        auto folder = screensFolder();
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(Window::saveScreenshot((folder / name).string()));
    }
    // Plain pointers to components that belong to their scene objects. They dangle once the
    // objects are destroyed, so the list must be cleared with them. It stays empty in the sample
    // player's test, whose nodes come from NetBuilder.
    std::vector<NetNode*> nodes;
    std::shared_ptr<const server::GameTables> tables;
};

TEST_F(NetworkGalleryTest, TheAdministrationScene) {
    stage(SceneType::Administration);
    network();
    // The Database was added at level 5; it is raised to 6 and given a build time after Init, so
    // the picture has one node that differs from its first state.
    nodes[3]->setLevel(6);
    nodes[3]->setBuildTime(600);
    shoot("network-administration-1280x720.png");
}

TEST_F(NetworkGalleryTest, AFightWithEverySide) {
    stage(SceneType::Fight);
    network();
    // Setting the affiliation is a bare assignment, so the refresh has to follow it for the node's
    // look to match.
    auto side = [&](int i, FightAffiliation a) {
        nodes[static_cast<size_t>(i)]->fightCtrl->affiliation = a;
        nodes[static_cast<size_t>(i)]->RefreshVisual(NetNodeVisualIndicatorType::All);
    };
    side(1, FightAffiliation::Attacker);
    side(6, FightAffiliation::Attacker);
    side(2, FightAffiliation::Attacker);
    side(5, FightAffiliation::Defender);
    side(8, FightAffiliation::Defender);
    // The BitcoinMine is given no side above, just a stun, and its affiliation visual alone is
    // refreshed for it.
    nodes[4]->fightCtrl->stunDuration = 5;
    nodes[4]->RefreshVisual(NetNodeVisualIndicatorType::Affiliation);
    for (NetNode* n : nodes) {
        n->fightCtrl->maxFirewall = 100;
        n->fightCtrl->actFirewall = 70;
        n->RefreshVisual(NetNodeVisualIndicatorType::Firewall);
    }
    shoot("network-fight-1280x720.png");
}

// The camera looks from -z: a number must lie wholly in front of the plate, the ring and the arc behind it, or
// they cover part of its figures.
TEST_F(NetworkGalleryTest, NumbersStandInFrontOfThePlateAndTheArc) {
    for (SceneType scene : {SceneType::Administration, SceneType::Fight}) {
        stage(scene);
        network();
        for (NetNode* n : nodes) {
            n->fightCtrl->maxFirewall = 100;
            n->fightCtrl->actFirewall = 70;
            n->RefreshVisual(NetNodeVisualIndicatorType::All);
        }
        Renderer::drawFrame();
        // Nodes without the indicators are passed over, so this count makes sure that the test has
        // compared something in each scene.
        int checked = 0;
        for (NetNode* n : nodes) {
            const NetNodeVisualProperties& v = *n->visualProp;
            if (scene == SceneType::Administration && v.levelIndicator && v.affiliationIndicator) {
                const AffiliationIndicator& side = *v.affiliationIndicator;
                ASSERT_TRUE(v.levelIndicator->label && side.nodeDisplay && side.nodeRing);
                // Nearer the camera means a smaller z. The label's rear, its largest z, is held
                // against the front of the plate and the ring, their smallest: a label from -0.6
                // to -0.5 passes before a plate that begins at -0.4, but one reaching back to -0.3
                // fails.
                float number = v.levelIndicator->label->worldBounds().max().z;
                EXPECT_LT(number, side.nodeDisplay->worldBounds().min().z);
                EXPECT_LT(number, side.nodeRing->worldBounds().min().z);
                ++checked;
            }
            if (scene == SceneType::Fight && v.firewallIndicator) {
                ASSERT_TRUE(v.firewallIndicator->label && v.firewallIndicator->arcIndicator);
                EXPECT_LT(v.firewallIndicator->label->worldBounds().max().z,
                          v.firewallIndicator->arcIndicator->worldBounds().min().z);
                ++checked;
            }
        }
        EXPECT_GT(checked, 0);
        // The first scene's nodes are removed and their pointers dropped before the second scene
        // adds its own, so the indices start from 0 again.
        for (NetNode* n : nodes)
            n->object().destroy();
        nodes.clear();
        step(0.04);
    }
}

// The greatest distance, in world units, from which the sample network is pictured.
constexpr float kFarthestZoom = 65;

TEST_F(NetworkGalleryTest, TheSamplePlayersNetworkFromItsText) {
    stage(SceneType::Administration);
    // A fixed time in place of the clock, so that the setup and the text made from it get the same
    // moment in every run.
    constexpr int64_t now = 1'800'000'000;
    server::Network net = server::sampleSetup(*tables, now).network;
    // Numbers the nodes from 1 in their order, so that each has an id of its own when the text is
    // written.
    for (size_t i = 0; i < net.nodes.size(); ++i)
        net.nodes[i].id = static_cast<int64_t>(i) + 1;
    ASSERT_TRUE(NetBuilder::BuildNet(server::networkText(net, 9, now)));
    // The layout settles the network before the picture.
    for (int i = 0; i < 100; ++i)
        step(0.04);
    EXPECT_EQ(NetNodeManager::allNodes.size(), net.nodes.size());
    for (auto& n : NetNodeManager::allNodes)
        EXPECT_TRUE(n->visualProp && n->visualProp->additionalVisualCurrentLevel) << static_cast<int>(n->nodeType());
    // Framed as the orbit camera frames a network: on its centre, from its farthest zoom at most.
    NetNodeManager::ForceNetNodesAABBRecalc();
    // Read after the recalculation, as the steps above may have moved the nodes since the corners
    // were last worked out.
    glm::vec3 lo = NetNodeManager::minNetNodesAABBCorner, hi = NetNodeManager::maxNetNodesAABBCorner;
    glm::vec3 centre = (lo + hi) * 0.5f;
    float radius = glm::length(hi - lo) * 0.5f;
    Camera* cam = Camera::main();
    float pitch = glm::radians(29.f);
    // Half of the camera's 20 degree field of view is 10 degrees, so radius / tan(10°) is the
    // distance at which a sphere around the network fills the height. A radius of 10 gives about
    // 56.7; a radius of 12 would give about 68 and is held at 65.
    cam->object().setPosition(centre + glm::vec3(0, std::sin(pitch), -std::cos(pitch)) *
                                           std::min(radius / std::tan(glm::radians(10.f)), kFarthestZoom));
    cam->object().lookAt(centre);
    shoot("network-sample-1280x720.png");
}

} // namespace
} // namespace zq::test
