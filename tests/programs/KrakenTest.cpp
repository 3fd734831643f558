/*
 * Follows Krakens along a chain of nodes from two Connections towards the Core, in steps of 0.04
 * s. A Kraken burns its successor through a tentacle; once that node is captured, it sends a
 * packet that grows a Kraken there or strengthens the one present. Captures and losses act inside
 * the Side call, packets and tentacles need steps.
 */
#include <gtest/gtest.h>

#include "network/behaviour/NetNodeFightController.h"
#include "programs/ProgramFight.h"
#include "programs/viruses/NetVirusIndicator_Kraken.h"
#include "programs/viruses/NetVirus_Kraken.h"

namespace zq {
namespace {

using A = FightAffiliation;
using T = NetProgramType;
namespace NodeId = test::NodeId;
namespace ProgramId = test::ProgramId;

class KrakenTest : public test::ProgramFight {
protected:
    void SetUp() override {
        ProgramFight::SetUp();
        // Stretch 1 s, expansion 0.2 s, 10 damage a second per Connection, installed in 0.1 s.
        UsePrograms(
            {{ProgramId::Kraken, {.installTime_I = 1, .shotDelay_I = 10, .strength = 10, .extra = {0, 2, 0, 0}}},
             {ProgramId::Worms, {.installTime_I = 1, .shotDelay_I = 5, .strength = 1, .extra = {100, 10, 0, 0}}}});
        // Connections 1 and 5 -> Farm 2 -> Farm 3 -> Core 4.
        Build({N(1, NodeId::Connection), N(2, NodeId::Farm), N(3, NodeId::Farm), N(4, NodeId::Core),
               N(5, NodeId::Connection)},
              {{0, 1}, {1, 2}, {2, 3}, {4, 1}});
        Phase(NetFightPhase::Brute);
    }
    static std::shared_ptr<NetVirus_Kraken> KrakenOn(int id) { return First<NetVirus_Kraken>(id); }
};

TEST_F(KrakenTest, ItBurnsItsSuccessorOnlyOnceItsTentacleIsStretched) {
    auto kraken = std::dynamic_pointer_cast<NetVirus_Kraken>(Install(T::Vir_Kraken, 1));
    ASSERT_TRUE(kraken);
    Steps(3);
    ASSERT_EQ(kraken->state(), NetProgramState::Running);
    EXPECT_EQ(kraken->successor, &node(2));
    ASSERT_EQ(kraken->indicators.size(), 1u);
    // The tentacle stretches from the step that makes it: 25 steps of 0.04 reach 1.
    Steps(23);
    // The step that ended the installation also made the tentacle, so it has stretched for 24
    // steps, 0.96 s. The next one reaches 1 s and burns at once.
    EXPECT_EQ(fc(2).actFirewall, 100.0f) << "no damage while stretching";
    EXPECT_FALSE(kraken->indicators[0]->isStretchedAndReadyToAttack());
    Step();
    EXPECT_TRUE(kraken->indicators[0]->isStretchedAndReadyToAttack());
    EXPECT_FLOAT_EQ(fc(2).actFirewall, 100.0f - 10 * 0.04f);
}

TEST_F(KrakenTest, ACapturedSuccessorGrowsAKrakenThatCarriesTheConnections) {
    auto first = std::dynamic_pointer_cast<NetVirus_Kraken>(Install(T::Vir_Kraken, 1));
    ASSERT_TRUE(first);
    Steps(3);
    Side(2, A::Attacker);
    EXPECT_EQ(first->state(), NetProgramState::Suspended);
    // The Kraken stops and sends its packet before another step runs.
    EXPECT_EQ(Travelling(), 1) << "an expansion packet to the captured successor";
    Steps(6);
    auto grown = KrakenOn(2);
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown->krakenStrength(), 1);
    Step();
    EXPECT_EQ(grown->state(), NetProgramState::Running) << "off a Connection it installs in its node's next step";
    EXPECT_EQ(grown->successor, &node(3));
    // A second Connection's Kraken merges into the one on the Farm: strength 2.
    ASSERT_TRUE(Install(T::Vir_Kraken, 5));
    // 3 steps install it. Node 2 is already captured, so it expands without burning, and 7 steps,
    // 0.28 s, cover the packet's 0.2 s.
    Steps(3 + 7);
    EXPECT_EQ(grown->krakenStrength(), 2);
    EXPECT_FLOAT_EQ(grown->damagePerSecond(), 20);
    // Losing one Connection strips it from every Kraken further down.
    Side(5, A::Defender);
    // Strength counts the linked Connections, so it falls from 2 to 1 while the link to node 1
    // stays.
    EXPECT_EQ(grown->krakenStrength(), 1);
    EXPECT_TRUE(grown->Links(&node(1)));
}

TEST_F(KrakenTest, AnExpansionEvictsAWormsFromAFullSuccessor) {
    Side(2, A::Attacker);
    // Three Worms take all the slots of node 2, so the Kraken gets in only by pushing one out, and
    // the count stays at 3.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Install(T::Vir_Worms, 2));
    ASSERT_TRUE(Install(T::Vir_Kraken, 1));
    Steps(3 + 7);
    EXPECT_NE(KrakenOn(2), nullptr);
    EXPECT_EQ(fc(2).installedPrograms.size(), 3u);
}

} // namespace
} // namespace zq
