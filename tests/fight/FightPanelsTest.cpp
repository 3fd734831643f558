/*
 * Checks the figures behind a fight's results without playing a fight. The triangle is fed
 * progress values directly and asked for its completed objectives and its corner positions, while
 * the objective texts and the reputation change come from static functions. Tests that create
 * engine objects run on the core fixture.
 */
#include <gtest/gtest.h>

#include "fight/NetFightControls.h"
#include "fight/Ngui_Fight_MissionObjective.h"
#include "fight/Ngui_Fight_ResultsTriangle.h"
#include "support/CoreFixture.h"

namespace zq {
namespace {

using FightPanelsTest = test::CoreFixture;

// An update returns true only when it brings the objective to completion. 0.99995 is enough for
// the core and is stored as exactly 1, while 0.9998 is not enough for the occupation. Occupation
// may fall and be reached again, yet the objective stays completed once earned.
TEST_F(FightPanelsTest, AnObjectiveCompletesOnceAndStaysCompleted) {
    auto& tri = Engine::createObject("Triangle").addComponent<Ngui_Fight_ResultsTriangle>();
    EXPECT_TRUE(tri.UpdateCoreDBDownload(0.99995f, false));
    EXPECT_EQ(tri.GetPercCoreDBDownloaded(), 1.0f);
    EXPECT_FALSE(tri.UpdateCoreDBDownload(1.0f, false)) << "already completed";
    EXPECT_FALSE(tri.UpdateNetworkOccupation(0.9998f, false));
    EXPECT_TRUE(tri.UpdateNetworkOccupation(1.0f, false));
    EXPECT_FALSE(tri.UpdateNetworkOccupation(0.5f, false)) << "a node lost again";
    EXPECT_TRUE(tri.UpdateNetworkOccupation(1.0f, false)) << "reached again";
    EXPECT_EQ(tri.GetPercCoreDBDownloaded(), 1.0f);
    tri.UpdateNetworkOccupation(0.5f, false);
    EXPECT_TRUE(tri.NetworkOccupationObjectiveCompleted());
    EXPECT_EQ(tri.NumObjectiveCompleted(), 2);
    EXPECT_FALSE(tri.StoragesDownloadObjectiveCompleted());
}

// Progress is limited to 0 to 1, so -1 counts as none and 3 as full. At size 10 a corner lies at 1
// + 9 * progress: 1, 10 and, for one half, 5.5.
TEST_F(FightPanelsTest, TheTriangleShowsATenthOfEachCornerUntouched) {
    auto& tri = Engine::createObject("Triangle").addComponent<Ngui_Fight_ResultsTriangle>();
    tri.triangleSize = 10;
    tri.UpdateCoreDBDownload(-1, false);
    tri.UpdateStoragesDownloads(3, false);
    tri.UpdateNetworkOccupation(0.5f, true);
    EXPECT_FLOAT_EQ(tri.vertices[0], 1 * Ngui_Fight_ResultsTriangle::cos30);
    EXPECT_FLOAT_EQ(tri.vertices[3], -10 * Ngui_Fight_ResultsTriangle::cos30);
    EXPECT_FLOAT_EQ(tri.vertices[8], -5.5f);
}

TEST_F(FightPanelsTest, ObjectiveKeysAreReadInAnyCase) {
    // Checked first, since two unknown keys would also give equal texts.
    const std::string known = Ngui_Fight_MissionObjective::ObjectiveToInstructions("download_core");
    EXPECT_NE(known, "???");
    EXPECT_EQ(Ngui_Fight_MissionObjective::ObjectiveToInstructions("Download_CORE"), known);
    EXPECT_EQ(Ngui_Fight_MissionObjective::ObjectiveToInstructions("steal_everything"), "???");
}

// Two of three objectives at equal reputations earn 16 * 2 / 3 = 10.67, which becomes 11; none
// costs the full 8.
TEST(FightReputationTest, ObjectivesEarnAThirdOfTheStakeEach) {
    struct Case {
        int objectives, attacker, target, delta;
    };
    // Equal reputations: 16 to gain, 8 to lose. A lead of 6000: 3 to gain, at most 1 given for the lead.
    for (const Case& c : {Case{2, 1000, 1000, 11}, Case{0, 1000, 1000, -8}, Case{3, 7000, 1000, 1},
                          Case{1, 7000, 1000, 1}, Case{3, 1000, 1000, 16}})
        EXPECT_EQ(NetFightControls::ReputationDelta(c.objectives, c.attacker, c.target), c.delta)
            << c.objectives << " objectives, " << c.attacker << " against " << c.target;
}

} // namespace
} // namespace zq
