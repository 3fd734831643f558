// The three objectives, mission objectives and the outright victory.
#include <algorithm>
#include <cmath>

#include "core/text/ML.h"
#include "fight/AttackInfo.h"
#include "fight/NetFightControls.h"
#include "fight/Ngui_Fight_MissionObjective.h"
#include "fight/Ngui_Fight_ResultsTriangle.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/behaviour/NetNodeSpecialFightProperties.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "platform/ui/Label.h"
#include "shell/start/SceneInfo.h"
#include "world/GoalManager.h"
#include "world/Mission.h"

namespace zq {

namespace {
// With the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int roundHalfEven(float v) {
    return static_cast<int>(std::nearbyint(v));
}
// Goals grow only in a fight that is neither a replay nor a test hack, so playing a recording does
// not count its downloads again.
bool liveCounting() {
    return !AttackInfo::isReplay && !AttackInfo::isTestHack;
}
} // namespace

// The amount is stored before the instance check, so it is kept even when no fight controls exist;
// all that follows needs them.
void NetFightControls::setDownloadedCoreDBAmount(float v) {
    downloadedCoreDBAmount_internal = v;
    NetFightControls* fc = instance;
    if (!fc) return;
    fc->somethingNewFromLastFightSynch = true;
    // A Core without capacity counts as fully downloaded, which also avoids dividing by zero. With
    // a capacity of 120, an amount of 30 gives 0.25.
    const float fraction = totalCoreDBCapacity_internal == 0 ? 1.0f : v / totalCoreDBCapacity_internal;
    // The triangle's answer gates the sound, the objectives, the report and the goals; without a
    // triangle none of them happens.
    if (fc->resultsTriangle && fc->resultsTriangle->UpdateCoreDBDownload(fraction, false)) {
        PlaySound(fc->objectiveAccomplishedSound);
        fc->PotentialObjectiveFulfilled("download_core");
        fc->PotentialObjectiveFulfilled("standard");
        fc->SendFightRunningReport();
        if (liveCounting()) {
            GoalManager::IncrementGoalOfCategory(GoalCategory::download_cores, 1);
            // The stealth goal comes on top of the general one raised above.
            if (fightPhase() == NetFightPhase::Stealth)
                GoalManager::IncrementGoalOfCategory(GoalCategory::s_download_cores, 1);
        }
    }
    fc->resultsInfoDirty = true;
}

// The argument is stored, but the fraction is built from the separate gold and B-coin totals, so
// these must be up to date before the call. With capacities of 1000 gold and 10 B-coins the whole
// is 1320; 340 gold and 10 B-coins make 660, hence 0.5.
void NetFightControls::setDownloadedStoragesAmount(float v) {
    downloadedStoragesAmount_internal = v;
    NetFightControls* fc = instance;
    if (!fc) return;
    fc->somethingNewFromLastFightSynch = true;
    // A B-coin weighs as much as 32 gold.
    const float fraction =
        totalStoragesCapacity() == 0
            ? 1.0f
            : (downloadedGoldTotal_internal + 32.0f * downloadedBitcoinsTotal_internal) /
                  (totalStoragesCapacity_Gold_internal + 32.0f * totalStoragesCapacity_BCoins_internal);
    if (fc->resultsTriangle && fc->resultsTriangle->UpdateStoragesDownloads(fraction, false)) {
        PlaySound(fc->objectiveAccomplishedSound);
        fc->PotentialObjectiveFulfilled("loot_resources");
        fc->PotentialObjectiveFulfilled("standard");
        fc->SendFightRunningReport();
    }
    fc->resultsInfoDirty = true;
}

void NetFightControls::UpdateFightProgress_NumAttackersNodes() {
    NetFightControls* fc = instance;
    // Counted once the network is complete, never while it is half built.
    if (!fc || fc->buildingNet_) return;
    const SceneType scene = SceneInfo::GetSceneType();
    if (scene != SceneType::Fight && scene != SceneType::Tutorial_F) return;
    // In Stealth a node counts once the attacker has access to it, in other phases once it belongs
    // to the attacker.
    const int count = fightPhase() == NetFightPhase::Stealth
                          ? NetNodeManager::GetNodesWithStealthAccessCount()
                          : NetNodeManager::GetNodesOfCertainAffiliationCount(FightAffiliation::Attacker);
    // Connection nodes are taken out of both the count and the total. With 10 nodes, 2 of them
    // connections, a count of 6 gives 4 / 8 = 0.5.
    const int connections = NetNodeManager::GetNodeTypeCount(NetNodeType::Connection);
    const int nodes = static_cast<int>(NetNodeManager::allNodes.size());
    const float fraction = static_cast<float>(count - connections) / static_cast<float>(nodes - connections);
    if (fc->resultsTriangle && fc->resultsTriangle->UpdateNetworkOccupation(fraction, false)) {
        PlaySound(fc->objectiveAccomplishedSound);
        fc->PotentialObjectiveFulfilled("capture_all");
        fc->PotentialObjectiveFulfilled("standard");
        // Set only when the triangle reports a change, while the two download setters above set it
        // on every call that finds an instance.
        fc->somethingNewFromLastFightSynch = true;
        fc->SendFightRunningReport();
    }
    fc->resultsInfoDirty = true;
}

void NetFightControls::PotentialObjectiveFulfilled(const std::string& objectiveString) {
    if (!AttackInfo::isMission) return;
    // Removes the first entry with this name, telling its widget first if there is one. One entry
    // goes per call, so a name listed twice must be reported twice.
    auto take = [&](auto& list) {
        auto it = std::find_if(list.begin(), list.end(), [&](auto& e) { return e.first == objectiveString; });
        if (it == list.end()) return false;
        if (auto* w = it->second.get()) w->ObjectiveFulfilled();
        list.erase(it);
        return true;
    };
    // In Stealth the stealth list goes first, and the ordinary list is tried only if the name was
    // not found there. A name in both lists thus needs two reports.
    bool found = fightPhase() == NetFightPhase::Stealth && take(missionStealthObjectives);
    if (!found && !take(missionObjectives)) return;
    // Reached only after an entry was removed, so a mission whose lists were empty from the start
    // does not count as fulfilled here.
    if (missionObjectives.empty() && missionStealthObjectives.empty()) AllObjectivesFulfilled();
}

// The modifier 'o' ends the fight as soon as the last objective is met; without it the fight goes
// on.
void NetFightControls::AllObjectivesFulfilled() {
    ShowTriggerBasedMissionChatMessage(MissionPopupMessageTrigger::AllObjectivesFulfilled);
    if (missionModifiers.find('o') != std::string::npos) EndFightConfirmed();
}

void NetFightControls::CheckForAttackersVictory() {
    if (instance) instance->CheckForAttackersVictoryImpl();
}

// Null entries are skipped, and a network without nodes yields true.
bool NetFightControls::AttackerTookEverything() {
    for (size_t i = 0; i < NetNodeManager::allNodes.size(); ++i) {
        NetNode* nn = NetNodeManager::allNodes[i].get();
        if (!nn) continue;
        if (nn->fightCtrl->affiliation != FightAffiliation::Attacker) return false;
        // The cast gives null for a node without downloadable storage; for such a node ownership
        // alone is enough.
        if (auto* storage = dynamic_cast<NetNodeSpecialFightProperties_NodeWithDownloadableStorage*>(
                nn->fightCtrl->specialProps.get());
            storage && !storage->AllDataDownloaded())
            return false;
    }
    return true;
}

void NetFightControls::CheckForAttackersVictoryImpl() {
    if (AttackerTookEverything()) EndFightConfirmed();
}

// The setters above only raise the dirty flag, so several changes between two calls cost one
// redraw.
void NetFightControls::refreshResultsDisplay() {
    if (!resultsInfoDirty) return;
    if (auto* tri = resultsTriangle.get()) tri->Redraw();
    // Cleared before the Viewing check: in that phase the triangle is redrawn but the loot labels
    // keep their text.
    resultsInfoDirty = false;
    if (fightPhase() == NetFightPhase::Viewing) return;
    // The Core's loot is added separately to the total without it, and counts as zero when there
    // is no Core storage.
    const float gold = downloadedGoldWithoutCore() +
                       (coreStorageProperties ? coreStorageProperties->GetAmountOfDataDownloaded_Gold() : 0.0f);
    const float bc = downloadedBitcoinsWithoutCore() +
                     (coreStorageProperties ? coreStorageProperties->GetAmountOfDataDownloaded_Bitcoin() : 0.0f);
    if (auto* l = goldLootLabel.get()) l->setText(ML::ToString(roundHalfEven(lootPaid(gold, true))));
    if (auto* l = bcoinsLootLabel.get()) l->setText(ML::ToString(roundHalfEven(lootPaid(bc, false))));
}

} // namespace zq
