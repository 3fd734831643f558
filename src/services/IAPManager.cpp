#include "services/IAPManager.h"

#include "core/text/ML.h"

namespace zq {

std::string IAPItem::title() const {
    return ML::Text("iap_" + storeSpecificId + "_title");
}

std::string IAPItem::description() const {
    return ML::Text(descriptionTerm());
}

const std::vector<std::shared_ptr<IAPItem>>& IAPManager::iapItems() {
    static const std::vector<std::shared_ptr<IAPItem>> items = [] {
        std::vector<std::shared_ptr<IAPItem>> all;
        for (int pack = 1; pack <= 5; ++pack) {
            auto item = std::make_shared<IAPItem>();
            item->productIdentifier = item->storeSpecificId = std::to_string(pack);
            item->spriteName = "Credits_0" + std::to_string(pack);
            item->availableInBlackMarket = true;
            all.push_back(item);
        }
        auto offer = std::make_shared<IAPItem>();
        offer->productIdentifier = offer->storeSpecificId = specialOffer01IdStr;
        all.push_back(offer);
        return all;
    }();
    return items;
}

// This build has no platform store to initialise: it is never ready, so no purchase ever starts.
bool IAPManager::isReady() {
    return false;
}

void IAPManager::PurchaseProduct(const std::string&) {}

} // namespace zq
