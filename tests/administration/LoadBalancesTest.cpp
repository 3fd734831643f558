// The load's balances and builders when a store purchase was answered while the load was out: the load may have
// been read before the purchase was applied, so what the purchase set stays and the record is asked for again.
#include <gtest/gtest.h>

#include "AdministrationFixture.h"
#include "core/state/PlayerInfo.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "services/IAPManager.h"

namespace zq::test {
namespace {

// A store that has not answered yet; purchases are handed to the manager by the test.
class SilentStore : public Purchases::Backend {
public:
    void initialize(const std::vector<Purchases::ProductDefinition>&, Purchases::Listener&) override {}
    void initiatePurchase(const std::string&) override {}
    void confirmPendingPurchase(const std::string&) override {}
    void forgetListener(Purchases::Listener&) override {}
};

class LoadBalancesTest : public AdministrationFixture {
protected:
    void SetUp() override {
        AdministrationFixture::SetUp();
        Purchases::setBackend(std::make_unique<SilentStore>());
        PlayerInfo::sessionId = "session";
    }
    void TearDown() override {
        AdministrationFixture::TearDown();
        Purchases::setBackend(nullptr);
    }
};

TEST_F(LoadBalancesTest, APurchaseAnsweredDuringTheLoadKeepsItsBalanceAndBuildersUntilTheRecordIsAskedAgain) {
    struct Case {
        const char* what;
        const char* product;
        const char* purchaseReply;
        int builders; // after the purchase's reply
    };
    const Case cases[] = {
        {"a credit pack", "3", "1500;", 2},
        {"the special offer", "100", "1500,4;", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enterScene(SceneType::Administration);
        PlayerInfo::setCurrency_credits(1000);
        PlayerInfo::setNumBuilders(2);
        IAPManager* store = IAPManager::instance.get();
        if (!store) store = &Engine::createObject("Store").addComponent<IAPManager>();
        controls = &Engine::createObject("Controls").addComponent<TestControls>();
        pump();
        const int load = lastRequest("net_get_for_maintenance=1&id_player=42");
        ASSERT_GE(load, 0);
        store->ProcessPurchase({{c.product, c.product, Purchases::ProductType::Consumable, "4,99"}, "test", "t", "r"});
        reply(sentCount() - 1, 200, c.purchaseReply);
        ASSERT_EQ(PlayerInfo::currency_credits(), 1500);
        ASSERT_EQ(PlayerInfo::numBuilders(), c.builders);

        // The load read before the purchase: its credits and builders are older than the purchase's.
        Player before;
        before.credits = 1000;
        before.builders = 2;
        reply(static_cast<size_t>(load), 200, loadReply(ring(), ringEdges(), before));
        ASSERT_TRUE(controls->netReady);
        EXPECT_EQ(PlayerInfo::currency_credits(), 1500);
        EXPECT_EQ(PlayerInfo::numBuilders(), c.builders);
        EXPECT_EQ(PlayerInfo::currency_gold(), before.gold) << "what did not change meanwhile is taken";
        const int again = lastRequest("net_get_for_maintenance=1&id_player=42");
        ASSERT_GT(again, load) << "the record is asked for again";

        Player now;
        now.credits = 1490;
        now.builders = c.builders;
        reply(static_cast<size_t>(again), 200, loadReply(ring(), ringEdges(), now));
        EXPECT_EQ(PlayerInfo::currency_credits(), 1490) << "the server's balance of that moment";
        EXPECT_EQ(PlayerInfo::numBuilders(), c.builders);
    }
}

} // namespace
} // namespace zq::test
