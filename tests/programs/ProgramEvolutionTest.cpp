/*
 * Pins the order in which the reasons against evolving a program are reported. The test starts
 * without an Evolver and changes one condition at a time, so each answer shows which check comes
 * first.
 */
#include <gtest/gtest.h>

#include "programs/StockFixture.h"

namespace zq {
namespace {

using T = NetProgramType;
using B = ProgramEvolvementBlocker;

class ProgramEvolutionTest : public test::StockFixture {
protected:
    void Own(T type, const char* record) {
        std::string r = record;
        NetProgramManager::AddProgramRecord(type, &r);
    }
    B Blocker(T type) { return NetProgramTypeMethods::GetEvolvementBlocker(type); }
};

TEST_F(ProgramEvolutionTest, TheChecksComeInTheirOrder) {
    Own(T::Vir_Shuriken, "1,0,4,1,0,0");
    Own(T::Vir_Worms, "2,0,5,1,0,0");
    EXPECT_EQ(Blocker(T::Vir_Shuriken), B::EvolverNotBuilt);
    EXPECT_EQ(ProgramEvolvementBlockerMethods::ErrorString(B::EvolverNotBuilt), "");

    NetNode& evolver = AddNode(NetNodeType::Evolver, 1);
    EXPECT_EQ(Blocker(T::Vir_Shuriken), B::None);
    EXPECT_EQ(Blocker(T::Vir_Worms), B::NoHigherLevel);
    // A type not owned yet is checked for its first level.
    EXPECT_EQ(Blocker(T::Vir_Blaster), B::None);

    // Too few B-coins is told before the Evolver's own upgrade.
    evolver.setLevel(2);
    evolver.setBuildTime(100);
    // The Evolver's build time stays at 100 through both checks. Only the coins change, so the
    // switch from LowResources to EvolverUpgrading shows which is tested first.
    PlayerInfo::setCurrency_bitcoins(99);
    EXPECT_EQ(Blocker(T::Vir_Shuriken), B::LowResources);
    PlayerInfo::setCurrency_bitcoins(1000);
    EXPECT_EQ(Blocker(T::Vir_Shuriken), B::EvolverUpgrading);
    evolver.setBuildTime(0);

    // One running evolution blocks every type that could evolve, with a different answer for the
    // type itself. Worms still reports NoHigherLevel, so that check comes before the one for other
    // programs.
    NetProgramManager::GetProgramRecord(T::Vir_Shuriken)->Upgrade();
    EXPECT_EQ(Blocker(T::Vir_Shuriken), B::ThisProgramAlreadyBeingEvolved);
    EXPECT_EQ(Blocker(T::Vir_Blaster), B::SomeProgramAlreadyBeingEvolved);
    EXPECT_EQ(Blocker(T::Vir_Worms), B::NoHigherLevel);
}

} // namespace
} // namespace zq
