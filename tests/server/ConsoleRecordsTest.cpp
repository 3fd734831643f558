// What the console and the readme boards read from the local server: the fight records of the administration
// load, the boards with their posts, who may read them, and the shield dropped for a revenge.
#include <gtest/gtest.h>

#include "ServerFixture.h"

namespace zq::server::test {
namespace {

using Delimited::split;

// Plays both sides of a fight through a single client. The client holds one session at a time, so
// a test calls login() again whenever it changes sides, and the helpers act as whoever signed in
// last.
class ConsoleRecordsTest : public ServerFixture {
protected:
    // Takes the session from the fourth field of the reply's first section. The old session is
    // cleared first, so after a failed sign-in it stays empty instead of still being the previous
    // player's. A failed ASSERT leaves only this function, not the calling test.
    void login(const Account& a) {
        client->sessionId.clear();
        RawReply r = client->get("?auth_id_password&id_player=" + std::to_string(a.id) + "&password=" + a.password);
        ASSERT_EQ(r.status, 200) << r.body;
        client->sessionId = split(split(r.body, '@').at(0), ',').at(3);
    }
    // The session is left empty here, so login() must run before the account is used.
    Account sample() {
        Credentials c = server->createSampleAccount();
        return {c.id, c.password, ""};
    }
    // One section of the administration load of the logged-in player.
    std::string loadSection(const Account& a, size_t section) {
        RawReply r = client->get("?net_get_for_maintenance=1&id_player=" + std::to_string(a.id));
        EXPECT_EQ(r.status, 200) << r.body;
        return split(r.body, '@').at(section);
    }
    // Section 9 holds the fight records, separated by ';', with their fields separated by ','. The
    // empty piece after a closing ';' is dropped, so size() counts real records.
    std::vector<std::vector<std::string>> records(const Account& a) {
        std::vector<std::vector<std::string>> out;
        for (const auto& r : split(loadSection(a, 9), ';'))
            if (!r.empty()) out.push_back(split(r, ','));
        return out;
    }
    std::string ids(const Account& attacker, const Account& target) const {
        return "&id_target=" + std::to_string(target.id) + "&id_attacker=" + std::to_string(attacker.id);
    }
    // A live hack of `target` ended by its outcome report.
    void hack(const Account& attacker, const Account& target, int mask, const std::string& used) {
        ASSERT_EQ(client->get("?net_get_for_attack=1" + ids(attacker, target)).status, 200);
        const std::string query =
            "?fight=1&attackerID=" + std::to_string(attacker.id) + "&targetID=" + std::to_string(target.id) +
            "&goldMainLoot=120&bcMainLoot=7&nodeIDsList=&nodeLootValues=&attackSuccess=" + std::to_string(mask) +
            "&usedProgramsList=" + used + "&summaryString=&replayVersion=1204,17,9";
        ASSERT_EQ(client->send("POST", client->address(query), "replayString=n%40l").status, 200);
    }
    // The board must arrive already percent-escaped, so that a test can place the separators %04
    // and %03 exactly.
    RawReply postFromFight(const Account& attacker, const Account& target, const std::string& escapedBoard) {
        return client->get("?player_set_readme_fight&id_attacker=" + std::to_string(attacker.id) +
                           "&id_target=" + std::to_string(target.id) + "&text=" + escapedBoard);
    }
};

TEST_F(ConsoleRecordsTest, ASettledHackIsRecordedForBothSidesAndRevengeClosesOnceTaken) {
    Account a = sample();
    Account b = createAccount();
    login(a);
    ASSERT_NO_FATAL_FAILURE(hack(a, b, 17, "3,2,5,0"));
    // A fight still running has no record yet.
    ASSERT_EQ(client->get("?net_get_for_attack=1" + ids(a, b)).status, 200);

    auto own = records(a);
    ASSERT_EQ(own.size(), 1u) << loadSection(a, 9);
    const auto& f = own[0];
    ASSERT_EQ(f.size(), 19u);
    EXPECT_EQ(f[2], std::to_string(a.id));
    EXPECT_EQ(f[3], std::to_string(b.id));
    EXPECT_EQ(f[4], "120");
    EXPECT_EQ(f[5], "7");
    EXPECT_EQ(f[6], "17");
    EXPECT_EQ(f[7], "3:2") << "a type used no copy of is left out";
    EXPECT_EQ(f[8], "1") << "the replay is kept";
    EXPECT_EQ(f[9], "Sample");
    // The commas of the replay version come back as \x01, since a plain comma would split the
    // record into more fields.
    EXPECT_EQ(f[14], "1204\x01"
                     "17\x01"
                     "9");
    // Field 15 is 1 while b may still take revenge; the end of this test sees it turn to 0.
    EXPECT_EQ(f[15], "1");
    EXPECT_EQ(f[18], "0") << "a live hack";
    EXPECT_GT(std::stoi(f[13]), 0) << "the reputation won";
    // Leaving ends the second fight without an outcome report, and only then does it appear as a
    // record.
    ASSERT_EQ(client->get("?net_leave=1" + ids(a, b)).status, 200);

    login(b);
    auto theirs = records(b);
    ASSERT_EQ(theirs.size(), 2u) << "the outcome and the abandoned second fight";
    EXPECT_EQ(theirs[0][8], "0") << "an abandoned fight has no replay";
    EXPECT_EQ(theirs[1][0], f[0]) << "newest first";
    ASSERT_NO_FATAL_FAILURE(hack(b, a, 0, ""));
    login(a);
    // Field 2 is the attacker, so the record of b's own hack is passed over.
    for (const auto& r : records(a))
        if (r[2] == std::to_string(a.id)) EXPECT_EQ(r[15], "0") << "b has taken its revenge";
}

TEST_F(ConsoleRecordsTest, AnAttackerPostsOnceUnderItsOwnAliasAndMayThenReadTheBoard) {
    Account a = sample();
    Account b = createAccount();
    Account c = createAccount();
    login(b);
    // The owner's board: a post it received comes back escaped, its new one plain.
    ASSERT_EQ(
        client->get("?player_set_readme&id=" + std::to_string(b.id) + "&text=Admin%20hi%40there%04old%03one").status,
        200);
    login(a);
    ASSERT_NO_FATAL_FAILURE(hack(a, b, 1, ""));
    EXPECT_EQ(postFromFight(a, b, "Mallory%3A%20hi%04Admin").status, 500) << "signed with another alias";
    // The upload carries the new post and only the first of the two older ones, yet the board
    // below still ends with "old\x03one": the server adds to its own copy. In the new post '@',
    // ';' and ',' are stored as \x03, \x02 and \x01.
    ASSERT_EQ(postFromFight(a, b, "Sample%3A%20%40%3B%2C%20%C3%A9t%C3%A9%04Admin%20hi%03there").status, 200);
    EXPECT_EQ(postFromFight(a, b, "Sample%3A%20again").status, 500) << "one post per fight";
    const std::string board = "Sample: \x03\x02\x01 \xC3\xA9t\xC3\xA9\x04"
                              "Admin hi\x03there\x04old\x03one";
    EXPECT_EQ(client->get("?player_get_readme&id=" + std::to_string(b.id)).body, board);

    login(b);
    EXPECT_EQ(loadSection(b, 11), board) << "the owner's load carries the board";
    login(c);
    EXPECT_EQ(client->get("?player_get_readme&id=" + std::to_string(b.id)).body, "ok") << "c has no post there";
    ASSERT_NO_FATAL_FAILURE(hack(c, b, 0, ""));
    EXPECT_EQ(postFromFight(c, b, "%3A%20x").status, 500) << "a fight without the Core gives no post";

    // The alias a gives up is free for c, but the post on the board stays a's.
    login(a);
    ASSERT_EQ(client->get("?player_set_name_once&id=" + std::to_string(a.id) + "&name=Renamed").status, 200);
    login(c);
    // "sample" differs from the alias a gave up only in case, and still does not let c read the
    // board.
    ASSERT_EQ(client->get("?player_set_name_once&id=" + std::to_string(c.id) + "&name=sample").status, 200);
    EXPECT_EQ(client->get("?player_get_readme&id=" + std::to_string(b.id)).body, "ok") << "a freed alias reads nothing";
}

TEST_F(ConsoleRecordsTest, AnOwnersBoardKeepsTwentyPosts) {
    Account b = createAccount();
    login(b);
    std::string text = "new";
    // Makes 26 posts with "new" in front. The first twenty are kept, "new" and p0 to p18, so the
    // cut falls on the tail.
    for (int i = 0; i < 25; ++i)
        text += "%04p" + std::to_string(i);
    ASSERT_EQ(client->get("?player_set_readme&id=" + std::to_string(b.id) + "&text=" + text).status, 200);
    const auto posts = split(loadSection(b, 11), '\x04');
    ASSERT_EQ(posts.size(), 20u);
    EXPECT_EQ(posts.front(), "new");
    EXPECT_EQ(posts.back(), "p18");
    // An empty text clears the board, and the load then shows "ok" in its place.
    ASSERT_EQ(client->get("?player_set_readme&id=" + std::to_string(b.id) + "&text=").status, 200);
    EXPECT_EQ(loadSection(b, 11), "ok");
}

TEST_F(ConsoleRecordsTest, ARemovedShieldEndsNowAndKeepsItsCooldown) {
    Account a = sample();
    login(a);
    ASSERT_EQ(client->get("?shield_buy&id_player=" + std::to_string(a.id) + "&id_shield_type=1").status, 200);
    EXPECT_NE(split(loadSection(a, 8), ',').at(0), "0") << "the shield holds";
    ASSERT_EQ(client->get("?shield_remove&id_player=" + std::to_string(a.id)).status, 200);
    const auto shield = split(loadSection(a, 8), ',');
    // The first field stays 1 through the cooldown, so it cannot tell alone whether a shield
    // holds; the second field, the time left, decides that.
    EXPECT_EQ(shield.at(0), "1") << "its cooldown still runs";
    EXPECT_EQ(shield.at(1), "0") << "no time left";
    EXPECT_EQ(client->get("?shield_buy&id_player=" + std::to_string(a.id) + "&id_shield_type=1").status, 500);
}

} // namespace
} // namespace zq::server::test
