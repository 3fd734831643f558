// Signing in by platform codes (a code is good for one command, names one platform account, and an account links
// to one network), and the developer login by name.
#include <gtest/gtest.h>

#include "ServerFixture.h"
#include "server/PlatformSignIn.h"

namespace zq::server::test {
namespace {

// Issues platform codes straight from the server and spends them through the client, either to
// link an account or to sign in. Linking is done under the account's own session, while signing in
// starts without one.
class PlatformSignInTest : public ServerFixture {
protected:
    RawReply link(const Account& a, const std::string& code) {
        client->sessionId = a.session;
        return client->get("?auth_pair_google_new&id_player=" + std::to_string(a.id) + "&authCode=" + code);
    }
    RawReply login(const std::string& code) {
        client->sessionId.clear();
        return client->get("?auth_google_new&authCode=" + code);
    }
};

TEST_F(PlatformSignInTest, CodesAreGoodOnceAndAnAccountLinksOneNetwork) {
    Account mine = createAccount(), other = createAccount();
    // The code is good, but no account is linked to p-1 yet, and that has its own error kind.
    // Since the attempt uses the code, the link below needs another.
    EXPECT_TRUE(login(server->issuePlatformAuthCode("p-1")).body.starts_with("NotPairedException"));

    const std::string code = server->issuePlatformAuthCode("p-1");
    ASSERT_EQ(link(mine, code).status, 200);
    EXPECT_EQ(link(mine, code).status, 500) << "a used code";
    // A fresh code rules out the used one as the reason: p-1 already belongs to the first account.
    EXPECT_TRUE(link(other, server->issuePlatformAuthCode("p-1")).body.starts_with("DbDuplicityException"));
    EXPECT_EQ(link(other, "made-up").status, 500);

    RawReply r = login(server->issuePlatformAuthCode("p-1"));
    ASSERT_EQ(r.status, 200) << r.body;
    // The sign-in record is the player's id, a newly made password and one more field. The
    // password is used below as an ordinary login.
    auto record = Delimited::split(Delimited::split(r.body, ';').at(0), ',');
    ASSERT_EQ(record.size(), 3u);
    EXPECT_EQ(record[0], std::to_string(mine.id));
    auto passwordLogin = [&](const std::string& password) {
        client->sessionId.clear();
        return client->get("?auth_id_password&id_player=" + record[0] + "&password=" + password);
    };
    RawReply again = passwordLogin(record[1]);
    ASSERT_EQ(again.status, 200) << "the new password is the account's";
    EXPECT_EQ(passwordLogin(mine.password).status, 200) << "the first device keeps its password";
    RawReply third = login(server->issuePlatformAuthCode("p-1"));
    ASSERT_EQ(third.status, 200) << third.body;
    EXPECT_EQ(passwordLogin(record[1]).status, 200) << "a later sign-in leaves the earlier passwords valid";
    EXPECT_EQ(passwordLogin("wrong" + record[1]).status, 500);
    // Each password login starts a new session, so the one from the account's creation no longer
    // counts. The latest is kept for the unpairing below.
    again = passwordLogin(record[1]);
    mine.session = Delimited::split(Delimited::split(again.body, ';').at(0), ',').at(3);

    // This code is issued after the clock moves, the next one before. One second beyond the
    // lifetime leaves no doubt about the boundary.
    clock->advance(platformCodeLifetimeSeconds + 1);
    EXPECT_EQ(login(server->issuePlatformAuthCode("p-1")).status, 200) << "a fresh code works";
    const std::string stale = server->issuePlatformAuthCode("p-1");
    clock->advance(platformCodeLifetimeSeconds + 1);
    EXPECT_EQ(login(stale).status, 500) << "an expired code";

    client->sessionId = mine.session;
    ASSERT_EQ(client->get("?auth_unpair_google&id_player=" + std::to_string(mine.id)).status, 200);
    EXPECT_EQ(link(other, server->issuePlatformAuthCode("p-1")).status, 200) << "free again";
}

TEST_F(PlatformSignInTest, ANameLeadsToItsPlayerWhoseLoginStillNeedsThePassword) {
    Credentials sample = server->createSampleAccount();
    EXPECT_EQ(client->get("?player_exist=1&name=Sample").body, "1");
    EXPECT_EQ(client->get("?player_exist=1&name=Nobody").body, "0");
    // The ids come as a list closed by ';', and -1 takes the place of an unknown name.
    EXPECT_EQ(client->get("?dbg_get_users_id_by_name=1&name=Sample").body, std::to_string(sample.id) + ";");
    EXPECT_EQ(client->get("?dbg_get_users_id_by_name=1&name=Nobody").body, "-1;");
    EXPECT_EQ(client->get("?auth_id_password&id_player=" + std::to_string(sample.id) + "&password=guess").status, 500);
}

} // namespace
} // namespace zq::server::test
