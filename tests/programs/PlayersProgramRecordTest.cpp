/*
 * Checks how a program record is read from its comma-separated string and how its countdowns then
 * change what it reports. The fields used here are the server id first, then from the third on the
 * type, level, compiled copies and countdown. A negative countdown means time still to run: an
 * evolution for an ordinary program, a revival for an AI. Time moves only through step(), and the
 * current scene decides whether an evolution advances.
 */
#include <gtest/gtest.h>

#include "core/util/DelimitedText.h"
#include "programs/StockFixture.h"

namespace zq {
namespace {

using T = NetProgramType;

class PlayersProgramRecordTest : public test::StockFixture {};

TEST_F(PlayersProgramRecordTest, ARecordStringSetsLevelCopiesAndCountdown) {
    PlayersProgramRecord idle("7,0,4,2,5,0");
    EXPECT_EQ(idle.serverId, 7);
    EXPECT_EQ(idle.programType, T::Vir_Shuriken);
    EXPECT_EQ(idle.level(), 2);
    EXPECT_EQ(idle.numberCompiled(), 5);
    EXPECT_FALSE(idle.evolvementInProgress());

    // The string already names the level being evolved to. Until the 600 s are over level() stays
    // one below levelRaw(), so 2 is reported as 1.
    PlayersProgramRecord evolving("7,0,4,2,5,-600");
    EXPECT_EQ(evolving.level(), 1);
    EXPECT_EQ(evolving.levelRaw(), 2);
    EXPECT_TRUE(evolving.evolvementInProgress());
    step(300);
    EXPECT_NEAR(evolving.evolvementProgress(), 0.5f, 1e-3);
    step(300.5);
    EXPECT_EQ(evolving.level(), 2);
    EXPECT_FLOAT_EQ(evolving.evolvementProgress(), 1);
}

TEST_F(PlayersProgramRecordTest, OutsideAdministrationAnEvolutionStandsStill) {
    PlayersProgramRecord evolving("7,0,4,2,5,-600");
    // 700 s would be enough to finish the 600 s evolution, yet the full time is still left.
    enterScene(SceneType::World);
    step(700);
    EXPECT_EQ(evolving.level(), 1);
    EXPECT_FLOAT_EQ(evolving.evolveTime(), 600);
}

TEST_F(PlayersProgramRecordTest, AnAiRecordCountsItsCopyOnlyWhenSetReady) {
    PlayersProgramRecord ai("9,0,22,1,1,-30");
    EXPECT_FALSE(ai.aiReady());
    EXPECT_EQ(ai.numberCompiled(), 0);
    EXPECT_EQ(ai.level(), 1) << "an AI record never fights a level lower";
    // The countdown running out makes the AI ready but does not add the copy. Only
    // setAiReviveTime(0) turns the count from 0 to 1.
    step(30.5);
    EXPECT_TRUE(ai.aiReady());
    EXPECT_EQ(ai.numberCompiled(), 0);
    ai.setAiReviveTime(0);
    EXPECT_EQ(ai.numberCompiled(), 1);
    EXPECT_EQ(ai.numberToRemove(), 0);
}

TEST_F(PlayersProgramRecordTest, MalformedRecordsAreRefusedWhole) {
    PlayersProgramRecord record("7,0,4,1,3,0");
    // Besides broken fields, the list holds well-formed numbers that are out of range: type 99,
    // level 3 where the top is 2, and level -1. The record keeps its 3 copies and its type after
    // each, so nothing may be stored before the whole string is accepted.
    for (const char* bad : {"7,0,4", "7,0,4,2,x,0", "", "7,0,99,1,0,0", "7,0,4,3,0,0", "7,0,4,-1,0,0"}) {
        EXPECT_THROW(record.Set(bad), ParseError) << bad;
        EXPECT_EQ(record.numberCompiled(), 3) << bad;
        EXPECT_EQ(record.programType, T::Vir_Shuriken) << bad;
    }
    // Level 0 is a record the server may hold; the program is simply not owned for compiling.
    record.Set("7,0,4,0,0,0");
    EXPECT_EQ(record.level(), 0);
    EXPECT_FLOAT_EQ(record.GetCompilationTimeForOneItem(), 0);
}

TEST_F(PlayersProgramRecordTest, UpgradeAndRevive) {
    PlayerInfo::setExperience(0);
    PlayersProgramRecord record("7,0,4,1,0,0");
    // Raw level and experience change at once, while level() waits for the countdown. The two
    // later calls change neither, so the 10 points are credited once.
    record.Upgrade();
    EXPECT_EQ(record.levelRaw(), 2);
    EXPECT_EQ(record.level(), 1);
    EXPECT_FLOAT_EQ(record.evolveTime(), 600);
    EXPECT_EQ(PlayerInfo::experience(), 10);
    record.Upgrade(); // evolving: nothing
    EXPECT_EQ(record.levelRaw(), 2);
    record.setEvolveTime(0);
    record.Upgrade(); // at the top: nothing
    EXPECT_EQ(record.levelRaw(), 2);
    EXPECT_EQ(PlayerInfo::experience(), 10);

    PlayersProgramRecord lost("9,0,22,1,0,0");
    // Reviving starts a countdown of one compile time and adds no copy yet.
    lost.Revive();
    EXPECT_EQ(lost.numberCompiled(), 0);
    EXPECT_NEAR(lost.aiReviveTime(), compileTime, 1e-3);
    lost.setNumberCompiled(5);
    lost.Revive(); // reviving: nothing
    EXPECT_NEAR(lost.aiReviveTime(), compileTime, 1e-3);
}

TEST_F(PlayersProgramRecordTest, DeletionMarksAreCappedByTheCompiledCopies) {
    PlayersProgramRecord record("7,0,4,1,4,0");
    record.setNumberToRemove(9);
    EXPECT_EQ(record.numberToRemove(), 4);
    // Lowering the copies also pulls the marks down, from 4 to 2, so there are never more marks
    // than copies.
    record.setNumberCompiled(2);
    EXPECT_EQ(record.numberToRemove(), 2);
}

TEST_F(PlayersProgramRecordTest, AStockRecordOfAnUnknownTypeIsSkipped) {
    std::string worms = "3,0,5,1,4,0", unknown = "8,0,99,1,7,0";
    NetProgramManager::AddProgramRecord(T::Vir_Worms, &worms);
    // The call hands back the Worms record already in stock, still with its 4 copies; the 7 of the
    // unknown type are not taken over.
    EXPECT_EQ(NetProgramManager::AddProgramRecord(T::Vir_Worms, &unknown)->numberCompiled(), 4);
    EXPECT_EQ(NetProgramManager::GetAllProgramRecords().size(), 1u);
}

} // namespace
} // namespace zq
