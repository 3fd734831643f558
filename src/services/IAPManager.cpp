/*
 * Carries a store purchase from the button to the player's balance. The shop items are registered
 * with the store on creation and get their prices when it answers; a purchase then goes to the
 * game server, and is confirmed to the store only after the server has accepted it or refused the
 * payment. Purchases that arrive before login, or whose request failed, wait in a queue that is
 * looked at each frame. The item list is static and shared, so its store data is put back by hand
 * when the manager goes.
 */
#include "services/IAPManager.h"

#include "administration/NetAdministrationControls.h"
#include "administration/Ngui_Administration_BuyBuilderButton.h"
#include "administration/Ngui_Administration_SpecialOffer01Window.h"
#include "core/protocol/NetRequest.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "core/util/DelimitedText.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/device/Analytics.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "shell/ui/NguiWindowManager.h"
#include "shell/ui/ProcessingIndicator.h"

namespace zq {

namespace {
// The price an item shows until the store has given it.
constexpr const char* kNoPrice = "---";
// A store-specific id below this names a credit pack.
constexpr int firstNonPackId = 10;
// The purchase sounds: the first sound, then the second twice, then once more quietly.
constexpr float firstSoundDelay = 0.15f, echoDelay = 0.5f, extraSoundDelay = 0.85f;
constexpr float firstSoundVolume = 1.f, secondSoundVolume = 0.8f, echoVolume = 0.3f, extraSoundVolume = 0.1f;

// Refreshes only while the shop is the active window, so that a change of store state does not
// rebuild some other window.
void refreshShop() {
    if (NguiWindowManager::GetActiveWindowType() == NguiWindowType::Administration_NodesShop)
        NguiWindowManager::RefreshActWindow();
}
} // namespace

IAPItem::IAPItem(std::string productIdentifier, std::string spriteName, std::string localizedPrice,
                 bool availableInBlackMarket, Purchases::ProductType productType)
    : storeSpecificId(productIdentifier)
    , productIdentifier(std::move(productIdentifier))
    , spriteName(std::move(spriteName))
    , localizedPrice(std::move(localizedPrice))
    , availableInBlackMarket(availableInBlackMarket)
    , productType(productType) {}

// The text key follows the store-specific id: "3" gives "iap_3_title". Until the store answers,
// that id is the product identifier.
std::string IAPItem::title() const {
    return ML::Text("iap_" + storeSpecificId + "_title");
}

std::string IAPItem::description() const {
    return ML::Text(descriptionTerm());
}

// Built on the first call and the same list ever after. The list is constant but the items behind
// the pointers are not, so what OnInitialized writes into them is seen by all holders.
const std::vector<std::shared_ptr<IAPItem>>& IAPManager::iapItems() {
    static const std::vector<std::shared_ptr<IAPItem>> items = [] {
        using Purchases::ProductType;
        std::vector<std::shared_ptr<IAPItem>> all;
        for (int pack = 1; pack <= 5; ++pack)
            all.push_back(std::make_shared<IAPItem>(std::to_string(pack), "Credits_0" + std::to_string(pack), kNoPrice,
                                                    true, ProductType::Consumable));
        all.push_back(std::make_shared<IAPItem>(specialOffer01IdStr, "", kNoPrice, false, ProductType::NonConsumable));
        return all;
    }();
    return items;
}

void IAPManager::setIsInitialized(bool value) {
    isInitialized_ = value;
    refreshShop();
}

void IAPManager::setProcessing(bool value) {
    processing_ = value;
    // The indicator is looked up whenever the reference is empty; a scene without one is accepted,
    // and the flag and the shop are updated all the same.
    if (!processingIndicator)
        processingIndicator = Ref<ProcessingIndicator>(Engine::findObjectOfType<ProcessingIndicator>());
    if (processingIndicator) {
        if (value)
            processingIndicator->ShowIndicator();
        else
            processingIndicator->HideIndicator();
    }
    refreshShop();
}

void IAPManager::onCreate() {
    if (instance && instance.get() != this) {
        // Tells onDestroy that this object never registered with the store; without the mark its
        // end would reset the items the kept manager is using.
        duplicate_ = true;
        object().destroy();
        return;
    }
    instance = Ref<IAPManager>(this);
    // Both states are reset before initialize is called, so an answer that comes during that call
    // is not overwritten.
    setIsInitialized(false);
    setProcessing(false);
    object().setParent(nullptr);
    object().keepAcrossLoads();
    std::vector<Purchases::ProductDefinition> products;
    // Each item is registered under the same identifier in both stores.
    for (const auto& item : iapItems())
        products.push_back({item->productIdentifier,
                            item->productType,
                            {{Purchases::kAppleAppStore, item->productIdentifier},
                             {Purchases::kGooglePlay, item->productIdentifier}}});
    Purchases::backend().initialize(products, *this);
}

void IAPManager::onDestroy() {
    if (duplicate_) return;
    // The store was given a reference to this object, so it must let go of it before the object is
    // gone.
    Purchases::backend().forgetListener(*this);
    if (instance.get() == this) instance = nullptr;
    // What the store told belongs to this run: a game started again waits for the store's answer afresh.
    controller = nullptr;
    for (const auto& item : iapItems()) {
        item->storeSpecificId = item->productIdentifier;
        item->localizedPrice = kNoPrice;
        item->associatedProduct.clear();
    }
}

// Products are matched to items by identifier. A product without an item is ignored, and an item
// the store does not mention keeps the placeholder price.
void IAPManager::OnInitialized(const std::vector<Purchases::Product>& products) {
    controller = &Purchases::backend();
    for (const auto& product : products)
        for (const auto& item : iapItems())
            if (item->productIdentifier == product.id) {
                item->associatedProduct = product.id;
                item->storeSpecificId = product.storeSpecificId;
                item->localizedPrice = product.localizedPriceString;
            }
    // Comes after the items are filled, because it refreshes the shop, which would otherwise be
    // drawn with the old prices.
    setIsInitialized(true);
}

void IAPManager::OnInitializeFailed(Purchases::InitializationFailureReason reason) {
    OnInitializeFailed(reason, Purchases::reasonName(reason));
}

void IAPManager::OnInitializeFailed(Purchases::InitializationFailureReason reason, const std::string& message) {
    setIsInitialized(false);
    // The state is set on every failure, but the event is sent once for as long as the flag stays
    // set.
    if (iapInitializationFailedReportAlreadySent) return;
    Analytics::event("IAP Initialize Failed",
                     {{"PlayerId", std::to_string(PlayerInfo::playerId())},
                      {"FailureReason", std::string(Purchases::reasonName(reason)) + " - " + message}});
    iapInitializationFailedReportAlreadySent = true;
}

void IAPManager::PurchaseProduct(const std::string& product) {
    if (product.empty() || !isReady()) return;
    // Set before the store is called, so that a result arriving during the call can clear it
    // again.
    setProcessing(true);
    Purchases::backend().initiatePurchase(product);
}

// The indicator goes as soon as the store delivers, without waiting for the server. The empty
// session stored with a purchase differs from every real one, so it is sent at the first login.
void IAPManager::ProcessPurchase(const Purchases::PurchaseEvent& purchase) {
    setProcessing(false);
    if (PlayerInfo::sessionId.empty())
        awaitingLogin_.push_back({purchase, ""});
    else
        SendToServer(purchase);
}

void IAPManager::frame() {
    if (awaitingLogin_.empty() || PlayerInfo::sessionId.empty()) return;
    std::vector<WaitingPurchase> waiting;
    // The queue is swapped out first, because entries are put back into it during the loop and
    // adding to a vector while walking through it would invalidate the iteration.
    waiting.swap(awaitingLogin_);
    for (auto& w : waiting)
        if (w.staleSession == PlayerInfo::sessionId)
            awaitingLogin_.push_back(std::move(w));
        else
            SendToServer(w.purchase);
}

void IAPManager::SendToServer(const Purchases::PurchaseEvent& purchase) {
    // The reply brings back just the product id, so the purchase is kept under it for a possible
    // second sending.
    sent_[purchase.product.id] = purchase;
    Ref<IAPManager> self(this);
    // The request may outlast the manager, so the callback checks its reference first. The change
    // counters are read now, at sending, and travel with the reply to the balance setters.
    NetRequest::NetRequest_applyStorePurchase(
        PlayerInfo::playerId(), purchase.store, purchase.product.id, purchase.transactionId, purchase.receipt,
        [self, credits = PlayerInfo::balanceChanges(CurrencyType::Credits), builders = PlayerInfo::builderChanges()](
            const std::string& res, const NetRequestException* exc, const std::any& misc) {
            if (self)
                self->ProcessNetResult_CreditsPurchased(res, exc, std::any_cast<std::string>(misc), credits, builders);
        },
        purchase.product.id);
}

void IAPManager::OnPurchaseFailed(const Purchases::Product&, Purchases::PurchaseFailureReason reason) {
    setProcessing(false);
    // A cancelled purchase clears the indicator like any other but is not reported.
    if (reason == Purchases::PurchaseFailureReason::UserCancelled) return;
    Analytics::event("IAP Purchase Failed", {{"PlayerId", std::to_string(PlayerInfo::playerId())},
                                             {"FailureReason", Purchases::reasonName(reason)}});
}

// There are three outcomes. A refused payment is confirmed to the store, so that it is not
// delivered again, and grants nothing. Any other failure leaves the purchase unconfirmed and may
// queue it once more. A success is confirmed and then read for the new balance.
void IAPManager::ProcessNetResult_CreditsPurchased(const std::string& res, const NetRequestException* exc,
                                                   const std::string& product, int creditsChangesWhenSent,
                                                   int builderChangesWhenSent) {
    const auto sent = sent_.find(product);
    if (exc && exc->exceptionType != NetRequestExceptionType::InvalidPaymentException) {
        // The store keeps the purchase pending: the player has paid, so it goes to the server again as soon as the
        // start scene has logged in anew, rather than at the next start of the game; once a run, so that a server
        // that keeps failing cannot hold the player in the start scene.
        if (sent != sent_.end() && sentAgain_.insert(sent->second.transactionId).second)
            awaitingLogin_.push_back({sent->second, PlayerInfo::sessionId});
        return NetRequest::NetRelatedError_Dialog(res, exc);
    }
    if (sent != sent_.end()) sent_.erase(sent);
    // Must not move above the failure branch: a confirmed purchase is finished for the store, and
    // one the server never booked would be lost.
    Purchases::backend().confirmPendingPurchase(product);
    if (exc) return;
    std::shared_ptr<IAPItem> item;
    for (const auto& i : iapItems())
        if (i->productIdentifier == product) item = i;
    // An unknown product or an id that is no number gives -1, which matches neither branch below,
    // so only the indicators are refreshed.
    const int storeId = item ? Delimited::parseInt(item->storeSpecificId).value_or(-1) : -1;
    try {
        // A missing section or field throws and ends in the catch below. For a reply "500,3;"
        // field 0 is the credits and field 1, read for the special offer alone, the number of
        // builders.
        DelimitedText record(Delimited::split(Delimited::split(res, '@').at(0), ';').at(0), ',', "purchase reply");
        if (storeId >= 0 && storeId < firstNonPackId) {
            PlayerInfo::SetCurrencyFromServer(CurrencyType::Credits, record.toInt(0), creditsChangesWhenSent);
            NetAdministrationControls::DisplayCreditsPurchasedEffect();
            PlayPurchaseSounds();
        } else if (storeId == specialOffer01Id) {
            NguiWindowManager::HideWindow();
            Ngui_Administration_SpecialOffer01Window::setRemainingSecs(0);
            PlayerInfo::SetCurrencyFromServer(CurrencyType::Credits, record.toInt(0), creditsChangesWhenSent);
            NetAdministrationControls::DisplayCreditsPurchasedEffect();
            PlayPurchaseSounds();
            PlayerInfo::SetNumBuildersFromServer(record.toInt(1), builderChangesWhenSent);
            // The button exists only in some scenes, so it may not be found.
            if (auto* button = Engine::findObjectOfType<Ngui_Administration_BuyBuilderButton>())
                button->NumBuildersAltered();
        }
    } catch (const std::exception& e) {
        Log::error("store purchase reply: {}", e.what());
        return NetRequest::NetRelatedError();
    }
    NetAdministrationControls::RefreshPlayerInfoIndicators();
}

// The four routines start together, so the delays count from the same moment and not from one
// sound to the next: two sounds at 0.15 s, then one at 0.5 s and one at 0.85 s.
void IAPManager::PlayPurchaseSounds() {
    startRoutine(PlaySoundAfter(creditsPurchasedSound, firstSoundDelay, firstSoundVolume));
    startRoutine(PlaySoundAfter(creditsPurchasedSound2, firstSoundDelay, secondSoundVolume));
    startRoutine(PlaySoundAfter(creditsPurchasedSound2, echoDelay, echoVolume));
    startRoutine(PlaySoundAfter(creditsPurchasedSound2, extraSoundDelay, extraSoundVolume));
}

// The name is taken by value because the routine goes on after its caller has returned; the copy
// lives in the routine across the wait. An empty name plays nothing.
Routine IAPManager::PlaySoundAfter(std::string sound, float delay, float volume) {
    co_await Wait::seconds(delay);
    if (!sound.empty()) Audio::play(sound, volume);
}

} // namespace zq
