// The node-types table: reading its records, the prerequisites, the archived table of a replay, and the type ids.
#include "NetworkFixture.h"
#include "core/state/Persistence.h"
#include "fight/AttackInfo.h"
#include "fight/NetFightControls.h"
#include "network/model/NetNodeManager.h"
#include "network/tables/NetNodeSettings.h"

namespace zq::test {
namespace {

using T = NetNodeType;

// Feeds node-type tables as text to Persistence, enters a scene and checks what NetNodeSettings
// and the type helpers make of them. The text goes in first, the scene comes second and the
// nodeProps accessors are read last, because the settings take their table for the scene they
// belong to. A test that changes the table or the replay fields must enter a scene again before it
// looks. Lists filled from the table are indexed by level minus one.
class NodeTablesTest : public NetworkFixture {
protected:
    // Reads a table into a fresh settings object of a fresh scene.
    void readTable(const std::string& table, SceneType scene = SceneType::Administration) {
        Persistence::SaveNodeTypes(2, table);
        enterScene(scene);
        NetNodeSettings::CheckInstance();
    }
};

TEST_F(NodeTablesTest, LevelsFillTheirEntriesInAnyOrder) {
    // In these Connection records the second field is the type id 8, the third the level, the
    // fourth the price and the last the reach. Level 2 with price 2 and reach 3 thus lands at
    // index 1, wherever its record stands. One text ends its last record with a semicolon, the
    // other does not, and both must read alike.
    const std::string up = "x@0,8,1,1,0,1,0,30,1,0,50,5,10,2;0,8,2,2,0,1,0,30,1,0,50,5,10,3;"
                           "0,8,3,3,0,1,0,30,1,0,50,5,10,4;@";
    const std::string down = "x@0,8,3,3,0,1,0,30,1,0,50,5,10,4;0,8,2,2,0,1,0,30,1,0,50,5,10,3;"
                             "0,8,1,1,0,1,0,30,1,0,50,5,10,2@";
    for (const std::string& table : {up, down}) {
        readTable(table);
        auto& c = NetNodeSettings::nodeProps_Connection();
        EXPECT_EQ(c.price, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(c.reachArr, (std::vector<int>{2, 3, 4}));
        EXPECT_EQ(c.suBuffer.size(), 3u);
        EXPECT_EQ(c.reach(), 2);
    }
}

TEST_F(NodeTablesTest, MissingLevelsAndUnknownOrBadRecordsLeaveZeros) {
    // Three of the bad records carry level 2, the level with no good record, so a value let
    // through would show as a 7 or 9 at index 1. The Core's record stands last to prove that
    // reading goes on after them.
    readTable("x@0,8,1,1,0,1,0,30,1,0,50,5,10,2;"
              "0,8,3,3,0,1,0,30,1,0,50,5,10,4;"
              "0,9,2,7,7,7,7,7,7,7,7,7,7,7;"             // type id 9 names no type
              "0,8,2,9,9,9;"                             // too short for a Connection
              "0,8,2,9,x,9,9,9,9,9,9,9,9,9;"             // not numbers
              "0,8,2000000000,1,0,1,0,30,1,0,50,5,10,2;" // an absurd level
              "0,7,1,0,0,1,0,60,4,2,100,10,20,10,1000,500,1,200,10;@");
    auto& c = NetNodeSettings::nodeProps_Connection();
    EXPECT_EQ(c.price, (std::vector<int>{1, 0, 3}));
    EXPECT_EQ(c.reachArr, (std::vector<int>{2, 0, 4}));
    EXPECT_EQ(NetNodeSettings::nodeProps_Core().uploadSpeed, std::vector<int>{10});
    EXPECT_EQ(NetNodeSettings::nodeProps_Core().databaseSize, std::vector<int>{200});
}

TEST_F(NodeTablesTest, PrerequisitesFollowTheCore) {
    // -100 puts the end of the Core's upgrade 100 seconds ahead. Edges name nodes by position in
    // the list, counted from 0, not by server id: {0, 1} joins the Core and the Connection.
    ASSERT_TRUE(build(SceneType::Administration,
                      {{1, TypeId::Core, 3, -100, 1}, {2, TypeId::Connection}, {3, TypeId::Farm}}, {{0, 1}, {0, 2}}));
    auto& farm = NetNodeSettings::nodeProps_Farm();
    // The Core's upgrade to 3 runs: it counts as level 2.
    EXPECT_TRUE(farm.MainPrerequisiteMetForLevel(2));
    EXPECT_FALSE(farm.MainPrerequisiteMetForLevel(3)); // beyond the table
    EXPECT_EQ(farm.GetMaxInstancesForCurrentCoreLevel(), 3);
    // The Database has no record for a level-2 Core.
    EXPECT_EQ(NetNodeSettings::nodeProps_Database().GetMaxInstancesForCurrentCoreLevel(), 0);
    // The Core's own levels need Connection nodes: its third two of them.
    auto& core = NetNodeSettings::nodeProps_Core();
    EXPECT_TRUE(core.MainPrerequisiteMetForLevel(2));
    EXPECT_FALSE(core.MainPrerequisiteMetForLevel(3));
}

TEST_F(NodeTablesTest, AReplayReadsTheTableOfItsVersion) {
    const std::string old = "x@0,8,1,1,0,1,0,30,1,0,50,5,10,5;@";
    // The two tables differ in reach, 5 against 2, so one number tells which was read.
    Persistence::ArchiveNodeTypesInfo(7, old);
    Persistence::SaveNodeTypes(8, kTable);
    AttackInfo::isReplay = true;
    AttackInfo::replayVersion_Nodes = 7;
    enterScene(SceneType::Fight);
    EXPECT_EQ(NetNodeSettings::nodeProps_Connection().reach(), 5);

    // A version that is not archived reads the current table.
    AttackInfo::replayVersion_Nodes = 6;
    enterScene(SceneType::Fight);
    EXPECT_EQ(NetNodeSettings::nodeProps_Connection().reach(), 2);

    // Only replays read the archive.
    AttackInfo::isReplay = false;
    // Version 7 is in the archive, so only the cleared replay flag can lead to the current table
    // here.
    AttackInfo::replayVersion_Nodes = 7;
    enterScene(SceneType::Fight);
    EXPECT_EQ(NetNodeSettings::nodeProps_Connection().reach(), 2);
}

TEST_F(NodeTablesTest, TypesMapToServerIdsAndBack) {
    for (int v = 0; v < kNetNodeTypesWithRecords; ++v) {
        auto type = static_cast<T>(v);
        int id = 0;
        try {
            id = NetNodeTypeUtils::GetNetNodeTypeId(type);
        } catch (const std::out_of_range&) {
            continue;
        }
        T back = T::Nonexistent;
        EXPECT_TRUE(NetNodeTypeUtils::GetNetNodeTypeById(id, back));
        EXPECT_EQ(back, type);
    }
    // Fixed ids are checked too, since the round trip would also pass if both directions shared
    // the same wrong number.
    EXPECT_EQ(NetNodeTypeUtils::GetNetNodeTypeId(T::Core), 7);
    EXPECT_EQ(NetNodeTypeUtils::GetNetNodeTypeId(T::AIStealth), 29);
    EXPECT_THROW(NetNodeTypeUtils::GetNetNodeTypeId(T::Firewall), std::out_of_range);
    // Starting from Farm shows that a failed lookup still writes Core to its output, so callers
    // have to look at the returned bool.
    T t = T::Farm;
    EXPECT_FALSE(NetNodeTypeUtils::GetNetNodeTypeById(9, t));
    EXPECT_EQ(t, T::Core);

    EXPECT_TRUE(NetNodeTypeMethods::IsSecurity(T::SecurityUnit4));
    for (T notSecurity : {T::SecurityUnit3, T::CodeGate, T::Firewall, T::Nonexistent})
        EXPECT_FALSE(NetNodeTypeMethods::IsSecurity(notSecurity));
    EXPECT_TRUE(NetNodeTypeMethods::IsAI(T::AIStealth));
    EXPECT_FALSE(NetNodeTypeMethods::IsAI(T::Firewall));
    enterScene(SceneType::Administration);
    EXPECT_EQ(&NetNodeTypeMethods::GetNodeProperties(T::Nonexistent), &NetNodeSettings::defaultNodeProps());
    EXPECT_EQ(NetNodeTypeMethods::GetNodeProperties(T::Core).name(), "Core");
}

TEST_F(NodeTablesTest, StatRowsOfTheNodeWindows) {
    enterScene(SceneType::Administration);
    std::vector<std::string> icons, names;
    std::vector<const std::vector<int>*> values;
    std::optional<std::vector<std::string>> suffixes;

    // The same lists serve all four calls without being cleared here, so the sizes 1, 5, 2 and 0
    // also show that each call replaces what the last one left.
    NetNodeTypeMethods::GetNodeStats(T::Connection, icons, names, values, suffixes);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0], &NetNodeSettings::nodeProps_Connection().reachArr);
    EXPECT_EQ(names[0], "Reach");
    ASSERT_TRUE(suffixes);
    EXPECT_EQ((*suffixes)[0], " hops");

    NetNodeTypeMethods::GetNodeStats(T::Core, icons, names, values, suffixes);
    ASSERT_EQ(values.size(), 5u);
    EXPECT_EQ(values[4]->size(), NetNodeSettings::nodeProps_Core().firewall.size());
    // The Core's fifth row repeats the fight's stealth fill speed, cut to a whole number, once for
    // each of the three levels.
    EXPECT_EQ(*values[4], std::vector<int>(3, static_cast<int>(NetFightControls::stealthBarFillSpeed)));
    EXPECT_EQ(icons[0], "program_stats_firewall");

    NetNodeTypeMethods::GetNodeStats(T::Database, icons, names, values, suffixes);
    EXPECT_EQ(values.size(), 2u);
    EXPECT_FALSE(suffixes);

    NetNodeTypeMethods::GetNodeStats(T::Nonexistent, icons, names, values, suffixes);
    EXPECT_TRUE(icons.empty() && names.empty() && values.empty());
    EXPECT_FALSE(suffixes);
}

} // namespace
} // namespace zq::test
