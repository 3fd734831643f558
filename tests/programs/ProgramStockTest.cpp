#include <gtest/gtest.h>

#include "core/state/EconomyUtils.h"
#include "programs/StockFixture.h"

namespace zq {
namespace {

using T = NetProgramType;
using B = ProgramCompilationBlocker;

class ProgramStockTest : public test::StockFixture {};

TEST_F(ProgramStockTest, CopiesAreCompiledTypeByTypeInQueueOrder) {
    OwnTwoTypes();
    Compile(T::Vir_Shuriken, 3);
    Compile(T::Vir_Worms, 1);
    EXPECT_EQ(TaskTimes(), (std::vector<float>{60, 60}));
    ASSERT_EQ(NetProgramManager::GetCompilationQueues().size(), 2u);
    EXPECT_EQ(Queued(T::Vir_Shuriken), 1);
    EXPECT_EQ(Queued(T::Vir_Worms), 1);
    EXPECT_FLOAT_EQ(NetProgramManager::remainingCompilationTime(), 120);
    // A copy of a type still queued joins its place, ahead of the later type.
    Compile(T::Vir_Shuriken, 1);
    EXPECT_EQ(NetProgramManager::GetCompilationQueues().front()->programType, T::Vir_Shuriken);
    EXPECT_EQ(Queued(T::Vir_Shuriken), 2);
    EXPECT_EQ(NetProgramManager::GetTaskForThread(1)->item1->programType, T::Vir_Shuriken);
    EXPECT_EQ(NetProgramManager::GetTaskForThread(2), nullptr);
}

TEST_F(ProgramStockTest, AFinishedCopyIsCountedOnceAndItsOvershootCarriesOver) {
    OwnTwoTypes();
    Compile(T::Vir_Shuriken, 2);
    Compile(T::Vir_Worms, 2);
    step(60.3);
    EXPECT_EQ(Compiled(T::Vir_Shuriken), 2);
    auto times = TaskTimes();
    ASSERT_EQ(times.size(), 2u);
    EXPECT_NEAR(times[0], 59.7f, 1e-3);
    EXPECT_EQ(NetProgramManager::GetTaskForThread(0)->item1->programType, T::Vir_Worms);
    // Further refreshes find nothing new to count.
    NetProgramManager::ProgramsStatusChanged();
    NetProgramManager::ProgramsStatusChanged();
    EXPECT_EQ(Compiled(T::Vir_Shuriken), 2);
    EXPECT_EQ(Compiled(T::Vir_Worms), 0);
}

TEST_F(ProgramStockTest, ALongPauseIsWorkedOffOneCopyPerThreadAndFrame) {
    OwnTwoTypes();
    Compile(T::Vir_Shuriken, 5);
    step(1000);
    EXPECT_EQ(Compiled(T::Vir_Shuriken), 2);
    step(0.01);
    EXPECT_EQ(Compiled(T::Vir_Shuriken), 4);
    step(0.01);
    EXPECT_EQ(Compiled(T::Vir_Shuriken), 5);
    EXPECT_TRUE(NetProgramManager::GetActiveCompilationTasks().empty());
    EXPECT_TRUE(NetProgramManager::GetCompilationQueues().empty());
}

TEST_F(ProgramStockTest, OverdueCopiesCountWhenTheStockIsRefreshedBeforeTheNextFrame) {
    OwnTwoTypes();
    Compile(T::Vir_Shuriken, 5);
    step(1000);
    ASSERT_EQ(Compiled(T::Vir_Shuriken), 2);
    // The two copies handed on are already overdue; a refresh (a window, a reply) before the next frame meets them.
    NetProgramManager::ProgramsStatusChanged();
    EXPECT_EQ(Compiled(T::Vir_Shuriken), 4);
    // A reply's running copy that the server has compiled for longer than a copy takes is done too.
    CompilationServerHandler::suppressQueueSynchs = true;
    NetProgramManager::AddQueueInfo("5,1,70");
    EXPECT_EQ(Compiled(T::Vir_Worms), 1);
    EXPECT_EQ(Compiled(T::Vir_Shuriken), 5);
    EXPECT_TRUE(NetProgramManager::GetActiveCompilationTasks().empty());
}

TEST_F(ProgramStockTest, CancelTakesAQueuedCopyFirstThenTheLongestCompilingOne) {
    OwnTwoTypes();
    Compile(T::Vir_Shuriken, 3);
    Compile(T::Vir_Worms, 1);
    int coins = PlayerInfo::currency_bitcoins();
    ASSERT_TRUE(NetProgramManager::TryCancelProgramCompilation(T::Vir_Shuriken));
    EXPECT_EQ(Queued(T::Vir_Shuriken), 0);
    EXPECT_EQ(TaskTimes().size(), 2u);
    EXPECT_EQ(PlayerInfo::currency_bitcoins(), coins + compilePrice);

    // Now only compiling copies of the type are left; one with 5 s or less cannot go.
    step(55);
    EXPECT_FALSE(NetProgramManager::TryCancelProgramCompilation(T::Vir_Shuriken));
    EXPECT_EQ(TaskTimes().size(), 2u);
    EXPECT_EQ(PlayerInfo::currency_bitcoins(), coins + compilePrice);
}

TEST_F(ProgramStockTest, CancellingACompilingCopyStartsTheNextOneInFull) {
    OwnTwoTypes();
    Compile(T::Vir_Shuriken, 2);
    Compile(T::Vir_Worms, 1);
    step(54.99);
    int coins = PlayerInfo::currency_bitcoins();
    ASSERT_TRUE(NetProgramManager::TryCancelProgramCompilation(T::Vir_Shuriken));
    auto times = TaskTimes();
    ASSERT_EQ(times.size(), 2u);
    EXPECT_NEAR(times[0], 5.01f, 1e-3);
    EXPECT_FLOAT_EQ(times[1], 60);
    EXPECT_EQ(NetProgramManager::GetTaskForThread(1)->item1->programType, T::Vir_Worms);
    EXPECT_EQ(PlayerInfo::currency_bitcoins(), coins + compilePrice);
    EXPECT_FALSE(NetProgramManager::TryCancelProgramCompilation(T::Vir_IceWall));
}

TEST_F(ProgramStockTest, InstantFinishSellsOnlyASecondOrMore) {
    OwnTwoTypes();
    Compile(T::Vir_Shuriken, 3);
    PlayerInfo::setCurrency_credits(0);
    NetProgramManager::InstantFinishCompilation();
    EXPECT_EQ(Compiled(T::Vir_Shuriken), 0) << "nothing changes without the credits";

    PlayerInfo::setCurrency_credits(100);
    step(60.0 + 59.1);
    ASSERT_LT(NetProgramManager::remainingCompilationTime(), 1.0f);
    NetProgramManager::InstantFinishCompilation();
    EXPECT_EQ(PlayerInfo::currency_credits(), 100);

    ProgramStockTest::TearDown();
    ProgramStockTest::SetUp();
    OwnTwoTypes();
    Compile(T::Vir_Shuriken, 1);
    step(59);
    PlayerInfo::setCurrency_credits(100);
    int price = EconomyUtils::RemainingTimeToCredits(NetProgramManager::remainingCompilationTime());
    NetProgramManager::InstantFinishCompilation();
    EXPECT_EQ(PlayerInfo::currency_credits(), 100 - price);
    EXPECT_EQ(Compiled(T::Vir_Shuriken), 1);
    EXPECT_TRUE(NetProgramManager::GetActiveCompilationTasks().empty());
}

TEST_F(ProgramStockTest, CompilationBlockers) {
    EXPECT_EQ(NetProgramManager::GetCompilationBlocker(T::Vir_Shuriken), B::ProgramLocked);
    OwnTwoTypes();
    Compile(T::Vir_Shuriken, 9);
    // The library holds 10: the tenth copy fills it exactly.
    EXPECT_EQ(NetProgramManager::GetCompilationBlocker(T::Vir_Worms), B::None);
    Compile(T::Vir_Worms, 1);
    EXPECT_EQ(NetProgramManager::GetCompilationBlocker(T::Vir_Worms), B::FreeLibrariesCapacityLow);
    EXPECT_EQ(NetProgramManager::GetCompileProgramsSize(), 10);
    NetProgramManager::TryCancelProgramCompilation(T::Vir_Worms);
    PlayerInfo::setCurrency_bitcoins(compilePrice - 1);
    EXPECT_EQ(NetProgramManager::GetCompilationBlocker(T::Vir_Worms), B::LowResources);
    compiler->object().destroy();
    step(0.01);
    EXPECT_EQ(NetProgramManager::GetCompilationBlocker(T::Vir_Worms), B::CompilerNotAvailable);
}

TEST_F(ProgramStockTest, QueueEntriesOfAReply) {
    OwnTwoTypes();
    CompilationServerHandler::suppressQueueSynchs = true;
    // A running copy with 20 s done; then a waiting type that takes the free thread with the rest queued; then the
    // same type again, whose copies add up in one place.
    NetProgramManager::AddQueueInfo("4,1,20");
    NetProgramManager::AddQueueInfo("5,3,0");
    NetProgramManager::AddQueueInfo("5,2,0");
    NetProgramManager::AddQueueInfo("7,1,0");  // not owned
    NetProgramManager::AddQueueInfo("4,x,0");  // not a number
    NetProgramManager::AddQueueInfo("99,1,0"); // unknown type
    NetProgramManager::AddQueueInfo("4,");     // too short
    EXPECT_EQ(TaskTimes(), (std::vector<float>{40, 60}));
    ASSERT_EQ(NetProgramManager::GetCompilationQueues().size(), 1u);
    EXPECT_EQ(Queued(T::Vir_Worms), 4);
    EXPECT_EQ(Queued(T::Vir_Shuriken), 0);
}

TEST_F(ProgramStockTest, OutsideAdministrationAFreeThreadStaysIdle) {
    OwnTwoTypes();
    Compile(T::Vir_Shuriken, 3);
    enterScene(SceneType::World);
    step(60.5);
    // A finishing copy still hands its thread on to the queued one.
    EXPECT_EQ(Compiled(T::Vir_Shuriken), 2);
    EXPECT_EQ(TaskTimes().size(), 1u);
    step(60);
    EXPECT_EQ(Compiled(T::Vir_Shuriken), 3);
    // But no idle thread starts a new copy here.
    Compile(T::Vir_Worms, 1);
    EXPECT_TRUE(NetProgramManager::GetActiveCompilationTasks().empty());
    EXPECT_EQ(Queued(T::Vir_Worms), 1);
}

} // namespace
} // namespace zq
