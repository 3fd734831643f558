// Building, upgrading, finishing, cancelling and removing nodes. Each edit changes the local model first and then
// sends its request; only a creation blocks further structural edits, until its reply gives the node its id.
#include <glm/gtc/random.hpp>

#include "administration/NetAdministrationControls.h"
#include "administration/Ngui_Administration_FillCurrencyButton.h"
#include "administration/Ngui_Administration_NodeMenu.h"
#include "core/protocol/NetRequest.h"
#include "core/state/EconomyUtils.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "core/util/DelimitedText.h"
#include "network/behaviour/NetNodeAdminController.h"
#include "network/model/NetBuilder.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "network/model/NetSaver.h"
#include "network/tables/NetNodeProperties.h"
#include "network/tables/NetNodeSettings.h"
#include "platform/audio/Audio.h"
#include "platform/scene/SceneObject.h"
#include "programs/NetProgramManager.h"
#include "programs/PlayersProgramRecord.h"
#include "services/NotificationManager.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/NguiWindowManager.h"
#include "shell/ui/Ngui_GenericToastMessage.h"

namespace zq {

namespace {
using Toast = Ngui_GenericToastMessage::ToastType;
// Finishing or buying for credits asks first from this price on.
constexpr int confirmFromCredits = 10;

void errorToast(const std::string& term) {
    Ngui_GenericToastMessage::Display(ML::Text(term), Toast::Error);
}
// Shown while netManipulationDisabled is set. Outside the editor scenes, building, cancelling and
// removing test that flag first; upgrading and finishing don't look at it and rely on the node's
// own serverId instead.
void awaitingToast() {
    errorToast("toast_cannotEditNetwork_awaitingServerResponse");
}
// An empty sound name is accepted and plays nothing, so callers need no test of their own.
void play(const std::string& sound) {
    if (!sound.empty()) Audio::play(sound);
}
// The pointer form of any_cast gives null instead of throwing when misc holds another type. One
// null test in the reply handlers therefore covers both a payload of the wrong type and an empty
// reference.
NetNode* withReply(const std::any& misc) {
    const Ref<NetNode>* node = std::any_cast<Ref<NetNode>>(&misc);
    return node ? node->get() : nullptr;
}
void setAiRevival(NetNode& node, float seconds) {
    // Nodes of other types have no program to revive. The cast below relies on the AI types having
    // the same numeric value in NetNodeType and NetProgramType, so the two enums must be changed
    // together.
    if (!NetNodeTypeMethods::IsAI(node.nodeType())) return;
    if (auto record = NetProgramManager::GetProgramRecord(static_cast<NetProgramType>(node.nodeType())))
        record->setAiReviveTime(seconds);
}
// Replies to edits of AI nodes carry the program records and the compile queue.
void applyEditReply(const std::string& res, NetNodeType type) {
    if (!NetNodeTypeMethods::IsAI(type)) return;
    // A usable reply has at least three parts, for example "x@infos@queue". The first part is not
    // read here; the second and third go to the program refresh. With fewer parts the error is
    // raised before either index is touched.
    auto sections = Delimited::split(res, '@');
    if (sections.size() < 3) {
        NetRequest::NetRelatedError();
        return;
    }
    NetAdministrationControls::RefreshProgramInfosOfReply(sections[1], sections[2]);
}
void noFreeBuilderToast() {
    errorToast(PlayerInfo::allBuildersPurchased() ? "toast_allThreadsBusy_cannotPurchaseMore"
                                                  : "toast_allThreadsBusy_canPurchaseMore");
}
// Tells the player what is missing of an instant upgrade's price and its credits.
bool instantUpgradeAffordable(int price, int currency, int credits) {
    // The upgrade's own price is tested first and by itself, so a player short of both that
    // currency and credits is told about the price before the wait.
    if (PlayerInfo::GetCurrencyAmount(currency) < price) {
        if (currency == static_cast<int>(CurrencyType::Bitcoins)) {
            Ngui_Administration_FillCurrencyButton::Highlight(currency);
            Ngui_GenericToastMessage::Display(ML::Text("toast_notEnoughBCoins", ML::ToString(price)), Toast::Error);
        } else if (currency == static_cast<int>(CurrencyType::Gold)) {
            Ngui_Administration_FillCurrencyButton::Highlight(currency);
            Ngui_GenericToastMessage::Display(ML::Text("toast_notEnoughMoney", ML::ToString(price)), Toast::Error);
        }
        return false;
    }
    // A price in credits and the credits for the wait are paid from one balance.
    const int creditsNeeded = credits + (currency == static_cast<int>(CurrencyType::Credits) ? price : 0);
    // With a price of 30 credits and 12 credits for the wait, creditsNeeded is 42; with a price of
    // 30 in gold it is 12. Testing the two sums one by one would let a balance of 35 credits pass,
    // although both charges together could not be paid.
    if (PlayerInfo::currency_credits() < creditsNeeded) {
        Ngui_Administration_FillCurrencyButton::Highlight(static_cast<int>(CurrencyType::Credits));
        Ngui_NotEnoughCreditsDialog::Display(creditsNeeded);
        return false;
    }
    return true;
}
// Precondition of both kinds of upgrade. The node must have its server id, must not be under
// construction, and must have a further level: levels count from 1, so with 5 build times a node
// at level 4 passes (4 < 5) and one at level 5 does not. The null tests come first because the
// later terms use the pointers.
bool editable(const NetNode* node) {
    return node && node->serverId >= 0 && node->buildTime() <= 0 &&
           node->GetUpgradeBlocker() == NodeUpgradeBlocker::None && node->nodeTypeProperties &&
           node->level() < static_cast<int>(node->nodeTypeProperties->buildTime.size());
}
} // namespace

// The -1 stands in the place of a tutorial phase. It is read just where the scene is a tutorial,
// when the request is chosen.
void NetAdministrationControls::BuyAndBuildNewNode(NetNodeType nodeType, NodeConstructionBlocker constructionBlocker) {
    if (instance) instance->BuyAndBuildNewNodeImpl(nodeType, constructionBlocker, -1);
}

// All refusals come before the new node is made and the price is taken, so a refused build costs
// nothing. After them the order matters: the node is created, given its values and linked to its
// parent, then the layout is settled, and the network is serialized last so that the request
// describes the finished result.
void NetAdministrationControls::BuyAndBuildNewNodeImpl(NetNodeType nodeType,
                                                       NodeConstructionBlocker constructionBlocker,
                                                       int inTutorialGlobalPhaseIdentifier) {
    if (netManipulationDisabled) return awaitingToast();
    if (constructionBlocker != NodeConstructionBlocker::None) return errorToast("cannotBuildNode_generalError");
    const NetNodeProperties& props = NetNodeTypeMethods::GetNodeProperties(nodeType);
    // Entry 0 of a column belongs to level 1. Indexing an empty vector would be undefined
    // behaviour, so a type without a complete first row is refused before price[0], currency[0]
    // and buildTime[0] are read.
    if (props.price.empty() || props.currency.empty() || props.buildTime.empty() || props.experience.empty())
        return errorToast("cannotBuildNode_generalError");
    const int price = props.price[0];
    const int currency = props.currency[0];
    if (PlayerInfo::GetCurrencyAmount(currency) < price) return errorToast("toast_notEnoughResources");
    if (GetFreeBuildingThreadsCount() <= 0) return noFreeBuilderToast();

    NetNode* parent = FindNodeToConnectNewNodeTo(nodeType);
    // In a tutorial the build must not fail for want of a place. If no node can take the new one,
    // the first connection that may be removed is cut, and the node on its near side becomes the
    // parent.
    if (!parent && SceneTypeMethods::IsTutorial(SceneInfo::GetSceneType())) {
        for (auto& a : NetNodeManager::allNodes) {
            for (auto& b : a->neighbors)
                if (b && CanRemoveConnection(*a, *b)) {
                    // Both loops are left straight after the cut. Going on would walk a neighbour
                    // list that removing the connection may just have changed.
                    RemoveConnection(a.get(), b.get());
                    parent = a.get();
                    break;
                }
            if (parent) break;
        }
    }
    if (!parent) return errorToast("cannotCreateNewNode_nowhereToConnect");

    // ballRand picks a random point within a ball of radius 1, so the new node starts close to its
    // parent but practically never exactly on top of it, and the layout has a direction in which
    // to push them apart.
    const glm::vec3 at = parent->object().position() + glm::ballRand(1.f);
    NetNode& node = NetBuilder::CreateNode(at);
    node.object().setRotation(parent->object().rotation());
    node.setNodeType(nodeType);
    // Marks the node as not yet known to the server. Both editable and finishable refuse a
    // negative id, so the node can be neither upgraded nor finished until the creation reply has
    // put the real id here.
    node.serverId = -1;
    node.setLevel(1);
    node.setBuildTime(static_cast<float>(props.buildTime[0]));
    parent->AddNeighbor(&node);
    SelectNode(&node, false);
    node.Init();
    node.CreationOrUpgradeJustStarted();
    NetNodeManager::SettleAhead();
    BringIntoView(node);
    const std::string net = NetBuilder::GetSerializedLevel();
    // Set before the request is sent, because the reply handler clears it. In the other order, a
    // reply handled at once would be overwritten and edits would stay blocked.
    netManipulationDisabled = true;
    const int typeId = NetNodeTypeUtils::GetNetNodeTypeId(nodeType);
    if (SceneTypeMethods::IsTutorial(SceneInfo::GetSceneType()))
        NetRequest::NetRequest_setTutorialAndCreateNewNode(PlayerInfo::playerId(), inTutorialGlobalPhaseIdentifier,
                                                           typeId, net, node, ProcessNetResult_CreateNewNode);
    else
        NetRequest::NetRequest_createNewNode(typeId, PlayerInfo::playerId(), net, node, ProcessNetResult_CreateNewNode);
    NetSaver::ScheduleNetResave();
    PlayerInfo::SubtractAvailableCurrency(price, currency);
    play(buildNodeSound);
    NguiWindowManager::HideWindow();
}

// Chooses the parent for a new node. The selected node wins if it can take a neighbour of this
// type, even when another one is nearer; otherwise the builder's choice is returned. That may be
// null, which the caller has to handle.
NetNode* NetAdministrationControls::FindNodeToConnectNewNodeTo(NetNodeType newNodeType) {
    // The registry's own order after the sort is the parent choice among equals; the builder's search sorts alike.
    NetNode* nearest = NetBuilder::FindNodeToConnectNewNodeTo(newNodeType);
    if (selectedNode && CanCreateNeighbor(*selectedNode, newNodeType)) return selectedNode.get();
    return nearest;
}

bool NetAdministrationControls::CanCreateNeighbor(NetNode& where, NetNodeType what) {
    return NetBuilder::CanCreateNeighbor(where, what);
}

// Completes a creation by giving the local node its server id. The request hands the node back
// through misc, so the handler does not depend on what is selected by then.
void NetAdministrationControls::ProcessNetResult_CreateNewNode(const std::string& res, const NetRequestException* exc,
                                                               const std::any& misc) {
    if (exc || (!res.empty() && res[0] == '#')) return NetRequest::NetRelatedError(exc);
    // Cleared before the text is parsed, so a reply whose id cannot be read still releases the
    // block on structural edits.
    netManipulationDisabled = false;
    std::string text = res;
    // The text may end in "ok" directly after the last field. For example "57@A@Bok" becomes
    // "57@A@B" and splits into 57, A and B, while "57ok" becomes "57". Without the cut the id of
    // the short form would carry the two letters into parseInt.
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "ok") == 0) text.resize(text.size() - 2);
    auto sections = Delimited::split(text, '@');
    auto id = Delimited::parseInt(sections[0]);
    NetNode* node = withReply(misc);
    if (!id || !node) return NetRequest::NetRelatedError();
    // The id is stored before the AI parts are checked, so an AI reply lacking its program data
    // raises an error but still leaves the node with a valid id.
    node->serverId = *id;
    if (NetNodeTypeMethods::IsAI(node->nodeType())) {
        if (sections.size() < 3) return NetRequest::NetRelatedError();
        RefreshProgramInfosOfReply(sections[1], sections[2]);
    }
}

void NetAdministrationControls::UpgradeSelectedNode() {
    if (instance) instance->UpgradeSelectedNodeImpl(-1);
}

// Starts a timed upgrade of the selected node. The model takes the new level at once and the build
// time marks it as unfinished; no confirmation is asked, and the reply matters just for errors and
// for AI nodes.
void NetAdministrationControls::UpgradeSelectedNodeImpl(int inTutorialGlobalPhaseIdentifier) {
    if (GetFreeBuildingThreadsCount() <= 0) return noFreeBuilderToast();
    NetNode* node = selectedNode.get();
    if (!editable(node)) return;
    if (nodeMenu) nodeMenu->Hide();
    // Production is collected while the node still has its old level and no build time, before the
    // price is taken.
    if (node->adminCtrl) node->adminCtrl->TryCollectCurrency(false);
    const NetNodeProperties& p = *node->nodeTypeProperties;
    // Kept in a local because setLevel below changes what level() is based on. A node at level 3
    // pays and waits by the columns of level 4; computing level() + 1 again after the change could
    // read a different column.
    const int next = node->level() + 1;
    PlayerInfo::SubtractAvailableCurrency(ColumnAt(p.price, next), ColumnAt(p.currency, next));
    node->setLevel(next);
    node->setBuildTime(static_cast<float>(ColumnAt(p.buildTime, next)));
    node->CreationOrUpgradeJustStarted();
    // Must follow setLevel, so that the maxima are worked out from the new state of the node.
    RefreshStorageMaxima(node->nodeType());
    if (node->nodeType() == NetNodeType::Compiler) NetProgramManager::ProgramsStatusChanged();
    // The program of an AI node gets the whole build time as its revive time. Finishing the node
    // early sets it back to 0.
    setAiRevival(*node, node->buildTime());
    play(upgradeNodeSound);
    if (SceneTypeMethods::IsTutorial(SceneInfo::GetSceneType()))
        NetRequest::NetRequest_setTutorialAndUpgradeNode(PlayerInfo::playerId(), inTutorialGlobalPhaseIdentifier, *node,
                                                         ProcessNetResult_UpgradeNode);
    else
        NetRequest::NetRequest_upgradeNode(*node, ProcessNetResult_UpgradeNode);
}

// Nothing is applied for ordinary nodes, since their new level was already set locally. AI nodes
// also take over the program data from the reply.
void NetAdministrationControls::ProcessNetResult_UpgradeNode(const std::string& res, const NetRequestException* exc,
                                                             const std::any& misc) {
    if (exc) return NetRequest::NetRelatedError(exc);
    if (NetNode* node = withReply(misc)) applyEditReply(res, node->nodeType());
}

void NetAdministrationControls::InstantUpgradeSelectedNode() {
    if (instance) instance->InstantUpgradeSelectedNodeImpl();
}

// Works out what skipping the wait costs and asks the player where the sum calls for it. Nothing
// is charged here; ConfirmInstantUpgradeSelectedNode repeats the checks and makes the change.
void NetAdministrationControls::InstantUpgradeSelectedNodeImpl() {
    NetNode* node = selectedNode.get();
    if (!editable(node)) return;
    if (nodeMenu) nodeMenu->Hide();
    const NetNodeProperties& p = *node->nodeTypeProperties;
    const int next = node->level() + 1;
    const int price = ColumnAt(p.price, next);
    const int currency = ColumnAt(p.currency, next);
    // The wait is priced by the full build time of the next level, as if the upgrade had just been
    // started.
    const int credits = EconomyUtils::RemainingTimeToCredits(static_cast<float>(ColumnAt(p.buildTime, next)));
    if (!instantUpgradeAffordable(price, currency, credits)) return;
    // The limit applies to the credits for the wait alone: 9 go through without a question, 10
    // open the dialog.
    if (credits < confirmFromCredits)
        return ConfirmInstantUpgradeSelectedNode(price, static_cast<CurrencyType>(currency), credits);
    // The dialog outlives this call, so it holds a Ref instead of a bare this, and the callback
    // tests it before use.
    Ref<NetAdministrationControls> self(this);
    Ngui_GenericYesNoDialog::Display(
        ML::Text("dialog_finishNode_title"), ML::Text("dialog_finishNode_text_upgrade", ML::ToString(credits)),
        [self, price, currency, credits] {
            if (self) self->ConfirmInstantUpgradeSelectedNode(price, static_cast<CurrencyType>(currency), credits);
        },
        nullptr);
}

void NetAdministrationControls::ConfirmInstantUpgradeSelectedNode(int upgradeCurrencyPrice,
                                                                  CurrencyType upgradeCurrencyType, int creditsPrice) {
    // Read and tested again, because the selection and the state of the node may have changed
    // while the dialog was open.
    NetNode* node = selectedNode.get();
    if (!editable(node)) return;
    // Nothing changes unless the whole sum can be paid at this moment.
    if (!instantUpgradeAffordable(upgradeCurrencyPrice, static_cast<int>(upgradeCurrencyType), creditsPrice)) return;
    // Collected only now that the upgrade is made, so that a refusal leaves production and balance as they were.
    if (node->adminCtrl) node->adminCtrl->TryCollectCurrency(false);
    // Two separate charges, which may hit the same balance if the upgrade itself is priced in
    // credits. The check above has already covered their sum.
    PlayerInfo::SubtractAvailableCurrency(upgradeCurrencyPrice, upgradeCurrencyType);
    PlayerInfo::SubtractAvailableCurrency(creditsPrice, CurrencyType::Credits);
    node->setLevel(node->levelRaw() + 1);
    // A build time of 0 means finished, so the node can be upgraded again at once and its AI
    // program has nothing to wait for.
    node->setBuildTime(0);
    RefreshStorageMaxima(node->nodeType());
    setAiRevival(*node, 0);
    NetRequest::NetRequest_instantUpgradeNode(*node, ProcessNetResult_InstantUpgradeNode);
    NguiWindowManager::HideWindow();
}

// Errors go to the dialog form along with the reply text, unlike in the other handlers here. A
// successful reply is treated like that of a timed upgrade.
void NetAdministrationControls::ProcessNetResult_InstantUpgradeNode(const std::string& res,
                                                                    const NetRequestException* exc,
                                                                    const std::any& misc) {
    if (exc) return NetRequest::NetRelatedError_Dialog(res, exc);
    if (NetNode* node = withReply(misc)) applyEditReply(res, node->nodeType());
}

// With nothing selected this passes null, which finishable rejects.
void NetAdministrationControls::FinishBuildingSelectedNode() {
    FinishBuildingNode(selectedNode.get());
}

void NetAdministrationControls::FinishBuildingNode(NetNode* targetNode) {
    if (instance) instance->FinishBuildingNodeImpl(targetNode);
}

namespace {
// The counterpart of editable: that one asks for a build time of 0 or less, this one for more than
// 0, so no node qualifies for both at the same moment.
bool finishable(const NetNode* node) {
    return node && node->serverId >= 0 && node->buildTime() > 0;
}
// The time left is multiplied by the number of builders at work, since all of them are freed. With
// 600 seconds left and 2 builders the price is that of 1200 seconds.
int finishPrice(const NetNode& node) {
    return EconomyUtils::RemainingTimeToCredits(node.buildTime() * static_cast<float>(node.numBuildersUsed()));
}
} // namespace

// The price worked out here decides whether to ask and what the dialog says. It is not passed on,
// as the confirmation prices the node itself.
void NetAdministrationControls::FinishBuildingNodeImpl(NetNode* targetNode) {
    if (!finishable(targetNode)) return;
    const int credits = finishPrice(*targetNode);
    if (credits < confirmFromCredits) return ConfirmFinishBuildingNode(targetNode);
    // The dialog refers to this node and not to the selection, so selecting another one meanwhile
    // does not change what gets finished.
    Ref<NetNode> target(targetNode);
    Ngui_GenericYesNoDialog::Display(
        ML::Text("dialog_finishNode_title"),
        ML::Text(targetNode->level() >= 2 ? "dialog_finishNode_text_upgrade" : "dialog_finishNode_text_construction",
                 ML::ToString(credits)),
        [target] { ConfirmFinishBuildingNode(target.get()); }, nullptr);
}

// Reached directly for small sums and from the dialog otherwise. The target may be null or already
// finished by then, and either case ends here without a charge.
void NetAdministrationControls::ConfirmFinishBuildingNode(NetNode* targetNode) {
    if (!finishable(targetNode)) return;
    // Priced anew from the time left at this moment, so the charge can differ from the sum the
    // dialog named.
    const int credits = finishPrice(*targetNode);
    // Testing the balance and charging it are a single step, and it comes before any change to the
    // node. On false the construction simply runs on.
    if (!PlayerInfo::SubtractAvailableCurrency(credits, CurrencyType::Credits)) {
        Ngui_Administration_FillCurrencyButton::Highlight(static_cast<int>(CurrencyType::Credits));
        Ngui_NotEnoughCreditsDialog::Display(credits);
        return;
    }
    // This method is static and also runs from a dialog callback, so the controls may not exist
    // any more.
    if (instance && instance->nodeMenu) instance->nodeMenu->Hide();
    targetNode->setBuildTime(0);
    RefreshStorageMaxima(targetNode->nodeType());
    setAiRevival(*targetNode, 0);
    NetRequest::NetRequest_finishBuildingNode(*targetNode, ProcessNetResult_FinishBuildingNode);
}

void NetAdministrationControls::ProcessNetResult_FinishBuildingNode(const std::string& res,
                                                                    const NetRequestException* exc,
                                                                    const std::any& misc) {
    if (exc) return NetRequest::NetRelatedError(exc);
    if (NetNode* node = withReply(misc)) applyEditReply(res, node->nodeType());
}

// In the mission editor, cancelling removes the whole node without a question. Elsewhere the
// player has to confirm first, and the node is tested both before the dialog opens and after the
// answer.
void NetAdministrationControls::CancelNodeUpgrade() {
    if (!instance) return;
    if (SceneInfo::GetSceneType() == SceneType::MissionEditor_Administration)
        return instance->RemoveSelectedNodeConfirmed();
    if (netManipulationDisabled) return awaitingToast();
    if (!selectedNode || !NetNodeManager::CanCancelNodeUpgrade(selectedNode.get())) return;
    Ref<NetAdministrationControls> self(instance);
    Ngui_GenericYesNoDialog::Display(
        ML::Text("dialog_cancelNodeUpgrade_title"), ML::Text("dialog_cancelNodeUpgrade_text"),
        [self] {
            if (self) self->CancelSelectedNodeUpgradeConfirmed();
        },
        nullptr);
}

void NetAdministrationControls::CancelSelectedNodeUpgradeConfirmed() {
    NetNode* node = selectedNode.get();
    if (!node || !NetNodeManager::CanCancelNodeUpgrade(node)) return;
    NotificationManager::RequestNotificationsReplanning();
    if (nodeMenu) nodeMenu->Hide();
    const NetNodeProperties& p = *node->nodeTypeProperties;
    // The level being given up. It is read before setLevel because the experience, price and
    // currency columns below all belong to this level, not to the one the node falls back to.
    const int raw = node->levelRaw();
    PlayerInfo::setExperience(PlayerInfo::experience() - ColumnAt(p.experience, raw));
    node->setBuildTime(0);
    node->setLevel(raw - 1);
    // Half of the price comes back, rounded down by integer division: 1001 returns 500. The
    // experience for the level is taken off in full.
    PlayerInfo::AddCurrency(ColumnAt(p.price, raw) / 2, ColumnAt(p.currency, raw));
    // Comes after the level has been lowered, so that the maxima no longer count the abandoned
    // level.
    RefreshStorageMaxima(node->nodeType());
    // The level the Core stands at again, not the one just given up.
    if (node->nodeType() == NetNodeType::Core) Persistence::SetLastKnownCoreLevel(node->level());
    if (node->nodeType() == NetNodeType::Compiler) NetProgramManager::ProgramsStatusChanged();
    NetRequest::NetRequest_cancelNodeUpgrade(*node, ProcessNetResult_CancelNodeUpgrade);
    NetworkNodesStateChanged();
}

void NetAdministrationControls::ProcessNetResult_CancelNodeUpgrade(const std::string& res,
                                                                   const NetRequestException* exc,
                                                                   const std::any& misc) {
    if (exc) return NetRequest::NetRelatedError(exc);
    if (NetNode* node = withReply(misc)) applyEditReply(res, node->nodeType());
}

// The mission editor and the trailer scene skip the question and the block on edits. CanRemoveNode
// is still tested for them in the confirmed step.
void NetAdministrationControls::RemoveSelectedNode() {
    if (!instance) return;
    const SceneType scene = SceneInfo::GetSceneType();
    if (scene == SceneType::MissionEditor_Administration || scene == SceneType::Trailer)
        return instance->RemoveSelectedNodeConfirmed();
    if (netManipulationDisabled) return awaitingToast();
    if (!selectedNode || !NetNodeManager::CanRemoveNode(*selectedNode)) return;
    Ref<NetAdministrationControls> self(instance);
    Ngui_GenericYesNoDialog::Display(
        ML::Text("dialog_removeNode_title"), ML::Text("dialog_removeNode_text"),
        [self] {
            if (self) self->RemoveSelectedNodeConfirmed();
        },
        nullptr);
}

void NetAdministrationControls::RemoveSelectedNodeConfirmed() {
    NetNode* node = selectedNode.get();
    // Tested again after the dialog, since the selection or the network may have changed in
    // between.
    if (!node || !NetNodeManager::CanRemoveNode(*node)) return;
    if (node->buildTime() > 0) NotificationManager::RequestNotificationsReplanning();
    const NetNodeProperties& p = *node->nodeTypeProperties;
    const int raw = node->levelRaw();
    const int price = ColumnAt(p.price, raw);
    const int currency = ColumnAt(p.currency, raw);
    int experience = 0;
    // Takes back the experience of each level reached: with 10, 20 and 30 for levels 1 to 3, a
    // level 3 node costs 60. The refund below is different, being half the price of the top level
    // alone.
    for (int l = 1; l <= raw; ++l)
        experience += ColumnAt(p.experience, l);
    // May fall below 0: the server takes back the same.
    PlayerInfo::setExperience(PlayerInfo::experience() - experience);
    if (nodeMenu) nodeMenu->Hide();
    // The id and type are copied while the node is still part of the network, as the request is
    // sent after its removal.
    const int serverId = node->serverId;
    const NetNodeType type = node->nodeType();
    node->RemoveFromNetwork();
    NetNodeManager::SettleAhead();
    // Serialized after the removal and the settling, so the server gets the network without this
    // node.
    const std::string net = NetBuilder::GetSerializedLevel();
    NetRequest::NetRequest_deleteNode(serverId, PlayerInfo::playerId(), net, type, ProcessNetResult_DeleteNode);
    NetSaver::ScheduleNetResave();
    DeselectAllNetNodes();
    PlayerInfo::AddCurrency(price / 2, currency);
    NetworkNodesStateChanged();
}

// The node is gone by now, so misc carries its type instead of a reference. The type is enough to
// tell whether the reply holds program data.
void NetAdministrationControls::ProcessNetResult_DeleteNode(const std::string& res, const NetRequestException* exc,
                                                            const std::any& misc) {
    if (exc) return NetRequest::NetRelatedError(exc);
    if (const NetNodeType* type = std::any_cast<NetNodeType>(&misc)) applyEditReply(res, *type);
}

} // namespace zq
