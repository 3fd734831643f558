// A node's levels, its build countdown in real time, its builders, and the registry.
#include <cmath>

#include <fmt/format.h>

#include "NetworkFixture.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "network/model/NetBuilder.h"
#include "network/model/NetNodeManager.h"

namespace zq::test {
namespace {

using T = NetNodeType;

// Both helpers address nodes in two ways: node(n) searches by server id, while
// NetNodeManager::allNodes is indexed by place. In the network built here the Farm has server id 3
// but sits at index 2.
class NetNodeTest : public NetworkFixture {
protected:
    // Connection 2 - Core 1 - Farm 3; the Farm's upgrade to level 2 runs with `farmTimeLeft` seconds left.
    void buildWithUpgradingFarm(int farmTimeLeft, int builders, SceneType scene = SceneType::Administration) {
        // The sign of a record's build time is the reverse of what buildTime() returns. A record
        // of -100 means 100 seconds are left and reads back as 100; a positive record means the
        // build ended that long ago, so the default of 100 gives a finished node.
        ASSERT_TRUE(build(scene,
                          {{1, TypeId::Core}, {2, TypeId::Connection}, {3, TypeId::Farm, 2, -farmTimeLeft, builders}},
                          {{0, 1}, {0, 2}}));
    }
};

// A record carries the level being built, so the Core at 3 with time left acts as level 2. The
// Connection on its first build still answers 1, not 0, so code that must tell a first build from
// a finished level 1 has to look at the build time as well.
TEST_F(NetNodeTest, CurrentLevelIsOneBelowWhileBuilding) {
    ASSERT_TRUE(build(SceneType::Administration, {{1, TypeId::Core, 3, -100, 1}, {2, TypeId::Connection, 1, -100, 1}},
                      {{0, 1}}));
    EXPECT_EQ(node(1).level(), 2);
    EXPECT_EQ(node(2).level(), 1);
    EXPECT_TRUE(node(1).HasHigherLevel());
    // With the time at 0 the Core reaches level 3, the last Core row in the fixture's table, which
    // is why no higher level remains.
    node(1).setBuildTime(0);
    EXPECT_EQ(node(1).level(), 3);
    EXPECT_FALSE(node(1).HasHigherLevel());
}

// The countdown goes on below zero after a build has ended: 3600 seconds past the end plus 60 on
// the clock reads -3660 in Administration. In a World scene the same 60 seconds leave it at -3600.
TEST_F(NetNodeTest, BuildTimeCountsDownInRealTimeInAdministrationOnly) {
    ASSERT_TRUE(build(SceneType::Administration, {{1, TypeId::Core, 1, 3600}, {2, TypeId::Connection}}, {{0, 1}}));
    EXPECT_FLOAT_EQ(node(1).buildTime(), -3600);
    clock->advance(60);
    EXPECT_FLOAT_EQ(node(1).buildTime(), -3660);

    ASSERT_TRUE(build(SceneType::World, {{1, TypeId::Core, 1, 3600}, {2, TypeId::Connection}}, {{0, 1}}));
    clock->advance(60);
    EXPECT_FLOAT_EQ(node(1).buildTime(), -3600);
}

TEST_F(NetNodeTest, ABuildEndsWhenItsTimeRunsOut) {
    buildWithUpgradingFarm(10, 2);
    NetNode& farm = node(3);
    EXPECT_TRUE(farm.buildingInProgress);
    EXPECT_EQ(farm.numBuildersUsed(), 2);
    // Farm level 2 takes 120 builder-seconds in the table. Ten seconds left with two builders is
    // 20 of them, so progress is 1 - 20 / 120, about 0.83.
    EXPECT_NEAR(farm.buildingProgressValue(), 1 - 10.0f * 2 / 120, 1e-3);
    pump(5);
    EXPECT_TRUE(farm.buildingInProgress);
    // Together with the 5 seconds before, 10.1 seconds have passed, just beyond the 10 that were
    // left. The end of the build must also release both builders.
    pump(5.1);
    EXPECT_FALSE(farm.buildingInProgress);
    EXPECT_EQ(farm.numBuildersUsed(), 0);
    EXPECT_EQ(farm.level(), 2);

    // Setting the time to 0 finishes at once.
    buildWithUpgradingFarm(500, 1);
    node(3).setBuildTime(0);
    EXPECT_FALSE(node(3).buildingInProgress);
    EXPECT_EQ(node(3).numBuildersUsed(), 0);
}

TEST_F(NetNodeTest, BuildersAreMovedWithinTheFreeOnes) {
    // Three builders in total and two at work on the Farm leave one free, so the Farm can hold at
    // most its own two plus that one.
    PlayerInfo::setNumBuilders(3);
    struct Case {
        int timeLeft, builders, asked, expected;
        float expectedTime;
    } cases[] = {
        {100, 2, 5, 3, 67},  // one free: 200 builder-seconds over 3, to the whole second
        {100, 2, 0, 1, 200}, // at least one
        {5, 2, 1, 2, 5},     // nothing in the last 5 s
        {100, 2, 2, 2, 100}, // unchanged
    };
    for (auto& c : cases) {
        buildWithUpgradingFarm(c.timeLeft, c.builders);
        // The count taken before the call is also the index of the next request, so request(sent)
        // below is the one this call made.
        size_t sent = sentCount();
        node(3).SetBuildersCount(c.asked);
        EXPECT_EQ(node(3).numBuildersUsed(), c.expected) << c.asked;
        EXPECT_NEAR(node(3).buildTime(), c.expectedTime, 0.01) << c.asked;
        bool changed = c.expected != c.builders;
        // The assertion stops the test before request(sent) is read when nothing was sent. An
        // unchanged number of builders must not cost a request.
        ASSERT_EQ(sentCount(), sent + (changed ? 1 : 0)) << c.asked;
        if (changed)
            EXPECT_NE(request(sent).url.find(fmt::format("?node_set_builders=1&id_node=3&builders={}", c.expected)),
                      std::string::npos)
                << request(sent).url;
    }
}

// The work left is time multiplied by builders: 10.2 s with 2 builders is 20.4 builder-seconds,
// taken as 21, and 3 builders finish that in 7 s. Without rounding the result would be 6.8.
TEST_F(NetNodeTest, RemainingBuilderSecondsRoundUpBeforeTheyAreShared) {
    buildWithUpgradingFarm(100, 2);
    node(3).setBuildTime(10.2f);
    node(3).RecalculateBuildTime(2, 3);
    EXPECT_NEAR(node(3).buildTime(), 7, 1e-4);
}

TEST_F(NetNodeTest, ANodeAwaitingItsIdKeepsItsBuilders) {
    PlayerInfo::setNumBuilders(3);
    buildWithUpgradingFarm(100, 1);
    // From here node(3) would throw, since it searches by server id, so the Farm is reached
    // through its index. Two of the three builders are free, which leaves the missing id as the
    // reason for the refusal.
    node(3).serverId = -1;
    size_t sent = sentCount();
    NetNodeManager::allNodes[2]->SetBuildersCount(2);
    EXPECT_EQ(NetNodeManager::allNodes[2]->numBuildersUsed(), 1);
    EXPECT_EQ(sentCount(), sent);
}

// The limit itself still counts: exactly 5 seconds left can be cancelled, 4.99 cannot. A node with
// no build running and a null pointer both answer false, so callers need not check for them first.
TEST_F(NetNodeTest, CancellingAnUpgradeNeedsFiveSecondsLeft) {
    buildWithUpgradingFarm(5, 1);
    EXPECT_TRUE(NetNodeManager::CanCancelNodeUpgrade(&node(3)));
    clock->advance(0.01);
    EXPECT_FALSE(NetNodeManager::CanCancelNodeUpgrade(&node(3)));
    EXPECT_FALSE(NetNodeManager::CanCancelNodeUpgrade(&node(1)));
    EXPECT_FALSE(NetNodeManager::CanCancelNodeUpgrade(nullptr));
}

TEST_F(NetNodeTest, AFinishedCoreSetsTheLevelForMissions) {
    ASSERT_TRUE(build(SceneType::Administration, {{1, TypeId::Core, 3, -10, 1}, {2, TypeId::Connection}}, {{0, 1}}));
    pump(10.1);
    EXPECT_EQ(node(1).level(), 3);
    // Just after the upgrade ends the two stored values differ: the last known Core level is
    // already 3, while the level used for missions is still 2.
    EXPECT_EQ(PlayerInfo::coreLevelForMissionAvailabilityEvaluation, 2);
    EXPECT_EQ(Persistence::GetLastKnownCoreLevel(), 3);

    ASSERT_TRUE(build(SceneType::Administration, {{1, TypeId::Core, 2, -10, 1}, {2, TypeId::Connection}}, {{0, 1}}));
    // A negative time places the end of the build 60 seconds in the past. The mission level then
    // equals the Core's own level, 2.
    node(1).setBuildTime(-60);
    EXPECT_EQ(PlayerInfo::coreLevelForMissionAvailabilityEvaluation, 2);
}

TEST_F(NetNodeTest, ExperienceComesWhenABuildStarts) {
    buildWithUpgradingFarm(100, 1);
    PlayerInfo::setExperience(5);
    // The Farm is building level 2, whose table row grants 20 experience: 5 + 20 = 25. The row for
    // level 1 would have given 10, so the level under construction is what counts.
    node(3).CreationOrUpgradeJustStarted();
    EXPECT_EQ(PlayerInfo::experience(), 25);
}

TEST_F(NetNodeTest, RegistryKeepsOneEntryPerNodeAndSkipsPreviews) {
    buildWithUpgradingFarm(100, 1);
    NetNodeManager::RegisterNetNode(&node(3));
    EXPECT_EQ(NetNodeManager::allNodes.size(), 3u);

    // The flag has to be up from before the node is created until after Init, and down again
    // afterwards, because it is static and would keep later nodes out of the registry too. The
    // preview is a Connection, yet the Connection count below stays at 1.
    NetNodeManager::dontRegisterAnyNodes = true;
    NetNode& preview = NetBuilder::CreateNode({0, 0, 0});
    preview.setNodeType(T::Connection);
    preview.Init();
    NetNodeManager::dontRegisterAnyNodes = false;
    EXPECT_EQ(NetNodeManager::allNodes.size(), 3u);
    EXPECT_EQ(NetNodeManager::numConnectionNodes(), 1);

    // Ids behind a removed node are stale until the next search re-indexes.
    node(1).RemoveNeighbor(&node(2));
    node(2).RemoveFromNetwork();
    EXPECT_EQ(node(3).id, 2);
    // The search renumbers the nodes by their place in the registry before it fills the result,
    // which is indexed by those new ids. With the Connection gone the Farm moves from 2 to 1, and
    // {0, 1} reads as the Core at distance 0 and the Farm one edge away.
    auto dist = NetNodeManager::DistancesFromNode(node(1));
    EXPECT_EQ(node(3).id, 1);
    EXPECT_EQ(dist, (std::vector<int>{0, 1}));
}

TEST_F(NetNodeTest, CountsAndLookups) {
    ASSERT_TRUE(build(SceneType::Administration,
                      {{1, TypeId::Core},
                       {2, TypeId::Connection},
                       {3, TypeId::Library},
                       {4, TypeId::Library, 1, -50, 2},
                       {5, TypeId::Sentry}},
                      {{0, 1}, {0, 2}, {0, 3}, {0, 4}}));
    EXPECT_EQ(NetNodeManager::coreNode(), &node(1));
    EXPECT_EQ(NetNodeManager::GetFirstNodeOfType(T::Library), &node(3));
    // A layout without a compiler is a normal case: the lookup gives null and the readiness check
    // gives false.
    EXPECT_EQ(NetNodeManager::compilerNode(), nullptr);
    EXPECT_FALSE(NetNodeManager::CompilerReady());
    EXPECT_EQ(NetNodeManager::GetNodeTypeCount(T::Library), 2);
    auto counts = NetNodeManager::GetNodeTypesCount();
    // The vector has an entry for types that are absent as well, so a type's numeric value can
    // index it directly.
    ASSERT_EQ(counts.size(), 25u);
    EXPECT_EQ(counts[static_cast<size_t>(T::Library)], 2);
    EXPECT_EQ(NetNodeManager::NonConnectionNodesCount(), 4);
    EXPECT_EQ(NetNodeManager::GetUsedBuildersCount(), 2);
    // The Library on its first build holds nothing yet.
    EXPECT_EQ(NetNodeManager::GetLibrariesCapacity(), 12);
    EXPECT_EQ(PlayerInfo::librariesCapacity, 12);
    EXPECT_EQ(NetNodeManager::GetNodesOfCertainAffiliationCount(FightAffiliation::Defender), 1);
    EXPECT_EQ(NetNodeManager::GetNodesOfCertainAffiliationCount(FightAffiliation::Attacker), 1);
}

TEST_F(NetNodeTest, BoundsOfNoNetworkAreEmpty) {
    enterScene(SceneType::Administration);
    NetNodeManager::ForceNetNodesAABBRecalc();
    // isinf accepts both signs, so the next line pins the minimum to plus infinity. With the
    // minimum above and the maximum below every real position, the first node measured would
    // replace both.
    EXPECT_TRUE(std::isinf(NetNodeManager::minNetNodesAABBCorner.x));
    EXPECT_GT(NetNodeManager::minNetNodesAABBCorner.x, 0);
    EXPECT_LT(NetNodeManager::maxNetNodesAABBCorner.y, 0);
    EXPECT_EQ(NetNodeManager::furthestNetNodeDist, 0);
}

} // namespace
} // namespace zq::test
