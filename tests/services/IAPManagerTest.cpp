// The store's catalogue before and after the platform's store has reported its products.
#include <gtest/gtest.h>

#include "platform/scene/SceneObject.h"
#include "services/IAPManager.h"
#include "support/EngineFixture.h"

namespace zq::test {
namespace {

// A store that knows pack "3" (under its own id) and a product the game never sold.
class ReportingStore : public Purchases::Backend {
public:
    // Answers inside the call itself, so a manager that registers its products has its prices as
    // soon as that call returns. The list is copied because the tests read it later.
    void initialize(const std::vector<Purchases::ProductDefinition>& products, Purchases::Listener& listener) override {
        registered = products;
        listener.OnInitialized({{"3", "com.zerlinq.credits3", Purchases::ProductType::Consumable, "4,99 €"},
                                {"999", "com.zerlinq.other", Purchases::ProductType::Consumable, "1,00 €"}});
    }
    // Only notes the product and never reports an end, so a purchase once started stays open for
    // the rest of the test.
    void initiatePurchase(const std::string& productId) override { started.push_back(productId); }
    void confirmPendingPurchase(const std::string&) override {}
    void forgetListener(Purchases::Listener&) override {}
    std::vector<Purchases::ProductDefinition> registered;
    std::vector<std::string> started;
};

// Returns null for an unknown id, and the tests use the result unchecked, so ask only for ids in
// the catalogue.
std::shared_ptr<IAPItem> item(const std::string& id) {
    for (const auto& i : IAPManager::iapItems())
        if (i->productIdentifier == id) return i;
    return nullptr;
}

class IAPManagerTest : public EngineFixture {
protected:
    void TearDown() override {
        // The backend is shared by the whole process and would reach the next test if it stayed.
        // It is removed last, so it is still in place while the fixture shuts down.
        EngineFixture::TearDown();
        Purchases::setBackend(nullptr);
    }
};

TEST_F(IAPManagerTest, BeforeTheStoreAnswersEachItemHasItsOwnIdNoPriceAndNothingStarts) {
    // No IAPManager object exists here, so the catalogue has to be complete without one.
    ASSERT_EQ(IAPManager::iapItems().size(), 6u);
    for (const auto& i : IAPManager::iapItems()) {
        EXPECT_EQ(i->storeSpecificId, i->productIdentifier);
        EXPECT_EQ(i->localizedPrice, "---");
        EXPECT_EQ(i->descriptionTerm(), "iap_" + i->productIdentifier + "_description");
    }
    EXPECT_TRUE(item("5")->availableInBlackMarket);
    EXPECT_FALSE(item("100")->availableInBlackMarket);
    EXPECT_FALSE(IAPManager::isReady());
}

TEST_F(IAPManagerTest, TheStoresReportPricesTheProductsItKnowsAndIgnoresOthers) {
    auto store = std::make_unique<ReportingStore>();
    // Ownership moves to Purchases on the next line. This plain pointer stays valid until TearDown
    // removes the backend.
    ReportingStore* s = store.get();
    Purchases::setBackend(std::move(store));
    Engine::createObject("store").addComponent<IAPManager>();
    ASSERT_EQ(s->registered.size(), 6u);
    EXPECT_EQ(s->registered.back().storeSpecificIds.at(Purchases::kGooglePlay), "100");
    EXPECT_EQ(s->registered.back().type, Purchases::ProductType::NonConsumable);
    EXPECT_TRUE(IAPManager::isReady());
    EXPECT_EQ(item("3")->localizedPrice, "4,99 €");
    EXPECT_EQ(item("3")->storeSpecificId, "com.zerlinq.credits3");
    EXPECT_EQ(item("1")->localizedPrice, "---") << "not reported";
    EXPECT_TRUE(item("1")->associatedProduct.empty());

    // An item the store did not report has an empty associatedProduct, and buying that must not
    // reach the store.
    IAPManager::PurchaseProduct(item("1")->associatedProduct);
    EXPECT_TRUE(s->started.empty()) << "no product to buy";
    IAPManager::PurchaseProduct(item("3")->associatedProduct);
    IAPManager::PurchaseProduct(item("3")->associatedProduct);
    EXPECT_EQ(s->started, std::vector<std::string>{"3"}) << "one purchase at a time";
    // The first purchase is still open, which both blocks the second call and makes the manager
    // not ready.
    EXPECT_FALSE(IAPManager::isReady());
}

} // namespace
} // namespace zq::test
