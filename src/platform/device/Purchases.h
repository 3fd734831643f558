#pragma once
// The platform's in-app purchase service: the game registers its products, learns their prices in the player's
// currency, starts purchases and confirms each completed one once the game server has applied it; a purchase that
// is not confirmed stays pending and is delivered again when the service is next initialised.
//
// The desktop has no app store. Its back end is a test store: it prices the products itself, asks the player to
// confirm every purchase in a panel that says no money is charged, and marks its receipts as the test store's.
// Results reach the game on the main thread.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zq::Purchases {

// The store names under which a product's store-specific ids are registered.
inline constexpr const char* kAppleAppStore = "AppleAppStore";
inline constexpr const char* kGooglePlay = "GooglePlay";
// The desktop's test store; the only store whose receipts the local game server accepts.
inline constexpr const char* kTestStore = "TestStore";

enum class ProductType { Consumable, NonConsumable };

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
    std::map<std::string, std::string> storeSpecificIds; // store name: the product's id there
};

struct Product {
    std::string id;              // the game's product id
    std::string storeSpecificId; // the product's id in this store
    ProductType type = ProductType::Consumable;
    std::string localizedPriceString;
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown
};
const char* reasonName(InitializationFailureReason reason);
const char* reasonName(PurchaseFailureReason reason);

// A completed purchase: what the game server needs to check and apply it.
struct PurchaseEvent {
    Product product;
    std::string store;         // the store's name
    std::string transactionId; // unique per purchase; the same when a pending purchase is delivered again
    std::string receipt;       // the store's proof of the purchase
};

// What the service reports, in this order of declaration.
class Listener {
public:
    virtual ~Listener() = default;
    virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
    virtual void ProcessPurchase(const PurchaseEvent& purchase) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
    virtual void OnInitialized(const std::vector<Product>& products) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
};

class Backend {
public:
    virtual ~Backend() = default;
    // Registers the products; the listener must outlive the back end's use of it (see forgetListener).
    virtual void initialize(const std::vector<ProductDefinition>& products, Listener& listener) = 0;
    virtual void initiatePurchase(const std::string& productId) = 0;
    // The game server has applied the product's pending purchase: the store forgets it.
    virtual void confirmPendingPurchase(const std::string& productId) = 0;
    virtual void forgetListener(Listener& listener) = 0;
};

Backend& backend();
// Null restores the test store.
void setBackend(std::unique_ptr<Backend> backend);

// The test store's confirmation as the player sees it; answer(true) buys, answer(false) cancels. Shown again in
// each scene loaded while it waits for the answer.
struct Confirmation {
    Product product;
    std::function<void(bool buy)> answer;
};
// Builds the confirmation's panel in the current scene; set by the app at each start, which cancels a confirmation
// still open from an earlier run. Without one, every purchase is cancelled.
void setTestStorePresenter(std::function<void(const Confirmation&)> presenter);
// The receipt the test store gives a purchase.
std::string testStoreReceipt(const std::string& transactionId, const std::string& productId);

} // namespace zq::Purchases
