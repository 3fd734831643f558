// The first tutorial's requests on the local server: the headquarters and the alias, what is refused, and that a
// refusal changes nothing.
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include "ServerFixture.h"

namespace zq::server::test {
namespace {

// Requests go through one client, which acts for the account whose session it carries. Results are
// checked in the database itself, since a reply alone doesn't show what was stored.
class TutorialCommandsTest : public ServerFixture {
protected:
    // Signing in replaces the client's session, so later requests belong to the newest account.
    Account signIn() {
        Account a = createAccount();
        client->sessionId = a.session;
        return a;
    }
    // The name goes into the request as it is, so a caller has to write a space as %20.
    RawReply setName(const Account& a, const std::string& name) {
        return client->get("?tutorial_player_set_name&id_player=" + std::to_string(a.id) + "&name=" + name +
                           "&tutorial=1110");
    }
    // What the server's database holds, read beside the running server.
    SQLite::Database database() { return SQLite::Database((folder / "world.db").string(), SQLite::OPEN_READONLY); }
    // Returns the alias and the progress. A missing row is reported with EXPECT because the fatal
    // assertions of GoogleTest can't be used in a function that returns a value.
    std::pair<std::string, int> stored(const Account& a) {
        SQLite::Database db = database();
        SQLite::Statement q(db, "SELECT name, tutorial FROM players WHERE id = ?");
        q.bind(1, a.id);
        EXPECT_TRUE(q.executeStep());
        return {q.getColumn(0).getString(), q.getColumn(1).getInt()};
    }
};

TEST_F(TutorialCommandsTest, AnAliasIsTakenOnceAndARefusalKeepsWhatWasStored) {
    Account first = signIn();
    ASSERT_EQ(setName(first, "Nightowl").body, "ok");
    EXPECT_EQ(stored(first), std::make_pair(std::string("Nightowl"), 1110));

    Account second = signIn();
    struct Case {
        std::string name, error;
    };
    // The alias of the first case differs from the stored "Nightowl" only in case. The others fail
    // on their form: 2 letters, 17 letters and a space.
    const Case refused[] = {
        {"nightOWL", "DbDuplicityException"}, // taken, whatever the case
        {"ab", "Unknown"},                    // too short
        {"abcdefghijklmnopq", "Unknown"},     // too long
        {"two%20words", "Unknown"},           // a space
    };
    for (const Case& c : refused) {
        RawReply r = setName(second, c.name);
        EXPECT_EQ(r.status, 500) << c.name;
        // The body of a refusal begins with the name of the error, up to the first comma.
        EXPECT_EQ(Delimited::split(r.body, ',').at(0), c.error) << c.name;
    }
    // Each refused request also carried tutorial=1110, so a progress of 0 shows that neither half
    // of it was stored.
    EXPECT_EQ(stored(second).second, 0) << "a refused alias reaches no progress";
    EXPECT_EQ(setName(second, "Lark").body, "ok");
}

// Within the tutorials the progress moves either way (a lost mission fight goes back to Tutorial E), but once
// past them no command takes it back below, where the world's opponents would leave the player alone.
TEST_F(TutorialCommandsTest, TheProgressNeverGoesBackBelowTheEndOfTheTutorials) {
    Account a = signIn();
    const std::string id = std::to_string(a.id);
    const std::string mission =
        "&id_mission=1&money_looted=0&bcoins_looted=0&finished=0&nodes_currencies=&programs_data=";
    struct Step {
        std::string request;
        int stored;
    };
    // The order matters, as each step starts from what the one before it stored. 6030 may fall to
    // 5000, but once 10000 is reached, 0, 9999, 5000 and 7020 leave it there, and 10005 still
    // raises it.
    const Step steps[] = {
        {"?player_set_tutorial&id=" + id + "&tutorial=6030", 6030},
        {"?tutorial_player_mission_update=1&id_player=" + id + mission + "&tutorial=5000", 5000},
        {"?player_set_tutorial&id=" + id + "&tutorial=10000", 10000},
        {"?player_set_tutorial&id=" + id + "&tutorial=0", 10000},
        {"?player_set_tutorial&id=" + id + "&tutorial=9999", 10000},
        {"?tutorial_player_set_name&id_player=" + id + "&name=Nightowl&tutorial=1110", 10000},
        {"?tutorial_player_mission_update=1&id_player=" + id + mission + "&tutorial=5000", 10000},
        {"?tutorial_player_buy_builder&id_player=" + id + "&tutorial=7020", 10000},
        {"?player_set_tutorial&id=" + id + "&tutorial=10005", 10005},
    };
    for (const Step& step : steps) {
        RawReply r = client->get(step.request);
        // A request with a lower progress is not refused: it gets status 200 and the stored value
        // stays.
        EXPECT_EQ(r.status, 200) << step.request << r.body;
        EXPECT_EQ(stored(a).second, step.stored) << step.request;
    }
}

TEST_F(TutorialCommandsTest, TheHeadquartersMustStandOnTheGlobeInACountry) {
    Account a = signIn();
    // Coordinates are thousandths of a degree, so 181000 lies beyond 180 degrees of longitude and
    // -91000 beyond 90 degrees of latitude. The accepted 2350 and 48860 are 2.35 east and 48.86
    // north.
    auto hq = [&](int x, int y, int country) {
        return client->get("?set_player_hq_and_country=1&id_player=" + std::to_string(a.id) +
                           "&hq_location_x=" + std::to_string(x) + "&hq_location_y=" + std::to_string(y) +
                           "&id_country=" + std::to_string(country));
    };
    EXPECT_EQ(hq(181000, 0, 64).status, 500);
    EXPECT_EQ(hq(0, -91000, 64).status, 500);
    // This position is on the globe; the country 1 is what gets it refused.
    EXPECT_EQ(hq(2000, 48000, 1).status, 500);
    ASSERT_EQ(hq(2350, 48860, 64).body, "ok");
    SQLite::Database db = database();
    SQLite::Statement q(db, "SELECT hq_x, hq_y, country FROM players WHERE id = ?");
    q.bind(1, a.id);
    ASSERT_TRUE(q.executeStep());
    EXPECT_EQ(q.getColumn(0).getInt(), 2350);
    EXPECT_EQ(q.getColumn(1).getInt(), 48860);
    EXPECT_EQ(q.getColumn(2).getInt(), 64);

    // The request names the new account while the client is signed in as the first one.
    Account other = createAccount();
    RawReply r = client->get("?set_player_hq_and_country=1&id_player=" + std::to_string(other.id) +
                             "&hq_location_x=0&hq_location_y=0&id_country=64");
    EXPECT_EQ(r.status, 500) << "only the signed-in player's own headquarters";
}

} // namespace
} // namespace zq::server::test
