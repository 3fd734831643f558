// Reading and writing the network text, and the repair of networks that break the topology rules.
#include <algorithm>
#include <glm/glm.hpp>
#include <vector>

#include "NetworkFixture.h"
#include "core/util/DelimitedText.h"
#include "fight/AttackInfo.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetBuilder.h"
#include "network/model/NetNodeManager.h"
#include "platform/scene/SceneObject.h"

namespace zq::test {
namespace {

using T = NetNodeType;

class NetBuilderTest : public NetworkFixture {};

// Two records, a layout after a leading value, and ids that reverse the record order.
const std::string kTwoNodes = "5,9,7,3,-120,2;6,9,8,1,300,0;@17,0*0*0_5*0*5_|0*1_|6_5_";

TEST_F(NetBuilderTest, ReadsRecordsInTheOrderOfTheLayoutIds) {
    enterScene(SceneType::Administration);
    auto net = NetBuilder::ParseNet(kTwoNodes);
    ASSERT_EQ(net.nodeInfos.size(), 2u);
    EXPECT_EQ(net.nodeInfos[0].nodeId, 6);
    EXPECT_EQ(net.nodeInfos[1].nodeId, 5);

    NetBuilder::GenerateLevel(net.positions, net.connections, net.nodeInfos);
    NetNode& connection = node(6);
    NetNode& core = node(5);
    EXPECT_LE(glm::length(connection.object().position() - glm::vec3(0, 0, 0)), 0.1001f);
    EXPECT_LE(glm::length(core.object().position() - glm::vec3(5, 0, 5)), 0.1001f);
    EXPECT_EQ(connection.nodeType(), T::Connection);
    EXPECT_FLOAT_EQ(connection.buildTime(), -300);
    EXPECT_EQ(core.nodeType(), T::Core);
    EXPECT_EQ(core.levelRaw(), 3);
    EXPECT_EQ(core.level(), 2);
    EXPECT_TRUE(core.buildingInProgress);
    EXPECT_EQ(core.numBuildersUsed(), 2);
    EXPECT_EQ(edges(), (std::set<std::pair<int, int>>{{5, 6}}));
    // The registry is sorted by server id.
    EXPECT_EQ(NetNodeManager::allNodes[0]->serverId, 5);
    EXPECT_EQ(NetNodeManager::allNodes[1]->serverId, 6);
}

TEST_F(NetBuilderTest, BuildsAHealthyNetworkWithoutRepair) {
    enterScene(SceneType::Administration);
    EXPECT_TRUE(NetBuilder::BuildNet(kTwoNodes));
    EXPECT_EQ(NetNodeManager::allNodes.size(), 2u);
    EXPECT_EQ(NetNodeManager::numConnectionNodes(), 1);
}

TEST_F(NetBuilderTest, BuildersAreReadInAdministrationScenesOnly) {
    enterScene(SceneType::World);
    NetBuilder::BuildNet(kTwoNodes);
    // A running build keeps at least one builder.
    EXPECT_EQ(node(5).numBuildersUsed(), 1);
}

TEST_F(NetBuilderTest, EscapedDelimitersActAsDelimiters) {
    enterScene(SceneType::Administration);
    std::string escaped = kTwoNodes;
    for (char& c : escaped) {
        if (c == '@') c = '\x03';
        if (c == ';') c = '\x02';
        if (c == ',') c = '\x01';
    }
    EXPECT_TRUE(NetBuilder::BuildNet(escaped));
    EXPECT_EQ(edges(), (std::set<std::pair<int, int>>{{5, 6}}));
}

TEST_F(NetBuilderTest, IdsNamedTwiceOrWithoutRecordAreSkipped) {
    enterScene(SceneType::Administration);
    auto net = NetBuilder::ParseNet("1,9,7,1,5,0;2,9,8,1,5,0;3,9,11,1,5,0;@0*0*0_|0*1_|3_99_3_1_");
    ASSERT_EQ(net.nodeInfos.size(), 3u);
    EXPECT_EQ(net.nodeInfos[0].nodeId, 3);
    EXPECT_EQ(net.nodeInfos[1].nodeId, 1);
    EXPECT_EQ(net.nodeInfos[2].nodeId, 2);
    // One position only: the others start on the unit sphere.
    NetBuilder::GenerateLevel(net.positions, net.connections, net.nodeInfos);
    EXPECT_NEAR(glm::length(node(1).object().position()), 1, 1e-4);
    EXPECT_NEAR(glm::length(node(2).object().position()), 1, 1e-4);
}

TEST_F(NetBuilderTest, UnknownTypeIdBecomesACore) {
    enterScene(SceneType::Administration);
    auto net = NetBuilder::ParseNet("1,9,9,1,5,0;@0*0*0_||1_");
    EXPECT_EQ(net.nodeInfos.at(0).nodeType, T::Core);
}

TEST_F(NetBuilderTest, UnusableTextsAreRefusedAndLeaveTheNetwork) {
    ASSERT_TRUE(build(SceneType::Administration, {{1, TypeId::Core}, {2, TypeId::Connection}}, {{0, 1}}));
    for (const char* bad : {"1,9,7,1,5,0;",               // no layout section
                            "1,9,7,x,5,0;@0*0*0_||1_",    // a field that is not a number
                            "1,9,7,4,5,0;@0*0*0_||1_",    // a level beyond the Core's three
                            "1,9,7,0,5,0;@0*0*0_||1_"}) { // no level 0
        EXPECT_THROW(NetBuilder::BuildNet(bad), ParseError) << bad;
        EXPECT_EQ(NetNodeManager::allNodes.size(), 2u) << bad;
    }
    // Only a level the table lacks blames the table, which the administration then fetches again.
    EXPECT_THROW(NetBuilder::BuildNet("1,9,7,4,5,0;@0*0*0_||1_"), NetBuilder::LevelBeyondTable);
    try {
        NetBuilder::BuildNet("1,9,7,0,5,0;@0*0*0_||1_");
    } catch (const NetBuilder::LevelBeyondTable&) {
        ADD_FAILURE() << "level 0 is the network's fault";
    } catch (const ParseError&) {}
}

TEST_F(NetBuilderTest, WritingAndReadingBackKeepsTheEdges) {
    std::vector<Record> nodes{{1, TypeId::Core},     {2, TypeId::Connection}, {3, TypeId::Farm},
                              {4, TypeId::Database}, {5, TypeId::Sentry},     {6, TypeId::Connection}};
    std::vector<std::pair<int, int>> links{{0, 1}, {0, 2}, {0, 4}, {4, 5}, {4, 3}};
    ASSERT_TRUE(build(SceneType::Administration, nodes, links));
    auto before = edges();
    ASSERT_EQ(before.size(), 5u);

    std::string written = NetBuilder::GetSerializedLevel();
    EXPECT_TRUE(NetBuilder::BuildNet(records(nodes) + "@" + written));
    EXPECT_EQ(edges(), before);

    // The written positions are the shown ones, cut to integers.
    auto parts = Delimited::split(written, '|');
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[2], "1_2_3_4_5_6_");
}

TEST_F(NetBuilderTest, ANodeWithoutServerIdIsWrittenAsAt) {
    ASSERT_TRUE(build(SceneType::Administration, {{1, TypeId::Core}, {2, TypeId::Connection}}, {{0, 1}}));
    std::string before = NetBuilder::GetSerializedLevel();
    node(2).serverId = -1;
    std::string after = NetBuilder::GetSerializedLevel();
    auto b = Delimited::split(before, '|'), a = Delimited::split(after, '|');
    EXPECT_EQ(a[0], b[0]);
    EXPECT_EQ(a[1], b[1]);
    EXPECT_EQ(a[2], "1_@_");
}

TEST_F(NetBuilderTest, SetTopologyRestoresEarlierEdges) {
    ASSERT_TRUE(build(SceneType::Administration, {{1, TypeId::Core}, {2, TypeId::Connection}, {3, TypeId::Farm}},
                      {{0, 1}, {0, 2}}));
    std::string saved = NetBuilder::GetSerializedLevel();
    node(1).RemoveNeighbor(&node(3));
    node(2).RemoveNeighbor(&node(1));
    node(3).AddNeighbor(&node(2));
    NetBuilder::SetTopology(saved);
    EXPECT_EQ(edges(), (std::set<std::pair<int, int>>{{1, 2}, {1, 3}}));
}

TEST_F(NetBuilderTest, ANodeKeepsOnlyTheLastListedConnectionNeighbour) {
    // The Connection let go hangs on the Farm afterwards.
    EXPECT_FALSE(build(SceneType::Administration,
                       {{1, TypeId::Core}, {2, TypeId::Connection}, {3, TypeId::Connection}, {4, TypeId::Farm}},
                       {{0, 1}, {0, 2}, {0, 3}}));
    EXPECT_EQ(edges(), (std::set<std::pair<int, int>>{{1, 3}, {1, 4}, {2, 4}}));
}

// Nodes without any edge, attached one by one: the Core's search may hang the second Connection on the Farm and
// leave both apart from the Core, or hang the Farm on the Connection's only slot, so that the Core, with no
// Connection of its own, can take neither and the Farm has to take the Core.
TEST_F(NetBuilderTest, ATornNetworkIsRepairedToOneThatTheCoreReaches) {
    const std::vector<std::vector<Record>> torn = {
        {{1, TypeId::Core}, {2, TypeId::Connection}, {3, TypeId::Connection}, {4, TypeId::Farm}},
        {{1, TypeId::Farm}, {2, TypeId::Core}, {3, TypeId::Connection}},
        {{1, TypeId::Farm}, {2, TypeId::Database}, {3, TypeId::Core}, {4, TypeId::Connection}},
    };
    for (const auto& nodes : torn) {
        SCOPED_TRACE(records(nodes));
        EXPECT_FALSE(build(SceneType::Administration, nodes, {}));
        EXPECT_TRUE(NetNodeManager::CoreReachesEveryNode()) << ::testing::PrintToString(edges());
        NetNodeManager::RecalculateToConnectionDistances();
        for (auto& n : NetNodeManager::allNodes)
            EXPECT_LE(n->distToNearestConnection, NetNodeManager::reach()) << "node " << n->serverId;
    }
}

TEST_F(NetBuilderTest, ANodeOutOfReachIsReattached) {
    // Core - Farm - Database - Sentry hangs three hops from the Connection, one beyond the reach of 2.
    EXPECT_FALSE(build(
        SceneType::Administration,
        {{1, TypeId::Core}, {2, TypeId::Connection}, {3, TypeId::Farm}, {4, TypeId::Database}, {5, TypeId::Sentry}},
        {{0, 1}, {0, 2}, {2, 3}, {3, 4}}));
    NetNodeManager::RecalculateToConnectionDistances();
    for (auto& n : NetNodeManager::allNodes)
        EXPECT_LE(n->distToNearestConnection, 2) << "node " << n->serverId;
}

TEST_F(NetBuilderTest, MissionFightsAreBuiltAsTheyCome) {
    AttackInfo::isMission = true;
    EXPECT_TRUE(build(SceneType::Fight,
                      {{1, TypeId::Core}, {2, TypeId::Connection}, {3, TypeId::Connection}, {4, TypeId::Farm}},
                      {{0, 1}, {0, 2}, {0, 3}}));
    EXPECT_EQ(edges().size(), 3u);
}

TEST_F(NetBuilderTest, AFightWithoutConnectionRecordsGetsThreeEachWithItsOwnId) {
    build(SceneType::Fight, {{1, TypeId::Core}, {2, TypeId::Farm}}, {{0, 1}});
    std::vector<int> ids;
    for (auto& n : NetNodeManager::allNodes)
        if (n->nodeType() == T::Connection) {
            ids.push_back(n->serverId);
            EXPECT_EQ(n->fightCtrl->affiliation, FightAffiliation::Attacker);
        }
    // The first keeps the id older recordings name it by; what is done on the others is recorded with ids that
    // find them again, not the first one or a node of the text.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{0, 3, 4}));
}

} // namespace
} // namespace zq::test
