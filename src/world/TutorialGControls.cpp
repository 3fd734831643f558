/*
 * Runs a longer scripted lesson on the administration screen: a second builder, an upgrade of the
 * Core, three node purchases, a round of collecting and a look at the Evolver's window.
 * TutorialAction sets up each phase, and the phase is then ended by the routine, a button, the
 * polling in frame() or an overridden hook. The purchases share one pattern of four phases (shop
 * button, offer, buy button, construction) and differ in node type. StartPhases() runs once when
 * the network is ready and moves the resume point forward to match what the player already owns.
 */
#include "world/TutorialGControls.h"

#include "administration/Ngui_Administration_BuildProgressIndicator.h"
#include "administration/Ngui_Administration_NodesShopWindow.h"
#include "core/protocol/NetRequest.h"
#include "core/state/PlayerInfo.h"
#include "network/behaviour/NetNodeAdminController.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/FollowTarget.h"
#include "shell/input/TouchTracker.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/NguiWindowManager.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "world/TutorialManager.h"
#include "world/TutorialShopSteps.h"

namespace zq {

namespace {
namespace Shop = TutorialShopSteps;
using ShopTab = Ngui_Administration_NodesShopWindow::NodesShopTab;
using WT = NguiWindowType;

// Gives the identifier used in server reports, purchases and jumps, where this lesson's bare
// numbers could be confused with those of another.
int global(int phase) {
    return TutorialManager::GetGlobalTutorialPhaseIdentifier(phase, SceneType::Unknown);
}
bool noWindowOpen() {
    return NguiWindowManager::GetActiveWindowType() == WT::Nonexistent;
}
// Without a Core this is false, just as for a finished one, so callers that wait for a finished
// upgrade also ask for a raw level above 1.
bool coreBuilding() {
    NetNode* core = NetNodeManager::coreNode();
    return core && core->buildingInProgress;
}
// The fallback of 0 makes the tests for "above 1" fail when there is no Core.
int coreLevelRaw() {
    NetNode* core = NetNodeManager::coreNode();
    return core ? core->levelRaw() : 0;
}
// Accepts null, and is also false for a node whose special properties are not of the producing
// kind, because the cast then yields null.
bool canCollect(NetNode* node) {
    if (!node || !node->adminCtrl) return false;
    auto* p =
        dynamic_cast<NetNodeSpecialAdminProperties_NodeWithCurrencyProduction*>(node->adminCtrl->specialProps.get());
    return p && p->CanCollectCurrency();
}
// Seconds between two looks at what is left to collect.
constexpr float collectCheckInterval = 1.5f, firstCollectCheckDelay = 2;
} // namespace

// An advance without an argument goes to the next entry. The offers at 123, 143 and 163 need their
// number plus one as successor, and the tests for ranges such as 70 to 109 rely on the rising
// order.
TutorialGControls::TutorialGControls()
    : TutorialPhases({0,   10,  20,  25,  30,  40,  50,  60,  70,  80,  90,  100, 110, 120, 123, 124, 126, 130,
                      140, 143, 144, 146, 150, 156, 160, 163, 164, 166, 170, 180, 200, 220, 230, 240, 250}) {}

void TutorialGControls::TutorialAdvance(int toValue) {
    Advance(toValue, [this] { startRoutine(TutorialAction(actTutPhase())); });
}

void TutorialGControls::start() {
    NetAdministrationControls::start();
    // Kept off until phase 150, when PlaceProductionPointers() allows the indicators and explains
    // collecting.
    canShowProductionIndicators = false;
    if (auto* b = nodesShopButton.get()) b->object().setActive(false);
    if (auto* b = programsButton.get()) b->object().setActive(false);
    HideAllTutIndicators();
}

void TutorialGControls::StartPhases() {
    // Set first, because started() stays false on the two early returns and frame() would
    // otherwise call this again.
    phasesStarted_ = true;
    DeselectAllNetNodes();
    if (!NetNodeManager::GetFirstNodeOfType(NetNodeType::SecurityUnit1)) {
        SceneInfo::GoToScene(SceneType::Tutorial_B, true);
        return;
    }
    if (!NetNodeManager::GetFirstNodeOfType(NetNodeType::BitcoinMine)) {
        SceneInfo::GoToScene(SceneType::Tutorial_D, true);
        return;
    }
    // A function and not a stored value: the checks below change the jump target, and each has to
    // compare with what the previous ones left.
    auto target = [] { return TutorialManager::GetTargetTutorialPhase(); };
    if (PlayerInfo::numBuilders() > 1 && target() < savePointPhaseId_builderBought)
        TutorialManager::TutPhaseToJumpTo = global(savePointPhaseId_builderBought);
    // A raw level above 1 means the upgrade was at least begun. Finished gives 110; still building
    // with one builder gives 70, where a second is asked for; other builder counts give 100, which
    // just waits.
    if (NetNode* core = NetNodeManager::coreNode(); core && core->levelRaw() > 1) {
        const int a = !core->buildingInProgress ? 110 : core->numBuildersUsed() == 1 ? 70 : 100;
        if (target() < a) TutorialManager::TutPhaseToJumpTo = global(a);
    }
    // These checks run in the order of the lesson and only ever raise the target. With a Database
    // and a Mixer owned and progress stored at 50, the jump goes to 126 and then to 146.
    if (NetNodeManager::GetFirstNodeOfType(NetNodeType::Database) && target() <= 125)
        TutorialManager::TutPhaseToJumpTo = global(126);
    if (NetNodeManager::GetFirstNodeOfType(NetNodeType::BitcoinMixer) && target() <= 145)
        TutorialManager::TutPhaseToJumpTo = global(146);
    if (NetNodeManager::GetFirstNodeOfType(NetNodeType::Evolver) && target() <= 165)
        TutorialManager::TutPhaseToJumpTo = global(166);
    AdvanceToTarget([this] { TutorialAdvance(); });
}

void TutorialGControls::frame() {
    if (TouchTracker::clickJustOccured) SkipTutWaitForSeconds();
    if (!started()) {
        if (netReady && !phasesStarted_) StartPhases();
        return;
    }
    NetAdministrationControls::frame();
    const int phase = actTutPhase();
    // A second builder ends the opening phases however it was obtained, and the dialog that offers
    // it is closed.
    if (phase < 30 && PlayerInfo::numBuilders() > 1) {
        NguiWindowManager::HideDialog();
        TutorialAdvance(30);
    }
    // The upgrade window was closed without an upgrade, so the player is led back to selecting the
    // Core.
    if (actTutPhase() == 60 && noWindowOpen() && !coreBuilding()) TutorialAdvance(40);
    // The level test also guarantees that the Core exists, which is why the pointer below is used
    // unchecked. While a single builder is at work, the phase stays.
    if (actTutPhase() == 80 && coreLevelRaw() > 1) {
        NetNode* core = NetNodeManager::coreNode();
        if (!core->buildingInProgress)
            TutorialAdvance(110);
        else if (core->numBuildersUsed() > 1)
            TutorialAdvance(90);
    }
    if (actTutPhase() == 150 && alreadyAllowedToCollectResources) {
        const float now = static_cast<float>(Engine::time());
        // PlaceProductionPointers() sets the last check 2 seconds ahead, so the first look comes
        // later than the rest: entered at time 100, it is due after 103.5, and the following ones
        // 1.5 seconds apart.
        if (now > lastTimeCheckedForCollectedResources + collectCheckInterval) {
            lastTimeCheckedForCollectedResources = now;
            if (!canCollect(NetNodeManager::GetFirstNodeOfType(NetNodeType::Farm)) &&
                !canCollect(NetNodeManager::GetFirstNodeOfType(NetNodeType::BitcoinMine)))
                TutorialAdvance();
        }
    }
    const int now = actTutPhase();
    // Covers phases 200 and 220. Closing the window leads on to 230 if the Evolver's was seen, and
    // back to 180 otherwise.
    if (now >= 190 && now <= 229 && noWindowOpen()) TutorialAdvance(evolverWindowViewed ? 230 : 180);
    if (actTutPhase() >= 180 && actTutPhase() <= 220 &&
        NguiWindowManager::GetActiveWindowType() == WT::Administration_Evolver) {
        evolverWindowViewed = true;
        // The test keeps phase 220 from being started again on each frame while the window stays
        // open.
        if (actTutPhase() != 220) TutorialAdvance(220);
    }
}

void TutorialGControls::NetworkNodesStateChangedImpl() {
    NetAdministrationControls::NetworkNodesStateChangedImpl();
    if (!started()) return;
    const int phase = actTutPhase();
    // Ends the upgrade phases at once when the Core is finished, even if the second builder was
    // never sent.
    if (phase >= 70 && phase <= 109 && !coreBuilding() && coreLevelRaw() > 1) {
        NguiWindowManager::HideWindow();
        TutorialAdvance(110);
    }
    // Like the two blocks after it, this reads the phase afresh and tests for "below", so the
    // lesson can catch up over several finished nodes in one call and does not repeat a phase it
    // has reached.
    if (actTutPhase() < 130 && Shop::NodeIsFinishedBuilding(NetNodeType::Database)) {
        NguiWindowManager::HideWindow();
        TutorialAdvance(130);
    }
    if (actTutPhase() < 150 && Shop::NodeIsFinishedBuilding(NetNodeType::BitcoinMixer)) {
        NguiWindowManager::HideWindow();
        TutorialAdvance(150);
    }
    if (actTutPhase() < 170 && Shop::NodeIsFinishedBuilding(NetNodeType::Evolver)) {
        NguiWindowManager::HideWindow();
        TutorialAdvance(170);
    }
}

// The base does the collecting and its result is returned unchanged; the rest only keeps the
// pointers of phase 150 in step. The phase ends here when the last pointer is gone, or in frame()
// when nothing is left to collect.
bool TutorialGControls::TryCollectCurrency(NetNode& node) {
    const bool collected = NetAdministrationControls::TryCollectCurrency(node);
    if (!collected || actTutPhase() != 150) return collected;
    bool anyShown = false;
    for (auto& entry : tutIndicators) {
        if (entry.item1 != 150) continue;
        if (SceneObject* p = entry.item2.get(); p && entry.item3) {
            auto* follow = p->getComponent<FollowTarget>();
            // Pointers are matched by the object they follow, so collecting from a node without a
            // pointer hides none.
            if (follow && follow->target() == &node.object()) {
                p->setActive(false);
                entry.item3 = false;
            }
        }
        // Gathered over all entries of the phase, including those that were not touched by this
        // call.
        anyShown |= entry.item3;
    }
    if (!anyShown) TutorialAdvance();
    return collected;
}

void TutorialGControls::SelectNodeImpl(NetNode* node, bool playSelectSound) {
    const int phase = actTutPhase();
    // The selection is frozen while the upgrade starts and the second builder is asked for.
    if (phase >= 70 && phase <= 80) return;
    if (NetNode* building = Shop::FirstNodeUnderConstruction()) {
        if (selectedNode.get() != building) NetAdministrationControls::SelectNodeImpl(building, false);
        return;
    }
    NetAdministrationControls::SelectNodeImpl(node, playSelectSound);
    // Compares the phase from before the base call. The last condition rules out the case where
    // both the selection and the Core are null. In 50 to 60, a selection made with no window open
    // starts the upgrade steps again at 40.
    if (phase == 40 && selectedNode.get() == NetNodeManager::coreNode() && selectedNode)
        TutorialAdvance(50);
    else if (phase >= 50 && phase <= 60 && noWindowOpen())
        TutorialAdvance(40);
}

void TutorialGControls::DeselectAllNetNodesImpl() {
    const int phase = actTutPhase();
    if (phase >= 70 && phase <= 80) return;
    if (NetNode* building = Shop::FirstNodeUnderConstruction()) {
        if (selectedNode.get() != building) NetAdministrationControls::SelectNodeImpl(building, false);
        return;
    }
    NetAdministrationControls::DeselectAllNetNodesImpl();
    // Losing the selection takes away the upgrade button's node, hence the return to 40. Phase 40
    // clears the selection itself, but lies below this range and so does not trigger it.
    if (phase >= 50 && phase <= 60 && noWindowOpen()) TutorialAdvance(40);
}

void TutorialGControls::BuyAndBuildNewNodeImpl(NetNodeType nodeType, NodeConstructionBlocker constructionBlocker, int) {
    int phase = 0;
    switch (nodeType) {
    case NetNodeType::Database:
        phase = 126;
        break;
    case NetNodeType::BitcoinMixer:
        phase = 146;
        break;
    case NetNodeType::Evolver:
        phase = 166;
        break;
    // Other node types cannot be bought during this lesson: the call ends before it reaches the
    // base.
    default:
        return;
    }
    const int before = NetNodeManager::GetNodeTypeCount(nodeType);
    NetAdministrationControls::BuyAndBuildNewNodeImpl(nodeType, constructionBlocker, global(phase));
    // A refused purchase (its toast says why) leaves the shop open for another try.
    if (NetNodeManager::GetNodeTypeCount(nodeType) > before) TutorialAdvance(phase);
}

void TutorialGControls::UpgradeSelectedNodeImpl(int) {
    NetNode* core = NetNodeManager::coreNode();
    // Only the Core may be upgraded here, and only while it is selected.
    if (!core || selectedNode.get() != core) return;
    const int before = core->levelRaw();
    NetAdministrationControls::UpgradeSelectedNodeImpl(global(70));
    // A refused upgrade leaves the upgrade window open for another try.
    if (core->levelRaw() > before) TutorialAdvance(70);
}

void TutorialGControls::PlaceProductionPointers() {
    canShowProductionIndicators = true;
    Message("TutG_K75");
    // Shows the pointers of the phase together; the loop below then aims each one or hides it
    // again.
    ShowTutIndicator();
    alreadyAllowedToCollectResources = true;
    lastTimeCheckedForCollectedResources = static_cast<float>(Engine::time()) + firstCollectCheckDelay;
    int placed = 0;
    for (auto& entry : tutIndicators) {
        if (entry.item1 != 150) continue;
        SceneObject* p = entry.item2.get();
        if (!p) continue;
        NetNode* candidate =
            NetNodeManager::GetFirstNodeOfType(placed == 0 ? NetNodeType::Farm : NetNodeType::BitcoinMine);
        if (canCollect(candidate)) {
            PointAt(*p, &candidate->object());
            ++placed;
        } else {
            p->setActive(false);
            // Cleared along with the object, since TryCollectCurrency() counts this flag to decide
            // whether a pointer is left.
            entry.item3 = false;
        }
    }
    // With no pointer placed there is nothing to wait for, so the phase ends at once.
    if (placed == 0) TutorialAdvance();
}

Routine TutorialGControls::TutorialAction(int phase) {
    // Read once, because the phase can change while the routine is suspended; the wait helper
    // below uses the same value.
    const bool skipping = CurrentPhaseSkipped();
    HideAllTutIndicators();
    Ref<TutorialGControls> self(this);
    const Shop::Advance advance = [self](int to) {
        if (self) self->TutorialAdvance(to);
    };
    // Kept as a local of this coroutine, so that its captures outlive each suspended call. When
    // skipping, it finishes without waiting.
    auto wait = [this, skipping](float s) -> Routine {
        if (!skipping) co_await TutorialWaitForSeconds(s);
    };
    // Accepts null, so the result of ShowTutIndicator() can be passed straight in.
    auto setClick = [self](SceneObject* indicator, std::function<void()> action) {
        if (!indicator) return;
        if (auto* b = indicator->getComponentInChildren<Ngui_Universal_DelegateButton>(true))
            b->SetOnClickDelegate(std::move(action));
    };
    switch (phase) {
    case 0:
        co_await wait(1);
        Message("TutG_K1");
        TutorialAdvance();
        break;
    case 10:
        co_await wait(3);
        Message("TutG_K2");
        TutorialAdvance();
        break;
    case 20:
        if (skipping) break;
        co_await wait(0.5f);
        setClick(ShowTutIndicator(), [self] {
            if (self) self->TutorialAdvance();
        });
        break;
    case 25:
        co_await wait(0.5f);
        ShowTutIndicator();
        if (!skipping)
            Ngui_GenericYesNoDialog::SetNoButtonCallback([self] {
                NguiWindowManager::HideDialog();
                if (self) self->TutorialAdvance(20);
            });
        break;
    case 30:
        co_await wait(1.5f);
        Message("TutG_K3");
        co_await wait(1.5f);
        TutorialAdvance();
        break;
    case 40:
        DeselectAllNetNodes();
        if (SceneObject* p = ShowTutIndicator()) {
            NetNode* core = NetNodeManager::coreNode();
            PointAt(*p, core ? &core->object() : nullptr);
        }
        break;
    case 50:
        setClick(ShowTutIndicator(), [self] {
            if (self) self->TutorialAdvance();
        });
        break;
    case 60:
        ShowTutIndicator();
        break;
    case 70:
        // Called directly because DeselectAllNetNodesImpl() returns at once in phases 70 to 80 and
        // would leave the Core selected.
        DeselectAllNetNodesFunctionality();
        co_await wait(1.5f);
        Message("TutG_K4");
        TutorialAdvance();
        break;
    case 80:
        // On the Core's build callout, whose tap sends another builder; on the Core while it has none.
        if (SceneObject* p = ShowTutIndicator()) {
            NetNode* core = NetNodeManager::coreNode();
            if (core && core->adminCtrl && core->adminCtrl->buildProgressIndicator)
                PinTo(*p, core->adminCtrl->buildProgressIndicator->object(), {0, 0});
            else
                PointAt(*p, core ? &core->object() : nullptr);
        }
        break;
    case 90:
        co_await wait(1);
        if (NetNode* core = NetNodeManager::coreNode()) SelectNode(core, false);
        Message("TutG_K5");
        // Leads to 100, which has no case below: the lesson rests there until
        // NetworkNodesStateChangedImpl() sees the Core finished and moves to 110.
        TutorialAdvance();
        break;
    case 110:
        co_await wait(1);
        Message("TutG_K6");
        TutorialAdvance();
        break;
    case 120:
    case 140:
    case 160:
        if (!skipping) co_await wait(0.1f);
        // The Evolver is offered on a different shop tab from the Database and the Mixer.
        Shop::ShopButtonPhase(nodesShopButton.get(), phase == 160 ? ShopTab::HackingNodes : ShopTab::BusinessNodes,
                              skipping, advance);
        ShowTutIndicator();
        break;
    case 123:
    case 143:
    case 163:
        if (!skipping) {
            const NetNodeType t = phase == 123   ? NetNodeType::Database
                                  : phase == 143 ? NetNodeType::BitcoinMixer
                                                 : NetNodeType::Evolver;
            Shop::OfferPhase(t, phase, phase + 1, advance, TutIndicatorOf(phase));
            ShowTutIndicator();
        }
        break;
    case 124:
    case 144:
    case 164:
        if (!skipping) {
            ShowTutIndicator();
            Shop::PointAtBuyButton(phase == 124   ? NetNodeType::Database
                                   : phase == 144 ? NetNodeType::BitcoinMixer
                                                  : NetNodeType::Evolver,
                                   TutIndicatorOf(phase));
        }
        break;
    case 126:
    case 146:
    case 166: {
        if (phase != 166)
            if (auto* b = nodesShopButton.get()) b->object().setActive(false);
        const NetNodeType t = phase == 126   ? NetNodeType::Database
                              : phase == 146 ? NetNodeType::BitcoinMixer
                                             : NetNodeType::Evolver;
        // Catches a node that was finished before the phase began, as after a resume; otherwise
        // the state-change hook ends the phase.
        if (Shop::NodeIsFinishedBuilding(t)) {
            NguiWindowManager::HideWindow();
            TutorialAdvance();
        }
        break;
    }
    case 130:
        co_await wait(1);
        Message("TutG_K7");
        TutorialAdvance();
        break;
    case 150:
        co_await wait(1);
        PlaceProductionPointers();
        break;
    case 156:
        co_await wait(0.5f);
        Message("TutG_K8");
        if (!skipping) NetRequest::NetRequest_setTutorial(PlayerInfo::playerId(), global(156), nullptr);
        TutorialAdvance();
        break;
    case 170:
        if (auto* b = nodesShopButton.get()) b->object().setActive(false);
        co_await wait(1);
        Message("TutG_K9");
        TutorialAdvance();
        break;
    case 180:
        if (auto* b = programsButton.get()) b->object().setActive(true);
        if (skipping) {
            // Passing over this phase counts as having seen the window. Without that, a resume at
            // 200 or 220 with no window open would be sent back to 180.
            evolverWindowViewed = true;
        } else if (auto* b = programsButton.get()) {
            b->SetOnClickDelegate([self] {
                if (!self) return;
                NguiWindowManager::ShowWindow(WT::Administration_Compiler, false);
                if (auto* b = self->programsButton.get()) b->SetOnClickDelegate(nullptr);
                self->TutorialAdvance();
            });
        }
        ShowTutIndicator();
        break;
    case 200:
    case 220:
        ShowTutIndicator();
        break;
    case 230:
        co_await wait(1.5f);
        Message("TutG_K10");
        TutorialAdvance();
        break;
    case 240:
        co_await wait(2);
        Message("TutG_K11");
        TutorialAdvance();
        break;
    case 250:
        co_await wait(2);
        setClick(ShowTutIndicator(), [] {
            // The jump target is set locally as well as reported, so both hold the final
            // identifier.
            TutorialManager::TutPhaseToJumpTo = TutorialManager::FinalInWorldTutorialPhaseId;
            NetRequest::NetRequest_setTutorial(PlayerInfo::playerId(), TutorialManager::FinalInWorldTutorialPhaseId,
                                               nullptr);
        });
        break;
    default:
        break;
    }
}

} // namespace zq
