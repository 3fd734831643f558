#pragma once
// The fight scene's controller: loading a target, the fixed step of 0.04 s with its phases and objectives, the
// queued player actions, replay playback, the running and final reports, and the hub of the fight's look and
// sound. Most operations are static and act on the one controller of the scene (`instance`); they dispatch to the
// virtual steps, which the tutorial fight controllers replace in part.
//
// Everything that decides the course of a fight reads only the replay frame and the recorded actions: amounts are
// floats advanced by the constant step, lists are walked by index in registry order.
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/protocol/NetRequestException.h"
#include "core/util/Tuples.h"
#include "fight/NetFightPhase.h"
#include "network/behaviour/FightAffiliation.h"
#include "network/behaviour/FightListeners.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Signal.h"
#include "programs/NetProgramType.h"
#include "shell/start/SceneControls.h"
#include "shell/start/SceneType.h"

namespace zq {

class NetNode;
class NetPacket;
class NetProgram;
class Label;
class Widget;
class ProgressBar;
class Material;
class Sprite;
class NetNodeSpecialFightProperties_Core;
class NetNodeSpecialFightProperties_Scanner;
class NetAI_Stealth;
class Ngui_Fight_ResultsTriangle;
class Ngui_Fight_VirusesInventory;
class Ngui_Fight_VirusesInventoryItem;
class Ngui_Fight_InstalledViruses;
class Ngui_Fight_MissionObjective;
class Ngui_Fight_OutcomeWindow;
class Ngui_Fight_OutcomeWindow_Mission;
class Ngui_Fight_OutcomeWindow_Training;
class Ngui_Fight_ReadmeWindow;
class Ngui_Universal_DelegateButton;
class TrackedTouch;
// Declared with the missions.
enum class MissionPopupMessageTrigger;

class NetFightControls : public SceneControls {
public:
    enum class FightMode : int32_t {
        Fight = 0,
        FightRevenge = 1,
        Mission = 2,
        Replay = 3,
        TestHack = 4,
        TestHackReplay = 5
    };

    // A line of a mission's chat script: trigger, delay in whole seconds, speaker, text.
    struct MissionChatLine {
        MissionPopupMessageTrigger trigger{};
        int delay = 0;
        std::string speaker;
        std::string text;
    };

    static constexpr float kNotStarted = 1e30f * 1e30f; // +infinity: the phase has not begun
    static constexpr float kPhaseOver = -1;
    static constexpr float fixedDeltaTime = 0.04f;

    // ---- static state of the fight ----
    // Share of the defender's currency and production at stake.
    static inline float inFightStorageCapacityMultiplier = 0.3f;
    static inline float maxViewingPhaseTime = 30.99f; // seconds
    static inline float timeViewingPhaseStarted = kNotStarted;
    static inline float stealthBarCapacity = 3600;
    static inline float stealthBarFillSpeed = 20; // per simulated second
    static inline float stealthBarAdditionalValue = 0;
    static inline float timeStealthPhaseStarted = kNotStarted;
    static inline float maxBrutePhaseTime = 180.99f; // seconds
    static inline float timeBrutePhaseStarted = kNotStarted;
    static inline NetNode* selectedNode = nullptr;
    static inline NetFightControls* instance = nullptr;
    // Reputation lead from which a win earns 1 reputation only; the server may set it.
    static inline int REP_DIFF_FOR_MINIMAL_REP_REWARD = 5000;
    // Scene values: the node materials of the attacker's side, of stunned and of wraithed nodes, and the pools
    // of the stun and wraith effects (empty: none).
    static inline std::shared_ptr<Material> attackerNodeMaterial;
    static inline std::shared_ptr<Material> stunnedNodeMaterial;
    static inline std::shared_ptr<Material> wraithedNodeMaterial;
    static inline std::string stunnedEfectParticlesPrefab;
    static inline std::string wraithedEfectParticlesPrefab;

    static NetFightPhase fightPhase() { return fightPhase_internal; }
    // Records the phase and switches the phase panels; SetPhase enters a phase with all its actions.
    static void setFightPhase(NetFightPhase phase);
    static bool stealthOnlyMission();

    // ---- objective amounts (set by the storages while they are drained) ----
    static float totalCoreDBCapacity() { return totalCoreDBCapacity_internal; }
    static void setTotalCoreDBCapacity(float v) { totalCoreDBCapacity_internal = v; }
    static float downloadedCoreDBAmount() { return downloadedCoreDBAmount_internal; }
    static void setDownloadedCoreDBAmount(float v);
    static float totalStoragesCapacity_Gold() { return totalStoragesCapacity_Gold_internal; }
    static void setTotalStoragesCapacity_Gold(float v) { totalStoragesCapacity_Gold_internal = v; }
    static float totalStoragesCapacity_BCoins() { return totalStoragesCapacity_BCoins_internal; }
    static void setTotalStoragesCapacity_BCoins(float v) { totalStoragesCapacity_BCoins_internal = v; }
    static float totalStoragesCapacity() {
        return totalStoragesCapacity_Gold_internal + totalStoragesCapacity_BCoins_internal;
    }
    static float downloadedGoldWithoutCore() { return downloadedGoldTotal_internal; }
    static void setDownloadedGoldWithoutCore(float v) { downloadedGoldTotal_internal = v; }
    static float downloadedBitcoinsWithoutCore() { return downloadedBitcoinsTotal_internal; }
    static void setDownloadedBitcoinsWithoutCore(float v) { downloadedBitcoinsTotal_internal = v; }
    static float downloadedStoragesAmount() { return downloadedStoragesAmount_internal; }
    static void setDownloadedStoragesAmount(float v);

    // ---- entry ----
    static void LoadFight(FightMode fightMode, int id, std::any misc = {});
    static void LoadFightFunctionality(FightMode fightMode, int id, Triplet<int, int, int> misc);

    // ---- the step and the player's actions ----
    void FixedStepTick();
    // Steps a list of packets on their way and drops the ones that arrived.
    static void StepPackets(std::vector<Ref<NetPacket>>& packets);
    // Every node is the attacker's and every storage among them is emptied.
    static bool AttackerTookEverything();
    static bool InstallVirus(NetProgramType programType, int level, NetNode* targetNode);
    static void UninstallProgram(NetProgram* program);
    static void VirusInventoryItemClicked(Ngui_Fight_VirusesInventoryItem* item);
    // A tap aimed at a node rather than at a point of the screen (the computer attacker's): it waits for the next
    // step like a tap, and replaces a waiting one.
    static void NodeTapped(NetNode& node);
    static void InstalledVirusesItemClicked(int index);
    static void RegisterActivePacket(NetPacket& packet);
    static void NetNodeSelected(NetNode* nn, bool showSelectEffect);
    static void DeselectAllNetNodes();
    static void RefreshInstalledPrograms();
    static void RefreshVirusesInventory();
    bool canSelectNodesDuringReplay() const { return replayPaused() || !replay_RecordedNodesSelection; }

    static void ReplayPlayback_NodeSelected(int nodeId);
    static void ReplayPlayback_NodeDeselected();
    static void ReplayPlayback_ProgramInstalled(int nodeId, int programId);
    static void ReplayPlayback_ProgramUninstalled(int nodeId, int slotId);
    static void ReplayPlayback_Ended();

    // ---- phases, stealth and scanners ----
    static void SetPhase(NetFightPhase phase);
    static void ReportStealthActivity(NetNode* incriminatedNode, float defaultVisibilityValue);
    static void NetNodesStealthAccessChanged(NetNode& netNode, bool access);
    static void ScannerDisabled(NetNode& scannerNode);
    static NetNodeSpecialFightProperties_Scanner* FindStrongestNearbyScanner(NetNode& from);
    static NetAI_Stealth* stealthAi();
    static void setStealthAi(NetAI_Stealth* ai);

    // ---- objectives ----
    static void UpdateFightProgress_NumAttackersNodes();
    void PotentialObjectiveFulfilled(const std::string& objectiveString);
    void AllObjectivesFulfilled();
    static void CheckForAttackersVictory();

    // ---- reports and ending ----
    void SendFightRunningReport();
    static void EndFight();
    // The back key: closes a question on screen; while the fight runs it ends the fight (EndFight); after the end,
    // when nothing is left to disconnect from, it goes back from the readme board to the outcome and leaves from
    // the outcome as the outcome's button does.
    static void BackKeyPressed();
    static void EndFightConfirmed();
    static SceneType GetSceneToGoTo();
    static void ProcessNetResult_CanLeaveSceneCallback(const std::string& res, const NetRequestException* exc,
                                                       const std::any& misc);
    static void ProcessNetResult_MissionOutcomeReport(const std::string& res, const NetRequestException* exc,
                                                      const std::any& misc);
    // The reputation a fight's end gives or takes: a third of the most at stake per completed objective, rounded
    // up; the most to lose when none is; 1 at most for a leader by REP_DIFF_FOR_MINIMAL_REP_REWARD or more.
    static int ReputationDelta(int completedObjectives, int attackerRep, int targetRep);
    // The success mask: Core 1, storages 2, occupation 4, Stealth 8, readme 16.
    int SuccessMask(bool inStealth, bool readme) const;
    // The figures the outcome report of a fight carries.
    struct OutcomeFigures {
        int attackSuccess = 0;
        int goldMainLoot = 0, bcMainLoot = 0, goldTotalLoot = 0, bcTotalLoot = 0;
        std::vector<int> nodeIds, nodeLootValues;
        std::vector<std::pair<NetProgramType, int>> usedPrograms;
    };
    // The outcome report's figures for the fight as it stands, ended in `phaseAtEnd`; `readme`: the attacker may
    // write the target's readme.
    OutcomeFigures OutcomeReportFigures(bool readme) const;

    // ---- presentation and listeners ----
    static void ShowAffiliationChangedEffect(NetNode& node);
    static void ShowDefendersEdgeHighlights();
    static void HighlightNeighboringNetNodes(NetNode& node, int targetAffiliationMask);
    static void UnhighlightAllNetNodes();
    static void HideAllEdgeHighlights();
    void ShowMissionChatMessage(int msgId);
    void ShowTriggerBasedMissionChatMessage(MissionPopupMessageTrigger trig);
    static void RegisterNodesAffiliationChangeListener(NodesAffiliationChangeListener* listener);
    static void DeregisterNodesAffiliationChangeListener(NodesAffiliationChangeListener* listener);
    static void RegisterInstalledProgramsUpdateListener(InstalledProgramsUpdateListener* listener);
    static void DeregisterInstalledProgramsUpdateListener(InstalledProgramsUpdateListener* listener);
    static void NetNodesAffiliationChanged(NetNode& netNode, FightAffiliation prevAffil);
    static void InstalledProgramsUpdated(NetNode& node);
    static void PlaySound(const std::string& name);
    // Effects come from pools named after the fight's effect pool and the effect.
    static std::string EffectPoolName(const std::string& effect);
    // An effect of the scene's table, or any pool of that name.
    static void SpawnNodeEffect(const std::string& effect, NetNode& node);
    void SpawnSelectEffect(NetNode& node);
    void SpawnAccessEffect(NetNode& node);

    // Sounds the storages play when a drain starts and when they are empty.
    static const std::string& downloadedGoldSound();
    static const std::string& downloadedBCoinsSound();
    static const std::string& downloadedCoreSound();
    static const std::string& startedDownloadingGoldSound();
    static const std::string& startedDownloadingBCoinsSound();
    static const std::string& startedDownloadingCoreSound();

    // ---- loading ----
    // Builds the fight from a reply text (replays: with the delimiters already turned back). Throws ParseError
    // for a reply the fight cannot be built from.
    void PrepareNet(const std::string& inData);
    void ProcessNetResult_GetUsersNet(const std::string& res, const NetRequestException* exc);
    void ProcessNetResult_GetMission(const std::string& res, const NetRequestException* exc);
    void ProcessNetResult_GetFightReplay(const std::string& res, const NetRequestException* exc);
    // Steps the clock alone to where a replay's playback begins, applying the events that come due.
    void StartPlayback();

    // ---- instance state ----
    bool sceneReady = false;
    NetNodeSpecialFightProperties_Core* coreStorageProperties = nullptr;
    std::map<NetProgramType, int> numProgramsAtStart;
    std::string fallbackUpdatedProgramsCountsString = "3,0;";
    std::vector<std::pair<std::string, Ref<Ngui_Fight_MissionObjective>>> missionObjectives;
    std::vector<std::pair<std::string, Ref<Ngui_Fight_MissionObjective>>> missionStealthObjectives;
    std::string missionModifiers;
    bool viewingTimerEnabled = true;
    bool stealthTimerEnabled = true;
    bool bruteTimerEnabled = true;
    bool playerProgramsForbidden = false;
    bool stealthOnly = false;
    std::vector<MissionChatLine> missionChat;
    int nextMissionChatMessageId = 0;
    std::vector<std::pair<NetNode*, NetNodeSpecialFightProperties_Scanner*>> scannersInfluence;
    float goldAtStake = 0;
    float bcoinsAtStake = 0;

    // The waiting actions: at most one of each kind; a newer one replaces the waiting one.
    std::shared_ptr<TrackedTouch> clickToRegisterInFixedStep;
    Ref<NetNode> nodeTapToRegisterInFixedStep;
    Ref<Ngui_Fight_VirusesInventoryItem> progToInstallInFixedStep;
    // The program whose slot was tapped: the node's step may shift the list before the uninstallation is taken.
    std::weak_ptr<NetProgram> progToUninstallInFixedStep;
    // The packets travelling in this fight, oldest first; emptied when a fight scene starts.
    static inline std::vector<Ref<NetPacket>> activePackets;
    int replaySpeed = 1;
    bool replayPaused() const { return replayPaused_; }
    void setReplayPaused(bool paused);
    // The speed button: 1, 2, 4, 1, ...
    void CycleReplaySpeed();
    bool replayPauseButtonClicked = false;
    int replay_lastSelectedNodeid = 0;
    bool replay_RecordedNodesSelection = true;

    bool resultsInfoDirty = true;
    bool somethingNewFromLastFightSynch = true;
    int programsSizeUsedDuringLastFightSynch = 0;
    bool endFightAlreadyConfirmed = false;
    std::optional<bool> fightWasWon;
    NetFightPhase phaseAtEnd = NetFightPhase::Viewing;
    // Runs once as the fight enters Ended (a replay too), before anything is settled, with `phaseAtEnd` set.
    Signal<> fightEnded;

    bool viewingTimeRunningOutAlarm1Instantiated = false;
    bool viewingTimeRunningOutAlarm2Instantiated = false;
    bool viewingTimeRunningOutAlarm3Instantiated = false;
    bool bruteTimeRunningOutAlarmInstantiated = false;
    int bruteMusicVariantChosen = -1;

    std::vector<NodesAffiliationChangeListener*> nodesAffiliationChangeListeners;
    std::vector<InstalledProgramsUpdateListener*> installedProgramsUpdateListeners;

    // ---- scene values ----
    Ref<Ngui_Fight_ResultsTriangle> resultsTriangle;
    Ref<Ngui_Fight_VirusesInventory> virusesInventory;
    Ref<Ngui_Fight_InstalledViruses> installedViruses;
    Ref<Ngui_Fight_OutcomeWindow> fightOutcomeWindow;
    Ref<Ngui_Fight_OutcomeWindow_Mission> fightOutcomeWindow_mission;
    Ref<Ngui_Fight_OutcomeWindow_Training> fightOutcomeWindow_training;
    Ref<Ngui_Fight_ReadmeWindow> fightReadmeWindow;
    Ref<Label> netNameLabel, netLevelLabel, goldLootLabel, bcoinsLootLabel, replayAttackerLabel;
    Ref<Widget> goldLootSymbol, bcoinsLootSymbol, levelDisplay, missionIconHolder;
    Ref<Widget> regularFightHud, missionFightHud, missionObjectivesParent, testHackIndicator, readmeTimeGO;
    Ref<Widget> viewingPanel, stealthPanel, brutePanel;
    Ref<ProgressBar> stealthProgress1, stealthProgress2, experienceBar;
    // The Brute phase's time left, as a share of its whole length.
    Ref<ProgressBar> bruteProgress;
    Ref<Label> viewingTimeLabel, stealthValueLabel, bruteTimeLabel;
    Ref<Ngui_Universal_DelegateButton> replaySpeedButton, replayPauseButton;
    Ref<Sprite> replaySpeedButtonSprite, replayPauseButtonSprite;
    float missionObjectivesOffset = 30;
    // Node effects by name ("affiliationChangedToAttacker", "affiliationChangedToDefender", "nodeSelectedEffect",
    // "accessGrantedEffect"), each returning to its pool after its own delay.
    std::map<std::string, Engine::Template> nodeEffects;
    // Alarms by name ("viewingTimeRunningOutAlarm1" .. "3", "bruteStartAlarm", "bruteTimeRunningOutAlarm"), made under
    // the camera.
    std::map<std::string, Engine::Template> alarms;
    // The template of a mission objective line.
    Engine::Template missionObjectiveTemplate;
    // Seconds before the end of Brute at which its alarm shows.
    float bruteTimeRunningOutAlarmDelay = 10;

    std::string replayPauseSprite = "replay_pause", replayPlaySprite = "replay_play",
                replayStoppedSprite = "replay_stop";
    std::string replaySpeed_1 = "replay_1x", replaySpeed_2 = "replay_2x", replaySpeed_4 = "replay_4x";
    std::string selectNodeSound, affiliationChangedSound_ToAttacker, affiliationChangedSound_ToDefender,
        stealthAccessChangedSound_ToAttacker;
    std::string objectiveAccomplishedSound, stealthStartSound, bruteStartSound, fightEndedDueToTimerSound,
        fightWonSound, fightLostSound;
    std::string downloadedGoldSound_Inspector, downloadedBCoinsSound_Inspector, downloadedCoreSound_Inspector,
        startedDownloadingGoldSound_Inspector, startedDownloadingBCoinsSound_Inspector,
        startedDownloadingCoreSound_Inspector;
    std::string stealthMusic_clipName = "Music_Fight_Stealth_01";
    std::string earlyBruteMusicVar1_clipName = "Music_Fight_Brute_var1_partA";
    std::string lateBruteMusicVar1_clipName = "Music_Fight_Brute_var1_partB";
    std::string earlyBruteMusicVar2_clipName = "Music_Fight_Brute_var2_partA";
    std::string lateBruteMusicVar2_clipName = "Music_Fight_Brute_var2_partB";
    std::string outcomeMusic_clipName = "Music_Fight_Outcome_01";
    std::string runningSoundIon, runningSoundWorms, runningSoundTurret;

    const std::string& earlyBruteMusic_clipName();
    const std::string& lateBruteMusic_clipName();

protected:
    void onCreate() override;
    void start() override;
    void frame() override;
    void fixedStep() override;
    void onDestroy() override;

    // Each fight starts from the same statics, whatever ran before it.
    void resetFightStatics();

    // One step of what moves in a fight: the recorder's clock, the programs' shared state, the nodes and the packets.
    void StepFightObjects();

    // The overridable steps; the tutorial fight controllers replace some of them.
    virtual void EndFightConfirmedImpl(std::optional<bool>& fightWasWon);
    virtual void CheckForAttackersVictoryImpl();
    virtual void NetNodesAffiliationChangedImpl(NetNode& netNode, FightAffiliation prevAffil);
    virtual bool InstallVirusImpl(NetProgramType programType, int level, NetNode* targetNode);
    virtual void UninstallProgramImpl(NetProgram* program);

private:
    static inline NetFightPhase fightPhase_internal = NetFightPhase::Viewing;
    static inline float totalCoreDBCapacity_internal = 0;
    static inline float downloadedCoreDBAmount_internal = 0;
    static inline float totalStoragesCapacity_Gold_internal = 0;
    static inline float totalStoragesCapacity_BCoins_internal = 0;
    static inline float downloadedGoldTotal_internal = 0;
    static inline float downloadedBitcoinsTotal_internal = 0;
    static inline float downloadedStoragesAmount_internal = 0;
    static inline NetAI_Stealth* stealthAi_internal = nullptr;

    void applyLiveActions();
    void applyTap(bool record);
    void stepPhaseTimers();
    float stealthBarValue() const;
    void refreshResultsDisplay();
    void putLootAtStake();
    void putMissionStorages();
    void prepareProgramStock(const std::vector<std::string>& sections);
    void computeScannerCover();
    void setLootLabelsAlpha(float alpha);
    // The loot of a currency as the player will have it: a mission pays at most what is left of its loot over all
    // attempts, however much its nodes hold; a hack pays what was downloaded.
    static float lootPaid(float downloaded, bool gold);
    void showAlarm(const std::string& which);
    void stopRunningSounds();
    void programUseCheck();
    Routine missionChatRoutine(int msgId, float delay);
    // The loot figures of the reports, from the nodes in registry order (the mask and programs left out).
    OutcomeFigures ComputeLoot() const;
    std::vector<std::pair<NetProgramType, int>> UsedPrograms() const;

    void createMissionObjectives(const std::string& objectivesText);
    Ref<Ngui_Fight_MissionObjective> MakeMissionObjective(float height, const std::string& objective);
    bool prepareOrFail(const std::string& reply);

    Connection focusConnection_;
    bool replayPaused_ = false;
    bool buildingNet_ = false;
    int shownViewingSeconds_ = -1, shownBruteSeconds_ = -1, shownStealthValue_ = -1;
    bool missionStoragesEmpty_ = false;
    bool escapeThisFrame_ = false;
};

} // namespace zq
