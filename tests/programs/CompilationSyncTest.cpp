#include <gtest/gtest.h>

#include "platform/scene/Engine.h"
#include "programs/StockFixture.h"
#include "shell/start/SceneInfo.h"

namespace zq {
namespace {

using T = NetProgramType;
using H = CompilationServerHandler;

class CompilationSyncTest : public test::StockFixture {
protected:
    void SetUp() override {
        StockFixture::SetUp();
        PlayerInfo::setPlayerId(42);
        OwnTwoTypes();
        H::synched = true;
        H::SetLastSynchDataToCurrent();
        H::lastPerformFullServerSyncTime = -10;
        H::ResetQueueSynchSeqId();
        H::performFullServerSyncAsSoonAsPossible = false;
    }
    // The queue syncs sent so far, as their query after the command.
    std::vector<std::string> Syncs() {
        std::vector<std::string> out;
        for (size_t i = 0; i < sentCount(); ++i) {
            const std::string& url = request(i).url;
            auto at = url.find("?queue_sync_new=1");
            if (at != std::string::npos) out.push_back(url.substr(at, url.find("&app_version") - at));
        }
        return out;
    }
    size_t LastSync() {
        for (size_t i = sentCount(); i-- > 0;)
            if (request(i).url.find("?queue_sync_new=1") != std::string::npos) return i;
        return SIZE_MAX;
    }
};

TEST_F(CompilationSyncTest, AShortQueueIsSentAtOnceAtMostOnceASecond) {
    Compile(T::Vir_Shuriken, 1);
    step(0.01);
    ASSERT_EQ(Syncs().size(), 1u);
    EXPECT_EQ(Syncs()[0], "?queue_sync_new=1&id_player=42&data=4,1;&seq=1");
    step(0.4);
    Compile(T::Vir_Worms, 1);
    step(0.01);
    EXPECT_EQ(Syncs().size(), 1u);
    step(0.6);
    ASSERT_EQ(Syncs().size(), 2u);
    // The Shuriken's total is still believed unsent, so it goes again, in compile order.
    EXPECT_EQ(Syncs()[1], "?queue_sync_new=1&id_player=42&data=4,1;5,1;&seq=2");
}

TEST_F(CompilationSyncTest, ASyncTimeLeftByAnEarlierRunOfTheEngineHoldsNothingBack) {
    // The engine's clock starts again at 0 in a new run; the last sync of a longer run before it was later.
    H::lastPerformFullServerSyncTime = Engine::realtimeSinceStartup() + 1000;
    Compile(T::Vir_Shuriken, 1);
    step(0.01);
    EXPECT_EQ(Syncs().size(), 1u);
}

TEST_F(CompilationSyncTest, ALongQueueWaitsForAQuietPeriod) {
    H::suppressQueueSynchs = true;
    Compile(T::Vir_Shuriken, 10);
    H::suppressQueueSynchs = false;
    H::synched = true;
    Compile(T::Vir_Shuriken, 1);
    step(2.9);
    EXPECT_TRUE(Syncs().empty());
    // A change every 2 s keeps it waiting.
    Compile(T::Vir_Shuriken, 1);
    step(2.9);
    EXPECT_TRUE(Syncs().empty());
    step(0.2);
    ASSERT_EQ(Syncs().size(), 1u);
    EXPECT_NE(Syncs()[0].find("data=4,12;"), std::string::npos);
}

TEST_F(CompilationSyncTest, ACurrentReplyReplacesTheStock) {
    Compile(T::Vir_Shuriken, 1);
    step(0.01);
    size_t sync = LastSync();
    // The server holds one more Worms copy, a record of a type unknown here, and a new balance.
    reply(sync, 200, "1,0,4,1,0,0;2,0,5,1,3,0;8,0,99,1,9,0;x@4,1,12@555");
    EXPECT_EQ(Compiled(T::Vir_Worms), 3);
    EXPECT_EQ(NetProgramManager::GetAllProgramRecords().size(), 2u);
    EXPECT_EQ(TaskTimes(), std::vector<float>{48});
    EXPECT_EQ(PlayerInfo::currency_bitcoins(), 555);
    EXPECT_EQ(H::lastSynchData.at(T::Vir_Worms), 3);
    EXPECT_TRUE(H::synched);
}

TEST_F(CompilationSyncTest, AStaleReplyLeavesTheStockAndOnlyCorrectsTheBelief) {
    Compile(T::Vir_Shuriken, 1);
    step(0.01);
    size_t sync = LastSync();
    Compile(T::Vir_Shuriken, 1); // a change after the request
    reply(sync, 200, "1,0,4,1,0,0;2,0,5,1,3,0@4,1,12");
    EXPECT_EQ(Compiled(T::Vir_Worms), 0);
    EXPECT_EQ(TaskTimes().size(), 2u);
    EXPECT_EQ(H::lastSynchData.at(T::Vir_Worms), 3);
    EXPECT_EQ(H::lastSynchData.at(T::Vir_Shuriken), 1);
    step(1);
    ASSERT_EQ(Syncs().size(), 2u);
    // Both types differ from what the server answered.
    EXPECT_NE(Syncs()[1].find("data=4,2;5,0;"), std::string::npos) << Syncs()[1];
}

// Replies come back in any order. A balance older than a change made or answered since its request went out is
// not shown; the server is asked again.
TEST_F(CompilationSyncTest, ASyncBalanceOlderThanALaterPurchaseIsAskedAgain) {
    Compile(T::Vir_Shuriken, 1);
    step(0.01);
    const size_t sync = LastSync();
    PlayerInfo::setCurrency_credits(1000);
    ASSERT_EQ(PlayerInfo::BuyCurrency(CurrencyType::Bitcoins, 10), 0);
    ASSERT_EQ(PlayerInfo::currency_bitcoins(), 11000);
    const size_t purchase = sentCount() - 1;
    // The server ran the sync first (a balance of 980), then the purchase; the purchase's reply comes back first.
    reply(purchase, 200, "825,10980;");
    reply(sync, 200, "1,0,4,1,0,0;2,0,5,1,0,0@4,1,0@980");
    EXPECT_EQ(PlayerInfo::currency_bitcoins(), 10980);
    EXPECT_EQ(Syncs().size(), 1u);
    step(1);
    ASSERT_EQ(Syncs().size(), 2u);
    reply(LastSync(), 200, "1,0,4,1,0,0;2,0,5,1,0,0@4,1,1@10979");
    EXPECT_EQ(PlayerInfo::currency_bitcoins(), 10979);
    step(5);
    EXPECT_EQ(Syncs().size(), 2u);
}

TEST_F(CompilationSyncTest, APurchaseBalanceOlderThanALaterSyncIsAskedAgain) {
    PlayerInfo::setCurrency_credits(1000);
    ASSERT_EQ(PlayerInfo::BuyCurrency(CurrencyType::Bitcoins, 10), 0);
    const size_t purchase = sentCount() - 1;
    ASSERT_TRUE(PlayerInfo::SubtractAvailableCurrency(compilePrice, CurrencyType::Bitcoins));
    Compile(T::Vir_Shuriken, 1);
    step(0.01);
    // The server ran the purchase (11000), then the sync (10980); the sync's reply comes back first.
    reply(LastSync(), 200, "1,0,4,1,0,0;2,0,5,1,0,0@4,1,0@10980");
    reply(purchase, 200, "825,11000;");
    EXPECT_EQ(PlayerInfo::currency_bitcoins(), 10980);
    EXPECT_EQ(PlayerInfo::currency_credits(), 825);
    step(1);
    EXPECT_EQ(Syncs().size(), 2u);
}

TEST_F(CompilationSyncTest, AFailedSyncReturnsToTheStartScene) {
    Compile(T::Vir_Shuriken, 1);
    step(0.01);
    reply(LastSync(), 500, "DbException");
    for (int i = 0; i < 20; ++i)
        step(0.2);
    EXPECT_EQ(SceneInfo::GetSceneType(), SceneType::Splash);
}

TEST_F(CompilationSyncTest, LosingTheFocusSendsAtOnce) {
    H::suppressQueueSynchs = true;
    Compile(T::Vir_Shuriken, 10);
    H::suppressQueueSynchs = false;
    H::synched = true;
    Compile(T::Vir_Shuriken, 1);
    Engine::notifyFocus(false);
    ASSERT_EQ(Syncs().size(), 1u);
    EXPECT_TRUE(H::synched);
    step(5);
    EXPECT_EQ(Syncs().size(), 1u);
}

TEST_F(CompilationSyncTest, AChangeUnsentWhenTheSceneEndsIsSent) {
    H::suppressQueueSynchs = true;
    Compile(T::Vir_Shuriken, 10);
    H::suppressQueueSynchs = false;
    H::synched = true;
    Compile(T::Vir_Shuriken, 1);
    enterScene(SceneType::World);
    ASSERT_EQ(Syncs().size(), 1u);
    EXPECT_NE(Syncs()[0].find("data=4,11;"), std::string::npos);
}

TEST_F(CompilationSyncTest, InstantFinishSendsItsOwnRequestFirst) {
    Compile(T::Vir_Shuriken, 2);
    PlayerInfo::setCurrency_credits(100);
    NetProgramManager::InstantFinishCompilation();
    ASSERT_GE(sentCount(), 1u);
    const std::string& url = request(sentCount() - 1).url;
    EXPECT_NE(url.find("?queue_sync_and_finish_new=1&id_player=42&data=4,2;"), std::string::npos) << url;
    EXPECT_EQ(Compiled(T::Vir_Shuriken), 2);
}

TEST_F(CompilationSyncTest, AFinishReplyReplacesTheRecordsOnlyWhenCurrent) {
    Compile(T::Vir_Shuriken, 2);
    PlayerInfo::setCurrency_credits(100);
    NetProgramManager::InstantFinishCompilation();
    size_t finish = sentCount() - 1;
    reply(finish, 200, "1,0,4,1,2,0;2,0,5,1,1,0@@777");
    EXPECT_EQ(Compiled(T::Vir_Worms), 1);
    EXPECT_EQ(PlayerInfo::currency_bitcoins(), 777);

    Compile(T::Vir_Shuriken, 1);
    NetProgramManager::InstantFinishCompilation();
    finish = sentCount() - 1;
    Compile(T::Vir_Worms, 1); // a change after the request
    reply(finish, 200, "1,0,4,1,9,0;2,0,5,1,9,0@@1");
    EXPECT_EQ(Compiled(T::Vir_Shuriken), 3);
    EXPECT_EQ(PlayerInfo::currency_bitcoins(), 777);
    // A stale finish reply takes the local totals for the server's.
    EXPECT_EQ(H::lastSynchData.at(T::Vir_Worms), 2);
}

TEST_F(CompilationSyncTest, DeletedCopiesAreSentAsCounts) {
    std::string a = "1,0,4,1,5,0";
    NetProgramManager::AddProgramRecord(T::Vir_Shuriken, &a);
    NetProgramManager::RemoveCompiledProgram(T::Vir_Shuriken, 2);
    H::RequestCompiledProgramsSynch(false);
    const std::string& url = request(sentCount() - 1).url;
    EXPECT_NE(url.find("?program_delete&id_player=42&data=4,3;5,0;"), std::string::npos) << url;
}

} // namespace
} // namespace zq
