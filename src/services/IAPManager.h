#pragma once
// The in-game store: the credit packs and the special offer that the platform's store sells. The manager registers
// the catalogue with the store when it is created, learns each product's price, starts one purchase at a time, and
// hands every completed purchase to the game server; the store keeps a purchase pending until the server's answer
// has been applied, so a purchase interrupted on the way is delivered again at the next start and the server
// credits it once. One that met a server error goes to the server once more after the next login of the run. The
// manager lives for the whole run: the first instance wins, later ones remove themselves.
#include <any>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/device/Purchases.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class NetRequestException;
class ProcessingIndicator;

class IAPItem {
public:
    IAPItem(std::string productIdentifier, std::string spriteName, std::string localizedPrice,
            bool availableInBlackMarket, Purchases::ProductType productType);

    // The product's id in the store: its own product id until the store has reported it.
    std::string storeSpecificId;
    std::string productIdentifier;
    std::string spriteName;
    // "---" until the store has given the price in the player's currency.
    std::string localizedPrice;
    bool availableInBlackMarket = false;
    // The store's own product (its id); empty while the store has not reported it.
    std::string associatedProduct;
    Purchases::ProductType productType = Purchases::ProductType::Consumable;

    std::string title() const;
    std::string description() const;
    std::string descriptionTerm() const { return "iap_" + storeSpecificId + "_description"; }
};

class IAPManager : public Component, public Purchases::Listener {
public:
    static constexpr int specialOffer01Id = 100;
    static inline const std::string specialOffer01IdStr = "100";

    // Names of the purchase's sounds in the audio manager (set in the scene).
    std::string creditsPurchasedSound, creditsPurchasedSound2;

    static inline Ref<IAPManager> instance;
    static inline Ref<ProcessingIndicator> processingIndicator;
    static inline bool iapInitializationFailedReportAlreadySent = false;
    static inline Purchases::Backend* controller = nullptr;

    // The credit packs "1" to "5" (sold in the black market), then the special offer.
    static const std::vector<std::shared_ptr<IAPItem>>& iapItems();
    static bool isInitialized() { return isInitialized_; }
    static void setIsInitialized(bool value);
    static bool processing() { return processing_; }
    static void setProcessing(bool value);
    static bool isReady() { return isInitialized_ && !processing_; }
    static void PurchaseProduct(const std::string& product);

    // The purchase's credits are the server's balance unless the credits changed since it went out
    // (`creditsChangesWhenSent`, PlayerInfo::balanceChanges), and the special offer's builders the server's count
    // unless the builders changed since (`builderChangesWhenSent`, PlayerInfo::builderChanges); the effect and
    // sounds play either way.
    void ProcessNetResult_CreditsPurchased(const std::string& res, const NetRequestException* exc,
                                           const std::string& product, int creditsChangesWhenSent,
                                           int builderChangesWhenSent);

    void OnInitializeFailed(Purchases::InitializationFailureReason reason, const std::string& message) override;
    void ProcessPurchase(const Purchases::PurchaseEvent& purchase) override;
    void OnPurchaseFailed(const Purchases::Product& product, Purchases::PurchaseFailureReason reason) override;
    void OnInitialized(const std::vector<Purchases::Product>& products) override;
    void OnInitializeFailed(Purchases::InitializationFailureReason reason) override;

protected:
    void onCreate() override;
    void onDestroy() override;
    // Purchases the store delivers before the player has logged in, or that met a server error, wait for a session.
    void frame() override;

private:
    void SendToServer(const Purchases::PurchaseEvent& purchase);
    // A purchase waiting for a session other than the one it failed under (none for one never sent).
    struct WaitingPurchase {
        Purchases::PurchaseEvent purchase;
        std::string staleSession;
    };
    std::vector<WaitingPurchase> awaitingLogin_;
    // The purchases out at the server, by product, and the transactions sent again in this run after a server error.
    std::map<std::string, Purchases::PurchaseEvent> sent_;
    std::set<std::string> sentAgain_;
    Routine PlaySoundAfter(std::string sound, float delay, float volume);
    void PlayPurchaseSounds();

    static inline bool isInitialized_ = false;
    static inline bool processing_ = false;
    bool duplicate_ = false;
};

} // namespace zq
