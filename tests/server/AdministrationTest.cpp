// The administration commands as the game uses them on a new account: a chain Connection - Library - Core - Farm,
// all finished a day ago, 4000 gold, 275 credits and one builder.
#include <gtest/gtest.h>

#include "ServerFixture.h"

namespace zq::server::test {

namespace {
using Delimited::split;

constexpr int sentryType = 15, coreType = 7, farmType = 11, connectionType = 8;
constexpr int corePlace = 2, farmPlace = 3;
} // namespace

class AdministrationTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        account = createAccount();
        client->sessionId = account.session;
    }

    std::vector<std::string> load() {
        RawReply r = client->get("?net_get_for_maintenance=1&id_player=" + std::to_string(account.id));
        EXPECT_EQ(r.status, 200) << r.body;
        return split(r.body, '@');
    }
    // Field of the player record: 2 gold, 3 B-coins, 4 credits, 5 experience, 10 builders.
    int64_t player(size_t field) { return std::stoll(split(load().at(2), ',').at(field)); }
    // The node records, each split into fields (0 id, 2 type, 3 level, 4 build time, 5 builders).
    std::vector<std::vector<std::string>> nodes() {
        std::vector<std::vector<std::string>> out;
        for (const auto& r : split(load().at(0), ';'))
            if (!r.empty()) out.push_back(split(r, ','));
        return out;
    }
    std::string nodeId(size_t place) { return nodes().at(place).at(0); }
    // The current layout with one more node hung on the node at `parent`.
    std::string layoutWithNewNode(int parent) {
        auto parts = split(load().at(1), '|');
        const size_t count = split(parts[2], '_').size() - 1;
        return parts[0] + "0*0*0_|" + parts[1] + std::to_string(parent) + "*" + std::to_string(count) + "_|" +
               parts[2] + "@_";
    }
    RawReply send(const std::string& query) { return client->get(query); }
    std::string me() { return std::to_string(account.id); }

    Account account;
};

TEST_F(AdministrationTest, TheLoadHoldsEverySectionTheSceneReads) {
    auto s = load();
    ASSERT_EQ(s.size(), 17u);
    auto record = split(s[2], ',');
    ASSERT_EQ(record.size(), 15u);
    EXPECT_EQ(record[0], me());
    EXPECT_EQ(record[2], "4000");
    EXPECT_EQ(record[4], "275");
    EXPECT_EQ(record[10], "1");
    EXPECT_EQ(nodes().size(), 4u);
    EXPECT_EQ(nodes()[farmPlace][4], "86400"); // finished a day ago
    EXPECT_EQ(split(s[1], '|').size(), 3u);
    EXPECT_EQ(s[8], "0,0");
    EXPECT_EQ(s[10], "2027-01-01 00:00:00");
    EXPECT_EQ(s[11], "ok");
    EXPECT_EQ(split(s[13], ',').at(0), "1");
    RawReply other = send("?net_get_for_maintenance=1&id_player=" + std::to_string(account.id + 1));
    EXPECT_EQ(other.status, 500);
}

// An alias may hold the reply's own separators; the load carries them as codes, or the record falls apart and no
// load of the account can be read again.
TEST_F(AdministrationTest, AnAliasWithSeparatorsKeepsThePlayerRecordWhole) {
    ASSERT_EQ(send("?tutorial_player_set_name=1&id_player=" + me() + "&name=a%2Cb%3Bc%40d&tutorial=3").status, 200);
    auto s = load();
    ASSERT_EQ(s.size(), 17u);
    auto record = split(split(s[2], ';').at(0), ',');
    ASSERT_EQ(record.size(), 15u);
    EXPECT_EQ(record[1], "a\x01"
                         "b\x02"
                         "c\x03"
                         "d");
    EXPECT_EQ(record[2], "4000");
}

TEST_F(AdministrationTest, ANewNodeIsPaidGetsItsIdAndNeedsAFreeBuilder) {
    const int64_t exp = player(5);
    RawReply r = send("?create_node_and_update_net=1&id_player=" + me() + "&id_node=" + std::to_string(sentryType) +
                      "&net=" + layoutWithNewNode(corePlace));
    ASSERT_EQ(r.status, 200) << r.body;
    auto all = nodes();
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[4][0], r.body);
    EXPECT_EQ(all[4][4], "-12"); // building for 12 s
    EXPECT_EQ(split(split(load().at(1), '|')[2], '_').at(4), r.body);
    EXPECT_EQ(player(2), 4000 - 300);
    EXPECT_EQ(player(5), exp + 20);

    // The only builder works on the Sentry; nothing of a refused build is kept.
    RawReply busy = send("?create_node_and_update_net=1&id_player=" + me() + "&id_node=" + std::to_string(sentryType) +
                         "&net=" + layoutWithNewNode(corePlace));
    EXPECT_EQ(busy.status, 500);
    EXPECT_EQ(nodes().size(), 5u);
    EXPECT_EQ(player(2), 4000 - 300);
}

TEST_F(AdministrationTest, RefusedBuildsChangeNothing) {
    struct Case {
        const char* what;
        int type;
        int parent;
    };
    // A second Farm is beyond Core level 1; a Connection next to the Connection's neighbour breaks the rules; a
    // Database needs Core level 2.
    for (const Case& c : {Case{"second farm", farmType, corePlace}, Case{"connection", connectionType, 1},
                          Case{"database", 12, corePlace}, Case{"core", coreType, corePlace}}) {
        RawReply r = send("?create_node_and_update_net=1&id_player=" + me() + "&id_node=" + std::to_string(c.type) +
                          "&net=" + layoutWithNewNode(c.parent));
        EXPECT_EQ(r.status, 500) << c.what;
        EXPECT_EQ(nodes().size(), 4u) << c.what;
        EXPECT_EQ(player(2), 4000) << c.what;
    }
    RawReply bad = send("?create_node_and_update_net=1&id_player=" + me() + "&id_node=15&net=1*2_|x|");
    EXPECT_EQ(bad.status, 500);
}

TEST_F(AdministrationTest, CollectionKeepsWhatDoesNotFitAndACancelGivesHalfBack) {
    // The Farm holds its capacity, 1200; 1000 fit into the Core's 5000 and 200 stay as 2400 s of production.
    const std::string farm = nodeId(farmPlace);
    RawReply r = send("?collect=1&id_node=" + farm);
    ASSERT_EQ(r.status, 200) << r.body;
    EXPECT_EQ(r.body, "0,5000;");
    EXPECT_EQ(nodes()[farmPlace][4], "2400");
    EXPECT_EQ(send("?upgrade_node=1&id=" + farm).status, 500) << "Farm level 2 needs Core level 2";

    const int64_t exp = player(5);
    const std::string core = nodeId(corePlace);
    r = send("?upgrade_node=1&id=" + core);
    ASSERT_EQ(r.status, 200) << r.body;
    EXPECT_EQ(player(2), 5000 - 1200);
    EXPECT_EQ(player(5), exp + 60);
    EXPECT_EQ(nodes()[corePlace][4], "-45");
    EXPECT_EQ(nodes()[corePlace][3], "2");

    clock->advance(20);
    r = send("?node_cancel=1&id=" + core);
    ASSERT_EQ(r.status, 200) << r.body;
    EXPECT_EQ(player(2), 5000 - 1200 + 600);
    EXPECT_EQ(player(5), exp);
    EXPECT_EQ(nodes()[corePlace][3], "1");
    EXPECT_EQ(send("?node_cancel=1&id=" + core).status, 500);
}

TEST_F(AdministrationTest, FinishingAndInstantUpgradesCostCreditsButNoExperience) {
    const std::string core = nodeId(corePlace);
    const int64_t exp = player(5);
    // 45 s of building cost 1 credit at once.
    RawReply r = send("?node_upgrade_and_finish=1&id=" + core);
    ASSERT_EQ(r.status, 200) << r.body;
    EXPECT_EQ(player(4), 275 - 1);
    EXPECT_EQ(player(5), exp);
    EXPECT_EQ(nodes()[corePlace][3], "2");
    EXPECT_EQ(nodes()[corePlace][4], "0");

    r = send("?create_node_and_update_net=1&id_player=" + me() + "&id_node=" + std::to_string(sentryType) +
             "&net=" + layoutWithNewNode(corePlace));
    ASSERT_EQ(r.status, 200) << r.body;
    EXPECT_EQ(send("?finish_node=1&id=" + r.body).status, 200);
    EXPECT_EQ(player(4), 275 - 2);
    EXPECT_EQ(send("?finish_node=1&id=" + r.body).status, 500) << "nothing left to finish";
}

TEST_F(AdministrationTest, RemovalTakesBackExperienceAndRefundsHalf) {
    RawReply made = send("?create_node_and_update_net=1&id_player=" + me() + "&id_node=" + std::to_string(sentryType) +
                         "&net=" + layoutWithNewNode(farmPlace));
    ASSERT_EQ(made.status, 200) << made.body;
    const int64_t exp = player(5);
    const std::string before = load().at(1);
    // The layout without the Sentry: the four old nodes and their edges.
    auto parts = split(before, '|');
    auto positions = split(parts[0], '_'), ids = split(parts[2], '_');
    std::string layout;
    for (int i = 0; i < 4; ++i)
        layout += positions[static_cast<size_t>(i)] + "_";
    layout += "|0*1_1*2_2*3_|";
    for (int i = 0; i < 4; ++i)
        layout += ids[static_cast<size_t>(i)] + "_";
    EXPECT_EQ(
        send("?node_delete_net_update=1&id_player=" + me() + "&id=" + nodeId(corePlace) + "&net=" + layout).status, 500)
        << "the Core stays";
    RawReply r = send("?node_delete_net_update=1&id_player=" + me() + "&id=" + made.body + "&net=" + layout);
    ASSERT_EQ(r.status, 200) << r.body;
    EXPECT_EQ(nodes().size(), 4u);
    EXPECT_EQ(player(5), exp - 20);
    EXPECT_EQ(player(2), 4000 - 300 + 150);

    // An upload written before the removal still names the Sentry: its place is skipped.
    EXPECT_EQ(send("?net_update=1&id_player=" + me() + "&net=" + before).status, 200);
    EXPECT_EQ(nodes().size(), 4u);
    EXPECT_EQ(load().at(1), layout);
}

TEST_F(AdministrationTest, AnUploadThatTearsTheNetworkIsRefused) {
    auto parts = split(load().at(1), '|');
    EXPECT_EQ(send("?net_update=1&id_player=" + me() + "&net=" + parts[0] + "|0*1_2*3_|" + parts[2]).status, 500);
    EXPECT_EQ(split(load().at(1), '|')[1], "0*1_1*2_2*3_");
}

TEST_F(AdministrationTest, BuildersAreBoughtForCreditsAndPutToWork) {
    RawReply r = send("?player_buy_builder&id=" + me());
    ASSERT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "ok");
    EXPECT_EQ(player(10), 2);
    EXPECT_EQ(player(4), 275 - 250);
    EXPECT_EQ(send("?player_buy_builder&id=" + me()).status, 500) << "the third costs 500";
    EXPECT_EQ(player(10), 2);

    const std::string core = nodeId(corePlace);
    ASSERT_EQ(send("?upgrade_node=1&id=" + core).status, 200);
    ASSERT_EQ(send("?node_set_builders=1&id_node=" + core + "&builders=2").status, 200);
    EXPECT_EQ(nodes()[corePlace][5], "2");
    EXPECT_EQ(nodes()[corePlace][4], "-23"); // 45 s of work shared by two
    EXPECT_EQ(send("?node_set_builders=1&id_node=" + core + "&builders=3").status, 500);
}

TEST_F(AdministrationTest, StoragesFillForCreditsAndShieldsHaveACooldown) {
    // 10 % of the Core's 5000 gold costs floor((500 / 200)^0.7) = 1 credit.
    RawReply r = send("?player_buy_currency_percentage=1&id=" + me() + "&currency=0&max_storage_percentage=10");
    ASSERT_EQ(r.status, 200) << r.body;
    EXPECT_EQ(r.body, "274,4500;");
    EXPECT_EQ(send("?player_buy_currency_percentage=1&id=" + me() + "&currency=2&max_storage_percentage=10").status,
              500);

    ASSERT_EQ(send("?shield_buy&id_player=" + me() + "&id_shield_type=1").status, 200);
    EXPECT_EQ(player(4), 274 - 100);
    EXPECT_EQ(load().at(8), "1,86400");
    EXPECT_EQ(send("?shield_buy&id_player=" + me() + "&id_shield_type=1").status, 500);
    clock->advance(30 * 3600);
    EXPECT_EQ(load().at(8), "1,-21600"); // no shield, 6 h of cooldown
    clock->advance(6 * 3600);
    EXPECT_EQ(load().at(8), "0,0");
}

} // namespace zq::server::test
