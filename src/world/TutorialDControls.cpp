/*
 * Runs a scripted lesson as a chain of numbered phases on top of the network administration
 * screen. TutorialAdvance moves the phase and starts TutorialAction, which puts up that phase's
 * hints and messages. A phase ends through its own routine, a button callback, the polling in
 * frame(), or one of the overridden hooks that sees the awaited edit succeed. The phase number is
 * the state these parts share, and the connection hooks compare it before they hand a drag to the
 * base class. The first phase waits for netReady, when frame() calls StartPhases() once to choose
 * where to resume.
 */
#include "world/TutorialDControls.h"

#include <glm/gtc/random.hpp>
#include <glm/gtx/norm.hpp>

#include "administration/Ngui_Administration_CompilerWindow.h"
#include "administration/Ngui_Administration_NodesShopWindow.h"
#include "core/protocol/NetRequest.h"
#include "core/state/PlayerInfo.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "network/visuals/NetEdgeVisualManager.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "programs/NetProgramManager.h"
#include "shell/input/TouchTracker.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/NguiWindowManager.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "world/TutorialManager.h"
#include "world/TutorialShopSteps.h"

namespace zq {

namespace {
namespace Shop = TutorialShopSteps;
using ShopTab = Ngui_Administration_NodesShopWindow::NodesShopTab;

// Searches by object name on each call and returns an empty list when the window does not exist,
// so callers can loop without a check. The pointers are raw and are meant to be used at once, not
// kept.
std::vector<Ngui_Administration_Compilation_ProgramsListItem*> compilerItems() {
    std::vector<Ngui_Administration_Compilation_ProgramsListItem*> items;
    if (SceneObject* window = Engine::findObject("Compiler")) window->getComponentsInChildren(items);
    return items;
}

// Phase numbers repeat between lessons (60 and 110 also occur in the one that upgrades the Core),
// so the number is turned into a global identifier before it is sent.
void report(int phase) {
    NetRequest::NetRequest_setTutorial(
        PlayerInfo::playerId(), TutorialManager::GetGlobalTutorialPhaseIdentifier(phase, SceneType::Unknown), nullptr);
}
// A reference that yields null is skipped, which lets callers switch hints without checking them
// first.
void setShown(const Ref<SceneObject>& o, bool shown) {
    if (SceneObject* p = o.get()) p->setActive(shown);
}
void setShown(const Ref<Ngui_Universal_DelegateButton>& b, bool shown) {
    if (auto* p = b.get()) p->object().setActive(shown);
}
// The camera has moved once it is this far (squared, in world units) from where the phase began.
constexpr float cameraMovedDistanceSq = 2;
// The bought Mine stands this share of the way from the Core to the Library.
constexpr float mineShare = 0.05f;
// Length of the random offset added to the Mine's place. sphericalRand(1) gives a vector of length
// 1, so the shift is 0.001 units in a random direction.
constexpr float mineJitter = 0.001f;
} // namespace

// The order of the lesson: an advance without an argument goes to the next entry, as from 30 to
// 33. Explicit targets have to appear here too, and 33 and 113 need their number plus one as
// successor, because OfferPhase is given phase + 1. Range tests elsewhere, such as below 40 or 140
// to 160, rely on the numbers rising.
TutorialDControls::TutorialDControls()
    : TutorialPhases({0,  20, 30,  33,  34,  36,  40,  44,  48,  52,  56,  58,  60, 70,
                      76, 78, 110, 111, 113, 114, 120, 130, 140, 150, 160, 170, 180}) {}

// The callback asks for the phase when it runs instead of using toValue, which may be -1 for "the
// next one".
void TutorialDControls::TutorialAdvance(int toValue) {
    Advance(toValue, [this] { startRoutine(TutorialAction(actTutPhase())); });
}

// Counts finished programs only. With 10 compiled and 5 still queued this is false, although
// frame() already takes the 15 as enough queued.
bool TutorialDControls::CompilationGoalSatisfied() {
    return NetProgramManager::GetCompiledProgramsSize() >= NUM_PROGRAMS_REQUIRED;
}

// Without a camera both the start and the current position come out as the origin, so the distance
// is 0 and phase 70 does not end by itself.
glm::vec3 TutorialDControls::cameraPosition() const {
    if (SceneObject* cam = camTransform.get()) return cam->position();
    return glm::vec3(0);
}

// The controls hidden here are brought in by later phases; programsButton, for one, returns in
// phase 140. The camera position saved here is provisional, since phase 70 records it again when
// it is played and not skipped.
void TutorialDControls::start() {
    NetAdministrationControls::start();
    if (Camera* cam = Camera::main()) camTransform = Ref<SceneObject>(&cam->object());
    camStartPos = cameraPosition();
    setShown(nodesShopButton, false);
    setShown(programsButton, false);
    setShown(ionArrow, false);
    setShown(instantFinishCompile, false);
    HideAllTutIndicators();
}

void TutorialDControls::StartPhases() {
    // Set before the early return below, because started() is still false while the scene changes
    // and frame() would otherwise call this again.
    phasesStarted_ = true;
    DeselectAllNetNodes();
    if (!NetNodeManager::GetFirstNodeOfType(NetNodeType::SecurityUnit1)) {
        SceneInfo::GoToScene(SceneType::Tutorial_B, true);
        return;
    }
    // An existing Mine proves the purchase was made, so progress stored at 35 or below is raised
    // to 36. That phase then finds out for itself whether the Mine is finished.
    const int target = TutorialManager::GetTargetTutorialPhase();
    if (NetNodeManager::GetFirstNodeOfType(NetNodeType::BitcoinMine) && target <= 35)
        TutorialManager::TutPhaseToJumpTo = TutorialManager::GetGlobalTutorialPhaseIdentifier(36, SceneType::Unknown);
    // Comes after the Mine's check so that the later phase wins: with both nodes present and
    // stored progress of 33, the jump is first set to 36 and then to 120.
    if (NetNodeManager::GetFirstNodeOfType(NetNodeType::Compiler) && TutorialManager::GetTargetTutorialPhase() < 120)
        TutorialManager::TutPhaseToJumpTo = TutorialManager::GetGlobalTutorialPhaseIdentifier(120, SceneType::Unknown);
    AdvanceToTarget([this] { TutorialAdvance(); });
}

void TutorialDControls::frame() {
    // A click cuts the current wait short, and this stands before the early return so that it
    // works in all phases.
    if (TouchTracker::clickJustOccured) SkipTutWaitForSeconds();
    if (!started()) {
        if (netReady && !phasesStarted_) StartPhases();
        return;
    }
    const int phase = actTutPhase();
    // The base's per-frame work is held back up to and including phase 40; phase 44, the first one
    // with a drag, is the first to have it.
    if (phase > 40) NetAdministrationControls::frame();
    // Both sides are squared, which saves a root: the limit of 2 stands for about 1.41 units from
    // camStartPos.
    if (phase == 70 && glm::distance2(cameraPosition(), camStartPos) >= cameraMovedDistanceSq) TutorialAdvance();
    // Reaching the goal leads on to 160. Closing the window too early leads back to 140, where the
    // button that opens it is offered again; a different window being open leaves the phase alone.
    if (phase == 150) {
        if (CompilationGoalSatisfied())
            TutorialAdvance(160);
        else if (NguiWindowManager::GetActiveWindowType() == NguiWindowType::Nonexistent)
            TutorialAdvance(140);
    }
    // The phase is read again because the lines above may have moved it. After a step back from
    // 150 to 140, this same frame still hides the hints.
    if (actTutPhase() >= 140 && actTutPhase() <= 160) {
        // The hints stand in the compiler window; without it they would have nothing to point at.
        const bool compilerOpen = NguiWindowManager::GetActiveWindowType() == NguiWindowType::Administration_Compiler;
        const int queuedAndCompiled = NetProgramManager::GetCompileProgramsSize();
        setShown(ionArrow, compilerOpen && queuedAndCompiled < NUM_PROGRAMS_REQUIRED);
        const float remaining = NetProgramManager::remainingCompilationTime();
        // With 9 programs compiled, 6 queued and time remaining, the count is 15: the arrow goes
        // and this hint appears. It goes again when the time reaches 0 or the compiler window is
        // no longer the active one.
        if (compilerOpen && remaining > 0 && queuedAndCompiled >= NUM_PROGRAMS_REQUIRED)
            setShown(instantFinishCompile, true);
        if (!compilerOpen || remaining <= 0) setShown(instantFinishCompile, false);
        // Has to follow the switching above, since it places only hints that are active.
        PinCompileHints();
    }
}

// Runs on each frame of phases 140 to 160, so the hints find their targets again if the list is
// rebuilt. A hint whose target is not found is not moved.
void TutorialDControls::PinCompileHints() {
    // The compiler window makes its program list when it opens: the hints find their places there.
    if (SceneObject* arrow = ionArrow.get(); arrow && arrow->activeSelf())
        for (auto* item : compilerItems())
            if (item->programType == NetProgramType::Vir_IonCannon) PinTo(*arrow, item->object(), {0, 0});
    if (SceneObject* hint = instantFinishCompile.get(); hint && hint->activeSelf())
        if (auto* finish = Engine::findObjectOfType<Ngui_Administration_Compilation_InstantFinishButton>())
            PinTo(*hint, finish->object(), {0, 0});
}

void TutorialDControls::NetworkNodesStateChangedImpl() {
    NetAdministrationControls::NetworkNodesStateChangedImpl();
    if (!started()) return;
    // The test is "below 40", not "equal to 36", so a finished Mine also ends the shop phases
    // before it. Once 40 is reached the test fails, and further notifications do not restart the
    // phase.
    if (actTutPhase() < 40 && Shop::NodeIsFinishedBuilding(NetNodeType::BitcoinMine)) {
        NguiWindowManager::HideWindow();
        TutorialAdvance(40);
    }
    // Reads the phase afresh: if both nodes are finished at phase 36, the first block moves to 40
    // and this one goes on to 130.
    if (actTutPhase() < 130 && Shop::NodeIsFinishedBuilding(NetNodeType::Compiler)) {
        NguiWindowManager::HideWindow();
        TutorialAdvance(130);
    }
}

// Lets a drag begin only where the lesson wants one: from the Mine in 44, from the Library in 56,
// and from either or other nodes from 60 on. Elsewhere the drag is dropped before the base hears
// of it.
void TutorialDControls::StartedEditingConnectionBetweenNodes(NetNode* nnA) {
    if (!nnA) return;
    const int phase = actTutPhase();
    if (phase == 44 && nnA->nodeType() == NetNodeType::BitcoinMine) {
        NetAdministrationControls::StartedEditingConnectionBetweenNodes(nnA);
        // Done after the base call, so that highlights set while the drag starts are cleared as
        // well and the Library alone stays marked as the goal.
        for (auto& n : NetNodeManager::allNodes)
            if (n) n->Unhighlight();
        NetEdgeVisualManager::HideAllEdgeHighlights();
        if (NetNode* library = NetNodeManager::GetFirstNodeOfType(NetNodeType::Library)) library->Highlight();
        TutorialAdvance();
    } else if (phase == 56 && nnA->nodeType() == NetNodeType::Library) {
        NetAdministrationControls::StartedEditingConnectionBetweenNodes(nnA);
        for (auto& n : NetNodeManager::allNodes)
            if (n) n->Unhighlight();
        NetEdgeVisualManager::HideAllEdgeHighlights();
        // For cutting, the edge itself is marked and not the node, as the existing connection is
        // what the player is to remove.
        if (NetNode* mine = NetNodeManager::GetFirstNodeOfType(NetNodeType::BitcoinMine))
            NetEdgeVisualManager::ShowEdgeHighlight(*nnA, *mine);
        TutorialAdvance();
    } else if (phase >= 60) {
        NetAdministrationControls::StartedEditingConnectionBetweenNodes(nnA);
    }
}

void TutorialDControls::FinishedEditingConnectionBetweenNodes(NetNode* nnB) {
    const int phase = actTutPhase();
    // Taken before the base call, so the outcome can still be checked if the base forgets where
    // the drag began.
    NetNode* nnA = nodeWhereDragStarted.get();
    if (phase == 48) {
        const bool onLibrary = nnB && nnB->nodeType() == NetNodeType::Library;
        // A drop on the wrong node is passed on as null: the base still learns that the drag has
        // ended, but gets no node to connect.
        NetAdministrationControls::FinishedEditingConnectionBetweenNodes(onLibrary ? nnB : nullptr);
        // Only a connection that was made leads on; a refused one asks again.
        TutorialAdvance(onLibrary && nnA && nnA->HasNeighbor(nnB) ? 52 : 44);
    } else if (phase == 58) {
        const bool onMine = nnB && nnB->nodeType() == NetNodeType::BitcoinMine;
        NetAdministrationControls::FinishedEditingConnectionBetweenNodes(onMine ? nnB : nullptr);
        // The mirror image of phase 48: success means the two are no longer neighbours. If the
        // connection is still there after a drop on the Mine, the lesson returns to 56.
        TutorialAdvance(onMine && nnA && !nnA->HasNeighbor(nnB) ? 60 : 56);
    } else if (phase >= 60) {
        NetAdministrationControls::FinishedEditingConnectionBetweenNodes(nnB);
    }
}

// While a node is under construction the selection is held on it, whichever node was asked for.
// The comparison avoids selecting it again when it already is, and the forced selection makes no
// sound.
void TutorialDControls::SelectNodeImpl(NetNode* node, bool playSelectSound) {
    if (NetNode* building = Shop::FirstNodeUnderConstruction()) {
        if (selectedNode.get() != building) NetAdministrationControls::SelectNodeImpl(building, false);
        return;
    }
    NetAdministrationControls::SelectNodeImpl(node, playSelectSound);
}

// During construction, a request to clear the selection ends with the building node selected
// instead.
void TutorialDControls::DeselectAllNetNodesImpl() {
    if (NetNode* building = Shop::FirstNodeUnderConstruction()) {
        if (selectedNode.get() != building) NetAdministrationControls::SelectNodeImpl(building, false);
        return;
    }
    NetAdministrationControls::DeselectAllNetNodesImpl();
}

// The identifier passed in is ignored in favour of the phase that follows the purchase. Success is
// read from the node count, compared before and after the base call; types other than the two
// handled here are not bought at all.
void TutorialDControls::BuyAndBuildNewNodeImpl(NetNodeType nodeType, NodeConstructionBlocker constructionBlocker, int) {
    const int before = NetNodeManager::GetNodeTypeCount(nodeType);
    if (nodeType == NetNodeType::Compiler) {
        NetAdministrationControls::BuyAndBuildNewNodeImpl(
            nodeType, constructionBlocker, TutorialManager::GetGlobalTutorialPhaseIdentifier(120, SceneType::Unknown));
        // A refused purchase (its toast says why) leaves the shop open for another try.
        if (NetNodeManager::GetNodeTypeCount(nodeType) > before) TutorialAdvance(120);
    } else if (nodeType == NetNodeType::BitcoinMine) {
        NetAdministrationControls::BuyAndBuildNewNodeImpl(
            nodeType, constructionBlocker, TutorialManager::GetGlobalTutorialPhaseIdentifier(36, SceneType::Unknown));
        if (NetNodeManager::GetNodeTypeCount(nodeType) <= before) return;
        NetNode* mine = NetNodeManager::GetFirstNodeOfType(NetNodeType::BitcoinMine);
        NetNode* core = NetNodeManager::coreNode();
        NetNode* library = NetNodeManager::GetFirstNodeOfType(NetNodeType::Library);
        // With the Core at (0, 0, 0) and the Library at (10, 0, 0), the Mine lands at about (0.5,
        // 0, 0), within 0.001 of it. If one of the three is absent, the Mine keeps the place the
        // base gave it.
        if (mine && core && library) {
            const glm::vec3 c = core->object().position(), l = library->object().position();
            mine->object().setPosition(c + (l - c) * mineShare + glm::sphericalRand(1.0f) * mineJitter);
        }
        TutorialAdvance(36);
    }
}

Routine TutorialDControls::TutorialAction(int phase) {
    // Read once at the start, because the phase can change while the routine is suspended. A
    // skipped phase still posts its messages and sets lasting state, but leaves out the waits, the
    // reports to the server and most pointers.
    const bool skipping = CurrentPhaseSkipped();
    HideAllTutIndicators();
    // The callbacks below can be called after this routine has ended, so they hold this reference
    // and test it before use.
    Ref<TutorialDControls> self(this);
    const Shop::Advance advance = [self](int to) {
        if (self) self->TutorialAdvance(to);
    };
    switch (phase) {
    case 0:
        if (!skipping) co_await TutorialWaitForSeconds(1);
        Message("TutD_K1");
        TutorialAdvance();
        break;
    case 20:
        if (!skipping) co_await TutorialWaitForSeconds(2);
        Message("TutD_K3");
        TutorialAdvance();
        break;
    case 30:
    case 111:
        if (!skipping && phase == 30) co_await TutorialWaitForSeconds(0.1f);
        Shop::ShopButtonPhase(nodesShopButton.get(), phase == 30 ? ShopTab::BusinessNodes : ShopTab::HackingNodes,
                              skipping, advance);
        ShowTutIndicator();
        break;
    case 33:
    case 113:
        if (!skipping) {
            Shop::OfferPhase(phase == 33 ? NetNodeType::BitcoinMine : NetNodeType::Compiler, phase, phase + 1, advance,
                             TutIndicatorOf(phase));
            ShowTutIndicator();
        }
        break;
    case 34:
    case 114:
        if (!skipping) {
            ShowTutIndicator();
            Shop::PointAtBuyButton(phase == 34 ? NetNodeType::BitcoinMine : NetNodeType::Compiler,
                                   TutIndicatorOf(phase));
        }
        break;
    case 36:
        setShown(nodesShopButton, false);
        // Catches a Mine that was complete before this phase began. Otherwise the phase rests here
        // until NetworkNodesStateChangedImpl sees it finished.
        if (Shop::NodeIsFinishedBuilding(NetNodeType::BitcoinMine)) {
            NguiWindowManager::HideWindow();
            TutorialAdvance();
        }
        break;
    case 40:
        if (!skipping) co_await TutorialWaitForSeconds(1.5f);
        Message("TutD_K4");
        TutorialAdvance();
        if (!skipping) co_await TutorialWaitForSeconds(6);
        // This routine runs on after its own advance. The second message comes 6 seconds later,
        // and only if the player is still in 44 and has not begun to drag.
        if (skipping || actTutPhase() == 44) Message("TutD_K4b");
        break;
    case 44:
    case 48:
    case 56:
    case 58:
        if (skipping) break;
        // The node menu of the last selection would stand over the nodes to drag.
        if (phase == 44 || phase == 56) DeselectAllNetNodes();
        if (phase == 44) setShown(connectingHowTo, true);
        if (phase == 56) setShown(disconnectingHowTo, true);
        co_await TutorialWaitForSeconds(0.25f);
        if (SceneObject* pointer = ShowTutIndicator()) {
            // The pointer shows first where to start and then where to drop: Mine (44) then
            // Library (48) to connect, Library (56) then Mine (58) to cut.
            const NetNodeType at = phase == 44 || phase == 58 ? NetNodeType::BitcoinMine : NetNodeType::Library;
            NetNode* nn = NetNodeManager::GetFirstNodeOfType(at);
            PointAt(*pointer, nn ? &nn->object() : nullptr);
        }
        break;
    case 52:
        setShown(connectingHowTo, false);
        if (!skipping) {
            report(52);
            co_await TutorialWaitForSeconds(1);
        }
        Message("TutD_K4c");
        TutorialAdvance();
        break;
    case 60:
        setShown(disconnectingHowTo, false);
        if (!skipping) co_await TutorialWaitForSeconds(1.5f);
        Message("TutD_K5");
        if (!skipping) report(60);
        TutorialAdvance();
        break;
    case 70:
        if (!skipping) {
            ShowTutIndicator();
            // The movement is measured from here, so earlier camera travel does not count towards
            // ending the phase.
            camStartPos = cameraPosition();
        }
        break;
    case 76:
        if (!skipping) co_await TutorialWaitForSeconds(1.5f);
        Message("TutD_K6");
        TutorialAdvance();
        break;
    case 78:
        ShowTutIndicator();
        if (!skipping)
            if (auto* b = cameraResetButton.get())
                b->SetOnClickDelegate([self] {
                    if (!self) return;
                    if (auto* b = self->cameraResetButton.get()) b->SetOnClickDelegate(nullptr);
                    self->TutorialAdvance();
                });
        break;
    case 110:
        if (!skipping) co_await TutorialWaitForSeconds(3.5f);
        Message("TutD_K7");
        if (!skipping) report(110);
        TutorialAdvance();
        break;
    case 120:
        setShown(nodesShopButton, false);
        // The same test stands in 130, 140 and 150, so a player who already has 15 programs passes
        // from here to 160 without being asked to compile.
        if (CompilationGoalSatisfied()) {
            TutorialAdvance();
        } else if (Shop::NodeIsFinishedBuilding(NetNodeType::Compiler)) {
            NguiWindowManager::HideWindow();
            TutorialAdvance();
        }
        break;
    case 130:
        if (CompilationGoalSatisfied()) {
            TutorialAdvance();
            break;
        }
        if (!skipping) co_await TutorialWaitForSeconds(0.1f);
        Message("TutD_K8");
        TutorialAdvance();
        break;
    case 140:
        // Comes before the goal test so that the button is there even when the rest of the phase
        // is passed over.
        setShown(programsButton, true);
        if (CompilationGoalSatisfied()) {
            TutorialAdvance();
            break;
        }
        if (!skipping)
            if (auto* b = programsButton.get())
                b->SetOnClickDelegate([self] {
                    if (!self) return;
                    NguiWindowManager::ShowWindow(NguiWindowType::Administration_Compiler, false);
                    if (auto* b = self->programsButton.get()) b->SetOnClickDelegate(nullptr);
                    self->HideAllTutIndicators();
                    self->TutorialAdvance();
                });
        ShowTutIndicator();
        break;
    case 150:
        if (CompilationGoalSatisfied()) TutorialAdvance();
        break;
    case 160:
        if (!skipping) NguiWindowManager::HideWindow();
        // The compile hints go with the window.
        setShown(ionArrow, false);
        setShown(instantFinishCompile, false);
        TutorialAdvance();
        break;
    case 170:
        if (!skipping) co_await TutorialWaitForSeconds(2);
        Message("TutD_K9");
        TutorialAdvance();
        break;
    case 180:
        if (!skipping) co_await TutorialWaitForSeconds(2);
        if (SceneObject* end = ShowTutIndicator())
            if (auto* b = end->getComponentInChildren<Ngui_Universal_DelegateButton>(true))
                b->SetOnClickDelegate([] {
                    NetRequest::NetRequest_setTutorial(
                        PlayerInfo::playerId(),
                        TutorialManager::GetGlobalTutorialPhaseIdentifier(0, SceneType::Tutorial_E), nullptr);
                });
        break;
    default:
        break;
    }
}

} // namespace zq
