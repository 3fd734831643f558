/*
 * Puts attack viruses on small node graphs and checks whom they aim at, when they act and what
 * damage arrives. A test that installs a program loads its values with UsePrograms, then builds
 * the graph, sets sides and advances the fight with Step and Steps. A step is 0.04 s and the _I
 * times are tenths of a second; the expected step counts follow from both.
 */
#include <gtest/gtest.h>

#include "fight/NetFightControls.h"
#include "network/behaviour/NetNodeFightController.h"
#include "programs/NetProgramFactory.h"
#include "programs/ProgramFight.h"
#include "programs/viruses/NetVirus_Beam.h"
#include "programs/viruses/NetVirus_IceWall.h"
#include "programs/viruses/NetVirus_Shuriken.h"
#include "programs/viruses/NetVirus_Worms.h"
#include "programs/viruses/VirusRules.h"

namespace zq {
namespace {

using A = FightAffiliation;
using T = NetProgramType;
namespace NodeId = test::NodeId;
namespace ProgramId = test::ProgramId;

class AttackVirusesTest : public test::ProgramFight {
protected:
    // Connection 1 (the attacker's) next to the nodes 2, 3, 4.
    void Star(int type2, int type3, int type4) {
        // The edges hold positions in the node list, not server ids: {0, 1} joins the nodes 1 and
        // 2.
        Build({N(1, NodeId::Connection), N(2, type2), N(3, type3), N(4, type4)}, {{0, 1}, {0, 2}, {0, 3}});
    }
};

TEST_F(AttackVirusesTest, TheTargetScoreRanksSecurityThenCoreThenTheRest) {
    struct Case {
        const char* what;
        int type2, type3, type4;
        A side2, side3, side4;
        bool wraith2;
        int expected;
    };
    // Types and sides run in the order of the nodes 2, 3, 4. In the first row the Core is node 3
    // and the Sentry node 4, so 4 wins although it comes last.
    const Case cases[] = {
        {"a security node over the Core", NodeId::Farm, NodeId::Core, NodeId::Sentry, A::Neutral, A::Neutral,
         A::Defender, false, 4},
        {"the Core over a plain Defender", NodeId::Farm, NodeId::Core, NodeId::Database, A::Defender, A::Neutral,
         A::Neutral, false, 3},
        {"a wraithed Core below a plain node", NodeId::Core, NodeId::Farm, NodeId::Database, A::Neutral, A::Neutral,
         A::Attacker, true, 3},
        {"the earlier of equals", NodeId::Farm, NodeId::Database, NodeId::Farm, A::Defender, A::Defender, A::Defender,
         false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Star(c.type2, c.type3, c.type4);
        Side(2, c.side2);
        Side(3, c.side3);
        Side(4, c.side4);
        if (c.wraith2) fc(2).setWraithed(true);
        const NetNode* target = AttackTargetScore::FindTarget(node(1));
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->serverId, c.expected);
    }
}

TEST_F(AttackVirusesTest, TheTargetScoreBreaksTiesByTheLargerMaximumFirewall) {
    Star(NodeId::Farm, NodeId::Database, NodeId::Farm);
    fc(3).maxFirewall = 150;
    EXPECT_EQ(AttackTargetScore::FindTarget(node(1))->serverId, 3);
    Side(2, A::Attacker);
    Side(3, A::Attacker);
    Side(4, A::Attacker);
    // With no neighbour left to attack the answer is null, so a caller has to check it before use.
    EXPECT_EQ(AttackTargetScore::FindTarget(node(1)), nullptr);
}

TEST_F(AttackVirusesTest, TheBeamBurnsStrengthTimesTheStepAndReAimsAfterACapture) {
    UsePrograms({{ProgramId::Beam, {.installTime_I = 5, .shotDelay_I = 10, .strength = 25}}});
    Star(NodeId::Farm, NodeId::Database, NodeId::Farm);
    Phase(NetFightPhase::Brute);
    auto beam = std::dynamic_pointer_cast<NetVirus_Beam>(Install(T::Vir_IonCannon, 1));
    ASSERT_TRUE(beam);
    Steps(12);
    EXPECT_EQ(beam->state(), NetProgramState::Installing) << "0.5 s of install time end in the 13th step";
    Step();
    ASSERT_EQ(beam->state(), NetProgramState::Running);
    ASSERT_EQ(beam->targetNode, &node(2));
    // Strength is damage per second: 25 * 0.04 takes 1 off the firewall of 100.
    EXPECT_EQ(fc(2).actFirewall, 100.0f - 25.0f * 0.04f) << "it burns in the step its installation ends";
    // Captured: the Beam waits one shot delay before it burns the next node.
    Side(2, A::Attacker);
    // No step has run since the capture: the Beam drops its target inside the Side call, before it
    // could burn a node of its own side.
    EXPECT_EQ(beam->state(), NetProgramState::Installing);
    EXPECT_EQ(beam->targetNode, nullptr);
    Steps(25);
    EXPECT_EQ(beam->targetNode, &node(3));
}

TEST_F(AttackVirusesTest, AShurikenVolleyHitsEveryNeighbourNotOnItsSide) {
    UsePrograms({{ProgramId::Shuriken, {.installTime_I = 1, .shotDelay_I = 5, .strength = 10}}});
    Star(NodeId::Farm, NodeId::Database, NodeId::Farm);
    Side(4, A::Attacker);
    Phase(NetFightPhase::Brute);
    auto shuriken = std::dynamic_pointer_cast<NetVirus_Shuriken>(Install(T::Vir_Shuriken, 1));
    ASSERT_TRUE(shuriken);
    Steps(3);
    EXPECT_EQ(shuriken->state(), NetProgramState::Running);
    // The first volley leaves a full shot delay after the installation finished, counted from that step.
    Steps(11);
    EXPECT_EQ(Travelling(), 0);
    // The 3rd step, which ended the installation, already counts towards the delay of 0.5 s: steps
    // 3 to 14 make 0.48 s, step 15 makes 0.52 s.
    Step();
    EXPECT_EQ(Travelling(), 2);
    // One packet carries what the strength yields over one delay: 0.5 s * 10 = 5.
    EXPECT_FLOAT_EQ(shuriken->packetDamage(), 0.5f * 10);
}

TEST_F(AttackVirusesTest, WithoutAPositiveShotDelayAVirusFiresOncePerStep) {
    // A travel time of 5 s keeps the packets in flight through all four steps, so none drops out
    // of the count.
    UsePrograms(
        {{ProgramId::Shuriken, {.installTime_I = 1, .shotDelay_I = 0, .strength = 10, .packetTravelTime_I = 50}},
         {ProgramId::Worms, {.installTime_I = 1, .shotDelay_I = -5, .strength = 10, .packetTravelTime_I = 50}}});
    Star(NodeId::Farm, NodeId::Database, NodeId::Farm);
    Phase(NetFightPhase::Brute);
    ASSERT_TRUE(Install(T::Vir_Shuriken, 1));
    ASSERT_TRUE(Install(T::Vir_Worms, 1));
    Steps(3);
    const int afterFirst = Travelling();
    // The Shuriken sends one packet to each of three neighbours, the Worms a single one. Both fire
    // in the step that ends their installation.
    EXPECT_EQ(afterFirst, 3 + 1);
    Step();
    EXPECT_EQ(Travelling(), afterFirst + 4);
}

TEST_F(AttackVirusesTest, WormsFillTheirNodeThenCopyToTheNeighbourWithTheMostFreeSlots) {
    UsePrograms({{ProgramId::Worms, {.installTime_I = 1, .shotDelay_I = 5, .strength = 10, .extra = {10, 10, 0, 0}}}});
    // Connection 1 between the attacker's Farms 2 and 3; no uncaptured node anywhere.
    Build({N(1, NodeId::Connection), N(2, NodeId::Farm), N(3, NodeId::Farm)}, {{0, 1}, {0, 2}});
    Side(2, A::Attacker);
    Side(3, A::Attacker);
    // Both Farms are empty and tie on free slots; this maximum decides for 3, though 2 comes
    // first.
    fc(3).maxFirewall = 200;
    Phase(NetFightPhase::Brute);
    auto worms = std::dynamic_pointer_cast<NetVirus_Worms>(Install(T::Vir_Worms, 1));
    ASSERT_TRUE(worms);
    Steps(3);
    EXPECT_EQ(worms->state(), NetProgramState::Duplicating);
    Steps(25);
    EXPECT_EQ(fc(1).installedPrograms.size(), 2u) << "a copy on its own node after one duplication time";
    int steps = 0;
    // The limit of 200 steps, 8 s, makes a missing copy fail the test instead of hanging it.
    while (fc(2).installedPrograms.empty() && fc(3).installedPrograms.empty() && steps++ < 200)
        Step();
    EXPECT_EQ(fc(1).installedPrograms.size(), 3u);
    EXPECT_TRUE(fc(2).installedPrograms.empty());
    ASSERT_EQ(fc(3).installedPrograms.size(), 1u) << "node full: the neighbour with the larger firewall";
    // A copy on its way is already listed among the programs of its destination.
    EXPECT_EQ(fc(3).installedPrograms[0]->state(), NetProgramState::Moving);
}

TEST_F(AttackVirusesTest, TheIceWallSwallowsDefenderDamageUntilItBreaks) {
    UsePrograms({{ProgramId::IceWall, {.installTime_I = 1, .strength = 100}}});
    Build({N(1, NodeId::Connection), N(2, NodeId::Farm)}, {{0, 1}});
    Side(2, A::Attacker);
    auto wall = std::dynamic_pointer_cast<NetVirus_IceWall>(Install(T::Vir_IceWall, 2));
    ASSERT_TRUE(wall);
    // ApplyDamage returns the damage that the wall lets through.
    EXPECT_EQ(wall->ApplyDamage(30, A::Defender, DamageSourceType::SimplePacket), 30) << "still installing";
    Steps(3);
    struct Hit {
        A source;
        float damage, passed, iceLeft;
    };
    // The hits share one wall, so their order matters: 50 from its own side pass and leave the ice
    // at 100, then 30 from the Defender are swallowed and leave 70.
    for (const Hit& h : {Hit{A::Attacker, 50, 50, 100}, Hit{A::Defender, 30, 0, 70}}) {
        EXPECT_EQ(wall->ApplyDamage(h.damage, h.source, DamageSourceType::SimplePacket), h.passed);
        EXPECT_EQ(wall->actIceValue, h.iceLeft);
    }
    // Goes through the node, where the wall comes before the firewall: the last 70 of ice swallow
    // 70 of the 80, and the wall is gone.
    fc(2).ApplyDamage(80, A::Defender, DamageSourceType::SimplePacket);
    EXPECT_EQ(wall->state(), NetProgramState::Uninstalled);
    EXPECT_EQ(fc(2).actFirewall, 90.0f) << "the excess of 10 reaches the firewall";
}

TEST_F(AttackVirusesTest, NoProgramIsMadeAtLevelZeroAndLevelsBeyondTheTableReadNothing) {
    UsePrograms({{ProgramId::Beam, {.installTime_I = 5, .strength = 25}}});
    Star(NodeId::Farm, NodeId::Database, NodeId::Farm);
    EXPECT_EQ(NetProgramFactory::InstantiateProgram(T::Vir_IonCannon, 0), nullptr);
    // Unlike level 0, a level past the table still yields a program; its values read as 0, not as
    // those of the last level.
    auto beam = std::dynamic_pointer_cast<NetVirus_Beam>(NetProgramFactory::InstantiateProgram(T::Vir_IonCannon, 4));
    ASSERT_TRUE(beam);
    EXPECT_EQ(beam->damagePerSecond(), 0);
    EXPECT_EQ(beam->GetInstallTime(), 0);
}

} // namespace
} // namespace zq
