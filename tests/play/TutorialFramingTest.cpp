// Ada's messages stand at the left of the screen and stay until tapped away; the tutorials' hacks and their own
// networks are framed in the part of the screen they leave free, on a wide screen and on a 4:3 one.
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "TutorialPlayer.h"
#include "administration/NetAdministrationControls.h"
#include "administration/Ngui_Administration_BuildProgressIndicator.h"
#include "core/state/PlayerInfo.h"
#include "core/util/MyMath.h"
#include "fight/NetFightControls.h"
#include "fight/Ngui_Fight_VirusesInventory.h"
#include "network/behaviour/NetNodeAdminController.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/Widget.h"
#include "scenes/tutorials/TutorialPointer.h"
#include "shell/input/CameraManipulation_final01.h"
#include "support/GameTest.h"
#include "world/Globe_Country.h"
#include "world/Mission.h"
#include "world/NetWorldControls.h"
#include "world/Ngui_World_AnotherUsersNetIcon.h"
#include "world/TutorialAControls.h"
#include "world/TutorialManager.h"

namespace zq::test {
namespace {

class TutorialFramingTest : public GameTest, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    // Starts the game at the case's screen size and plays from a stored progress into the scene of that name.
    void startInTutorial(TutorialPlayer& player, int storedProgress, const std::string& scene) {
        GameOptions options;
        options.size = GetParam();
        startGame(options);
        ASSERT_TRUE(waitForScene("TUTORIAL_A"));
        wait(1);
        TutorialPlayer::enterTutorial(storedProgress);
        ASSERT_TRUE(player.playUntil(scene));
    }
};

// Every node stands right of the messages and on the screen.
void expectBesideTheMessages(glm::ivec2 screen) {
    SceneObject* popups = Engine::findObject("Popups");
    Widget* messages = popups ? popups->getComponent<Widget>() : nullptr;
    ASSERT_TRUE(messages);
    const float edge = messages->screenRect().max().x;
    Camera* view = Camera::main();
    ASSERT_TRUE(view);
    ASSERT_FALSE(NetNodeManager::allNodes.empty());
    for (const Ref<NetNode>& node : NetNodeManager::allNodes) {
        ASSERT_TRUE(node);
        const glm::vec3 at = view->worldToScreenPoint(node->object().position());
        EXPECT_GT(at.x, edge) << "a node under the messages, at x " << at.x;
        EXPECT_LT(at.x, static_cast<float>(screen.x)) << "a node off the screen";
    }
}

// No node's health plate covers the model of another node: one that stands right in front of the plate's node moves
// the plate aside.
void expectPlatesClearOfTheModels() {
    Camera* view = Camera::main();
    ASSERT_TRUE(view);
    const glm::vec3 right = view->object().right();
    auto seen = [&](glm::vec3 p) { return glm::vec2(view->worldToScreenPoint(p)); };
    for (const Ref<NetNode>& own : NetNodeManager::allNodes) {
        SceneObject* firewall = own ? own->object().findDescendant("firewall") : nullptr;
        SceneObject* plate = firewall ? firewall->findChild("plate") : nullptr;
        if (!plate || !plate->activeInHierarchy()) continue; // the attacker's own way in shows none
        // The plate is 104 of its pixels wide.
        const float pixel = glm::length(glm::vec3(plate->localToWorld()[0]));
        const glm::vec2 at = seen(plate->position());
        const float half = glm::distance(seen(plate->position() + right * (52 * pixel)), at);
        for (const Ref<NetNode>& other : NetNodeManager::allNodes) {
            if (other == own) continue;
            const glm::vec3 base = other->object().position();
            const float scale = glm::length(glm::vec3(other->object().localToWorld()[0]));
            // The body of the model, over its plinth.
            const glm::vec2 foot = seen(base + glm::vec3(0, 0.5f * scale, 0));
            const glm::vec2 top = seen(base + glm::vec3(0, 2 * scale, 0));
            if (at.y < std::min(foot.y, top.y) || at.y > std::max(foot.y, top.y)) continue;
            EXPECT_GT(std::fabs(at.x - foot.x), half)
                << "the plate of node " << own->serverId << " covers node " << other->serverId;
        }
    }
}

// The pointer on the program's item keeps its ring, at the height of its pulse, off the item's count and name.
void expectProgramPointerClearOfItsTexts() {
    SceneObject* pointer = Engine::findObject("PointerProgram");
    SceneObject* circle = pointer ? pointer->findChild("Ring") : nullptr;
    Widget* ring = circle ? circle->getComponent<Widget>() : nullptr;
    auto* item = Engine::findObjectOfType<Ngui_Fight_VirusesInventoryItem>();
    ASSERT_TRUE(ring && ring->object().activeInHierarchy() && item) << "no pointer on the program";
    const Rect box = ring->screenRect();
    // The ring's glyph is a circle of 5/6 of its half size, which the pulse grows by a quarter.
    const float radius = box.w / 2 * (5.f / 6.f) * 1.25f / ring->object().localScale().x;
    const glm::vec2 spot = box.center();
    for (Label* text : {item->numInstancesAvailableLabel.get(), item->nameLabel.get()}) {
        ASSERT_TRUE(text);
        const float scale = text->root()->scale();
        // The ink of a line: its width, and about 0.72 of the font size high.
        const glm::vec2 middle = text->screenRect().center();
        const glm::vec2 half = glm::vec2(text->textSize().x, 0.72f * text->fontSize()) * (scale / 2);
        const glm::vec2 nearest = glm::clamp(spot, middle - half, middle + half);
        EXPECT_GT(glm::distance(nearest, spot), radius) << "the ring covers \"" << text->text() << "\"";
    }
}

TEST_P(TutorialFramingTest, TheHacksNetworkStandsBesideAdasMessages) {
    TutorialPlayer player(*this);
    ASSERT_NO_FATAL_FAILURE(startInTutorial(player, 3000, "TUTORIAL_C"));
    // The program strip is asked for: Ada has said three things by now.
    ASSERT_TRUE(player.playUntilPhase(50));
    wait(2); // the view settles
    expectBesideTheMessages(GetParam());
    expectPlatesClearOfTheModels();
    expectProgramPointerClearOfItsTexts();
}

// The shop shows one tab in the tutorials: its window is no wider than the tab's cards need.
void expectShopFitsItsCards() {
    SceneObject* shop = Engine::findObject("NodesShop");
    Widget* area = shop ? shop->getComponent<Widget>() : nullptr;
    SceneObject* list = shop ? shop->findDescendant("List") : nullptr;
    ASSERT_TRUE(area && list && shop->activeInHierarchy());
    const Rect window = area->screenRect();
    float cardsRight = -INFINITY;
    for (SceneObject* item : list->children())
        if (Widget* w = item->getComponent<Widget>(); w && item->activeInHierarchy())
            cardsRight = std::max(cardsRight, w->screenRect().max().x);
    ASSERT_TRUE(std::isfinite(cardsRight)) << "no cards";
    EXPECT_LT(window.max().x - cardsRight, 0.1f * window.w) << "the window runs on empty beyond its cards";
}

// Where the plane level with a point meets the camera's ray through a pixel.
glm::vec3 underPixel(const Camera& view, glm::vec2 pixel, float height) {
    const Ray ray = view.screenPointToRay(pixel);
    return ray.point((height - ray.origin.y) / ray.direction.y);
}

// A selected node's ring menu keeps its discs and captions on the screen and clear of the top and bottom rows,
// wherever the view puts the node near the edges of the part the framing gives a network: near the top right
// corner, at the top, at the right.
void expectRingMenuClearOfTheRows(GameTest& t, glm::ivec2 screen) {
    NetNode* node = NetNodeManager::GetFirstNodeOfType(NetNodeType::Farm);
    auto* cam = Engine::findObjectOfType<CameraManipulation_final01>();
    Camera* view = Camera::main();
    ASSERT_TRUE(node && cam && view);
    NetAdministrationControls::SelectNode(node, false);
    t.wait(0.5);
    Widget* menu = t.widget("NodeMenu");
    ASSERT_TRUE(menu && menu->object().activeInHierarchy()) << "no ring menu";
    const float unit = static_cast<float>(screen.y) / UiRoot::kDefaultHeight;
    const glm::vec2 size(screen);
    const glm::vec2 spots[] = {{size.x - 200 * unit, size.y - 180 * unit},
                               {size.x * 0.6f, size.y - 160 * unit},
                               {size.x - 110 * unit, size.y / 2}};
    for (glm::vec2 spot : spots) {
        SCOPED_TRACE("the node at " + std::to_string(spot.x) + ", " + std::to_string(spot.y));
        const glm::vec3 at = node->object().position();
        const glm::vec3 seen = view->worldToScreenPoint(at);
        // The view moves as a drag moves it, by as much as takes the node to the spot.
        cam->targetPos += underPixel(*view, seen, at.y) - underPixel(*view, spot, at.y);
        cam->targetPosSetManually = false; // as a drag leaves it: not a reset that the framing takes over
        cam->JumpToTargets();
        t.wait(0.5);
        const glm::vec3 now = view->worldToScreenPoint(node->object().position());
        ASSERT_LT(glm::distance(glm::vec2(now), spot), 20 * unit) << "the view did not take the node there";
        for (SceneObject* disc : menu->object().children()) {
            Widget* w = disc->getComponent<Widget>();
            if (!w || !disc->activeInHierarchy() || !disc->findChild(disc->name() + "Caption")) continue;
            for (Widget* part : {w, disc->findChild(disc->name() + "Caption")->getComponent<Widget>()}) {
                const Rect r = part->screenRect();
                EXPECT_GE(r.x, 0) << disc->name() << " off the left";
                EXPECT_LE(r.max().x, size.x) << disc->name() << " off the right";
                EXPECT_LE(r.max().y, size.y - 136 * unit) << disc->name() << " under the top row";
                EXPECT_GE(r.y, 90 * unit) << disc->name() << " in the bottom row";
            }
        }
    }
}

// The player's own network: the fourth tutorial's once the Mine is bought and again once it is connected, and the
// last one's, grown to eight nodes, while a column of messages stands beside them; and the shop between; and there a
// node's ring menu, wherever the view puts the node.
TEST_P(TutorialFramingTest, TheOwnNetworkStandsBesideAdasMessagesAsItGrows) {
    TutorialPlayer player(*this);
    ASSERT_NO_FATAL_FAILURE(startInTutorial(player, 2000, "TUTORIAL_D"));
    ASSERT_TRUE(player.playUntilPhase(44));
    wait(2);
    {
        SCOPED_TRACE("the fourth tutorial");
        expectBesideTheMessages(GetParam());
    }
    // The new edge moves the nodes to new places; the view follows them.
    ASSERT_TRUE(player.playUntilPhase(56));
    wait(6);
    {
        SCOPED_TRACE("the fourth tutorial, connected");
        expectBesideTheMessages(GetParam());
    }
    // Asked to move the view, the player finds it where it stood: the framing does not move it for them.
    ASSERT_TRUE(player.playUntilPhase(70));
    wait(5);
    EXPECT_EQ(TutorialPlayer::phase(), 70) << "the view moved by itself";
    // The Compiler's card, with the hacking tab's two others.
    ASSERT_TRUE(player.playUntilPhase(113));
    expectShopFitsItsCards();
    ASSERT_TRUE(player.playUntilPhase(140));
    TutorialPlayer::enterTutorial(7000);
    ASSERT_TRUE(player.playUntil("TUTORIAL_G"));
    ASSERT_TRUE(player.playUntilPhase(150));
    wait(2);
    {
        SCOPED_TRACE("the last tutorial");
        expectBesideTheMessages(GetParam());
    }
    expectRingMenuClearOfTheRows(*this, GetParam());
}

// A node just bought in the tutorials stands where its ring menu, its build callout and its label fit on the
// screen, also after the player has turned the view and set it back: the fourth tutorial's Compiler and the last
// one's Database, which the network's growth puts at its outer edge.
void expectNewNodeInView(GameTest& t, NetNodeType type, glm::ivec2 screen) {
    NetNode* node = NetNodeManager::GetFirstNodeOfType(type);
    Camera* view = Camera::main();
    ASSERT_TRUE(node && view) << "the node was not bought";
    if (!t.isShown("NodeMenu")) NetAdministrationControls::SelectNode(node, false);
    t.wait(3);
    const float unit = static_cast<float>(screen.y) / UiRoot::kDefaultHeight;
    const glm::vec2 size(screen);
    auto onScreen = [&](Widget* w, const std::string& what) {
        const Rect r = w->screenRect();
        EXPECT_GE(r.x, 0) << what << " off the left";
        EXPECT_LE(r.max().x, size.x) << what << " off the right";
        EXPECT_GE(r.y, 0) << what << " off the bottom";
        EXPECT_LE(r.max().y, size.y) << what << " off the top";
    };
    const glm::vec3 at = view->worldToScreenPoint(node->object().position());
    EXPECT_LE(at.x, size.x - 200 * unit) << "the node at the right edge";
    if (auto* callout = node->adminCtrl->buildProgressIndicator.get(); callout && callout->object().activeInHierarchy())
        if (Widget* w = callout->object().getComponent<Widget>()) onScreen(w, "the build callout");
    Widget* menu = t.widget("NodeMenu");
    ASSERT_TRUE(menu && menu->object().activeInHierarchy()) << "no ring menu";
    for (SceneObject* disc : menu->object().children()) {
        Widget* w = disc->getComponent<Widget>();
        SceneObject* caption = disc->findChild(disc->name() + "Caption");
        if (!w || !disc->activeInHierarchy() || !caption) continue;
        onScreen(w, disc->name());
        if (caption->activeInHierarchy()) onScreen(caption->getComponent<Widget>(), disc->name() + "'s caption");
    }
}

TEST_P(TutorialFramingTest, ANewNodeStandsInViewWithItsMenu) {
    TutorialPlayer player(*this);
    ASSERT_NO_FATAL_FAILURE(startInTutorial(player, 2000, "TUTORIAL_D"));
    ASSERT_TRUE(player.playUntilPhase(115));
    {
        SCOPED_TRACE("the fourth tutorial's Compiler");
        expectNewNodeInView(*this, NetNodeType::Compiler, GetParam());
    }
    TutorialPlayer::enterTutorial(7000);
    ASSERT_TRUE(player.playUntil("TUTORIAL_G"));
    ASSERT_TRUE(player.playUntilPhase(125));
    {
        SCOPED_TRACE("the last tutorial's Database");
        expectNewNodeInView(*this, NetNodeType::Database, GetParam());
    }
}

// The plates of the head-up display a callout must not reach under: the rows at the top, the wallet and what
// stands under them (the network's count, a running shield, an offer's countdown).
const char* const kHudPlates[] = {"PlayerArea",  "BuildersArea", "NodesArea", "ShieldArea/Shield",
                                  "CreditsArea", "BitcoinsArea", "GoldArea",  "SpecialOfferArea"};

// The Mine bought in the fourth tutorial comes into view with its build's callout clear of every plate the head-up
// display shows, the offer's countdown under the wallet too, while the view moves and once it rests. Where the Mine
// lands differs from one purchase to the next: a few screen shapes see a few of them.
TEST_F(GameTest, ANewNodesCalloutInTheTutorialStandsClearOfTheHudsPlates) {
    for (const glm::ivec2 size :
         {glm::ivec2{1280, 720}, glm::ivec2{1024, 768}, glm::ivec2{1280, 800}, glm::ivec2{800, 600}}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        // Each on a device of its own, a new player again.
        stopGame();
        std::filesystem::remove_all(dataDir);
        GameOptions options;
        options.size = size;
        startGame(options);
        ASSERT_TRUE(waitForScene("TUTORIAL_A"));
        wait(1);
        TutorialPlayer player(*this);
        TutorialPlayer::enterTutorial(2000);
        ASSERT_TRUE(player.playUntil("TUTORIAL_D"));
        ASSERT_TRUE(player.playUntilPhase(36));
        NetNode* mine = NetNodeManager::GetFirstNodeOfType(NetNodeType::BitcoinMine);
        ASSERT_TRUE(mine);
        ASSERT_TRUE(
            waitUntil([&] { return mine->adminCtrl->buildProgressIndicator != nullptr; }, "the build's callout"));
        int seen = 0;
        for (int step = 0; step < 30; ++step, wait(0.1)) {
            auto* callout = mine->adminCtrl->buildProgressIndicator.get();
            if (!callout || !callout->object().activeInHierarchy()) continue;
            ++seen;
            const Rect r = callout->object().getComponent<Widget>()->screenRect();
            for (const char* plate : kHudPlates)
                if (isShown(plate))
                    EXPECT_TRUE(r.intersect(widget(plate)->screenRect()).empty())
                        << "the callout under " << plate << " after " << step / 10.0 << " s";
        }
        EXPECT_GT(seen, 0) << "no callout over the new Mine";
    }
}

// A pointer on a wide button keeps its pulsing ring on the button, at its end and clear of the middle, where the
// label stands.
void expectRingOnItsButton(GameTest& t, const std::string& button) {
    Widget* b = t.widget(button);
    Widget* p = t.widget(button + "/Pointer");
    ASSERT_TRUE(b && p);
    ASSERT_TRUE(p->object().activeInHierarchy()) << "no pointer on " << button;
    const Rect box = b->screenRect();
    const float scale = box.h / b->size().y, reach = tutorialPointerReach() * scale;
    const glm::vec2 spot = p->screenRect().center();
    EXPECT_GE(spot.x - reach, box.x - 0.5f) << button << ": the ring reaches off the button's end";
    EXPECT_LE(spot.x + reach, box.center().x - 40 * scale) << button << ": the ring lies over the label";
}

TEST_P(TutorialFramingTest, ThePointersRingStaysOnTheWideButtons) {
    GameOptions options;
    options.size = GetParam();
    startGame(options);
    ASSERT_TRUE(waitForScene("TUTORIAL_A"));
    TutorialPlayer player(*this);
    ASSERT_TRUE(player.playUntilPhase(20));
    ASSERT_TRUE(waitUntil([&] { return isShown("NewAccount/New"); }, "the new account's button"));
    expectRingOnItsButton(*this, "NewAccount/New");
    TutorialPlayer::enterTutorial(2000);
    ASSERT_TRUE(player.playUntil("TUTORIAL_B"));
    ASSERT_TRUE(player.playUntilPhase(170));
    ASSERT_TRUE(waitUntil([&] { return isShown("Continue/Button"); }, "the way on"));
    expectRingOnItsButton(*this, "Continue/Button");
}

// The country on the near side of the globe under a pixel, if any.
Globe_Country* countryAt(glm::vec2 pixel) {
    Camera* view = Camera::main();
    if (!view) return nullptr;
    auto hit = Physics::raycast(view->screenPointToRay(pixel), glm::length(view->object().position()));
    return hit && hit->object ? hit->object->getComponent<Globe_Country>() : nullptr;
}

// Points a player aiming at the ring may hit: its middle and eight points near its edge.
std::vector<glm::vec2> pointsInRing(glm::vec2 middle, float radius) {
    std::vector<glm::vec2> points{middle};
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * glm::quarter_pi<float>();
        points.push_back(middle + 0.8f * radius * glm::vec2(std::cos(a), std::sin(a)));
    }
    return points;
}

// Asked to tap a country, the player sees the pointer on a country: a tap anywhere in the pointer's ring picks it.
// Whichever side the globe first turns to, the land the pointer would show lies on a country on the near side, on
// the screen, and that country fills the ring.
TEST_P(TutorialFramingTest, TheFirstGlobesPointerStandsOnACountry) {
    GameOptions options;
    options.size = GetParam();
    startGame(options);
    ASSERT_TRUE(waitForScene("TUTORIAL_A"));
    TutorialPlayer player(*this);
    ASSERT_TRUE(player.playUntilPhase(60));
    wait(3); // the globe turns
    Widget* pointer = widget("PointerGlobe");
    Widget* ring = widget("PointerGlobe/Ring");
    ASSERT_TRUE(pointer && ring);
    ASSERT_TRUE(ring->object().activeInHierarchy()) << "no pointer on the globe";
    const glm::vec2 spot = pointer->screenRect().center();
    const float ringRadius = pointer->screenRect().w / 2;
    Globe_Country* under = countryAt(spot);
    ASSERT_TRUE(under) << "the pointer stands on the sea";
    // Near the ring's edge, as a hurried player taps.
    tapAt(spot + glm::vec2(0, 0.8f * ringRadius));
    EXPECT_EQ(PlayerInfo::countryId(), under->countryServerId) << "the tap in the ring picked another country";

    TutorialAControls* c = TutorialAControls::instance();
    auto* cam = Engine::findObjectOfType<CameraManipulation_final01>();
    Camera* view = Camera::main();
    ASSERT_TRUE(c && cam && view && !c->landSpots.empty());
    const Rect screen{0, 0, static_cast<float>(options.size.x), static_cast<float>(options.size.y)};
    for (int turn = -180; turn < 180; turn += 5) {
        SCOPED_TRACE("the globe turned to " + std::to_string(turn));
        cam->SetTargetRot(0, static_cast<float>(270 - turn));
        cam->JumpToTargets();
        frame();
        const glm::vec2 land = c->LandNearest(static_cast<float>(turn));
        const glm::vec3 at = view->worldToScreenPoint(MyMath::PolarTo3DCoords(land, c->globeRadius_inspector));
        EXPECT_TRUE(screen.contains(glm::vec2(at))) << "the land lies off the screen";
        Globe_Country* country = countryAt(glm::vec2(at));
        EXPECT_TRUE(country) << "the land at " << land.x << ", " << land.y << " lies in the sea or out of sight";
        if (!country) continue;
        for (const glm::vec2 p : pointsInRing(glm::vec2(at), ringRadius)) {
            Globe_Country* hit = countryAt(p);
            EXPECT_TRUE(hit && hit->countryServerId == country->countryServerId)
                << "a tap in the ring at " << p.x << ", " << p.y << " around the land at " << land.x << ", " << land.y
                << " misses its country";
        }
    }
}

// A country tapped low on the globe, just over the hint to pick one, is named clear above the hint.
TEST_P(TutorialFramingTest, TheCountrysNameStandsClearOfTheHint) {
    GameOptions options;
    options.size = GetParam();
    startGame(options);
    ASSERT_TRUE(waitForScene("TUTORIAL_A"));
    TutorialPlayer player(*this);
    ASSERT_TRUE(player.playUntilPhase(60));
    wait(3); // the globe turns
    Widget* hint = widget("PickCountry");
    ASSERT_TRUE(hint && hint->object().activeInHierarchy());
    const Rect below = hint->screenRect();
    const glm::vec2 screen(GetParam());
    // The lowest country over the hint, looking up from it.
    std::optional<glm::vec2> low;
    for (float y = below.max().y + 4; y < screen.y / 2 && !low; y += 4)
        for (float x = screen.x * 0.3f; x < screen.x * 0.7f && !low; x += 8)
            if (countryAt({x, y})) low = glm::vec2{x, y};
    ASSERT_TRUE(low) << "no country over the hint";
    tapAt(*low);
    frames(3);
    Widget* name = widget("CountryLabel");
    ASSERT_TRUE(name && name->object().activeInHierarchy()) << "no country named";
    const float gap = 16 * name->root()->scale();
    const Rect label = name->screenRect();
    if (label.x < below.max().x && below.x < label.max().x)
        EXPECT_GE(label.y, below.max().y + gap - 1) << "the name stands on the hint";
    SceneObject* popups = Engine::findObject("Popups");
    Widget* messages = popups ? popups->getComponent<Widget>() : nullptr;
    ASSERT_TRUE(messages);
    EXPECT_TRUE(label.intersect(messages->screenRect()).empty()) << "the name under Ada's messages";
}

// The globe of the fifth tutorial turns to the mission it asks the player to tap, wherever the headquarters is, and
// shows no home marker or home button while the headquarters is not known (a player who comes back to this step),
// and no home marker while the headquarters lies behind the globe.
TEST_P(TutorialFramingTest, TheGlobeFacesTheMissionToTap) {
    GameOptions options;
    options.size = GetParam();
    startGame(options);
    ASSERT_TRUE(waitForScene("TUTORIAL_A"));
    wait(1);
    TutorialPlayer player(*this);
    // The home marker shows only where the headquarters faces the player: behind the globe it would mark a place in
    // front.
    struct Case {
        const char* what;
        std::optional<glm::vec2> hq;
        bool marker;
    };
    for (const Case& c : {Case{"no headquarters known", std::nullopt, false},
                          Case{"the headquarters behind the globe", glm::vec2{150, -30}, false},
                          Case{"the headquarters near the mission", glm::vec2{10, 50}, true}}) {
        SCOPED_TRACE(c.what);
        if (c.hq)
            PlayerInfo::hqLocation = *c.hq;
        else
            PlayerInfo::UnsetHQLocation();
        TutorialPlayer::enterTutorial(5000);
        wait(1);
        ASSERT_TRUE(player.playUntil("TUTORIAL_E"));
        ASSERT_TRUE(player.playUntilPhase(10));
        wait(3); // the globe turns
        NetWorldControls* world = NetWorldControls::instance();
        ASSERT_TRUE(world && !world->missionNets.empty() && world->missionNets.front());
        const std::shared_ptr<Mission>& mission = world->missionNets.front()->mission();
        ASSERT_TRUE(mission);
        Camera* view = Camera::main();
        ASSERT_TRUE(view);
        const glm::vec3 at = MyMath::PolarTo3DCoords(mission->hqPos, NetWorldControls::globeRadius());
        const float facing = glm::dot(glm::normalize(at), glm::normalize(view->object().position() - at));
        EXPECT_GT(facing, 0.8f) << "the mission lies toward the globe's rim or behind it";
        SceneObject* marker = Engine::findObject("HeadquartersPin");
        EXPECT_EQ(marker && marker->activeInHierarchy(), c.marker) << "the home marker";
        EXPECT_EQ(isShown("PlayerArea/Player/Headquarters"), c.hq.has_value()) << "the home button";
    }
}

// The globe's own step of the tutorial, come back to after a restart before the headquarters is known, faces a place
// the globe shows (a mission or a target) rather than the pole, with no home marker or home button.
TEST_P(TutorialFramingTest, TheGlobesStepAfterARestartFacesAKnownPlace) {
    GameOptions options;
    options.size = GetParam();
    startGame(options);
    ASSERT_TRUE(waitForScene("TUTORIAL_A"));
    wait(1);
    TutorialPlayer player(*this);
    PlayerInfo::UnsetHQLocation();
    TutorialPlayer::enterTutorial(TutorialManager::FinalInWorldTutorialPhaseId);
    ASSERT_TRUE(player.playUntil("WORLD"));
    NetWorldControls* world = NetWorldControls::instance();
    ASSERT_TRUE(world);
    ASSERT_TRUE(waitUntil([&] { return world->sceneReady; }, "the globe"));
    wait(3); // the globe turns
    std::vector<glm::vec2> places;
    for (const Ref<Ngui_World_MissionNetIcon>& icon : world->missionNets)
        if (icon && icon->mission()) places.push_back(icon->mission()->hqPos);
    for (const Ref<Ngui_World_AnotherUsersNetIcon>& icon : world->usersNets)
        if (icon) places.push_back(icon->playerHqPos);
    ASSERT_FALSE(places.empty()) << "nothing on the globe";
    Camera* view = Camera::main();
    ASSERT_TRUE(view);
    float facing = -1;
    for (glm::vec2 place : places) {
        const glm::vec3 at = MyMath::PolarTo3DCoords(place, NetWorldControls::globeRadius());
        facing = std::max(facing, glm::dot(glm::normalize(at), glm::normalize(view->object().position() - at)));
    }
    EXPECT_GT(facing, 0.8f) << "no mission or target faces the player";
    SceneObject* marker = Engine::findObject("HeadquartersPin");
    EXPECT_FALSE(marker && marker->activeInHierarchy()) << "a home marker with no home";
    EXPECT_FALSE(isShown("PlayerArea/Player/Headquarters")) << "a home button with no home";
}

// The first mission's loot panel shows the stakes, the Farm's 86 400 gold among them, and later the haul: each figure
// stays in its column, the gold short of the B-coins' icon and the B-coins inside the panel.
TEST_P(TutorialFramingTest, TheMissionsLootFiguresStayInTheirColumns) {
    TutorialPlayer player(*this);
    ASSERT_NO_FATAL_FAILURE(startInTutorial(player, 5000, "TUTORIAL_F"));
    ASSERT_TRUE(
        waitUntil([] { return NetFightControls::instance && NetFightControls::instance->sceneReady; }, "the mission"));
    NetFightControls* fc = NetFightControls::instance;
    Label* gold = fc->goldLootLabel.get();
    Label* bcoins = fc->bcoinsLootLabel.get();
    Widget* bcoinsIcon = fc->bcoinsLootSymbol.get();
    Widget* panel = widget("Loot/Panel");
    ASSERT_TRUE(gold && bcoins && bcoinsIcon && panel);
    for (const char* figure : {"86 400", "1 234 567"}) {
        SCOPED_TRACE(figure);
        gold->setText(figure);
        bcoins->setText(figure);
        frame();
        ASSERT_EQ(gold->text(), figure);
        EXPECT_LT(gold->screenRect().max().x, bcoinsIcon->screenRect().x) << "the gold runs into the B-coins";
        EXPECT_LT(bcoins->screenRect().max().x, panel->screenRect().max().x - 8) << "the B-coins reach the edge";
        EXPECT_GT(gold->screenRect().h, 0.5f * bcoinsIcon->screenRect().h) << "the figure shrunk out of sight";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TutorialFramingTest, ::testing::Values(glm::ivec2{1280, 720}, glm::ivec2{1024, 768}),
                         [](const auto& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

} // namespace
} // namespace zq::test
