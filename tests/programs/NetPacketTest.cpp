/*
 * Sends pooled packets from an attacker's node to a neutral one and checks when they arrive and
 * what they do there. Send draws a packet of the wanted class from its pool, and ArrivalFrame
 * drives the clock and the packet until it lands. The fight phase decides whether damage counts,
 * while stuns and special arrivals follow their own rules.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "fight/NetFightControls.h"
#include "fight/ReplayRecorder.h"
#include "network/behaviour/FightAffiliation.h"
#include "network/behaviour/NetNodeFightController.h"
#include "platform/scene/Pool.h"
#include "programs/NetPacket.h"
#include "programs/StockFixture.h"

namespace zq {
namespace {

template <class P> SceneObject& MakePacket(SceneObject* parent) {
    SceneObject& o = Engine::createObject("packet", parent);
    o.addComponent<P>();
    return o;
}

class NetPacketTest : public test::StockFixture {
protected:
    void SetUp() override {
        StockFixture::SetUp();
        ReplayRecorder::Reset();
        // The tests start at frame 10, so an arrival frame of 23 means 13 frames of travel.
        ClockTo(10);
        NetFightControls::setFightPhase(NetFightPhase::Brute);
        from = &FightNode(FightAffiliation::Attacker);
        to = &FightNode(FightAffiliation::Neutral);
    }
    template <class P = NetPacket> P& Send(float damage) {
        // Each packet class gets its own pool; from a shared one a request for a Blaster could
        // draw a plain NetPacket, and the cast below would throw std::bad_cast.
        std::string pool = std::string("TestPacket/") + typeid(P).name();
        if (!Pools::hasTemplate(pool)) Pools::registerTemplate(pool, MakePacket<P>);
        NetPacket& p = from->fightCtrl->SendPacketTo(*to, pool, damage, 0.5f, DamageSourceType::SimplePacket, -1);
        return dynamic_cast<P&>(p);
    }
    // Steps the clock until the packet arrives; the frame of its arrival.
    int ArrivalFrame(NetPacket& p) {
        // The clock moves before the packet, which measures its travel by it. The frame limit ends
        // the loop if a packet does not arrive.
        while (p.stillTravelling() && ReplayRecorder::actFrame() < 1000) {
            ReplayRecorder::FUpdate(ReplayRecorder::fixedStep);
            p.FUpdate();
        }
        return ReplayRecorder::actFrame();
    }

    NetNode* from = nullptr;
    NetNode* to = nullptr;
};

TEST_F(NetPacketTest, ArrivesOnceMoreThanItsTravelTimeHasPassed) {
    NetPacket& p = Send(7);
    EXPECT_EQ(p.affiliation, FightAffiliation::Attacker);
    EXPECT_FLOAT_EQ(p.suBufferDamage, 7);
    // 0.48 s after frame 10 is not yet there; 0.52 s is.
    EXPECT_EQ(ArrivalFrame(p), 23);
    EXPECT_FLOAT_EQ(to->fightCtrl->actFirewall, 93);
    EXPECT_FALSE(p.active);
}

TEST_F(NetPacketTest, DeliversOnlyInBrute) {
    NetFightControls::setFightPhase(NetFightPhase::Stealth);
    NetPacket& p = Send(7);
    ArrivalFrame(p);
    EXPECT_FLOAT_EQ(to->fightCtrl->actFirewall, 100);
    EXPECT_FALSE(p.active) << "it returns to its pool all the same";
}

TEST_F(NetPacketTest, ABlasterPacketStunsInEveryPhase) {
    NetFightControls::setFightPhase(NetFightPhase::Viewing);
    auto& p = Send<NetPacket_Blaster>(7);
    p.disableDuration = 2;
    ArrivalFrame(p);
    EXPECT_TRUE(to->fightCtrl->stunned());
    // Outside Brute the stun lands, but the damage of 7 does not.
    EXPECT_FLOAT_EQ(to->fightCtrl->actFirewall, 100);
}

TEST_F(NetPacketTest, ASpecialArrivalReplacesTheDelivery) {
    NetPacket& p = Send(7);
    NetNode* reached = nullptr;
    // The function takes over the arrival: even in Brute the damage of 7 is not applied.
    p.specialPacketArrivalFunc = [&](NetPacket&, NetNode* node) { reached = node; };
    ArrivalFrame(p);
    EXPECT_EQ(reached, to);
    EXPECT_FLOAT_EQ(to->fightCtrl->actFirewall, 100);
}

TEST_F(NetPacketTest, AShockerBoltStunsForItsDamage) {
    // The damage given here serves as the length of the stun and takes nothing off the firewall.
    auto& p = Send<NetPacket_Shocker>(3);
    ArrivalFrame(p);
    EXPECT_FLOAT_EQ(to->fightCtrl->stunDuration, 3);
    EXPECT_FLOAT_EQ(to->fightCtrl->actFirewall, 100);
}

} // namespace
} // namespace zq
