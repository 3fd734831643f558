// What the player buys: skins for credits (a new account has 275 credits and no reputation).
#include <gtest/gtest.h>

#include "ServerFixture.h"

namespace zq::server::test {

class PurchasesTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        account = createAccount();
        client->sessionId = account.session;
    }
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
    std::string me() { return std::to_string(account.id); }
    Account account;
};

TEST_F(PurchasesTest, ASkinIsPaidOnceAndListedAsBoughtAndRefusalsTakeNothing) {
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

TEST_F(PurchasesTest, OnlyOwnedOrWornSkinsArePutIntoUse) {
    EXPECT_EQ(setSkin(1).status, 500) << "node skin 101 not bought";
    EXPECT_EQ(setSkin(100).status, 500) << "background 1 not bought";
    ASSERT_EQ(buySkin(101).status, 200);
    EXPECT_EQ(setSkin(1).status, 200);
    EXPECT_EQ(skin(), 1);
    EXPECT_EQ(setSkin(101).status, 500) << "the background still not bought";
    EXPECT_EQ(setSkin(1).status, 200) << "the part worn already";
    EXPECT_EQ(setSkin(-1).status, 500);
    EXPECT_EQ(setSkin(0).status, 200) << "the free skins";
    EXPECT_EQ(skin(), 0);
    EXPECT_EQ(client->get("?player_set_skin&id=" + std::to_string(account.id + 1) + "&skin=0").status, 500)
        << "another player's skin";
}

} // namespace zq::server::test
