// Networks round-trip through the store, and saving one player's network leaves every other one alone.
#include <filesystem>
#include <gtest/gtest.h>

#include "server/Store.h"
#include "server/tables/Catalog.h"

namespace zq::server::test {

namespace {
Network chain(std::initializer_list<int> types) {
    Network net;
    int i = 0;
    for (int type : types) {
        net.nodes.push_back({0, type, 1, 100, 0, {i * 7, 0, -i}});
        if (i) net.edges.emplace_back(i - 1, i);
        ++i;
    }
    return net;
}
} // namespace

TEST(Store, NetworkTextHasRecordsThenPositionsEdgesAndIds) {
    Network net = chain({NodeId::Connection, NodeId::Core});
    net.nodes[0].id = 41;
    net.nodes[1].id = 42;
    net.nodes[1].readyAt = 190; // still building: 30 s left at 160
    net.nodes[1].builders = 2;
    EXPECT_EQ(networkText(net, 9, 160), "41,9,8,1,60,0;42,9,7,1,-30,2;@0*0*0_7*0*-1_|0*1_|41_42_");
}

TEST(Store, NetworksRoundTripAndStayApart) {
    const auto path = std::filesystem::temp_directory_path() / ("zerlinq-store-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(path);
    {
        Store store(path.string());
        Network mine = chain({NodeId::Connection, NodeId::Core, NodeId::Farm});
        Network theirs = chain({NodeId::Connection, NodeId::Core});
        store.saveNetwork(1, mine);
        store.saveNetwork(2, theirs);
        EXPECT_GT(mine.nodes[0].id, 0);

        Network loaded = store.loadNetwork(1);
        ASSERT_EQ(loaded.nodes.size(), 3u);
        EXPECT_EQ(loaded.edges, mine.edges);
        EXPECT_EQ(loaded.nodes[2].position, (std::array{14, 0, -2}));
        EXPECT_EQ(networkText(loaded, 1, 160), networkText(mine, 1, 160));

        // Remove the Farm, add a Sentry: the Core keeps its id.
        const int64_t coreId = loaded.nodes[1].id;
        loaded.nodes.pop_back();
        loaded.edges.pop_back();
        loaded.nodes.push_back({0, NodeId::Sentry, 2, 100, 0, {}});
        loaded.edges.emplace_back(1, 2);
        store.saveNetwork(1, loaded);
        // A node id of another player names nothing of this one: that node is stored as a new one.
        Network wrong = store.loadNetwork(1);
        wrong.nodes[0].id = theirs.nodes[1].id;
        store.saveNetwork(1, wrong);
        EXPECT_NE(wrong.nodes[0].id, theirs.nodes[1].id);
        EXPECT_EQ(wrong.nodes[1].id, coreId);
    }
    Store reopened(path.string());
    Network again = reopened.loadNetwork(1);
    ASSERT_EQ(again.nodes.size(), 3u);
    EXPECT_EQ(again.edges.size(), 2u);
    bool hasSentry = false, hasFarm = false;
    for (const auto& n : again.nodes) {
        hasSentry |= n.typeId == NodeId::Sentry;
        hasFarm |= n.typeId == NodeId::Farm;
    }
    EXPECT_TRUE(hasSentry);
    EXPECT_FALSE(hasFarm);
    Network theirs = reopened.loadNetwork(2);
    ASSERT_EQ(theirs.nodes.size(), 2u);
    EXPECT_EQ(theirs.nodes[1].typeId, NodeId::Core);
    EXPECT_EQ(theirs.edges.size(), 1u);
    std::filesystem::remove(path);
}

} // namespace zq::server::test
