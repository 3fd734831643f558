#pragma once
// The fight scene's controller. The network model tells it, through these statics, of every change that the
// fight's phases, objectives and panels follow.
#include <string>
#include <vector>

#include "fight/NetFightPhase.h"
#include "network/behaviour/FightAffiliation.h"
#include "shell/start/SceneControls.h"

namespace zq {

class NetNode;
class NetPacket;
class NetAI_Stealth;

// Told of every change of a node's side in a fight.
class NodesAffiliationChangeListener {
public:
    virtual ~NodesAffiliationChangeListener() = default;
    virtual void NodesAffiliationChanged(NetNode& node, FightAffiliation prevAffil) = 0;
};

class NetFightControls : public SceneControls {
public:
    // The reputation difference from which a won fight pays only the minimal reward; a server setting.
    static inline int REP_DIFF_FOR_MINIMAL_REP_REWARD = 5000;
    // Storages hold this share of their capacity in a fight.
    static constexpr float inFightStorageCapacityMultiplier = 0.3f;
    // Stealth-bar fill per second.
    static inline float stealthBarFillSpeed = 1;

    static inline NetFightPhase fightPhase = NetFightPhase::Viewing;
    // A mission that may be played in stealth only: no attack viruses or attacking AI.
    static inline bool stealthOnlyMission = false;
    // The travelling packets, oldest first.
    static inline std::vector<Ref<NetPacket>> activePackets;

    // Totals of the fight's storages, data units.
    static inline float totalStoragesCapacity_Gold = 0;
    static inline float totalStoragesCapacity_BCoins = 0;
    static inline float totalCoreDBCapacity = 0;
    static inline float downloadedCoreDBAmount = 0;
    static inline float downloadedGoldWithoutCore = 0;
    static inline float downloadedBitcoinsWithoutCore = 0;
    static inline float downloadedStoragesAmount = 0;

    // Sound names of the fight scene.
    static inline std::string startedDownloadingGoldSound;
    static inline std::string startedDownloadingBCoinsSound;
    static inline std::string startedDownloadingCoreSound;
    static inline std::string downloadedGoldSound;
    static inline std::string downloadedBCoinsSound;
    static inline std::string downloadedCoreSound;

    static void SetPhase(NetFightPhase phase);
    static void NetNodesStealthAccessChanged(NetNode& node, bool stealthAccess);
    static void ScannerDisabled(NetNode& node);
    static void NetNodesAffiliationChanged(NetNode& node, FightAffiliation prevAffiliation);
    static void ShowAffiliationChangedEffect(NetNode& node);
    static void UpdateFightProgress_NumAttackersNodes();
    static void CheckForAttackersVictory();
    static void InstalledProgramsUpdated(NetNode& node);
    // The program panels follow a program's copies.
    static void RefreshInstalledPrograms();
    // Shows a pooled effect at a node.
    static void SpawnNodeEffect(const std::string& effectPool, NetNode& node);
    // Lists a spawned packet once, for the fight step to advance.
    static void RegisterActivePacket(NetPacket& packet);
    // Stealth activity on a node, to be added to the stealth bar.
    static void ReportStealthActivity(NetNode* incriminatedNode, float defaultVisibilityValue);
    // The defender's Stealth AI that weighs stealth reports; none without one.
    static NetAI_Stealth* stealthAi();
    static void setStealthAi(NetAI_Stealth* ai);
    // The program strip follows what may be installed where.
    static void RefreshVirusesInventory();
    // Listeners are told of side changes in the order they registered; each is listed once.
    static void RegisterNodesAffiliationChangeListener(NodesAffiliationChangeListener* listener);
    static void DeregisterNodesAffiliationChangeListener(NodesAffiliationChangeListener* listener);
};

} // namespace zq
