/*
 * Edits a mission's network with the administration's own controls. Load builds the nodes from the
 * mission's texts and copies each node's stored amount into missionEditorBuildTime, which the
 * currency dialogs change and the totals read. UpdateInternalMissionRepresentation goes the other
 * way and writes the nodes back into the mission record as text and loot totals. SaveMission does
 * that first and then sends the record to the server. Building, upgrading and removing nodes act
 * at once on the live network and reach the record only through that update.
 */
#include "devtools/MissionEditorControls.h"

#include <cmath>

#include "administration/Ngui_Administration_NodeMenu.h"
#include "core/protocol/NetRequest.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "core/util/DelimitedText.h"
#include "devtools/EditModeButtons.h"
#include "devtools/FreeNodeBuild.h"
#include "devtools/MissionEditInfo.h"
#include "network/model/NetBuilder.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "network/tables/NetNodeProperties.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Sprite.h"
#include "programs/NetProgramManager.h"
#include "programs/NetProgramType.h"
#include "services/NotificationManager.h"
#include "shell/input/CameraManipulation_final01.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/NguiWindowManager.h"
#include "shell/ui/Ngui_GenericToastMessage.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "shell/ui/ProcessingIndicator.h"
#include "world/Mission.h"
#include "world/MissionManager.h"

namespace zq {

namespace {
using Toast = Ngui_GenericToastMessage::ToastType;
constexpr double kLoadDelay = 0.5;
// The Core keeps gold x 100 + B-coins.
constexpr int kCoreGoldFactor = 100;

int nearest(double value) {
    return static_cast<int>(std::nearbyint(value));
}
template <class T> void setText(const Ref<T>& label, const std::string& text) {
    if (label) label->setText(text);
}
// A bar's filled part: 50 of 200 gives 0.25. A maximum of 0 or less gives 0 instead of a division
// by zero, and an amount above the maximum gives more than 1.
float share(int amount, int max) {
    return max > 0 ? static_cast<float>(amount) / static_cast<float>(max) : 0.f;
}
// The types whose missionEditorBuildTime counts as an amount. They are the same five that
// GetCurrencyAmountInNodes adds up, and the two lists must stay in step, or the node records and
// the loot totals disagree.
bool storesCurrency(NetNodeType t) {
    return t == NetNodeType::Core || t == NetNodeType::Farm || t == NetNodeType::Database ||
           t == NetNodeType::BitcoinMine || t == NetNodeType::BitcoinMixer;
}
// The typed text as a whole number, or nothing.
std::optional<int> wholeNumber(const std::string& text) {
    return Delimited::parseInt(text);
}
} // namespace

// The choice is kept for later calls, even across scenes, as the pointer is static. While the
// table is empty nothing is stored, so the next call looks again.
Mission* MissionEditInfo::Get() {
    if (!mission) {
        const auto& all = MissionManager::allMissionsIncludingUnsupported();
        if (!all.empty()) mission = all.back();
    }
    return mission.get();
}

void MissionEditInfo::SaveActMissionStateToServer(ProcessingIndicator* processingIndicator) {
    Mission* m = Get();
    if (!m) return;
    // The answer comes later, so the callback holds a Ref and checks it before hiding the
    // indicator.
    Ref<ProcessingIndicator> indicator(processingIndicator);
    NetRequest::NetRequest_saveMission(
        *m, [indicator](const std::string& res, const NetRequestException* exc, const std::any&) {
            if (indicator) indicator->HideIndicator();
            // Success needs both no exception and exactly the text "ok"; other answers count as a
            // failure.
            if (exc || res != "ok")
                Ngui_GenericOKDialog::Display("FAIL", "Server did not return \"ok\"... ", nullptr, true);
            else
                Ngui_GenericOKDialog::Display("Success", "Mission updated", nullptr, true);
        });
}

Mission* MissionEditorControls::mission() {
    return MissionEditInfo::Get();
}

// Does the scene's set-up in place of the administration's start, which is not called. The network
// itself is built later, by the Load routine.
void MissionEditorControls::start() {
    instance = this;
    // The flag is static, so this editor's own setting is copied into it here and taken back in
    // onDestroy.
    ignoreLimitations = ignoreLimitations_inspector;
    DeselectAllNetNodes();
    cameraControl = Ref<CameraManipulation_final01>(Engine::findObjectOfType<CameraManipulation_final01>());
    Ref<MissionEditorControls> self(this);
    for (const auto& b : updateInternalMissionRepresentationButton)
        if (b)
            b->SetOnClickDelegate([self] {
                if (self) self->UpdateInternalMissionRepresentation();
            });
    if (saveMissionButton)
        saveMissionButton->SetOnClickDelegate([self] {
            if (self) self->SaveMission();
        });
    // Rebuild mode works as in the administration, without its limits.
    WireEditModeButtons(*this);
    startRoutine(Load());
}

void MissionEditorControls::onDestroy() {
    // Only the editor that is still the current instance clears the shared state, so one that has
    // already been replaced does not reset its successor's.
    if (instance == this) {
        instance = nullptr;
        ignoreLimitations = false;
    }
    NetAdministrationControls::onDestroy();
}

// Lets the frame end and half a second pass before it builds the network. The steps after that
// depend on their order: the nodes come first, then their amounts, then the storage maxima, and
// only then the indicators that show them.
Routine MissionEditorControls::Load() {
    co_await Wait::endOfFrame();
    co_await Wait::seconds(kLoadDelay);
    Mission* m = mission();
    if (!m) {
        Log::error("the mission editor has no mission to edit: the missions table is empty");
        co_return;
    }
    // The node records and the net text are joined with "@" into the single string that BuildNet
    // takes.
    NetBuilder::BuildNet(m->nodes + "@" + m->net);
    // A mission's nodes carry their currency in the build time. Its sign is dropped and it is
    // rounded, so -1250 becomes 1250, which on a Core means 12 gold and 50 B-coins.
    for (const Ref<NetNode>& n : NetNodeManager::allNodes)
        if (n) n->missionEditorBuildTime = std::abs(nearest(n->buildTime()));
    PlayerInfo::RefreshMaxGoldStorage();
    PlayerInfo::RefreshMaxBitcoinsStorage();
    RefreshPlayerInfoIndicators();
    NetProgramManager::ClearProgramRecords();
    std::string programs = m->programs;
    // One leading X of either case is not part of the first record: "X3,5;4,2" is read as the
    // records "3,5" and "4,2".
    if (!programs.empty() && (programs[0] == 'X' || programs[0] == 'x')) programs.erase(0, 1);
    for (const auto& record : Delimited::split(programs, ';')) {
        // An id, a comma and a count take at least three characters, so shorter pieces, such as an
        // empty one, hold no record.
        if (record.size() <= 1) continue;
        const auto f = Delimited::split(record, ',');
        NetProgramType type;
        const auto id = Delimited::parseInt(f[0]);
        const auto count = f.size() > 1 ? Delimited::parseInt(f[1]) : std::nullopt;
        // A record with an unreadable id or count, or with an id of no known program type, is
        // skipped and the rest still load.
        if (id && count && NetProgramTypeUtils::GetNetProgramTypeById(*id, type))
            NetProgramManager::AddAnonymousCompiledPrograms(type, *count);
    }
    netReady = true;
    netManipulationDisabled = false;
    UpdateUIElementsVisibility();
    if (nguiProgramsButton) nguiProgramsButton->setActive(false);
    SceneInfo::SceneReady();
    if (cameraControl) {
        // The bounds are recalculated for the nodes just built before the camera is reset.
        NetNodeManager::ForceNetNodesAABBRecalc();
        cameraControl->Reset();
    }
}

// Adds up one currency over the network. A Farm with 300 and a Core with 1250 give 300 + 12 = 312
// gold and 50 B-coins. A currency other than these two gives 0.
int MissionEditorControls::GetCurrencyAmountInNodes(CurrencyType currencyType) {
    int gold = 0, bitcoins = 0;
    for (const Ref<NetNode>& n : NetNodeManager::allNodes) {
        if (!n) continue;
        const int v = n->missionEditorBuildTime;
        switch (n->nodeType()) {
        case NetNodeType::Farm:
        case NetNodeType::Database:
            gold += v;
            break;
        case NetNodeType::BitcoinMine:
        case NetNodeType::BitcoinMixer:
            bitcoins += v;
            break;
        case NetNodeType::Core:
            gold += v / kCoreGoldFactor;
            bitcoins += v % kCoreGoldFactor;
            break;
        default:
            break;
        }
    }
    if (currencyType == CurrencyType::Gold) return gold;
    if (currencyType == CurrencyType::Bitcoins) return bitcoins;
    return 0;
}

// Writes one record per node: server id, mission id, type id, level and stored amount, ended by
// ";". A node 4 of mission 17 with type id 2, level 3 and 1250 stored becomes "4,17,2,3,1250;".
std::string MissionEditorControls::NodeRecords(int missionId) {
    std::string out;
    for (const Ref<NetNode>& n : NetNodeManager::allNodes) {
        if (!n) continue;
        // Nodes that hold no currency are written with 0, whatever their field contains.
        const int stored = storesCurrency(n->nodeType()) ? n->missionEditorBuildTime : 0;
        out += fmt::format("{},{},{},{},{};", n->serverId, missionId, NetNodeTypeUtils::GetNetNodeTypeId(n->nodeType()),
                           n->level(), stored);
    }
    return out;
}

void MissionEditorControls::UpdateInternalMissionRepresentation() {
    Mission* m = mission();
    if (!m) return;
    // Runs before both texts are made, so that the net and the node records describe the nodes in
    // the same state.
    NetNodeManager::ReindexAllNodes();
    m->net = NetBuilder::GetSerializedLevel();
    Log::debug("NET:{}", m->net);
    m->nodes = NodeRecords(m->missionId);
    Log::debug("NODES:{}", m->nodes);
    // The most that can be looted is what the nodes hold now, so these totals follow each edit of
    // an amount.
    m->maxLoot_money = GetCurrencyAmountInNodes(CurrencyType::Gold);
    m->maxLoot_bcoins = GetCurrencyAmountInNodes(CurrencyType::Bitcoins);
}

void MissionEditorControls::SaveMission() {
    if (processingIndicator) processingIndicator->ShowIndicator();
    // Brings the record up to date with the live nodes; without it the server would get the
    // mission as it was at the last update.
    UpdateInternalMissionRepresentation();
    MissionEditInfo::SaveActMissionStateToServer(processingIndicator.get());
}

// Shows the mission through the player's indicators: stored amounts with the reward after the
// plus, as in "312+500", the mission id in place of the player level and the mission's name in
// place of the network's.
void MissionEditorControls::RefreshPlayerInfoIndicatorsImpl() {
    Mission* m = mission();
    if (!m) return;
    const int gold = GetCurrencyAmountInNodes(CurrencyType::Gold);
    const int bitcoins = GetCurrencyAmountInNodes(CurrencyType::Bitcoins);
    setText(currencyGoldLabel, ML::ToString(gold) + "+" + ML::ToString(m->rewardCurrency0));
    setText(currencyGoldMaxLabel, "max: " + ML::ToString(PlayerInfo::currencyMax_gold));
    if (currencyGoldPerc) currencyGoldPerc->setValue(share(gold, PlayerInfo::currencyMax_gold));
    setText(currencyBitcoinsLabel, ML::ToString(bitcoins) + "+" + ML::ToString(m->rewardCurrency1));
    setText(currencyBitcoinsMaxLabel, "max: " + ML::ToString(PlayerInfo::currencyMax_bitcoins));
    if (currencyBitcoinsPerc) currencyBitcoinsPerc->setValue(share(bitcoins, PlayerInfo::currencyMax_bitcoins));
    setText(currencyCreditsLabel, "+" + ML::ToString(m->rewardCurrency2));
    setText(playerLevelLabel, std::to_string(m->missionId));
    if (playerExpBar) playerExpBar->setValue(1);
    setText(networkNameLabel, m->missionName());
    setText(playerReputationLabel,
            ML::ToString(m->prerequisityReputation) + "+ (+" + ML::ToString(m->rewardReputation) + ")");
    // The first builder indicator gets the inactive sprite and the rest the locked one.
    for (size_t i = 0; i < buildersIndicators.size(); ++i)
        if (buildersIndicators[i])
            buildersIndicators[i]->setSprite(i == 0 ? inactiveBuilderSpriteName : lockerBuilderSpriteName);
    RefreshNumNodesLabel();
    NetNodeManager::RefreshAllLevelIndicators();
}

// The last argument is ignored. Each kind of blocker gives the same general message, and without a
// node to connect to nothing is built.
void MissionEditorControls::BuyAndBuildNewNodeImpl(NetNodeType nodeType, NodeConstructionBlocker constructionBlocker,
                                                   int) {
    if (constructionBlocker != NodeConstructionBlocker::None) {
        Ngui_GenericToastMessage::Display(ML::Text("toast_cannotBuildNode_generalError"), Toast::Error);
        return;
    }
    NetNode* parent = FindNodeToConnectNewNodeTo(nodeType);
    if (!parent) return;
    FreeNodeBuild::BuildNextTo(*parent, nodeType);
    if (!buildNodeSound.empty()) Audio::play(buildNodeSound);
    NguiWindowManager::HideWindow();
    // The new node may raise the storage limit of its type, so the maxima are refreshed after it
    // is built.
    RefreshStorageMaxima(nodeType);
}

// The result is not needed: the called function shows its own toast when the upgrade is blocked.
void MissionEditorControls::InstantUpgradeSelectedNodeImpl() {
    FreeNodeBuild::UpgradeSelectedAtOnce();
}

// Takes one level off a node above level 1, so a level 3 node becomes level 2 and stays selected;
// only a node at level 1 or below is removed from the network.
void MissionEditorControls::RemoveSelectedNodeConfirmed() {
    NetNode* node = selectedNode.get();
    if (!node) return;
    // Read now because the refresh below needs the type after the node may have left the network.
    const NetNodeType type = node->nodeType();
    if (node->levelRaw() > 1) {
        node->setLevel(node->levelRaw() - 1);
        node->setBuildTime(0);
        DeselectAllNetNodes();
        SelectNode(node, true);
    } else {
        // A refusal leaves the network and the open menu as they are.
        if (!NetNodeManager::CanRemoveNode(*node)) return;
        if (node->buildTime() > 0) NotificationManager::RequestNotificationsReplanning();
        if (nodeMenu) nodeMenu->Hide();
        node->RemoveFromNetwork();
    }
    RefreshStorageMaxima(type);
    NetworkNodesStateChanged();
    RefreshPlayerInfoIndicators();
}

// Asks for a new amount for the selected node. A Core holds two currencies in one number, so it
// gets two dialogs, money first and B-coins after; other nodes get one.
void MissionEditorControls::EditSelectedNodeCurrencyAmount() {
    NetNode* node = selectedNode.get();
    if (!node) return;
    // The dialogs answer later, when the node may be gone, so their callbacks check this Ref and
    // not the bare pointer.
    Ref<NetNode> target(node);
    const std::string level = std::to_string(node->level());
    if (node->nodeType() != NetNodeType::Core) {
        const std::string name = node->nodeTypeProperties ? node->nodeTypeProperties->name() : "";
        Ngui_ValueInputDialog::Display(
            "Resources on " + name + " Lvl" + level, std::to_string(node->missionEditorBuildTime),
            [target](const std::string& typed) {
                auto value = wholeNumber(typed);
                // Text that is not a whole number leaves the amount unchanged.
                if (!target || !value) return;
                target->missionEditorBuildTime = *value;
                RefreshPlayerInfoIndicators();
            },
            nullptr, true, "");
        return;
    }
    // Captures by value, so the money dialog can call it after this method has returned. The
    // amount is read when the dialog opens and thus includes the money just entered.
    auto bcoinsDialog = [target, level] {
        if (!target) return;
        Ngui_ValueInputDialog::Display(
            "Core Lvl" + level + " - BCoins", std::to_string(target->missionEditorBuildTime % kCoreGoldFactor),
            [target](const std::string& typed) {
                // With 1250 stored, typing 30 gives 30 + 1200 = 1230, and typing 130 gives 1330,
                // which reads as 13 gold and 30 B-coins.
                auto value = wholeNumber(typed);
                if (!target || !value) return;
                // B-coins of 100 or more carry into the gold part.
                target->missionEditorBuildTime =
                    *value + (target->missionEditorBuildTime / kCoreGoldFactor) * kCoreGoldFactor;
                RefreshPlayerInfoIndicators();
            },
            nullptr, true, "");
    };
    Ngui_ValueInputDialog::Display(
        "Core Lvl" + level + " - Money", std::to_string(node->missionEditorBuildTime / kCoreGoldFactor),
        [target, bcoinsDialog](const std::string& typed) {
            if (!target) return;
            // Replaces the gold part and keeps the B-coins: 1250 with 20 typed becomes 50 + 2000 =
            // 2050. Unreadable text keeps the old gold, and the B-coins dialog opens all the same.
            if (auto value = wholeNumber(typed))
                target->missionEditorBuildTime =
                    target->missionEditorBuildTime % kCoreGoldFactor + *value * kCoreGoldFactor;
            bcoinsDialog();
            RefreshPlayerInfoIndicators();
        },
        bcoinsDialog, false, "");
}

} // namespace zq
