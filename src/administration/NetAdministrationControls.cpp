// The controller's life, its per-frame touch handling, the selection, the head-up display and the small services
// that nodes, windows and other scenes call.
#include "administration/NetAdministrationControls.h"

#include <cmath>

#include "administration/Ngui_Administration_BuyBuilderButton.h"
#include "administration/Ngui_Administration_FillStoragesWindow.h"
#include "administration/Ngui_Administration_NodeInfoWindow.h"
#include "administration/Ngui_Administration_NodeMenu.h"
#include "administration/Ngui_Administration_NodesShopWindow.h"
#include "administration/Ngui_Administration_PlayerStatsWindow.h"
#include "administration/Ngui_Administration_RemainingShieldIndicator.h"
#include "administration/Ngui_Administration_SpecialOffer01Window.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/state/PlayerLevelSystem.h"
#include "core/text/ML.h"
#include "network/behaviour/NetNodeAdminController.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "network/tables/NetNodeProperties.h"
#include "network/tables/NetNodeSettings.h"
#include "network/visuals/NetEdgeVisualManager.h"
#include "network/visuals/StorageFillIndicatorController.h"
#include "platform/audio/Audio.h"
#include "platform/render/Camera.h"
#include "platform/scene/Pool.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Sprite.h"
#include "shell/input/CameraManipulation_final01.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/NguiWindowManager.h"
#include "shell/ui/Ngui_TransparentPopupPanel.h"
#include "world/MissionManager.h"

namespace zq {

namespace {
constexpr const char* generalNodeFxPool = "generalNodeFx";
// Hops around a Scanner or AI node whose edges light up on selection.
constexpr int scannerHighlightRadius = 3;
// Colour parts are written as shares of 255; the alpha of 100 comes to about 0.39.
const glm::vec4 scannerHighlight{231 / 255.f, 0, 1, 100 / 255.f};
const glm::vec4 connectionHighlightNear{190 / 255.f, 0, 0, 100 / 255.f};
const glm::vec4 connectionHighlightFar{0, 0, 0, 100 / 255.f};
const glm::vec4 white{1, 1, 1, 1};
const glm::vec4 red{1, 0, 0, 1};
// Seconds after the scene is ready before the mission characters speak.
constexpr float kFirstMissionMessagesDelay = 2;
// Picking takes nodes of every side.
constexpr int kAllAffiliations = 7;

// These two helpers accept an empty reference, so a scene that lacks a label or button can run the
// same code without checks at each call.
template <class T> void setText(const Ref<T>& label, const std::string& text) {
    if (label) label->setText(text);
}
void setShown(const Ref<SceneObject>& object, bool shown) {
    if (object) object->setActive(shown);
}
// A maximum of 0 gives 0 rather than a division by zero. The result is not capped: 1500 of 1000
// gives 1.5.
float share(int amount, int max) {
    return max > 0 ? static_cast<float>(amount) / static_cast<float>(max) : 0.f;
}
// Halves go to the even neighbour.
int nearest(float value) {
    return static_cast<int>(std::nearbyint(value));
}
} // namespace

// Makes this controller the one that the static methods forward to. The pool template is
// registered only if it is absent, so a controller created later does not register it twice.
void NetAdministrationControls::onCreate() {
    SceneControls::onCreate();
    instance = this;
    somethingNewInNodesInventory = true;
    setShown(nguiProgramsButton, false);
    if (!Pools::hasTemplate(generalNodeFxPool))
        Pools::registerTemplate(generalNodeFxPool, [](SceneObject* parent) -> SceneObject& {
            return Engine::createObject(generalNodeFxPool, parent);
        });
    setEditState(EditState::View);
}

void NetAdministrationControls::onDestroy() {
    // A newer controller may already have taken over the instance; clearing it without this test
    // would cut that one off.
    if (instance == this) instance = nullptr;
}

// Runs once a frame in a fixed order: mission messages, the node under a new press, the start of a
// connection by holding, the connection being dragged, and last a tap. The press must be noted
// before the hold is handled, because the hold uses the node noted here.
void NetAdministrationControls::frame() {
    // Tried again every frame until the scene and the mission logs are ready, then done once, as
    // the flag is set at the end. Messages of closed missions are removed before new ones are
    // delivered.
    if (!missionMessagesChecked && SceneInfo::actSceneReady && SceneInfo::GetSceneType() == SceneType::Administration &&
        MissionManager::missionLogsReady()) {
        Ngui_TransparentPopupPanel::RemoveUnlockedMissionMessagesForClosedMissions();
        CheckNewUnlockedMissionsAndDeliverMissionMessages(kFirstMissionMessagesDelay);
        missionMessagesChecked = true;
    }
    // The node a press is aimed at is the one under it as the press begins: the layout may still be easing it
    // away by the time the press turns into a hold.
    if (TouchTracker::newTouchJustOccured && TouchTracker::lastStartedTrackedTouch) {
        pressedTouch = TouchTracker::lastStartedTrackedTouch;
        nodeUnderPress = Ref<NetNode>(
            NetNodeManager::GetNetNodeSeenNearestToScreenPosition(pressedTouch->startPosition, kAllAffiliations));
    }
    if (TouchTracker::trackedTouchesCount <= 1 && TouchTracker::holdJustOccured && TouchTracker::lastHoldTrackedTouch) {
        // The remembered node counts only if the hold belongs to the same touch. For another touch
        // the node is looked up now, at the place where that touch began.
        NetNode* held = TouchTracker::lastHoldTrackedTouch == pressedTouch
                            ? nodeUnderPress.get()
                            : NetNodeManager::GetNetNodeSeenNearestToScreenPosition(
                                  TouchTracker::lastHoldTrackedTouch->startPosition, kAllAffiliations);
        if (held) StartedEditingConnectionBetweenNodes(held);
    }
    // A drag goes one of three ways: a second finger cancels it, a moving finger redraws the
    // unfinished edge, and a lifted finger ends it at the node found there.
    if ((editState == EditState::EditConnection || editState == EditState::EditMode_EditConnection) &&
        connectionCreatingDragTouch) {
        if (TouchTracker::trackedTouchesCount > 1) {
            // The null target means that the drag ends without a second node.
            draggedNetNode = {};
            FinishedEditingConnectionBetweenNodes(nullptr);
        } else if (connectionCreatingDragTouch->phase != TrackedTouchPhase::Ended) {
            Camera* camera = Camera::main();
            if (camera && nodeWhereDragStarted) {
                const glm::vec3 from = nodeWhereDragStarted->object().position();
                // The finger gives only two coordinates, so the distance from the camera to the
                // starting node serves as the depth of the edge's loose end.
                const float depth = glm::distance(camera->object().position(), from);
                NetEdgeVisualManager::UpdateEdgeInProgress(
                    from, camera->screenToWorldPoint({connectionCreatingDragTouch->position, depth}));
            }
        } else {
            draggedNetNode = {};
            // The lookup may find no node, in which case this is the same call as for a cancelled
            // drag.
            FinishedEditingConnectionBetweenNodes(NetNodeManager::GetNetNodeSeenNearestToScreenPosition(
                connectionCreatingDragTouch->endPosition, kAllAffiliations));
        }
    }
    // Taken only when no finger is left on the screen, so a click made while another touch is
    // still tracked selects nothing.
    if (TouchTracker::trackedTouchesCount == 0 && TouchTracker::clickJustOccured)
        TappedOnTheNetwork(TouchTracker::lastClickPosition);
}

NetNode* NetAdministrationControls::NodeTappedAt(glm::vec2 at) {
    // Seen at a low slant, a node may stand behind another: the one whose figure is nearest to the tap is meant.
    return NetNodeManager::GetNetNodeSeenNearestToScreenPosition(at, kAllAffiliations);
}

// Collecting comes first: a tap that collects currency returns early and leaves the selection as
// it was. SelectedNodeDeselected is called only for a tap on empty space, and before
// DeselectAllNetNodes, which clears selectedNode.
void NetAdministrationControls::TappedOnTheNetwork(glm::vec2 at) {
    NetNode* hit = NodeTappedAt(at);
    if (hit && TryCollectCurrency(*hit)) return;
    if (selectedNode && !hit) SelectedNodeDeselected();
    DeselectAllNetNodes();
    if (hit) SelectNode(hit, true);
}

// A node without an admin controller yields false, so the tap goes on to select it.
bool NetAdministrationControls::TryCollectCurrency(NetNode& node) {
    return node.adminCtrl && node.adminCtrl->TryCollectCurrency(true);
}

// The static forms forward to the current controller and do nothing when there is none, so callers
// need no check of their own.
void NetAdministrationControls::SelectNode(NetNode* node, bool playSelectSound) {
    if (instance) instance->SelectNodeImpl(node, playSelectSound);
}

void NetAdministrationControls::DeselectAllNetNodes() {
    if (instance) instance->DeselectAllNetNodesImpl();
}

void NetAdministrationControls::DeselectAllNetNodesImpl() {
    DeselectAllNetNodesFunctionality();
}

// Clears the old selection first, and must do so before selectedNode is set, because the clearing
// empties that field too. A null node therefore just leaves nothing selected.
void NetAdministrationControls::SelectNodeImpl(NetNode* node, bool playSelectSound) {
    DeselectAllNetNodesFunctionality();
    selectedNode = Ref<NetNode>(node);
    if (!node) {
        setText(selectedNodeLabel, "");
        return;
    }
    node->Select();
    const NetNodeProperties& props = NetNodeTypeMethods::GetNodeProperties(node->nodeType());
    if (playSelectSound && !props.selectNodeSound.empty()) Audio::play(props.selectNodeSound);
    if (nodeMenu) nodeMenu->Show(Ngui_Administration_NodeMenu::MenuState::MainMenu);
    setText(selectedNodeLabel, props.name());
    if (nodeSelectedEffect) SpawnNodeEffect(nodeSelectedEffect, *node);
    // Trailers show the selection, menu and effect but no edge highlights.
    if (SceneInfo::GetSceneType() == SceneType::Trailer) return;
    const NetNodeType type = node->nodeType();
    // A Scanner or AI node lights the edges within 3 hops in one colour. A Connection node uses
    // the network's reach as its radius and passes two colours, one for near and one for far.
    // Other types light nothing.
    if (type == NetNodeType::Scanner || NetNodeTypeMethods::IsAI(type))
        NetEdgeVisualManager::ShowRadiusEdgesHighlights(*node, scannerHighlightRadius, scannerHighlight);
    else if (type == NetNodeType::Connection)
        NetEdgeVisualManager::ShowRadiusEdgesHighlights(*node, NetNodeManager::reach(), connectionHighlightNear,
                                                        connectionHighlightFar);
}

// Deselects every node, not just the remembered one, so no node stays marked if the two ever
// differ.
void NetAdministrationControls::DeselectAllNetNodesFunctionality() {
    NetEdgeVisualManager::HideAllEdgeHighlights();
    selectedNode = {};
    for (auto& n : NetNodeManager::allNodes)
        if (n) n->Deselect();
    if (nodeMenu) nodeMenu->Hide();
    setText(selectedNodeLabel, "");
    // frame() goes on with a drag only while this is set, so a change of selection also stops an
    // unfinished connection from following the finger.
    connectionCreatingDragTouch = nullptr;
}

void NetAdministrationControls::RefreshPlayerInfoIndicators() {
    if (instance) instance->RefreshPlayerInfoIndicatorsImpl();
}

// Brings the whole head-up display in line with PlayerInfo and the network. Gold and bitcoins are
// written at once the first time and counted towards the new amount afterwards; the other figures
// change at once.
void NetAdministrationControls::RefreshPlayerInfoIndicatorsImpl() {
    const int gold = PlayerInfo::currency_gold(), bitcoins = PlayerInfo::currency_bitcoins();
    // A negative last value means that nothing has been shown yet, so there is no number to count
    // from.
    if (currencyUIUpdate_Gold_LastVal < 0) {
        setText(currencyGoldLabel, ML::ToString(gold));
        if (currencyGoldPerc) currencyGoldPerc->setValue(share(gold, PlayerInfo::currencyMax_gold));
        currencyUIUpdate_Gold_LastVal = gold;
    } else {
        // The old counter is stopped first, since two of them would write the same label and last
        // value in turn. The new one starts from the number the old one had reached.
        runningGoldCounter.stop();
        runningGoldCounter = startRoutine(UpdateCurrencyCounter(true));
    }
    setText(currencyGoldMaxLabel, ML::Text("resources_max") + ": " + ML::ToString(PlayerInfo::currencyMax_gold));
    if (currencyUIUpdate_BC_LastVal < 0) {
        setText(currencyBitcoinsLabel, ML::ToString(bitcoins));
        if (currencyBitcoinsPerc) currencyBitcoinsPerc->setValue(share(bitcoins, PlayerInfo::currencyMax_bitcoins));
        currencyUIUpdate_BC_LastVal = bitcoins;
    } else {
        runningBCCounter.stop();
        runningBCCounter = startRoutine(UpdateCurrencyCounter(false));
    }
    setText(currencyBitcoinsMaxLabel,
            ML::Text("resources_max") + ": " + ML::ToString(PlayerInfo::currencyMax_bitcoins));
    setText(currencyCreditsLabel, ML::ToString(PlayerInfo::currency_credits()));
    setText(playerLevelLabel, ML::ToString(PlayerLevelSystem::GetLevelFromExp(PlayerInfo::experience())));
    if (playerExpBar) playerExpBar->setValue(PlayerLevelSystem::GetLevelProgressFromExp(PlayerInfo::experience()));
    setText(playerReputationLabel, ML::ToString(PlayerInfo::reputation()));

    // Storages show the fill of the player's total, not a share of their own: with 500 of 1000
    // gold every Database shows 0.5. The -1 marks the types that store nothing and are passed
    // over.
    for (auto& n : NetNodeManager::allNodes) {
        if (!n) continue;
        float fill = -1;
        if (n->nodeType() == NetNodeType::Database) fill = share(gold, PlayerInfo::currencyMax_gold);
        if (n->nodeType() == NetNodeType::BitcoinMixer) fill = share(bitcoins, PlayerInfo::currencyMax_bitcoins);
        if (fill < 0) continue;
        if (auto* indicator = n->object().getComponentInChildren<StorageFillIndicatorController>(true))
            indicator->RefreshFillAmount(fill);
    }
    if (buyBuildersButton) buyBuildersButton->Refresh();
    const int used = NetNodeManager::GetUsedBuildersCount();
    for (size_t i = 0; i < buildersIndicators.size(); ++i) {
        if (!buildersIndicators[i]) continue;
        const int slot = static_cast<int>(i);
        // With one builder busy out of two, slot 0 shows the active sprite, slot 1 the inactive
        // one and the slots from 2 on the locker.
        buildersIndicators[i]->setSprite(slot < used                        ? activeBuilderSpriteName
                                         : slot < PlayerInfo::numBuilders() ? inactiveBuilderSpriteName
                                                                            : lockerBuilderSpriteName);
    }
    if (remainingShieldIndicator) remainingShieldIndicator->ShowIfRequired(false);
    RefreshNumNodesLabel();
    NetNodeManager::RefreshAllLevelIndicators();
}

// Shows the count of nodes other than connections against the limit for the core's level. Does
// nothing until there is a core.
void NetAdministrationControls::RefreshNumNodesLabel() {
    NetNode* core = NetNodeManager::coreNode();
    if (!core || !numNodesLabel) return;
    const auto& totals = NetNodeSettings::nodeProps_Core().totalNodes;
    const int level = core->level();
    // Levels count from 1 and the list from 0, so level 3 reads entry 2. A level outside the list
    // gives a limit of 0 instead of a read past its end.
    const int limit = level >= 1 && level <= static_cast<int>(totals.size()) ? totals[level - 1] : 0;
    const int count = NetNodeManager::NonConnectionNodesCount();
    numNodesLabel->setText(ML::ToString(count) + " / " + ML::ToString(limit));
    // Reaching the limit already turns the label red: 15 / 16 is white, 16 / 16 is red.
    numNodesLabel->setColor(count < limit ? white : red);
}

// The core counts for both currencies, a Database for gold and a BitcoinMixer for bitcoins. The
// maxima are renewed before the display, which reads them; other types change nothing.
void NetAdministrationControls::RefreshStorageMaxima(NetNodeType type) {
    const bool core = type == NetNodeType::Core;
    if (core || type == NetNodeType::Database) PlayerInfo::RefreshMaxGoldStorage();
    if (core || type == NetNodeType::BitcoinMixer) PlayerInfo::RefreshMaxBitcoinsStorage();
    if (core || type == NetNodeType::Database || type == NetNodeType::BitcoinMixer) RefreshPlayerInfoIndicators();
}

// A routine that moves one currency's label and bar from the last shown number to the present
// amount, one step a frame. The amount is read again on each step, so a change on the way shifts
// the target without a restart.
Routine NetAdministrationControls::UpdateCurrencyCounter(bool gold) {
    auto amount = [gold] { return gold ? PlayerInfo::currency_gold() : PlayerInfo::currency_bitcoins(); };
    auto max = [gold] { return gold ? PlayerInfo::currencyMax_gold : PlayerInfo::currencyMax_bitcoins; };
    // A reference to the controller's own field, so the progress survives when the routine is
    // stopped and the next one can go on from there.
    int& lastShown = gold ? currencyUIUpdate_Gold_LastVal : currencyUIUpdate_BC_LastVal;
    const Ref<Label> label = gold ? currencyGoldLabel : currencyBitcoinsLabel;
    const Ref<ProgressBar> slider = gold ? currencyGoldPerc : currencyBitcoinsPerc;
    // With an unchanged amount the counting is skipped, but the lines at the end still run, as the
    // maximum behind the bar may have changed.
    if (lastShown != amount()) {
        const double startTime = Engine::time(), duration = currencyUIUpdateDuration;
        const int from = lastShown;
        float shown = static_cast<float>(from);
        // A duration of 0 never enters the loop, so the division below cannot be by zero.
        while (Engine::time() < startTime + duration) {
            setText(label, ML::ToString(nearest(shown)));
            if (slider) slider->setValue(share(nearest(shown), max()));
            const float t = std::clamp(static_cast<float>((Engine::time() - startTime) / duration), 0.f, 1.f);
            // From 100 to 200, a curve value of 0.5 gives 150, which is put on the label in the
            // next frame.
            shown = static_cast<float>(from) + static_cast<float>(amount() - from) * currencyUIUpdateAnimCurve(t);
            lastShown = nearest(shown);
            co_await Wait::nextFrame();
        }
    }
    // Sets the exact amount at the end, because the last step falls short of the full time and may
    // leave a number just beside it.
    setText(label, ML::ToString(amount()));
    if (slider) slider->setValue(share(amount(), max()));
    lastShown = amount();
}

// Applies only in the two administration scenes. An open window hides the programs and chat
// buttons; the programs button also needs a compiler or an evolver that is ready.
void NetAdministrationControls::UpdateUIElementsVisibility() {
    NetAdministrationControls* c = instance;
    const SceneType scene = SceneInfo::GetSceneType();
    if (!c || (scene != SceneType::Administration && scene != SceneType::AdministrationPeeking)) return;
    const bool windowShown = NguiWindowManager::SomeWindowVisible();
    setShown(c->nguiProgramsButton,
             !windowShown && (NetNodeManager::CompilerReady() || NetNodeManager::EvolverReady()));
    setShown(c->openChatButton, !windowShown);
    // What counts as new depends on the core's level, so without a core the mark stays as it is.
    if (NetNode* core = NetNodeManager::coreNode()) {
        somethingNewInNodesInventory = Persistence::SomethingNewInNodesInventory(core->level());
        setShown(c->somethingNewInNodesInventoryIndicator, somethingNewInNodesInventory);
    }
}

// Leaves early when nothing is new, which spares a needless save. The save has to come before the
// visibility update, because that reads the state back from Persistence and would otherwise light
// the mark again.
void NetAdministrationControls::NodesInventoryViewed() {
    NetNode* core = NetNodeManager::coreNode();
    if (!somethingNewInNodesInventory || !core) return;
    somethingNewInNodesInventory = false;
    Persistence::NewItemsInNodesInventoryViewed(core->level());
    UpdateUIElementsVisibility();
}

void NetAdministrationControls::NetworkNodesStateChanged() {
    if (SceneTypeMethods::IsAdministration(SceneInfo::GetSceneType()) && instance)
        instance->NetworkNodesStateChangedImpl();
}

void NetAdministrationControls::NetworkNodesStateChangedImpl() {
    // Changes reported before the network is ready are dropped.
    if (!netReady) return;
    RefreshPlayerInfoIndicators();
    UpdateUIElementsVisibility();
    NguiWindowManager::RefreshActWindow();
    // The shop is refreshed only while it is on show.
    if (nodesShopWindow_inspector && nodesShopWindow_inspector->object().activeInHierarchy())
        nodesShopWindow_inspector->Refresh(false);
    if (cameraControl) {
        // The bounds of the nodes are renewed first, so that the zoom limit is not worked out from
        // the old extent of the network.
        NetNodeManager::ForceNetNodesAABBRecalc();
        cameraControl->RecalcMaxIngameCamZoom();
    }
}

// The effect becomes a child of the credits label, and the reset of its local position, rotation
// and scale places it exactly on the label. Without an effect or a label nothing happens.
void NetAdministrationControls::DisplayCreditsPurchasedEffect() {
    if (!instance || !instance->creditsPurchasedEffect || !instance->currencyCreditsLabel) return;
    SceneObject& fx = instance->creditsPurchasedEffect(&instance->currencyCreditsLabel->object());
    fx.setLocalPosition({0, 0, 0});
    fx.setLocalRotation({1, 0, 0, 0});
    fx.setLocalScale({1, 1, 1});
}

void NetAdministrationControls::SpawnNodeEffect(const Engine::Template& effectTemplate, NetNode& node) {
    if (!effectTemplate) return;
    // The scene's effects return to the general pool after their delay.
    SceneObject& fx = effectTemplate(nullptr);
    fx.setPosition(node.object().position());
    // Created without a parent, the effect takes the node's position and rotation once and does
    // not follow it if the node moves later.
    fx.setRotation(node.object().rotation());
}

// Gives an empty name when there is no controller or the currency is neither gold nor bitcoins.
std::string NetAdministrationControls::GetCurrencyCollectSound(CurrencyType currencyType) {
    if (!instance) return "";
    switch (currencyType) {
    case CurrencyType::Gold:
        return instance->currencyCollectSound_gold;
    case CurrencyType::Bitcoins:
        return instance->currencyCollectSound_bitcoins;
    default:
        return "";
    }
}

int NetAdministrationControls::GetFreeBuildingThreadsCount() {
    // With 3 builders and 2 in use, 1 is free. The difference is not held at 0, so it would turn
    // negative if more were in use than owned.
    return PlayerInfo::numBuilders() - NetNodeManager::GetUsedBuildersCount();
}

void NetAdministrationControls::NumberOfBuildersChanged(NetNode&, int numBuildersNow) {
    // A count that falls to 0 makes no sound; 1 plays the single-builder sound and 2 or more the
    // other.
    if (!instance || numBuildersNow < 1) return;
    const std::string& sound =
        numBuildersNow == 1 ? instance->nodeBuilding_oneBuilderSound : instance->nodeBuilding_moreBuildersSound;
    if (!sound.empty()) Audio::play(sound);
}

// This and the following getters return null when there is no controller or the scene has not set
// that window, so callers must test the result.
NguiWindow* NetAdministrationControls::nodeInfoWindow() {
    return instance ? instance->nodeInfoWindow_inspector.get() : nullptr;
}
NguiWindow* NetAdministrationControls::nodeUpgradeWindow() {
    return instance ? instance->nodeUpgradeWindow_inspector.get() : nullptr;
}
Ngui_Administration_NodesShopWindow* NetAdministrationControls::nodesShopWindow() {
    return instance ? instance->nodesShopWindow_inspector.get() : nullptr;
}
NguiWindow* NetAdministrationControls::fillStoragesWindow() {
    return instance ? instance->fillStoragesWindow_inspector.get() : nullptr;
}
NguiWindow* NetAdministrationControls::playerStatsWindow() {
    return instance ? instance->playerStatsWindow_inspector.get() : nullptr;
}
NguiWindow* NetAdministrationControls::promotedDemotedWindow() {
    return instance ? instance->promotedDemotedWindow_inspector.get() : nullptr;
}
NguiWindow* NetAdministrationControls::specialOffer01Window() {
    return instance ? instance->specialOffer01Window_inspector.get() : nullptr;
}

NguiWindow* NetAdministrationControls::betaReportWindow() {
    return instance ? instance->betaReportWindow_inspector.get() : nullptr;
}

// Finds a window by its type number, which is its place in the array: 7 is the nodes shop, 19 the
// AI program window. A new entry must keep the order, since an insertion would shift every window
// after it.
NguiWindow* NetAdministrationControls::GetWindow(int windowType) {
    NetAdministrationControls* c = instance;
    if (!c) return nullptr;
    // Window types 0 to 19 in the order of the fields; 12 names none.
    const Ref<NguiWindow> windows[] = {c->compilerWindow_inspector,
                                       c->evolverWindow_inspector,
                                       Ref<NguiWindow>(c->nodeInfoWindow_inspector.get()),
                                       Ref<NguiWindow>(c->nodeUpgradeWindow_inspector.get()),
                                       c->programInfoWindow_inspector,
                                       c->programUpgradeWindow_inspector,
                                       c->consoleWindow_inspector,
                                       Ref<NguiWindow>(c->nodesShopWindow_inspector.get()),
                                       c->readmeWindow_inspector,
                                       c->readmeAccessWindow_inspector,
                                       c->friendlyHackGeneratorWindow_inspector,
                                       c->friendlyHackReaderWindow_inspector,
                                       {},
                                       c->easterReaderWindow_inspector,
                                       Ref<NguiWindow>(c->fillStoragesWindow_inspector.get()),
                                       Ref<NguiWindow>(c->playerStatsWindow_inspector.get()),
                                       Ref<NguiWindow>(c->promotedDemotedWindow_inspector.get()),
                                       c->friendsLogsWindow_inspector,
                                       Ref<NguiWindow>(c->specialOffer01Window_inspector.get()),
                                       c->aiProgramWindow_inspector};
    // The beta report is not in the array, so it has to be answered before the range test.
    if (windowType == static_cast<int>(NguiWindowType::Administration_BetaReport)) return betaReportWindow();
    if (windowType < 0 || windowType >= static_cast<int>(std::size(windows))) return nullptr;
    return windows[windowType].get();
}

// Puts these fields back to their starting values and drops the touches and nodes held from the
// last run. The edit state is written directly, without the call to setEditState that onCreate
// makes.
void NetAdministrationControls::ResetRun() {
    topologyBeforeEditMode.clear();
    editState = EditState::View;
    canSaveNet = true;
    connectionCreatingDragTouch = pressedTouch = nullptr;
    draggedNetNode = selectedNode = nodeWhereDragStarted = nodeUnderPress = nullptr;
    somethingNewInNodesInventory = true;
    netManipulationDisabled = false;
    numTimesAdministrationVisited = 0;
    reopenAfterReturning = ReopenAfterReturning::None;
    nearestTimeForNextPopup = 180;
}

} // namespace zq
