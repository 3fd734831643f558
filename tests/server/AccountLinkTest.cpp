// The account's links: a pairing code hands the network to a second device once, within 300 s and against a
// limited number of guesses; an e-mail address is checked, mailed and confirmed by its code; push tokens follow
// the player's devices.
#include <SQLiteCpp/Database.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>

#include "ServerFixture.h"
#include "platform/net/Encoding.h"

namespace zq::server::test {

namespace {
using Delimited::split;
} // namespace

class AccountLinkTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        oldDevice = createAccount();
        newDevice = createAccount();
    }
    RawReply as(const Account& a, const std::string& query) {
        client->sessionId = a.session;
        return client->get(query);
    }
    std::string code() {
        RawReply r = as(oldDevice, "?cp_generate_code&id_player=" + std::to_string(oldDevice.id) + "&platform=google");
        EXPECT_EQ(r.status, 200) << r.body;
        return split(r.body, ';').at(0);
    }
    RawReply use(const std::string& c) {
        return as(newDevice,
                  "?cp_use_code&id_player=" + std::to_string(newDevice.id) + "&code=" + c + "&platform=google");
    }
    RawReply changeAlias(const Account& a, const std::string& name) {
        return as(a, "?player_set_name_once&id=" + std::to_string(a.id) + "&name=" + Encoding::urlEscape(name));
    }
    static std::string kind(const RawReply& r) { return split(r.body, ',').at(0); }
    Account oldDevice, newDevice;
};

TEST_F(AccountLinkTest, APairingCodeGivesTheNetworkWithAPasswordOfItsOwnOnce) {
    const std::string c = code();
    EXPECT_EQ(c.size(), 8u);
    EXPECT_NE(std::toupper(c[0]), 'G');
    RawReply r = use(c);
    ASSERT_EQ(r.status, 200) << r.body;
    auto f = split(split(r.body, ';').at(0), ',');
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0], std::to_string(oldDevice.id));
    EXPECT_NE(f[1], oldDevice.password);
    // Both passwords sign in to the network.
    for (const auto& password : {f[1], oldDevice.password})
        EXPECT_EQ(
            client->get("?auth_id_password&id_player=" + f[0] + "&password=" + Encoding::urlEscape(password)).status,
            200);
    EXPECT_EQ(kind(use(c)), "AlreadyCpAcceptedException");
}

TEST_F(AccountLinkTest, ACodeExpiresAfterFiveMinutesAndGuessesAreLimited) {
    std::string c = code();
    clock->advance(301);
    EXPECT_EQ(kind(use(c)), "CpCodeExpiredException");
    c = code();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(kind(use("WRONG" + std::to_string(i))), "WrongCpCodeException");
    // Even the right code is refused while the guesses are used up.
    EXPECT_EQ(use(c).status, 500);
    clock->advance(601);
    c = code();
    EXPECT_EQ(use(c).status, 200);
}

TEST_F(AccountLinkTest, AnAddressIsCheckedMailedAndConfirmedByItsCode) {
    const std::string me = std::to_string(oldDevice.id);
    for (const char* bad : {"no-at-sign", "Bob <bob@example.com>", "a..b@example.com", "@example.com"}) {
        RawReply r =
            as(oldDevice, "?email_subscribe&player_id=" + me + "&email=" + Encoding::urlEscape(bad) + "&language=en");
        EXPECT_EQ(kind(r), "NetUnderAttackException") << bad;
    }
    RawReply ok = as(oldDevice, "?email_subscribe&player_id=" + me +
                                    "&email=" + Encoding::urlEscape("a+b&c@example.com") + "&language=de");
    ASSERT_EQ(ok.status, 200) << ok.body;
    std::string mail;
    for (const auto& e : std::filesystem::directory_iterator(folder / "outbox")) {
        std::ifstream in(e.path());
        mail.assign(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_NE(mail.find("To: a+b&c@example.com"), std::string::npos);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(mail, m, std::regex("zerlinq://verify\\?p=" + me + "&c=([a-z0-9]+)"))) << mail;
    EXPECT_EQ(as(oldDevice, "?email_verify&p=" + me + "&vc=wrong").status, 500);
    EXPECT_EQ(as(oldDevice, "?email_verify&p=" + me + "&vc=x").status, 500);
    RawReply first = as(oldDevice, "?email_verify&p=" + me + "&vc=" + m[1].str());
    ASSERT_EQ(first.status, 200) << first.body;
    const int credits = std::stoi(split(first.body, ';').at(0));
    // A link followed later gives the same balance: the reward comes once.
    RawReply again = as(oldDevice, "?email_verify&p=" + me + "&vc=x");
    ASSERT_EQ(again.status, 200);
    EXPECT_EQ(std::stoi(split(again.body, ';').at(0)), credits);
}

// A mail names a code only once the code is stored: a subscription whose commit fails sends none, and the code
// mailed before it still confirms.
TEST_F(AccountLinkTest, NoMailLeavesForASubscriptionThatIsNotStored) {
    const std::string me = std::to_string(oldDevice.id);
    auto subscribe = [&](const std::string& address) {
        return as(oldDevice, "?email_subscribe&player_id=" + me + "&email=" + Encoding::urlEscape(address));
    };
    auto mails = [&] {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(folder / "outbox")) {
            std::ifstream in(e.path());
            out.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return out;
    };
    ASSERT_EQ(subscribe("first@example.com").status, 200);
    ASSERT_EQ(mails().size(), 1u);
    std::smatch m;
    const std::string first = mails()[0];
    ASSERT_TRUE(std::regex_search(first, m, std::regex("&c=([a-z0-9]+)")));
    const std::string code = m[1].str();
    SQLite::Database db((folder / "world.db").string(), SQLite::OPEN_READWRITE);
    // While it stands, a change of an address leaves a row that breaks a deferred rule, so its commit fails.
    db.exec("CREATE TABLE breaker(ref INTEGER REFERENCES players(id) DEFERRABLE INITIALLY DEFERRED);"
            "CREATE TRIGGER breakOnUpdate AFTER UPDATE ON emails BEGIN INSERT INTO breaker VALUES(-1); END;");
    clock->advance(1);
    EXPECT_EQ(subscribe("second@example.com").status, 500);
    ASSERT_EQ(mails().size(), 1u);
    EXPECT_EQ(mails()[0], first);
    db.exec("DROP TRIGGER breakOnUpdate");
    EXPECT_EQ(as(oldDevice, "?email_verify&p=" + me + "&vc=" + code).status, 200);
}

// Each subscription mails the address it names, so a player sends a few a day.
TEST_F(AccountLinkTest, APlayerMailsAFewSubscriptionsADay) {
    const std::string me = std::to_string(oldDevice.id);
    auto subscribe = [&](int n) {
        clock->advance(1);
        return as(oldDevice,
                  "?email_subscribe&player_id=" + me + "&email=someone" + std::to_string(n) + "%40example.com")
            .status;
    };
    const auto mails = [&] { return std::distance(std::filesystem::directory_iterator(folder / "outbox"), {}); };
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(subscribe(i), 200) << i;
    EXPECT_EQ(subscribe(5), 500) << "a day's share";
    EXPECT_EQ(mails(), 5);
    clock->advance(24 * 3600);
    EXPECT_EQ(subscribe(6), 200) << "the next day";
    EXPECT_EQ(mails(), 6);
}

// The options change an alias by the rules of the first one: the server escapes it wherever it shows, so the
// characters that separate its fields are allowed. Its length counts UTF-16 units, as the game does, and bytes
// that are not UTF-8 or hold a control character are refused.
TEST_F(AccountLinkTest, AnAliasIsKeptByTheRulesOfTheFirstOne) {
    struct Case {
        std::string name;
        std::string kind; // empty: kept
    };
    for (const Case& c :
         {Case{"Night_Owl,42", ""}, Case{"Caf\xC3\xA9@2", ""}, Case{"\xC3\xA9\xC3\xA9\xC3\xA9", ""},
          Case{"ab", "Unknown"}, Case{"seventeen_letters", "Unknown"}, Case{"two words", "Unknown"},
          Case{std::string(20003, '\x80'), "Unknown"}, Case{"ab\xC3", "Unknown"}, Case{"ab\xC0\xAF", "Unknown"},
          Case{"ab\xED\xA0\x80", "Unknown"}, Case{std::string("ab\0cd", 5), "Unknown"},
          Case{"ab\x01"
               "cd",
               "Unknown"},
          Case{"ab\tcd", "Unknown"},
          Case{"ab\xC2\x85"
               "cd",
               "Unknown"},
          // Eight characters beyond the first plane are 16 units.
          Case{"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"
               "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80",
               ""},
          Case{"a\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"
               "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80",
               "Unknown"}}) {
        const Account a = createAccount();
        RawReply r = changeAlias(a, c.name);
        EXPECT_EQ(r.status, c.kind.empty() ? 200 : 500) << c.name.substr(0, 40) << ": " << r.body;
        if (!c.kind.empty()) EXPECT_EQ(kind(r), c.kind) << c.name.substr(0, 40);
    }
    ASSERT_EQ(changeAlias(oldDevice, "Caf\xC3\xA9@3").status, 200);
    EXPECT_EQ(kind(changeAlias(newDevice, "CAF\xC3\xA9@3")), "DbDuplicityException") << "case is not told apart";
}

// The alias chosen in the tutorial changes once more from the options, and no more: neither command names a
// player anew after that, while a repeat of the alias held is answered as done.
TEST_F(AccountLinkTest, TheServerChangesAnAliasAtMostOnce) {
    auto choose = [&](const std::string& name) {
        return as(oldDevice, "?tutorial_player_set_name&id_player=" + std::to_string(oldDevice.id) + "&name=" + name +
                                 "&tutorial=1110");
    };
    ASSERT_EQ(choose("First").status, 200);
    EXPECT_EQ(choose("First").status, 200) << "a repeat";
    EXPECT_EQ(choose("Other").status, 500) << "the tutorial chooses once";
    ASSERT_EQ(changeAlias(oldDevice, "Second").status, 200);
    EXPECT_EQ(changeAlias(oldDevice, "Second").status, 200) << "a repeat";
    EXPECT_EQ(changeAlias(oldDevice, "Third").status, 500);
    EXPECT_EQ(choose("Third").status, 500);
    // The freed first alias can be taken by another player.
    EXPECT_EQ(changeAlias(newDevice, "First").status, 200);
}

TEST_F(AccountLinkTest, PushTokensAreRegisteredReplacedAndRemoved) {
    const std::string me = std::to_string(oldDevice.id);
    auto tokens = [&] {
        RawReply r = as(oldDevice, "?net_get_for_maintenance=1&id_player=" + me);
        return split(r.body, '@').at(16);
    };
    EXPECT_EQ(
        as(oldDevice, "?push_notif_token_register&platform=android&player_id=" + me + "&token=t1&language=en").status,
        200);
    EXPECT_EQ(tokens(), "t1");
    as(oldDevice, "?push_notif_token_replace&platform=android&player_id=" + me + "&old_token=t1&token=t2&language=en");
    EXPECT_EQ(tokens(), "t2");
    as(oldDevice, "?push_notif_token_remove&platform=android&player_id=" + me + "&token=t2");
    EXPECT_EQ(tokens(), "");
    EXPECT_EQ(as(newDevice, "?push_notif_token_register&platform=android&player_id=" + me + "&token=x").status, 500);
}

} // namespace zq::server::test
