/*
 * Runs a test store behind a replaceable back end. A purchase goes from initiatePurchase to the
 * presenter as a confirmation; a yes is first written to the pending file and then delivered to
 * the listener, and confirmPendingPurchase removes it from the file again. Whatever is still in
 * the file is delivered anew by the next initialize, which must also run before any purchase,
 * since it sets the listener and the product list.
 */
#include "platform/device/Purchases.h"

#include <fmt/format.h>
#include <random>
#include <utility>

#include "platform/core/Log.h"
#include "platform/device/Files.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Signal.h"

namespace zq::Purchases {

namespace {

// Pending purchases survive the run: one "transaction,product" a line.
constexpr const char* pendingFile = "test_store_pending.txt";

// The test store's price list, in the game's product order.
const std::map<std::string, std::string> testPrices = {{"1", "$0.99"},  {"2", "$4.99"},  {"3", "$9.99"},
                                                       {"4", "$19.99"}, {"5", "$49.99"}, {"100", "$2.99"}};

// Kept outside the store, so the presenter stays in place when the back end is replaced.
std::function<void(const Confirmation&)>& presenter() {
    static std::function<void(const Confirmation&)> p;
    return p;
}

class TestStore : public Backend {
public:
    void initialize(const std::vector<ProductDefinition>& definitions, Listener& listener) override {
        listener_ = &listener;
        // A repeated initialize starts from an empty list, so products are not doubled.
        products_.clear();
        for (const auto& d : definitions) {
            auto price = testPrices.find(d.id);
            // Products without a test price are left out; buying one later fails as
            // ProductUnavailable.
            if (price == testPrices.end()) continue;
            auto own = d.storeSpecificIds.find(kTestStore);
            // Without an id registered for the test store, the game's own id serves as the store
            // id.
            products_.push_back({d.id, own == d.storeSpecificIds.end() ? d.id : own->second, d.type, price->second});
        }
        if (products_.empty()) return listener.OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
        // The products are reported before old purchases come in. The loop below walks a copy of
        // the pending list, so the listener may confirm a purchase, and so rewrite the file, while
        // it runs. The listener is checked each time because a callback may have it forgotten.
        listener.OnInitialized(products_);
        // A purchase the game never confirmed comes again, with its own transaction.
        for (const auto& [transaction, productId] : readPending())
            if (const Product* p = find(productId); p && listener_) deliver(*p, transaction);
    }

    void initiatePurchase(const std::string& productId) override {
        const Product* p = find(productId);
        if (!listener_) return;
        if (!p) return listener_->OnPurchaseFailed({productId}, PurchaseFailureReason::ProductUnavailable);
        // One unconfirmed purchase per product: until the earlier one is confirmed, a new attempt
        // fails here without asking the player.
        for (const auto& [transaction, pendingId] : readPending())
            if (pendingId == productId)
                return listener_->OnPurchaseFailed(*p, PurchaseFailureReason::ExistingPurchasePending);
        if (!presenter()) return listener_->OnPurchaseFailed(*p, PurchaseFailureReason::UserCancelled);
        // Shared by every copy of the answer function. If panels in two scenes both hold one, the
        // first answer counts and later ones do nothing.
        auto answered = std::make_shared<bool>(false);
        // The product is captured by value, because initialize may refill products_ while the
        // player is still deciding.
        Confirmation c{*p, [this, product = *p, answered](bool buy) {
                           if (*answered) return;
                           *answered = true;
                           sceneWatch_.disconnect();
                           answer(product, buy);
                       }};
        // Connected before the presenter runs, so that an answer given during that call already
        // finds the connection to cut.
        sceneWatch_ = Engine::sceneLoaded().connect([c, answered](const std::string&) {
            if (!*answered && presenter()) presenter()(c);
        });
        waitingAnswer_ = c.answer;
        presenter()(c);
    }

    // The app starts anew: a confirmation still open from the run before is cancelled, and not shown again.
    void cancelWaiting() {
        // The member is emptied before the call, so one answer is not cancelled twice from here.
        // If the player has already answered, the shared flag turns this into a no-op.
        if (auto answer = std::exchange(waitingAnswer_, nullptr)) answer(false);
    }

    void confirmPendingPurchase(const std::string& productId) override {
        auto pending = readPending();
        for (auto it = pending.begin(); it != pending.end(); ++it)
            if (it->second == productId) {
                // Removes the first entry for the product and returns at once, since the erase
                // invalidates the iterator. A product with nothing pending leaves the file
                // untouched.
                pending.erase(it);
                writePending(pending);
                return;
            }
    }

    void forgetListener(Listener& listener) override {
        // Compares first, so an old listener that signs off does not remove a newer one.
        if (listener_ == &listener) listener_ = nullptr;
    }

private:
    using Pending = std::vector<std::pair<std::string, std::string>>;

    // The pointer leads into products_ and holds only until the next initialize.
    const Product* find(const std::string& id) const {
        for (const auto& p : products_)
            if (p.id == id) return &p;
        return nullptr;
    }

    void answer(const Product& product, bool buy) {
        // With no listener left, a yes is neither recorded nor delivered.
        if (!listener_) return;
        if (!buy) return listener_->OnPurchaseFailed(product, PurchaseFailureReason::UserCancelled);
        std::random_device random;
        // Two 32-bit values, each padded to 8 hex digits, give 16 characters: 0x1f becomes
        // "0000001f".
        const std::string transaction = fmt::format("{:08x}{:08x}", random(), random());
        auto pending = readPending();
        pending.emplace_back(transaction, product.id);
        // Recorded before delivery: if the program ends in between, the next initialize delivers
        // the purchase again. If the write fails, nothing is delivered.
        if (!writePending(pending))
            return listener_->OnPurchaseFailed(product, PurchaseFailureReason::PurchasingUnavailable);
        deliver(product, transaction);
    }

    // Uses listener_ unchecked; callers must make sure it is set.
    void deliver(const Product& product, const std::string& transaction) {
        listener_->ProcessPurchase({product, kTestStore, transaction, testStoreReceipt(transaction, product.id)});
    }

    // A missing file reads as an empty list. Each line splits at its first comma and lines without
    // one are skipped: "ab12,3\n" gives the pair "ab12" and "3", then at becomes 7, the text's
    // length, and the loop ends. A last line without a newline is still read.
    static Pending readPending() {
        Pending out;
        const std::string text = Files::read(Files::inDataFolder(pendingFile)).value_or("");
        size_t at = 0;
        while (at < text.size()) {
            size_t end = text.find('\n', at);
            if (end == std::string::npos) end = text.size();
            const std::string line = text.substr(at, end - at);
            if (size_t comma = line.find(','); comma != std::string::npos)
                out.emplace_back(line.substr(0, comma), line.substr(comma + 1));
            at = end + 1;
        }
        return out;
    }
    static bool writePending(const Pending& pending) {
        std::string text;
        for (const auto& [transaction, product] : pending)
            text += transaction + "," + product + "\n";
        return Files::write(Files::inDataFolder(pendingFile), text);
    }

    Listener* listener_ = nullptr;
    std::vector<Product> products_;
    Connection sceneWatch_;
    std::function<void(bool buy)> waitingAnswer_;
};

// Never holds null after a call to setBackend, which puts a test store in place of a null
// argument.
std::unique_ptr<Backend>& current() {
    static std::unique_ptr<Backend> b = std::make_unique<TestStore>();
    return b;
}

} // namespace

const char* reasonName(InitializationFailureReason reason) {
    switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable:
        return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable:
        return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown:
        return "AppNotKnown";
    }
    // Reached only by a value outside the enumerators.
    return "Unknown";
}

const char* reasonName(PurchaseFailureReason reason) {
    switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable:
        return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending:
        return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable:
        return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid:
        return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled:
        return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined:
        return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction:
        return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown:
        return "Unknown";
    }
    return "Unknown";
}

Backend& backend() {
    return *current();
}

void setBackend(std::unique_ptr<Backend> backend) {
    // The previous back end is destroyed here, so references obtained from backend() before this
    // no longer hold. Pending purchases stay in the file for the next test store.
    current() = backend ? std::move(backend) : std::make_unique<TestStore>();
}

void setTestStorePresenter(std::function<void(const Confirmation&)> p) {
    // Cancelling comes before the swap, and also cuts the scene connection, so the new presenter
    // is not asked to show the old confirmation.
    if (auto* store = dynamic_cast<TestStore*>(current().get())) store->cancelWaiting();
    presenter() = std::move(p);
}

// Built only from its arguments, so a purchase delivered again carries the same receipt, such as
// "TestStore:0000001f0000002a:3".
std::string testStoreReceipt(const std::string& transactionId, const std::string& productId) {
    return std::string(kTestStore) + ":" + transactionId + ":" + productId;
}

} // namespace zq::Purchases
