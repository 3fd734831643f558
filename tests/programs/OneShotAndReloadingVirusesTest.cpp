/*
 * Plays viruses on a four-node network and checks when they fire, wait, arm again or leave their
 * slot. A test saves its program table first, then builds the star, installs through the node's
 * fight controller and moves time by hand. One step is 0.04 s and the table's times are in tenths
 * of a second, so the step counts are chosen to end just past a delay. Side changes and new
 * programs take effect inside the call that makes them, without a step.
 */
#include <gtest/gtest.h>

#include "network/behaviour/NetNodeFightController.h"
#include "programs/ProgramFight.h"
#include "programs/viruses/NetVirus_Blaster.h"
#include "programs/viruses/NetVirus_IceWall.h"

namespace zq {
namespace {

using A = FightAffiliation;
using T = NetProgramType;
namespace NodeId = test::NodeId;
namespace ProgramId = test::ProgramId;

class OneShotAndReloadingVirusesTest : public test::ProgramFight {
protected:
    // Connection 1 next to the Farms 2, 3 and the Database 4.
    void Star() {
        // The edge pairs are positions in the node list, not ids: {0, 1} joins node 1 to node 2.
        // That makes node 1 the hub, with 2, 3 and 4 as its neighbours.
        Build({N(1, NodeId::Connection), N(2, NodeId::Farm), N(3, NodeId::Farm), N(4, NodeId::Database)},
              {{0, 1}, {0, 2}, {0, 3}});
        Phase(NetFightPhase::Brute);
    }
};

TEST_F(OneShotAndReloadingVirusesTest, OneShotVirusesFireAtTheirFinishAndFreeTheirSlot) {
    UsePrograms(
        {{ProgramId::Shock, {.installTime_I = 1, .packetTravelTime_I = 5, .extra = {20, 0, 0, 0}}},
         {ProgramId::Maniac, {.installTime_I = 1, .shotDelay_I = 50, .strength = 40, .packetTravelTime_I = 5}}});
    struct Case {
        T type;
        int packets;
    };
    for (const Case& c : {Case{T::Vir_Shock, 2}, Case{T::Vir_Maniac, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Star();
        // With the Database on the attacker's side, nodes 2 and 3 remain as targets, which gives
        // the Shock its two packets. The Maniac sends one packet however many targets there are.
        Side(4, A::Attacker);
        auto program = Install(c.type, 1);
        ASSERT_TRUE(program);
        Steps(3);
        EXPECT_EQ(program->state(), NetProgramState::Uninstalled);
        EXPECT_TRUE(fc(1).installedPrograms.empty());
        EXPECT_EQ(Travelling(), c.packets);
        // 14 steps are 0.56 s, past the 0.5 s of travel, so the packets land before the next round
        // builds a new star. After the loop node 2 therefore shows the Maniac's hit alone.
        Steps(14);
    }
    EXPECT_FLOAT_EQ(fc(2).actFirewall, 100 - 40) << "the Maniac's damage is its strength, whatever its shot delay";
}

TEST_F(OneShotAndReloadingVirusesTest, AOneShotVirusWithoutATargetWaitsForASideChange) {
    UsePrograms({{ProgramId::Maniac, {.installTime_I = 1, .strength = 40, .packetTravelTime_I = 5}}});
    Star();
    for (int id : {2, 3, 4})
        Side(id, A::Attacker);
    auto maniac = Install(T::Vir_Maniac, 1);
    Steps(3);
    EXPECT_EQ(maniac->state(), NetProgramState::Suspended);
    // No step follows this call, so the shot must come from the side change itself. The local
    // pointer keeps the program readable after it has left its node.
    Side(3, A::Defender);
    EXPECT_EQ(maniac->state(), NetProgramState::Uninstalled) << "it fires inside the side change";
    EXPECT_EQ(Travelling(), 1);
}

TEST_F(OneShotAndReloadingVirusesTest, ABlasterReArmsForOneShotDelayAfterWaiting) {
    UsePrograms(
        {{ProgramId::Blaster,
          {.installTime_I = 20, .shotDelay_I = 5, .strength = 10, .packetTravelTime_I = 1, .extra = {30, 0, 0, 0}}}});
    Star();
    auto blaster = std::dynamic_pointer_cast<NetVirus_Blaster>(Install(T::Vir_Blaster, 1));
    ASSERT_TRUE(blaster);
    // No step has been taken yet, so the 2 s installation is still running when the last target
    // goes.
    for (int id : {2, 3, 4})
        Side(id, A::Attacker);
    EXPECT_EQ(blaster->state(), NetProgramState::Suspended) << "its first installation is abandoned";
    Side(2, A::Neutral);
    EXPECT_EQ(blaster->state(), NetProgramState::Installing);
    EXPECT_FLOAT_EQ(blaster->totalInstallTime, 0.5f) << "one shot delay, not the installation time";
    // 13 steps are 0.52 s, just over the 0.5 s delay. The 4 steps after them, 0.16 s, cover the
    // packet's 0.1 s of travel, and the tolerance on the 3 s stun leaves room for one step of
    // countdown.
    Steps(13);
    EXPECT_EQ(Travelling(), 1);
    Steps(4);
    EXPECT_TRUE(fc(2).stunned());
    EXPECT_NEAR(fc(2).stunDuration, 3, 0.041f) << "the packet's stun, counted down from its arrival";
}

TEST_F(OneShotAndReloadingVirusesTest, TheCrackerPrefersACodeGateToGuardianIce) {
    UsePrograms({{ProgramId::Cracker, {.installTime_I = 1, .shotDelay_I = 5, .strength = 10, .packetTravelTime_I = 1}},
                 {ProgramId::CodeGate, {.strength = 50}},
                 {ProgramId::Guardian, {.strength = 50}}});
    Star();
    auto cracker = std::dynamic_pointer_cast<NetVirus_Cracker>(Install(T::Vir_BatteringRam, 1));
    Steps(3);
    EXPECT_EQ(cracker->state(), NetProgramState::Suspended) << "no gate and no ice nearby";
    ASSERT_TRUE(Install(T::Sec_GuardianIce, 2));
    // The search is asked directly, so the answer does not depend on the cracker's state or on a
    // shot being due.
    EXPECT_EQ(cracker->FindTargetToFireAt(), &node(2));
    ASSERT_TRUE(Install(T::Sec_CodeGate, 4));
    EXPECT_EQ(cracker->FindTargetToFireAt(), &node(4)) << "32 outranks 16 and what the node adds";
    EXPECT_EQ(cracker->state(), NetProgramState::Installing) << "a program change re-arms it";
}

TEST_F(OneShotAndReloadingVirusesTest, AProtectorRegrowsItsIceAndRestsWhenFull) {
    UsePrograms({{ProgramId::Protector, {.installTime_I = 1, .strength = 100, .extra = {10, 0, 0, 0}}}});
    Star();
    Side(2, A::Attacker);
    auto protector = std::dynamic_pointer_cast<NetVirus_Protector>(Install(T::Vir_Protector, 2));
    ASSERT_TRUE(protector);
    Steps(3);
    // The ice takes the whole hit, 100 - 30 = 70, and 0 is returned. The next step adds 10 * 0.04
    // = 0.4.
    EXPECT_EQ(protector->ApplyDamage(30, A::Defender, DamageSourceType::SimplePacket), 0);
    Step();
    EXPECT_EQ(protector->state(), NetProgramState::Running);
    EXPECT_FLOAT_EQ(protector->actIceValue, 70 + 10 * 0.04f);
    // The missing 29.6 needs 74 steps at 0.4 each. The remaining 26 would carry the ice past 100
    // if it were not capped.
    Steps(100);
    EXPECT_EQ(protector->actIceValue, 100) << "it stops exactly at its full ice";
    EXPECT_EQ(protector->state(), NetProgramState::Suspended);
}

} // namespace
} // namespace zq
