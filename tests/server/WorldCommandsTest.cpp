// Daily goals and mission logs on the local server: a day's goals, progress paid once, and what a player may
// touch.
#include <climits>
#include <gtest/gtest.h>
#include <map>
#include <set>

#include <SQLiteCpp/Statement.h>
#include <tuple>

#include "ServerFixture.h"
#include "server/Store.h"

namespace zq::server::test {
namespace {

using Delimited::split;

// The tests share one client, so whoever logged in last is the player that the server sees. Time
// comes from a clock the tests move themselves.
class WorldCommandsTest : public ServerFixture {
protected:
    // Logs in and returns the reply's sections.
    std::vector<std::string> login(const Account& a) {
        // The old session is dropped first, so that the login doesn't go out under the previous
        // player's.
        client->sessionId.clear();
        RawReply r = client->get("?auth_id_password&id_player=" + std::to_string(a.id) + "&password=" + a.password);
        EXPECT_EQ(r.status, 200) << r.body;
        auto sections = split(r.body, '@');
        // The session is the fourth field of the first section; the day's goals and the mission
        // logs follow in the second and third.
        client->sessionId = split(sections.at(0), ',').at(3);
        return sections;
    }
    // Drops the empty piece behind the last ";": "a;b;" gives two records and an empty text none.
    static std::vector<std::string> records(const std::string& text) {
        std::vector<std::string> out;
        for (const auto& r : split(text, ';'))
            if (!r.empty()) out.push_back(r);
        return out;
    }
};

TEST_F(WorldCommandsTest, ADayBringsGoalsWhoseProgressIsPaidOnce) {
    Account a = createAccount();
    auto sections = login(a);
    ASSERT_EQ(sections.size(), 3u);
    auto goals = records(sections[1]);
    ASSERT_EQ(goals.size(), 3u) << sections[1];
    EXPECT_EQ(sections[2], "") << "no mission closed yet";
    EXPECT_EQ(client->get("?goal_by_player&id_player=" + std::to_string(a.id)).body, sections[1])
        << "the same goals for the rest of the day";

    auto goal = split(goals[0], ',');
    const std::string id = goal[0];
    // This small step is taken for its reply, whose second field is the player's balance before
    // the goal is reached.
    RawReply r = client->get("?goal_update&id=" + id + "&record=1");
    ASSERT_EQ(r.status, 200) << r.body;
    auto before = split(r.body, ',');
    r = client->get("?goal_update&id=" + id + "&record=1000");
    auto reached = split(r.body, ',');
    EXPECT_EQ(reached.at(0), "finished");
    // The reward is the difference of two balances: 500 before and 750 after would mean 250 paid.
    int64_t paid = std::stoll(reached.at(1)) - std::stoll(before.at(1));
    EXPECT_GT(paid, 0);
    r = client->get("?goal_update&id=" + id + "&record=1000");
    EXPECT_EQ(split(r.body, ',').at(1), reached.at(1)) << "a finished goal pays nothing more";
    EXPECT_EQ(records(client->get("?goal_by_player&id_player=" + std::to_string(a.id)).body).size(), 2u)
        << "a finished goal leaves the list";

    // A full day later is a new date at whatever hour the test began. Three goals and not five are
    // expected, so the two left unfinished don't carry over.
    clock->advance(24 * 3600);
    EXPECT_EQ(records(client->get("?goal_by_player&id_player=" + std::to_string(a.id)).body).size(), 3u)
        << "the next day brings new goals";
}

TEST_F(WorldCommandsTest, AnotherPlayersGoalsAndLogsAreRefused) {
    Account a = createAccount();
    auto goal = split(records(login(a)[1]).at(0), ',');
    Account b = createAccount();
    // Logging in as b has to come after a's goal was read, because it takes the client away from
    // a.
    login(b);
    EXPECT_EQ(client->get("?goal_update&id=" + goal[0] + "&record=1").status, 500);
    EXPECT_EQ(client->get("?goal_by_player&id_player=" + std::to_string(a.id)).status, 500);
    EXPECT_EQ(client->get("?player_missions_get_log&id=" + std::to_string(a.id)).status, 500);
    // The same command succeeds for b's own id, so the refusal above is due to the owner and not
    // to the form of the request.
    EXPECT_EQ(client->get("?player_missions_get_log&id=" + std::to_string(b.id)).status, 200);
}

TEST_F(WorldCommandsTest, ADaysGoalsAreOfDifferentCategories) {
    std::map<std::string, std::string> category;
    // Maps the id of each goal type to its category. A goal names only its type, in its third
    // field.
    for (const auto& type : records(client->get("?goal_types_get_list").body))
        category[split(type, ',').at(0)] = split(type, ',').at(1);
    // Goals are drawn anew for each player, so several players give a repeated category more
    // chances to show.
    for (int player = 0; player < 6; ++player) {
        auto goals = records(login(createAccount())[1]);
        std::set<std::string> seen;
        for (const auto& g : goals)
            seen.insert(category.at(split(g, ',').at(2)));
        // Two goals of one category leave the set smaller than the list: three goals with two
        // categories between them give 2 against 3.
        EXPECT_EQ(seen.size(), goals.size()) << "player " << player;
    }
}

TEST_F(WorldCommandsTest, ADiscardedGoalLeavesTheDayWithoutAReplacementAndCountsNoMore) {
    Account a = createAccount();
    auto goals = records(login(a)[1]);
    ASSERT_EQ(goals.size(), 3u);
    const std::string id = split(goals[0], ',')[0];
    ASSERT_EQ(client->get("?goal_reject&id=" + id).status, 200);
    auto left = records(client->get("?goal_by_player&id_player=" + std::to_string(a.id)).body);
    // The two remaining goals must be unchanged and in the same order, with nothing put in the
    // place of the first.
    EXPECT_EQ(left, std::vector<std::string>(goals.begin() + 1, goals.end()));
    RawReply r = client->get("?goal_update&id=" + id + "&record=1000");
    ASSERT_EQ(r.status, 200);
    EXPECT_EQ(split(r.body, ',').at(0), "running") << "a discarded goal is never reached, so never paid";
}

TEST_F(WorldCommandsTest, MissionLogsKeepTheirStateDateAndStoragesWhenLostDeclinedOrWon) {
    Account a = createAccount();
    login(a);
    // The clock is set in milliseconds but advanced in seconds. A fixed start lets the stored
    // dates be compared as exact texts.
    clock->set(1767225600000); // 2026-01-01 00:00:00
    const std::string player = std::to_string(a.id);
    const std::string update = "?player_mission_update=1&id_player=" + player + "&id_mission=1";
    // Fetches the log anew at each call and expects a single record, since all attempts at a
    // mission share one.
    const auto log = [&] {
        auto logs = records(client->get("?player_missions_get_log&id=" + player).body);
        EXPECT_EQ(logs.size(), 1u);
        return split(logs.at(0), ',');
    };
    ASSERT_EQ(client->get(update + "&money_looted=100&bcoins_looted=0&finished=0&nodes_currencies=3X20Y").status, 200);
    auto lost = log();
    // The fifth field is the state: 0 while the mission is open, 1 once completed and 2 once
    // declined.
    EXPECT_EQ(lost.at(4), "0") << "a lost attempt closes nothing";
    EXPECT_EQ(lost.at(5), "2026-01-01 00:00:00");
    EXPECT_EQ(lost.at(7), "3X20Y") << "the loot left for the next attempt";

    clock->advance(60);
    ASSERT_EQ(client->get(update + "&money_looted=100&bcoins_looted=0&finished=1&nodes_currencies=3X0Y").status, 200);
    clock->advance(60);
    // A loss at 00:02:00 and then a decline follow the completion at 00:01:00; the checks below
    // show that neither touches the state or the date.
    ASSERT_EQ(client->get(update + "&money_looted=0&bcoins_looted=0&finished=0&nodes_currencies=3X0Y").status, 200);
    ASSERT_EQ(client->get("?player_mission_reject=1&id_player=" + player + "&id_mission=1").status, 200);
    auto won = log();
    EXPECT_EQ(won.at(4), "1") << "neither a later loss nor a decline undoes a completion";
    EXPECT_EQ(won.at(5), "2026-01-01 00:01:00") << "the time of the completion";
    // The loot of all attempts is added up: 100 from the lost one, 100 from the won one and 0 from
    // the last make 200.
    EXPECT_EQ(won.at(2), "200");
}

TEST_F(WorldCommandsTest, DecliningAMissionClosesItAtThatTime) {
    Account a = createAccount();
    login(a);
    clock->set(1767225600000);
    const std::string player = std::to_string(a.id);
    // Mission 9999 is refused and leaves no record, as the log holds just one after the next
    // request.
    EXPECT_EQ(client->get("?player_mission_reject=1&id_player=" + player + "&id_mission=9999").status, 500);
    ASSERT_EQ(client->get("?player_mission_reject=1&id_player=" + player + "&id_mission=1").status, 200);
    auto logs = records(client->get("?player_missions_get_log&id=" + player).body);
    ASSERT_EQ(logs.size(), 1u);
    auto log = split(logs[0], ',');
    EXPECT_EQ(log.at(1), "1");
    EXPECT_EQ(log.at(4), "2");
    EXPECT_EQ(log.at(5), "2026-01-01 00:00:00");
    // From here the client acts for b, while the request still names the first player.
    Account b = createAccount();
    login(b);
    EXPECT_EQ(client->get("?player_mission_reject=1&id_player=" + player + "&id_mission=1").status, 500)
        << "only for oneself";
}

TEST_F(WorldCommandsTest, RankingsListTheBestOfTheAreaCountryWorldAndTheBestCountries) {
    Account a = createAccount();
    login(a);
    RawReply r = client->get("?ranking_get_all&id_player=" + std::to_string(a.id) + "&id_country=64");
    ASSERT_EQ(r.status, 200) << r.body;
    auto sections = split(r.body, '@');
    // The sections are the area, the country, the world and the countries, in that order.
    ASSERT_EQ(sections.size(), 4u);
    auto global = records(sections[2]);
    ASSERT_GE(global.size(), 5u) << "enough for the window to use without a download of its own";
    // Starting from the largest value lets the first record pass; after that equal reputations are
    // allowed and a rise is not.
    int previous = INT_MAX;
    for (const auto& record : global) {
        auto f = split(record, ',');
        ASSERT_EQ(f.size(), 5u) << record;
        EXPECT_FALSE(f[1].empty());
        EXPECT_LE(std::stoi(f[4]), previous) << "best first";
        previous = std::stoi(f[4]);
    }
    for (const auto& record : records(sections[1]))
        EXPECT_EQ(split(record, ',').at(3), "64") << record;
    // A country's score is a sum over its players, so it is read as a 64-bit number.
    int64_t previousScore = INT64_MAX;
    for (const auto& record : records(sections[3])) {
        auto f = split(record, ',');
        ASSERT_EQ(f.size(), 2u);
        EXPECT_LE(std::stoll(f[1]), previousScore);
        previousScore = std::stoll(f[1]);
    }
    // The id after the player's own stands for somebody else, whose rankings this session may not
    // ask for.
    EXPECT_EQ(client->get("?ranking_get_all&id_player=" + std::to_string(a.id + 1) + "&id_country=64").status, 500);
}

// The area is the cell of the headquarters on the globe's grid of 20 degrees and the cells around it; the
// countries' scores follow every change of their players, and a world stored before they were kept gains them.
TEST_F(WorldCommandsTest, TheLaddersFollowHeadquartersAndReputations) {
    struct Placed {
        Account account;
        int x, y; // thousandths of a degree
        int reputation;
    };
    // The first two players are in neighbouring cells, at 10 and 30.5 degrees east; the third is
    // far from all others; the last two are at 179 west and 178 east, 3 degrees apart across the
    // date line. The reputations differ by 1 each, which fixes the order d, c, b, a, e.
    std::vector<Placed> players;
    for (const auto& [x, y, reputation] : std::vector<std::tuple<int, int, int>>{{10000, 50000, 900001},
                                                                                 {30500, 55000, 900002},
                                                                                 {-100000, -30000, 900003},
                                                                                 {-179000, 10000, 900004},
                                                                                 {178000, 12000, 900000}}) {
        Account a = createAccount();
        login(a);
        const std::string id = std::to_string(a.id);
        // A player needs an alias to be ranked, as the sum over the players further down leaves
        // out those without a name.
        ASSERT_EQ(client->get("?tutorial_player_set_name&id_player=" + id + "&name=Top" + id + "&tutorial=1").status,
                  200);
        ASSERT_EQ(client
                      ->get("?set_player_hq_and_country=1&id_player=" + id + "&hq_location_x=" + std::to_string(x) +
                            "&hq_location_y=" + std::to_string(y) + "&id_country=64")
                      .status,
                  200);
        players.push_back({a, x, y, reputation});
    }
    // The reputations are written straight into the database while no server runs. The inner block
    // closes the store again before the restart.
    server->stop();
    {
        Store store((folder / "world.db").string());
        for (const Placed& p : players)
            store.db().exec("UPDATE players SET reputation = " + std::to_string(p.reputation) +
                            " WHERE id = " + std::to_string(p.account.id));
    }
    restartServer();
    // Logs in as the given player, because rankings are answered for the signed-in player only,
    // and returns the ids of each section. In the last section these are countries and not
    // players.
    const auto ladders = [&](const Placed& p) {
        login(p.account);
        RawReply r = client->get("?ranking_get_all&id_player=" + std::to_string(p.account.id) + "&id_country=64");
        EXPECT_EQ(r.status, 200) << r.body;
        std::vector<std::vector<int64_t>> ids;
        for (const auto& section : split(r.body, '@')) {
            ids.emplace_back();
            for (const auto& record : records(section))
                ids.back().push_back(std::stoll(split(record, ',').at(0)));
        }
        return ids;
    };
    // Takes at most n entries, so a shorter ladder gives a shorter result and fails the comparison
    // instead of being read past its end.
    const auto first = [](const std::vector<int64_t>& ladder, size_t n) {
        return std::vector<int64_t>(ladder.begin(), ladder.begin() + static_cast<long>(std::min(n, ladder.size())));
    };
    const int64_t a = players[0].account.id, b = players[1].account.id, c = players[2].account.id,
                  d = players[3].account.id, e = players[4].account.id;
    auto seen = ladders(players[0]);
    EXPECT_EQ(first(seen[0], 2), (std::vector<int64_t>{b, a})) << "the neighbouring cell is in the area";
    EXPECT_EQ(first(seen[2], 4), (std::vector<int64_t>{d, c, b, a})) << "the world";
    EXPECT_EQ(first(seen[1], 4), (std::vector<int64_t>{d, c, b, a})) << "the country";
    EXPECT_EQ(first(ladders(players[2])[0], 1), (std::vector<int64_t>{c})) << "far from the others";
    // This call also leaves d signed in, which the countries lambda below depends on because it
    // asks under that id.
    EXPECT_EQ(first(ladders(players[3])[0], 2), (std::vector<int64_t>{d, e})) << "across the date line";

    const auto countries = [&] {
        RawReply r = client->get("?ranking_get_all&id_player=" + std::to_string(d) + "&id_country=64");
        return split(r.body, '@').at(3);
    };
    // Works out the expected text from the players themselves, in the format of the reply: the
    // best 20 countries, ties by country number. The comparison then shows whether the kept scores
    // have followed the changes.
    const auto summed = [&] {
        Store store((folder / "world.db").string(), Store::Access::ReadOnly);
        SQLite::Statement q(store.db(), "SELECT country, sum(reputation) AS score FROM players WHERE name != '' AND "
                                        "country > 0 GROUP BY country ORDER BY score DESC, country LIMIT 20");
        std::string text;
        while (q.executeStep())
            text += std::to_string(q.getColumn(0).getInt()) + "," + std::to_string(q.getColumn(1).getInt64()) + ";";
        return text;
    };
    const std::string scores = countries();
    // The five players alone bring country 64 to 4500010.
    EXPECT_EQ(split(records(scores).at(0), ',').at(0), "64");
    EXPECT_EQ(scores, summed());
    server->stop();
    {
        Store store((folder / "world.db").string());
        // Without the table and its four triggers the file looks like a world stored before scores
        // were kept. The triggers must be dropped one by one, since dropping the table doesn't
        // take them along.
        store.db().exec("DROP TABLE country_scores");
        for (const char* trigger : {"insert", "delete", "before", "after"})
            store.db().exec(std::string("DROP TRIGGER country_scores_") + trigger);
    }
    restartServer();
    // The client needs a session from the restarted server, and it must be d's for countries().
    login(players[3].account);
    EXPECT_EQ(countries(), scores) << "counted from the players at open";

    // A country its last player left is no longer ranked, even where the ladder has room for it.
    server->stop();
    {
        Store store((folder / "world.db").string());
        std::string ours;
        for (const Placed& p : players)
            ours += (ours.empty() ? "" : ",") + std::to_string(p.account.id);
        // With every other reputation at 0, a move by one of the five players decides where its
        // country stands.
        store.db().exec("UPDATE players SET reputation = 0 WHERE id NOT IN (" + ours + ")");
    }
    restartServer();
    // Moves only the country and sends the old coordinates again. It leaves the moved player
    // signed in, hence the login as d before each later call of countries().
    const auto moveTo = [&](const Placed& p, int country) {
        login(p.account);
        ASSERT_EQ(client
                      ->get("?set_player_hq_and_country=1&id_player=" + std::to_string(p.account.id) +
                            "&hq_location_x=" + std::to_string(p.x) + "&hq_location_y=" + std::to_string(p.y) +
                            "&id_country=" + std::to_string(country))
                      .status,
                  200);
    };
    // The separators on both sides keep 12 or 20 from matching. A first record has none in front
    // of it, but that place belongs to country 64.
    ASSERT_EQ(summed().find(";2,"), std::string::npos) << "nobody lives in 2";
    moveTo(players[4], 2);
    login(players[3].account);
    // Nobody else lives in country 2, so its score is exactly the 900000 of e.
    EXPECT_NE(countries().find(";2,900000;"), std::string::npos) << countries();
    moveTo(players[4], 64);
    login(players[3].account);
    // After the move back the sum has no row for country 2, so a record left over with a score of
    // 0 would make the texts differ.
    EXPECT_EQ(countries(), summed());
}

} // namespace
} // namespace zq::server::test
