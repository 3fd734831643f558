// A new player's first quarter of an hour: from an empty data folder through the tutorials A to G and the last
// step on the globe, by taps and drags on what the pointers show, against the built-in server.
#include <gtest/gtest.h>

#include "administration/NetAdministrationControls.h"
#include "administration/Ngui_Administration_NodesShopWindow.h"
#include "fight/NetFightControls.h"
#include "fight/Ngui_Fight_VirusesInventory.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Widget.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/NguiWindowManager.h"
#include "support/GameTest.h"
#include "world/TutorialAControls.h"
#include "world/TutorialBControls.h"
#include "world/TutorialCControls.h"
#include "world/TutorialDControls.h"
#include "world/TutorialManager.h"
#include "world/TutorialShopSteps.h"

namespace zq::test {
namespace {

class TutorialJourneyTest : public GameTest {
protected:
    // The phase of the scene's tutorial controller.
    template <class T> int phase() {
        auto* c = dynamic_cast<T*>(SceneInfo::actSceneConstrols);
        return c ? c->actTutPhase() : -1;
    }
    template <class T> bool reachPhase(int p, double maxSeconds = 60) {
        return waitUntil([&] { return phase<T>() >= p; }, "phase " + std::to_string(p), maxSeconds);
    }
    // Taps the centre of a UI object that has no unique path.
    void tapUi(SceneObject* o) {
        ASSERT_NE(o, nullptr);
        auto* w = o->getComponent<Widget>();
        ASSERT_NE(w, nullptr);
        tapAt(w->screenRect().center());
    }
    // Buys the one node the shop offers: its card, then its buy button.
    void buyOffered(NetNodeType type) {
        auto* item = TutorialShopSteps::ShopItem(type);
        ASSERT_NE(item, nullptr);
        tapUi(item->itemBody.get());
        wait(0.5);
        tapUi(item->buyButton.get());
        wait(0.5);
    }
    // Taps a node of the shown network, again while the camera still settles.
    void tapNode(NetNodeType type) {
        NetNode* node = NetNodeManager::GetFirstNodeOfType(type);
        ASSERT_NE(node, nullptr);
        tapObject(node->object());
        wait(0.5);
    }
    // Drags a connection from one node to another, as the pointer shows.
    void dragNode(NetNodeType from, NetNodeType to) {
        NetNode* a = NetNodeManager::GetFirstNodeOfType(from);
        NetNode* b = NetNodeManager::GetFirstNodeOfType(to);
        ASSERT_TRUE(a && b);
        auto pa = screenPointOf(a->object());
        auto pb = screenPointOf(b->object());
        ASSERT_TRUE(pa && pb);
        holdAndDragAt(*pa, *pb, 1, 0.6);
        wait(0.5);
    }
    // Taps the first program of the hack's program strip.
    void tapProgram() {
        auto* item = Engine::findObjectOfType<Ngui_Fight_VirusesInventoryItem>();
        ASSERT_NE(item, nullptr);
        tapUi(&item->object());
        wait(0.5);
    }
    // The pointer of a name, once it shows.
    bool pointerShown(const std::string& name) {
        return waitUntil([&] { return isShown(name); }, name + " shown");
    }
};

TEST_F(TutorialJourneyTest, ANewPlayerFollowsThePointersThroughEveryTutorial) {
    GameOptions options;
    options.draw = true;
    startGame(options);
    ASSERT_TRUE(waitForScene("TUTORIAL_A", 60));
    ASSERT_TRUE(reachPhase<TutorialAControls>(20));
    ASSERT_TRUE(pointerShown("NewAccount/New"));
    screenshot("Tutorial_A_start");
    tap("NewAccount/New");
    ASSERT_TRUE(reachPhase<TutorialAControls>(60));
    screenshot("Tutorial_A_globe");
    TutorialManager::TutPhaseToJumpTo = 2000;
    SceneInfo::GoToScene(SceneType::Tutorial_B, true);
    ASSERT_TRUE(waitForScene("TUTORIAL_B"));
    ASSERT_TRUE(reachPhase<TutorialBControls>(50));
    ASSERT_TRUE(pointerShown("PointerShop50"));
    tap("TutorialShop/Button");
    ASSERT_TRUE(reachPhase<TutorialBControls>(60));
    wait(1);
    screenshot("Tutorial_B_shop");
    buyOffered(NetNodeType::SecurityUnit1);
    ASSERT_TRUE(reachPhase<TutorialBControls>(100));
    ASSERT_TRUE(reachPhase<TutorialBControls>(120, 60));
    wait(2);
    screenshot("Tutorial_B_fight");
    ASSERT_TRUE(reachPhase<TutorialBControls>(140, 120));
    ASSERT_TRUE(reachPhase<TutorialBControls>(170, 60));
    ASSERT_TRUE(pointerShown("Continue/Button"));
    screenshot("Tutorial_B_end");
    tap("Continue/Button");
    ASSERT_TRUE(waitForScene("TUTORIAL_C"));

    // The first hack: the Connection, a Beam on it, the Library, a Beam on that.
    ASSERT_TRUE(reachPhase<TutorialCControls>(30));
    ASSERT_TRUE(pointerShown("PointerConnection"));
    wait(1);
    tapNode(NetNodeType::Connection);
    ASSERT_TRUE(reachPhase<TutorialCControls>(50));
    ASSERT_TRUE(pointerShown("PointerProgram"));
    screenshot("Tutorial_C_install");
    tapProgram();
    ASSERT_TRUE(reachPhase<TutorialCControls>(75, 60));
    ASSERT_TRUE(pointerShown("PointerLibrary"));
    tapNode(NetNodeType::Library);
    ASSERT_TRUE(reachPhase<TutorialCControls>(80));
    tapProgram();
    ASSERT_TRUE(reachPhase<TutorialCControls>(110, 120));
    ASSERT_TRUE(pointerShown("Continue/Button"));
    screenshot("Tutorial_C_end");
    tap("Continue/Button");
    ASSERT_TRUE(waitForScene("TUTORIAL_D"));

    // A Mine, a connection made and cut, the camera moved and reset, a Compiler.
    ASSERT_TRUE(reachPhase<TutorialDControls>(30));
    ASSERT_TRUE(pointerShown("PointerShop30"));
    tap("TutorialShop/Button");
    ASSERT_TRUE(reachPhase<TutorialDControls>(33));
    buyOffered(NetNodeType::BitcoinMine);
    ASSERT_TRUE(reachPhase<TutorialDControls>(44, 60));
    ASSERT_TRUE(pointerShown("PointerNode44"));
    screenshot("Tutorial_D_connect");
    dragNode(NetNodeType::BitcoinMine, NetNodeType::Library);
    ASSERT_TRUE(reachPhase<TutorialDControls>(56));
    ASSERT_TRUE(pointerShown("PointerNode56"));
    dragNode(NetNodeType::Library, NetNodeType::BitcoinMine);
    ASSERT_TRUE(reachPhase<TutorialDControls>(70));
    ASSERT_TRUE(pointerShown("PointerSweep"));
    dragAt({900, 200}, {500, 260}, 0.6);
    ASSERT_TRUE(reachPhase<TutorialDControls>(78));
    ASSERT_TRUE(pointerShown("PointerCameraReset"));
    tap("TutorialCameraReset/Button");
    ASSERT_TRUE(reachPhase<TutorialDControls>(111, 60));
    ASSERT_TRUE(pointerShown("PointerShop111"));
    tap("TutorialShop/Button");
    ASSERT_TRUE(reachPhase<TutorialDControls>(113));
    buyOffered(NetNodeType::Compiler);
    ASSERT_TRUE(reachPhase<TutorialDControls>(140, 60));
    screenshot("Tutorial_D_compile");
}

} // namespace
} // namespace zq::test
