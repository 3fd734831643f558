// The player's own network holds still under the player's hand: after a join, a cut or a purchase the player aims
// at a node where it is seen a moment later and hits it, a press on the view ends the framing's following, and a new
// node bought at the edge of the view comes into view with its menu. An open ring menu leaves the other nodes to tap
// and their callouts to read.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "administration/Ngui_Administration_BuildProgressIndicator.h"
#include "administration/Ngui_Administration_NodeMenu.h"
#include "network/behaviour/NetNodeAdminController.h"
#include "platform/device/Display.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/FollowTarget.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiRoot.h"
#include "play/AdministrationJourney.h"
#include "scenes/models/NodeLooks.h"
#include "services/chat/Ngui_Administration_ChatPanel.h"
#include "shell/input/CameraManipulation_final01.h"
#include "shell/ui/Ngui_PopupMessage.h"
#include "shell/ui/Ngui_TransparentPopupPanel.h"

namespace zq::test {
namespace {

class CalmViewJourneyTest : public AdministrationJourneyTest {
protected:
    // The sample player on a screen of this size, the messages of the load read and tapped away (on a 4:3 screen the
    // view stands back beside them), and the network come to rest.
    void enterTheSampleAtRest(glm::ivec2 size) {
        GameOptions options;
        options.size = size;
        enterAsSample(options);
        settle();
        Ngui_TransparentPopupPanel::RemoveAllMessages();
        ASSERT_TRUE(waitUntilTheNetworkRests());
    }
    static glm::vec2 seen(const NetNode& n) {
        return glm::vec2(Camera::main()->worldToScreenPoint(n.object().position()));
    }
    // On the screen, free of the head-up display around it, and in front of any other node.
    static bool aimable(const NetNode& n) {
        constexpr float kRoom = 60;
        const glm::vec2 at = seen(n), screen = Display::screenSize();
        if (at.x < 0.4f * screen.x || at.x > screen.x - kRoom || at.y < kRoom || at.y > screen.y - kRoom) return false;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (Ui::hitTest(at + kRoom * glm::vec2(dx, dy))) return false;
        constexpr int kEverySide = 7;
        return NetNodeManager::GetNetNodeOnScreenPosition(at, false, kEverySide) == &n;
    }
    // Two nodes that may be joined and the join cut again, both aimable, the pair nearest to the middle of the screen.
    static std::pair<NetNode*, NetNode*> joinablePair() {
        std::pair<NetNode*, NetNode*> best{nullptr, nullptr};
        float nearest = std::numeric_limits<float>::max();
        const glm::vec2 middle = glm::vec2(Display::screenSize()) * 0.5f;
        for (auto& x : NetNodeManager::allNodes)
            for (auto& y : NetNodeManager::allNodes)
                if (x && y && x != y && C::CanCreateConnection(*x, *y) && keepsItsEdges(*x) && keepsItsEdges(*y) &&
                    aimable(*x) && aimable(*y)) {
                    const float far = std::max(glm::distance(seen(*x), middle), glm::distance(seen(*y), middle));
                    if (far < nearest) {
                        nearest = far;
                        best = {x.get(), y.get()};
                    }
                }
        return best;
    }
    // A built node that takes a new Farm beside it, aimable.
    static NetNode* farmParent() {
        NetNode* parent = nullptr;
        for (auto& n : NetNodeManager::allNodes)
            if (n && n->buildTime() <= 0 && C::CanCreateNeighbor(*n, NetNodeType::Farm) && aimable(*n))
                parent = n.get();
        return parent;
    }
    // Buys a Farm beside the selected node; gives the new node, selected, or none.
    NetNode* buyAFarm() {
        NetNode* parent = C::selectedNode.get();
        const size_t nodes = NetNodeManager::allNodes.size();
        C::BuyAndBuildNewNode(NetNodeType::Farm, NodeConstructionBlocker::None);
        if (!waitUntil([&] { return NetNodeManager::allNodes.size() == nodes + 1 && !C::netManipulationDisabled; },
                       "the new node"))
            return nullptr;
        NetNode* bought = C::selectedNode.get();
        return bought != parent ? bought : nullptr;
    }
    // The player's reaction: a moment after the change, a hold on where the first node is seen then and a drag
    // to where the second one is seen then, without following either.
    void aimAndDrag(const NetNode& a, const NetNode& b) {
        constexpr double kReaction = 0.3;
        wait(kReaction);
        holdAndDragAt(seen(a), seen(b), 0.5, 0.4);
    }
};

TEST_F(CalmViewJourneyTest, AfterAJoinOrACutADragAimedAtTheNodesAsSeenHitsThem) {
    enterAsSample();
    settle();
    ASSERT_TRUE(waitUntilTheNetworkRests());
    auto [a, b] = joinablePair();
    ASSERT_NE(a, nullptr) << "the sample network has room for another edge";
    auto* cam = Engine::findObjectOfType<CameraManipulation_final01>();
    ASSERT_TRUE(cam);
    const glm::vec3 pivot = cam->targetPos;
    const float zoom = cam->targetZoom;

    // Join, then cut the same edge at once, then join it again: each aimed where the nodes are seen a moment after
    // the change before it.
    holdAndDragAt(seen(*a), seen(*b), 0.5, 0.4);
    ASSERT_TRUE(waitUntil([&] { return a->HasNeighbor(b); }, "the new edge"));
    settle();
    aimAndDrag(*a, *b);
    ASSERT_TRUE(waitUntil([&] { return !a->HasNeighbor(b); }, "the edge cut"))
        << "the drag aimed at the nodes missed them";
    settle();
    aimAndDrag(*a, *b);
    ASSERT_TRUE(waitUntil([&] { return a->HasNeighbor(b); }, "the edge again"))
        << "the drag aimed at the nodes missed them";
    settle();
    // The network settles within moments, not seconds, and the view stays where it was.
    const glm::vec2 at = seen(*a);
    wait(1);
    EXPECT_LT(glm::distance(seen(*a), at), 8.f) << "the node still drifts a second after the change";
    EXPECT_EQ(cam->targetPos, pivot) << "the view re-framed under the player's hand";
    EXPECT_EQ(cam->targetZoom, zoom);
}

TEST_F(CalmViewJourneyTest, ANodeBoughtAtTheEdgeOfTheViewComesIntoViewWithItsMenu) {
    GameOptions options;
    options.draw = true;
    enterAsSample(options);
    settle();
    ASSERT_TRUE(waitUntilTheNetworkRests());
    // A node that takes a new neighbour, turned to the right edge of the view by a drag of the player's.
    NetNode* parent = farmParent();
    ASSERT_NE(parent, nullptr);
    const glm::vec2 screen = Display::screenSize();
    const float unit = screen.y / UiRoot::kDefaultHeight;
    const glm::vec2 edge{screen.x - 40 * unit, screen.y * 0.55f};
    // A two-finger drag (the right button) moves the pivot, carrying the nodes along with the pointer.
    for (int round = 0; round < 3 && glm::distance(seen(*parent), edge) > 30 * unit; ++round) {
        dragAt({screen.x * 0.5f, screen.y * 0.45f}, glm::vec2(screen.x * 0.5f, screen.y * 0.45f) + edge - seen(*parent),
               0.5, MouseButton::Right);
        wait(1.5);
    }
    ASSERT_LT(glm::distance(seen(*parent), edge), 60 * unit) << "the drag did not take the node to the edge";
    ASSERT_TRUE(selectNode(*parent));

    NetNode* bought = buyAFarm();
    ASSERT_NE(bought, nullptr);
    ASSERT_TRUE(waitUntil([&] { return bought->adminCtrl->buildProgressIndicator != nullptr; }, "the build's callout"));
    wait(2);
    // The whole of it on the screen, between the head-up display's top row and its buttons at the bottom.
    auto onScreen = [&](const Rect& r, const std::string& what) {
        EXPECT_GE(r.min().x, 0.f) << what << " off the left";
        EXPECT_LE(r.max().x, screen.x) << what << " off the right";
        EXPECT_GE(r.min().y, 0.f) << what << " off the bottom";
        EXPECT_LE(r.max().y, screen.y - 136 * unit) << what << " under the top row";
    };
    const glm::vec2 at = seen(*bought);
    onScreen(Rect{at.x, at.y, 0, 0}, "the new node");
    onScreen(bought->adminCtrl->buildProgressIndicator->object().getComponent<Widget>()->screenRect(),
             "the build's callout");
    int shown = 0;
    for (SceneObject* disc : C::instance->nodeMenu->mainMenu->children()) {
        if (!disc->activeInHierarchy() || !disc->getComponent<Button>()) continue;
        ++shown;
        onScreen(disc->getComponent<Widget>()->screenRect(), disc->name());
        if (SceneObject* caption = disc->findChild(disc->name() + "Caption"))
            onScreen(caption->getComponent<Widget>()->screenRect(), disc->name() + "'s caption");
    }
    EXPECT_GE(shown, 2) << "the new node's menu";
}

// The sample network's nodes stand about a ring's radius apart: the Core's menu turns its discs off its neighbours'
// tap areas and callouts, so that a tap on a neighbour reaches the neighbour, on every screen shape.
TEST_F(CalmViewJourneyTest, AnOpenMenuLeavesTheOtherNodesToTapAndTheirCalloutsToRead) {
    for (const glm::ivec2 size : {glm::ivec2{1280, 720}, glm::ivec2{1024, 768}}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        ASSERT_NO_FATAL_FAILURE(enterTheSampleAtRest(size));
        wait(2);
        NetNode* core = NetNodeManager::GetFirstNodeOfType(NetNodeType::Core);
        ASSERT_TRUE(core && selectNode(*core));
        wait(1);
        std::vector<Rect> discs;
        for (SceneObject* disc : C::instance->nodeMenu->mainMenu->children()) {
            if (!disc->activeInHierarchy() || !disc->getComponent<Button>()) continue;
            discs.push_back(disc->getComponent<Widget>()->screenRect());
            if (SceneObject* caption = disc->findChild(disc->name() + "Caption"))
                discs.push_back(caption->getComponent<Widget>()->screenRect());
        }
        ASSERT_GE(discs.size(), 6u) << "the Core's menu";
        auto inTheMenu = [](const Widget* w) {
            for (const SceneObject* o = w ? &w->object() : nullptr; o; o = o->parent())
                if (o == C::instance->nodeMenu->mainMenu.get()) return true;
            return false;
        };
        int nearby = 0;
        for (auto& n : NetNodeManager::allNodes) {
            if (!n || n.get() == core) continue;
            const auto area = NetNodeManager::SeenTapArea(*n);
            if (!area || glm::distance(glm::vec2(area->centre), seen(*core)) > 300 * size.y / UiRoot::kDefaultHeight)
                continue;
            ++nearby;
            // Where the player aims at the neighbour, the tap reaches it rather than a disc or a caption.
            EXPECT_FALSE(inTheMenu(Ui::hitTest(glm::vec2(area->centre))))
                << "a disc of the menu over node " << n->serverId;
            if (auto* callout = n->adminCtrl->buildProgressIndicator.get())
                if (callout->object().activeInHierarchy())
                    for (const Rect& r : discs)
                        EXPECT_TRUE(callout->object().getComponent<Widget>()->screenRect().intersect(r).empty())
                            << "a disc of the menu under the callout of node " << n->serverId;
        }
        EXPECT_GE(nearby, 2) << "the Core has neighbours near its menu";
    }
}

// A ring menu that cannot keep clear of everything around it keeps its discs where it put them while the view rests:
// the sample network drifts a little all the time, and a disc that jumped to another turn for it would leave the
// pointer that aimed at it on bare ground, as a tap on the Upgrade disc once did.
TEST_F(CalmViewJourneyTest, AnOpenMenuHoldsItsDiscsStillWhileTheViewRests) {
    for (const glm::ivec2 size : {glm::ivec2{1280, 720}, glm::ivec2{1024, 768}}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        ASSERT_NO_FATAL_FAILURE(enterTheSampleAtRest(size));
        std::vector<NetNode*> nodes;
        for (auto& n : NetNodeManager::allNodes)
            if (n && aimable(*n)) nodes.push_back(n.get());
        ASSERT_GE(nodes.size(), 4u) << "nodes to open menus on";
        for (NetNode* node : nodes) {
            ASSERT_TRUE(selectNode(*node));
            wait(1);
            auto where = [] {
                std::vector<glm::vec3> at;
                for (SceneObject* disc : C::instance->nodeMenu->mainMenu->children())
                    at.push_back(disc->localPosition());
                return at;
            };
            const std::vector<glm::vec3> put = where();
            for (int f = 0; f < static_cast<int>(4 / kFrame) && where() == put; ++f)
                frame();
            EXPECT_EQ(where(), put) << "the discs of node " << node->serverId << "'s menu moved";
            press(Key::Escape); // the menu closes, off the next node
            wait(0.5);
        }
    }
}

// The sample network is crowded: a Farm's or Mine's amount and a build's timer stand over nodes further back. No
// callout lies over another node's level plate or the middle of its tap area, nor over its own plate, however the
// view turns, on either screen shape; and once the view rests, a callout that stepped aside stays where it went.
TEST_F(CalmViewJourneyTest, NoCalloutLiesOverALevelPlate) {
    for (const glm::ivec2 size : {glm::ivec2{1280, 720}, glm::ivec2{1024, 768}}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        ASSERT_NO_FATAL_FAILURE(enterTheSampleAtRest(size));
        const SceneObject* layer = Engine::findObject("Callouts");
        ASSERT_TRUE(layer);
        auto shownCallouts = [layer] {
            std::vector<std::pair<const Widget*, const SceneObject*>> out;
            for (const SceneObject* o : layer->children())
                if (const auto* w = o->getComponent<Widget>(); w && Ui::isVisible(*w))
                    if (const auto* f = o->getComponent<FollowTarget>()) out.emplace_back(w, f->target());
            return out;
        };
        int seenCallouts = 0, movedAside = 0;
        for (int turn = 0; turn < 6; ++turn) {
            SCOPED_TRACE("turn " + std::to_string(turn));
            // The view glides to a stop after the drag; the overlays follow it a frame behind.
            wait(2);
            glm::vec3 eye(0);
            for (int k = 0; k < 20 && glm::distance(eye, Camera::main()->object().position()) > 1e-4f; ++k) {
                eye = Camera::main()->object().position();
                wait(0.25);
            }
            const auto callouts = shownCallouts();
            seenCallouts += static_cast<int>(callouts.size());
            for (const auto& [w, own] : callouts) {
                const Rect r = w->screenRect();
                // A callout follows its node straight above it: one beside or under it stepped aside.
                const glm::vec2 node(Camera::main()->worldToScreenPoint(own->position()));
                if (std::fabs(r.center().x - node.x) > 4 || r.center().y < node.y) ++movedAside;
                for (const Ref<NetNode>& n : NetNodeManager::allNodes)
                    if (const auto plate = n ? NodeLooks::SeenLevelPlate(*n) : std::nullopt)
                        EXPECT_TRUE(r.intersect(*plate).empty())
                            << "a callout over the level plate of node " << n->serverId
                            << (&n->object() == own ? " (its own)" : "");
            }
            for (const auto& [w, own] : callouts)
                for (const Ref<NetNode>& n : NetNodeManager::allNodes)
                    if (const auto area = n && &n->object() != own ? NetNodeManager::SeenTapArea(*n) : std::nullopt)
                        EXPECT_FALSE(w->screenRect().contains(glm::vec2(area->centre)))
                            << "a callout over the middle of node " << n->serverId;
            // Still from frame to frame while the view rests.
            std::vector<glm::vec2> at;
            for (const auto& [w, own] : callouts)
                at.push_back(w->screenRect().min());
            wait(0.5);
            const auto later = shownCallouts();
            ASSERT_EQ(later.size(), callouts.size());
            for (size_t i = 0; i < at.size(); ++i)
                EXPECT_LT(glm::distance(at[i], later[i].first->screenRect().min()), 1.f) << "a callout hops";
            const glm::vec2 middle = glm::vec2(size) * 0.5f;
            dragAt(middle, middle + glm::vec2(90, turn % 2 ? 30 : -30), 0.5);
        }
        EXPECT_GE(seenCallouts, 6) << "the sample network's callouts";
        EXPECT_GE(movedAside, 1) << "a crowded network makes some callout step aside";
    }
}

// With the chat panel open the view stands beside it. A node building at any edge of that view, where the player
// moved the view and zoomed in, keeps its timer whole on the screen and clear of the panel while the node is in
// view; no other callout shows cut or under the panel either.
TEST_F(CalmViewJourneyTest, WithTheChatOpenACalloutAtTheEdgeStaysWholeBesideThePanel) {
    ASSERT_NO_FATAL_FAILURE(enterTheSampleAtRest({1280, 720}));
    NetNode* parent = farmParent();
    ASSERT_NE(parent, nullptr);
    ASSERT_TRUE(selectNode(*parent));
    NetNode* building = buyAFarm();
    ASSERT_NE(building, nullptr);
    // Its first level is built in moments; the next takes minutes.
    ASSERT_TRUE(waitUntil([&] { return building->buildTime() <= 0; }, "the new node built"));
    C::UpgradeSelectedNode();
    confirmIfAsked();
    ASSERT_TRUE(waitUntil([&] { return building->adminCtrl->buildProgressIndicator != nullptr; }, "the timer"));
    press(Key::Escape);
    wait(0.5);
    tap("Chat/Open");
    ASSERT_TRUE(waitUntil([] { return Ngui_Administration_ChatPanel::isOpened; }, "the chat panel"));
    wait(1);
    const Rect panel = widget("ChatPanel")->screenRect();
    const SceneObject* timer = &building->adminCtrl->buildProgressIndicator->object();
    const SceneObject* layer = Engine::findObject("Callouts");
    ASSERT_TRUE(layer);

    const glm::vec2 screen = Display::screenSize();
    const float unit = screen.y / UiRoot::kDefaultHeight;
    const float viewLeft = panel.max().x, viewMiddle = (viewLeft + screen.x) / 2;
    // Where the player turns the building node: beside the panel, at the right, the top and the bottom, and at the
    // corners between.
    const std::vector<glm::vec2> edges{{viewLeft + 20 * unit, screen.y * 0.5f},
                                       {screen.x - 20 * unit, screen.y * 0.5f},
                                       {viewMiddle, screen.y - 150 * unit},
                                       {viewMiddle, 60 * unit},
                                       {viewLeft + 20 * unit, screen.y - 150 * unit},
                                       {screen.x - 20 * unit, 60 * unit},
                                       {viewLeft + 20 * unit, 60 * unit},
                                       {screen.x - 20 * unit, screen.y - 150 * unit}};
    const glm::vec2 grip{viewMiddle, screen.y * 0.45f};
    constexpr float buildCalloutHalfWidth = 75; // in root units
    auto rest = [&] {
        wait(1.5);
        glm::vec3 eye(0);
        for (int k = 0; k < 20 && glm::distance(eye, Camera::main()->object().position()) > 1e-4f; ++k) {
            eye = Camera::main()->object().position();
            wait(0.25);
        }
    };
    // The callouts shown: each whole on the screen and clear of the panel.
    auto expectWhole = [&] {
        for (const SceneObject* o : layer->children()) {
            const auto* w = o->getComponent<Widget>();
            if (!w || !Ui::isVisible(*w)) continue;
            const Rect r = w->screenRect();
            const std::string what = o == timer ? "the new node's timer" : o->name();
            EXPECT_GE(r.min().x, 0.f) << what << " cut at the left";
            EXPECT_LE(r.max().x, screen.x) << what << " cut at the right";
            EXPECT_GE(r.min().y, 0.f) << what << " cut at the bottom";
            EXPECT_LE(r.max().y, screen.y) << what << " cut at the top";
            EXPECT_TRUE(r.intersect(panel).empty()) << what << " under the chat panel";
        }
    };
    // Times the timer, following its node straight above it, would have stood out of the view.
    int timersAtTheEdge = 0;
    for (const glm::vec2 edge : edges) {
        SCOPED_TRACE("turned towards " + std::to_string(edge.x) + "," + std::to_string(edge.y));
        for (int round = 0; round < 3 && glm::distance(seen(*building), edge) > 20 * unit; ++round) {
            dragAt(grip, grip + edge - seen(*building), 0.5, MouseButton::Right);
            rest();
        }
        // Closer in, the node leaves by the same edge.
        for (int step = 0; step < 3; ++step) {
            SCOPED_TRACE("closer " + std::to_string(step));
            const glm::vec2 at = seen(*building);
            const float half = buildCalloutHalfWidth * unit;
            const bool inView = at.x > viewLeft && at.x < screen.x && at.y > 0 && at.y < screen.y;
            if (inView && (at.x - half < viewLeft || at.x + half > screen.x)) ++timersAtTheEdge;
            if (inView) EXPECT_TRUE(Ui::isVisible(*timer->getComponent<Widget>())) << "the timer of a node in view hid";
            expectWhole();
            wheelAt(grip, 1);
            rest();
        }
    }
    EXPECT_GE(timersAtTheEdge, 3) << "the building node did not come to the edges";
}

// A young network's nodes stand closer than the ring's reach: on a 4:3 screen, as the view turns, the Core's greyed
// Remove disc (the Core is never removed) comes to lie over a neighbour's tap area, and a tap there is meant for the
// neighbour: it selects it.
TEST_F(CalmViewJourneyTest, ATapOnAGreyedDiscOverANeighbourSelectsTheNeighbour) {
    GameOptions options;
    options.size = {1024, 768};
    enterAsSampleWithAYoungNetwork(options);
    // The messages of the load come in and are tapped away: the view goes back to its own framing.
    wait(4);
    Ngui_TransparentPopupPanel::RemoveAllMessages();
    ASSERT_TRUE(waitUntilTheNetworkRests());
    wait(3);
    NetNode* core = NetNodeManager::GetFirstNodeOfType(NetNodeType::Core);
    ASSERT_TRUE(core && selectNode(*core));
    wait(1);
    SceneObject* remove = C::instance->nodeMenu->mainMenu->findChild("Remove");
    ASSERT_TRUE(remove && remove->activeInHierarchy()) << "the Core's Remove disc";
    auto onTheDisc = [remove](glm::vec2 at) {
        const Widget* hit = Ui::hitTest(at);
        for (const SceneObject* o = hit ? &hit->object() : nullptr; o; o = o->parent())
            if (o == remove) return true;
        return false;
    };
    // A neighbour and a point of its tap area under the disc, nearest to the neighbour's middle.
    constexpr int kEverySide = 7;
    auto covered = [&]() -> std::optional<std::pair<NetNode*, glm::vec2>> {
        for (auto& n : NetNodeManager::allNodes) {
            if (!n || n.get() == core) continue;
            const auto area = NetNodeManager::SeenTapArea(*n);
            if (!area) continue;
            constexpr int kRings = 4, kAround = 12;
            for (int ring = 0; ring <= kRings; ++ring)
                for (int k = 0; k < kAround; ++k) {
                    const float r = area->radius * 0.9f * static_cast<float>(ring) / kRings;
                    const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(k) / kAround;
                    const glm::vec2 at = glm::vec2(area->centre) + r * glm::vec2(std::cos(a), std::sin(a));
                    if (onTheDisc(at) &&
                        NetNodeManager::GetNetNodeSeenNearestToScreenPosition(at, kEverySide) == n.get())
                        return std::pair{n.get(), at};
                }
        }
        return std::nullopt;
    };
    // The player turns the view about the Core, its menu open, until the disc comes over a neighbour: a drag from
    // open ground (one from a node would draw an edge).
    std::optional<std::pair<NetNode*, glm::vec2>> under = covered();
    const glm::vec2 screen = Display::screenSize();
    for (int turn = 0; turn < 24 && !under; ++turn) {
        std::optional<glm::vec2> ground;
        for (float y = 0.75f; y > 0.2f && !ground; y -= 0.05f)
            for (float x = 0.3f; x < 0.7f && !ground; x += 0.05f)
                if (const glm::vec2 at = screen * glm::vec2(x, y);
                    !Ui::hitTest(at) && !NetNodeManager::GetNetNodeSeenNearestToScreenPosition(at, kEverySide))
                    ground = at;
        ASSERT_TRUE(ground) << "open ground to turn the view from";
        dragAt(*ground, *ground + glm::vec2(60, 0), 0.5);
        wait(1);
        if (C::selectedNode.get() != core) ASSERT_TRUE(selectNode(*core));
        wait(1);
        under = covered();
    }
    ASSERT_TRUE(under) << "the Remove disc came over no neighbour";
    // A Farm or a Mine with something to collect gives it up; any other neighbour is selected.
    const int purse = PlayerInfo::currency_gold() + PlayerInfo::currency_bitcoins();
    tapAt(under->second);
    wait(0.5);
    EXPECT_TRUE(C::selectedNode.get() == under->first ||
                PlayerInfo::currency_gold() + PlayerInfo::currency_bitcoins() > purse)
        << "the tap on the greyed disc over node " << under->first->serverId << " missed it";
}

// The characters' messages give way while the player works on a node: with its menu open they dim and taps go
// through them to what lies beneath; once the menu closes they are back, and a tap takes one away.
TEST_F(CalmViewJourneyTest, TheMessagesGiveWayWhileANodesMenuIsOpen) {
    enterAsSample();
    settle();
    Ngui_TransparentPopupPanel::ShowNewMessage("Ergo", "A courier's network near Tunis is open.", 0, nullptr, "");
    wait(1);
    ASSERT_FALSE(Ngui_TransparentPopupPanel::instance()->allMessages.empty());
    auto message = [] {
        Widget* bg = nullptr;
        for (const Ref<Ngui_PopupMessage>& m : Ngui_TransparentPopupPanel::instance()->allMessages)
            if (m && m->bg && m->bg->object().activeInHierarchy()) bg = m->bg.get();
        return bg;
    };
    auto inTheMessages = [](const Widget* w) {
        const SceneObject* list = &Ngui_TransparentPopupPanel::instance()->scrollView->object();
        for (const SceneObject* o = w ? &w->object() : nullptr; o; o = o->parent())
            if (o == list) return true;
        return false;
    };
    ASSERT_TRUE(message());
    EXPECT_TRUE(inTheMessages(Ui::hitTest(message()->screenRect().center()))) << "a message takes a tap";

    NetNode* core = NetNodeManager::GetFirstNodeOfType(NetNodeType::Core);
    ASSERT_TRUE(core && selectNode(*core));
    wait(0.5);
    ASSERT_TRUE(message()) << "the messages stay";
    EXPECT_LE(message()->finalAlpha(), 0.3f) << "the messages dim";
    EXPECT_FALSE(inTheMessages(Ui::hitTest(message()->screenRect().center()))) << "a tap goes through them";

    // A tap on open ground closes the menu.
    constexpr int kEverySide = 7;
    const glm::vec2 screen = Display::screenSize();
    std::optional<glm::vec2> ground;
    for (float y = 0.3f; y < 0.8f && !ground; y += 0.05f)
        for (float x = 0.45f; x < 0.95f && !ground; x += 0.05f) {
            const glm::vec2 at = screen * glm::vec2(x, y);
            if (!Ui::hitTest(at) && !NetNodeManager::GetNetNodeSeenNearestToScreenPosition(at, kEverySide)) ground = at;
        }
    ASSERT_TRUE(ground);
    tapAt(*ground);
    wait(0.5);
    ASSERT_FALSE(C::selectedNode);
    ASSERT_TRUE(message());
    EXPECT_FLOAT_EQ(message()->finalAlpha(), 1.f) << "the messages are back";
    const size_t messages = Ngui_TransparentPopupPanel::instance()->allMessages.size();
    tapAt(message()->screenRect().center());
    wait(0.5);
    EXPECT_EQ(Ngui_TransparentPopupPanel::instance()->allMessages.size(), messages - 1) << "a tap takes one away";
}

// Read messages leave the network to the player: once every message has stood long enough to be read, the list dims
// and a tap over it reaches the network beneath, while over bare ground a tap is still the message's own; the
// messages stay listed, and a new one brings them back. A young network stands beside them, so they stay in sight.
TEST_F(CalmViewJourneyTest, ReadMessagesGiveWayToTheNetworkUntilANewOneComes) {
    enterAsSampleWithAYoungNetwork();
    settle();
    const std::string courier = "A courier's network near Tunis is open.";
    Ngui_TransparentPopupPanel::ShowNewMessage("Ergo", courier, 0, nullptr, "");
    wait(1);
    Ngui_TransparentPopupPanel* panel = Ngui_TransparentPopupPanel::instance();
    ASSERT_TRUE(panel);
    auto shown = [panel](const std::string& text) -> Widget* {
        for (const Ref<Ngui_PopupMessage>& m : panel->allMessages)
            if (m && m->text == text && m->bg && m->bg->object().activeInHierarchy()) return m->bg.get();
        return nullptr;
    };
    auto takesTaps = [panel](const Widget* bg) {
        const SceneObject* list = &panel->scrollView->object();
        const Widget* hit = Ui::hitTest(bg->screenRect().center());
        for (const SceneObject* o = hit ? &hit->object() : nullptr; o; o = o->parent())
            if (o == list) return true;
        return false;
    };
    ASSERT_TRUE(shown(courier));
    EXPECT_FLOAT_EQ(shown(courier)->finalAlpha(), 1.f) << "a new message stands out";
    EXPECT_TRUE(takesTaps(shown(courier))) << "a new message takes a tap";

    ASSERT_TRUE(
        waitUntil([&] { return shown(courier) && shown(courier)->finalAlpha() <= 0.3f; }, "the read messages dim", 60));
    EXPECT_FALSE(takesTaps(shown(courier))) << "a tap goes through read messages";
    const size_t listed = panel->allMessages.size();
    wait(60);
    ASSERT_TRUE(shown(courier)) << "read messages stay listed";
    EXPECT_EQ(panel->allMessages.size(), listed);
    EXPECT_LE(shown(courier)->finalAlpha(), 0.3f) << "they stay out of the way";

    // Over bare ground the tap is still the message's own, and takes it away.
    constexpr int kEverySide = 7;
    std::optional<glm::vec2> bare;
    const Rect r = shown(courier)->screenRect();
    for (float fy = 0.2f; fy < 0.9f && !bare; fy += 0.1f)
        for (float fx = 0.1f; fx < 0.9f && !bare; fx += 0.1f) {
            const glm::vec2 at = r.min() + glm::vec2(r.w, r.h) * glm::vec2(fx, fy);
            if (!Ui::hitTest(at) && !NetNodeManager::GetNetNodeSeenNearestToScreenPosition(at, kEverySide)) bare = at;
        }
    ASSERT_TRUE(bare) << "the message stands over bare ground somewhere";
    tapAt(*bare);
    wait(0.5);
    EXPECT_FALSE(shown(courier)) << "a tap on bare ground takes the message away";
    EXPECT_EQ(panel->allMessages.size(), listed - 1) << "and no other";
    EXPECT_FALSE(C::selectedNode);

    const std::string farm = "Your Farm is full.";
    Ngui_TransparentPopupPanel::ShowNewMessage("Ada", farm, 0, nullptr, "");
    wait(0.5);
    ASSERT_TRUE(shown(farm));
    EXPECT_FLOAT_EQ(shown(farm)->finalAlpha(), 1.f) << "a new message brings the list back";
    EXPECT_TRUE(takesTaps(shown(farm)));
}
} // namespace
} // namespace zq::test
