// Drawing and cutting edges by hold and drag, their rules, and rebuild mode, in which the rules wait for the save.
#include "administration/NetAdministrationControls.h"
#include "core/text/ML.h"
#include "devtools/MissionEditorControls.h"
#include "devtools/TrailerRecorderControls.h"
#include "network/model/NetBuilder.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "network/model/NetSaver.h"
#include "network/visuals/NetEdgeVisualManager.h"
#include "platform/audio/Audio.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Sprite.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/NguiWindowManager.h"
#include "shell/ui/Ngui_GenericToastMessage.h"
#include "shell/ui/Ngui_TransparentPopupPanel.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"

namespace zq {

namespace {
using Toast = Ngui_GenericToastMessage::ToastType;

// A Connection node may hang on a node that has none yet; both ends of a new edge are tested with
// this. Empty entries in the list are passed over.
bool hasConnectionNeighbor(const NetNode& n) {
    for (auto& m : n.neighbors)
        if (m && m->nodeType() == NetNodeType::Connection) return true;
    return false;
}
bool full(const NetNode& n) {
    return n.NeighborCount() >= n.maxNeighbors();
}
// Read by the removal rules alone: the creation rules hold in the mission editor too, whatever
// this returns.
bool limitsLifted() {
    return SceneInfo::GetSceneType() == SceneType::MissionEditor_Administration &&
           MissionEditorControls::ignoreLimitations;
}
// A blocker whose message is empty is refused without a popup; the caller still plays its error
// sound.
void toast(const std::string& text) {
    if (!text.empty()) Ngui_GenericToastMessage::Display(text, Toast::Error);
}
// Cuts from the back until the list is empty, so it relies on RemoveNeighbor taking the entry out
// of this same list. Empty entries are popped directly. It asks no removal rule, marks no change
// and saves nothing; that is left to the callers.
void removeAllEdges(NetNode& n) {
    while (!n.neighbors.empty()) {
        NetNode* other = n.neighbors.back().get();
        if (other)
            n.RemoveNeighbor(other);
        else
            n.neighbors.pop_back();
    }
}
} // namespace

// Within rebuild mode each call also tests the topology again through UpdateEditModeUI, so call it
// after the edges have changed, not before.
void NetAdministrationControls::setChangesMadeInEditMode(bool value) {
    changesMadeInEditMode_ = value;
    if (editModeActive()) UpdateEditModeUI();
}

// Begins a connection drag: claims the held touch, switches the edit state to its dragging
// variant, then highlights the edges that a drop would cut and the nodes that a drop would join.
// FinishedEditingConnectionBetweenNodes undoes the state and the highlights.
void NetAdministrationControls::StartedEditingConnectionBetweenNodes(NetNode* nnA) {
    if (!nnA) return;
    draggedNetNode = Ref<NetNode>(nnA);
    NetEdgeVisualManager::HideAllEdgeHighlights();
    DeselectAllNetNodes();
    if (!connectionEditSound_start.empty()) Audio::play(connectionEditSound_start);
    nodeWhereDragStarted = Ref<NetNode>(nnA);
    const bool trailerPlaysBack =
        SceneInfo::GetSceneType() == SceneType::Trailer &&
        TrailerRecorderControls::trailerMode_() == TrailerRecorderControls::TrailerMode::Playback;
    // In trailer playback the held touch is not claimed, and the drag runs without a touch of its
    // own.
    if (TouchTracker::lastHoldTrackedTouch && !trailerPlaysBack) {
        TouchTracker::lastHoldTrackedTouch->UseAs(TrackedTouchUse::Dragging, this);
        connectionCreatingDragTouch = TouchTracker::lastHoldTrackedTouch;
    }
    // Each mode has its own dragging state, so the end of the drag knows which one to return to.
    // Uploads stay allowed in EditConnection and stay held back in EditMode_EditConnection.
    if (editState == EditState::View)
        setEditState(EditState::EditConnection);
    else if (editState == EditState::EditMode)
        setEditState(EditState::EditMode_EditConnection);
    for (auto& b : nnA->neighbors)
        if (b && CanRemoveConnection(*nnA, *b)) NetEdgeVisualManager::ShowEdgeHighlight(*nnA, *b);
    // A full node can start no further edge, so no targets are shown. One with a single slot is
    // the exception, since its old edge is swapped for the new one.
    if (!(full(*nnA) && nnA->maxNeighbors() != 1))
        for (auto& b : NetNodeManager::allNodes)
            if (b && CanCreateConnection(*nnA, *b)) b->Highlight();
}

// The drop toggles: on a neighbor it cuts the edge, on another node it creates one. With no node
// under it, or back on the starting node, nothing changes and the cancel sound plays.
void NetAdministrationControls::FinishedEditingConnectionBetweenNodes(NetNode* nnB) {
    NetNode* nnA = nodeWhereDragStarted.get();
    std::string sound = connectionEditSound_cancel;
    if (nnA && nnB && nnB != nnA) {
        if (nnA->HasNeighbor(nnB)) {
            const auto blocker = GetConnectionRemovalBlocker(*nnA, *nnB);
            if (blocker != NodeConnectionRemovalBlocker::None) {
                toast(NodeConnectionRemovalBlockerMethods::ErrorString(blocker));
                sound = connectionEditSound_error;
            } else {
                RemoveConnection(nnA, nnB);
                sound = connectionEditSound_remove;
            }
        } else {
            const auto blocker = GetConnectionCreationBlocker(*nnA, *nnB);
            if (blocker != NodeConnectionCreationBlocker::None) {
                toast(NodeConnectionCreationBlockerMethods::ErrorString(blocker));
                sound = connectionEditSound_error;
            } else if (netManipulationDisabled) {
                // Refused before a one-edge node gives up its edge, so that it never ends up alone.
                toast(ML::Text("toast_cannotEditNetwork_awaitingServerResponse"));
                sound = connectionEditSound_error;
            } else {
                // The single slot must be freed before the new edge is added. A one-slot node
                // linked to X and dropped on Y loses X, then gains Y; the creation rules were
                // asked beforehand, so a refused drop keeps X.
                if (nnA->maxNeighbors() == 1) removeAllEdges(*nnA);
                CreateConnection(nnA, nnB);
                sound = connectionEditSound_create;
            }
        }
    }
    // From here on the steps run for every outcome, refused and cancelled drops included, so no
    // highlight or dragging state is left behind.
    if (!sound.empty()) Audio::play(sound);
    for (auto& n : NetNodeManager::allNodes)
        if (n) n->Unhighlight();
    NetEdgeVisualManager::HideAllEdgeHighlights();
    NetEdgeVisualManager::HideEdgeInProgress();
    connectionCreatingDragTouch = nullptr;
    if (editState == EditState::EditConnection)
        setEditState(EditState::View);
    else if (editState == EditState::EditMode_EditConnection)
        setEditState(EditState::EditMode);
}

// The test for an existing edge comes first and holds in every mode. Rebuild mode lifts the
// remaining rules, as the topology is tested as a whole when it is saved.
NodeConnectionRemovalBlocker NetAdministrationControls::GetConnectionRemovalBlocker(NetNode& nnA, NetNode& nnB) {
    using B = NodeConnectionRemovalBlocker;
    if (&nnA == &nnB || !nnA.HasNeighbor(&nnB)) return B::NotConnectedTogether;
    if (limitsLifted() || editModeActive()) return B::None;
    return NetBuilder::GetConnectionRemovalBlocker(nnA, nnB);
}

// The rules on types and slots hold in rebuild mode too; only the distance rule waits for the
// save. The order of the two nodes matters, because nnA is the one the drag started from.
NodeConnectionCreationBlocker NetAdministrationControls::GetConnectionCreationBlocker(NetNode& nnA, NetNode& nnB) {
    using B = NodeConnectionCreationBlocker;
    if (&nnA == &nnB || nnA.HasNeighbor(&nnB)) return B::AlreadyConnectedTogether;
    if (nnA.nodeType() == NetNodeType::Connection) {
        if (nnB.nodeType() == NetNodeType::Connection) return B::cantConnectConnections;
        if (hasConnectionNeighbor(nnB)) return B::max1ConnectionPerNode;
    }
    if (nnB.nodeType() == NetNodeType::Connection && hasConnectionNeighbor(nnA)) return B::max1ConnectionPerNode;
    // Only nnA may be full with a single slot, as the drag swaps its edge. Dragging a full
    // one-slot node onto Y passes here, while dragging Y onto that node gives
    // allConnectionSlotsUsed.
    if ((full(nnA) && nnA.maxNeighbors() != 1) || full(nnB)) return B::allConnectionSlotsUsed;
    if (editModeActive() || nnA.nodeType() != NetNodeType::Connection) return B::None;
    // Measures the distances as if nnA were joined to nnB. The results are written into the nodes,
    // so this query leaves values of an edge that may never be made; recalculate before reading
    // them elsewhere.
    NetNodeManager::RecalculateToConnectionDistances(&nnA, std::nullopt, &nnB);
    const int reach = NetNodeManager::reach();
    // A node exactly at the reach passes: with a reach of 4, a distance of 4 is allowed and 5
    // blocks the edge.
    for (auto& n : NetNodeManager::allNodes)
        if (n && n->nodeType() != NetNodeType::Connection && n->distToNearestConnection > reach)
            return B::SomeNodeWouldBeTooFarFromNearestConnection;
    return B::None;
}

void NetAdministrationControls::CreateConnection(NetNode* nnA, NetNode* nnB) {
    if (instance) instance->CreateConnectionImpl(nnA, nnB);
}

void NetAdministrationControls::CreateConnectionImpl(NetNode* nnA, NetNode* nnB) {
    if (netManipulationDisabled) return toast(ML::Text("toast_cannotEditNetwork_awaitingServerResponse"));
    // The rules are asked again here, so a caller that skipped them cannot add a forbidden edge;
    // it is dropped without a message.
    if (!nnA || !nnB || !CanCreateConnection(*nnA, *nnB)) return;
    nnA->AddNeighbor(nnB);
    NetNodeManager::SettleAhead();
    if (editModeActive()) setChangesMadeInEditMode(true);
    NetSaver::SaveNet(true);
}

// Unlike creation, this goes through no virtual step, so derived controllers cannot replace it.
void NetAdministrationControls::RemoveConnection(NetNode* nnA, NetNode* nnB) {
    if (netManipulationDisabled) return toast(ML::Text("toast_cannotEditNetwork_awaitingServerResponse"));
    if (!nnA || !nnB || !CanRemoveConnection(*nnA, *nnB)) return;
    nnA->RemoveNeighbor(nnB);
    NetNodeManager::SettleAhead();
    if (editModeActive() && instance) instance->setChangesMadeInEditMode(true);
    NetSaver::SaveNet(true);
}

void NetAdministrationControls::EnableEditMode() {
    if (netManipulationDisabled) return toast(ML::Text("toast_cannotEditNetwork_awaitingServerResponse"));
    // Refuses a second entry, which would overwrite the remembered topology with a half-edited
    // one, and an entry in the middle of a drag.
    if (editState != EditState::View) return;
    setEditState(EditState::EditMode);
    changesMadeInEditMode_ = false;
    NguiWindowManager::HideWindow();
    Ngui_TransparentPopupPanel::AlterVisibility(false);
    DeselectAllNetNodes();
    // Taken before the first edit can happen; discarding the changes puts back exactly this text.
    topologyBeforeEditMode = NetBuilder::GetSerializedLevel();
    Ref<NetAdministrationControls> self(this);
    if (editModeButton_disconnectAll)
        editModeButton_disconnectAll->SetOnClickDelegate([self] {
            if (self) self->ShowDisconnectAllPrompt();
        });
    if (inEditModeButtons) inEditModeButtons->setActive(true);
    for (auto& o : uiToHideInEditMode)
        if (o) o->setActive(false);
    UpdateEditModeUI();
}

// Asks first, and only when there is an edge to cut. The answer arrives later, so the callback
// tests that the controller still exists.
void NetAdministrationControls::ShowDisconnectAllPrompt() {
    bool anyEdge = false;
    for (auto& n : NetNodeManager::allNodes)
        anyEdge |= n && n->NeighborCount() > 0;
    if (!anyEdge) return;
    Ref<NetAdministrationControls> self(this);
    Ngui_GenericYesNoDialog::Display(
        ML::Text("dialog_rebuildMode_detachAllNodes_title"), ML::Text("dialog_rebuildMode_detachAllNodes_text"),
        [self] {
            if (!self) return;
            for (auto& n : NetNodeManager::allNodes)
                if (n) removeAllEdges(*n);
            self->setChangesMadeInEditMode(true);
            self->UpdateEditModeUI();
        },
        nullptr);
}

void NetAdministrationControls::EditMode_DisconnectSelectedNode() {
    NetNode* node = selectedNode.get();
    if (!instance || !node || node->NeighborCount() == 0) return;
    removeAllEdges(*node);
    const NetNodeType t = node->nodeType();
    if (t == NetNodeType::Scanner || t == NetNodeType::Connection || NetNodeTypeMethods::IsAI(t))
        NetEdgeVisualManager::HideAllEdgeHighlights();
    instance->setChangesMadeInEditMode(true);
    instance->UpdateEditModeUI();
}

// Changes only the look of the save button. Without changes the topology is not tested and the
// button looks enabled; the save itself tests again and shows the reason.
void NetAdministrationControls::UpdateEditModeUI() {
    if (!editModeActive() || !saveButtonBackground) return;
    const bool invalid = changesMadeInEditMode_ && !ValidaNetworkTopology(false);
    saveButtonBackground->setSprite(invalid ? saveButtonDisabledBackground : saveButtonEnabledBackground);
}

// Two tests, the first failure ending the check so that at most one dialog appears: every node
// must be reachable from the Core, and none may lie beyond the reach of its nearest Connection.
bool NetAdministrationControls::ValidaNetworkTopology(bool displayErrorDialogs) {
    const auto fromCore = NetNodeManager::DistancesFromCoreNode();
    const int count = static_cast<int>(NetNodeManager::allNodes.size());
    for (int d : fromCore)
        if (d > count) {
            if (displayErrorDialogs)
                Ngui_GenericOKDialog::Display(ML::Text("dialog_rebuildMode_invalidState_title"),
                                              ML::Text("dialog_rebuildMode_invalidState_text_tornApart"), nullptr,
                                              true);
            return false;
        }
    // The stored distances may stem from a tried-out edge or from before the latest edits, so they
    // are computed afresh for the network as it stands.
    NetNodeManager::RecalculateToConnectionDistances();
    const int reach = NetNodeManager::reach();
    for (auto& n : NetNodeManager::allNodes)
        if (n && n->distToNearestConnection > reach) {
            if (displayErrorDialogs)
                Ngui_GenericOKDialog::Display(
                    ML::Text("dialog_rebuildMode_invalidState_title"),
                    ML::Text("dialog_rebuildMode_invalidState_text_nodesTooFar", ML::ToString(reach)), nullptr, true);
            return false;
        }
    return true;
}

// Does nothing while a connection is being dragged; the drag has to end first. The change flag is
// left as it is and is reset at the next entry.
void NetAdministrationControls::DisableEditMode() {
    if (editState != EditState::EditMode) return;
    // Comes before the resave below, since uploads are held back until the state leaves rebuild
    // mode.
    setEditState(EditState::View);
    if (inEditModeButtons) inEditModeButtons->setActive(false);
    for (auto& o : uiToHideInEditMode)
        if (o) o->setActive(true);
    Ngui_TransparentPopupPanel::AlterVisibility(true);
    UpdateUIElementsVisibility();
    DeselectAllNetNodes();
    NetSaver::ScheduleNetResave();
}

void NetAdministrationControls::DiscardChangesAndDisableEditMode() {
    if (!changesMadeInEditMode_) return DisableEditMode();
    Ref<NetAdministrationControls> self(this);
    Ngui_GenericYesNoDialog::Display(
        ML::Text("dialog_rebuildMode_exitRebuildWithoutSaving_title"),
        ML::Text("dialog_rebuildMode_exitRebuildWithoutSaving_text"),
        [self] {
            if (!self) return;
            // The old topology is restored while uploads are still held back, so the resave that
            // follows on leaving works on the restored network and not on the discarded one.
            NetBuilder::SetTopology(topologyBeforeEditMode);
            self->DisableEditMode();
        },
        nullptr);
}

void NetAdministrationControls::SaveNetAndDisableEditMode() {
    if (!changesMadeInEditMode_) {
        DisableEditMode();
        NetSaver::ScheduleNetResave();
        return;
    }
    // An invalid network keeps the player in rebuild mode with the edits intact, after a dialog
    // that says why.
    if (!ValidaNetworkTopology(true)) return;
    // Must precede the save: rebuild mode holds uploads back, and leaving it lifts that.
    DisableEditMode();
    NetSaver::SaveNet(true);
}

} // namespace zq
