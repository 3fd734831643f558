// The sample player builds by taps alone: upgrades a node, puts a second builder on it, cancels and hurries
// upgrades, removes a node, collects, fills the storages, buys a builder and a shield, rewires the network by hold
// and drag and in rebuild mode, and reads the statistics. A restart shows what the player left.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>

#include "administration/Ngui_Administration_BuildProgressIndicator.h"
#include "administration/Ngui_Administration_NodeMenu.h"
#include "administration/Ngui_Administration_ProductionIndicator.h"
#include "core/text/ML.h"
#include "network/tables/NetNodeProperties.h"
#include "platform/audio/Audio.h"
#include "platform/core/Clock.h"
#include "platform/device/Display.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Pool.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/LocalisationStore.h"
#include "platform/text/Unicode.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiRoot.h"
#include "play/AdministrationJourney.h"
#include "server/Network.h"
#include "server/Store.h"
#include "server/tables/Catalog.h"
#include "shell/input/CameraManipulation_final01.h"

namespace zq::test {
namespace {

class BuildingJourneyTest : public AdministrationJourneyTest {
protected:
    // A finished node that the player may upgrade now, near the middle of the view so that its whole menu shows,
    // and that produces nothing (a tap on a producing node collects rather than selects).
    static NetNode* upgradable() {
        NetNode* best = nullptr;
        float bestDistance = 1e9f;
        const glm::vec2 middle = glm::vec2(Display::screenSize()) / 2.0f;
        for (auto& n : NetNodeManager::allNodes) {
            if (!n || n->buildTime() > 0 || n->GetUpgradeBlocker() != NodeUpgradeBlocker::None ||
                n->nodeType() == NetNodeType::Core ||
                dynamic_cast<NetNodeSpecialAdminProperties_NodeWithCurrencyProduction*>(
                    n->adminCtrl->specialProps.get()))
                continue;
            const glm::vec3 p = Camera::main()->worldToScreenPoint(n->object().position());
            const float d = glm::distance(glm::vec2(p), middle);
            if (p.z > 0 && d < bestDistance && !Ui::hitTest({p.x, p.y})) {
                best = n.get();
                bestDistance = d;
            }
        }
        return best;
    }
    // Seen on the screen, free of the UI.
    static bool inView(const NetNode& n) {
        const Camera* camera = Camera::main();
        const glm::vec3 p = camera->worldToScreenPoint(n.object().position());
        const glm::vec2 screen = Display::screenSize();
        return p.z > 0 && p.x > 40 && p.y > 40 && p.x < screen.x - 40 && p.y < screen.y - 40 &&
               !Ui::hitTest({p.x, p.y});
    }
    // Two nodes that may be joined, both in view and the nearest such pair to the middle of the screen (none
    // when the network has no room for another edge).
    std::pair<NetNode*, NetNode*> pairToJoin() {
        NetNode* a = nullptr;
        NetNode* b = nullptr;
        const glm::vec2 middle = glm::vec2(Display::screenSize()) * 0.5f;
        auto seen = [](const NetNode& n) {
            return glm::vec2(Camera::main()->worldToScreenPoint(n.object().position()));
        };
        // No other node stands in front of it from where the camera looks.
        constexpr int kEverySide = 7;
        auto clear = [&](const NetNode& n) {
            return NetNodeManager::GetNetNodeOnScreenPosition(seen(n), false, kEverySide) == &n;
        };
        // Nor any of the head-up display, the nodes' bubbles among it, within the way the layout may still move it;
        // and right of the column where messages arrive during the journey.
        auto roomy = [&](const NetNode& n) {
            constexpr float kRoom = 60;
            if (seen(n).x < 0.4f * static_cast<float>(Display::screenSize().x)) return false;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if (Ui::hitTest(seen(n) + kRoom * glm::vec2(dx, dy))) return false;
            return true;
        };
        auto fromMiddle = [&](const NetNode& n) { return glm::distance(seen(n), middle); };
        float nearest = std::numeric_limits<float>::max();
        for (auto& x : NetNodeManager::allNodes)
            for (auto& y : NetNodeManager::allNodes)
                if (x && y && x != y && C::CanCreateConnection(*x, *y) && keepsItsEdges(*x) && keepsItsEdges(*y) &&
                    inView(*x) && inView(*y) && clear(*x) && clear(*y) && roomy(*x) && roomy(*y) &&
                    std::max(fromMiddle(*x), fromMiddle(*y)) < nearest) {
                    nearest = std::max(fromMiddle(*x), fromMiddle(*y));
                    a = x.get();
                    b = y.get();
                }
        return {a, b};
    }
    // Opens the selected node's upgrade window from its menu and taps one of its buttons.
    void upgradeByMenu(const std::string& button) {
        tap("NodeMenu/Upgrade");
        ASSERT_TRUE(waitUntil(
            [] { return NguiWindowManager::GetActiveWindowType() == NguiWindowType::Administration_NodeUpgrade; },
            "the upgrade window"));
        tap("NodeUpgrade/" + button);
    }
};

TEST_F(BuildingJourneyTest, ANodeIsUpgradedHelpedCancelledHurriedAndRemoved) {
    GameOptions options;
    options.draw = true;
    enterAsSample(options);
    NetNode* node = upgradable();
    ASSERT_NE(node, nullptr) << "the sample player has a node to upgrade";
    const int level = node->levelRaw();
    const int builders = PlayerInfo::numBuilders();
    ASSERT_GE(builders, 2) << "the sample player has builders to spare";

    // Upgrade: the build starts with one builder; tapping its progress shows a second one at work.
    ASSERT_TRUE(selectNode(*node));
    upgradeByMenu("Upgrade");
    ASSERT_TRUE(waitUntil([&] { return node->buildTime() > 0 && !C::netManipulationDisabled; }, "the upgrade"));
    EXPECT_EQ(node->numBuildersUsed(), 1);
    wait(1);
    ASSERT_TRUE(node->adminCtrl->buildProgressIndicator);
    tapShown(*node->adminCtrl->buildProgressIndicator);
    EXPECT_TRUE(waitUntil([&] { return node->numBuildersUsed() == 2; }, "a second builder"));
    settle();
    frame();
    screenshot("administration-building");
    checkScreen("a build with its callout");

    // Cancel: the menu's remove button takes the upgrade back, and says so: its caption, and one glyph (the face's).
    ASSERT_TRUE(selectNode(*node));
    EXPECT_EQ(visibleText("NodeMenu/Remove/RemoveCaption"), ML::Text("administration_menuCancelUpgrade"));
    EXPECT_TRUE(isShown("NodeMenu/Remove/Body/Face"));
    EXPECT_FALSE(isShown("NodeMenu/Remove/Body/Face/Icon"))
        << "the disc's trash can gives way to the face's undo arrow";
    tap("NodeMenu/Remove");
    confirmIfAsked();
    ASSERT_TRUE(waitUntil([&] { return node->buildTime() <= 0 && node->levelRaw() == level; }, "the cancel"));
    settle();

    // Hurry: upgrade again and finish it at once for credits.
    ASSERT_TRUE(selectNode(*node));
    upgradeByMenu("Upgrade");
    ASSERT_TRUE(waitUntil([&] { return node->buildTime() > 0 && !C::netManipulationDisabled; }, "the upgrade"));
    const int credits = PlayerInfo::currency_credits();
    ASSERT_TRUE(selectNode(*node));
    tap("NodeMenu/Finish");
    confirmIfAsked();
    ASSERT_TRUE(waitUntil([&] { return node->buildTime() <= 0; }, "the finished upgrade"));
    EXPECT_EQ(node->levelRaw(), level + 1);
    EXPECT_LT(PlayerInfo::currency_credits(), credits);
    settle();

    // Remove: a node the network can do without.
    NetNode* removable = nullptr;
    for (auto& n : NetNodeManager::allNodes)
        if (n && n->buildTime() <= 0 && NetNodeManager::CanRemoveNode(*n) && n->nodeType() != NetNodeType::Core)
            removable = n.get();
    ASSERT_NE(removable, nullptr);
    const int removedId = removable->serverId;
    const size_t nodes = NetNodeManager::allNodes.size();
    ASSERT_TRUE(selectNode(*removable));
    EXPECT_EQ(visibleText("NodeMenu/Remove/RemoveCaption"), ML::Text("administration_menuRemove"));
    tap("NodeMenu/Remove");
    confirmIfAsked();
    ASSERT_TRUE(waitUntil([&] { return NetNodeManager::allNodes.size() == nodes - 1; }, "the removal"));
    for (auto& n : NetNodeManager::allNodes)
        EXPECT_NE(n ? n->serverId : 0, removedId);
    expectTheSameAfterARestart();
}

// The shown parts of the node menu's buttons (discs, captions, price) in root units.
std::vector<Rect> shownMenuParts() {
    std::vector<Rect> parts;
    for (SceneObject* disc : C::instance->nodeMenu->mainMenu->children()) {
        if (!disc->activeInHierarchy() || !disc->getComponent<Button>()) continue;
        std::vector<Widget*> widgets;
        disc->getComponentsInChildren(widgets);
        for (Widget* w : widgets)
            if (Ui::isVisible(*w)) parts.push_back(w->rect());
    }
    return parts;
}
bool overlap(const Rect& a, const Rect& b) {
    return !a.intersect(b).empty();
}

// A player who taps a build's callout again and again (each tap sends another builder or takes it back) sees the
// build end at the second the server ends it: not before, when the server would still hold its builders and refuse
// the next purchase, nor a second after.
TEST_F(BuildingJourneyTest, BuildersMovedBackAndForthEndTheBuildWhenTheServerDoes) {
    enterAsSample();
    NetNode* node = upgradable();
    ASSERT_NE(node, nullptr);
    ASSERT_GE(PlayerInfo::numBuilders(), 2);
    ASSERT_TRUE(selectNode(*node));
    upgradeByMenu("Upgrade");
    ASSERT_TRUE(waitUntil([&] { return node->buildTime() > 0 && !C::netManipulationDisabled; }, "the upgrade"));
    // Taps just after the clock's whole seconds: two builders, one, ..., two.
    constexpr int kTaps = 9;
    ASSERT_GT(node->buildTime(), 2 * kTaps + 10) << "a build long enough for the taps";
    for (int tap = 0; tap < kTaps; ++tap) {
        ASSERT_TRUE(waitUntil([] { return Clock::unixMillis() % 1000 < 1000 * kFrame; }, "a whole second"));
        ASSERT_TRUE(node->adminCtrl->buildProgressIndicator);
        tapShown(*node->adminCtrl->buildProgressIndicator);
        ASSERT_TRUE(waitUntil([&] { return node->numBuildersUsed() == (tap % 2 ? 1 : 2); }, "the callout's builders"))
            << "tap " << tap;
    }
    passTime(node->buildTime() - 3);
    ASSERT_TRUE(waitUntil([&] { return node->buildTime() <= 0; }, "the build's end", 10));
    const double shownDone = static_cast<double>(Clock::unixMillis()) / 1000;
    server::Store store((std::filesystem::path(dataDir) / "local-server.sqlite").string());
    bool found = false;
    for (const auto& n : store.loadNetwork(PlayerInfo::playerId()).nodes)
        if (n.id == node->serverId) {
            found = true;
            // Seconds from the end the game showed to the server's.
            const double late = static_cast<double>(n.readyAt) - shownDone;
            EXPECT_LE(late, 0) << "the server still builds";
            EXPECT_GT(late, -2 * kFrame) << "the server ended it sooner";
        }
    EXPECT_TRUE(found) << "the server knows the node";
}

// What the player hears as they act: a tap for a button, the building of a bought node, its type's bell for a
// selected node, the upgrade, the chimes of collected gold, and the cover that falls as the player leaves.
TEST_F(BuildingJourneyTest, ButtonsBuildsSelectionsUpgradesAndCollectedGoldSound) {
    GameOptions options;
    options.hear = true;
    enterAsSample(options);

    // Under it all the administration's pads play, heard and never clipped.
    Audio::finishRendering();
    wait(5); // the first song fades in
    ASSERT_NE(Audio::playlistController("PLCtrl"), nullptr);
    EXPECT_EQ(Audio::playlistController("PLCtrl")->playlistName(), "Playlist_Admin");
    Audio::stopAllSounds();
    Audio::update();
    Heard music;
    music.mix.resize(static_cast<size_t>(3 * kHearingRate) * 2);
    Audio::renderLoopback(music.mix);
    EXPECT_GT(music.rms(), 0.01) << "the music is heard";
    EXPECT_LT(music.peak(), 0.99) << "the music is not clipped";

    expectHeard(listen([&] {
                    tap("Shop");
                    ASSERT_TRUE(waitUntil([] { return NguiWindowManager::SomeWindowVisible(); }, "the shop"));
                }),
                "UI_Tap");
    std::string buyable;
    for (auto& item : C::nodesShopWindow()->allNodesInventoryItems)
        if (item && buyable.empty() && item->GetConstructionBlocker() == NodeConstructionBlocker::None)
            buyable = item->object().name();
    ASSERT_FALSE(buyable.empty()) << "the sample player can buy some node";
    tap(buyable + "/Bckg");
    wait(0.5);
    const size_t nodes = NetNodeManager::allNodes.size();
    expectHeard(listen([&] {
                    tap(buyable + "/Buy");
                    ASSERT_TRUE(
                        waitUntil([&] { return NetNodeManager::allNodes.size() == nodes + 1; }, "the new node"));
                }),
                "Node_Build");
    settle();

    NetNode* node = upgradable();
    ASSERT_NE(node, nullptr) << "the sample player has a node to upgrade";
    const std::string bell = NetNodeTypeMethods::GetNodeProperties(node->nodeType()).selectNodeSound;
    EXPECT_NE(bell, "Node_Select") << "each type rings its own bell";
    expectHeard(listen([&] { ASSERT_TRUE(selectNode(*node)); }), bell);
    Heard upgrade = listen([&] {
        upgradeByMenu("Upgrade");
        ASSERT_TRUE(waitUntil([&] { return node->buildTime() > 0; }, "the upgrade"));
    });
    expectHeard(upgrade, "Node_Upgrade");
    settle();

    Ngui_Administration_ProductionIndicator* callout = reachableGoldCallout();
    ASSERT_NE(callout, nullptr) << "a Farm of the sample player has gold to collect";
    expectHeard(listen([&] { tapShown(*callout); }), "Gold_Collect");
    settle();

    // The cover falls over the network with a soft fall of noise.
    expectHeard(listen([&] {
                    tap("WorldArea/World");
                    frames(3);
                }),
                "UI_CoverClose");
}

TEST_F(BuildingJourneyTest, TheMenuOfABuildingNodeLeavesItsCalloutPriceAndNameToRead) {
    GameOptions options;
    options.draw = true;
    enterAsSample(options);
    NetNode* node = upgradable();
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(selectNode(*node));
    upgradeByMenu("Upgrade");
    ASSERT_TRUE(waitUntil([&] { return node->buildTime() > 0 && !C::netManipulationDisabled; }, "the upgrade"));
    ASSERT_TRUE(selectNode(*node));
    ASSERT_TRUE(isShown("NodeMenu/Finish"));
    frame();

    // The build's callout stands bright over the top of the cage, clear of the menu's buttons.
    ASSERT_TRUE(node->adminCtrl->buildProgressIndicator);
    const auto* callout = node->adminCtrl->buildProgressIndicator->object().getComponent<Widget>();
    EXPECT_FLOAT_EQ(callout->finalAlpha(), 1.f);
    const auto* cage = node->object().findDescendant("cage");
    ASSERT_NE(cage, nullptr);
    const Bounds b = cage->getComponent<MeshRenderer>()->worldBounds();
    float cageTop = 0;
    for (float x : {b.min().x, b.max().x})
        for (float z : {b.min().z, b.max().z})
            cageTop = std::max(cageTop, Camera::main()->worldToScreenPoint({x, b.max().y, z}).y);
    EXPECT_GE(callout->screenRect().y, cageTop - 1) << "the callout's foot above the cage's top";
    for (const Rect& part : shownMenuParts())
        EXPECT_FALSE(overlap(callout->rect(), part)) << "the callout clear of the menu";

    // The finish price reads inside its disc, in credits (their icon before the amount), clear of the caption
    // under it.
    auto* finish = Engine::findObjectOfType<Ngui_Administration_NodeMenu_FinishBuildingButton>();
    ASSERT_TRUE(finish && finish->priceLabel);
    EXPECT_TRUE(finish->priceLabel->text().starts_with("{C} ")) << finish->priceLabel->text();
    const Rect price = finish->priceLabel->rect(), disc = finish->object().getComponent<Widget>()->rect();
    const Rect caption = finish->object().findChild("FinishCaption")->getComponent<Widget>()->rect();
    EXPECT_FALSE(overlap(price, caption)) << "the price clear of the caption";
    EXPECT_EQ(price.intersect(disc).w, price.w) << "the price within its disc";

    // A node at the bottom of the screen brings its menu down to the node's name, which steps aside.
    Label* name = C::instance->selectedNodeLabel.get();
    ASSERT_NE(name, nullptr);
    auto text = [name] {
        const Rect r = name->rect();
        const float w = name->textSize().x;
        return Rect{r.center().x - w / 2, r.y, w, r.h};
    };
    const Rect home = text();
    const glm::vec2 screen = Display::screenSize();
    const glm::vec3 seen = Camera::main()->worldToScreenPoint(node->object().position());
    // The node so low that, however the menu turns and its discs slide to keep clear of the bottom row, some of
    // them come down to the name: level with it.
    const float lowY = name->rect().center().y;
    const glm::vec2 low = name->root()->uiToScreen({home.center().x, lowY});
    node->object().setPosition(Camera::main()->screenToWorldPoint({low.x, low.y, seen.z}));
    frame();
    frame();
    bool reached = false;
    for (const Rect& part : shownMenuParts()) {
        reached |= part.y < home.max().y && part.max().y > home.y && part.x < home.max().x && part.max().x > home.x;
        EXPECT_FALSE(overlap(text(), part)) << "the name clear of the menu";
    }
    EXPECT_TRUE(reached) << "the menu came down to where the name stood";
    const Rect shown = text();
    EXPECT_GE(name->root()->uiToScreen(shown.min()).x, 0);
    EXPECT_LE(name->root()->uiToScreen(shown.max()).x, screen.x);
    screenshot("administration-menu-at-the-name");
}

// The special disc of a Compiler, an Evolver and each AI node says which window it opens, as that window is titled.
TEST_F(BuildingJourneyTest, TheSpecialDiscNamesTheWindowItOpens) {
    enterAsSample();
    {
        server::Store store((std::filesystem::path(dataDir) / "local-server.sqlite").string());
        server::Network net = store.loadNetwork(PlayerInfo::playerId());
        // The three AI nodes in a row off the Core.
        int last = net.coreIndex();
        for (int type : {server::NodeId::AIOffensive, server::NodeId::AIDefensive, server::NodeId::AIStealth}) {
            const int x = 4 * static_cast<int>(net.nodes.size() % 3) - 4;
            net.nodes.push_back({0, type, 1, 0, 0, {x, 0, 6}});
            net.edges.emplace_back(last, static_cast<int>(net.nodes.size()) - 1);
            last = static_cast<int>(net.nodes.size()) - 1;
        }
        store.saveNetwork(PlayerInfo::playerId(), net);
    }
    restartGame();
    ASSERT_TRUE(waitForAdministration());
    const std::pair<NetNodeType, NguiWindowType> cases[] = {
        {NetNodeType::Compiler, NguiWindowType::Administration_Compiler},
        {NetNodeType::Evolver, NguiWindowType::Administration_Evolver},
        {NetNodeType::AIOffensive, NguiWindowType::Administration_AIProgram},
        {NetNodeType::AIDefensive, NguiWindowType::Administration_AIProgram},
        {NetNodeType::AIStealth, NguiWindowType::Administration_AIProgram},
    };
    for (const auto& [type, window] : cases) {
        SCOPED_TRACE(static_cast<int>(type));
        NetNode* node = NetNodeManager::GetFirstNodeOfType(type);
        ASSERT_TRUE(node && selectNode(*node));
        const std::string caption = visibleText("NodeMenu/Special/SpecialCaption");
        tap("NodeMenu/Special");
        ASSERT_TRUE(waitUntil([&] { return NguiWindowManager::GetActiveWindowType() == window; }, "the window"));
        const char* title = window == NguiWindowType::Administration_Compiler  ? "Compiler/Title"
                            : window == NguiWindowType::Administration_Evolver ? "Evolver/Title"
                                                                               : "AIPrograms/Title";
        EXPECT_EQ(Unicode::toUpper(caption), visibleText(title));
        press(Key::Escape);
        ASSERT_TRUE(waitUntil([] { return !NguiWindowManager::SomeWindowVisible(); }, "the window closed"));
    }
}

// The Core's menu opens the network's own readme board, and its disc says so; a post typed there goes up with
// Enter, as with Post.
TEST_F(BuildingJourneyTest, APostOnTheOwnBoardGoesUpWithEnter) {
    enterAsSample();
    NetNode* core = NetNodeManager::GetFirstNodeOfType(NetNodeType::Core);
    ASSERT_TRUE(core && selectNode(*core));
    const std::string caption = visibleText("NodeMenu/Special/SpecialCaption");
    tap("NodeMenu/Special");
    ASSERT_TRUE(waitUntil(
        [] { return NguiWindowManager::GetActiveWindowType() == NguiWindowType::Administration_Readme; }, "the board"));
    EXPECT_EQ(Unicode::toUpper(caption), visibleText("Readme/Title")) << "the disc names the board it opens";
    tap("Readme/Content/Input");
    type("Welcome, hackers");
    press(Key::Enter);
    ASSERT_TRUE(waitUntil([&] { return server().commandCounts()["player_set_readme"] == 1; }, "the post sent"));
}

// The Core at its high level stands taller than the build's cage: its build's callout stands over the model, as a
// shorter node's stands over the cage.
TEST_F(BuildingJourneyTest, TheCalloutOfATallNodesBuildStandsOverItsModel) {
    GameOptions options;
    options.draw = true;
    enterAsSample(options);
    NetNode* core = NetNodeManager::GetFirstNodeOfType(NetNodeType::Core);
    ASSERT_NE(core, nullptr);
    // Upgrading to its eighth level: the model of its seventh shows in the cage.
    core->setLevel(8);
    core->setBuildTime(600);
    ASSERT_TRUE(waitUntil([&] { return core->adminCtrl->buildProgressIndicator != nullptr; }, "the build's callout"));
    wait(1);
    const auto* callout = core->adminCtrl->buildProgressIndicator->object().getComponent<Widget>();
    std::vector<MeshRenderer*> parts;
    core->object().getComponentsInChildren(parts);
    float top = 0;
    for (const MeshRenderer* part : parts) {
        if (!part->object().activeInHierarchy()) continue;
        const Bounds b = part->worldBounds();
        for (float x : {b.min().x, b.max().x})
            for (float z : {b.min().z, b.max().z})
                top = std::max(top, Camera::main()->worldToScreenPoint({x, b.max().y, z}).y);
    }
    EXPECT_GE(callout->screenRect().y, top - 1) << "the callout's foot on the Core's model";
}

// A node at the right edge of the screen turns its menu so that the discs and captions stay on the screen and out of
// the top row, which holds the wallet and the shield's timer.
TEST_F(BuildingJourneyTest, TheMenuOfANodeAtTheEdgeTurnsToStayOnTheScreen) {
    GameOptions options;
    options.draw = true;
    enterAsSample(options);
    NetNode* node = NetNodeManager::GetFirstNodeOfType(NetNodeType::Core);
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(selectNode(*node));
    const glm::vec2 screen = Display::screenSize();
    const float unit = screen.y / UiRoot::kDefaultHeight;
    // The view moves as a drag moves it, by as much as takes the node there.
    auto* cam = Engine::findObjectOfType<CameraManipulation_final01>();
    Camera* view = Camera::main();
    ASSERT_TRUE(cam && view);
    auto under = [&](glm::vec2 pixel, float height) {
        const Ray ray = view->screenPointToRay(pixel);
        return ray.point((height - ray.origin.y) / ray.direction.y);
    };
    const glm::vec3 at = node->object().position();
    const glm::vec2 spot{screen.x - 110 * unit, screen.y / 2};
    cam->targetPos += under(glm::vec2(view->worldToScreenPoint(at)), at.y) - under(spot, at.y);
    cam->targetPosSetManually = false;
    cam->JumpToTargets();
    wait(0.5);
    ASSERT_LT(glm::distance(glm::vec2(view->worldToScreenPoint(node->object().position())), spot), 20 * unit)
        << "the view did not take the node there";
    int shown = 0;
    for (SceneObject* disc : C::instance->nodeMenu->mainMenu->children()) {
        if (!disc->activeInHierarchy() || !disc->getComponent<Button>()) continue;
        ++shown;
        for (SceneObject* part : {disc, disc->findChild(disc->name() + "Caption")}) {
            ASSERT_TRUE(part);
            const Rect r = part->getComponent<Widget>()->screenRect();
            EXPECT_LE(r.max().x, screen.x) << part->name() << " off the right";
            EXPECT_LE(r.max().y, screen.y - 136 * unit) << part->name() << " under the top row";
        }
    }
    EXPECT_GE(shown, 3) << "the Core's menu";
}

TEST_F(BuildingJourneyTest, ProductionIsCollectedStoragesFilledAndABuilderAndAShieldBought) {
    enterAsSample();
    // Collect: the callout over a producing node.
    Ngui_Administration_ProductionIndicator* callout = reachableGoldCallout();
    ASSERT_NE(callout, nullptr) << "a Farm of the sample player has gold to collect";
    const int gold = PlayerInfo::currency_gold();
    const int held = callout->actualAmount();
    tapShown(*callout);
    ASSERT_TRUE(waitUntil([&] { return PlayerInfo::currency_gold() >= gold + held; }, "the collected gold"));
    settle();

    // A builder: the plus on the builders panel, after a question about its price.
    const int builders = PlayerInfo::numBuilders();
    tap("Builders/Buy");
    confirm("the question about the builder's price");
    ASSERT_TRUE(waitUntil([&] { return PlayerInfo::numBuilders() == builders + 1; }, "the new builder"));
    EXPECT_EQ(Pools::spawnedCount("uiFx.newBuilder"), 1) << "the new builder lights up in its box";
    settle();

    // A shield from the black market. Its question names the player's country, which the world's tables may not
    // name yet.
    if (const std::string term = "country_" + std::to_string(PlayerInfo::countryId());
        !LocalisationStore::hasTerm(term)) {
        LocalisationStore::addTerm(term);
        LocalisationStore::setTranslation(term, 0, "Country");
    }
    tap("Shop");
    ASSERT_TRUE(waitUntil([] { return NguiWindowManager::SomeWindowVisible(); }, "the shop"));
    tap(std::string("Tabs/") + ML::Text("administration_shopBlackMarket"));
    wait(0.5);
    // The shop rebuilds its items as the shields' timers run: each is looked up anew.
    auto purchasableShield = [] {
        Ngui_Administration_NodesShopItem* found = nullptr;
        for (auto& item : C::nodesShopWindow()->allNodesInventoryItems)
            if (item && item->isShieldInfoItem && !found &&
                item->GetConstructionBlocker() == NodeConstructionBlocker::None)
                found = item.get();
        return found;
    };
    ASSERT_NE(purchasableShield(), nullptr) << "the black market sells a shield that the player may buy";
    // The shields stand after the credit packs: the strip is scrolled until the card shows whole.
    const Rect view = C::nodesShopWindow()->inventoryScrollView->object().getComponent<Widget>()->screenRect();
    for (int turns = 0; turns < 40; ++turns) {
        const Rect r = purchasableShield()->object().getComponent<Widget>()->screenRect();
        if (r.x >= view.x && r.x + r.w <= view.x + view.w) break;
        wheelAt(view.center(), r.center().x > view.center().x ? -1.0f : 1.0f);
        wait(0.2);
    }
    tap(*purchasableShield()->itemBody->getComponent<Widget>(), "the shield's card");
    wait(0.5);
    ASSERT_NE(purchasableShield(), nullptr);
    tap(*purchasableShield()->buyButton->getComponent<Widget>(), "the shield's buy button");
    confirmIfAsked();
    ASSERT_TRUE(waitUntil([] { return PlayerInfo::remainingShieldTime() > 0; }, "the shield"));
    settle();
    NguiWindowManager::HideWindow();
    wait(0.5);

    // Fill: the plus on the gold counter offers to fill the storage for credits.
    tap("Gold/Add");
    ASSERT_TRUE(waitUntil(
        [] { return NguiWindowManager::GetActiveWindowType() == NguiWindowType::Administration_FillStorages; },
        "the offers to fill the storage"));
    const int credits = PlayerInfo::currency_credits();
    tap("FillStorages/Offer0/Buy");
    confirmIfAsked();
    ASSERT_TRUE(waitUntil([&] { return PlayerInfo::currency_credits() < credits; }, "the filled storage"));
    EXPECT_GT(PlayerInfo::currency_gold(), gold + held);
    settle();
    NguiWindowManager::HideWindow();
    wait(0.5);

    expectTheSameAfterARestart();
    EXPECT_GT(PlayerInfo::remainingShieldTime(), 0) << "the shield holds after a restart";
}

TEST_F(BuildingJourneyTest, EdgesAreDrawnAndCutByHoldAndDragAndRebuildIsDiscardedOrSaved) {
    GameOptions options;
    options.hear = true;
    enterAsSample(options);
    settle(); // edits wait for the replies of the load
    // The player aims once the network has come to rest, and again after each change that moves it.
    ASSERT_TRUE(waitUntilTheNetworkRests());
    auto [a, b] = pairToJoin();
    ASSERT_NE(a, nullptr) << "the sample network has room for another edge";
    // The layout moves nodes as edges change, and goes on settling them for a while: the player drags from where
    // the nodes are now and follows the other node to where it ends up.
    auto dragBetween = [&] { holdAndDragBetween(a->object(), b->object(), 0.5, 0.4); };
    // Each drag is heard: its start, then the join or the cut.
    Heard join = listen([&] {
        dragBetween();
        ASSERT_TRUE(waitUntil([&] { return a->HasNeighbor(b); }, "the new edge"));
    });
    expectHeard(join, "Connection_Start");
    expectHeard(join, "Connection_Create");
    settle();
    ASSERT_TRUE(waitUntilTheNetworkRests());
    Heard cut = listen([&] {
        dragBetween();
        ASSERT_TRUE(waitUntil([&] { return !a->HasNeighbor(b); }, "the edge cut again"));
    });
    expectHeard(cut, "Connection_Remove");
    settle();

    // Rebuild mode: everything taken apart, then discarded.
    const auto edges = snapshot().edges;
    tap("Rebuild/Edit");
    ASSERT_TRUE(waitUntil([] { return C::editModeActive(); }, "rebuild mode"));
    tap("EditModeButtons/DetachAll");
    confirmIfAsked();
    EXPECT_NE(snapshot().edges, edges) << "detaching changes the edges";
    tap("EditModeButtons/Cancel");
    confirmIfAsked();
    ASSERT_TRUE(waitUntil([] { return !C::editModeActive(); }, "the end of rebuild mode"));
    EXPECT_EQ(snapshot().edges, edges) << "discarding restores the edges";
    ASSERT_TRUE(waitUntilTheNetworkRests());

    // Rebuild mode again: a new edge, saved.
    tap("Rebuild/Edit");
    ASSERT_TRUE(waitUntil([] { return C::editModeActive(); }, "rebuild mode"));
    dragBetween();
    ASSERT_TRUE(waitUntil([&] { return a->HasNeighbor(b); }, "the edge in rebuild mode"));
    tap("EditModeButtons/Save");
    confirmIfAsked();
    ASSERT_TRUE(waitUntil([] { return !C::editModeActive(); }, "the saved network"));
    EXPECT_TRUE(a->HasNeighbor(b));
    expectTheSameAfterARestart();
}

// An edge drawn sends the network at once; its reply is slow, and the player cuts the edge again while it is out,
// then leaves: by the way to the globe, by the road back to the start that a refused request takes, or by that
// road after a long time away from the game. The cut follows the slow reply wherever the player is by then, and
// the next start shows the edge cut.
TEST_F(BuildingJourneyTest, AnEdgeCutWhileTheUploadIsOutReachesTheServerWhicheverWayThePlayerLeaves) {
    enterAsSample();
    // Within the time the game waits for a reply before it asks again.
    constexpr double kHeldSeconds = 6;
    enum class Road { Globe, Refusal, TimeAway };
    for (const Road road : {Road::Globe, Road::Refusal, Road::TimeAway}) {
        SCOPED_TRACE(road == Road::Globe     ? "to the globe"
                     : road == Road::Refusal ? "back to the start after a refusal"
                                             : "back to the start after a time away");
        settle();
        ASSERT_TRUE(waitUntilTheNetworkRests());
        auto [a, b] = pairToJoin();
        ASSERT_NE(a, nullptr) << "the sample network has room for another edge";
        const std::pair<int, int> edge{std::min(a->serverId, b->serverId), std::max(a->serverId, b->serverId)};
        server().addFault({server::FaultKind::Delay, "net_update", 1, kHeldSeconds});
        holdAndDragBetween(a->object(), b->object(), 0.5, 0.4);
        ASSERT_TRUE(waitUntil([&] { return a->HasNeighbor(b); }, "the new edge"));
        ASSERT_TRUE(waitUntil([this] { return server().heldReplies() == 1; }, "the upload of the new edge"));
        // The new edge draws its nodes together and the view frames them again: the player aims once the two stand
        // about still on the screen, well within the time the upload is held.
        auto seenPair = [&] {
            return std::pair{glm::vec2(Camera::main()->worldToScreenPoint(a->object().position())),
                             glm::vec2(Camera::main()->worldToScreenPoint(b->object().position()))};
        };
        for (auto [before, waited] = std::pair{seenPair(), 0.0}; waited < 3; waited += 0.25) {
            wait(0.25);
            const auto now = seenPair();
            constexpr float kStill = 2; // pixels in a quarter of a second
            if (glm::distance(now.first, before.first) < kStill && glm::distance(now.second, before.second) < kStill)
                break;
            before = now;
        }
        holdAndDragBetween(a->object(), b->object(), 0.5, 0.4);
        ASSERT_TRUE(waitUntil([&] { return !a->HasNeighbor(b); }, "the edge cut again"));
        ASSERT_EQ(server().heldReplies(), 1) << "the upload of the new edge is still out";
        if (road == Road::Globe) {
            tap("WorldArea/World");
            ASSERT_TRUE(waitForScene("WORLD", 30));
        } else if (road == Road::TimeAway) {
            // Away long enough for the game to start again on the way back; the slow reply falls due meanwhile.
            suspend(20);
            ASSERT_TRUE(waitUntil([] { return SceneInfo::GetSceneType() == SceneType::Splash; }, "the start", 5));
        } else {
            // A refused upgrade sends the game back to its start, with no cover.
            server().addFault({server::FaultKind::Error, "upgrade_node"});
            NetNode* node = upgradable();
            ASSERT_NE(node, nullptr);
            ASSERT_TRUE(selectNode(*node));
            upgradeByMenu("Upgrade");
            ASSERT_TRUE(waitUntil([] { return SceneInfo::GetSceneType() == SceneType::Splash; }, "the start", 5));
            // The road says why it went back: the request and its failure.
            EXPECT_TRUE(std::ranges::any_of(loggedWarnings(), [](const std::string& line) {
                return line.starts_with("Back to the start scene") && line.find("upgrade_node") != std::string::npos &&
                       line.find("Unknown") != std::string::npos;
            })) << "no line on the way back to the start";
        }
        // The slow reply, and the upload that follows it.
        const auto storedJoined = [&] {
            server::Store store((std::filesystem::path(dataDir) / "local-server.sqlite").string());
            const server::Network net = store.loadNetwork(PlayerInfo::playerId());
            const auto id = [&](int place) { return net.nodes.at(static_cast<size_t>(place)).id; };
            return std::any_of(net.edges.begin(), net.edges.end(), [&](const std::pair<int, int>& e) {
                const int first = id(e.first), second = id(e.second);
                const auto [low, high] = std::minmax(first, second);
                return low == edge.first && high == edge.second;
            });
        };
        for (double waited = 0; waited < kHeldSeconds + 60 && (server().heldReplies() > 0 || storedJoined()); ++waited)
            wait(1);
        EXPECT_FALSE(storedJoined()) << "the server has the cut";
        restartGame();
        ASSERT_TRUE(waitForAdministration());
        EXPECT_FALSE(snapshot().edges.contains(edge)) << edge.first << "-" << edge.second << " is still joined";
    }
}

TEST_F(BuildingJourneyTest, TheRankChangeAndTheStatisticsShow) {
    startGame();
    auto sample = server().createSampleAccount();
    Persistence::SavePlayerId(static_cast<int>(sample.id));
    Persistence::SavePlayerPass(sample.password);
    restartGame();
    ASSERT_TRUE(waitForScene("MAIN_SCENE_administration", 60));
    ASSERT_TRUE(waitUntil(
        [] { return NguiWindowManager::GetActiveWindowType() == NguiWindowType::Administration_PromotedDemoted; },
        "the rank change of the first load"));
    EXPECT_TRUE(isShown("RankChange/Content/RankIcon")) << "the rank's medal";
    tap("RankChange/Content/OK");
    wait(1);
    EXPECT_FALSE(NguiWindowManager::SomeWindowVisible()) << "OK closes the rank change";
    tap("Stats");
    ASSERT_TRUE(
        waitUntil([] { return NguiWindowManager::GetActiveWindowType() == NguiWindowType::Administration_PlayerStats; },
                  "the statistics"));
    EXPECT_NE(visibleText("PlayerStats").find(PlayerInfo::login()), std::string::npos);
}

// The upgrade window shows the node's model alone: its copy's level indicator is hidden, and so is the plate that
// frames it, which would stand huge before the preview's camera, over the price.
TEST_F(BuildingJourneyTest, TheUpgradeWindowsPreviewShowsNoLevelPlate) {
    enterAsSample();
    NetNode* node = upgradable();
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(selectNode(*node));
    tap("NodeMenu/Upgrade");
    ASSERT_TRUE(
        waitUntil([] { return NguiWindowManager::GetActiveWindowType() == NguiWindowType::Administration_NodeUpgrade; },
                  "the upgrade window"));
    wait(0.5);
    SceneObject* preview = Engine::findObject("NodeUpgradePreview");
    SceneObject* plate = preview ? preview->findDescendant("level plate") : nullptr;
    ASSERT_TRUE(plate) << "the preview holds a copy of the node";
    SceneObject* body = plate->findChild("body");
    ASSERT_TRUE(body);
    EXPECT_FALSE(body->activeInHierarchy());
}

// The wallet counts up to a collected amount: quickly at first, settling on the new amount within the counter's
// time, each shown figure between the old and the new one and none going back.
TEST_F(BuildingJourneyTest, TheGoldCounterRunsUpToACollectedAmountAndSettlesOnIt) {
    enterAsSample();
    Ngui_Administration_ProductionIndicator* callout = reachableGoldCallout();
    ASSERT_NE(callout, nullptr) << "a Farm of the sample player has gold to collect";
    const Label* shown = C::instance->currencyGoldLabel.get();
    ASSERT_TRUE(shown);
    auto figure = [&] {
        std::string digits;
        for (char ch : shown->text())
            if (std::isdigit(static_cast<unsigned char>(ch))) digits += ch;
        return std::stoi(digits);
    };
    const int before = PlayerInfo::currency_gold();
    ASSERT_EQ(figure(), before);
    tapShown(*callout);
    ASSERT_TRUE(waitUntil([&] { return PlayerInfo::currency_gold() > before; }, "the collected gold"));
    const int after = PlayerInfo::currency_gold();
    const double start = Engine::time(), duration = C::instance->currencyUIUpdateDuration;
    std::vector<std::pair<double, int>> seen;
    while (figure() != after && Engine::time() < start + 2) {
        seen.emplace_back(Engine::time() - start, figure());
        frames(1);
    }
    ASSERT_EQ(figure(), after);
    EXPECT_LE(Engine::time() - start, duration + 0.1) << "settled within the counter's time";
    int between = 0, last = before;
    float halfway = -1;
    for (const auto& [t, value] : seen) {
        EXPECT_GE(value, last) << "at " << t << " s";
        last = value;
        between += value > before && value < after;
        if (halfway < 0 && t >= duration / 2) halfway = static_cast<float>(value - before) / (after - before);
    }
    EXPECT_GE(between, 4) << "figures on the way";
    EXPECT_GT(halfway, 0.65f) << "the share of the way shown at half the time";
}

} // namespace
} // namespace zq::test
