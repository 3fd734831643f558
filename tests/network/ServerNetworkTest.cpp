// The networks and node table the game server hands out read as they are, with nothing to repair.
#include <cstdlib>

#include "NetworkFixture.h"
#include "core/state/Persistence.h"
#include "network/model/NetBuilder.h"
#include "network/model/NetNodeManager.h"
#include "network/tables/NetNodeSettings.h"
#include "server/Accounts.h"
#include "server/Network.h"
#include "server/tables/GameTables.h"

namespace zq::test {
namespace {

class ServerNetworkTest : public NetworkFixture {
protected:
    void SetUp() override {
        NetworkFixture::SetUp();
        const char* assets = std::getenv("ZERLINQ_ASSETS");
        tables = server::GameTables::load(std::string(assets ? assets : ZERLINQ_DEFAULT_ASSETS) + "/tables");
        Persistence::SaveNodeTypes(tables->nodeTypesText().version, tables->nodeTypesText().text);
    }
    // Builds a server network in the administration scene; true when nothing needed repair.
    bool buildServerNetwork(const server::Network& net) {
        enterScene(SceneType::Administration);
        constexpr int64_t now = 1'800'000'000;
        return NetBuilder::BuildNet(server::networkText(net, 9, now));
    }
    std::shared_ptr<const server::GameTables> tables;
};

TEST_F(ServerNetworkTest, NewAndSampleNetworksNeedNoRepair) {
    constexpr int64_t now = 1'800'000'000;
    for (const server::PlayerSetup& setup :
         {server::newAccountSetup(*tables, now), server::sampleSetup(*tables, now)}) {
        server::Network net = setup.network;
        for (size_t i = 0; i < net.nodes.size(); ++i)
            net.nodes[i].id = static_cast<int64_t>(i) + 1;
        ASSERT_EQ(server::checkNetwork(net, *tables, NetNodeSettings::nodeProps_Core().maxNeighbors), "");
        EXPECT_TRUE(buildServerNetwork(net)) << setup.name;
        EXPECT_EQ(NetNodeManager::allNodes.size(), net.nodes.size());
        EXPECT_EQ(edges().size(), net.edges.size());
        // Every node's level is one the table has.
        for (auto& n : NetNodeManager::allNodes)
            EXPECT_LE(n->levelRaw(), n->nodeTypeProperties->levelCount());
    }
}

} // namespace
} // namespace zq::test
