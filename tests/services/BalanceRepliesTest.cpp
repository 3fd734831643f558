// Credits from the replies of a store purchase, an e-mail confirmation and the headquarters scene's load, answered
// after the credits changed since the request went out: replies come back in any order, so such a balance may be
// older than the change and is not shown.
#include <gtest/gtest.h>

#include <functional>

#include "core/state/PlayerInfo.h"
#include "platform/scene/SceneObject.h"
#include "services/DeepLinkingHandler.h"
#include "services/IAPManager.h"
#include "shell/start/CountrySelectControls.h"
#include "support/CoreFixture.h"
#include "world/TutorialManager.h"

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

class BalanceRepliesTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        Purchases::setBackend(std::make_unique<SilentStore>());
        PlayerInfo::setPlayerId(42);
        PlayerInfo::sessionId = "session";
        TutorialManager::TutPhaseToJumpTo = 10000;
    }
    void TearDown() override {
        CoreFixture::TearDown();
        Purchases::setBackend(nullptr);
    }
    std::vector<size_t> loads() const {
        std::vector<size_t> out;
        for (size_t i = 0; i < sentCount(); ++i)
            if (request(i).url.find("?net_get_for_maintenance=1") != std::string::npos) out.push_back(i);
        return out;
    }
};

TEST_F(BalanceRepliesTest, CreditsAnsweredAfterALaterChangeStayAsTheyAreAndTheAdministrationAsksAgain) {
    struct Case {
        const char* what;
        SceneType scene;
        // Sends the request and gives the index of the one whose reply carries the balance.
        std::function<size_t()> send;
        std::string reply; // 1500 credits
    };
    const Case cases[] = {
        {"a credit pack", SceneType::Administration,
         [this] {
             IAPManager* store = IAPManager::instance.get();
             if (!store) store = &Engine::createObject("Store").addComponent<IAPManager>();
             store->ProcessPurchase({{"3", "3", Purchases::ProductType::Consumable, "4,99"}, "test", "t-1", "r"});
             return sentCount() - 1;
         },
         "1500;"},
        {"an e-mail confirmation", SceneType::World,
         [this] {
             DeepLinkingHandler::VerifyEmailFunc(42, "abc");
             return sentCount() - 1;
         },
         "1500;"},
        {"the headquarters scene's load", SceneType::CountrySelect,
         [this] {
             const size_t first = sentCount();
             Engine::createObject("Controls").addComponent<CountrySelectControls>();
             pump();
             return first; // then the price
         },
         "7,me,0,0,1500,0,0,0,0,0,0,13405,52520,64,0"},
    };
    for (const Case& c : cases) {
        for (bool changedMeanwhile : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (changedMeanwhile ? ", changed meanwhile" : ""));
            enterScene(c.scene);
            PlayerInfo::setCurrency_credits(1000);
            const size_t sent = c.send();
            ASSERT_LT(sent, sentCount());
            // Another purchase's credits, or credits spent, before the reply is in.
            if (changedMeanwhile) ASSERT_TRUE(PlayerInfo::SubtractAvailableCurrency(100, CurrencyType::Credits));
            const size_t loadsBefore = loads().size();
            reply(sent, 200, c.reply);
            EXPECT_EQ(PlayerInfo::currency_credits(), changedMeanwhile ? 900 : 1500);
            const bool asked = changedMeanwhile && c.scene == SceneType::Administration;
            EXPECT_EQ(loads().size(), loadsBefore + (asked ? 1 : 0));
            if (!asked || loads().size() == loadsBefore) continue;
            reply(loads().back(), 200, "x@x@42,me,0,0,1400,0,0,0,0,0,0,0,0,0,0;@x");
            EXPECT_EQ(PlayerInfo::currency_credits(), 1400) << "the server's balance of that moment";
        }
    }
}

TEST_F(BalanceRepliesTest, TheSpecialOffersBuildersAnsweredAfterALaterChangeStayAndTheAdministrationAsksAgain) {
    enterScene(SceneType::Administration);
    IAPManager* store = IAPManager::instance.get();
    if (!store) store = &Engine::createObject("Store").addComponent<IAPManager>();
    for (bool changedMeanwhile : {false, true}) {
        SCOPED_TRACE(changedMeanwhile ? "a builder bought meanwhile" : "nothing changed meanwhile");
        PlayerInfo::setNumBuilders(2);
        store->ProcessPurchase({{"100", "100", Purchases::ProductType::NonConsumable, "9,99"}, "test", "t-2", "r"});
        const size_t sent = sentCount() - 1;
        // The builder bought meanwhile is in the server's count only if the offer was applied after it.
        if (changedMeanwhile) PlayerInfo::setNumBuilders(3);
        const size_t loadsBefore = loads().size();
        reply(sent, 200, "1500,4;");
        EXPECT_EQ(PlayerInfo::numBuilders(), changedMeanwhile ? 3 : 4);
        EXPECT_EQ(PlayerInfo::currency_credits(), 1500);
        ASSERT_EQ(loads().size(), loadsBefore + (changedMeanwhile ? 1 : 0));
        if (!changedMeanwhile) continue;
        reply(loads().back(), 200, "x@x@42,me,0,0,1500,0,0,0,0,0,5,0,0,0,0;@x");
        EXPECT_EQ(PlayerInfo::numBuilders(), 5) << "the server's count of that moment";
    }
}

} // namespace
} // namespace zq::test
