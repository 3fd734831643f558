// What a shared replay link asks first: whether the fight's replay is kept, the versions it was recorded with (the
// client splits them at code 1) and whether it was a test hack.
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include "ServerFixture.h"

namespace zq::server::test {
namespace {

using Delimited::split;

// The generated opponents come first: player 1 is one of them.
constexpr int64_t kTarget = 1;

class ReplayInfoTest : public ServerFixture {
protected:
    std::vector<std::string> info(int64_t fightId) {
        RawReply r = client->get("?fight_get_replay_info&replay_id=" + std::to_string(fightId));
        EXPECT_EQ(r.status, 200) << r.body;
        const auto sections = split(r.body, '@');
        EXPECT_EQ(sections.at(0), "1");
        return split(split(sections.at(1), ';').at(0), ',');
    }
};

TEST_F(ReplayInfoTest, ARecordTellsWhetherTheReplayIsKeptItsVersionsAndItsKind) {
    Account a = createAccount();
    client->sessionId = a.session;
    const std::string ids = "&attackerID=" + std::to_string(a.id) + "&targetID=" + std::to_string(kTarget);

    // A hack under way has no replay yet.
    ASSERT_EQ(client->get("?net_get_for_attack=1&id_target=1&id_attacker=" + std::to_string(a.id)).status, 200);
    auto f = info(1);
    ASSERT_EQ(f.size(), 19u);
    EXPECT_EQ(f[0], "1");
    EXPECT_EQ(f[1], std::to_string(a.id));
    EXPECT_EQ(f[2], std::to_string(kTarget));
    EXPECT_EQ(f[8], "0") << "not available";

    ASSERT_EQ(client
                  ->send("POST",
                         client->address("?fight=1" + ids +
                                         "&goldMainLoot=0&bcMainLoot=0&nodeIDsList=&nodeLootValues=&attackSuccess=0"
                                         "&usedProgramsList=&summaryString=&replayVersion=1204,3,5"),
                         "replayString=r")
                  .status,
              200);
    ASSERT_EQ(client
                  ->send("POST",
                         client->address("?testfight_write=1&finished=true&id_attacker=" + std::to_string(a.id) +
                                         "&id_target=1&attack_success=0&used_programs_list=&replay_version=1204,3,5"),
                         "replay=t")
                  .status,
              200);
    struct Case {
        int64_t id;
        const char* kind;
    };
    for (const Case c : {Case{1, "0"}, Case{2, "1"}}) {
        f = info(c.id);
        ASSERT_EQ(f.size(), 19u);
        EXPECT_EQ(f[8], "1") << c.id;
        EXPECT_EQ(f[14], "1204\x01"
                         "3\x01"
                         "5")
            << c.id;
        EXPECT_EQ(f[18], c.kind) << c.id;
    }

    RawReply missing = client->get("?fight_get_replay_info&replay_id=99");
    EXPECT_EQ(missing.status, 500);
    EXPECT_EQ(split(missing.body, ',').at(0), "InvalidTargetException");
}

// What a player stores with its fights is bounded: a replay holds at most a megabyte (far beyond the longest
// fight's), and only the newest test fights, as many as the console lists, are kept.
TEST_F(ReplayInfoTest, StoredReplaysAreBoundedInSizeAndTestFightsInNumber) {
    Account a = createAccount();
    client->sessionId = a.session;
    const auto testFight = [&](const std::string& replay) {
        return client
            ->send("POST",
                   client->address("?testfight_write=1&finished=true&id_attacker=" + std::to_string(a.id) +
                                   "&id_target=1&attack_success=0&used_programs_list=&replay_version=1204,3,5"),
                   "replay=" + replay)
            .status;
    };
    EXPECT_EQ(testFight(std::string(1024 * 1024 + 1, 'r')), 500);
    ASSERT_EQ(client->get("?net_get_for_attack=1&id_target=1&id_attacker=" + std::to_string(a.id)).status, 200);
    EXPECT_EQ(client
                  ->send("POST",
                         client->address("?fight=1&attackerID=" + std::to_string(a.id) +
                                         "&targetID=1&goldMainLoot=0&bcMainLoot=0&nodeIDsList=&nodeLootValues="
                                         "&attackSuccess=0&usedProgramsList=&summaryString=&replayVersion=1204,3,5"),
                         "replayString=" + std::string(1024 * 1024 + 1, 'r'))
                  .status,
              500);
    ASSERT_EQ(testFight(std::string(1024 * 1024, 'r')), 200) << "a megabyte is taken";
    for (int i = 0; i < 40; ++i)
        ASSERT_EQ(testFight("t" + std::to_string(i)), 200) << i;
    SQLite::Database db((folder / "world.db").string(), SQLite::OPEN_READONLY);
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM fights WHERE test = 1").getInt(), 40);
    EXPECT_LT(db.execAndGet("SELECT max(length(replay)) FROM fights WHERE test = 1").getInt(), 10)
        << "the oldest, the large one, is gone";
}

} // namespace
} // namespace zq::server::test
