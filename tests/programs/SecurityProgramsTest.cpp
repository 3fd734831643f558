/*
 * Plays short fights with node-security programs and checks their timing, choice of target and
 * breaking point. A test sets the program tables with UsePrograms, lays out the graph with Build,
 * then changes phases and moves the clock by hand with Step or Steps. N carries the node id that
 * fc, node, Side and First take, whereas links index the node list from zero, so {0, 1} joins
 * nodes 1 and 2. Times ending in _I are tenths of a second and a step lasts 0.04 s, so an
 * installTime_I of 1 ends in the third step.
 */
#include <gtest/gtest.h>

#include "core/state/Persistence.h"
#include "network/behaviour/NetNodeFightController.h"
#include "programs/NetPacket.h"
#include "programs/ProgramFight.h"
#include "programs/security/NetSecurity_BlackIce.h"
#include "programs/security/NetSecurity_CodeGate.h"
#include "programs/security/NetSecurity_Guardian.h"
#include "programs/security/NetSecurity_Sentry.h"
#include "programs/security/NetSecurity_Turret.h"
#include "programs/viruses/NetStealthVirus.h"
#include "world/GoalManager.h"

namespace zq {
namespace {

using A = FightAffiliation;
using T = NetProgramType;
namespace NodeId = test::NodeId;
namespace ProgramId = test::ProgramId;

class SecurityProgramsTest : public test::ProgramFight {};

TEST_F(SecurityProgramsTest, SentryPacketsFillANeutralBufferUntilTheNodeTurnsDefender) {
    // 0.5 s shots of 10 load per second: 5 a packet; the buffer holds 20.
    UsePrograms(
        {{ProgramId::Sentry,
          {.installTime_I = 1, .shotDelay_I = 5, .strength = 4, .packetTravelTime_I = 2, .extra = {10, 10, 0, 0}}}});
    Build({N(1, NodeId::Sentry), N(2, NodeId::Farm), N(3, NodeId::Connection)}, {{0, 1}, {0, 2}});
    auto sentry = First<NetSecurity_Sentry>(1);
    ASSERT_NE(sentry, nullptr) << "a Sentry node brings its own program";
    Steps(10);
    EXPECT_EQ(sentry->state(), NetProgramState::Installing) << "nothing advances before Brute";
    Phase(NetFightPhase::Brute);
    Steps(3);
    ASSERT_EQ(sentry->state(), NetProgramState::Running);
    float load = 0;
    // The condition is tested before each step, so load keeps the value from the very step in
    // which the node changes side. The bound of 200 steps, 8 s of fight, makes a Sentry that never
    // converts the node fail the expectations below instead of hanging the test.
    for (int i = 0; i < 200 && fc(2).affiliation == A::Neutral; ++i) {
        Step();
        EXPECT_LE(fc(2).actSUBufferLoad, 20.0f);
        load = fc(2).actSUBufferLoad;
    }
    EXPECT_EQ(fc(2).affiliation, A::Defender);
    EXPECT_EQ(load, 20.0f) << "the fourth packet fills the buffer";
    EXPECT_EQ(fc(3).actFirewall, fc(3).maxFirewall) << "Connection nodes are never shot";
    EXPECT_TRUE(fc(2).SecurityPresent(T::Sec_Sentry, 1, 1)) << "the Sentry copies itself onto the new Defender";
}

TEST_F(SecurityProgramsTest, WithoutAPositiveShotDelayASentryFiresOneVolleyPerStep) {
    UsePrograms(
        {{ProgramId::Sentry,
          {.installTime_I = 1, .shotDelay_I = 0, .strength = 4, .packetTravelTime_I = 50, .extra = {10, 10, 0, 0}}}});
    // Two neutral Farms beside the Sentry: a volley is two packets.
    Build({N(1, NodeId::Sentry), N(2, NodeId::Farm), N(3, NodeId::Farm)}, {{0, 1}, {0, 2}});
    auto sentry = First<NetSecurity_Sentry>(1);
    ASSERT_NE(sentry, nullptr);
    Phase(NetFightPhase::Brute);
    Steps(3);
    ASSERT_EQ(sentry->state(), NetProgramState::Running);
    // The Sentry may already have fired in the step that ended its installation, so the count is
    // taken relative to this point. Two steps of two packets add 4, and the 5 s flight keeps them
    // all in the air meanwhile.
    const int before = Travelling();
    Steps(2);
    EXPECT_EQ(Travelling(), before + 4);
}

TEST_F(SecurityProgramsTest, BlackIcePassesOverANodeItsLastShotWillTakeOnlyWhenAnotherFollows) {
    // One shot of 50 is enough for a firewall of 40 but not for one of 90. The 2 s flight keeps
    // the first shot in the air while the second target is chosen.
    UsePrograms(
        {{ProgramId::BlackIce, {.installTime_I = 1, .shotDelay_I = 10, .strength = 50, .packetTravelTime_I = 20}}});
    struct Case {
        const char* what;
        float first, second; // firewalls of the neighbours in list order
        int expected;
    };
    for (const Case& c :
         {Case{"the weak node first: passed over", 40, 90, 3}, Case{"the weak node last: taken again", 90, 40, 3}}) {
        SCOPED_TRACE(c.what);
        Build({N(1, NodeId::BlackIce), N(2, NodeId::Farm), N(3, NodeId::Farm)}, {{0, 1}, {0, 2}});
        Side(2, A::Attacker);
        Side(3, A::Attacker);
        fc(2).actFirewall = c.first;
        fc(3).actFirewall = c.second;
        auto ice = First<NetSecurity_BlackIce>(1);
        ASSERT_NE(ice, nullptr);
        Phase(NetFightPhase::Brute);
        Steps(3);
        NetPacket* shot = ice->lastSentPacket.get();
        ASSERT_NE(shot, nullptr);
        // Firewalls of 40 and 90 make node 2 the first target, 90 and 40 make it node 3. This is
        // checked before Fire() runs, because that call replaces lastSentPacket, from which shot
        // was taken without owning it.
        const int firstTarget = c.first < c.second ? 2 : 3;
        EXPECT_EQ(shot->endNode()->serverId, firstTarget);
        // Called by hand, so the second choice does not wait for the shot delay. In the first case
        // node 2 is skipped for node 3; in the second the weak node 3 ends the list, nothing
        // follows it, and it is shot at again.
        ice->Fire();
        EXPECT_EQ(ice->lastSentPacket->endNode()->serverId, c.expected);
        Phase(NetFightPhase::Viewing);
    }
}

TEST_F(SecurityProgramsTest, ACodeGateFiltersAttackerDamageAndOnlyCrackerDamageBreaksIt) {
    UsePrograms({{ProgramId::CodeGate, {.strength = 50, .extra = {30, 0, 0, 0}}},
                 {ProgramId::Access, {.installTime_I = 20, .extra = {1, 0, 0, 0}}}});
    // A daily goal of breaking five gates.
    Persistence::SaveGoalTypes("1,break_codegates,5,20;");
    GoalManager::ForceReinit();
    GoalManager::ManualReinit("11,x,1,0");
    Build({N(1, NodeId::CodeGate), N(2, NodeId::Connection)}, {{0, 1}});
    Step();
    auto gate = First<NetSecurity_CodeGate>(1);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->state(), NetProgramState::Suspended) << "in place from the first step, in any phase";
    EXPECT_FLOAT_EQ(gate->ApplyDamage(10, A::Attacker, DamageSourceType::SimplePacket), 7);
    EXPECT_EQ(gate->ApplyDamage(10, A::Defender, DamageSourceType::SimplePacket), 10);
    // An Access under way takes 1 / 0.7 of its time while the gate stands.
    fc(1).setStealthAccess(true);
    Phase(NetFightPhase::Stealth);
    auto access = Install(T::SVir_Access, 1);
    ASSERT_TRUE(access);
    EXPECT_FLOAT_EQ(access->totalInstallTime, 2.0f * (1.0f / 0.7f));
    // The strength of 50 falls to 30 and then to 0. Both hits are absorbed completely, hence a
    // returned remainder of 0 each time.
    for (float hit : {20.0f, 30.0f})
        EXPECT_EQ(gate->ApplyDamage(hit, A::Attacker, DamageSourceType::CodeGateCracker), 0);
    EXPECT_EQ(gate->actIceValue, 0) << "damage equal to the strength left leaves it standing";
    const float share = access->actInstallTime / access->totalInstallTime;
    // Taken before the breaking hit: request() counts from zero, so the old count is the index of
    // the first request sent afterwards.
    const size_t sent = sentCount();
    EXPECT_EQ(gate->ApplyDamage(1, A::Attacker, DamageSourceType::CodeGateCracker), 1);
    EXPECT_EQ(gate->state(), NetProgramState::Uninstalled);
    EXPECT_FALSE(fc(1).ProgramPresent(T::Sec_CodeGate, 1, 99));
    // The goal counts the gate once, and the server hears of it once.
    ASSERT_EQ(GoalManager::goalInstances().size(), 1u);
    EXPECT_EQ(GoalManager::goalInstances().front()->record(), 1);
    ASSERT_EQ(sentCount(), sent + 1);
    EXPECT_NE(request(sent).url.find("goal_update&id=11&record=1"), std::string::npos) << request(sent).url;
    // Its removal runs twice, so the Access is rescaled by the square of the factor; the share done stays.
    const float factor = 1.0f / (1.0f / 0.7f);
    EXPECT_FLOAT_EQ(access->totalInstallTime, 2.0f * (1.0f / 0.7f) * factor * factor);
    EXPECT_FLOAT_EQ(access->actInstallTime / access->totalInstallTime, share);
}

TEST_F(SecurityProgramsTest, AGuardianSendsIceToTheBestNeighbourThenToItsOwnNode) {
    UsePrograms(
        {{ProgramId::Guardian, {.installTime_I = 1, .strength = 50, .packetTravelTime_I = 1, .extra = {1, 0, 0, 0}}}});
    Build({N(1, NodeId::Guardian), N(2, NodeId::Farm), N(3, NodeId::Core)}, {{0, 1}, {0, 2}});
    Side(3, A::Defender);
    Phase(NetFightPhase::Brute);
    std::vector<int> order;
    // Ids are scanned in rising order within a step, so two ices arriving together would be
    // recorded smallest id first. The expected 3, 2, 1 therefore also shows that they arrive in
    // separate steps. std::find keeps a node from being entered again while its ice stays up.
    for (int i = 0; i < 100 && order.size() < 3; ++i) {
        Step();
        for (int id : {1, 2, 3}) {
            if (std::find(order.begin(), order.end(), id) == order.end() &&
                fc(id).SecurityPresent(T::Sec_GuardianIce, 1, 1))
                order.push_back(id);
        }
    }
    EXPECT_EQ(order, (std::vector<int>{3, 2, 1})) << "the Defender Core (6), the Neutral Farm (0), its own node";
    Steps(20);
    auto guardian = First<NetSecurity_Guardian>(1);
    ASSERT_NE(guardian, nullptr);
    EXPECT_EQ(guardian->state(), NetProgramState::Suspended);
    // A Guardian Ice breaks on damage equal to the ice it has left.
    auto ice = First<NetSecurity_GuardianIce>(2);
    ASSERT_NE(ice, nullptr);
    // Unlike the Code Gate, which still stands at 0, this ice goes when 50 damage meets a strength
    // of 50. No step runs between the hit and the checks, so the Guardian starts over within the
    // same call.
    EXPECT_EQ(ice->ApplyDamage(50, A::Attacker, DamageSourceType::CodeGateCracker), 0);
    EXPECT_EQ(ice->state(), NetProgramState::Uninstalled);
    EXPECT_EQ(guardian->state(), NetProgramState::Installing) << "it recharges for the next ice";
}

TEST_F(SecurityProgramsTest, TheTurretBurnsTheWeakestAttackerAndStopsWhileStunned) {
    UsePrograms({{ProgramId::Turret, {.installTime_I = 1, .shotDelay_I = 10, .strength = 50}}});
    Build({N(1, NodeId::Turret), N(2, NodeId::Farm), N(3, NodeId::Farm)}, {{0, 1}, {0, 2}});
    Side(2, A::Attacker);
    Side(3, A::Attacker);
    fc(2).actFirewall = 30;
    fc(3).actFirewall = 30;
    auto turret = First<NetSecurity_Turret>(1);
    ASSERT_TRUE(turret);
    Phase(NetFightPhase::Brute);
    Steps(3);
    ASSERT_EQ(turret->targetNode, &node(2)) << "the earlier of equal firewalls";
    // Node 3 is now the weaker one, yet the lock on node 2 holds. By the next check two steps have
    // burned, each taking 50 * 0.04 = 2, so the firewall goes from 30 to 26.
    fc(3).actFirewall = 10;
    Step();
    EXPECT_EQ(turret->targetNode, &node(2)) << "it keeps its target";
    EXPECT_FLOAT_EQ(fc(2).actFirewall, 30 - 2 * (50 * 0.04f));
    fc(1).Stun(1);
    const float before = fc(2).actFirewall;
    Step();
    EXPECT_EQ(fc(2).actFirewall, before) << "a stunned node does not step its Turret";
}

} // namespace
} // namespace zq
