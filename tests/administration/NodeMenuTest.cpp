// The node menu: which buttons a selected node gets, how they look, and what a tap does.
#include "AdministrationFixture.h"
#include <glm/gtc/quaternion.hpp>

#include "administration/Ngui_Administration_NodeMenu.h"
#include "core/state/PlayerInfo.h"
#include "network/model/NetNodeManager.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Sprite.h"
#include "shell/input/TouchTracker.h"

namespace zq::test {
namespace {

using C = NetAdministrationControls;

// Builds the node menu by hand around a loaded scene and checks its buttons through selections and
// clicks. makeMenu() follows load() and comes before the first selection, because selecting a node
// is what shows the menu and refreshes its buttons. The tap test goes one step further back and
// lets the controller find the node itself from a screen position.
class NodeMenuTest : public AdministrationFixture {
protected:
    // Makes the button a child of the menu and enters it in nodeMenuButtons, the list through
    // which the menu reaches its buttons.
    template <class B> B& button(Ngui_Administration_NodeMenu& menu) {
        auto& b = Engine::createObject("Button", &menu.object()).addComponent<B>();
        menu.nodeMenuButtons.emplace_back(&b);
        return b;
    }
    void makeMenu() {
        auto& o = Engine::createObject("Menu");
        menu = &o.addComponent<Ngui_Administration_NodeMenu>();
        remove = &button<Ngui_Administration_NodeMenu_RemoveNodeButton>(*menu);
        // Only the remove and special buttons get a sprite, since theirs are the looks compared
        // below.
        remove->sprite = &Engine::createObject("Sprite", &remove->object()).addComponent<Sprite>();
        special = &button<Ngui_Administration_NodeMenu_SpecialNodeButton>(*menu);
        special->sprite = &Engine::createObject("Sprite", &special->object()).addComponent<Sprite>();
        upgrade = &button<Ngui_Administration_NodeMenu_UpgradeNodeButton>(*menu);
        finish = &button<Ngui_Administration_NodeMenu_FinishBuildingButton>(*menu);
        // Links the menu to the controller; without this a selection would not reach it.
        controls->nodeMenu = menu;
    }
    Ngui_Administration_NodeMenu* menu = nullptr;
    Ngui_Administration_NodeMenu_RemoveNodeButton* remove = nullptr;
    Ngui_Administration_NodeMenu_SpecialNodeButton* special = nullptr;
    Ngui_Administration_NodeMenu_UpgradeNodeButton* upgrade = nullptr;
    Ngui_Administration_NodeMenu_FinishBuildingButton* finish = nullptr;
};

TEST_F(NodeMenuTest, ButtonsFollowTheSelectedNode) {
    // The Core upgrades from level 2 with 10 s left; the Farm builds its first level; the Database is at its top.
    load({{1, TypeId::Core, 2, -10, 1}, {2, TypeId::Connection}, {3, TypeId::Farm, 1, -300, 1}, {4, TypeId::Database}},
         ringEdges(), Player{});
    makeMenu();
    struct Case {
        int node;
        std::string removeSprite;
        bool special, upgrade, finish;
    };
    // The Core has a level to fall back to, so its remove button cancels; the Farm in its first
    // build has none and keeps the plain removal look. Neither offers an upgrade while building,
    // and the Database has nothing to finish or upgrade.
    const Case cases[] = {
        {1, "button_round_cancel", true, false, true},
        {3, "button_round_no", false, false, true},
        {4, "button_round_no", false, false, false},
    };
    for (const Case& c : cases) {
        C::SelectNode(&node(c.node), false);
        EXPECT_TRUE(menu->object().activeSelf()) << c.node;
        EXPECT_EQ(remove->sprite->spriteName(), c.removeSprite) << c.node;
        EXPECT_EQ(special->object().activeSelf(), c.special) << c.node;
        EXPECT_EQ(upgrade->object().activeSelf(), c.upgrade) << c.node;
        EXPECT_EQ(finish->object().activeSelf(), c.finish) << c.node;
    }
    // The loop ended on the Database, so the Core has to be selected again before its button is
    // clicked.
    C::SelectNode(&node(1), false);
    EXPECT_EQ(special->sprite->spriteName(), "button_round_connect");
    remove->Clicked();
    EXPECT_TRUE(questionShown()) << "10 s left: the upgrade can be cancelled";
    answerYes();
    EXPECT_EQ(node(1).levelRaw(), 1);
    C::DeselectAllNetNodes();
    EXPECT_FALSE(menu->object().activeSelf());
}

TEST_F(NodeMenuTest, ABuildAboutToEndIgnoresTheRemoveButton) {
    load({{1, TypeId::Core, 2, -10, 1}, {2, TypeId::Connection}, {3, TypeId::Farm}}, {{0, 1}, {0, 2}}, Player{});
    makeMenu();
    C::SelectNode(&node(1), false);
    EXPECT_EQ(remove->sprite->spriteName(), "button_round_cancel");
    // Of the 10 s about 4 remain, too few to cancel. The sprite was chosen while there was still
    // time, so the click has to check again.
    passTime(6);
    remove->Clicked();
    EXPECT_FALSE(questionShown());
    EXPECT_EQ(node(1).levelRaw(), 2);
}

TEST_F(NodeMenuTest, InRebuildModeTheRemoveButtonCutsTheNodesEdges) {
    load();
    makeMenu();
    // Switched on before the selection, which picks the button's look for the mode.
    controls->EnableEditMode();
    C::SelectNode(&node(3), false);
    EXPECT_EQ(remove->sprite->spriteName(), "button_round_connect_mode");
    EXPECT_FALSE(upgrade->object().activeSelf());
    remove->Clicked();
    // Only the edges go: the node itself stays and no question is asked.
    EXPECT_EQ(node(3).NeighborCount(), 0);
    EXPECT_TRUE(controls->changesMadeInEditMode());
}

TEST_F(NodeMenuTest, ATapSelectsTheNodeSeenNearestToItThoughAnotherStandsInFront) {
    load();
    makeMenu();
    // A camera 150 units away, 29 degrees down, through a long lens; the Database just behind the Connection, the
    // rest far aside.
    SceneObject& eye = Engine::createObject("Camera");
    const glm::quat down = glm::angleAxis(glm::radians(29.0f), glm::vec3(1, 0, 0));
    eye.setRotation(down);
    // Stepping back along the view direction keeps the origin in the middle of the picture; the
    // eye ends up near (0, 73, -131).
    eye.setPosition(-(down * glm::vec3(0, 0, 1)) * 150.0f);
    auto& camera = eye.addComponent<Camera>();
    camera.setFieldOfView(20);
    const std::pair<int, glm::vec3> places[] = {{1, {-30, 0, 0}}, {2, {0, 0, 0}}, {3, {30, 0, 0}}, {4, {0, 0, 5}}};
    for (const auto& [id, at] : places) {
        NetNode& n = node(id);
        n.object().setPosition(at);
        // The spheres stand 5 units apart, but the line from the eye to the rear centre passes
        // about 2.3 units from the front centre. That is within the radius of 2.5, so the front
        // sphere is hit first.
        if (!n.myCollider) n.myCollider = &n.object().addComponent<SphereCollider>(glm::vec3(0, 1.7f, 0), 2.5f);
    }
    NetNode& back = node(4);
    const glm::vec2 tap(camera.worldToScreenPoint(back.myCollider->worldBounds().center));
    ASSERT_EQ(NetNodeManager::GetNetNodeOnScreenPosition(tap, false, 7), &node(2)) << "the ray meets the front node";
    // Stands in for a finished tap: no finger down and a click at this position, which frame()
    // then picks up.
    TouchTracker::trackedTouchesCount = 0;
    TouchTracker::clickJustOccured = true;
    TouchTracker::lastClickPosition = tap;
    controls->frame();
    // The flag is static, so it is cleared before a later frame can take the same click again.
    TouchTracker::clickJustOccured = false;
    EXPECT_EQ(C::selectedNode.get(), &back);
}

} // namespace
} // namespace zq::test
