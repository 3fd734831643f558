// Running reports, the one road to the end of a fight, and the outcome reports.
#include <cmath>

#include "core/protocol/NetRequest.h"
#include "core/state/EconomyUtils.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "fight/AttackInfo.h"
#include "fight/NetFightControls.h"
#include "fight/Ngui_Fight_OutcomeWindow.h"
#include "fight/Ngui_Fight_ResultsTriangle.h"
#include "fight/ReplayRecorder.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/behaviour/NetNodeSpecialFightProperties.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/device/Analytics.h"
#include "platform/scene/Engine.h"
#include "programs/NetProgram.h"
#include "programs/NetProgramManager.h"
#include "programs/NetProgramSettings.h"
#include "shell/start/AutomaticPlatformServiceLinker.h"
#include "shell/start/SceneInfo.h"
#include "shell/start/VersionCheck.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/NguiWindowManager.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "world/Globe_Country.h"
#include "world/GoalManager.h"
#include "world/Mission.h"
#include "world/MissionLog.h"
#include "world/MissionManager.h"
#include "world/TutorialManager.h"

namespace zq {

// Caps downloaded loot at what the mission can still pay. Outside a mission the amount comes back
// unchanged. Inside one, the loot already in the mission's log is taken from its maximum: with a
// maximum of 500, 350 logged and 200 downloaded, 150 is returned. A missing log counts as nothing
// looted yet.
float NetFightControls::lootPaid(float downloaded, bool gold) {
    const Mission* m = AttackInfo::mission.get();
    if (!AttackInfo::isMission || !m) return downloaded;
    MissionManager::MissionLogPtr log = MissionManager::GetLogForMission(m->missionId);
    const int left =
        gold ? m->maxLoot_money - (log ? log->goldLooted : 0) : m->maxLoot_bcoins - (log ? log->bcoinsLooted : 0);
    // The inner max keeps a log that already exceeds the maximum from giving negative loot: a
    // maximum of 500 with 600 logged yields 0.
    return std::min(downloaded, static_cast<float>(std::max(left, 0)));
}

namespace {

// Halves go to the even neighbour under the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
// The reported figures and the ones shown in the outcome windows both go through here, so a change
// moves both.
int roundHalfEven(float v) {
    return static_cast<int>(std::nearbyint(v));
}

// Yields null when the node's special properties are of another class, so callers test the result
// instead of the node type. The node's fightCtrl must exist, as it is dereferenced unchecked.
template <class T> T* storageOf(NetNode& nn) {
    return dynamic_cast<T*>(nn.fightCtrl->specialProps.get());
}

// Joins replay, node types and program types versions in that order, so 3, 12 and 8 become
// "3,12,8". Both the running report and the outcome report send this text.
std::string versionText() {
    return std::to_string(VersionCheck::replayVersion) + "," + std::to_string(Persistence::GetNodeTypesVersion()) +
           "," + std::to_string(Persistence::GetProgramTypesVersion());
}

// Levels count from 1 while the size table counts from 0, so level 3 reads entry 2. Unknown types
// and levels outside the table weigh 0, which leaves them out of the used size sums.
int programSizeAt(NetProgramType type, int level) {
    const auto* props = NetProgramTypeMethods::GetProgramProperties(type);
    if (!props || level < 1 || static_cast<size_t>(level) > props->size.size()) return 0;
    return props->size[static_cast<size_t>(level - 1)];
}
} // namespace

// Each condition owns one bit, so they combine freely: core and network objectives completed
// during stealth give 1 + 4 + 8 = 13. Without a results triangle the three objective bits stay
// clear, but the other two can still be set.
int NetFightControls::SuccessMask(bool inStealth, bool readme) const {
    int mask = 0;
    if (auto* tri = resultsTriangle.get()) {
        if (tri->CoreDBDownloadObjectiveCompleted()) mask |= 1;
        if (tri->StoragesDownloadObjectiveCompleted()) mask |= 2;
        if (tri->NetworkOccupationObjectiveCompleted()) mask |= 4;
    }
    if (inStealth) mask |= 8;
    if (readme) mask |= 16;
    return mask;
}

NetFightControls::OutcomeFigures NetFightControls::OutcomeReportFigures(bool readme) const {
    OutcomeFigures f = ComputeLoot();
    // By the time the outcome is reported the current phase is already Ended, so the stealth bit
    // has to come from the phase saved when settling began.
    f.attackSuccess = SuccessMask(phaseAtEnd == NetFightPhase::Stealth, readme);
    f.usedPrograms = UsedPrograms();
    return f;
}

// Reads the loot from the nodes' storages without changing them, so running reports may call it
// repeatedly during the fight. Main loot covers core, databases and mixers; farms and mines are
// listed node by node and enter only the totals.
NetFightControls::OutcomeFigures NetFightControls::ComputeLoot() const {
    OutcomeFigures f;
    float goldMain = 0, bcMain = 0;
    int farms = 0, mines = 0;
    for (auto& ref : NetNodeManager::allNodes) {
        NetNode* nn = ref.get();
        if (!nn) continue;
        const NetNodeType t = nn->nodeType();
        if (t == NetNodeType::Core) {
            // The core holds gold and bitcoins at once and is read through its own two getters.
            // The continue keeps it out of the single-resource handling below.
            if (auto* core = storageOf<NetNodeSpecialFightProperties_Core>(*nn)) {
                goldMain += core->GetAmountOfDataDownloaded_Gold();
                bcMain += core->GetAmountOfDataDownloaded_Bitcoin();
            }
            continue;
        }
        auto* s = storageOf<NetNodeSpecialFightProperties_NodeWithDownloadableStorage>(*nn);
        if (!s) continue;
        if (t == NetNodeType::Database) goldMain += s->GetAmountOfDataDownloaded();
        if (t == NetNodeType::BitcoinMixer) bcMain += s->GetAmountOfDataDownloaded();
        if (t == NetNodeType::Farm || t == NetNodeType::BitcoinMine) {
            // Farm and mine loot is rounded per node before it is added up, so the totals contain
            // exactly the values listed for the nodes. Amounts of 2.5 and 3.5 are listed as 2 and
            // 4 and add 6.
            const int value = roundHalfEven(s->GetAmountOfDataDownloaded());
            f.nodeIds.push_back(nn->serverId);
            // Pushed together with the server id above, so both lists keep the same length and an
            // index means the same node in each.
            f.nodeLootValues.push_back(value);
            (t == NetNodeType::Farm ? farms : mines) += value;
        }
    }
    f.goldMainLoot = roundHalfEven(goldMain);
    f.bcMainLoot = roundHalfEven(bcMain);
    // Rounds the unrounded main sum plus the whole farm values. With 10.4 main gold and farms
    // worth 6, the main loot is 10 and the total 16.
    f.goldTotalLoot = roundHalfEven(goldMain + static_cast<float>(farms));
    f.bcTotalLoot = roundHalfEven(bcMain + static_cast<float>(mines));
    return f;
}

// Use is the drop in compiled stock since the start: 5 at the start and 3 left means 2 used. A
// type missing from the start counts begins at 0, so its figure can be zero or negative, and
// readers that want real use must filter it.
std::vector<std::pair<NetProgramType, int>> NetFightControls::UsedPrograms() const {
    std::vector<std::pair<NetProgramType, int>> used;
    for (const auto& rec : NetProgramManager::GetCompiledProgramsList()) {
        auto it = numProgramsAtStart.find(rec->programType);
        const int start = it == numProgramsAtStart.end() ? 0 : it->second;
        used.emplace_back(rec->programType, start - rec->numberCompiled());
    }
    return used;
}

// Sends an interim report only during the Stealth and Brute phases of a fight that is no tutorial,
// mission or replay. It needs somethingNewFromLastFightSynch to be set, and stops once all three
// objectives are completed.
void NetFightControls::SendFightRunningReport() {
    const NetFightPhase phase = fightPhase();
    if (phase == NetFightPhase::Viewing || phase == NetFightPhase::Ended) return;
    if (SceneTypeMethods::IsTutorial(SceneInfo::GetSceneType()) || AttackInfo::isMission || AttackInfo::isReplay)
        return;
    if (!somethingNewFromLastFightSynch) return;
    if (auto* tri = resultsTriangle.get(); tri && tri->NumObjectiveCompleted() == 3) return;

    const OutcomeFigures loot = ComputeLoot();
    int usedSize = 0;
    for (const auto& [type, count] : UsedPrograms()) {
        if (count <= 0) continue;
        usedSize += count * programSizeAt(type, NetProgramManager::GetProgramLevel(type));
    }
    // The size used so far becomes the baseline from which programUseCheck measures the next
    // report. The early returns above leave both the baseline and the flag as they were.
    programsSizeUsedDuringLastFightSynch = usedSize;
    somethingNewFromLastFightSynch = false;
    const auto* window = fightOutcomeWindow.get();
    // The fight is still going on here, so the current phase decides the stealth bit, unlike in
    // the outcome report.
    const int mask = SuccessMask(phase == NetFightPhase::Stealth, window && window->readmeAvailable);
    NetRequest::NetRequest_FightRunningReport(
        PlayerInfo::playerId(), AttackInfo::targetPlayerId, loot.goldMainLoot, loot.bcMainLoot, loot.nodeIds,
        loot.nodeLootValues, mask, UsedPrograms(), nullptr, AttackInfo::isTestHack, loot.goldTotalLoot,
        loot.bcTotalLoot, {versionText(), ReplayRecorder::GetFullReplayString(), ReplayRecorder::actFrame()});
}

void NetFightControls::programUseCheck() {
    // Has to be set before the report is attempted, because SendFightRunningReport returns at once
    // while it is false.
    somethingNewFromLastFightSynch = true;
    int used = 0;
    for (const auto& rec : NetProgramManager::GetCompiledProgramsList()) {
        if (rec->level() < 1) continue;
        auto it = numProgramsAtStart.find(rec->programType);
        const int start = it == numProgramsAtStart.end() ? 0 : it->second;
        // A stock that has grown beyond its start count adds 0 here and cannot offset the use of
        // other programs.
        used += std::max(0, start - rec->numberCompiled()) * programSizeAt(rec->programType, rec->level());
    }
    // A report is due whenever another fifth of the libraries' capacity has been used since the
    // last one. With a capacity of 100 the first comes at 20; if it was sent at 23, the next is
    // due at 43.
    if (PlayerInfo::librariesCapacity / 5 + programsSizeUsedDuringLastFightSynch <= used) SendFightRunningReport();
}

// Each completed objective earns a third of the possible gain, rounded up after multiplying: a
// gain of 10 with two objectives gives 6.67, so 7. With none completed the whole possible loss
// applies, also rounded up in size: 4.2 becomes -5.
int NetFightControls::ReputationDelta(int completedObjectives, int attackerRep, int targetRep) {
    const float gain = EconomyUtils::maxPossibleReputationToGainInFight(attackerRep, targetRep);
    const float loss = EconomyUtils::maxPossibleReputationToLooseInFight(attackerRep, targetRep);
    int delta = completedObjectives > 0
                    ? static_cast<int>(std::ceil(gain / 3.0f * static_cast<float>(completedObjectives)))
                    : -static_cast<int>(std::ceil(loss));
    // Attackers far enough above their target get 1 point at most. Losses and gains below 2 pass
    // through unchanged.
    if (delta >= 2 && attackerRep - targetRep >= REP_DIFF_FOR_MINIMAL_REP_REWARD) delta = 1;
    return delta;
}

// Leaves at once from a replay or from the Viewing phase, and otherwise asks first. Only the
// confirmed dialog leads on to EndFightConfirmed and the settlement.
void NetFightControls::EndFight() {
    NetFightControls* fc = instance;
    if (!fc) return;
    if (AttackInfo::isReplay) {
        fc->stopRunningSounds();
        // Playback may have changed the engine's time scale and fixed step, by speed or by pause.
        // Both are put back before the scene changes, or the next scene would run with them.
        fc->replaySpeed = 1;
        Engine::setTimeScale(1);
        Engine::setFixedDeltaTime(fixedDeltaTime);
        // A paused replay paused every sound: let them go on in the next scene.
        Audio::resumeAll();
        SceneInfo::GoToScene(SceneType::Administration, true);
        return;
    }
    if (fightPhase() != NetFightPhase::Viewing) {
        Ngui_GenericYesNoDialog::Display(
            ML::Text("dialog_endOngoingHack_title"), ML::Text("dialog_endOngoingHack_text"),
            [] { EndFightConfirmed(); }, nullptr);
        return;
    }
    // Lowered before the request goes out, so that the callback, which raises it again, cannot be
    // overwritten by this line.
    SceneInfo::canLoadAnotherScene = false;
    NetRequest::NetRequest_leaveFight(PlayerInfo::playerId(), AttackInfo::targetPlayerId,
                                      ProcessNetResult_CanLeaveSceneCallback);
    SceneInfo::GoToScene(GetSceneToGoTo(), true);
}

// An open dialog takes the key first and is merely closed. An unfinished fight or a replay goes on
// to EndFight, while an ended fight is left through the button of its outcome window.
void NetFightControls::BackKeyPressed() {
    NetFightControls* fc = instance;
    if (NguiWindowManager::SomeDialogVisible()) {
        NguiWindowManager::HideDialog();
        return;
    }
    if (!fc || AttackInfo::isReplay || fightPhase() != NetFightPhase::Ended) {
        EndFight();
        return;
    }
    // Asking to disconnect from a fight that has ended would ask about nothing: its outcome holds the way out.
    Ngui_Universal_DelegateButton* leave = nullptr;
    switch (NguiWindowManager::GetActiveWindowType()) {
    case NguiWindowType::Fight_Readme:
        NguiWindowManager::ShowPreviousWindow();
        return;
    case NguiWindowType::Fight_Outcome:
        if (auto* w = fc->fightOutcomeWindow.get()) leave = w->okButton.get();
        break;
    case NguiWindowType::Fight_Outcome_Mission:
        if (auto* w = fc->fightOutcomeWindow_mission.get()) leave = w->okButton.get();
        break;
    case NguiWindowType::Fight_Outcome_Training:
        if (auto* w = fc->fightOutcomeWindow_training.get()) leave = w->okButton.get();
        break;
    default:
        break;
    }
    // Performs the button's own action, so the key and a press on the button leave the same way.
    // With another window active, or no button, the key does nothing.
    if (leave) leave->Perform();
}

// The order matters: the tutorial scene is tested first, so it leads to its own next scene even if
// the revenge or test hack flag is set.
SceneType NetFightControls::GetSceneToGoTo() {
    if (SceneInfo::GetSceneType() == SceneType::Tutorial_F) return SceneType::Tutorial_E;
    if (AttackInfo::isRevenge || AttackInfo::isTestHack) return SceneType::Administration;
    return SceneType::World;
}

// The entry to settling a fight. A replay only moves to the Ended phase, without outcome window,
// goals or reports.
void NetFightControls::EndFightConfirmed() {
    NetFightControls* fc = instance;
    if (!fc || fc->endFightAlreadyConfirmed) return;
    if (AttackInfo::isReplay) {
        SetPhase(NetFightPhase::Ended);
        return;
    }
    // Settled once, even when settling starts another end request.
    fc->endFightAlreadyConfirmed = true;
    fc->EndFightConfirmedImpl(fc->fightWasWon);
}

void NetFightControls::EndFightConfirmedImpl(std::optional<bool>& won) {
    // Must be read before SetPhase below moves the fight to Ended. The node ownership count and
    // the reported stealth bit both depend on it.
    phaseAtEnd = fightPhase();
    DeselectAllNetNodes();
    const bool mission = AttackInfo::isMission;
    const Mission* m = AttackInfo::mission.get();
    if (mission && m)
        NguiWindowManager::ShowWindow(
            m->IsTraining() ? NguiWindowType::Fight_Outcome_Training : NguiWindowType::Fight_Outcome_Mission, false);
    else
        NguiWindowManager::ShowWindow(NguiWindowType::Fight_Outcome, false);
    SetPhase(NetFightPhase::Ended);
    for (size_t i = 0; i < NetNodeManager::allNodes.size(); ++i)
        if (NetNode* nn = NetNodeManager::allNodes[i].get())
            for (size_t p = 0; p < nn->fightCtrl->installedPrograms.size(); ++p)
                nn->fightCtrl->installedPrograms[p]->setState(NetProgramState::Uninited);

    // Shares for the analytics event.
    int owned = 0, connections = 0;
    float coreShare = 0, downloadedSum = 0, startSum = 0;
    for (auto& ref : NetNodeManager::allNodes) {
        NetNode* nn = ref.get();
        if (!nn) continue;
        if (nn->nodeType() == NetNodeType::Connection) {
            ++connections;
            continue;
        }
        // In stealth the attacker holds nodes by access, not by affiliation, so the phase the
        // fight ended in decides what counts as owned. Connections were skipped above and count on
        // neither side of the share.
        const bool isOwned = phaseAtEnd == NetFightPhase::Stealth
                                 ? nn->fightCtrl->stealthAccess()
                                 : nn->fightCtrl->affiliation == FightAffiliation::Attacker;
        if (isOwned) ++owned;
        if (nn->nodeType() == NetNodeType::Core) {
            if (auto* core = storageOf<NetNodeSpecialFightProperties_Core>(*nn))
                coreShare = core->GetPercentageOfDataDownloaded();
        } else if (auto* s = storageOf<NetNodeSpecialFightProperties_NodeWithDownloadableStorage>(*nn)) {
            float downloaded = 0, start = 0;
            s->GetDataDownloadStatus(downloaded, start);
            downloadedSum += downloaded;
            startSum += start;
        }
    }
    // A network without anything to download in its storages counts as fully downloaded, which
    // also avoids dividing by zero. Otherwise 30 taken of 120 gives 0.25.
    const float storagesShare = startSum == 0 ? 1.0f : downloadedSum / startSum;
    const int nodeCount = static_cast<int>(NetNodeManager::allNodes.size());
    const float nodesShare = static_cast<float>(owned) / static_cast<float>(nodeCount - connections);

    Ngui_Fight_ResultsTriangle* tri = resultsTriangle.get();
    bool fightWon = false;
    // A mission is won when no objective is left in either list. Any other fight is won by one
    // share reaching 100 percent; flooring means 99.9 percent is still 99 and does not win.
    if (mission)
        fightWon = missionObjectives.empty() && missionStealthObjectives.empty();
    else if (tri)
        fightWon = static_cast<int>(std::floor(tri->GetPercCoreDBDownloaded() * 100)) == 100 ||
                   static_cast<int>(std::floor(tri->GetPercNonCoreDBDownloaded() * 100)) == 100 ||
                   static_cast<int>(std::floor(tri->GetPercAttackersNodes() * 100)) == 100;
    // Written through the reference, so this sets the caller's fightWasWon before the goals and
    // reports below run.
    won = fightWon;
    // Replays and test hacks settle without moving the goals or achievements guarded by this flag.
    const bool counting = !AttackInfo::isReplay && !AttackInfo::isTestHack;
    if (fightWon && counting) {
        GoalManager::IncrementGoalOfCategory(GoalCategory::win_hacks, 1);
        // The platform's achievements may fail; the settlement goes on and the failure is reported.
        try {
            PlatformServiceAchievementsManager::IncrementAchievements(
                PlatformServiceAchievementsManager::ACHIEVEMENT_WON_SOME,
                PlatformServiceAchievementsManager::ACHIEVEMENT_WON_MANY);
        } catch (const std::exception& e) {
            Log::error("Achievements not incremented: {}", e.what());
        }
        if (!mission && AttackInfo::isRevenge) GoalManager::IncrementGoalOfCategory(GoalCategory::win_revenges, 1);
    }
    PlaySound(fightWon ? fightWonSound : fightLostSound);

    // Without a results triangle no objective counts as completed, so the delta is worked out as a
    // loss. It is only shown and reported outside missions.
    const int n = tri ? tri->NumObjectiveCompleted() : 0;
    const int delta = ReputationDelta(n, PlayerInfo::reputation(), AttackInfo::targetReputation);
    const float coreGold = coreStorageProperties ? coreStorageProperties->GetAmountOfDataDownloaded_Gold() : 0.0f;
    const float coreBc = coreStorageProperties ? coreStorageProperties->GetAmountOfDataDownloaded_Bitcoin() : 0.0f;
    const int goldLoot = roundHalfEven(downloadedGoldWithoutCore() + coreGold);
    const int bcLoot = roundHalfEven(downloadedBitcoinsWithoutCore() + coreBc);
    if (tri && tri->NetworkOccupationObjectiveCompleted() && counting)
        GoalManager::IncrementGoalOfCategory(GoalCategory::full_control, 1);

    // A mission fills its own outcome window: a training gets just the result and the mission, the
    // others also their loot after lootPaid has capped it.
    if (mission) {
        if (m && m->rewardReputation > 0)
            GoalManager::IncrementGoalOfCategory(GoalCategory::earn_reputation, m->rewardReputation);
        if (m && m->IsTraining()) {
            if (auto* w = fightOutcomeWindow_training.get()) w->SetFightDetails(fightWon, *m);
        } else if (m) {
            if (auto* w = fightOutcomeWindow_mission.get())
                w->SetFightDetails(fightWon, roundHalfEven(lootPaid(static_cast<float>(goldLoot), true)),
                                   roundHalfEven(lootPaid(static_cast<float>(bcLoot), false)), *m);
        }
    } else {
        // Only a gain moves the goal; a lost fight does not take earlier progress back.
        if (delta >= 1 && counting) GoalManager::IncrementGoalOfCategory(GoalCategory::earn_reputation, delta);
        if (auto* w = fightOutcomeWindow.get())
            w->SetFightDetails(fightWon, goldLoot, bcLoot,
                               tri ? static_cast<int>(std::floor(tri->GetPercCoreDBDownloaded() * 100)) : 0,
                               tri ? static_cast<int>(std::floor(tri->GetPercNonCoreDBDownloaded() * 100)) : 0,
                               tri ? static_cast<int>(std::floor(tri->GetPercAttackersNodes() * 100)) : 0, delta);
    }
    if (auto* w = fightOutcomeWindow.get(); w && w->readmeAvailable) {
        for (auto* panel : {viewingPanel.get(), stealthPanel.get(), brutePanel.get()})
            if (panel) panel->setShown(false);
        if (auto* t = readmeTimeGO.get()) t->setShown(true);
    }

    if (mission) {
        std::string storages;
        for (auto& ref : NetNodeManager::allNodes) {
            NetNode* nn = ref.get();
            if (!nn) continue;
            auto* s = storageOf<NetNodeSpecialFightProperties_NodeWithDownloadableStorage>(*nn);
            if (!s) continue;
            int left = 0;
            // The core's two remainders are packed into one number, each cut to a whole first:
            // 45.9 bitcoins and 3.2 gold give 45 + 300 = 345. Other storages report the amount at
            // the start less what was downloaded.
            if (auto* core = dynamic_cast<NetNodeSpecialFightProperties_Core*>(s))
                left = static_cast<int>(core->GetAmountOfDataRemaining_Bitcoin()) +
                       100 * static_cast<int>(core->GetAmountOfDataRemaining_Gold());
            else
                left = static_cast<int>(s->usedAtStart - s->GetAmountOfDataDownloaded());
            // One entry for each storage node: server id 7 with 345 left adds "7X345Y".
            storages += std::to_string(nn->serverId) + "X" + std::to_string(left) + "Y";
        }
        std::string counts;
        for (const auto& rec : NetProgramManager::GetCompiledProgramsList()) {
            auto it = numProgramsAtStart.find(rec->programType);
            // Only types that were there at the start and have become fewer are listed, with the
            // number remaining, not the number used: 5 at the start and 3 left writes 3 after the
            // type id.
            if (it == numProgramsAtStart.end() || rec->numberCompiled() >= it->second) continue;
            counts += std::to_string(NetProgramTypeUtils::GetNetProgramTypeId(rec->programType)) + "," +
                      std::to_string(rec->numberCompiled()) + ";";
        }
        if (counts.empty()) counts = fallbackUpdatedProgramsCountsString;
        MissionManager::MissionLogPtr log = m ? MissionManager::GetLogForMission(m->missionId) : nullptr;
        const int gold = std::min(goldLoot, (m ? m->maxLoot_money : 0) - (log ? log->goldLooted : 0));
        const int bc = std::min(bcLoot, (m ? m->maxLoot_bcoins : 0) - (log ? log->bcoinsLooted : 0));
        const int missionId = m ? m->missionId : 0;
        if (SceneInfo::GetSceneType() == SceneType::Tutorial_F) {
            MissionManager::InvalidateMissionLogs();
            SceneInfo::canLoadAnotherScene = false;
            // Winning this tutorial fight moves the tutorial on to the start of Tutorial_G, losing
            // it back to the start of Tutorial_E. The phase travels in the same request as the
            // mission result.
            const int phase = fightWon ? TutorialManager::GetGlobalTutorialPhaseIdentifier(0, SceneType::Tutorial_G)
                                       : TutorialManager::GetGlobalTutorialPhaseIdentifier(0, SceneType::Tutorial_E);
            NetRequest::NetRequest_setTutorialAndUpdateMission(PlayerInfo::playerId(), missionId, gold, bc,
                                                               fightWon ? 1 : 0, storages, counts, phase,
                                                               ProcessNetResult_MissionOutcomeReport);
        } else {
            SceneInfo::canLoadAnotherScene = false;
            NetRequest::MissionOutcomeReport(PlayerInfo::playerId(), missionId, gold, bc, fightWon ? 1 : 0, storages,
                                             counts, ProcessNetResult_MissionOutcomeReport);
        }
        MissionManager::InvalidateMissionLogs();
        // Missions finish here, so the fight outcome report and the analytics event below belong
        // to the other fights alone.
        return;
    }

    const bool readme = fightOutcomeWindow && fightOutcomeWindow->readmeAvailable;
    // Taken after SetPhase and after the nodes' programs were set to Uninited; the loot is read
    // from the storages, and the stealth bit from phaseAtEnd.
    const OutcomeFigures loot = OutcomeReportFigures(readme);
    const int mask = loot.attackSuccess;
    SceneInfo::canLoadAnotherScene = false;
    const int attacker = PlayerInfo::playerId();
    NetRequest::NetRequest_FightOutcomeReport(
        attacker, AttackInfo::targetPlayerId, loot.goldMainLoot, loot.bcMainLoot, loot.nodeIds, loot.nodeLootValues,
        mask, loot.usedPrograms, versionText(), ReplayRecorder::GetFullReplayString(), readme,
        ProcessNetResult_CanLeaveSceneCallback, AttackInfo::isTestHack, loot.goldTotalLoot, loot.bcTotalLoot);
    // Rounds to hundredths before printing: 0.4567 becomes 46 hundredths and prints as 0.46.
    auto two = [](float v) { return fmt::format("{:.2f}", std::nearbyint(static_cast<double>(v) * 100) / 100); };
    Analytics::event(AttackInfo::isTestHack ? "TestHack outcome" : "Fight outcome",
                     {{"playerId", std::to_string(attacker)},
                      {"targetId", std::to_string(AttackInfo::targetPlayerId)},
                      {"from", Globe_Country::GetCountryName(PlayerInfo::countryId())},
                      {"to", Globe_Country::GetCountryName(AttackInfo::targetCountryId)},
                      {"attackerRep", std::to_string(PlayerInfo::reputation())},
                      {"targetRep", std::to_string(AttackInfo::targetReputation)},
                      {"revenge", AttackInfo::isRevenge ? "true" : "false"},
                      {"coreDownloaded", two(coreShare)},
                      {"storagesDownloaded", two(storagesShare)},
                      {"nodesCaptured", two(nodesShare)},
                      {"readmeAccess", mask & 16 ? "true" : "false"},
                      {"reputationDelta", std::to_string(delta)},
                      {"goldStolen", std::to_string(loot.goldTotalLoot)},
                      {"bcoinsStolen", std::to_string(loot.bcTotalLoot)}});
}

// On an error the dialog is shown and canLoadAnotherScene is left as it was, so only a reply
// without an exception opens the way out.
void NetFightControls::ProcessNetResult_CanLeaveSceneCallback(const std::string& res, const NetRequestException* exc,
                                                              const std::any&) {
    if (exc) {
        NetRequest::NetRelatedError_Dialog(res, exc);
        return;
    }
    SceneInfo::canLoadAnotherScene = true;
}

void NetFightControls::ProcessNetResult_MissionOutcomeReport(const std::string& res, const NetRequestException* exc,
                                                             const std::any&) {
    if (exc) {
        NetRequest::NetRelatedError_Dialog(res, exc);
        return;
    }
    // The logs were invalidated when the report was sent; fresh ones are requested now that the
    // result has been accepted, before another scene may load.
    MissionManager::RequestLogsRefresh();
    SceneInfo::canLoadAnotherScene = true;
}

} // namespace zq
