// The computer attacker, as the referee runs it for the server: on a network built as the world's generated
// opponents are, it takes an objective; its replay gives the same report when the referee plays it back, and the
// game's replay viewer plays it to the same end.
#include <gtest/gtest.h>
#include <string>

#include "app/fighthost/RecordedFight.h"
#include "fight/NetFightControls.h"
#include "fight/Ngui_Fight_ResultsTriangle.h"
#include "replay/FightTrace.h"
#include "server/Network.h"
#include "server/Opponents.h"
#include "server/Server.h"
#include "server/tables/Catalog.h"
#include "server/tables/GameTables.h"
#include "support/Referee.h"

namespace zq {
namespace {

constexpr int64_t kNow = 1'800'000'000;
constexpr int64_t kTarget = 2;

struct Attack {
    std::string version, tables, header;
};

// A small opponent with a Farm and a Database on the server's own tables, and an attacker who brings a few copies
// of the cheaper attack programs.
Attack generatedOpponent(uint64_t seed) {
    const auto tables = server::GameTables::load(server::defaultTablesDir());
    server::Network net =
        server::generateNetwork(*tables, 2, {server::NodeId::Farm, server::NodeId::Database}, seed, kNow);
    for (size_t i = 0; i < net.nodes.size(); ++i)
        net.nodes[i].id = static_cast<int64_t>(100 + i);
    const std::string defender = "2,Target,3000,120,0,5000,0,0,0,1000,0,0,0,1,0";
    const std::string programs = "11,0,3,1,4,0;12,0,4,1,4,0;13,0,5,1,4,0;14,0,6,1,4,0;15,0,10,1,8,0;";
    const std::string attacker = "1,Referee,0,0,0,5000,0,0,0,1000,0,0,0,1,0";
    Attack a;
    a.version = "1204," + std::to_string(tables->nodeTypesText().version) + "," +
                std::to_string(tables->programTypesText().version);
    a.tables = "nodes " + tables->nodeTypesText().text + "\nprograms " + tables->programTypesText().text + "\n";
    a.header = server::networkText(net, kTarget, kNow) + "@" + defender + ";@" + programs + "@" + attacker;
    return a;
}

TEST(ComputerAttackerTest, TakesAnObjectiveAndItsReplayGivesTheSameReportAndEnd) {
    const Attack a = generatedOpponent(7);
    const auto attack = test::runReferee(ZERLINQ_REFEREE_PATH, "attack --seed 3",
                                         "version " + a.version + "\n" + a.tables + "fight " + a.header + "\n");
    ASSERT_EQ(attack.status, 0) << attack.err;
    const auto lines = Delimited::split(attack.out, '\n');
    ASSERT_EQ(lines.size(), 4u) << attack.out; // three lines and the end of the last
    const auto report = test::reportFigures(lines[0]);
    ASSERT_FALSE(report.empty()) << lines[0];
    const int mask = std::stoi(report.at("attackSuccess"));
    EXPECT_NE(mask & 7, 0) << "an objective taken: " << lines[0];
    ASSERT_TRUE(lines[1].starts_with("replay ")) << lines[1];
    const std::string replay = lines[1].substr(7);
    EXPECT_TRUE(replay.starts_with(a.header.substr(0, a.header.find('@')))) << "the network as served";
    EXPECT_NE(replay.find(";e"), std::string::npos) << "the recorded end";
    EXPECT_EQ(lines[2], "replayVersion " + a.version);

    // The same input and seed give the same fight.
    EXPECT_EQ(test::runReferee(ZERLINQ_REFEREE_PATH, "attack --seed 3",
                               "version " + a.version + "\n" + a.tables + "fight " + a.header + "\n")
                  .out,
              attack.out);

    const std::string recorded = "version " + a.version + "\n" + a.tables + "replay " + replay + "\n";
    const auto verify = test::runReferee(ZERLINQ_REFEREE_PATH, "verify", recorded);
    ASSERT_EQ(verify.status, 0) << verify.err;
    EXPECT_EQ(verify.out, lines[0] + "\n");

    // The replay viewer, as the game builds it, ends the fight with the objectives the report names.
    try {
        host::RecordedFight viewer(host::ParseFightText(recorded, "attack"), false);
        tools::TraceFight(viewer, "attack", 25);
        auto* tri = NetFightControls::instance ? NetFightControls::instance->resultsTriangle.get() : nullptr;
        ASSERT_TRUE(tri);
        EXPECT_EQ(NetFightControls::fightPhase(), NetFightPhase::Ended);
        const int objectives = (tri->CoreDBDownloadObjectiveCompleted() ? 1 : 0) |
                               (tri->StoragesDownloadObjectiveCompleted() ? 2 : 0) |
                               (tri->NetworkOccupationObjectiveCompleted() ? 4 : 0);
        EXPECT_EQ(objectives, mask & 7);
    } catch (const host::Failure& f) {
        FAIL() << f.what;
    }
}

} // namespace
} // namespace zq
