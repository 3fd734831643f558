// A node's fight behaviour: sides at the start, slots, the damage pass, SU-buffer load, stun, and the step order
// of its programs, which replays depend on.
#include <climits>
#include <utility>

#include "NetworkFixture.h"
#include "fight/AttackInfo.h"
#include "fight/NetFightControls.h"
#include "network/behaviour/NetNodeFightController.h"
#include "platform/scene/SceneObject.h"
#include "programs/NetPacket.h"
#include "programs/NetProgram.h"

namespace zq::test {
namespace {

using FA = FightAffiliation;
using P = NetProgramType;

// A program that counts its steps, takes a share of the damage and can be told whether it gives way.
class CountingProgram : public NetProgram {
public:
    CountingProgram(P type, int priority, bool givesWay = true, float absorbs = 0)
        : type_(type)
        , priority_(priority)
        , givesWay_(givesWay)
        , absorbs_(absorbs) {}
    void Init(NetNode& node) override {
        NetProgram::Init(node);
        setState(NetProgramState::Running);
    }
    void FUpdate(float) override {
        ++steps;
        leave();
    }
    float ApplyDamage(float damage, FA, DamageSourceType) override {
        seen += damage;
        leave();
        return damage * (1 - absorbs_);
    }
    void Uninstall() override {
        ++uninstalls;
        NetProgram::Uninstall();
    }
    P GetProgramType() const override { return type_; }
    int GetProgramPriority() const override { return priority_; }
    bool CanBeOverwrittenBy(const NetProgram&) const override { return givesWay_; }
    float GetInstallTime() const override { return 1; }
    std::string GetSpriteName() const override { return "test"; }

    int steps = 0, uninstalls = 0;
    float seen = 0;
    // When set, the program leaves this node the next time it is stepped or hit.
    NetNodeFightController* leaveFrom = nullptr;

private:
    void leave() {
        if (auto* from = std::exchange(leaveFrom, nullptr)) from->UninstallProgram(this);
    }

    P type_;
    int priority_;
    bool givesWay_;
    float absorbs_;
};

std::shared_ptr<CountingProgram> program(P type, int priority = 5, bool givesWay = true, float absorbs = 0) {
    return std::make_shared<CountingProgram>(type, priority, givesWay, absorbs);
}

class FightControllerTest : public NetworkFixture {
protected:
    void SetUp() override {
        NetworkFixture::SetUp();
        // Connection 2 - Core 1 - Farm 3 (firewall 80, 4 per second, SU buffer 15, 2 slots), Core - Sentry 5.
        build(SceneType::Fight,
              {{1, TypeId::Core},
               {2, TypeId::Connection},
               {3, TypeId::Farm},
               {5, TypeId::Sentry},
               {6, TypeId::Database, 1, -30, 1}},
              {{0, 1}, {0, 2}, {0, 3}, {0, 4}});
        NetFightControls::setFightPhase(NetFightPhase::Brute);
    }
    static NetNodeFightController& fc(int serverId) { return *node(serverId).fightCtrl; }
};

TEST_F(FightControllerTest, SidesAndValuesAtTheStart) {
    EXPECT_EQ(fc(2).affiliation, FA::Attacker);
    EXPECT_TRUE(fc(2).stealthAccess());
    EXPECT_EQ(fc(5).affiliation, FA::Defender);
    EXPECT_EQ(fc(1).affiliation, FA::Neutral);
    EXPECT_FALSE(fc(1).stealthAccess());
    NetNodeFightController& farm = fc(3);
    EXPECT_FLOAT_EQ(farm.maxFirewall, 80);
    EXPECT_FLOAT_EQ(farm.actFirewall, 80);
    EXPECT_FLOAT_EQ(farm.firewallRegenSpeed, 4);
    EXPECT_FLOAT_EQ(farm.suLoadBufferSize, 15);
    EXPECT_EQ(farm.numberOfSlots, 2);
    // A node under construction defends nothing and does not regenerate.
    EXPECT_TRUE(fc(6).defenderDisabled());
    fc(6).actFirewall = 10;
    fc(6).FUpdate(1);
    EXPECT_FLOAT_EQ(fc(6).actFirewall, 10);
    farm.actFirewall = 10;
    farm.FUpdate(1);
    EXPECT_FLOAT_EQ(farm.actFirewall, 14);
}

TEST_F(FightControllerTest, FullSlotsGiveWayToTheFirstOfTheLowestPriority) {
    NetNodeFightController& farm = fc(3);
    farm.SetAffiliation(FA::Attacker);
    auto a = program(P::Vir_Blaster, 3), b = program(P::Vir_Blaster, 3), c = program(P::Vir_Blaster, 1);
    EXPECT_TRUE(farm.InstallProgram(a));
    EXPECT_TRUE(farm.InstallProgram(b));
    EXPECT_TRUE(farm.InstallProgram(c));
    ASSERT_EQ(farm.installedPrograms.size(), 2u);
    EXPECT_EQ(a->uninstalls, 1);
    EXPECT_EQ(b->uninstalls, 0);
    // Sorted by priority, then by install order.
    EXPECT_EQ(farm.installedPrograms[0], c);
    EXPECT_EQ(farm.installedPrograms[1], b);

    // Programs that do not give way: the newcomer is refused, installed or moved in.
    farm.installedPrograms.clear();
    farm.InstallProgram(program(P::Vir_Blaster, 9, false));
    farm.InstallProgram(program(P::Vir_Blaster, 2, false));
    auto refused = program(P::Vir_Blaster);
    EXPECT_FALSE(farm.InstallProgram(refused));
    EXPECT_FALSE(farm.MoveProgram(refused, &node(1)));
    EXPECT_FALSE(farm.MoveProgram(farm.installedPrograms[0], nullptr)); // already here
    farm.UninstallProgramAt(7);                                         // outside the list: nothing
    EXPECT_EQ(farm.installedPrograms.size(), 2u);
}

TEST_F(FightControllerTest, DamagePassesTheProgramsBeforeTheFirewall) {
    NetNodeFightController& farm = fc(3);
    auto shield = program(P::Sec_Guardian, 1, true, 0.5f);
    farm.InstallProgram(shield);
    farm.ApplyDamage(20, FA::Attacker, DamageSourceType::DirectDamage);
    EXPECT_FLOAT_EQ(shield->seen, 20);
    EXPECT_FLOAT_EQ(farm.actFirewall, 70);
    // The defender's damage and a code gate cracker reach the programs only.
    farm.ApplyDamage(20, FA::Defender, DamageSourceType::DirectDamage);
    farm.ApplyDamage(20, FA::Attacker, DamageSourceType::CodeGateCracker);
    EXPECT_FLOAT_EQ(shield->seen, 60);
    EXPECT_FLOAT_EQ(farm.actFirewall, 70);
    // Healing: the attacker cannot heal a node it does not hold; the defender heals up to the maximum.
    farm.ApplyDamage(-5, FA::Attacker, DamageSourceType::HealingPacket);
    EXPECT_FLOAT_EQ(farm.actFirewall, 70);
    farm.ApplyDamage(-50, FA::Defender, DamageSourceType::HealingPacket);
    EXPECT_FLOAT_EQ(farm.actFirewall, 80);
    // Exactly down to 0: taken, with a full firewall, and the defender's program leaves.
    farm.ApplyDamage(160, FA::Attacker, DamageSourceType::DirectDamage);
    EXPECT_EQ(farm.affiliation, FA::Attacker);
    EXPECT_FLOAT_EQ(farm.actFirewall, 80);
    EXPECT_TRUE(farm.installedPrograms.empty());
    EXPECT_EQ(shield->uninstalls, 1);
}

TEST_F(FightControllerTest, AProgramThatLeavesHandsItsTurnToTheOneInItsPlace) {
    NetNodeFightController& farm = fc(3);
    auto leaving = program(P::Sec_Guardian, 1, true, 0.5f), next = program(P::Sec_Guardian, 2),
         last = program(P::Sec_Guardian, 3);
    for (auto& p : {leaving, next, last})
        farm.InstallProgram(p);
    // The damage pass asks the program that moved into the leaver's place next, with what the leaver let pass.
    leaving->leaveFrom = &farm;
    farm.ApplyDamage(20, FA::Attacker, DamageSourceType::DirectDamage);
    EXPECT_FLOAT_EQ(next->seen, 10);
    EXPECT_FLOAT_EQ(last->seen, 10);
    EXPECT_FLOAT_EQ(farm.actFirewall, 70);
    // The step goes on to the next place, so the program that moved up misses this step.
    next->leaveFrom = &farm;
    farm.FUpdate(0.04f);
    EXPECT_EQ(next->steps, 1);
    EXPECT_EQ(last->steps, 0);
    farm.FUpdate(0.04f);
    EXPECT_EQ(last->steps, 1);
}

TEST_F(FightControllerTest, DefenderPacketsFillTheBufferOfANeutralNode) {
    NetNodeFightController& farm = fc(3);
    auto virus = program(P::Vir_Blaster);
    farm.InstallProgram(virus);
    farm.Stun(10);
    SceneObject& o = Engine::createObject("Packet");
    NetPacket& packet = o.addComponent<NetPacket>();
    packet.affiliation = FA::Defender;
    packet.damageSourceType = DamageSourceType::SimplePacket;
    packet.suBufferDamage = 7.5f;
    farm.PacketArrived(packet);
    EXPECT_EQ(farm.affiliation, FA::Neutral);
    farm.PacketArrived(packet);
    EXPECT_EQ(farm.affiliation, FA::Defender);
    // Taken by the buffer, it keeps its programs and its stun.
    EXPECT_EQ(farm.installedPrograms.size(), 1u);
    EXPECT_TRUE(farm.stunned());
    // Other packets are damage.
    packet.affiliation = FA::Attacker;
    packet.damage = 30;
    farm.PacketArrived(packet);
    EXPECT_FLOAT_EQ(farm.actFirewall, 50);
}

TEST_F(FightControllerTest, AStunOnAnAttackerNodeEndsAtItsNextStep) {
    fc(3).SetAffiliation(FA::Attacker);
    fc(3).Stun(5);
    EXPECT_TRUE(fc(3).stunned());
    fc(3).FUpdate(0.04f);
    EXPECT_FALSE(fc(3).stunned());

    fc(1).Stun(0.05f);
    fc(1).FUpdate(0.04f);
    EXPECT_TRUE(fc(1).stunned());
    fc(1).FUpdate(0.04f);
    EXPECT_FALSE(fc(1).stunned());
}

TEST_F(FightControllerTest, ADisabledDefenderStepsOnlyItsMovingPrograms) {
    NetNodeFightController& sentry = fc(5);
    sentry.installedPrograms.clear();
    auto running = program(P::Sec_Sentry, 1), moving = program(P::Sec_Sentry, 2);
    sentry.InstallProgram(running);
    sentry.InstallProgram(moving);
    moving->setState(NetProgramState::Moving);
    sentry.Stun(10);
    sentry.FUpdate(0.04f);
    EXPECT_EQ(running->steps, 0);
    EXPECT_EQ(moving->steps, 2);

    auto third = program(P::Sec_BlackIce, 3);
    sentry.InstallProgram(third);
    sentry.FUpdate(0.04f);
    EXPECT_EQ(moving->steps, 5);
    EXPECT_EQ(third->steps, 0);

    // Guardian Ice is stepped all the same.
    auto ice = program(P::Sec_GuardianIce, 4);
    sentry.InstallProgram(ice);
    sentry.FUpdate(0.04f);
    EXPECT_EQ(ice->steps, 1);

    NetFightControls::setFightPhase(NetFightPhase::Ended);
    sentry.FUpdate(0.04f);
    EXPECT_EQ(ice->steps, 1);
}

TEST_F(FightControllerTest, OwnProgramsComeBackWhenTheNodeTurnsDefenderUnlessWraithed) {
    // Older replays were recorded when a wraithed node got its program back all the same.
    struct Case {
        int replayVersion;
        bool wraithed, sentryBack;
    };
    for (Case c : {Case{1204, false, true}, Case{1204, true, false}, Case{1201, true, true}}) {
        SCOPED_TRACE(testing::Message() << "version " << c.replayVersion << (c.wraithed ? ", wraithed" : ""));
        AttackInfo::replayVersion = c.replayVersion;
        NetNodeFightController& sentry = fc(5);
        sentry.setWraithed(false);
        sentry.SetAffiliation(FA::Defender);
        ASSERT_TRUE(sentry.SecurityPresent(P::Sec_Sentry, 1, 1));
        sentry.SetAffiliation(FA::Attacker);
        EXPECT_FALSE(sentry.ProgramPresent(P::Sec_Sentry, 1, INT_MAX));
        sentry.setWraithed(c.wraithed);
        sentry.SetAffiliation(FA::Defender);
        EXPECT_EQ(sentry.SecurityPresent(P::Sec_Sentry, 1, 1), c.sentryBack);
    }
}

TEST_F(FightControllerTest, UnfriendlyProgramsLeaveWhenTheSideChanges) {
    NetNodeFightController& farm = fc(3);
    auto security = program(P::Sec_Sentry, 1), virus = program(P::Vir_Blaster, 2),
         leech = program(P::DVir_DataLeech, 3);
    farm.InstallProgram(security);
    farm.InstallProgram(virus);
    farm.InstallProgram(leech);
    farm.UninstallAllUnfriendlyPrograms();
    ASSERT_EQ(farm.installedPrograms.size(), 1u);
    EXPECT_EQ(farm.installedPrograms[0], security);
    farm.SetAffiliation(FA::Attacker);
    EXPECT_TRUE(farm.installedPrograms.empty());
    EXPECT_TRUE(fc(1).NodeOfAffiliationNearby(static_cast<int>(FA::Attacker)));
    EXPECT_FALSE(fc(2).UncapturedNodesNearby() == false);
}

} // namespace
} // namespace zq::test
