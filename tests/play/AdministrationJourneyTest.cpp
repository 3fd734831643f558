// The administration scene with the sample player on the built-in server: the load, edits by the controller's
// own operations in a long seeded random order, and a restart that must show exactly what the player left.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <vector>

#include "administration/Ngui_Administration_NodeInfoWindow.h"
#include "core/util/BuildSettings.h"
#include "network/tables/NetNodeProperties.h"
#include "network/visuals/NetNodeSimpleAnimController.h"
#include "network/visuals/StorageFillIndicatorController.h"
#include "platform/core/Log.h"
#include "platform/device/Links.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Tween.h"
#include "platform/ui/Ui.h"
#include "play/AdministrationJourney.h"
#include "scenes/theme/Theme.h"
#include "server/Network.h"
#include "server/Store.h"
#include "server/tables/Catalog.h"
#include "services/chat/Ngui_Administration_ChatPanel.h"
#include "shell/ui/Ngui_TransparentPopupPanel.h"
#include "support/ExpectedErrors.h"

namespace zq::test {
namespace {

TEST_F(AdministrationJourneyTest, TheSamplePlayersNetworkLoadsWithItsHeadUpDisplay) {
    enterAsSample();
    EXPECT_GT(NetNodeManager::allNodes.size(), 10u);
    EXPECT_NE(NetNodeManager::coreNode(), nullptr);
    EXPECT_GT(PlayerInfo::currencyMax_gold, 0);
    EXPECT_EQ(visibleText("Gold/Amount"), ML::ToString(PlayerInfo::currency_gold()));
}

TEST_F(AdministrationJourneyTest, TheSampleNetworkComesToRestFlatSoonAfterItIsShown) {
    enterAsSample();
    // Nodes that still move half a plinth in ten seconds are at rest to the eye and to a tap.
    EXPECT_TRUE(waitUntilTheNetworkRests(30)) << "the network still moves after 30 s";
    for (auto& n : NetNodeManager::allNodes)
        EXPECT_NEAR(n->relaxPos.y, 0, 0.5f) << "node " << n->serverId << " stands off the ground";
}

// The server holds a network torn apart: the sample network with every edge lost, and one of a Core and two
// Connection nodes, of which the Core may hold only one. The first is mended on its load and sent back whole, so
// that the next start finds nothing to mend; the second cannot be mended, and stays the server's as it is, while
// the player goes on in the scene.
TEST_F(AdministrationJourneyTest, ATornNetworkIsSentBackOnlyOnceTheCoreReachesEveryNode) {
    startGame();
    auto sample = server().createSampleAccount();
    Persistence::SavePlayerId(static_cast<int>(sample.id));
    Persistence::SavePlayerPass(sample.password);
    const auto storeNet = [&](const std::function<void(server::Network&)>& change) {
        server::Store store((std::filesystem::path(dataDir) / "local-server.sqlite").string());
        server::Network net = store.loadNetwork(sample.id);
        change(net);
        store.saveNetwork(sample.id, net);
    };
    // Uploads since the game (with its built-in server) last started.
    const auto uploads = [this] { return server().commandCounts()["net_update"]; };

    storeNet([](server::Network& net) { net.edges.clear(); });
    restartGame();
    ASSERT_TRUE(waitForAdministration());
    settle();
    EXPECT_TRUE(NetNodeManager::CoreReachesEveryNode());
    EXPECT_EQ(uploads(), 1) << "the mended network is sent back";
    restartGame();
    ASSERT_TRUE(waitForAdministration());
    settle();
    EXPECT_TRUE(NetNodeManager::CoreReachesEveryNode());
    EXPECT_FALSE(snapshot().edges.empty());
    EXPECT_EQ(uploads(), 0) << "nothing is left to mend";

    storeNet([](server::Network& net) {
        const server::NetworkNode core = net.nodes.at(static_cast<size_t>(net.coreIndex()));
        net.nodes = {core,
                     {0, server::NodeId::Connection, 1, 0, 0, {8, 0, 0}},
                     {0, server::NodeId::Connection, 1, 0, 0, {-8, 0, 0}}};
        net.edges.clear();
    });
    AllowErrors unmendable("the Core does not reach every node");
    AllowErrors noEdge("no edge fits");
    restartGame();
    ASSERT_TRUE(waitForAdministration());
    wait(10);
    EXPECT_EQ(Engine::currentSceneName(), "MAIN_SCENE_administration");
    EXPECT_EQ(NetNodeManager::allNodes.size(), 3u);
    EXPECT_EQ(uploads(), 0) << "a network the Core does not reach is never sent";
}

TEST_F(AdministrationJourneyTest, AfterALongRandomRunARestartShowsTheSameNetworkTimersAndBalances) {
    enterAsSample();
    const Snapshot start = snapshot();
    std::mt19937 rng(20261229);
    const NetNodeType buildable[] = {NetNodeType::Farm,          NetNodeType::BitcoinMine, NetNodeType::Database,
                                     NetNodeType::SecurityUnit1, NetNodeType::Scanner,     NetNodeType::Connection};
    for (int step = 0; step < 120; ++step) {
        NetNode* a = randomNode(rng);
        NetNode* b = randomNode(rng);
        switch (std::uniform_int_distribution<int>(0, 8)(rng)) {
        case 0:
            C::BuyAndBuildNewNode(buildable[rng() % std::size(buildable)], NodeConstructionBlocker::None);
            break;
        case 1:
            C::SelectNode(a, false);
            C::UpgradeSelectedNode();
            break;
        case 2:
            C::SelectNode(a, false);
            C::InstantUpgradeSelectedNode();
            break;
        case 3:
            C::SelectNode(a, false);
            C::FinishBuildingSelectedNode();
            break;
        case 4:
            C::SelectNode(a, false);
            C::CancelNodeUpgrade();
            break;
        case 5:
            C::SelectNode(a, false);
            C::RemoveSelectedNode();
            break;
        case 6:
            if (a && b) (a->HasNeighbor(b) ? C::RemoveConnection(a, b) : C::CreateConnection(a, b));
            break;
        case 7:
            if (a && a->buildTime() > 5) a->SetBuildersCount(a->numBuildersUsed() + 1);
            break;
        case 8:
            if (a && a->adminCtrl) a->adminCtrl->TryCollectCurrency(true);
            break;
        }
        answerAnyQuestion();
        settle();
        // Time passes: builds run, production grows.
        passTime(std::uniform_real_distribution<double>(1, 40)(rng));
    }
    EXPECT_NE(snapshot().nodes, start.nodes) << "the run built or removed nodes";
    EXPECT_NE(snapshot().edges, start.edges) << "the run rewired the network";
    EXPECT_NE(snapshot().gold, start.gold);
    expectTheSameAfterARestart();
}

// The node info window's preview is the model alone: no behaviour of a node is left on it, its drums are as full
// as the network's Database shows, a node that spins when selected spins, and its camera takes the type's values
// for the frame's height.
TEST_F(AdministrationJourneyTest, TheNodePreviewShowsTheModelAsTheNetworkShowsIt) {
    enterAsSample();
    auto* window = dynamic_cast<Ngui_Administration_NodeInfoWindow*>(C::nodeInfoWindow());
    ASSERT_TRUE(window);
    auto open = [&](NetNodeType type, double seconds) -> SceneObject* {
        NguiWindowManager::HideWindow();
        wait(0.5);
        C::SelectNode(NetNodeManager::GetFirstNodeOfType(type), false);
        NguiWindowManager::ShowWindow(NguiWindowType::Administration_NodeInfo, false);
        wait(seconds);
        return window->nodePreviewDuplicate.get();
    };
    // Drums lit with the full material, on a model.
    auto lit = [](SceneObject& model, const std::shared_ptr<Material>& full) {
        std::vector<Drawable*> parts;
        model.getComponentsInChildren(parts, true);
        return std::count_if(parts.begin(), parts.end(), [&](Drawable* d) { return d->sharedMaterial() == full; });
    };

    NetNode* database = NetNodeManager::GetFirstNodeOfType(NetNodeType::Database);
    ASSERT_TRUE(database);
    auto* drums = dynamic_cast<StorageFillIndicatorController_Database*>(
        database->object().getComponentInChildren<StorageFillIndicatorController>(true));
    ASSERT_TRUE(drums);
    const auto networkLit = lit(database->object(), drums->fullState);
    ASSERT_GT(networkLit, 0) << "the sample purse fills some drums";
    SceneObject* copy = open(NetNodeType::Database, 1);
    ASSERT_TRUE(copy);
    EXPECT_EQ(lit(*copy, drums->fullState), networkLit);
    EXPECT_EQ(copy->getComponentInChildren<NetNode>(true), nullptr);
    EXPECT_EQ(copy->getComponentInChildren<StorageFillIndicatorController>(true), nullptr);

    // Its selection spin is shorter than a second.
    copy = open(NetNodeType::Core, 0.2);
    ASSERT_TRUE(copy);
    auto* anims = copy->getComponentInChildren<NetNodeSimpleAnimController>(true);
    ASSERT_TRUE(anims);
    EXPECT_EQ(anims->actAnimGroup, NetNodeAnimGroup::select);
    const Camera& camera = *window->nodePreviewCamera;
    const NetNodeProperties& core = NetNodeTypeMethods::GetNodeProperties(NetNodeType::Core);
    const float h = camera.rect().h;
    ASSERT_GT(h, 0);
    EXPECT_LT(h, 1) << "the frame's share of the screen";
    EXPECT_NEAR(camera.fieldOfView(), core.previewCameraFOV * 0.71f / h, 1e-3f);
    EXPECT_NEAR(camera.nearClipPlane(), window->nearFarOrig.x * h, 1e-5f);
    EXPECT_NEAR(camera.farClipPlane(), window->nearFarOrig.y * h, 1e-3f);
    EXPECT_FLOAT_EQ(camera.object().localPosition().y, core.previewCameraYOffset);

    // The sample's tall Core stands whole in the frame, from its foot where the camera looks to its tower's top,
    // in the info window and in the upgrade window.
    ASSERT_GE(NetNodeManager::coreNode()->level(), 6);
    for (NguiWindowType type : {NguiWindowType::Administration_NodeInfo, NguiWindowType::Administration_NodeUpgrade}) {
        NguiWindowManager::HideWindow();
        wait(0.5);
        NguiWindowManager::ShowWindow(type, false);
        wait(1);
        auto* shown = dynamic_cast<Ngui_Administration_NodeInfoWindow*>(
            type == NguiWindowType::Administration_NodeInfo ? C::nodeInfoWindow() : C::nodeUpgradeWindow());
        ASSERT_TRUE(shown && shown->nodePreviewDuplicate && shown->nodePreviewCamera);
        SceneObject& model = *shown->nodePreviewDuplicate;
        const Camera& seen = *shown->nodePreviewCamera;
        std::vector<Drawable*> parts;
        model.getComponentsInChildren(parts);
        float top = -INFINITY;
        for (Drawable* d : parts)
            if (const Bounds b = d->worldBounds(); d->object().activeInHierarchy() && b.extents != glm::vec3(0))
                top = std::max(top, seen.worldToViewportPoint({model.position().x, b.max().y, model.position().z}).y);
        EXPECT_LE(top, 1) << "the tower's top cut by the frame";
        EXPECT_GT(seen.worldToViewportPoint(model.position()).y, 0.3f) << "the foot moved down over the texts";
    }
}

} // namespace
} // namespace zq::test

namespace zq::test {
namespace {

TEST_F(AdministrationJourneyTest, ByTapsAloneANodeIsBoughtAndItsMenuOpensItsInfo) {
    enterAsSample();
    tap("Shop");
    ASSERT_TRUE(
        waitUntil([] { return NguiWindowManager::GetActiveWindowType() == NguiWindowType::Administration_NodesShop; },
                  "the shop"));
    auto* shop = C::nodesShopWindow();
    ASSERT_NE(shop, nullptr);
    std::string buyable;
    for (int tab = 0; tab < 3 && buyable.empty(); ++tab) {
        const char* tabs[] = {"administration_shopBusiness", "administration_shopSecurity",
                              "administration_shopHacking"};
        if (tab > 0) tap(std::string("Tabs/") + ML::Text(tabs[tab]));
        wait(0.5);
        for (auto& item : shop->allNodesInventoryItems) {
            if (!item) continue;
            // A node the player cannot have more of leaves its wire picture; the others show their model.
            EXPECT_EQ(isShown(item->object().name() + "/Bckg/Outline"), item->numInstancesAvailable <= 0)
                << item->object().name();
            if (buyable.empty() && item->GetConstructionBlocker() == NodeConstructionBlocker::None)
                buyable = item->object().name();
        }
    }
    ASSERT_FALSE(buyable.empty()) << "the sample player can buy some node";
    const size_t nodes = NetNodeManager::allNodes.size();
    tap(buyable + "/Bckg");
    wait(0.5);
    tap(buyable + "/Buy");
    ASSERT_TRUE(waitUntil([&] { return NetNodeManager::allNodes.size() == nodes + 1 && !C::netManipulationDisabled; },
                          "the new node and its id"));
    EXPECT_FALSE(NguiWindowManager::SomeWindowVisible()) << "the shop closes after a purchase";
    EXPECT_GT(C::selectedNode->serverId, 0);

    // The new node's menu: info shows its window.
    wait(1);
    tap("NodeMenu/Info");
    EXPECT_TRUE(
        waitUntil([] { return NguiWindowManager::GetActiveWindowType() == NguiWindowType::Administration_NodeInfo; },
                  "the node info"));
}

TEST_F(AdministrationJourneyTest, AWindowRisesAsItFadesInAndTheNodeMenuOpensOutFromItsCentre) {
    enterAsSample();
    ASSERT_TRUE(C::nodesShopWindow());
    SceneObject* shop = &C::nodesShopWindow()->object();
    for (int round = 0; round < 2; ++round) {
        tap("Shop");
        frame();
        ASSERT_TRUE(shop->activeInHierarchy());
        auto* rise = shop->getComponent<TweenPosition>();
        ASSERT_TRUE(rise) << "round " << round << ": the shop opens with a rise";
        const glm::vec3 rest = rise->to;
        // A few frames in, it is still faint and below its place.
        EXPECT_LT(shop->getComponent<Widget>()->alpha(), 0.9f) << "round " << round;
        EXPECT_LT(shop->localPosition().y, rest.y - 2) << "round " << round;
        wait(Theme::Motion::kWindow + 0.05);
        EXPECT_FLOAT_EQ(shop->getComponent<Widget>()->alpha(), 1);
        EXPECT_EQ(shop->localPosition(), rest) << "round " << round << ": it ends where it stands";
        press(Key::Escape);
        ASSERT_TRUE(waitUntil([] { return !NguiWindowManager::SomeWindowVisible(); }, "the shop to close"));
    }

    NetNode* core = NetNodeManager::coreNode();
    ASSERT_TRUE(core);
    ASSERT_TRUE(waitUntilTheNetworkRests(30));
    tapObject(core->object());
    ASSERT_TRUE(waitUntil([] { return Ui::findObject("NodeMenu") != nullptr; }, "the node menu"));
    SceneObject* menu = Ui::findObject("NodeMenu");
    frame();
    EXPECT_LT(menu->localScale().x, 0.9f) << "the ring starts small";
    EXPECT_LT(menu->getComponent<Widget>()->alpha(), 0.9f);
    wait(Theme::Motion::kRingMenu + 0.05);
    EXPECT_FLOAT_EQ(menu->localScale().x, 1);
    EXPECT_FLOAT_EQ(menu->getComponent<Widget>()->alpha(), 1);
}

TEST_F(AdministrationJourneyTest, TheWalletStaysInSightAndAtHandOverAnOpenWindow) {
    enterAsSample();
    tap("Shop");
    ASSERT_TRUE(
        waitUntil([] { return NguiWindowManager::GetActiveWindowType() == NguiWindowType::Administration_NodesShop; },
                  "the shop"));
    EXPECT_EQ(visibleText("Gold/Amount"), ML::ToString(PlayerInfo::currency_gold()));
    EXPECT_FALSE(isShown("Builders")) << "the rest of the head-up display makes way for the window";
    tap("Gold/Add");
    EXPECT_TRUE(waitUntil(
        [] { return NguiWindowManager::GetActiveWindowType() == NguiWindowType::Administration_FillStorages; },
        "the offers to fill the storage, from over the shop"));
}

// The back key closes what is open on top, one thing a press, and asks about leaving only when nothing is open.
TEST_F(AdministrationJourneyTest, TheBackKeyClosesTheTopmostThingThenAsksAboutLeaving) {
    enterAsSample();
    const auto exitAsked = [this] {
        return isShown("YesNoDialog") &&
               visibleText("YesNoDialog").find(ML::Text("dialog_exitApp_title")) != std::string::npos;
    };
    struct Case {
        const char* state;
        std::function<void()> open;
        std::function<bool()> isOpen;
    };
    const Case cases[] = {
        {"the shop", [this] { tap("Shop"); }, [] { return NguiWindowManager::SomeWindowVisible(); }},
        {"the chat panel", [this] { tap("Chat/Open"); }, [] { return Ngui_Administration_ChatPanel::isOpened; }},
        {"a node's menu",
         [this] {
             if (NetNode* core = NetNodeManager::coreNode()) tapObject(core->object());
         },
         [this] { return C::selectedNode && isShown("NodeMenu"); }},
    };
    for (const Case& c : cases) {
        c.open();
        ASSERT_TRUE(waitUntil(c.isOpen, c.state));
        press(Key::Escape);
        ASSERT_TRUE(waitUntil([&] { return !c.isOpen(); }, std::string(c.state) + " to close"));
        wait(0.5);
        EXPECT_FALSE(NguiWindowManager::SomeDialogVisible()) << "no question while " << c.state << " was open";
    }
    press(Key::Escape);
    ASSERT_TRUE(waitUntil(exitAsked, "the question about leaving, with nothing open"));
    press(Key::Escape);
    ASSERT_TRUE(waitUntil([] { return !NguiWindowManager::SomeDialogVisible(); }, "the question to close"));
    EXPECT_EQ(SceneInfo::GetSceneType(), SceneType::Administration) << "a step back never leaves by itself";
    EXPECT_FALSE(gameEnded());
}

// A row of cards that runs on out of sight says so: a chevron at the side where more cards lie, which follows the
// row as the wheel turns it to its end.
TEST_F(AdministrationJourneyTest, TheShopsRowShowsThatItScrolls) {
    enterAsSample();
    tap("Shop");
    ASSERT_TRUE(waitUntil([] { return NguiWindowManager::SomeWindowVisible(); }, "the shop"));
    tap("NodesShop/Content/Tabs/" + ML::Text("administration_shopSecurity"));
    ASSERT_TRUE(waitUntil([&] { return isShown("NodesShop/Content/ScrollRight"); }, "the sign of more cards"));
    EXPECT_FALSE(isShown("NodesShop/Content/ScrollLeft")) << "nothing lies out of sight at the start";
    const Rect row = widget("NodesShop/Content/Items")->screenRect();
    const auto lastCardShown = [&] {
        Widget* last = nullptr;
        for (SceneObject* card : Ui::findObject("NodesShop/Content/Items/List")->children())
            if (card->activeSelf())
                if (Widget* w = card->getComponent<Widget>()) last = w;
        if (!last) return false;
        const Rect r = last->screenRect();
        return r.x >= row.x - 1 && r.x + r.w <= row.x + row.w + 1;
    };
    EXPECT_FALSE(lastCardShown());
    for (int turns = 0; turns < 40 && !lastCardShown(); ++turns) {
        wheelAt(row.center(), -1);
        wait(0.2);
    }
    ASSERT_TRUE(lastCardShown()) << "the wheel turns the row to its end";
    wait(0.5);
    EXPECT_FALSE(isShown("NodesShop/Content/ScrollRight"));
    EXPECT_TRUE(isShown("NodesShop/Content/ScrollLeft")) << "the first cards now lie out of sight";
}

// Messages still unread when the player goes to the globe are there on the way back, even when a name or text
// held one of the stored list's separators.
TEST_F(AdministrationJourneyTest, UnreadMessagesComeBackFromTheGlobeWhateverTheyHold) {
    using Panel = Ngui_TransparentPopupPanel;
    enterAsSample();
    Panel::RemoveAllMessages();
    Panel::ShowNewMessage("Vesper\x02_9",
                          "back with a \x01"
                          "bigger worm",
                          0, nullptr, "");
    Panel::ShowNewMessage("Mission", "Dead Drop is open.", 0, nullptr, "");
    wait(1);
    tap("WorldArea/World");
    ASSERT_TRUE(waitForScene("WORLD", 60));
    wait(2);
    tap("Menu/Network");
    ASSERT_TRUE(waitForScene("MAIN_SCENE_administration", 60));
    ASSERT_TRUE(waitUntil([] { return C::instance && C::instance->netReady; }, "the load"));
    std::vector<std::pair<std::string, std::string>> shown;
    for (auto& m : Panel::instance()->allMessages)
        if (m) shown.emplace_back(m->author, m->text);
    const std::vector<std::pair<std::string, std::string>> kept = {{"Vesper_9", "back with a bigger worm"},
                                                                   {"Mission", "Dead Drop is open."}};
    // Messages of the network's own load may stand beside them.
    for (const auto& message : kept)
        EXPECT_NE(std::find(shown.begin(), shown.end(), message), shown.end()) << message.second;
}

TEST_F(AdministrationJourneyTest, AgreeingToRateTheGameOpensItsPageAndIsNotAskedAgain) {
    std::filesystem::create_directories(dataDir);
    std::ofstream(dataDir + "/settings.toml") << "store_page = \"https://example.org/zerlinq\"\n";
    // No browser opens; the game's log tells what it was handed.
    Links::setOpener("true");
    struct Restore {
        ~Restore() { Links::setOpener("xdg-open"); }
    } restore;
    std::vector<std::string> opened;
    Connection watch = Log::messages().connect([&](LogLevel, const std::string& text) {
        if (text.starts_with("opened ")) opened.push_back(text);
    });
    enterAsSample();
    // The game asks after a load from the second visit in a run, three minutes into it, at most once in ten minutes
    // and not over a window the load brought up (an offer); a player of much experience is first asked to follow
    // the game. Visits until one of the questions shows; false when none does.
    auto askedOnAVisit = [this](std::initializer_list<const char*> questions) {
        for (int visit = 0; visit < 4; ++visit) {
            tap("WorldArea/World");
            if (!waitForScene("WORLD", 60)) return false;
            wait(3);
            tap("Menu/Network");
            if (!waitForScene("MAIN_SCENE_administration", 60) ||
                !waitUntil([] { return C::instance && C::instance->netReady; }, "the load"))
                return false;
            wait(1);
            for (const char* q : questions)
                if (isShown(q)) return true;
            while (NguiWindowManager::SomeWindowVisible()) {
                press(Key::Escape);
                wait(0.5);
            }
        }
        return false;
    };
    passTime(180);
    ASSERT_TRUE(askedOnAVisit({"FollowUsDialog", "ThreeWayDialog"}));
    {
        // The sample player has the experience to be asked to follow first. Following opens the game's page and
        // closes the notice.
        ASSERT_GE(PlayerInfo::experience(), 3000);
        ASSERT_TRUE(isShown("FollowUsDialog"));
        tap("FollowUsDialog/Follow");
        wait(0.5);
        EXPECT_FALSE(isShown("FollowUsDialog"));
        ASSERT_EQ(opened.size(), 1u) << "follow";
        EXPECT_NE(opened[0].find(BuildSettings::gamePageUrl), std::string::npos) << opened[0];
        opened.clear();
        passTime(600);
        ASSERT_TRUE(askedOnAVisit({"ThreeWayDialog"}));
    }
    EXPECT_TRUE(opened.empty());
    tap("ThreeWayDialog/OK");
    ASSERT_EQ(opened.size(), 1u) << "rate now";
    EXPECT_NE(opened[0].find("https://example.org/zerlinq"), std::string::npos) << opened[0];
    passTime(600);
    EXPECT_FALSE(askedOnAVisit({"ThreeWayDialog"})) << "rated once, never asked again";
}

} // namespace
} // namespace zq::test
