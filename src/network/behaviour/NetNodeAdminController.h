#pragma once
// A node's administration behaviour, active in administration scenes only: the build-progress overlay while the
// node builds, the storage maxima when a Core, Database or B-coin Mixer finishes, and, for Server Farms and
// B-coin Mines, currency production and its collection. Production has no timer of its own: the node's build
// time, which keeps counting down below zero after a build, is read as production time.
#include <any>
#include <memory>
#include <string>

#include "core/state/CurrencyType.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"
#include "shell/start/SceneType.h"

namespace zq {

class Material;
class NetNode;
class NetNodeAdminController;
class NetRequestException;
class Ngui_Administration_BuildProgressIndicator;
class Ngui_Administration_ProductionIndicator;

class NetNodeSpecialAdminProperties {
public:
    virtual ~NetNodeSpecialAdminProperties() = default;

    NetNode* associatedNode = nullptr;
    NetNodeAdminController* ac = nullptr;

    virtual NetNodeSpecialAdminProperties& Init(NetNode& node);
    virtual void Update(float deltaTime) {}
    virtual void NodeLevelChanged() {}
    virtual void NodeRemoved() {}
};

class NetNodeSpecialAdminProperties_NodeWithCurrencyProduction : public NetNodeSpecialAdminProperties {
public:
    // A collection is refused this long after the previous one; seconds of scene time.
    static constexpr float kMinIndicatorHideDuration = 3;
    // Share of the capacity that must have been produced before it can be collected.
    static constexpr float kMinCollectShare = 0.005f;

    NetNodeSpecialAdminProperties_NodeWithCurrencyProduction();

    int maxCapacity = 0;
    float productionSpeedPerSecond = 0;
    Ref<Ngui_Administration_ProductionIndicator> productionIndicator;
    bool indicatorVisible = true;
    bool canShowBasedOnScene = true;
    SceneType actSceneType;
    float lastTimeCurrencyCollected = -100;
    float minIndicatorHideDuration = kMinIndicatorHideDuration;

    NetNodeSpecialAdminProperties& Init(NetNode& node) override;
    void Update(float deltaTime) override;
    void NodeLevelChanged() override;
    void NodeRemoved() override;

    virtual int GetProductionSpeedPerHour() const = 0;
    virtual int GetMaxStorageCapacity() const = 0;
    virtual CurrencyType GetProductionCurrencyType() const = 0;
    virtual const Engine::Template& GetIndicatorPrefab() const = 0;
    virtual std::shared_ptr<Material> GetIndicatorDisplayMaterial() const = 0;
    virtual const Engine::Template& GetCurrencyCollectedEffect() const = 0;

    float productionSpeedPerSec() const { return productionSpeedPerSecond; }
    bool CanShowBasedOnScene() const;
    bool CanCollectCurrency() const;
    // What the node holds now: production time times speed, at most the capacity.
    int GetActualCurrencyAmount() const;
    void UpdateProductionStats();

private:
    void showBar();
    void hideBar();
};

class NetNodeSpecialAdminProperties_Farm : public NetNodeSpecialAdminProperties_NodeWithCurrencyProduction {
public:
    int GetProductionSpeedPerHour() const override;
    int GetMaxStorageCapacity() const override;
    CurrencyType GetProductionCurrencyType() const override;
    const Engine::Template& GetIndicatorPrefab() const override;
    std::shared_ptr<Material> GetIndicatorDisplayMaterial() const override;
    const Engine::Template& GetCurrencyCollectedEffect() const override;
};

class NetNodeSpecialAdminProperties_BitcoinMine : public NetNodeSpecialAdminProperties_NodeWithCurrencyProduction {
public:
    int GetProductionSpeedPerHour() const override;
    int GetMaxStorageCapacity() const override;
    CurrencyType GetProductionCurrencyType() const override;
    const Engine::Template& GetIndicatorPrefab() const override;
    std::shared_ptr<Material> GetIndicatorDisplayMaterial() const override;
    const Engine::Template& GetCurrencyCollectedEffect() const override;
};

class NetNodeAdminController {
public:
    NetNodeAdminController();
    ~NetNodeAdminController();
    NetNodeAdminController(const NetNodeAdminController&) = delete;
    NetNodeAdminController& operator=(const NetNodeAdminController&) = delete;

    std::unique_ptr<NetNodeSpecialAdminProperties> specialProps;
    Ref<Ngui_Administration_BuildProgressIndicator> buildProgressIndicator;
    NetNode* associatedNode = nullptr;

    void Init(NetNode& nn);
    void FUpdate(float deltaTime);
    void NodeRemoved();
    // The node's level changed: a producing node reads its new capacity and speed.
    void NodeLevelChanged();
    // Collects what the node produced, when allowed; notifyServer sends the collect request unless the
    // player's storage was already full. True when it collected.
    bool TryCollectCurrency(bool notifyServer);
    // `changesWhenSent`: the count of changes of the produced currency when the collect went out (PlayerInfo).
    void ProcessNetResult_CollectProducedCurrency(const std::string& res, const NetRequestException* exc,
                                                  const std::any& misc, int changesWhenSent);
};

} // namespace zq
