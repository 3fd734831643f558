// Daily goals and mission logs on the local server: a day's goals, progress paid once, and what a player may
// touch.
#include <gtest/gtest.h>

#include "ServerFixture.h"

namespace zq::server::test {
namespace {

using Delimited::split;

class WorldCommandsTest : public ServerFixture {
protected:
    // Logs in and returns the reply's sections.
    std::vector<std::string> login(const Account& a) {
        client->sessionId.clear();
        RawReply r = client->get("?auth_id_password&id_player=" + std::to_string(a.id) + "&password=" + a.password);
        EXPECT_EQ(r.status, 200) << r.body;
        auto sections = split(r.body, '@');
        client->sessionId = split(sections.at(0), ',').at(3);
        return sections;
    }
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
    RawReply r = client->get("?goal_update&id=" + id + "&record=1");
    ASSERT_EQ(r.status, 200) << r.body;
    auto before = split(r.body, ',');
    r = client->get("?goal_update&id=" + id + "&record=1000");
    auto reached = split(r.body, ',');
    EXPECT_EQ(reached.at(0), "finished");
    int64_t paid = std::stoll(reached.at(1)) - std::stoll(before.at(1));
    EXPECT_GT(paid, 0);
    r = client->get("?goal_update&id=" + id + "&record=1000");
    EXPECT_EQ(split(r.body, ',').at(1), reached.at(1)) << "a finished goal pays nothing more";
    EXPECT_EQ(records(client->get("?goal_by_player&id_player=" + std::to_string(a.id)).body).size(), 2u)
        << "a finished goal leaves the list";

    clock->advance(24 * 3600);
    EXPECT_EQ(records(client->get("?goal_by_player&id_player=" + std::to_string(a.id)).body).size(), 3u)
        << "the next day brings new goals";
}

TEST_F(WorldCommandsTest, AnotherPlayersGoalsAndLogsAreRefused) {
    Account a = createAccount();
    auto goal = split(records(login(a)[1]).at(0), ',');
    Account b = createAccount();
    login(b);
    EXPECT_EQ(client->get("?goal_update&id=" + goal[0] + "&record=1").status, 500);
    EXPECT_EQ(client->get("?goal_by_player&id_player=" + std::to_string(a.id)).status, 500);
    EXPECT_EQ(client->get("?player_missions_get_log&id=" + std::to_string(a.id)).status, 500);
    EXPECT_EQ(client->get("?player_missions_get_log&id=" + std::to_string(b.id)).status, 200);
}

} // namespace
} // namespace zq::server::test
