// The makers' commands: refused to an account without the developer right, which the server's options grant;
// a saved mission replaces its record, raises the table's version and is fought as saved; the list of every
// settled fight; the view of another player's state; and the testers' reports kept as sent.
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "ServerFixture.h"

namespace zq::server::test {
namespace {

using Delimited::split;

// Each test creates an account, signs in through the fixture's client and checks the status and
// the delimited fields of the replies. Tests that need the right call grant before login, because
// grant restarts the server and login then stores the session id that the later requests carry.
// saveQuery builds the mission save the tests share, and missionsVersion and missionRecord read
// its effect back through the list commands.
constexpr int64_t kTarget = 1;
// A mission network of a Core and a Farm holding 40 gold, joined by one edge.
constexpr const char* kNodes = "0,1,7,2,0;1,1,11,1,40;";
// The fight reply must return this text and kNodes unchanged as its first two sections. Neither
// may hold an '@', which separates those sections.
constexpr const char* kLayout = "0*0*0_5*0*0_|0*1_|0_1_";

class DeveloperCommandsTest : public ServerFixture {
protected:
    // Drops the old session id, signs in and takes the new one from field 3 of the reply's first
    // section. A failed ASSERT leaves only this helper: the calling test goes on with an empty
    // session id.
    void login(const Account& a) {
        client->sessionId.clear();
        RawReply r = client->get("?auth_id_password&id_player=" + std::to_string(a.id) + "&password=" + a.password);
        ASSERT_EQ(r.status, 200) << r.body;
        client->sessionId = split(split(r.body, '@').at(0), ',').at(3);
    }
    // Restarts the server with the developer right for one account.
    void grant(const Account& a) {
        // The id is captured by value, so the stored function does not depend on the account
        // object living on. The assignment replaces the whole list of developers.
        configure = [id = a.id](ServerOptions& o) { o.developers = {id}; };
        restartServer();
    }
    std::string saveQuery() const {
        return std::string("?mission_save=1&id_mission=1&hq_x=14422&hq_y=-33100&country=40&net=") + escaped(kLayout) +
               "&nodes=" + escaped(kNodes) + "&programs=3%2C10%2C1&max_loot_gold=40&max_loot_bcoins=0";
    }
    // Percent-encodes each byte except ASCII letters, digits and - . _ ~, so "0,1;" becomes
    // "0%2C1%3B".
    static std::string escaped(const std::string& text) {
        std::string out;
        for (char c : text) {
            // isalnum is undefined for negative values, which a plain char can hold, hence the
            // cast.
            if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_' || c == '~')
                out += c;
            else
                out += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        }
        return out;
    }
    // Returns field 2 of the section named missions, or -1 without one, so a table missing after a
    // save fails the "newer than before" check.
    int missionsVersion() {
        RawReply r = client->get("?app_setting_get_list=1");
        EXPECT_EQ(r.status, 200);
        for (const auto& section : split(r.body, ';'))
            if (section.rfind("missions,", 0) == 0) return std::stoi(split(section, ',').at(2));
        return -1;
    }
    std::vector<std::string> missionRecord() {
        RawReply r = client->get("?missions_get_list=1");
        EXPECT_EQ(r.status, 200);
        // The comma belongs to the prefix: "1" alone would also match missions 10 and 11.
        for (const auto& record : split(r.body, ';'))
            if (record.rfind("1,", 0) == 0) return split(record, ',');
        return {};
    }
};

TEST_F(DeveloperCommandsTest, WithoutTheRightEveryMakersCommandIsRefused) {
    Account a = createAccount();
    login(a);
    for (const std::string& query : {saveQuery(), std::string("?fight_list_for_replays=1"),
                                     "?net_get_for_maintenance=1&id_player=" + std::to_string(kTarget)}) {
        RawReply r = client->get(query);
        EXPECT_EQ(r.status, 500) << query;
        EXPECT_EQ(split(r.body, ',').at(0), "InvalidTargetException") << query;
    }
    // The same command passes with the sender's own id, so the refusal above hangs on whose state
    // is asked for.
    EXPECT_EQ(client->get("?net_get_for_maintenance=1&id_player=" + std::to_string(a.id)).status, 200)
        << "the own state still loads";
}

TEST_F(DeveloperCommandsTest, ASavedMissionIsListedWithANewerVersionAndFoughtAsSaved) {
    Account a = createAccount();
    grant(a);
    login(a);
    const int before = missionsVersion();
    ASSERT_EQ(client->get(saveQuery()).body, "ok");
    const int after = missionsVersion();
    EXPECT_GT(after, before);
    auto record = missionRecord();
    // Stops the test before the unchecked indexing below, which reaches field 24.
    ASSERT_GE(record.size(), 26u);
    EXPECT_EQ(record[5], "14422");
    EXPECT_EQ(record[6], "-33100");
    EXPECT_EQ(record[7], "40");
    // Inside a list record the nodes' ',' arrives as \x01 and ';' as \x02, since the plain signs
    // already separate fields and records. The literal is cut after each escape because \x takes
    // in all hex digits that follow: "\x011" would be one character.
    EXPECT_EQ(record[22], std::string("0\x01"
                                      "1\x01"
                                      "7\x01"
                                      "2\x01"
                                      "0\x02"
                                      "1\x01"
                                      "1\x01"
                                      "11\x01"
                                      "1\x01"
                                      "40\x02"));
    EXPECT_EQ(record[24], "40");
    // Saving the same again still counts as a change.
    ASSERT_EQ(client->get(saveQuery()).body, "ok");
    EXPECT_GT(missionsVersion(), after);

    RawReply fight = client->get("?get_mission_fight=1&id_mission=1&id_attacker=" + std::to_string(a.id));
    ASSERT_EQ(fight.status, 200) << fight.body;
    // Here the nodes come with their plain ',' and ';', unlike in the list record.
    EXPECT_EQ(split(fight.body, '@').at(0), kNodes);
    EXPECT_EQ(split(fight.body, '@').at(1), kLayout);

    restartServer();
    EXPECT_EQ(missionRecord().at(5), "14422") << "kept across a restart";
    EXPECT_EQ(client
                  ->get("?mission_save=1&id_mission=999&hq_x=0&hq_y=0&country=1&net=&nodes=&max_loot_gold=0"
                        "&max_loot_bcoins=0")
                  .status,
              500)
        << "no such mission";
}

TEST_F(DeveloperCommandsTest, TheFightListHoldsEverySettledFightWithItsVersionsAndPrograms) {
    Account a = createAccount();
    grant(a);
    login(a);
    RawReply none = client->get("?fight_list_for_replays=1");
    EXPECT_EQ(none.status, 200) << "a world without fights lists none: " << none.body;
    EXPECT_EQ(none.body, "");
    // Opens the fight that the outcome posted below settles.
    ASSERT_EQ(client->get("?net_get_for_attack=1&id_target=1&id_attacker=" + std::to_string(a.id)).status, 200);
    const std::string query = "?fight=1&attackerID=" + std::to_string(a.id) +
                              "&targetID=1&goldMainLoot=0&bcMainLoot=0&nodeIDsList=&nodeLootValues=&attackSuccess=0"
                              "&usedProgramsList=3%2C2&summaryString=&replayVersion=1204%2C7%2C9";
    ASSERT_EQ(client->send("POST", client->address(query), "replayString=abc").status, 200);
    RawReply r = client->get("?fight_list_for_replays=1");
    ASSERT_EQ(r.status, 200) << r.body;
    auto records = split(r.body, ';');
    ASSERT_EQ(records.size(), 2u) << "one record and the empty rest";
    auto f = split(records[0], ',');
    // The exact count also shows that no list inside the record kept its commas: a raw "1204,7,9"
    // would add two fields and a raw "3,2" one more.
    ASSERT_EQ(f.size(), 16u);
    EXPECT_EQ(f[6], "0");
    EXPECT_LT(std::stoi(f[7]), 0) << "a failed hack costs reputation";
    EXPECT_EQ(f[8], "1204\x01"
                    "7\x01"
                    "9");
    EXPECT_EQ(f[9], "3\x01"
                    "2");
    EXPECT_EQ(f[10], std::to_string(a.id));
    EXPECT_EQ(f[11], "1");
}

TEST_F(DeveloperCommandsTest, ADeveloperViewsAnotherPlayersStateAndATestersReportIsKeptAsSent) {
    Account a = createAccount();
    grant(a);
    login(a);
    RawReply r = client->get("?net_get_for_maintenance=1&id_player=" + std::to_string(kTarget));
    ASSERT_EQ(r.status, 200) << r.body;
    EXPECT_EQ(split(split(r.body, '@').at(2), ',').at(0), std::to_string(kTarget));

    // The report holds an encoded '&' and '=', so parameters must be split before they are
    // decoded. Decoded first, the text would end at "a" instead of being stored as "a&b=c d".
    ASSERT_EQ(client->get("?issue_create=1&player_name=gr%20%5B7%5D%20Neo&issue=a%26b%3Dc%20d").body, "ok");
    // The server is stopped first, so the rows are read from what it left on disk.
    server->stop();
    SQLite::Database db((folder / "world.db").string());
    SQLite::Statement q(db, "SELECT player_name, text FROM reports WHERE kind = 'issue'");
    ASSERT_TRUE(q.executeStep());
    EXPECT_EQ(q.getColumn(0).getString(), "gr [7] Neo");
    EXPECT_EQ(q.getColumn(1).getString(), "a&b=c d");
}

} // namespace
} // namespace zq::server::test
