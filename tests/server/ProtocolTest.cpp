// The server as a client of the protocol sees it: settings, tables, accounts, and the requests it refuses.
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <thread>

#include "ServerFixture.h"

namespace zq::server::test {

namespace {
using Delimited::split;

// The table downloads that need neither a login nor further parameters. Some are written without
// "=1", since a command may come as a bare name.
const char* const tableCommands[] = {"?get_node_types_and_levels=1",
                                     "?get_program_types_and_levels=1",
                                     "?hints_get_list=1",
                                     "?news_get_list=1",
                                     "?missions_get_list=1",
                                     "?world_news_get_list=1",
                                     "?get_experience_list=1",
                                     "?builders_count_get_list=1",
                                     "?skin_types_get_list",
                                     "?goal_types_get_list",
                                     "?shield_types_get_list",
                                     "?rank_get_list"};

// The first ","-field of an error body names its kind.
std::string errorKind(const RawReply& r) {
    // A body without a comma is the kind as a whole.
    return split(r.body, ',').at(0);
}
} // namespace

using ProtocolTest = ServerFixture;

TEST_F(ProtocolTest, SettingsAnnounceEveryTableAndTheServerTime) {
    RawReply r = client->get("?app_setting_get_list=1");
    ASSERT_EQ(r.status, 200);
    // The settings are one flat list separated by ';', without the '@' sections of other replies.
    EXPECT_EQ(r.body.find('@'), std::string::npos);
    auto sections = split(r.body, ';');
    ASSERT_GE(sections.size(), 13u);
    // These sections each describe a downloadable table and have its version as the third field. A
    // version that is not a number becomes 0 and fails the check.
    for (int s : {2, 3, 4, 6, 7, 8, 9}) {
        auto fields = split(sections[static_cast<size_t>(s)], ',');
        ASSERT_EQ(fields.size(), 3u) << "section " << s;
        EXPECT_GT(Delimited::parseInt(fields[2]).value_or(0), 0) << "section " << s;
    }
    EXPECT_TRUE(std::regex_match(sections[11], std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)"))) << sections[11];
    EXPECT_EQ(sections[11], "2027-01-01 00:00:00"); // the manual clock's start
    bool english = false;
    // Each entry is a language code, a colon and a version. rfind from position 0 tests for the
    // prefix, and substr(3) skips "en:".
    for (const auto& entry : split(sections[12], ','))
        english |= entry.rfind("en:", 0) == 0 && Delimited::parseInt(entry.substr(3)).value_or(0) > 0;
    EXPECT_TRUE(english) << sections[12];
    std::set<std::string> keys;
    // From section 13 on, each section is a named setting. The names go into a set, so their order
    // does not matter.
    for (size_t i = 13; i < sections.size(); ++i)
        keys.insert(split(sections[i], ',').at(0));
    for (const char* key : {"chat_refresh_interval", "rep_diff_for_minimal_rep_reward", "simlink_max_hours",
                            "world_news_attacks", "world_news_money_looted", "world_news_best_hacker"})
        EXPECT_TRUE(keys.count(key)) << key;
}

TEST_F(ProtocolTest, EveryTableDownloadsAndItsVersionNamesItsText) {
    for (const char* command : tableCommands) {
        RawReply r = client->get(command);
        EXPECT_EQ(r.status, 200) << command;
        // A status of 200 alone would let an empty table pass.
        EXPECT_GT(r.body.size(), 10u) << command;
    }
    RawReply texts = client->get("?i18n_translations_get_language=1&language_code=en");
    EXPECT_EQ(texts.status, 200);
    EXPECT_NE(texts.body.find("hint_1,"), std::string::npos);
    // The same tables read again give the same versions: a version names one text.
    std::string before = client->get("?app_setting_get_list=1").body;
    // The restart loads the tables again, so a version drawn from a counter or from the time of
    // loading would be likely to differ. Section 12 covers the versions of the translations.
    restartServer();
    std::string after = client->get("?app_setting_get_list=1").body;
    auto a = split(before, ';'), b = split(after, ';');
    for (int s : {2, 3, 4, 6, 7, 8, 9, 12})
        EXPECT_EQ(a[static_cast<size_t>(s)], b[static_cast<size_t>(s)]);
}

TEST_F(ProtocolTest, ReloadedTablesAnnounceANewVersionOnlyForTheChangedText) {
    auto before = split(client->get("?app_setting_get_list=1").body, ';');
    const auto dir = folder / "tables";
    // Works on a copy, so the appended rows never reach the tables that other tests load.
    std::filesystem::copy(defaultTablesDir(), dir, std::filesystem::copy_options::recursive);
    // The stream is a temporary that closes at the end of the statement, so the row is in the file
    // before the reload reads it.
    std::ofstream(dir / "news.tsv", std::ios::app) << "4\t2027-01-01 00:00:00\tNew year\tFresh targets, fresh loot.\n";
    server->reloadTables(dir.string());
    auto after = split(client->get("?app_setting_get_list=1").body, ';');
    // Section 7 is missing from this list because it belongs to the news, the one table that was
    // changed.
    for (int s : {2, 3, 4, 6, 8, 9, 12})
        EXPECT_EQ(before[static_cast<size_t>(s)], after[static_cast<size_t>(s)]) << s;
    EXPECT_NE(before[7], after[7]);
    EXPECT_NE(client->get("?news_get_list=1").body.find("New year"), std::string::npos);

    std::ofstream(dir / "ranks.tsv", std::ios::app) << "12\t20000\t16000\t0\t0\n";
    // The loading fails as a whole: news.tsv still has its new row and ranks.tsv is refused, and
    // the server goes on with the set it loaded last.
    EXPECT_THROW(server->reloadTables(dir.string()), ServerError);
    EXPECT_EQ(split(client->get("?app_setting_get_list=1").body, ';')[7], after[7]); // the old tables stay
}

TEST_F(ProtocolTest, AnAccountIsCreatedAndLogsInAgainAfterARestart) {
    Account a = createAccount();
    EXPECT_TRUE(std::regex_match(a.password, std::regex("[A-Za-z0-9]{15}"))) << a.password;
    EXPECT_FALSE(a.session.empty());
    restartServer();
    // The login has only the id and the password to go by, so both must have outlived the restart
    // in the database.
    client->sessionId.clear();
    RawReply r = client->get("?auth_id_password&id_player=" + std::to_string(a.id) + "&password=" + a.password);
    ASSERT_EQ(r.status, 200) << r.body;
    auto record0 = r.body.substr(0, r.body.find(';'));
    // Without a ';' in the body, record0 would be the whole body and this would read the string's
    // terminating null, so the check fails without reading out of range.
    EXPECT_EQ(r.body[record0.size()], ';');
    auto fields = split(record0, ',');
    ASSERT_EQ(fields.size(), 5u);
    EXPECT_EQ(fields[0], std::to_string(a.id));
    EXPECT_EQ(fields[1], a.password);
    EXPECT_EQ(fields[2], "0");       // a new account begins with the first tutorial
    EXPECT_NE(fields[3], a.session); // a new session for each login
    EXPECT_EQ(fields[4], "0");       // not paired with another device
    // Changing the tutorial needs a session, and the one from the account's creation was replaced
    // by this login.
    client->sessionId = fields[3];
    EXPECT_EQ(client->get("?player_set_tutorial&id=" + fields[0] + "&tutorial=1005").status, 200);
    client->sessionId.clear();
    r = client->get("?auth_id_password&id_player=" + std::to_string(a.id) + "&password=" + a.password);
    EXPECT_EQ(split(r.body, ',').at(2), "1005");
}

TEST_F(ProtocolTest, TheSampleAccountIsPastTheTutorials) {
    Credentials sample = server->createSampleAccount();
    RawReply r =
        client->get("?auth_id_password&id_player=" + std::to_string(sample.id) + "&password=" + sample.password);
    ASSERT_EQ(r.status, 200) << r.body;
    // A new account has 0 here, so a client can tell from the login reply that the tutorials are
    // done.
    EXPECT_EQ(split(r.body, ',').at(2), "10000");
}

TEST_F(ProtocolTest, RefusesWrongSignaturesPasswordsSessionsAndOtherPlayersIds) {
    Account mine = createAccount();
    Account other = createAccount();
    // Written out in full because the next requests need a signature other than the one that get()
    // would add.
    const std::string login = "/req.php?auth_id_password&id_player=" + std::to_string(mine.id) +
                              "&password=" + mine.password + "&app_version=1000";

    RawReply badSignature = client->sendRaw(login + "&cmd_id=AAAAAAAA");
    EXPECT_EQ(badSignature.status, 500);
    EXPECT_EQ(errorKind(badSignature), "Unknown");
    // This second client serves only to sign; the request itself goes out through the usual one.
    RawReply signedWithAnotherSecret = client->sendRaw(RawClient(0, "wrongsec").sign(login));
    EXPECT_EQ(signedWithAnotherSecret.status, 500);

    // The password is a real one, but of another account, so it must be checked against the player
    // named.
    RawReply wrongPassword =
        client->get("?auth_id_password&id_player=" + std::to_string(mine.id) + "&password=" + other.password);
    EXPECT_EQ(wrongPassword.status, 500);
    // An error body must not repeat the password that was sent.
    EXPECT_EQ(wrongPassword.body.find(other.password), std::string::npos);
    // Player 1 is not an account made here, and an empty password must not open it.
    RawReply generatedPlayer = client->get("?auth_id_password&id_player=1&password=");
    EXPECT_EQ(generatedPlayer.status, 500);

    // The session is valid, but it belongs to a player other than the one named. The two requests
    // after it send an unknown session and none at all, and all three get the same error kind.
    client->sessionId = mine.session;
    RawReply othersId = client->get("?player_set_tutorial&id=" + std::to_string(other.id) + "&tutorial=9999");
    EXPECT_EQ(othersId.status, 500);
    EXPECT_EQ(errorKind(othersId), "WrongSessionIdException");
    client->sessionId = "nonsense";
    EXPECT_EQ(errorKind(client->get("?player_set_tutorial&id=" + std::to_string(mine.id) + "&tutorial=9")),
              "WrongSessionIdException");
    client->sessionId.clear();
    EXPECT_EQ(errorKind(client->get("?player_set_tutorial&id=" + std::to_string(mine.id) + "&tutorial=9")),
              "WrongSessionIdException");

    // A later login replaces the session: the old one no longer counts.
    RawReply relogin =
        client->get("?auth_id_password&id_player=" + std::to_string(other.id) + "&password=" + other.password);
    ASSERT_EQ(relogin.status, 200);
    // This is the session from the account's creation, which the login just above has replaced.
    client->sessionId = other.session;
    EXPECT_EQ(errorKind(client->get("?player_set_tutorial&id=" + std::to_string(other.id) + "&tutorial=9")),
              "WrongSessionIdException");

    client->sessionId.clear();
    RawReply after =
        client->get("?auth_id_password&id_player=" + std::to_string(other.id) + "&password=" + other.password);
    EXPECT_EQ(split(after.body, ',').at(2), "0"); // nothing above changed the other player
}

TEST_F(ProtocolTest, MalformedRequestsChangeNothing) {
    Account first = createAccount();
    const std::string create = "/req.php?player_create=1&app_version=1000";
    // Apart from the first two and the last two, the requests are correctly signed, so what
    // refuses them must be the flaw itself and not the signature.
    const std::vector<std::string> broken{
        create,                                                                  // unsigned
        client->sign(create) + "x",                                              // signature mangled
        client->sign("/req.php?player_create=1&app_version=1000&app_version=1"), // a parameter twice
        client->sign("/other.php?player_create=1&app_version=1000"),             // another script
        client->sign("/req.php?&app_version=1000"),                              // no command
        client->sign("/req.php?player_create!=1&app_version=1000"),              // not a command name
        client->sign("/req.php?no_such_command=1&app_version=1000"),             // unknown
        client->sign("/req.php?player_set_tutorial&id=" + std::to_string(first.id) + "&tutorial=x&app_version=1000"),
        "/req.php",
        "/",
    };
    for (const auto& pq : broken) {
        RawReply r = client->sendRaw(pq);
        EXPECT_EQ(r.status, 500) << pq;
        EXPECT_FALSE(r.body.empty()) << pq;
    }
    // No account came of them: the next one follows the first directly.
    EXPECT_EQ(createAccount().id, first.id + 1);
}

// Among thousands of parameters, near the most that a request's memory holds, a parameter given twice is found
// however far apart the two stand, and a request of as many distinct ones is answered.
TEST_F(ProtocolTest, AParameterGivenTwiceIsFoundAmongThousands) {
    std::string many;
    for (int i = 0; i < 3000; ++i) {
        std::string name;
        // Writes the number in base 36, lowest digit first. Adding 36 * 36 makes every name three
        // characters long: i = 0 gives "001" and i = 2999 gives "bb3". The names are therefore
        // distinct, and none can equal the five letters of "twice".
        for (int n = i + 36 * 36; n > 0; n /= 36)
            name += "0123456789abcdefghijklmnopqrstuvwxyz"[n % 36];
        many += "&" + name;
    }
    EXPECT_EQ(client->get("?check_connectivity=1" + many).status, 200);
    // The two stand at either end of the 3000 others, so comparing neighbours alone would miss the
    // repeat.
    RawReply r = client->get("?check_connectivity=1&twice" + many + "&twice");
    EXPECT_EQ(r.status, 500);
    EXPECT_NE(r.body.find("given twice"), std::string::npos) << r.body.substr(0, 200);
}

TEST_F(ProtocolTest, ConcurrentClientsGetDistinctAccountsThatAllWork) {
    constexpr int threads = 8, perThread = 3;
    // Sized before the threads start, and each thread adds only to its own list, so no lock is
    // needed.
    std::vector<std::vector<Account>> made(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            // Each thread has a client of its own, as the session and other state of the shared
            // one must not be used from several threads.
            RawClient own(server->port(), secret);
            for (int i = 0; i < perThread; ++i) {
                auto fields = split(split(own.get("?player_create=1").body, ';').at(0), ',');
                // A reply that is not an id, a password and a session is left out, and then shows
                // as a short list in the count below.
                if (fields.size() == 3)
                    made[static_cast<size_t>(t)].push_back({std::stoll(fields[0]), fields[1], fields[2]});
            }
        });
    // The lists are read only after every worker has ended.
    for (auto& w : workers)
        w.join();
    // A set drops repeats, so fewer than 8 * 3 = 24 ids at the end would mean that two clients got
    // the same account.
    std::set<int64_t> ids;
    for (const auto& list : made) {
        EXPECT_EQ(list.size(), static_cast<size_t>(perThread));
        for (const auto& a : list) {
            ids.insert(a.id);
            client->sessionId = a.session;
            EXPECT_EQ(client->get("?player_set_tutorial&id=" + std::to_string(a.id) + "&tutorial=1001").status, 200);
        }
    }
    EXPECT_EQ(ids.size(), static_cast<size_t>(threads * perThread));
}

TEST_F(ProtocolTest, TakesAddressesOf64KilobytesSuchAsALongErrorReport) {
    // The report alone is 65536 characters, so the whole address is somewhat longer than 64 KB.
    std::string report(64 * 1024, 'a');
    RawReply r =
        client->get("?exception_create=1&player_name=grTester&exception=" + report + "&app_version_number=1000");
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "ok");
    // A short request afterwards shows that the long one left the server able to answer.
    EXPECT_EQ(client->get("?check_connectivity=1").body, "ok");
}

// An error report needs no session, so each address (the last one a front forwards) sends a share an hour.
TEST_F(ProtocolTest, ErrorReportsAreLimitedPerAddressOnTheServersClock) {
    const auto report = [&](const std::string& forwarded) {
        client->forwardedFor = forwarded;
        return client->get("?exception_create=1&player_name=x&exception=boom&app_version_number=1000").status;
    };
    // Uses up the hourly share of 20; the next report from this address is the first one refused.
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(report("10.0.0.1"), 200) << i;
    EXPECT_EQ(report("10.0.0.1"), 500) << "the share is used up";
    EXPECT_EQ(report("10.0.0.1, 10.0.0.1, 10.0.0.2"), 200) << "another address; what the client added counts not";
    EXPECT_EQ(report("10.0.0.2, 10.0.0.1"), 500) << "a forged first entry changes nothing";
    // The limit follows the server's clock, which the test moves by hand, so no real waiting is
    // needed.
    clock->advance(3600);
    EXPECT_EQ(report("10.0.0.1"), 200) << "an hour later";
}

// Accounts need no session either: an address makes a share of them an hour. A player's tester reports have a
// daily share, and a player keeps the push tokens of its ten newest devices, which every load reply carries.
TEST_F(ProtocolTest, AccountsReportsAndDevicesOfOneSenderAreBounded) {
    // The session is cleared each time, so that an account is created as by a sender who has none
    // yet.
    const auto create = [&](const std::string& forwarded) {
        client->sessionId.clear();
        client->forwardedFor = forwarded;
        return client->get("?player_create=1").status;
    };
    // Creations have a share of their own, 30 an hour for each address.
    for (int i = 0; i < 30; ++i)
        ASSERT_EQ(create("10.0.0.1"), 200) << i;
    EXPECT_EQ(create("10.0.0.1"), 500) << "the share is used up";
    EXPECT_EQ(create("10.0.0.2"), 200) << "another address";
    clock->advance(3600);
    EXPECT_EQ(create("10.0.0.1"), 200) << "an hour later";

    // A third address, on which no creation has been counted yet.
    client->forwardedFor = "10.0.0.3";
    const Account a = createAccount();
    client->sessionId = a.session;
    const std::string me = std::to_string(a.id);
    const auto issue = [&] { return client->get("?issue_create=1&player_name=grTester&issue=broken").status; };
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(issue(), 200) << i;
    EXPECT_EQ(issue(), 500) << "a day's share";
    // Unlike the limits above, this one needs a full day to pass. The session is still valid after
    // it.
    clock->advance(24 * 3600);
    EXPECT_EQ(issue(), 200) << "the next day";

    // Twelve devices are registered at the same moment of the manual clock, so the time alone
    // cannot tell which are the newest. Ten are kept: device0 and device1 go, and the rest stay in
    // the order of registration.
    for (int i = 0; i < 12; ++i)
        ASSERT_EQ(client
                      ->get("?push_notif_token_register&platform=android&player_id=" + me + "&token=device" +
                            std::to_string(i) + "&language=en")
                      .status,
                  200);
    RawReply load = client->get("?net_get_for_maintenance=1&id_player=" + me);
    ASSERT_EQ(load.status, 200) << load.body;
    // The tokens are section 16 of the load reply, separated by commas.
    auto tokens = split(split(load.body, '@').at(16), ',');
    ASSERT_EQ(tokens.size(), 10u);
    EXPECT_EQ(tokens.front(), "device2");
    EXPECT_EQ(tokens.back(), "device11");
}

TEST_F(ProtocolTest, TestControlsDropGarbleCutFailDelayAndAnnounceMaintenance) {
    int64_t before = createAccount().id;
    // A dropped reply is lost only after the command has run. The account therefore takes the id
    // before + 1, and the next one gets before + 2.
    server->addFault({FaultKind::Drop, "player_create"});
    EXPECT_FALSE(client->get("?player_create=1").answered);
    EXPECT_EQ(createAccount().id, before + 2); // the dropped reply's account exists

    // Here the command is answered with the error in place of being run, so no id is used up. The
    // 1 limits the fault to one request.
    server->addFault({FaultKind::Error, "player_create", 1, 0, ErrorKind::ServerMaintenanceException});
    RawReply failed = client->get("?player_create=1");
    EXPECT_EQ(failed.status, 500);
    EXPECT_EQ(failed.body, "ServerMaintenanceException");
    EXPECT_EQ(createAccount().id, before + 3); // the failed command did not run

    server->addFault({FaultKind::Garble, "hints_get_list"});
    std::string garbled = client->get("?hints_get_list=1").body;
    // The fault is spent on the first download, so this second one gives the intact text to
    // compare with.
    EXPECT_NE(garbled, client->get("?hints_get_list=1").body);

    // The intact text is fetched before the fault is added, since the next download of the hints
    // is the one that gets cut.
    const std::string hints = client->get("?hints_get_list=1").body;
    server->addFault({FaultKind::Cut, "hints_get_list"});
    EXPECT_EQ(client->get("?hints_get_list=1").body, hints.substr(0, hints.size() / 2));

    // Holds one reply for 30 seconds of the server's clock.
    server->addFault({FaultKind::Delay, "check_connectivity", 1, 30});
    // Sends the request and returns the socket at once, so the test can move the clock while the
    // reply is held.
    int socket = client->start("GET", client->address("?check_connectivity=1"), "");
    // The server reads its clock when it takes the request: the clock moves on only once the reply is held.
    while (server->heldReplies() == 0)
        std::this_thread::yield();
    // At 29 seconds the reply must still be held; two more make 31, past the 30 asked for.
    clock->advance(29);
    EXPECT_FALSE(RawClient::replyWaiting(socket, 20));
    clock->advance(2);
    RawReply delayed = RawClient::finish(socket);
    EXPECT_EQ(delayed.body, "ok");

    // The remaining seconds are rounded up: 90.5 is announced as 91, and after 60 seconds the 30.5
    // left become 31.
    server->announceMaintenance(90.5);
    EXPECT_EQ(client->get("?check_connectivity=1").headers["x-zerlinq-maintenance"], "91");
    clock->advance(60);
    EXPECT_EQ(client->get("?hints_get_list=1").headers["x-zerlinq-maintenance"], "31");
    // An empty value withdraws the announcement, and the header disappears from the replies.
    server->announceMaintenance(std::nullopt);
    EXPECT_EQ(client->get("?check_connectivity=1").headers.count("x-zerlinq-maintenance"), 0u);
    // Three accounts were made by createAccount and one by the request whose reply was dropped.
    // The lower bound holds whether or not the failed request is counted too.
    EXPECT_GE(server->commandCounts()["player_create"], 4);
}

} // namespace zq::server::test
