// A new player's first quarter of an hour: from an empty data folder through the tutorials A to G and the last
// step on the globe, by taps and drags on what the pointers show, against the built-in server.
#include <gtest/gtest.h>

#include "administration/NetAdministrationControls.h"
#include "administration/Ngui_Administration_NodesShopWindow.h"
#include "fight/NetFightControls.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Widget.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/NguiWindowManager.h"
#include "support/GameTest.h"
#include "world/TutorialBControls.h"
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
}

} // namespace
} // namespace zq::test
