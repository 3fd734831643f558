// What the player buys and is offered: skins for credits (a new account has 275 credits, no reputation and one
// builder), store purchases, and the in-game promo.
#include <gtest/gtest.h>

#include "ServerFixture.h"

namespace zq::server::test {

// Each test starts with a new account whose session is already on the client. The helpers build
// their requests from `account` through `me()`, so a test that changes player must replace both
// `account` and `client->sessionId`.
class PurchasesTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        account = createAccount();
        client->sessionId = account.session;
    }
    // The reply is one text cut at '@', and the tests pick sections by position: 2 is the player's
    // record, 6 the skins bought, 15 the special offer. The status check is an EXPECT because
    // gtest's ASSERT needs a function returning void; a short reply then throws in the caller's
    // `at`.
    std::vector<std::string> load() {
        RawReply r = client->get("?net_get_for_maintenance=1&id_player=" + me());
        EXPECT_EQ(r.status, 200) << r.body;
        return Delimited::split(r.body, '@');
    }
    int credits() { return std::stoi(Delimited::split(load().at(2), ',').at(4)); }
    int skin() { return std::stoi(Delimited::split(load().at(2), ',').at(14)); }
    RawReply buySkin(int serverId) {
        return client->get("?player_buy_skin&id=" + me() + "&id_skin=" + std::to_string(serverId));
    }
    RawReply setSkin(int combination) {
        return client->get("?player_set_skin&id=" + me() + "&skin=" + std::to_string(combination));
    }
    // The values go into the address unescaped, so they must hold only characters that a query may
    // carry as they are.
    RawReply apply(const std::string& store, const std::string& product, const std::string& transaction,
                   const std::string& receipt) {
        return client->get("?iap_purchase_apply&id_player=" + me() + "&store=" + store + "&product=" + product +
                           "&transaction=" + transaction + "&receipt=" + receipt);
    }
    // Product "3" with transaction "t1" gives the receipt "TestStore:t1:3", the form the server
    // accepts.
    RawReply applyTest(const std::string& product, const std::string& transaction) {
        return apply("TestStore", product, transaction, "TestStore:" + transaction + ":" + product);
    }
    std::string me() { return std::to_string(account.id); }
    Account account;
};

TEST_F(PurchasesTest, ASkinIsPaidOnceAndListedAsBoughtAndRefusalsTakeNothing) {
    // The order matters, as all rows share one account. Skin 101 costs 150, which leaves 125, and
    // only then is skin 1 refused for want of credits. The second purchase of 101 must answer 200
    // without charging.
    struct Case {
        int serverId;
        int status;
        const char* why;
    } cases[] = {
        {7, 500, "no such skin"},
        {102, 500, "reputation too low"},
        {104, 500, "reputation too low before price"},
        {101, 200, "bought"},
        {101, 200, "bought again: not paid twice"},
        {1, 500, "not enough credits: 125 left"},
        {3, 500, "reputation too low"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(buySkin(c.serverId).status, c.status) << c.serverId << ": " << c.why;
    EXPECT_EQ(credits(), 275 - 150);
    EXPECT_EQ(load().at(6), "101;");
}

// A combination holds both parts, background times 100 plus node skin: 1 is node skin 1, bought as
// 101, and 100 is background 1, bought as 1.
TEST_F(PurchasesTest, OnlyOwnedOrWornSkinsArePutIntoUse) {
    EXPECT_EQ(setSkin(1).status, 500) << "node skin 101 not bought";
    EXPECT_EQ(setSkin(100).status, 500) << "background 1 not bought";
    ASSERT_EQ(buySkin(101).status, 200);
    EXPECT_EQ(setSkin(1).status, 200);
    EXPECT_EQ(skin(), 1);
    // 101 joins the owned node skin to a background not owned, and one missing part refuses the
    // whole combination.
    EXPECT_EQ(setSkin(101).status, 500) << "the background still not bought";
    EXPECT_EQ(setSkin(1).status, 200) << "the part worn already";
    EXPECT_EQ(setSkin(-1).status, 500);
    EXPECT_EQ(setSkin(0).status, 200) << "the free skins";
    EXPECT_EQ(skin(), 0);
    // The session still belongs to `account`; only the id in the request differs.
    EXPECT_EQ(client->get("?player_set_skin&id=" + std::to_string(account.id + 1) + "&skin=0").status, 500)
        << "another player's skin";
}

TEST_F(PurchasesTest, OnlyTheTestStoresReceiptsAreTakenAndEachTransactionPaysOnce) {
    // Each row spoils one thing in the purchase of product 3 under t1. Most reuse t1, which is
    // then accepted below, so a refusal must not use the transaction up.
    struct Case {
        const char* store;
        const char* product;
        const char* transaction;
        const char* receipt;
        const char* why;
    } refused[] = {
        {"GooglePlay", "3", "t1", "GooglePlay:t1:3", "another store"},
        {"TestStore", "3", "t1", "TestStore:t1:5", "a receipt for another product"},
        {"TestStore", "3", "t1", "TestStore:t2:3", "a receipt of another transaction"},
        {"TestStore", "7", "t1", "TestStore:t1:7", "no such product"},
        {"TestStore", "3", "", "TestStore::3", "no transaction"},
    };
    for (const Case& c : refused) {
        RawReply r = apply(c.store, c.product, c.transaction, c.receipt);
        EXPECT_EQ(r.status, 500) << c.why;
        EXPECT_EQ(Delimited::split(r.body, ',').at(0), "InvalidPaymentException") << c.why;
    }
    EXPECT_EQ(credits(), 275);
    RawReply first = applyTest("3", "t1");
    EXPECT_EQ(first.status, 200);
    // The reply is the new balance and the number of builders: 275 + 1200 = 1475, still with one
    // builder. The offer then adds 1000 and a second builder.
    EXPECT_EQ(first.body, "1475,1;");
    EXPECT_EQ(applyTest("3", "t1").body, "1475,1;") << "delivered again: the same balance";
    EXPECT_EQ(applyTest("100", "t2").body, "2475,2;") << "the special offer brings a builder";
    EXPECT_EQ(credits(), 2475);

    // Session and id change together, so the request is a proper one of the second player and only
    // the owner of t1 is wrong.
    Account other = createAccount();
    client->sessionId = other.session;
    account = other;
    EXPECT_EQ(applyTest("3", "t1").status, 500) << "another player's transaction";
}

TEST_F(PurchasesTest, TheSpecialOfferRunsForANewPlayerUntilBought) {
    EXPECT_EQ(Delimited::split(load().at(15), ',').at(0), "100");
    ASSERT_EQ(applyTest("100", "offer").status, 200);
    EXPECT_EQ(load().at(15), "");
}

TEST_F(PurchasesTest, APromoPaysOnceWhenTakenAndIsOfferedNoMoreOnceChosen) {
    // `me()` is evaluated at each call, so the same lambda asks for the second account once
    // `account` is replaced.
    auto promos = [&] { return client->get("?player_get_active_ingame_promos&id=" + me()).body; };
    // Of the six fields, 1 is the id sent back as `id_promo`, 2 the reward in credits, 4 the
    // page's address and 5 the image's.
    const auto record = Delimited::split(Delimited::split(promos(), ';').at(0), ',');
    ASSERT_EQ(record.size(), 6u);
    EXPECT_EQ(record[1], "1");
    const std::string origin = "http://127.0.0.1:" + std::to_string(server->port());
    EXPECT_EQ(record[4], origin + "/promo/1.html");
    // The server's origin is cut off to leave the path, which `sendRaw` sends without signature or
    // session.
    RawReply image = client->sendRaw(record[5].substr(origin.size()));
    EXPECT_EQ(image.headers["content-type"], "image/png");
    // A PNG file begins with a byte that is not text, followed by these three letters.
    EXPECT_EQ(image.body.substr(1, 3), "PNG");
    const int reward = std::stoi(record[2]);
    // Both requests succeed, yet the balance below has risen by one reward.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(client->get("?ingame_promo_reward&id_player=" + me() + "&id_promo=1").status, 200);
    EXPECT_EQ(credits(), 275 + reward);
    EXPECT_EQ(promos(), "");

    // The first account has already taken the promo, so turning it down needs a new one.
    Account other = createAccount();
    client->sessionId = other.session;
    account = other;
    EXPECT_EQ(client->get("?ingame_promo_reject&id_player=" + me() + "&id_promo=1").status, 200);
    EXPECT_EQ(promos(), "");
    EXPECT_EQ(credits(), 275);
}

} // namespace zq::server::test
