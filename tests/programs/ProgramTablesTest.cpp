/*
 * Feeds hand-written program tables through the settings loader and checks the columns, level
 * counts and statistics that come out. Load saves a table text and returns the settings read from
 * it; the expectations then look at the settings of one type or at the helpers built on them.
 * Level n is stored at index n - 1 of each column. The id mapping is tested apart, since it needs
 * no table.
 */
#include <gtest/gtest.h>

#include "core/state/Persistence.h"
#include "network/tables/NetNodeType.h"
#include "programs/NetProgramSettings.h"
#include "programs/NetProgramType.h"
#include "programs/ProgramTables.h"
#include "support/CoreFixture.h"

namespace zq {
namespace {

using T = NetProgramType;
using test::LevelColumns;
using test::LevelRecord;
using test::ProgramTable;
using test::TypeRecord;

class ProgramTablesTest : public test::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        enterScene(SceneType::Administration);
    }
    // The table must be saved before CheckInstance, which returns the shared settings rather than
    // a copy, hence the references in the tests.
    NetProgramSettings& Load(const std::string& table) {
        Persistence::SaveProgramTypes(7, table);
        return NetProgramSettings::CheckInstance();
    }
};

TEST(ProgramTypesTest, ServerIdsMapBothWays) {
    NetProgramType type = T::Empty;
    // An id without a type returns false but still writes Vir_Worms to the output, so a caller
    // must look at the result and not at the type alone.
    EXPECT_FALSE(NetProgramTypeUtils::GetNetProgramTypeById(2, type));
    EXPECT_EQ(type, T::Vir_Worms);
    EXPECT_TRUE(NetProgramTypeUtils::GetNetProgramTypeById(16, type));
    EXPECT_EQ(type, T::Sec_CodeGate);
    EXPECT_EQ(NetProgramTypeUtils::GetNetProgramTypeId(T::Sec_Turret), 17);
    EXPECT_THROW(NetProgramTypeUtils::GetNetProgramTypeId(T::Sec_GuardianIce), std::logic_error);
    // Every type with a server id comes back from it.
    for (int v = 1; v <= 23; ++v) {
        auto t = static_cast<T>(v);
        if (t == T::Sec_GuardianIce) continue;
        ASSERT_TRUE(NetProgramTypeUtils::GetNetProgramTypeById(NetProgramTypeUtils::GetNetProgramTypeId(t), type));
        EXPECT_EQ(type, t);
    }
    EXPECT_EQ(NetProgramTypeMethods::AssociatedAiNodeType(T::Vir_Worms), NetNodeType::Nonexistent);
    EXPECT_EQ(NetProgramTypeMethods::AssociatedAiNodeType(T::AI_Stealth), NetNodeType::AIStealth);
    EXPECT_EQ(NetProgramTypeMethods::GetProgramCategory(T::DVir_DataLeech), NetProgramCategory::NetDiscreetVirus);
    EXPECT_EQ(NetProgramTypeMethods::DefaultPriority(T::Vir_Protector), 52);
}

TEST_F(ProgramTablesTest, LevelsAreReadFromTheLastRecordAndGapsHoldZero) {
    LevelColumns l1, l3;
    l1.strength = 11;
    l3.strength = 33;
    l3.extra = {70, 80, 0, 0};
    // Two records, for levels 1 and 3, give columns of three entries; level 2 has no record and
    // holds 0. The first two extras are this type's duplication and move times, so 70 and 80 end
    // up at index 2.
    auto& s = Load(ProgramTable({TypeRecord(5)}, {LevelRecord(5, 1, l1), LevelRecord(5, 3, l3)}));
    const auto& worms = s.virProps_Worms_Inspector;
    EXPECT_EQ(worms.levelCount(), 3);
    EXPECT_EQ(worms.strength, (std::vector<int>{11, 0, 33}));
    EXPECT_EQ(worms.duplicationTime_I, (std::vector<int>{0, 0, 70}));
    EXPECT_EQ(worms.moveTime_I, (std::vector<int>{0, 0, 80}));
    EXPECT_EQ(NetProgramTypeMethods::GetProgramProperties(T::Vir_Worms), &worms);
    // The question is whether a level above the given one exists: with three levels, 2 has one and
    // 3 does not.
    EXPECT_TRUE(NetProgramTypeMethods::HasHigherLevel(T::Vir_Worms, 2));
    EXPECT_FALSE(NetProgramTypeMethods::HasHigherLevel(T::Vir_Worms, 3));
}

TEST_F(ProgramTablesTest, OfTwoRecordsOfOneLevelTheEarlierWins) {
    LevelColumns first, second;
    first.strength = 1;
    second.strength = 2;
    // Both records name level 1, so the column has one entry and the strength stays 1, not 2.
    auto& s = Load(ProgramTable({}, {LevelRecord(4, 1, first), LevelRecord(4, 1, second)}));
    EXPECT_EQ(s.virProps_Shuriken_Inspector.strength, std::vector<int>{1});
}

TEST_F(ProgramTablesTest, BadRecordsAreSkipped) {
    LevelColumns good;
    good.strength = 9;
    auto& s = Load(ProgramTable({"", "x", "99,a,b,c,d,e,f,", "zz,a"},
                                {
                                    "1",                                   // too short to be a record
                                    "0,6,2,1,1,1,1",                       // too few fields
                                    LevelRecord(6, 0),                     // level 0 names no column entry
                                    LevelRecord(6, -3),                    // nor does a negative one
                                    LevelRecord(99, 5),                    // a type the client does not know
                                    "0,6,4,x,1,1,1,1,1,1,1,1,1,1,1,1,1,1", // not a number
                                    LevelRecord(6, 1, good),
                                }));
    // The broken records name levels 2 and 4 of this same type. A count of 1 shows that they did
    // not lengthen the columns either, and the good record is still read.
    const auto& blaster = s.virProps_Blaster_Inspector;
    EXPECT_EQ(blaster.levelCount(), 1);
    EXPECT_EQ(blaster.strength, std::vector<int>{9});
}

TEST_F(ProgramTablesTest, RequiredProgramsAndEvolverLevels) {
    LevelColumns l2;
    l2.evolverLevel = 3;
    // The required ids are separated by the character \x01. The literal is split in two because a
    // hex escape takes in every hex digit that follows, so "\x0115" would be read as one escape.
    // In the list for type 8 the next character is x, which ends the escape by itself.
    auto& s = Load(ProgramTable({TypeRecord(6, "13\x01"
                                               "15"),
                                 TypeRecord(7, ""), TypeRecord(8, "4\x01x")},
                                {LevelRecord(6, 1), LevelRecord(6, 2, l2)}));
    // The required programs are kept as plain server ids in the order of the list.
    EXPECT_EQ(s.virProps_Blaster_Inspector.requiredPrograms, (std::vector<int>{13, 15}));
    // One entry per level: level 1 uses the default of 1 from LevelColumns, level 2 the 3 set
    // above.
    EXPECT_EQ(s.virProps_Blaster_Inspector.evolverLevelPrerequisites, (std::vector<int>{1, 3}));
    EXPECT_TRUE(s.virProps_Shock_Inspector.requiredPrograms.empty());
    // A list that is not numbers leaves the type without requirements rather than with half of them.
    EXPECT_TRUE(s.dvirProps_DataLeech_Inspector.requiredPrograms.empty());
    // Nothing the player lacks is required, so the dependencies hold.
    EXPECT_TRUE(s.virProps_Shock_Inspector.HierarchicalDependenciesSatisfiedForLevel(1));
}

TEST_F(ProgramTablesTest, TheStealthAiReadsItsFourExtraColumns) {
    LevelColumns c;
    // The four extras are read in this order: lifetime 300, range 2, visibility while installing
    // 40, visibility while wraithing 90.
    c.extra = {300, 2, 40, 90};
    c.shotDelay_I = 45;
    auto& s = Load(ProgramTable({}, {LevelRecord(24, 1, c)}));
    const auto& ai = s.aiProps_Stealth_Inspector;
    EXPECT_EQ(ai.attackersAiLifetime_I, std::vector<int>{300});
    EXPECT_EQ(ai.range, std::vector<int>{2});
    EXPECT_EQ(ai.visibility_install, std::vector<int>{40});
    EXPECT_EQ(ai.visibility_wraithing, std::vector<int>{90});

    auto stats = NetProgramTypeMethods::GetProgramStats(T::AI_Stealth);
    ASSERT_EQ(stats.statNames.size(), 6u);
    // The row holds the raw column and leaves the scaling to its factor: 45 * 0.1 shows as 4.5.
    EXPECT_EQ(stats.statValues[3], std::vector<int>{45});
    EXPECT_FLOAT_EQ(stats.multiplyKoefs[3], 0.1f);
    EXPECT_EQ(stats.suffixes[4], "#");
}

TEST_F(ProgramTablesTest, StatisticsRowsByType) {
    LevelColumns c;
    c.extra = {25, 0, 0, 0};
    Load(ProgramTable({}, {LevelRecord(5, 1, c), LevelRecord(23, 1, c)}));
    // A Sentry has no statistics rows at all, and its lists are empty together.
    auto sentry = NetProgramTypeMethods::GetProgramStats(T::Sec_Sentry);
    EXPECT_TRUE(sentry.statNames.empty() && sentry.statValues.empty() && sentry.suffixes.empty());

    auto defensive = NetProgramTypeMethods::GetProgramStats(T::AI_Defensive);
    ASSERT_EQ(defensive.statIconNames.size(), 5u);
    EXPECT_EQ(defensive.statIconNames[2], "");
    EXPECT_EQ(defensive.suffixes[3], "#");

    // The 25 in row 1 is the first extra column, the one read as duplication time above. Names,
    // icons, values and suffixes are parallel lists, so an index means the same row in each.
    auto worms = NetProgramTypeMethods::GetProgramStats(T::Vir_Worms);
    ASSERT_EQ(worms.statIconNames.size(), 6u);
    EXPECT_EQ(worms.statIconNames[1], "program_stats_regeneration");
    EXPECT_EQ(worms.statValues[1], std::vector<int>{25});
    EXPECT_EQ(worms.statIconNames[5], "program_stats_compilation_cost");
    EXPECT_TRUE(worms.perLevelMultiplyKoefs.empty());
}

} // namespace
} // namespace zq
