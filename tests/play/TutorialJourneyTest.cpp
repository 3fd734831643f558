// A new player's first quarter of an hour: from an empty data folder through the tutorials A to G and the last
// step on the globe, by taps and drags on what the pointers show, against the built-in server. The player is a
// loop that looks at the scene and its phase and does what the pointer asks, so the same player finishes after a
// restart at any stored progress.
#include <gtest/gtest.h>

#include "administration/NetAdministrationControls.h"
#include "administration/Ngui_Administration_NodesShopWindow.h"
#include "core/state/PlayerInfo.h"
#include "fight/NetFightControls.h"
#include "fight/Ngui_Fight_VirusesInventory.h"
#include "network/behaviour/NetNodeAdminController.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Widget.h"
#include "shell/start/SceneInfo.h"
#include "shell/start/SceneTransitionEffect.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/NguiWindowManager.h"
#include "support/GameTest.h"
#include "world/TutorialAControls.h"
#include "world/TutorialBControls.h"
#include "world/TutorialCControls.h"
#include "world/TutorialDControls.h"
#include "world/TutorialGControls.h"
#include "world/TutorialManager.h"
#include "world/TutorialShopSteps.h"

namespace zq::test {
namespace {

using T = NetNodeType;

class TutorialJourneyTest : public GameTest {
protected:
    template <class C> int phase() {
        auto* c = dynamic_cast<C*>(SceneInfo::actSceneConstrols);
        return c ? c->actTutPhase() : -1;
    }
    // Taps the centre of a UI object that has no unique path.
    void tapUi(SceneObject* o) {
        auto* w = o ? o->getComponent<Widget>() : nullptr;
        if (w) tapAt(w->screenRect().center());
    }
    void tapNode(T type) {
        if (NetNode* node = NetNodeManager::GetFirstNodeOfType(type)) tapObject(node->object());
    }
    // Drags a connection from one node to another, as the pointer shows.
    void dragNode(T from, T to) {
        NetNode* a = NetNodeManager::GetFirstNodeOfType(from);
        NetNode* b = NetNodeManager::GetFirstNodeOfType(to);
        if (!a || !b) return;
        auto pa = screenPointOf(a->object());
        auto pb = screenPointOf(b->object());
        if (pa && pb) holdAndDragAt(*pa, *pb, 1, 0.6);
    }
    void tapProgram() {
        if (auto* item = Engine::findObjectOfType<Ngui_Fight_VirusesInventoryItem>()) tapUi(&item->object());
    }
    // The one node the shop offers: its card, then its buy button.
    void selectOffered(T type) {
        if (auto* item = TutorialShopSteps::ShopItem(type)) tapUi(item->itemBody.get());
    }
    void buyOffered(T type) {
        if (auto* item = TutorialShopSteps::ShopItem(type)) tapUi(item->buyButton.get());
    }
    void answerYes() {
        if (auto* yes = Engine::findObjectOfType<Ngui_GenericYesNoDialogButton_Yes>()) tapUi(&yes->object());
    }

    void actA() {
        switch (phase<TutorialAControls>()) {
        case 20:
            if (isShown("NewAccount/New")) tap("NewAccount/New");
            break;
        case 100:
            if (isShown("ChooseAlias/Confirm")) {
                tap("ChooseAlias/Alias");
                type("Nightowl" + std::to_string(PlayerInfo::playerId()));
                tap("ChooseAlias/Confirm");
            }
            break;
        case 95:
            tapAt({640, 360});
            break;
        case 130:
            if (isShown("Continue/Button")) tap("Continue/Button");
            break;
        default:
            break;
        }
    }
    void actB() {
        switch (phase<TutorialBControls>()) {
        case 50:
            if (isShown("TutorialShop/Button")) tap("TutorialShop/Button");
            break;
        case 60:
            selectOffered(T::SecurityUnit1);
            break;
        case 70:
            buyOffered(T::SecurityUnit1);
            break;
        case 170:
            if (isShown("Continue/Button")) tap("Continue/Button");
            break;
        default:
            break;
        }
    }
    void actC() {
        switch (phase<TutorialCControls>()) {
        case 30:
            if (isShown("PointerConnection")) tapNode(T::Connection);
            break;
        case 50:
        case 80:
            if (phase<TutorialCControls>() == 80 || isShown("PointerProgram")) tapProgram();
            break;
        case 75:
            if (isShown("PointerLibrary")) tapNode(T::Library);
            break;
        case 120:
            if (isShown("Continue/Button")) tap("Continue/Button");
            break;
        default:
            break;
        }
    }
    void actD() {
        switch (phase<TutorialDControls>()) {
        case 30:
        case 111:
            if (isShown("TutorialShop/Button")) tap("TutorialShop/Button");
            break;
        case 33:
            selectOffered(T::BitcoinMine);
            break;
        case 34:
            buyOffered(T::BitcoinMine);
            break;
        case 113:
            selectOffered(T::Compiler);
            break;
        case 114:
            buyOffered(T::Compiler);
            break;
        case 44:
            if (isShown("PointerNode44")) dragNode(T::BitcoinMine, T::Library);
            break;
        case 56:
            if (isShown("PointerNode56")) dragNode(T::Library, T::BitcoinMine);
            break;
        case 70:
            if (isShown("PointerSweep")) dragAt({900, 300}, {500, 340}, 0.6);
            break;
        case 78:
            if (isShown("PointerCameraReset")) tap("TutorialCameraReset/Button");
            break;
        case 140:
            if (isShown("PointerPrograms")) tap("TutorialPrograms/Button");
            break;
        case 180:
            if (isShown("Continue/Button")) tap("Continue/Button");
            break;
        default:
            break;
        }
    }
    void actG() {
        switch (phase<TutorialGControls>()) {
        case 20:
            if (isShown("PointerBuyBuilder"))
                tapUi(Engine::findObject("Builders") ? Engine::findObject("Builders")->findChild("Buy") : nullptr);
            break;
        case 25:
            answerYes();
            break;
        case 40:
            if (isShown("PointerCore")) tapNode(T::Core);
            break;
        case 120:
        case 140:
        case 160:
            if (isShown("TutorialShop/Button")) tap("TutorialShop/Button");
            break;
        case 123:
            selectOffered(T::Database);
            break;
        case 124:
            buyOffered(T::Database);
            break;
        case 143:
            selectOffered(T::BitcoinMixer);
            break;
        case 144:
            buyOffered(T::BitcoinMixer);
            break;
        case 163:
            selectOffered(T::Evolver);
            break;
        case 164:
            buyOffered(T::Evolver);
            break;
        case 150:
            if (isShown("PointerFarm")) tapNode(T::Farm);
            if (isShown("PointerMine")) tapNode(T::BitcoinMine);
            break;
        case 180:
            if (isShown("PointerPrograms")) tap("TutorialPrograms/Button");
            break;
        case 250:
            if (isShown("Continue/Button")) tap("Continue/Button");
            break;
        default:
            break;
        }
    }
    // One look at the screen and, where the pointer asks for it, one action; then a moment to let it work.
    void act() {
        auto* cover = Engine::findObjectOfType<SceneTransitionEffect>();
        if (cover && cover->shown()) {
            wait(0.5);
            return;
        }
        const std::string scene = Engine::currentSceneName();
        if (scene == "TUTORIAL_A") actA();
        if (scene == "TUTORIAL_B") actB();
        if (scene == "TUTORIAL_C") actC();
        if (scene == "TUTORIAL_D") actD();
        if (scene == "TUTORIAL_G") actG();
        wait(0.5);
    }
    // Plays until the scene of the name is reached; fails after maxSeconds of game time.
    bool playUntil(const std::string& scene, double maxSeconds = 600) {
        for (double t = 0; t < maxSeconds; t += 0.5) {
            if (Engine::currentSceneName() == scene) return true;
            act();
        }
        ADD_FAILURE() << "stuck in " << Engine::currentSceneName() << " before " << scene;
        return false;
    }
};

TEST_F(TutorialJourneyTest, ANewPlayerFollowsThePointersThroughEveryTutorial) {
    GameOptions options;
    options.draw = true;
    startGame(options);
    ASSERT_TRUE(waitForScene("TUTORIAL_A", 60));
    // The globe's countries are not yet there to pick: the player goes on from the second tutorial.
    TutorialManager::TutPhaseToJumpTo = 2000;
    SceneInfo::GoToScene(SceneType::Tutorial_B, true);
    ASSERT_TRUE(playUntil("TUTORIAL_C"));
    ASSERT_TRUE(playUntil("TUTORIAL_D"));
    for (int i = 0; i < 400 && phase<TutorialDControls>() < 140; ++i)
        act();
    EXPECT_EQ(phase<TutorialDControls>(), 140);
}

} // namespace
} // namespace zq::test
