#pragma once
// The controller of the scene in which the player edits their own network: the load of the player's state, the
// selection, the head-up display, and every edit (build, upgrade, finish, cancel, remove, connect, rebuild).
// Edits change the local model first and then tell the server; a failed reply returns to the start scene, whose
// next load brings back the server's state. The tutorial, preview, peeking and makers' controllers derive from
// it and replace the virtual steps below; the static entry points always dispatch to the live instance.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/state/CurrencyType.h"
#include "core/util/DelimitedText.h"
#include "network/model/NodeBlockers.h"
#include "network/tables/NetNodeType.h"
#include "platform/scene/Curve.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"
#include "shell/input/TouchTracker.h"
#include "shell/start/SceneControls.h"

namespace zq {

class CameraManipulation_final01;
class Label;
class NetNode;
class NetRequestException;
class NguiWindow;
class Ngui_Administration_BuyBuilderButton;
class Ngui_Administration_FillStoragesWindow;
class Ngui_Administration_NodeInfoWindow;
class Ngui_Administration_NodeMenu;
class Ngui_Administration_NodeUpgradeWindow;
class Ngui_Administration_NodesShopWindow;
class Ngui_Administration_PlayerStatsWindow;
class Ngui_Administration_PromotedDemotedWindow;
class Ngui_Administration_RemainingShieldIndicator;
class Ngui_Administration_SpecialOffer01Window;
class Ngui_Universal_DelegateButton;
class SceneObject;
class ProgressBar;
class Sprite;

class NetAdministrationControls : public SceneControls {
public:
    enum class EditState { View = 0, EditConnection = 1, EditMode = 2, EditMode_EditConnection = 3 };
    enum class ReopenAfterReturning { None = 0, Hacks = 1, Defenses = 2 };

    // Network text taken when rebuild mode was entered.
    static inline std::string topologyBeforeEditMode;
    static inline EditState editState = EditState::View;
    // The touch that drags a new connection; the layout follows its screen position.
    static inline TrackedTouchPtr connectionCreatingDragTouch;
    // The node at which the running connection drag started; the layout reads it. None without a drag.
    static inline Ref<NetNode> draggedNetNode;
    static inline NetAdministrationControls* instance = nullptr;
    static inline Ref<NetNode> selectedNode;
    static inline Ref<NetNode> nodeWhereDragStarted;
    // The latest press on the view and the node under it as it began.
    static inline TrackedTouchPtr pressedTouch;
    static inline Ref<NetNode> nodeUnderPress;
    static inline bool somethingNewInNodesInventory = true;
    // A node creation awaits its reply: no structural edit and no upload until it arrives.
    static inline bool netManipulationDisabled = false;
    static inline int numTimesAdministrationVisited = 0;
    // The node table was fetched again because the network outgrew it, and no load has succeeded since.
    static inline bool nodeTableRefetched = false;
    static inline ReopenAfterReturning reopenAfterReturning = ReopenAfterReturning::None;
    // Real seconds since start before which no rating or follow-us popup comes.
    static inline double nearestTimeForNextPopup = 180;

    // Uploads are sent only while this holds: outside rebuild mode. Follows every change of the edit state.
    static inline bool canSaveNet = true;

    // The next run of the game starts out of every edit, with no drag and no visit counted.
    static void ResetRun();

    static bool editModeActive() {
        return editState == EditState::EditMode || editState == EditState::EditMode_EditConnection;
    }
    static void setEditState(EditState state) {
        editState = state;
        canSaveNet = state == EditState::View || state == EditState::EditConnection;
    }

    // Head-up display, set by the scene.
    Ref<SceneObject> administrationUiRoot;
    Ref<Ngui_Administration_NodeMenu> nodeMenu;
    Ref<Label> networkNameLabel, selectedNodeLabel;
    Ref<ProgressBar> currencyGoldPerc, currencyBitcoinsPerc;
    Ref<Label> currencyGoldLabel, currencyGoldMaxLabel, currencyBitcoinsLabel, currencyBitcoinsMaxLabel,
        currencyCreditsLabel, playerLevelLabel, playerReputationLabel, numNodesLabel;
    Ref<ProgressBar> playerExpBar;
    Ref<Ngui_Administration_BuyBuilderButton> buyBuildersButton;
    std::vector<Ref<Sprite>> buildersIndicators;
    std::string activeBuilderSpriteName = "builders_counter_box_full";
    std::string inactiveBuilderSpriteName = "builders_counter_box_empty";
    std::string lockerBuilderSpriteName = "builders_counter_box_locked";
    Ref<Ngui_Administration_RemainingShieldIndicator> remainingShieldIndicator;
    Ref<SceneObject> somethingNewInNodesInventoryIndicator, nguiProgramsButton, openChatButton;

    // Windows, set by the scene. Those without a class of their own yet are plain windows.
    Ref<NguiWindow> compilerWindow_inspector, evolverWindow_inspector;
    Ref<Ngui_Administration_NodeInfoWindow> nodeInfoWindow_inspector;
    Ref<Ngui_Administration_NodeUpgradeWindow> nodeUpgradeWindow_inspector;
    Ref<NguiWindow> programInfoWindow_inspector, programUpgradeWindow_inspector, consoleWindow_inspector;
    Ref<Ngui_Administration_NodesShopWindow> nodesShopWindow_inspector;
    Ref<NguiWindow> readmeWindow_inspector, readmeAccessWindow_inspector, friendlyHackGeneratorWindow_inspector,
        friendlyHackReaderWindow_inspector, easterReaderWindow_inspector;
    Ref<Ngui_Administration_FillStoragesWindow> fillStoragesWindow_inspector;
    Ref<Ngui_Administration_PlayerStatsWindow> playerStatsWindow_inspector;
    Ref<Ngui_Administration_PromotedDemotedWindow> promotedDemotedWindow_inspector;
    Ref<NguiWindow> friendsLogsWindow_inspector;
    Ref<Ngui_Administration_SpecialOffer01Window> specialOffer01Window_inspector;
    Ref<NguiWindow> aiProgramWindow_inspector, betaReportWindow_inspector;

    Engine::Template nodeSelectedEffect, creditsPurchasedEffect;

    // Rebuild mode, set by the scene.
    Ref<Ngui_Universal_DelegateButton> editModeButton_edit, editModeButton_save, editModeButton_cancel,
        editModeButton_disconnectAll;
    Ref<SceneObject> inEditModeButtons;
    Ref<Sprite> saveButtonBackground;
    std::vector<Ref<SceneObject>> uiToHideInEditMode;
    std::string saveButtonEnabledBackground = "button_cornered_red";
    std::string saveButtonDisabledBackground = "button_cornered_black";

    // Sound names, set by the scene.
    std::string buildNodeSound, upgradeNodeSound, nodeBuilding_oneBuilderSound, nodeBuilding_moreBuildersSound,
        connectionEditSound_start, connectionEditSound_cancel, connectionEditSound_create, connectionEditSound_remove,
        connectionEditSound_error, currencyCollectSound_gold, currencyCollectSound_bitcoins;

    bool netReady = false;
    Ref<CameraManipulation_final01> cameraControl;
    bool missionMessagesChecked = false;
    RoutineHandle missionMessagesAfterEvolutionRoutine;
    RoutineHandle runningGoldCounter, runningBCCounter;
    int currencyUIUpdate_Gold_LastVal = -1;
    int currencyUIUpdate_BC_LastVal = -1;
    // How a currency counter runs to a new amount: the share of the way over the share of its time, and the
    // seconds it takes (set by the scene).
    Curve currencyUIUpdateAnimCurve = Curve::linear(0, 0, 1, 1);
    float currencyUIUpdateDuration = 0.35f;

    bool changesMadeInEditMode() const { return changesMadeInEditMode_; }
    void setChangesMadeInEditMode(bool value);

    // The window the framework maps each administration window type onto.
    static NguiWindow* nodeInfoWindow();
    static NguiWindow* nodeUpgradeWindow();
    static Ngui_Administration_NodesShopWindow* nodesShopWindow();
    static NguiWindow* fillStoragesWindow();
    static NguiWindow* playerStatsWindow();
    static NguiWindow* promotedDemotedWindow();
    static NguiWindow* specialOffer01Window();
    static NguiWindow* betaReportWindow();
    static NguiWindow* GetWindow(int windowType);

    // Selection and head-up display.
    static void SelectNode(NetNode* node, bool playSelectSound);
    static void DeselectAllNetNodes();
    // The node a tap at a screen point (pixels) is meant for, if any.
    static NetNode* NodeTappedAt(glm::vec2 at);
    // A tap on the network: takes what the node there has produced, or selects it, or closes the menu on open
    // ground.
    void TappedOnTheNetwork(glm::vec2 at);
    void DeselectAllNetNodesFunctionality();
    static void RefreshPlayerInfoIndicators();
    // After a node of this type was built, upgraded or removed: the storage maxima it holds (the Core both,
    // a Database gold, a B-coin Mixer B-coins) and, when it holds one, the indicators.
    static void RefreshStorageMaxima(NetNodeType type);
    static void NetworkNodesStateChanged();
    static void UpdateUIElementsVisibility();
    static void NodesInventoryViewed();
    static void DisplayCreditsPurchasedEffect();
    // Plays an effect at a node from the pool "generalNodeFx"; nothing for an empty template.
    static void SpawnNodeEffect(const Engine::Template& effectTemplate, NetNode& node);
    static std::string GetCurrencyCollectSound(CurrencyType currencyType);

    // The load (also the readers of programs and queue in edit replies).
    void ProcessNetResult_GetUsersNet(const std::string& res, const NetRequestException* exc, const std::any& misc);
    static void RefreshAllProgramInfos(const std::string& programsInfos, const std::string& queuesInfos);
    // The programs and queue of a reply to another request (an AI program's revival, an edit of an AI node): as
    // the load when no local change waits to be sent. A waiting change is kept: only the AI programs' records are
    // taken, the rest of the stock stays, and the change goes out as it would have, against what the reply says
    // the server holds.
    static void RefreshProgramInfosOfReply(const std::string& programsInfos, const std::string& queuesInfos);
    // The player record of a load reply, its fields in the reply's order (`kRecordGold`, ...); ParseError when the
    // reply holds none.
    static DelimitedText PlayerRecordOf(const std::string& loadReply);
    static constexpr size_t kRecordGold = 2, kRecordBitcoins = 3, kRecordCredits = 4, kRecordBuilders = 10;

    // Building.
    static void BuyAndBuildNewNode(NetNodeType nodeType, NodeConstructionBlocker constructionBlocker);
    static bool CanCreateNeighbor(NetNode& where, NetNodeType what);
    static void ProcessNetResult_CreateNewNode(const std::string& res, const NetRequestException* exc,
                                               const std::any& misc);
    static int GetFreeBuildingThreadsCount();
    static void NumberOfBuildersChanged(NetNode& node, int numBuildersNow);

    // Upgrading, finishing, cancelling and removing.
    static void UpgradeSelectedNode();
    static void InstantUpgradeSelectedNode();
    static void FinishBuildingSelectedNode();
    static void FinishBuildingNode(NetNode* targetNode);
    static void ConfirmFinishBuildingNode(NetNode* targetNode);
    static void CancelNodeUpgrade();
    static void RemoveSelectedNode();
    static void ProcessNetResult_UpgradeNode(const std::string& res, const NetRequestException* exc,
                                             const std::any& misc);
    static void ProcessNetResult_InstantUpgradeNode(const std::string& res, const NetRequestException* exc,
                                                    const std::any& misc);
    static void ProcessNetResult_FinishBuildingNode(const std::string& res, const NetRequestException* exc,
                                                    const std::any& misc);
    static void ProcessNetResult_CancelNodeUpgrade(const std::string& res, const NetRequestException* exc,
                                                   const std::any& misc);
    static void ProcessNetResult_DeleteNode(const std::string& res, const NetRequestException* exc,
                                            const std::any& misc);

    // Connections and rebuild mode.
    static NodeConnectionCreationBlocker GetConnectionCreationBlocker(NetNode& nnA, NetNode& nnB);
    static bool CanCreateConnection(NetNode& nnA, NetNode& nnB) {
        return GetConnectionCreationBlocker(nnA, nnB) == NodeConnectionCreationBlocker::None;
    }
    static NodeConnectionRemovalBlocker GetConnectionRemovalBlocker(NetNode& nnA, NetNode& nnB);
    static bool CanRemoveConnection(NetNode& nnA, NetNode& nnB) {
        return GetConnectionRemovalBlocker(nnA, nnB) == NodeConnectionRemovalBlocker::None;
    }
    static void CreateConnection(NetNode* nnA, NetNode* nnB);
    static void RemoveConnection(NetNode* nnA, NetNode* nnB);
    void EnableEditMode();
    void SaveNetAndDisableEditMode();
    void DiscardChangesAndDisableEditMode();
    void DisableEditMode();
    static void EditMode_DisconnectSelectedNode();
    bool ValidaNetworkTopology(bool displayErrorDialogs);
    void UpdateEditModeUI();

    // Moves the view as little as it takes to show a node where it settles, with its menu, its callouts and its
    // label clear of the head-up display's rows and the screen's sides (a node the player has just bought).
    static void BringIntoView(const NetNode& node);
    // Around a node's middle on the screen, in pixels of the reference height: its ring menu (discs of 68 at a
    // radius of 134, their captions beside them) at either side, its build callout above, its label and the lower
    // discs below; and the margin kept at the screen's sides.
    static constexpr float kMenuReachSide = 190, kMenuReachUp = 190, kMenuReachDown = 180, kMenuSideMargin = 16;

    // Mission messages and the rating popup.
    static void CheckNewUnlockedMissionsAndDeliverMissionMessages(float delay);
    static void CheckNewUnlockedMissionsAndDeliverMissionMessages_programEvolvement(float delay);
    void PossibleRateGamePopup();

protected:
    // Overridable steps, in the order the derived controllers know them.
    virtual void NetworkNodesStateChangedImpl();
    virtual void RefreshPlayerInfoIndicatorsImpl();
    virtual void SelectedNodeDeselected() {}
    virtual Routine CheckAndDeliverMissionMessages(float delayBefore);
    virtual bool TryCollectCurrency(NetNode& node);
    virtual void StartedEditingConnectionBetweenNodes(NetNode* nnA);
    virtual void FinishedEditingConnectionBetweenNodes(NetNode* nnB);
    virtual void SelectNodeImpl(NetNode* node, bool playSelectSound);
    virtual void DeselectAllNetNodesImpl();
    virtual void CreateConnectionImpl(NetNode* nnA, NetNode* nnB);
    virtual void CancelSelectedNodeUpgradeConfirmed();
    virtual void RemoveSelectedNodeConfirmed();
    virtual void FinishBuildingNodeImpl(NetNode* targetNode);
    virtual void BuyAndBuildNewNodeImpl(NetNodeType nodeType, NodeConstructionBlocker constructionBlocker,
                                        int inTutorialGlobalPhaseIdentifier);
    virtual NetNode* FindNodeToConnectNewNodeTo(NetNodeType newNodeType);
    virtual void UpgradeSelectedNodeImpl(int inTutorialGlobalPhaseIdentifier);
    virtual void InstantUpgradeSelectedNodeImpl();
    virtual void ConfirmInstantUpgradeSelectedNode(int upgradeCurrencyPrice, CurrencyType upgradeCurrencyType,
                                                   int creditsPrice);
    // The count of nodes beside the Core's limit for them, red once the limit is reached.
    void RefreshNumNodesLabel();
    // Sends the load; its reply takes the balances and builders only where nothing changed them meanwhile.
    void SendLoad();

    void onCreate() override;
    void start() override;
    void frame() override;
    void onDestroy() override;

private:
    Routine UpdateCurrencyCounter(bool gold);
    void ShowDisconnectAllPrompt();

    bool changesMadeInEditMode_ = false;
    // The counts of changes of the balances (by currency) and of the builders when the load went out.
    std::array<int, 3> balanceChangesWhenLoadSent_{};
    int builderChangesWhenLoadSent_ = 0;
};

} // namespace zq
