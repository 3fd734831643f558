/*
 * Plays the tutorials through the game's own input: it reads what the screen shows and answers
 * with taps, drags and typed text. The playUntil loops call act again and again; act picks the
 * handler for the current scene, and the handler picks its move by the tutorial's phase, or in
 * actF by the state of the fight. No handler waits for its move to work: the next look reads the
 * screen afresh and repeats the move if the phase has not changed. What lasts between looks is the
 * count of node taps and the set of cut pointers already reported.
 */
#include "TutorialPlayer.h"

#include <gtest/gtest.h>

#include "FightJourney.h"
#include "administration/Ngui_Administration_BuildProgressIndicator.h"
#include "administration/Ngui_Administration_CompilerWindow.h"
#include "administration/Ngui_Administration_NodesShopWindow.h"
#include "core/protocol/NetRequest.h"
#include "core/state/PlayerInfo.h"
#include "fight/NetFightControls.h"
#include "fight/Ngui_Fight_VirusesInventory.h"
#include "network/behaviour/NetNodeAdminController.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "platform/device/Display.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/Ui.h"
#include "platform/ui/Widget.h"
#include "programs/NetProgram.h"
#include "shell/start/SceneInfo.h"
#include "shell/start/SceneTransitionEffect.h"
#include "shell/ui/GenericDialogs.h"
#include "support/GameTest.h"
#include "world/Globe_Country.h"
#include "world/Ngui_World_AnotherUsersNetIcon.h"
#include "world/Ngui_World_FullNetInfo.h"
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
// The pause after each look, in game seconds.
constexpr double kLookInterval = 0.5;
} // namespace

int TutorialPlayer::phase() {
    // The cast gives null both when there are no scene controls and when they have no phases, so
    // either case reads as -1. The handlers let -1 fall to their default and do nothing.
    auto* phases = dynamic_cast<TutorialPhases*>(SceneInfo::actSceneConstrols);
    return phases ? phases->actTutPhase() : -1;
}

void TutorialPlayer::enterTutorial(int storedProgress) {
    // No callback is passed, so nothing here waits for the server's reply before the scene
    // changes.
    NetRequest::NetRequest_setTutorial(PlayerInfo::playerId(), storedProgress, nullptr);
    TutorialManager::TutPhaseToJumpTo = storedProgress;
    SceneInfo::GoToScene(TutorialManager::GetStartingScene(), true);
}

// Null and objects without a Widget are passed over silently, so callers can hand in the result of
// a search unchecked. The tap goes to the screen position, so whatever lies on top there receives
// it.
void TutorialPlayer::tapUi(SceneObject* o) {
    auto* w = o ? o->getComponent<Widget>() : nullptr;
    if (w) t.tapAt(w->screenRect().center());
}
std::optional<glm::vec2> TutorialPlayer::inSight(NetNodeType type) {
    NetNode* node = NetNodeManager::GetFirstNodeOfType(type);
    return node ? inSight(*node) : std::nullopt;
}
std::optional<glm::vec2> TutorialPlayer::inSight(const NetNode& node) {
    Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    const glm::vec3 p = camera->worldToScreenPoint(node.object().position());
    const glm::vec2 size = Display::screenSize();
    // The upper bounds are exclusive: on a screen 1280 wide, x = 1279.5 is in sight and x = 1280
    // is not. The UI is asked last, so only for points on the screen.
    if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x >= size.x || p.y >= size.y || Ui::hitTest(p)) return std::nullopt;
    return glm::vec2(p);
}
void TutorialPlayer::turnTheView() {
    // The drag runs over the view itself: a panel at its start (a selected node's buttons) would take it instead.
    const glm::vec2 size = Display::screenSize();
    for (float x : {0.8f, 0.35f})
        for (float y : {0.5f, 0.3f, 0.7f}) {
            // On a 1280 by 720 screen the first try runs from (1024, 360) to (832, 360). Only the
            // two ends are tested for panels, not the way between. If all six tries are blocked
            // nothing is dragged, and a later look tries again.
            const glm::vec2 from{size.x * x, size.y * y}, to{size.x * (x - 0.15f), size.y * y};
            if (Ui::hitTest(from) || Ui::hitTest(to)) continue;
            t.dragAt(from, to, 0.4);
            return;
        }
}
void TutorialPlayer::tapNode(T type) {
    constexpr int kTapsBeforeTurning = 6;
    auto p = inSight(type);
    // The count rises only when the node is in sight, and it is not reset between nodes or scenes:
    // calls 1 to 5 tap, call 6 turns the view, 7 to 11 tap, 12 turns it again.
    if (p && ++nodeTapsInARow_ % kTapsBeforeTurning != 0)
        t.tapAt(*p);
    else
        turnTheView();
}
void TutorialPlayer::dragNode(T from, T to) {
    auto pa = inSight(from);
    auto pb = inSight(to);
    // Both ends must be in sight in the same look, since the drag needs two screen points at once.
    // Otherwise this look only turns the view.
    if (pa && pb)
        t.holdAndDragAt(*pa, *pb, 1, 0.6);
    else
        turnTheView();
}
void TutorialPlayer::tapProgram() {
    if (auto* item = Engine::findObjectOfType<Ngui_Fight_VirusesInventoryItem>()) FightJourney(t).tapItem(*item);
}
// Selecting an item and buying it are separate moves on separate parts of the shop item, made in
// successive phases. An item that is not found leaves the look without a tap.
void TutorialPlayer::selectOffered(T type) {
    if (auto* item = TutorialShopSteps::ShopItem(type)) tapUi(item->itemBody.get());
}
void TutorialPlayer::buyOffered(T type) {
    if (auto* item = TutorialShopSteps::ShopItem(type)) tapUi(item->buyButton.get());
}
// Whether the button is active is not asked here; actA and actF test that before they call.
void TutorialPlayer::answerYes() {
    if (auto* yes = Engine::findObjectOfType<Ngui_GenericYesNoDialogButton_Yes>()) tapUi(&yes->object());
}

void TutorialPlayer::pickHeadquarters() {
    // Land on the side of the globe that faces the player, free of the UI, as an eye finds it; else the globe
    // is turned.
    Camera* camera = Camera::main();
    if (!camera) return;
    const glm::vec2 size = Display::screenSize();
    // The ray is as long as the camera is far from the world's origin, so a country beyond that
    // distance is not hit: with the camera 10 units out, one at 12 does not count.
    const float reach = glm::length(camera->object().position());
    constexpr int steps = 12;
    // Rows and columns 2 to 9 of 12 give 64 points that leave the screen's margins out; at 1280 by
    // 720 they span x from 213 to 960 and y from 120 to 540. The first country hit is taken.
    for (int row = 2; row < steps - 2; ++row)
        for (int column = 2; column < steps - 2; ++column) {
            const glm::vec2 p{size.x * static_cast<float>(column) / steps, size.y * static_cast<float>(row) / steps};
            if (Ui::hitTest(p)) continue;
            auto hit = Physics::raycast(camera->screenPointToRay(p), reach);
            if (hit && hit->object && hit->object->getComponent<Globe_Country>()) {
                t.tapAt(p);
                return;
            }
        }
    t.dragAt({size.x * 0.5f, size.y * 0.6f}, {size.x * 0.65f, size.y * 0.6f}, 0.4);
}

void TutorialPlayer::actA() {
    switch (phase()) {
    case 20:
        if (t.isShown("NewAccount/New")) t.tap("NewAccount/New");
        break;
    case 60:
    case 70:
        // Three looks at least: choose a country, press confirm, answer the question. The step is
        // read from the screen, so a tap without effect is made again. A Yes button that exists
        // but is inactive counts as no question yet.
        if (!t.isShown("Confirm/Button"))
            pickHeadquarters();
        else if (!Engine::findObjectOfType<Ngui_GenericYesNoDialogButton_Yes>() ||
                 !Engine::findObjectOfType<Ngui_GenericYesNoDialogButton_Yes>()->object().activeInHierarchy())
            t.tap("Confirm/Button");
        else
            answerYes();
        break;
    case 95:
        t.tapAt({640, 360});
        break;
    case 100:
        if (t.isShown("ChooseAlias/Confirm")) {
            t.tap("ChooseAlias/Alias");
            // The field is tapped first so that the typing goes into it. The player's id keeps
            // aliases apart: player 42 becomes Nightowl42.
            t.type("Nightowl" + std::to_string(PlayerInfo::playerId()));
            t.tap("ChooseAlias/Confirm");
        }
        break;
    case 130:
        if (t.isShown("Continue/Button")) t.tap("Continue/Button");
        break;
    default:
        break;
    }
}

void TutorialPlayer::actB() {
    switch (phase()) {
    case 50:
        if (t.isShown("TutorialShop/Button")) t.tap("TutorialShop/Button");
        break;
    case 60:
        selectOffered(T::SecurityUnit1);
        break;
    case 70:
        buyOffered(T::SecurityUnit1);
        break;
    case 170:
        if (t.isShown("Continue/Button")) t.tap("Continue/Button");
        break;
    default:
        break;
    }
}

void TutorialPlayer::actC() {
    switch (phase()) {
    case 30:
        if (t.isShown("PointerConnection")) tapNode(T::Connection);
        break;
    case 50:
        if (t.isShown("PointerProgram")) tapProgram();
        break;
    case 75:
        if (t.isShown("PointerLibrary")) tapNode(T::Library);
        break;
    case 80:
        // This phase has no pointer to wait for, so a program is tapped at each look while it
        // lasts.
        tapProgram();
        break;
    case 120:
        if (t.isShown("Continue/Button")) t.tap("Continue/Button");
        break;
    default:
        break;
    }
}

void TutorialPlayer::actD() {
    switch (phase()) {
    case 30:
    // Both rounds of shopping open the shop the same way; the phases after 30 then deal with the
    // mine and those after 111 with the compiler.
    case 111:
        if (t.isShown("TutorialShop/Button")) t.tap("TutorialShop/Button");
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
        if (t.isShown("PointerNode44")) dragNode(T::BitcoinMine, T::Library);
        break;
    case 56:
        if (t.isShown("PointerNode56")) dragNode(T::Library, T::BitcoinMine);
        break;
    case 70:
        if (t.isShown("PointerSweep")) t.dragAt({900, 300}, {500, 340}, 0.6);
        break;
    case 78:
        if (t.isShown("PointerCameraReset")) t.tap("TutorialCameraReset/Button");
        break;
    case 140:
        if (t.isShown("PointerPrograms")) t.tap("TutorialPrograms/Button");
        break;
    case 150:
        // An Ion Cannon a tap, while the pointer stands on it; then the compilation is waited out.
        if (t.isShown("PointerCompileIon")) {
            std::vector<Ngui_Administration_Compilation_ProgramsListItem*> items;
            // Without the window the list stays empty and the look passes without a tap.
            if (SceneObject* window = Engine::findObject("Compiler")) window->getComponentsInChildren(items);
            for (auto* item : items)
                if (item->programType == NetProgramType::Vir_IonCannon) tapUi(&item->object());
        }
        break;
    case 180:
        if (t.isShown("Continue/Button")) t.tap("Continue/Button");
        break;
    default:
        break;
    }
}

void TutorialPlayer::actE() {
    switch (phase()) {
    case 10:
        if (t.isShown("PointerMission"))
            if (auto* icon = Engine::findObjectOfType<Ngui_World_MissionNetIcon>(); icon && icon->usersDetails)
                tapUi(&icon->usersDetails->object());
        break;
    case 20:
        // The connect button itself is the cue here, not a pointer: it is tapped once the window
        // and the button exist.
        if (auto* info = Engine::findObjectOfType<Ngui_World_FullNetInfo>(); info && info->connectButton)
            tapUi(&info->connectButton->object());
        break;
    default:
        break;
    }
}

// The mission fight, as the first hack taught it: a program on a taken node that borders the rest, one node at a
// time, until the outcome shows.
void TutorialPlayer::actF() {
    auto* fc = NetFightControls::instance;
    // The nodes and their fight controllers are read below, so nothing is done until the fight's
    // scene reports itself ready.
    if (!fc || !fc->sceneReady) return;
    for (const char* ok : {"TrainingOutcome", "MissionOutcome"})
        if (SceneObject* w = Engine::findObject(ok); w && w->activeInHierarchy()) {
            tapUi(w->findDescendant("OK"));
            return;
        }
    // A node is at the front when it is taken, holds no program and has a neighbour not yet taken.
    // In a chain A-B-C with A and B taken, only B qualifies; once B holds a program none does, and
    // the player waits for C to fall.
    auto front = [](const NetNode& n) {
        if (n.fightCtrl->affiliation != FightAffiliation::Attacker || !n.fightCtrl->installedPrograms.empty())
            return false;
        for (auto& m : n.neighbors)
            if (m && m->fightCtrl->affiliation != FightAffiliation::Attacker) return true;
        return false;
    };
    // A selected front node gets its program before any other node is looked at. Without this the
    // loop below would keep tapping nodes and never reach the program.
    if (NetNode* selected = NetFightControls::selectedNode; selected && front(*selected)) {
        tapProgram();
        return;
    }
    bool allTaken = true;
    for (auto& ref : NetNodeManager::allNodes)
        if (NetNode* n = ref.get()) {
            // The flag is complete only if the loop runs to its end. Returning early at a front
            // node loses nothing, because such a node has an untaken neighbour.
            allTaken &= n->fightCtrl->affiliation == FightAffiliation::Attacker;
            if (front(*n)) {
                if (auto p = inSight(*n)) t.tapAt(*p);
                return;
            }
        }
    // Everything is taken: the player leaves with the loot, as the question asks.
    if (!allTaken) return;
    // The question is looked for before the leave button, so that once it is open it is answered
    // instead of the button being tapped again.
    if (auto* yes = Engine::findObjectOfType<Ngui_GenericYesNoDialogButton_Yes>();
        yes && yes->object().activeInHierarchy())
        answerYes();
    else if (t.isShown("Leave/Disconnect"))
        t.tap("Leave/Disconnect");
}

void TutorialPlayer::actG() {
    switch (phase()) {
    case 20:
        if (t.isShown("PointerBuyBuilder"))
            if (SceneObject* builders = Engine::findObject("Builders")) tapUi(builders->findChild("Buy"));
        break;
    case 25:
        answerYes();
        break;
    case 40:
        if (t.isShown("PointerCore")) tapNode(T::Core);
        break;
    case 50:
        if (t.isShown("PointerUpgradeMenu"))
            if (SceneObject* menu = Engine::findObject("NodeMenu")) tapUi(menu->findDescendant("Upgrade"));
        break;
    case 60:
        if (t.isShown("PointerUpgrade"))
            if (SceneObject* window = Engine::findObject("NodeUpgrade")) tapUi(window->findDescendant("Upgrade"));
        break;
    case 80:
        if (NetNode* core = NetNodeManager::coreNode(); core && core->adminCtrl->buildProgressIndicator)
            tapUi(&core->adminCtrl->buildProgressIndicator->object());
        break;
    case 120:
    case 140:
    case 160:
        // The three purchases share one rhythm: the shop opens at 120, the item is selected at 123
        // and bought at 124, and likewise from 140 and from 160.
        if (t.isShown("TutorialShop/Button")) t.tap("TutorialShop/Button");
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
        // These are two separate tests: if both pointers show, both nodes get their move in one
        // look, and the count in tapNode can rise by two.
        if (t.isShown("PointerFarm")) tapNode(T::Farm);
        if (t.isShown("PointerMine")) tapNode(T::BitcoinMine);
        break;
    case 180:
        if (t.isShown("PointerPrograms")) t.tap("TutorialPrograms/Button");
        break;
    case 200:
        if (t.isShown("PointerEvolverTab"))
            if (SceneObject* compiler = Engine::findObject("Compiler")) tapUi(compiler->findDescendant("EvolverTab"));
        break;
    case 220:
        if (t.isShown("PointerEvolverClose"))
            if (SceneObject* evolver = Engine::findObject("Evolver")) tapUi(evolver->findDescendant("Close"));
        break;
    case 250:
        if (t.isShown("Continue/Button")) t.tap("Continue/Button");
        break;
    default:
        break;
    }
}

void TutorialPlayer::expectPointersOnScreen() {
    const glm::vec2 screen = Display::screenSize();
    for (Label* part : Engine::findObjectsOfType<Label>()) {
        const SceneObject* pointer = part->object().parent();
        if (!pointer || !pointer->name().starts_with("Pointer") || !Ui::isVisible(*part)) continue;
        const Rect r = part->screenRect();
        // Touching the edge is allowed: a right side at 1280 on a screen 1280 wide passes, 1281
        // does not.
        if (r.min().x >= 0 && r.min().y >= 0 && r.max().x <= screen.x && r.max().y <= screen.y) continue;
        const std::string what = Engine::currentSceneName() + " " + pointer->name() + " " + part->object().name();
        // The check runs at every look, so the set keeps a cut part to one report. The phase is
        // not in the key: the same part cut again in a later phase stays silent. The failure does
        // not stop the play.
        if (cutPointers_.insert(what).second)
            ADD_FAILURE() << what << " is cut by the screen's edge at phase " << phase();
    }
}

void TutorialPlayer::act() {
    auto* cover = Engine::findObjectOfType<SceneTransitionEffect>();
    if (!(cover && cover->shown())) {
        expectPointersOnScreen();
        // The name is read once, before any handler runs, so a move that changes the scene cannot
        // set off a second handler in the same look.
        const std::string scene = Engine::currentSceneName();
        if (scene == "TUTORIAL_A") actA();
        if (scene == "TUTORIAL_B") actB();
        if (scene == "TUTORIAL_C") actC();
        if (scene == "TUTORIAL_D") actD();
        if (scene == "TUTORIAL_E") actE();
        if (scene == "TUTORIAL_F") actF();
        if (scene == "TUTORIAL_G") actG();
    }
    // The pause stands outside the condition so that game time also passes while a transition
    // covers the screen; otherwise the callers would use up their looks without the cover ever
    // lifting.
    t.wait(kLookInterval);
}

bool TutorialPlayer::playUntil(const std::string& scene, double maxSeconds) {
    // Only the pauses are counted, not the time the gestures take: 600 seconds means 1200 looks.
    for (double s = 0; s < maxSeconds; s += kLookInterval) {
        if (Engine::currentSceneName() == scene) return true;
        act();
    }
    ADD_FAILURE() << "stuck in " << Engine::currentSceneName() << " at phase " << phase() << " before " << scene;
    return false;
}

bool TutorialPlayer::playUntilPhase(int target, double maxSeconds) {
    for (double s = 0; s < maxSeconds; s += kLookInterval) {
        // A phase can be passed between two looks, so going from 50 to 70 also satisfies a target
        // of 60. Phase numbers recur from scene to scene, and the one read belongs to whichever
        // tutorial is current, so the right scene has to be reached first.
        if (phase() >= target) return true;
        act();
    }
    ADD_FAILURE() << "stuck in " << Engine::currentSceneName() << " at phase " << phase() << " before phase " << target;
    return false;
}

} // namespace zq::test
