/*
 * Holds the extra fight state of certain node types: storages that the attacker drains, and
 * Scanners with a range and a multiplier. CreateFor picks the class by node type and runs Init;
 * the node's controller then owns the object and passes on steps, side changes and program
 * changes. For a storage these decide whether a download is active, and FUpdate drains it, moves
 * the fight's loot totals and drives an indicator. The loot is set through SetUsedCapacity, after
 * Init, because the Core's version uses the capacity computed there.
 */
#include "network/behaviour/NetNodeSpecialFightProperties.h"

#include <cmath>

#include "fight/AttackInfo.h"
#include "fight/NetFightControls.h"
#include "fight/Ngui_Fight_DownloadIndicator.h"
#include "fight/ReplayRecorder.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNode.h"
#include "network/tables/NetNodeSettings.h"
#include "network/visuals/StorageFillIndicatorController.h"
#include "platform/audio/Audio.h"
#include "platform/scene/SceneObject.h"
#include "programs/NetProgram.h"
#include "world/GoalManager.h"

namespace zq {

namespace {
// Reads the column at the node's own level, not at level zero, and gives it as a float.
float level0(const std::vector<int>& column, const NetNode& node) {
    return static_cast<float>(ColumnAt(column, node.level()));
}
} // namespace

std::unique_ptr<NetNodeSpecialFightProperties> NetNodeSpecialFightProperties::CreateFor(NetNode& node) {
    std::unique_ptr<NetNodeSpecialFightProperties> props;
    switch (node.nodeType()) {
    case NetNodeType::Core:
        props = std::make_unique<NetNodeSpecialFightProperties_Core>();
        break;
    case NetNodeType::Farm:
        props = std::make_unique<NetNodeSpecialFightProperties_Farm>();
        break;
    case NetNodeType::Database:
        props = std::make_unique<NetNodeSpecialFightProperties_Database>();
        break;
    case NetNodeType::BitcoinMine:
        props = std::make_unique<NetNodeSpecialFightProperties_BitcoinMine>();
        break;
    case NetNodeType::BitcoinMixer:
        props = std::make_unique<NetNodeSpecialFightProperties_BitcoinMixer>();
        break;
    case NetNodeType::Scanner: {
        // A Scanner still being built gets multiplier 0 and range 0, the same state that Disable
        // leaves. When finished, the column is read as percent: 150 gives 1.5.
        bool finished = node.buildTime() <= 0;
        float multiplier = finished ? level0(NetNodeSettings::nodeProps_Scanner().sensitivity, node) / 100.0f : 0.0f;
        props = std::make_unique<NetNodeSpecialFightProperties_Scanner>(
            multiplier, finished ? NetNodeSpecialFightProperties_Scanner::kScanRange : 0);
        break;
    }
    // Null means no extra behaviour; the controller tests for it before its calls.
    default:
        return nullptr;
    }
    props->Init(node);
    return props;
}

// Both are plain back pointers. The node must already hold its controller, as fc is read from it
// here and used later without a test.
void NetNodeSpecialFightProperties::Init(NetNode& node) {
    associatedNode = &node;
    fc = node.fightCtrl.get();
}

// Storages.

void NetNodeSpecialFightProperties_NodeWithDownloadableStorage::Init(NetNode& node) {
    NetNodeSpecialFightProperties::Init(node);
    storageFillIndicatorController = node.object().getComponentInChildren<StorageFillIndicatorController>(true);
}

// Doubling needs both a mission and a kind of storage that allows it: a column value of 50 then
// becomes 100.
int NetNodeSpecialFightProperties_NodeWithDownloadableStorage::speedOf(int columnValue) const {
    return AttackInfo::isMission && doubledInMissions() ? columnValue * 2 : columnValue;
}

float NetNodeSpecialFightProperties_NodeWithDownloadableStorage::GetPercentageOfDataDownloaded() const {
    // A storage that began empty counts as fully downloaded, which also avoids dividing by zero.
    // Otherwise 150 left of 200 gives 0.25.
    if (usedAtStart == 0) return 1;
    return (usedAtStart - used) / usedAtStart;
}

// The first value is the amount already taken, not the amount left.
void NetNodeSpecialFightProperties_NodeWithDownloadableStorage::GetDataDownloadStatus(float& actCapacity,
                                                                                      float& startCapacity) const {
    actCapacity = GetAmountOfDataDownloaded();
    startCapacity = usedAtStart;
}

void NetNodeSpecialFightProperties_NodeWithDownloadableStorage::refreshFill() {
    // A storage without capacity shows empty rather than a quotient of zeros.
    if (storageFillIndicatorController)
        storageFillIndicatorController->RefreshFillAmount(maxCapacity > 0 ? used / maxCapacity : 0.0f);
}

// Starts the storage with this load and enters it in the fight's totals.
void NetNodeSpecialFightProperties_NodeWithDownloadableStorage::SetUsedCapacity(float usedCapacity) {
    float previousStart = usedAtStart;
    usedAtStart = used = usedCapacity;
    refreshFill();
    switch (lootKind()) {
    case Loot::Gold:
        // Adds the difference to the previous load, so a second call replaces the first: a total
        // of 500 that included 100 becomes 550 for a new load of 150.
        NetFightControls::setTotalStoragesCapacity_Gold(NetFightControls::totalStoragesCapacity_Gold() +
                                                        (usedAtStart - previousStart));
        break;
    case Loot::Bitcoins:
        NetFightControls::setTotalStoragesCapacity_BCoins(NetFightControls::totalStoragesCapacity_BCoins() +
                                                          (usedAtStart - previousStart));
        break;
    case Loot::CoreData:
        // Core data is set outright instead of being added up.
        NetFightControls::setTotalCoreDBCapacity(usedAtStart);
        break;
    }
}

// Changes the load like SetUsedCapacity but leaves the fight's totals alone.
void NetNodeSpecialFightProperties_NodeWithDownloadableStorage::SpecialTutorialCapacityAlteration(float capacity) {
    usedAtStart = used = capacity;
    refreshFill();
}

void NetNodeSpecialFightProperties_NodeWithDownloadableStorage::RefreshDataUploadActive() {
    // An empty storage has nothing to send, whatever the phase or side.
    if (used <= 0) {
        dataUploadActive = false;
        return;
    }
    switch (NetFightControls::fightPhase()) {
    case NetFightPhase::Viewing:
    case NetFightPhase::Stealth: {
        // Before the open attack the side does not matter: one running DVir_DataLeech on the node
        // is enough to start the download.
        bool leeching = false;
        for (auto& p : fc->installedPrograms)
            if (p->GetProgramType() == NetProgramType::DVir_DataLeech && p->state() == NetProgramState::Running)
                leeching = true;
        dataUploadActive = leeching;
        break;
    }
    case NetFightPhase::Brute:
        dataUploadActive = fc->affiliation == FightAffiliation::Attacker;
        break;
    // Keeps the last state, so the end of the fight does not itself switch a download off.
    case NetFightPhase::Ended:
        break;
    }
}

void NetNodeSpecialFightProperties_NodeWithDownloadableStorage::AffiliationChanged(FightAffiliation) {
    RefreshDataUploadActive();
}

void NetNodeSpecialFightProperties_NodeWithDownloadableStorage::InstalledProgramsUpdated() {
    RefreshDataUploadActive();
}

void NetNodeSpecialFightProperties_NodeWithDownloadableStorage::startedDownloadingSound() const {
    switch (lootKind()) {
    case Loot::Gold:
        Audio::play(NetFightControls::startedDownloadingGoldSound(), 1);
        break;
    case Loot::Bitcoins:
        Audio::play(NetFightControls::startedDownloadingBCoinsSound(), 1);
        break;
    case Loot::CoreData:
        Audio::play(NetFightControls::startedDownloadingCoreSound(), 1);
        break;
    }
}

// Creates the indicator on first need, at the node's place. Without a prefab the pointer stays
// null, so its users test it.
void NetNodeSpecialFightProperties_NodeWithDownloadableStorage::ensureIndicator() {
    if (downloadIndicator) return;
    const Engine::Template& make = GetIndicatorPrefab();
    if (!make) return;
    SceneObject& obj = make(nullptr);
    obj.setPosition(associatedNode->object().position());
    obj.setRotation(associatedNode->object().rotation());
    downloadIndicator = obj.getComponent<Ngui_Fight_DownloadIndicator>();
    if (downloadIndicator) downloadIndicator->setAssociatedNode(associatedNode);
}

void NetNodeSpecialFightProperties_NodeWithDownloadableStorage::showIndicator() {
    if (downloadIndicator) downloadIndicator->Show();
    // Set even when there is no indicator; otherwise FUpdate would come back here and replay the
    // sound in each step.
    downloadIndicatorVisible = true;
    startedDownloadingSound();
}

void NetNodeSpecialFightProperties_NodeWithDownloadableStorage::FUpdate(float deltaTime) {
    // Side and program changes arrive as calls, but a change of phase is noticed here by
    // comparison, before the flag is used below.
    if (NetFightControls::fightPhase() != prevFightPhase) {
        RefreshDataUploadActive();
        prevFightPhase = NetFightControls::fightPhase();
    }
    if (dataUploadActive && !downloadIndicatorVisible) {
        ensureIndicator();
        showIndicator();
    } else if (!dataUploadActive && downloadIndicatorVisible) {
        if (downloadIndicator) downloadIndicator->Hide();
        downloadIndicatorVisible = false;
    }
    // The speed is per second: 50 with a step of 0.02 takes 1 unit.
    if (dataUploadActive && used > 0) DownloadData(static_cast<float>(GetDownloadSpeed()) * deltaTime);
    // A negative time means not emptied yet. The indicator lingers a while after emptying,
    // measured in simulated time instead of real time. Clearing dataUploadActive with it keeps the
    // next step from creating a new one.
    if (downloadIndicator && timeDatabaseDownloaded >= 0 &&
        ReplayRecorder::simulatedFixedTime() - timeDatabaseDownloaded > kIndicatorLingerSeconds) {
        downloadIndicator->object().destroy();
        downloadIndicator = nullptr;
        downloadIndicatorVisible = false;
        dataUploadActive = false;
    }
}

void NetNodeSpecialFightProperties_NodeWithDownloadableStorage::playEmptiedEffects() {
    Audio::play(lootKind() == Loot::Bitcoins ? NetFightControls::downloadedBCoinsSound()
                                             : NetFightControls::downloadedGoldSound(),
                1);
}

// Takes up to amount from the storage, books it, and handles the moment it runs empty. An empty
// storage returns at once, so the steps for emptying run once per load.
void NetNodeSpecialFightProperties_NodeWithDownloadableStorage::DownloadData(float amount) {
    if (used <= 0) return;
    float before = used;
    used = std::max(0.0f, used - amount);
    refreshFill();
    if (lootKind() == Loot::CoreData) {
        // The Core reports its running total, while the other kinds below add what this call
        // removed.
        NetFightControls::setDownloadedCoreDBAmount(usedAtStart - used);
    } else {
        // Counts what was really there: 3 units left and an amount of 5 book 3. Gold and bitcoins
        // go to separate sums and also into one common sum.
        float removed = before - used;
        if (lootKind() == Loot::Gold)
            NetFightControls::setDownloadedGoldWithoutCore(NetFightControls::downloadedGoldWithoutCore() + (removed));
        else
            NetFightControls::setDownloadedBitcoinsWithoutCore(NetFightControls::downloadedBitcoinsWithoutCore() +
                                                               (removed));
        NetFightControls::setDownloadedStoragesAmount(NetFightControls::downloadedStoragesAmount() + (removed));
    }
    // The exact comparison works because the clamp above yields precisely 0.
    if (used == 0) {
        timeDatabaseDownloaded = ReplayRecorder::simulatedFixedTime();
        NetFightControls::CheckForAttackersVictory();
        int goal = goalCategory();
        // Goals advance in real fights alone, not in replays or test hacks; a category of 0 stands
        // for no goal.
        if (goal != 0 && !AttackInfo::isReplay && !AttackInfo::isTestHack)
            GoalManager::IncrementGoalOfCategory(static_cast<GoalCategory>(goal), 1);
        playEmptiedEffects();
    }
    // Comes after the emptying steps, so the indicator also gets the final 0. One that is hidden
    // at this point is shown again.
    if (dataUploadActive && !downloadIndicator) ensureIndicator();
    if (downloadIndicator) {
        float remainingShare = usedAtStart > 0 ? used / usedAtStart : 0.0f;
        downloadIndicator->UpdateValue(remainingShare, static_cast<int>(std::nearbyint(used)));
        if (!downloadIndicatorVisible) showIndicator();
    }
}

// The kinds of storage.

void NetNodeSpecialFightProperties_Core::Init(NetNode& node) {
    NetNodeSpecialFightProperties_NodeWithDownloadableStorage::Init(node);
    auto& props = NetNodeSettings::nodeProps_Core();
    const float share = NetFightControls::inFightStorageCapacityMultiplier;
    // The database size is the Core's progress scale and stays unscaled; the gold and bitcoin
    // limits take the fight's share.
    maxCapacity = level0(props.databaseSize, node);
    maxCapacityGold = share * level0(props.capacityMoney, node);
    maxCapacityBC = share * level0(props.capacityBCoins, node);
}

int NetNodeSpecialFightProperties_Core::GetDownloadSpeed() const {
    return speedOf(ColumnAt(NetNodeSettings::nodeProps_Core().uploadSpeed, associatedNode->level()));
}

const Engine::Template& NetNodeSpecialFightProperties_Core::GetIndicatorPrefab() const {
    return NetNodeSettings::nodeProps_Core().downloadIndicator;
}

// The Core's database starts full, and its loot leaves in step with it. With a capacity of 200 and
// 1000 gold, draining 50 units makes 250 gold downloaded and 750 remaining.
void NetNodeSpecialFightProperties_Core::SetUsedCapacity(float usedGold, float usedBc) {
    usedCapacityGold = startCapacityGold = usedGold;
    usedCapacityBC = startCapacityBC = usedBc;
    NetNodeSpecialFightProperties_NodeWithDownloadableStorage::SetUsedCapacity(maxCapacity);
}

// Downloaded and remaining add up to the whole loot because SetUsedCapacity gives the used and
// start fields the same value.
float NetNodeSpecialFightProperties_Core::GetAmountOfDataDownloaded_Gold() const {
    return GetPercentageOfDataDownloaded() * usedCapacityGold;
}
float NetNodeSpecialFightProperties_Core::GetAmountOfDataDownloaded_Bitcoin() const {
    return GetPercentageOfDataDownloaded() * usedCapacityBC;
}
float NetNodeSpecialFightProperties_Core::GetAmountOfDataRemaining_Gold() const {
    return (1 - GetPercentageOfDataDownloaded()) * startCapacityGold;
}
float NetNodeSpecialFightProperties_Core::GetAmountOfDataRemaining_Bitcoin() const {
    return (1 - GetPercentageOfDataDownloaded()) * startCapacityBC;
}

void NetNodeSpecialFightProperties_Core::playEmptiedEffects() {
    associatedNode->PlayAnim(NetNodeAnimGroup::attackEnd);
    Audio::play(NetFightControls::downloadedCoreSound(), 1);
}

// Writes the four methods that differ between these storages just by settings record and goal. The
// base Init runs first to set the node pointers. Capacity is scaled for the fight: a column value
// of 1000 with a multiplier of 0.5 would give 500.
#define ZQ_STORAGE_KIND(Kind, record, goal)                                                                            \
    void NetNodeSpecialFightProperties_##Kind::Init(NetNode& node) {                                                   \
        NetNodeSpecialFightProperties_NodeWithDownloadableStorage::Init(node);                                         \
        maxCapacity =                                                                                                  \
            NetFightControls::inFightStorageCapacityMultiplier * level0(NetNodeSettings::record().capacity, node);     \
    }                                                                                                                  \
    int NetNodeSpecialFightProperties_##Kind::GetDownloadSpeed() const {                                               \
        return speedOf(ColumnAt(NetNodeSettings::record().uploadSpeed, associatedNode->level()));                      \
    }                                                                                                                  \
    const Engine::Template& NetNodeSpecialFightProperties_##Kind::GetIndicatorPrefab() const {                         \
        return NetNodeSettings::record().downloadIndicator;                                                            \
    }                                                                                                                  \
    int NetNodeSpecialFightProperties_##Kind::goalCategory() const {                                                   \
        return static_cast<int>(goal);                                                                                 \
    }

// The first argument is pasted into the class name, so it must match a declared class exactly; the
// second names a function of NetNodeSettings.
ZQ_STORAGE_KIND(Farm, nodeProps_Farm, GoalCategory::loot_farms)
ZQ_STORAGE_KIND(Database, nodeProps_Database, GoalCategory::loot_databases)
ZQ_STORAGE_KIND(BitcoinMine, nodeProps_BitcoinMine, GoalCategory::loot_mines)
ZQ_STORAGE_KIND(BitcoinMixer, nodeProps_BitcoinMixer, GoalCategory::loot_mixers)
#undef ZQ_STORAGE_KIND

// Scanner.

NetNodeSpecialFightProperties_Scanner::NetNodeSpecialFightProperties_Scanner(float multiplier, int range) {
    visibilityMultiplier = multiplier;
    scanRange = range;
}

// Overwrites both values, so the earlier ones are lost, and a repeated call changes nothing.
// Telling the fight is left to the caller, as the controller does on wraithing and on capture.
void NetNodeSpecialFightProperties_Scanner::Disable() {
    visibilityMultiplier = 0;
    scanRange = 0;
}

} // namespace zq
