// The chat rooms: posts come back newest first in the extended row form, times rise strictly within a room, and
// only the poster's own rooms take posts.
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include "ServerFixture.h"
#include "platform/net/Encoding.h"

namespace zq::server::test {

namespace {
using Delimited::split;
const std::string noTime = "0000-00-00%2000%3A00%3A00";
} // namespace

class ChatTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        account = createAccount();
        client->sessionId = account.session;
    }
    RawReply say(int room, const std::string& text, const std::string& after = noTime) {
        return client->get("?chat_send&room=" + std::to_string(room) + "&last_message=" + after +
                           "&message=" + Encoding::urlEscape(text) + "&id_player=" + std::to_string(account.id));
    }
    std::vector<std::vector<std::string>> rows(const std::string& body) {
        std::vector<std::vector<std::string>> out;
        for (const auto& r : split(split(body, '@').front(), ';'))
            if (!r.empty()) out.push_back(split(r, ','));
        return out;
    }
    Account account;
};

TEST_F(ChatTest, PostsComeBackNewestFirstWithStrictlyRisingTimes) {
    ASSERT_EQ(say(999, "first").status, 200);
    RawReply second = say(999, "a, b; c@d");
    ASSERT_EQ(second.status, 200) << second.body;
    auto r = rows(second.body);
    ASSERT_EQ(r.size(), 2u);
    ASSERT_EQ(r[0].size(), 7u);
    // Both in the same second of the server's clock, yet the second is later.
    EXPECT_GT(r[0][0], r[1][0]);
    EXPECT_EQ(r[0][2], "a\x01 b\x02 c\x03"
                       "d");
    EXPECT_EQ(r[1][2], "first");
    EXPECT_EQ(r[0][3], std::to_string(account.id));
    // Only what is newer than the given time.
    RawReply newer = client->get("?chat_display&room=999&last_message=" + Encoding::urlEscape(r[1][0]));
    ASSERT_EQ(newer.status, 200);
    auto n = rows(newer.body);
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(n[0][2], r[0][2]);
    EXPECT_TRUE(rows(client->get("?chat_display&room=5&last_message=" + noTime).body).empty());
}

TEST_F(ChatTest, APlayerPostsOnlyAsThemselvesAndInTheirOwnRooms) {
    Account other = createAccount();
    RawReply asOther =
        client->get("?chat_send&room=999&last_message=" + noTime + "&message=hi&id_player=" + std::to_string(other.id));
    EXPECT_EQ(asOther.status, 500);
    EXPECT_EQ(say(77, "not my country").status, 500);
    client->sessionId.clear();
    EXPECT_EQ(client->get("?chat_display&room=999&last_message=" + noTime).status, 500);
}

// Reports are kept up to twenty a day per player, and the newest 10,000 of all players' are kept: many accounts
// cannot grow them without end.
TEST_F(ChatTest, AReportIsKeptForTheModeratorsUpToTwentyADayAndTheNewestOfAll) {
    const auto report = [&] {
        return client
            ->get("?report_create&id_reporter=" + std::to_string(account.id) +
                  "&id_reported=5&message=" + Encoding::urlEscape("rude words"))
            .status;
    };
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(report(), 200) << i;
    EXPECT_EQ(report(), 500);
    clock->advance(86400);
    EXPECT_EQ(report(), 200) << "a day later";

    SQLite::Database db((folder / "world.db").string(), SQLite::OPEN_READWRITE);
    db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) INSERT INTO "
            "player_reports(reporter, reported, text, at) SELECT 100 + i / 20, 5, 'many', 0 FROM n");
    EXPECT_EQ(report(), 200);
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM player_reports").getInt(), 10000);
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM player_reports WHERE text = 'rude words'").getInt(), 1)
        << "the oldest went first";
}

// A player posts ten times a minute, and a room keeps no more of one player's posts than a reply shows.
TEST_F(ChatTest, APlayersPostsAreLimitedInRateAndNumber) {
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(say(999, "p" + std::to_string(i)).status, 200) << i;
    EXPECT_EQ(say(999, "too fast").status, 500);
    clock->advance(60);
    for (int i = 10; i < 130; ++i) {
        clock->advance(6);
        ASSERT_EQ(say(999, "p" + std::to_string(i)).status, 200) << i;
    }
    SQLite::Database db((folder / "world.db").string(), SQLite::OPEN_READONLY);
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM chat_posts WHERE player_id = " + std::to_string(account.id)).getInt(),
              100);
    EXPECT_EQ(db.execAndGet("SELECT min(text) FROM chat_posts").getString(), "p100") << "the newest are kept";
}

} // namespace zq::server::test
