#pragma once
// The in-game store: the credit packs and the special offer that the platform's store sells. Each item knows its
// localised texts and the price the store gave for it; a purchase starts only while the store is ready.
#include <memory>
#include <string>
#include <vector>

namespace zq {

class IAPItem {
public:
    std::string productIdentifier;
    std::string storeSpecificId;
    std::string spriteName;
    // "---" until the store has given the price in the player's currency.
    std::string localizedPrice = "---";
    bool availableInBlackMarket = false;
    // The store's own product; empty while the store has not listed it.
    std::string associatedProduct;

    std::string title() const;
    std::string description() const;
    std::string descriptionTerm() const { return "iap_" + storeSpecificId + "_description"; }
};

class IAPManager {
public:
    static inline const std::string specialOffer01IdStr = "100";

    // The credit packs "1" to "5" (sold in the black market), then the special offer.
    static const std::vector<std::shared_ptr<IAPItem>>& iapItems();
    // Initialised and not processing a purchase.
    static bool isReady();
    static void PurchaseProduct(const std::string& product);
    static int specialOffer01Id() { return 100; }
};

} // namespace zq
