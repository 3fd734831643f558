/*
 * Runs a node's build overlay and, for producing nodes, the cycle of producing, showing and
 * collecting currency. The controller's Init picks a strategy by node type, FUpdate handles the
 * overlay and then the strategy, and TryCollectCurrency books the yield locally before the
 * server's answer sets the balance. The state they share is the node's build time: above zero it
 * is building time left, below zero it is seconds of production, and a collection writes it back
 * to zero or to what was left over. Init must come before FUpdate, and NodeRemoved destroys the
 * indicators, which were spawned without a parent.
 */
#include "network/behaviour/NetNodeAdminController.h"

#include <algorithm>
#include <cmath>

#include "administration/NetAdministrationControls.h"
#include "administration/Ngui_Administration_BuildProgressIndicator.h"
#include "administration/Ngui_Administration_ProductionIndicator.h"
#include "core/protocol/NetRequest.h"
#include "core/state/PlayerInfo.h"
#include "core/util/DelimitedText.h"
#include "network/model/NetNode.h"
#include "network/tables/NetNodeSettings.h"
#include "network/visuals/NetNodeVisualProperties.h"
#include "platform/audio/Audio.h"
#include "platform/scene/SceneObject.h"
#include "shell/start/SceneInfo.h"
#include "world/TutorialGControls.h"

namespace zq {

namespace {
float sceneTime() {
    return static_cast<float>(Engine::time());
}

// Places a template's object at the node, unparented; none for an empty template.
SceneObject* spawnAt(const Engine::Template& make, NetNode& node) {
    if (!make) return nullptr;
    SceneObject& obj = make(nullptr);
    obj.setPosition(node.object().position());
    obj.setRotation(node.object().rotation());
    return &obj;
}
} // namespace

// Strategies.

NetNodeSpecialAdminProperties& NetNodeSpecialAdminProperties::Init(NetNode& node) {
    associatedNode = &node;
    // The controller is taken from the node, so it must already be held in adminCtrl when Init
    // runs.
    ac = node.adminCtrl.get();
    return *this;
}

// The scene type is read once, at construction; a later change of scene does not reach this
// object.
NetNodeSpecialAdminProperties_NodeWithCurrencyProduction::NetNodeSpecialAdminProperties_NodeWithCurrencyProduction()
    : actSceneType(SceneInfo::GetSceneType()) {}

NetNodeSpecialAdminProperties& NetNodeSpecialAdminProperties_NodeWithCurrencyProduction::Init(NetNode& node) {
    // The base comes first because the production figures are looked up by the level of
    // associatedNode. The figures in turn must be ready before CanShowBasedOnScene below, which
    // computes the produced amount from them.
    NetNodeSpecialAdminProperties::Init(node);
    UpdateProductionStats();
    if (SceneObject* obj = spawnAt(GetIndicatorPrefab(), node)) {
        productionIndicator = obj->getComponent<Ngui_Administration_ProductionIndicator>();
        if (productionIndicator) {
            productionIndicator->associatedNode = &node;
            productionIndicator->currencyType = GetProductionCurrencyType();
        }
    }
    // indicatorVisible starts as true, so a node with nothing to show needs the explicit hideBar
    // to bring the flag and the indicator into line.
    if (CanShowBasedOnScene())
        showBar();
    else
        hideBar();
    return *this;
}

void NetNodeSpecialAdminProperties_NodeWithCurrencyProduction::showBar() {
    if (productionIndicator) productionIndicator->Show();
    if (associatedNode->visualProp) associatedNode->visualProp->ShowOnDisplay(GetIndicatorDisplayMaterial());
    indicatorVisible = true;
}

// Leaves the node's display material as it is; Update clears it when the bar goes away.
void NetNodeSpecialAdminProperties_NodeWithCurrencyProduction::hideBar() {
    if (productionIndicator) productionIndicator->Hide();
    indicatorVisible = false;
}

void NetNodeSpecialAdminProperties_NodeWithCurrencyProduction::UpdateProductionStats() {
    maxCapacity = GetMaxStorageCapacity();
    // The division is done in float, so that a speed below 3600 per hour does not become 0: 1800
    // per hour gives 0.5 per second.
    productionSpeedPerSecond = static_cast<float>(GetProductionSpeedPerHour()) / 3600.0f;
}

void NetNodeSpecialAdminProperties_NodeWithCurrencyProduction::NodeLevelChanged() {
    // The build time is not touched here, so production time already counted is valued at the new
    // speed from now on.
    UpdateProductionStats();
}

void NetNodeSpecialAdminProperties_NodeWithCurrencyProduction::NodeRemoved() {
    if (productionIndicator) productionIndicator->object().destroy();
}

int NetNodeSpecialAdminProperties_NodeWithCurrencyProduction::GetActualCurrencyAmount() const {
    float t = associatedNode->buildTime();
    // Zero or more means that the node is building or was just emptied, so it holds nothing.
    if (t >= 0) return 0;
    // Only whole units count: at 0.5 per second a build time of -101 gives 50.5, cut to 50, and a
    // capacity of 40 would limit that to 40.
    float produced = std::trunc(-t * productionSpeedPerSecond);
    // Compared as float before the cast, because a node left alone for very long could exceed the
    // range of int.
    if (produced >= static_cast<float>(maxCapacity)) return maxCapacity;
    return static_cast<int>(produced);
}

bool NetNodeSpecialAdminProperties_NodeWithCurrencyProduction::CanShowBasedOnScene() const {
    // At least one whole unit is needed in any scene, which also rules out a node that is still
    // building.
    if (GetActualCurrencyAmount() < 1) return false;
    if (actSceneType == SceneType::Administration) return true;
    if (actSceneType == SceneType::Tutorial_G && TutorialGControls::canShowProductionIndicators)
        return sceneTime() - lastTimeCurrencyCollected > minIndicatorHideDuration;
    return false;
}

bool NetNodeSpecialAdminProperties_NodeWithCurrencyProduction::CanCollectCurrency() const {
    // A capacity of 1000 asks for at least 5 units; up to a capacity of 200 the minimum of one
    // unit from CanShowBasedOnScene decides. The last collection time starts at -100, so the
    // waiting time does not hold up a first collection at the start of a scene.
    return CanShowBasedOnScene() &&
           static_cast<float>(GetActualCurrencyAmount()) >= static_cast<float>(maxCapacity) * kMinCollectShare &&
           sceneTime() - lastTimeCurrencyCollected > minIndicatorHideDuration;
}

void NetNodeSpecialAdminProperties_NodeWithCurrencyProduction::Update(float) {
    // The bar follows the stricter test for collecting, so it also stays away during the waiting
    // time after a collection and until the minimum share is reached.
    if (CanCollectCurrency()) {
        if (!indicatorVisible && CanShowBasedOnScene()) showBar();
        if (productionIndicator) productionIndicator->UpdateValue(GetActualCurrencyAmount(), maxCapacity);
    } else if (indicatorVisible) {
        // Runs once per disappearance, since hideBar clears indicatorVisible. The material must be
        // cleared here because hideBar does not do it.
        hideBar();
        if (associatedNode->visualProp) associatedNode->visualProp->ShowOnDisplay(nullptr);
    }
}

// Defines the six settings lookups of one producing kind, where `record` names the NetNodeSettings
// function to read. The level is read at each call, but the speed and capacity kept in the
// strategy change only through UpdateProductionStats.
#define ZQ_PRODUCTION_KIND(Kind, record)                                                                               \
    int NetNodeSpecialAdminProperties_##Kind::GetProductionSpeedPerHour() const {                                      \
        return ColumnAt(NetNodeSettings::record().productionPerHour, associatedNode->level());                         \
    }                                                                                                                  \
    int NetNodeSpecialAdminProperties_##Kind::GetMaxStorageCapacity() const {                                          \
        return ColumnAt(NetNodeSettings::record().capacity, associatedNode->level());                                  \
    }                                                                                                                  \
    CurrencyType NetNodeSpecialAdminProperties_##Kind::GetProductionCurrencyType() const {                             \
        return CurrencyTypeMethods::GetCurrencyType(                                                                   \
            ColumnAt(NetNodeSettings::record().currencyProduction, associatedNode->level()));                          \
    }                                                                                                                  \
    const Engine::Template& NetNodeSpecialAdminProperties_##Kind::GetIndicatorPrefab() const {                         \
        return NetNodeSettings::record().productionIndicator;                                                          \
    }                                                                                                                  \
    std::shared_ptr<Material> NetNodeSpecialAdminProperties_##Kind::GetIndicatorDisplayMaterial() const {              \
        return NetNodeSettings::record().collectCurrencyDisplayMaterial;                                               \
    }                                                                                                                  \
    const Engine::Template& NetNodeSpecialAdminProperties_##Kind::GetCurrencyCollectedEffect() const {                 \
        return NetNodeSettings::record().currencyCollectedEffect;                                                      \
    }

ZQ_PRODUCTION_KIND(Farm, nodeProps_Farm)
ZQ_PRODUCTION_KIND(BitcoinMine, nodeProps_BitcoinMine)
#undef ZQ_PRODUCTION_KIND

// The controller.

NetNodeAdminController::NetNodeAdminController() = default;
NetNodeAdminController::~NetNodeAdminController() = default;

void NetNodeAdminController::Init(NetNode& nn) {
    associatedNode = &nn;
    std::unique_ptr<NetNodeSpecialAdminProperties> made;
    if (nn.nodeType() == NetNodeType::BitcoinMine)
        made = std::make_unique<NetNodeSpecialAdminProperties_BitcoinMine>();
    else if (nn.nodeType() == NetNodeType::Farm)
        made = std::make_unique<NetNodeSpecialAdminProperties_Farm>();
    // Other node types get no strategy; specialProps stays null, and the methods below test for
    // that.
    if (!made) return;
    specialProps = std::move(made);
    specialProps->Init(nn);
}

void NetNodeAdminController::FUpdate(float deltaTime) {
    NetNode& node = *associatedNode;
    if (node.buildTime() > 0) {
        // The overlay is made in the first step that finds the node building, and as long as none
        // exists each further step tries again.
        if (!buildProgressIndicator) {
            if (SceneObject* obj = spawnAt(NetNodeSettings::buildProgressIndicator(), node)) {
                buildProgressIndicator = obj->getComponent<Ngui_Administration_BuildProgressIndicator>();
                if (buildProgressIndicator) buildProgressIndicator->associatedNode = &node;
            }
        }
        if (buildProgressIndicator) buildProgressIndicator->Refresh();
    } else if (buildProgressIndicator) {
        // The overlay doubles as the mark that a build was running. Clearing the reference makes
        // this branch run once, in the first step with a build time of zero or less.
        buildProgressIndicator->object().destroy();
        buildProgressIndicator = nullptr;
        NetNodeType type = node.nodeType();
        // A Core passes both this test and the next, as it refreshes both maxima. The indicators
        // are refreshed after them, so that they can show the new limits.
        if (type == NetNodeType::BitcoinMixer || type == NetNodeType::Core) PlayerInfo::RefreshMaxBitcoinsStorage();
        if (type == NetNodeType::Database || type == NetNodeType::Core) PlayerInfo::RefreshMaxGoldStorage();
        if (type == NetNodeType::BitcoinMixer || type == NetNodeType::Database || type == NetNodeType::Core)
            NetAdministrationControls::RefreshPlayerInfoIndicators();
    }
    if (specialProps) specialProps->Update(deltaTime);
}

void NetNodeAdminController::NodeRemoved() {
    if (buildProgressIndicator) {
        buildProgressIndicator->object().destroy();
        // Without this, a later FUpdate could take the removed overlay for a finished build.
        buildProgressIndicator = nullptr;
    }
    if (specialProps) specialProps->NodeRemoved();
}

void NetNodeAdminController::NodeLevelChanged() {
    if (specialProps) specialProps->NodeLevelChanged();
}

bool NetNodeAdminController::TryCollectCurrency(bool notifyServer) {
    // The cast gives null both for a node without a strategy and for a strategy that produces
    // nothing.
    auto* production = dynamic_cast<NetNodeSpecialAdminProperties_NodeWithCurrencyProduction*>(specialProps.get());
    if (!production || !production->CanCollectCurrency()) return false;

    CurrencyType currency = production->GetProductionCurrencyType();
    // Limit and balance are read before AddCurrency, because the room must be measured against the
    // balance before this collection.
    int max = PlayerInfo::GetMaxCurrencyAmount(currency);
    int have = PlayerInfo::GetCurrencyAmount(currency);
    // A balance above its limit leaves no room, never a negative one.
    int room = std::max(0, max - have);
    int amount = production->GetActualCurrencyAmount();
    PlayerInfo::AddCurrency(amount, currency);
    // What found no room goes back into the node as production time: with room 50, amount 80 and
    // 0.5 per second, the build time becomes -30 / 0.5 = -60 seconds, which reads as 30 units
    // again. The speed cannot be zero here, since CanCollectCurrency required at least one
    // produced unit.
    if (amount > room)
        associatedNode->setBuildTime(-static_cast<float>(amount - room) / production->productionSpeedPerSecond);
    else
        associatedNode->setBuildTime(0);

    // Starts the waiting time, which refuses a second collection and lets Update hide the bar.
    production->lastTimeCurrencyCollected = sceneTime();
    Audio::play(NetAdministrationControls::GetCurrencyCollectSound(currency), 1);
    NetAdministrationControls::SpawnNodeEffect(production->GetCurrencyCollectedEffect(), *associatedNode);

    // `have` is still the balance from before the collection. The lambda takes the change count
    // while the request is being made, not when the answer arrives.
    if (notifyServer && max != have)
        NetRequest::NetRequest_collectProducedCurrency(
            *associatedNode,
            [this, node = Ref<NetNode>(associatedNode), changes = PlayerInfo::balanceChanges(currency)](
                const std::string& res, const NetRequestException* exc, const std::any& misc) {
                // The answer can arrive after the node is gone, and its controller with it, so the
                // Ref is tested before `this` is used. A failed request is reported either way.
                if (node)
                    ProcessNetResult_CollectProducedCurrency(res, exc, misc, changes);
                else if (exc)
                    NetRequest::NetRelatedError();
            });
    // True means collected locally; the server's answer is not awaited.
    return true;
}

void NetNodeAdminController::ProcessNetResult_CollectProducedCurrency(const std::string& res,
                                                                      const NetRequestException* exc, const std::any&,
                                                                      int changesWhenSent) {
    if (exc) {
        NetRequest::NetRelatedError();
        return;
    }
    // Only the first record is used, and in it the first two fields: the currency id and the
    // balance to set.
    std::vector<std::string> records = Delimited::split(res, ';');
    if (records.empty()) return;
    std::vector<std::string> fields = Delimited::split(records[0], ',');
    // With fewer than two fields both values stay empty and end in the same error as unreadable
    // numbers.
    std::optional<int> currencyId = fields.size() >= 2 ? Delimited::parseInt(fields[0]) : std::nullopt;
    std::optional<int> amountField = fields.size() >= 2 ? Delimited::parseInt(fields[1]) : std::nullopt;
    if (!currencyId || !amountField) {
        NetRequest::NetRelatedError();
        return;
    }
    // Other currency ids are ignored without an error, so GetCurrencyType is called only with an
    // id known here.
    if (*currencyId == CurrencyTypeMethods::IntValue(CurrencyType::Gold) ||
        *currencyId == CurrencyTypeMethods::IntValue(CurrencyType::Bitcoins))
        PlayerInfo::SetCurrencyFromServer(CurrencyTypeMethods::GetCurrencyType(*currencyId), *amountField,
                                          changesWhenSent);
}

} // namespace zq
