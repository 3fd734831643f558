// The desktop's test store: prices, the player's answer, receipts, and purchases that stay pending until confirmed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/device/Files.h"
#include "platform/device/Purchases.h"

namespace zq {
namespace {

using namespace Purchases;

// Keeps what the store reports so that a test can look at it after the call. Both overloads of
// OnInitializeFailed raise the same counter.
struct Recorder : Listener {
    void OnInitializeFailed(InitializationFailureReason, const std::string&) override { ++failedInits; }
    void ProcessPurchase(const PurchaseEvent& purchase) override { purchases.push_back(purchase); }
    void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override {
        failures.emplace_back(product.id, reason);
    }
    void OnInitialized(const std::vector<Product>& p) override { products = p; }
    void OnInitializeFailed(InitializationFailureReason) override { ++failedInits; }
    std::vector<Product> products;
    std::vector<PurchaseEvent> purchases;
    std::vector<std::pair<std::string, PurchaseFailureReason>> failures;
    int failedInits = 0;
};

// Gives each test an empty data folder and a store whose confirmations are answered by the
// fixture.
class TestStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("zq-test-store-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        previous = Files::dataFolder();
        Files::setDataFolder(folder.string());
        // The backend is dropped once the new folder is set, so that the next one starts from that
        // folder.
        Purchases::setBackend(nullptr);
        // The player answers every confirmation as the test says.
        setTestStorePresenter([this](const Confirmation& c) {
            ++asked;
            // The answer is given inside the presenter call, so tests read the result right after
            // initiatePurchase. The value of buy is read at that moment and can be changed between
            // purchases.
            c.answer(buy);
        });
    }
    void TearDown() override {
        // The presenter holds a pointer to this fixture, so it must be gone before the fixture is.
        setTestStorePresenter(nullptr);
        Purchases::setBackend(nullptr);
        Files::setDataFolder(previous);
        std::filesystem::remove_all(folder);
    }
    // A new run: a fresh store on the same data folder.
    void start(Recorder& r) {
        Purchases::setBackend(nullptr);
        backend().initialize({{"1", ProductType::Consumable, {}},
                              {"100", ProductType::NonConsumable, {}},
                              {"unsold", ProductType::Consumable, {}}},
                             r);
    }
    std::filesystem::path folder;
    std::string previous;
    bool buy = true;
    // Counts the confirmations shown, which tells a purchase refused outright from one the player
    // was asked about.
    int asked = 0;
};

TEST_F(TestStoreTest, ItPricesWhatItSellsAndSignsEachPurchaseAsTheTestStore) {
    Recorder r;
    start(r);
    // Three products are asked for and two come back; "unsold" is the one dropped.
    ASSERT_EQ(r.products.size(), 2u) << "a product the store does not sell is left out";
    EXPECT_EQ(r.products[0].localizedPriceString, "$0.99");
    EXPECT_EQ(r.products[1].type, ProductType::NonConsumable);
    backend().initiatePurchase("1");
    ASSERT_EQ(r.purchases.size(), 1u);
    const PurchaseEvent& p = r.purchases[0];
    EXPECT_EQ(p.store, kTestStore);
    // The receipt can be worked out again from the transaction id and the product id alone.
    EXPECT_EQ(p.receipt, testStoreReceipt(p.transactionId, "1"));
    EXPECT_FALSE(p.transactionId.empty());
    backend().initiatePurchase("unsold");
    EXPECT_EQ(r.failures.back().second, PurchaseFailureReason::ProductUnavailable);
    buy = false;
    backend().initiatePurchase("100");
    EXPECT_EQ(r.failures.back(), std::make_pair(std::string("100"), PurchaseFailureReason::UserCancelled));
}

// Each block stands for one run of the app; what carries over between them is the data folder, not
// the store object.
TEST_F(TestStoreTest, AnUnconfirmedPurchaseComesAgainInTheNextRunUntilConfirmed) {
    std::string transaction;
    {
        Recorder r;
        start(r);
        backend().initiatePurchase("1");
        transaction = r.purchases.at(0).transactionId;
        backend().initiatePurchase("1");
        EXPECT_EQ(r.failures.back().second, PurchaseFailureReason::ExistingPurchasePending)
            << "one pending purchase of a product at a time";
        // The second attempt was refused before any confirmation was shown, so the count stays at
        // 1.
        EXPECT_EQ(asked, 1);
    }
    {
        Recorder r;
        start(r);
        // Nothing is bought in this run: starting the store is enough to bring the pending
        // purchase back.
        ASSERT_EQ(r.purchases.size(), 1u);
        EXPECT_EQ(r.purchases[0].transactionId, transaction) << "the same transaction";
        // The confirmation names the product, not the transaction, which works because a product
        // has one pending purchase at most.
        backend().confirmPendingPurchase("1");
    }
    Recorder r;
    start(r);
    EXPECT_TRUE(r.purchases.empty());
}

TEST_F(TestStoreTest, AConfirmationLeftOpenEndsWhenTheAppStartsAgain) {
    std::function<void(bool)> open;
    // This presenter stores the answer function instead of calling it, which leaves the
    // confirmation open.
    setTestStorePresenter([&](const Confirmation& c) { open = c.answer; });
    Recorder r;
    start(r);
    backend().initiatePurchase("1");
    ASSERT_TRUE(open);
    // The app's next start installs its panels again.
    setTestStorePresenter([this](const Confirmation&) { ++asked; });
    // Replacing the presenter is what ended the open purchase, and the listener hears of it as a
    // cancellation by the player.
    EXPECT_EQ(r.failures.back(), std::make_pair(std::string("1"), PurchaseFailureReason::UserCancelled));
    open(true);
    EXPECT_TRUE(r.purchases.empty()) << "an answer to the old panel buys nothing";
}

} // namespace
} // namespace zq
