// The programs a defender's node brings into a fight, and when it gets them back.
#include <gtest/gtest.h>

#include "fight/AttackInfo.h"
#include "network/behaviour/NetNodeFightController.h"
#include "programs/ProgramFight.h"

namespace zq {
namespace {

using A = FightAffiliation;
using T = NetProgramType;
namespace NodeId = test::NodeId;
namespace ProgramId = test::ProgramId;

class NodeOwnProgramsTest : public test::ProgramFight {
protected:
    void SetUp() override {
        ProgramFight::SetUp();
        UsePrograms({{ProgramId::Sentry, {}}, {ProgramId::CodeGate, {}}, {ProgramId::Guardian, {}}});
        // Sentry 1, Code Gate 2 and Guardian 4 around Connection 3.
        Build({N(1, NodeId::Sentry),
               N(2, NodeId::CodeGate),
               N(3, NodeId::Connection),
               N(4, NodeId::Guardian),
               {.id = 5, .type = NodeId::Sentry, .level = 1, .buildTime = -60, .builders = 1}},
              {{2, 0}, {2, 1}, {0, 3}, {0, 4}});
    }
    static bool has(int serverId, T type) { return fc(serverId).ProgramPresent(type, 1, 1); }
};

TEST_F(NodeOwnProgramsTest, DefendersBringTheirProgramsFinishedOnly) {
    EXPECT_EQ(fc(1).affiliation, A::Defender);
    EXPECT_TRUE(has(1, T::Sec_Sentry));
    // A Code Gate and a Guardian carry their programs, yet start neutral.
    EXPECT_EQ(fc(2).affiliation, A::Neutral);
    EXPECT_TRUE(has(2, T::Sec_CodeGate));
    EXPECT_EQ(fc(4).affiliation, A::Neutral);
    EXPECT_TRUE(has(4, T::Sec_Guardian));
    // One still being built brings nothing.
    EXPECT_TRUE(fc(5).installedPrograms.empty());
}

TEST_F(NodeOwnProgramsTest, ANodeRetakenByTheDefenderGetsItsProgramBack) {
    Side(1, A::Attacker);
    EXPECT_FALSE(has(1, T::Sec_Sentry));
    Side(1, A::Defender);
    EXPECT_TRUE(has(1, T::Sec_Sentry));

    // Not a Code Gate.
    Side(2, A::Attacker);
    Side(2, A::Defender);
    EXPECT_FALSE(has(2, T::Sec_CodeGate));
}

TEST_F(NodeOwnProgramsTest, AWraithedNodeGetsNothingBackButInOldReplays) {
    Side(1, A::Attacker);
    fc(1).setWraithed(true);
    Side(1, A::Defender);
    EXPECT_FALSE(has(1, T::Sec_Sentry));

    AttackInfo::replayVersion = 1201;
    Side(1, A::Attacker);
    Side(1, A::Defender);
    EXPECT_TRUE(has(1, T::Sec_Sentry));
}

} // namespace
} // namespace zq
