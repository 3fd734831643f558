// The topology rules: edges, distances, where a node may hang, and the refusals of edits with their texts.
#include "NetworkFixture.h"
#include "core/state/PlayerInfo.h"
#include "network/model/NetBuilder.h"
#include "network/model/NetNodeManager.h"
#include "network/visuals/NetEdgeVisualManager.h"

namespace zq::test {
namespace {

using T = NetNodeType;

class TopologyTest : public NetworkFixture {
protected:
    // Connection 2 - Core 1 - Farm 3 - Database 4, and the Database also on the Core.
    void buildRing() {
        ASSERT_TRUE(build(SceneType::Administration,
                          {{1, TypeId::Core}, {2, TypeId::Connection}, {3, TypeId::Farm}, {4, TypeId::Database}},
                          {{0, 1}, {0, 2}, {2, 3}, {0, 3}}));
    }
};

TEST_F(TopologyTest, RefusedEdgesLeaveBothListsUnchanged) {
    buildRing();
    NetNode &core = node(1), &connection = node(2), &farm = node(3);
    auto before = edges();
    int lines = NetEdgeVisualManager::registeredEdgeCount();
    core.AddNeighbor(&core);       // itself
    core.AddNeighbor(&farm);       // already neighbours
    farm.AddNeighbor(&connection); // the Connection has its only slot in use
    core.AddNeighbor(nullptr);
    EXPECT_EQ(edges(), before);
    EXPECT_EQ(NetEdgeVisualManager::registeredEdgeCount(), lines);

    connection.RemoveNeighbor(&farm); // not neighbours
    EXPECT_EQ(edges(), before);

    NetNode& database = node(4);
    database.RemoveNeighbor(&core);
    core.AddNeighbor(&database);
    EXPECT_EQ(edges(), before);
    EXPECT_EQ(NetEdgeVisualManager::registeredEdgeCount(), lines);
    EXPECT_TRUE(NetEdgeVisualManager::EdgeRegistered(core, database));
}

TEST_F(TopologyTest, ConnectionRemovalBlockers) {
    buildRing();
    using B = NodeConnectionRemovalBlocker;
    NetNode &core = node(1), &connection = node(2), &farm = node(3), &database = node(4);
    EXPECT_EQ(NetBuilder::GetConnectionRemovalBlocker(core, core), B::NotConnectedTogether);
    EXPECT_EQ(NetBuilder::GetConnectionRemovalBlocker(connection, farm), B::NotConnectedTogether);
    // The Connection hangs on the Core alone.
    EXPECT_EQ(NetBuilder::GetConnectionRemovalBlocker(core, connection), B::WouldDisconnectSomeNodes);
    // Without the Core's link the Database lies three hops from the Connection.
    EXPECT_EQ(NetBuilder::GetConnectionRemovalBlocker(core, database), B::SomeNodeWouldBeTooFarFromConnection);
    EXPECT_EQ(NetBuilder::GetConnectionRemovalBlocker(farm, database), B::None);
    NetBuilder::RemoveConnection(&core, &database);
    EXPECT_TRUE(core.HasNeighbor(&database));
    NetBuilder::RemoveConnection(&farm, &database);
    EXPECT_FALSE(farm.HasNeighbor(&database));
}

TEST_F(TopologyTest, NodeRemovalBlockers) {
    using B = NodeRemovalBlocker;
    // Core 1 - Connection 2, Core - Farm 3 - Database 4 - Connection 5.
    ASSERT_TRUE(build(
        SceneType::Administration,
        {{1, TypeId::Core}, {2, TypeId::Connection}, {3, TypeId::Farm}, {4, TypeId::Database}, {5, TypeId::Connection}},
        {{0, 1}, {0, 2}, {2, 3}, {3, 4}}));
    EXPECT_EQ(NetNodeManager::GetNodeRemovalBlocker(node(1)), B::NodeRequired);
    EXPECT_EQ(NetNodeManager::GetNodeRemovalBlocker(node(3)), B::WouldDisconnectSomeNodes);
    // Without its Connection the Database is three hops from the other one.
    EXPECT_EQ(NetNodeManager::GetNodeRemovalBlocker(node(5)), B::SomeNodeWouldBeTooFarFromConnection);
    // Nor may the Core lose this one.
    EXPECT_EQ(NetNodeManager::GetNodeRemovalBlocker(node(2)), B::SomeNodeWouldBeTooFarFromConnection);

    // A level-1 Core needs its last Connection; a leaf goes.
    ASSERT_TRUE(build(SceneType::Administration, {{1, TypeId::Core}, {2, TypeId::Connection}, {3, TypeId::Farm}},
                      {{0, 1}, {0, 2}}));
    EXPECT_EQ(NetNodeManager::GetNodeRemovalBlocker(node(2)), B::NetConnectionNeeded);
    EXPECT_EQ(NetNodeManager::GetNodeRemovalBlocker(node(3)), B::None);
    node(3).RemoveFromNetwork();
    EXPECT_EQ(NetNodeManager::allNodes.size(), 2u);
    EXPECT_TRUE(node(1).neighbors.size() == 1);
}

TEST_F(TopologyTest, WhereANewNodeMayHang) {
    // Connection 2 - Core 1 - Farm 3: the Farm is at the reach of 2.
    ASSERT_TRUE(build(SceneType::Administration, {{1, TypeId::Core}, {2, TypeId::Connection}, {3, TypeId::Farm}},
                      {{0, 1}, {0, 2}}));
    NetNodeManager::RecalculateToConnectionDistances();
    EXPECT_TRUE(NetBuilder::CanCreateNeighbor(node(1), T::Database));
    EXPECT_FALSE(NetBuilder::CanCreateNeighbor(node(3), T::Database));
    // A Connection goes on any free node that is no Connection and has none, whatever the distances.
    EXPECT_TRUE(NetBuilder::CanCreateNeighbor(node(3), T::Connection));
    EXPECT_FALSE(NetBuilder::CanCreateNeighbor(node(1), T::Connection));
    EXPECT_FALSE(NetBuilder::CanCreateNeighbor(node(2), T::Connection));
    EXPECT_EQ(NetBuilder::FindNodeToConnectNewNodeTo(T::Database), &node(1));
    EXPECT_EQ(NetBuilder::FindNodeToConnectNewNodeTo(T::Connection), &node(3));
}

TEST_F(TopologyTest, DistancesAvoidWhatIsIgnored) {
    buildRing();
    NetNode &core = node(1), &farm = node(3), &database = node(4);
    auto fromCore = NetNodeManager::DistancesFromCoreNode();
    EXPECT_EQ(fromCore[static_cast<size_t>(database.id)], 1);
    NetNodeManager::RecalculateToConnectionDistances(nullptr, NetNodeManager::NodePair(&database, &core));
    EXPECT_EQ(database.distToNearestConnection, 3);
    NetNodeManager::RecalculateToConnectionDistances(&core);
    EXPECT_EQ(farm.distToNearestConnection, NetNode::kUnreachable);
    // A Connection that would hang on the Farm, with the Database's links cut: the Database is unreachable.
    database.DestroyEdges();
    NetNodeManager::RecalculateToConnectionDistances(nullptr, std::nullopt, &farm);
    EXPECT_EQ(farm.distToNearestConnection, 1);
    EXPECT_EQ(core.distToNearestConnection, 1);
    EXPECT_EQ(database.distToNearestConnection, NetNode::kUnreachable);
    auto toConnections = NetNodeManager::IncreasingDistancesFromAllConnections(farm);
    EXPECT_EQ(toConnections, std::vector<int>{2});
}

TEST_F(TopologyTest, UpgradeBlockers) {
    using B = NodeUpgradeBlocker;
    ASSERT_TRUE(build(SceneType::Administration,
                      {{1, TypeId::Core},
                       {2, TypeId::Connection},
                       {3, TypeId::Farm},
                       {4, TypeId::Library},
                       {5, TypeId::Database, 1, -600, 1}},
                      {{0, 1}, {0, 2}, {0, 3}, {0, 4}}));
    EXPECT_EQ(node(4).GetUpgradeBlocker(), B::NoHigherLevel);
    EXPECT_EQ(node(3).GetUpgradeBlocker(), B::LowCoreLevel); // level 2 needs a level-2 Core
    EXPECT_EQ(node(1).GetUpgradeBlocker(), B::LowResources); // 500 gold
    PlayerInfo::currencyMax_gold = 10000;
    PlayerInfo::setCurrency_gold(500);
    EXPECT_EQ(node(1).GetUpgradeBlocker(), B::None);
    node(1).setLevel(2);
    EXPECT_EQ(node(1).GetUpgradeBlocker(), B::NeedsMoreConnectionNodes); // level 3 needs two
    node(5).setLevel(1);
    EXPECT_EQ(node(5).GetUpgradeBlocker(), B::NoHigherLevel);
    node(3).setBuildTime(60);
    node(3).setLevel(2);
    EXPECT_EQ(node(3).GetUpgradeBlocker(), B::IsBeingUpgraded);
}

TEST_F(TopologyTest, RefusalsHaveTheirTexts) {
    EXPECT_EQ(NodeRemovalBlockerMethods::ErrorString(NodeRemovalBlocker::WouldDisconnectSomeNodes),
              "That would tear your network apart.");
    EXPECT_EQ(NodeConnectionRemovalBlockerMethods::ErrorString(
                  NodeConnectionRemovalBlocker::SomeNodeWouldBeTooFarFromConnection),
              "Some nodes would end up too far from a Net Connection.");
    EXPECT_EQ(NodeUpgradeBlockerMethods::ErrorString(NodeUpgradeBlocker::AiProgramReviving),
              "Wait until the AI program on this node is back online.");
    for (int b = 1; b <= 7; ++b)
        EXPECT_FALSE(NodeUpgradeBlockerMethods::ErrorString(static_cast<NodeUpgradeBlocker>(b)).empty()) << b;
    for (int b = 2; b <= 5; ++b)
        EXPECT_FALSE(
            NodeConnectionCreationBlockerMethods::ErrorString(static_cast<NodeConnectionCreationBlocker>(b)).empty())
            << b;
    for (int b = 1; b <= 3; ++b)
        EXPECT_FALSE(NodeConstructionBlockerMethods::ErrorString(static_cast<NodeConstructionBlocker>(b)).empty());
    // Refusals the player never sees as a message.
    EXPECT_EQ(
        NodeConnectionCreationBlockerMethods::ErrorString(NodeConnectionCreationBlocker::AlreadyConnectedTogether), "");
    EXPECT_EQ(NodeRemovalBlockerMethods::ErrorString(NodeRemovalBlocker::NodeRequired), "");
    EXPECT_EQ(NodeRemovalBlockerMethods::ErrorString(NodeRemovalBlocker::NetConnectionNeeded), "");
    EXPECT_EQ(NodeConnectionRemovalBlockerMethods::ErrorString(NodeConnectionRemovalBlocker::NotConnectedTogether), "");
    EXPECT_EQ(NodeConstructionBlockerMethods::ErrorString(NodeConstructionBlocker::NoInstancesLeft), "");
}

} // namespace
} // namespace zq::test
