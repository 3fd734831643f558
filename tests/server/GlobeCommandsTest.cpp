// The globe on the local server: the world reply's sections, a new set of targets for the level's price, a
// target's details, bonuses paid once, the hack feed newest first, and the headquarters move.
#include <gtest/gtest.h>

#include "ServerFixture.h"

namespace zq::server::test {
namespace {

using Delimited::split;

// Drives the globe commands over the test client as one logged-in player and checks each change by
// asking the server again. SetUp creates an account and logs it in. From then on id() and world()
// follow whichever account logged in last, because login() moves both the client's session and the
// player number. Replies are cut in three steps: '@' between sections, ';' between records, ','
// between fields.
class GlobeCommandsTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        a = createAccount();
        login(a);
    }
    // The old session is dropped before the request, and the new one is the record's fourth field.
    // An ASSERT here leaves only this helper, so the calling test runs on after a failed login.
    void login(const Account& account) {
        client->sessionId.clear();
        RawReply r =
            client->get("?auth_id_password&id_player=" + std::to_string(account.id) + "&password=" + account.password);
        ASSERT_EQ(r.status, 200) << r.body;
        client->sessionId = split(split(r.body, '@').at(0), ',').at(3);
        player = account.id;
    }
    std::string id() const { return std::to_string(player); }
    std::vector<std::string> world() {
        RawReply r = client->get("?player_get_world=1&id=" + id() + "&id_country=64");
        EXPECT_EQ(r.status, 200) << r.body;
        return split(r.body, '@');
    }
    // Empty pieces are left out, so a closing ';' or an empty section adds nothing to the counts.
    static std::vector<std::string> records(const std::string& text) {
        std::vector<std::string> out;
        for (const auto& r : split(text, ';'))
            if (!r.empty()) out.push_back(r);
        return out;
    }
    // Asks for a whole world reply each time, so the number is what the server holds now and not a
    // remembered one.
    int64_t gold() { return std::stoll(world().at(2)); }
    Account a;
    int64_t player = 0;
};

TEST_F(GlobeCommandsTest, TheWorldReplyHasEverySectionAndTheDetailsOfEachTarget) {
    auto s = world();
    auto targets = records(s.at(0));
    ASSERT_FALSE(targets.empty());
    // Target n has its details at section 10 + 2n and its nodes at 11 + 2n; three targets would
    // make 16 sections.
    ASSERT_EQ(s.size(), 10 + 2 * targets.size()) << "ten sections and a pair of details per target";
    for (const auto& t : targets)
        EXPECT_EQ(split(t, ',').size(), 7u) << t;
    auto bonuses = records(s.at(1));
    ASSERT_EQ(bonuses.size(), 4u) << "the day's bonuses";
    EXPECT_EQ(split(bonuses.back(), ',').at(1), "3") << "one of them a video ad";
    EXPECT_EQ(split(s.at(3), ',').size(), 3u) << "the account flags";
    EXPECT_FALSE(records(s.at(4)).empty()) << "the daily goals";
    EXPECT_EQ(split(s.at(10), ',').at(0), split(targets[0], ',').at(0)) << "details in the order of the targets";
    EXPECT_FALSE(records(s.at(11)).empty()) << "the first target's nodes";
    EXPECT_EQ(world().at(0), s.at(0)) << "the set stays until a new one is bought";

    auto hacks = records(s.at(9));
    ASSERT_GE(hacks.size(), 2u);
    // Neighbours are compared, and equal times pass. The ASSERT above makes sure there is at least
    // one pair to compare.
    for (size_t i = 1; i < hacks.size(); ++i)
        EXPECT_GE(std::stoll(split(hacks[i - 1], ',').at(0)), std::stoll(split(hacks[i], ',').at(0))) << "newest first";
    EXPECT_EQ(client->get("?fight_get_map").body, s.at(9));
}

TEST_F(GlobeCommandsTest, NewTargetsChargeTheLevelsPriceOrNothingWithoutTheGold) {
    const int64_t before = gold();
    RawReply r = client->get("?player_get_new_targets=1&id=" + id());
    ASSERT_EQ(r.status, 200) << r.body;
    auto s = split(r.body, '@');
    ASSERT_EQ(s.size(), 3u);
    EXPECT_FALSE(records(s[0]).empty());
    // Level 1's price in the level table.
    EXPECT_EQ(std::stoll(s[2]), before - 100);
    EXPECT_EQ(gold(), before - 100);
    EXPECT_EQ(world().at(0), s[0]) << "the bought set is the world's from now on";

    // Spends down to less than one price, as 250 would go to 150 and then 50. The ASSERT also ends
    // the loop: a refused purchase would leave the gold as it is and repeat forever.
    while (gold() >= 100)
        ASSERT_EQ(client->get("?player_get_new_targets=1&id=" + id()).status, 200);
    const int64_t left = gold();
    EXPECT_EQ(client->get("?player_get_new_targets=1&id=" + id()).status, 500);
    EXPECT_EQ(gold(), left);
}

TEST_F(GlobeCommandsTest, ABonusPaysOnceAndOnlyItsOwner) {
    // A bonus record starts with the id to collect by, and its third field is the credits, which
    // the collect command answers as its whole body.
    auto bonus = split(records(world().at(1)).at(0), ',');
    const std::string credits = bonus.at(2);
    EXPECT_EQ(client->get("?bonus_collect=1&id=" + bonus.at(0)).body, credits);
    EXPECT_EQ(client->get("?bonus_collect=1&id=" + bonus.at(0)).body, "0") << "collected already";
    EXPECT_EQ(records(world().at(1)).size(), 3u);

    // Takes a bonus that is still uncollected, so the "0" that the other player gets below can
    // only come from ownership.
    const std::string mine = split(records(world().at(1)).at(0), ',').at(0);
    login(createAccount());
    EXPECT_EQ(client->get("?bonus_collect=1&id=" + mine).body, "0") << "another player's bonus pays nothing";
    login(a);
    EXPECT_EQ(records(world().at(1)).size(), 3u);
}

TEST_F(GlobeCommandsTest, DetailsGiveTheTargetsStoragesAndNodes) {
    auto target = split(records(world().at(0)).at(0), ',');
    RawReply r = client->get("?get_net_details_world=1&id_player=" + target.at(0));
    ASSERT_EQ(r.status, 200) << r.body;
    auto s = split(r.body, '@');
    ASSERT_EQ(s.size(), 2u);
    auto info = split(s[0], ',');
    // The details repeat fields of the target's record at other places: its third field, for one,
    // is the sixth here.
    EXPECT_EQ(info.at(0), target.at(0));
    EXPECT_EQ(info.at(1), target.at(1));
    EXPECT_EQ(info.at(5), target.at(2)) << "experience";
    for (const auto& node : records(s[1]))
        EXPECT_GE(split(node, ',').size(), 5u) << node;
    EXPECT_EQ(client->get("?get_net_details_world=1&id_player=999999").status, 500);
}

TEST_F(GlobeCommandsTest, TheHeadquartersMovesForItsPriceToACountryOfTheTable) {
    EXPECT_EQ(client->get("?hq_move_get_price").body, "250");
    auto info = split(client->get("?player_get_info&id=" + id()).body, ',');
    ASSERT_EQ(info.size(), 15u);
    const int64_t credits = std::stoll(info.at(4));
    ASSERT_GE(credits, 250);
    struct Case {
        std::string query;
        int status;
    };
    // The refused moves come before the accepted one, so the single charge of 250 checked
    // afterwards also shows that they cost nothing.
    const Case cases[] = {
        {"&hq_location_x=13405&hq_location_y=52520&country=26", 500},  // no country of the table
        {"&hq_location_x=190000&hq_location_y=52520&country=64", 500}, // off the globe
        {"&hq_location_x=13405&hq_location_y=52520&country=64", 200},
    };
    for (const Case& c : cases)
        EXPECT_EQ(client->get("?player_hq_move=1&id=" + id() + c.query).status, c.status) << c.query;
    // Fields 11 to 13 of the player's info are the two coordinates and the country, read back to
    // show that the move was stored.
    info = split(client->get("?player_get_info&id=" + id()).body, ',');
    EXPECT_EQ(std::stoll(info.at(4)), credits - 250) << "charged once";
    EXPECT_EQ(info.at(11), "13405");
    EXPECT_EQ(info.at(12), "52520");
    EXPECT_EQ(info.at(13), "64");
}

} // namespace
} // namespace zq::server::test
