#pragma once
// The fight behaviour of a few node types on top of the common rules: the storages the attacker downloads (Core,
// Farm, Database, B-coin Mine, B-coin Mixer) and the Scanner. The node's fight controller creates, steps and
// notifies them; the fight reads their amounts.
#include <cstdint>
#include <memory>

#include "network/behaviour/FightAffiliation.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"

namespace zq {

// Defined with the fight (fight/NetFightPhase.h), which is above this layer.
enum class NetFightPhase : int32_t;
class NetNode;
class NetNodeFightController;
class Ngui_Fight_DownloadIndicator;
class StorageFillIndicatorController;

class NetNodeSpecialFightProperties {
public:
    virtual ~NetNodeSpecialFightProperties() = default;

    NetNode* associatedNode = nullptr;
    NetNodeFightController* fc = nullptr;

    // The properties a node's type has in a fight, bound to the node; none for other types.
    static std::unique_ptr<NetNodeSpecialFightProperties> CreateFor(NetNode& node);

    virtual void Init(NetNode& node);
    virtual void FUpdate(float deltaTime) {}
    virtual void AffiliationChanged(FightAffiliation prevAffiliation) {}
    virtual void InstalledProgramsUpdated() {}
};

class NetNodeSpecialFightProperties_NodeWithDownloadableStorage : public NetNodeSpecialFightProperties {
public:
    // Simulated seconds the bar stays after the storage was emptied.
    static constexpr float kIndicatorLingerSeconds = 2;

    float maxCapacity = 0;
    float usedAtStart = 0;
    float used = 0;
    NetFightPhase prevFightPhase{}; // Viewing
    Ref<Ngui_Fight_DownloadIndicator> downloadIndicator;
    float timeDatabaseDownloaded = -1;
    bool downloadIndicatorVisible = false;
    bool prevDataUploadActive = false;
    bool dataUploadActive = false;
    Ref<StorageFillIndicatorController> storageFillIndicatorController;

    void Init(NetNode& node) override;
    void FUpdate(float deltaTime) override;
    void AffiliationChanged(FightAffiliation prevAffiliation) override;
    void InstalledProgramsUpdated() override;

    // Data per second the attacker downloads.
    virtual int GetDownloadSpeed() const = 0;
    virtual const Engine::Template& GetIndicatorPrefab() const = 0;

    // The data at stake, set when the fight is prepared.
    virtual void SetUsedCapacity(float usedCapacity);
    void SpecialTutorialCapacityAlteration(float capacity);
    void DownloadData(float amount);
    // Share of the starting data downloaded; 1 for a storage that started empty.
    float GetPercentageOfDataDownloaded() const;
    float GetAmountOfDataDownloaded() const { return usedAtStart - used; }
    void GetDataDownloadStatus(float& actCapacity, float& startCapacity) const;
    bool AllDataDownloaded() const { return used <= 0; }
    float GetMaxCapacity() const { return maxCapacity; }
    float GetUsedCapacity() const { return used; }

    void RefreshDataUploadActive();

protected:
    enum class Loot { CoreData, Gold, Bitcoins };
    virtual Loot lootKind() const = 0;
    // The speed is doubled in missions unless the type says otherwise.
    virtual bool doubledInMissions() const { return true; }
    // Daily goal category raised when emptied; 0 for none.
    virtual int goalCategory() const = 0;
    virtual void playEmptiedEffects();

    int speedOf(int columnValue) const;
    void refreshFill();
    void ensureIndicator();
    void showIndicator();
    void startedDownloadingSound() const;
};

class NetNodeSpecialFightProperties_Core : public NetNodeSpecialFightProperties_NodeWithDownloadableStorage {
public:
    float maxCapacityGold = 0, maxCapacityBC = 0;
    float usedCapacityGold = 0, usedCapacityBC = 0;
    float startCapacityGold = 0, startCapacityBC = 0;

    void Init(NetNode& node) override;
    int GetDownloadSpeed() const override;
    const Engine::Template& GetIndicatorPrefab() const override;
    using NetNodeSpecialFightProperties_NodeWithDownloadableStorage::SetUsedCapacity;
    // Gold and B-coins at stake; the Core's data always starts full.
    void SetUsedCapacity(float usedGold, float usedBc);
    float GetAmountOfDataDownloaded_Gold() const;
    float GetAmountOfDataDownloaded_Bitcoin() const;
    float GetAmountOfDataRemaining_Gold() const;
    float GetAmountOfDataRemaining_Bitcoin() const;
    float GetMaxCapacityGold() const { return maxCapacityGold; }
    float GetMaxCapacityBitcoin() const { return maxCapacityBC; }
    float GetUsedCapacityGold() const { return usedCapacityGold; }
    float GetUsedCapacityBitcoin() const { return usedCapacityBC; }

protected:
    Loot lootKind() const override { return Loot::CoreData; }
    int goalCategory() const override { return 0; }
    void playEmptiedEffects() override;
};

class NetNodeSpecialFightProperties_Farm : public NetNodeSpecialFightProperties_NodeWithDownloadableStorage {
public:
    void Init(NetNode& node) override;
    int GetDownloadSpeed() const override;
    const Engine::Template& GetIndicatorPrefab() const override;

protected:
    Loot lootKind() const override { return Loot::Gold; }
    int goalCategory() const override;
};

class NetNodeSpecialFightProperties_Database : public NetNodeSpecialFightProperties_NodeWithDownloadableStorage {
public:
    void Init(NetNode& node) override;
    int GetDownloadSpeed() const override;
    const Engine::Template& GetIndicatorPrefab() const override;

protected:
    Loot lootKind() const override { return Loot::Gold; }
    int goalCategory() const override;
};

class NetNodeSpecialFightProperties_BitcoinMine : public NetNodeSpecialFightProperties_NodeWithDownloadableStorage {
public:
    void Init(NetNode& node) override;
    int GetDownloadSpeed() const override;
    const Engine::Template& GetIndicatorPrefab() const override;

protected:
    Loot lootKind() const override { return Loot::Bitcoins; }
    bool doubledInMissions() const override { return false; }
    int goalCategory() const override;
};

class NetNodeSpecialFightProperties_BitcoinMixer : public NetNodeSpecialFightProperties_NodeWithDownloadableStorage {
public:
    void Init(NetNode& node) override;
    int GetDownloadSpeed() const override;
    const Engine::Template& GetIndicatorPrefab() const override;

protected:
    Loot lootKind() const override { return Loot::Bitcoins; }
    int goalCategory() const override;
};

class NetNodeSpecialFightProperties_Scanner : public NetNodeSpecialFightProperties {
public:
    // Hops a working Scanner watches.
    static constexpr int kScanRange = 3;

    NetNodeSpecialFightProperties_Scanner(float visibilityMultiplier, int scanRange);
    float visibilityMultiplier = 1;
    int scanRange = 3;
    void Disable();
};

} // namespace zq
