// The compile queue's commands against a store: totals, charges and refunds, the queue on the server's clock,
// and what is refused.
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <filesystem>
#include <gtest/gtest.h>

#include "core/state/EconomyUtils.h"
#include "server/Programs.h"
#include "server/Server.h"
#include "server/Store.h"
#include "server/commands/Command.h"
#include "server/tables/Catalog.h"
#include "server/tables/GameTables.h"

namespace zq::server::test {

namespace {

constexpr int beam = 3;
constexpr int64_t player = 1;

// Runs the compile queue's commands directly on a store in a temporary database, with no network
// in between. Time is the member `now`, handed to each call, so a test moves the clock by adding
// to it. Every test starts with 100 B-coins, 50 credits, the beam program at level 1 without
// copies, and an AI program with one copy. The tests then compare the stored rows and the reply's
// sections.
class ProgramsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep parallel runs out of each other's database. The
        // removal below clears a file left by an earlier run that had the same id.
        path = std::filesystem::temp_directory_path() /
               ("zerlinq-programs-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db");
        std::filesystem::remove(path);
        store = std::make_unique<Store>(path.string());
        tables = GameTables::load(defaultTablesDir());
        addProgramCommands(commands);
        store->db().exec("INSERT INTO players(id, bitcoins, credits) VALUES(1, 100, 50)");
        store->db().exec("INSERT INTO programs(player_id, type, level, copies) VALUES(1, 3, 1, 0), (1, 22, 1, 1)");
        Network net;
        // A Compiler of level 1 (one thread) and a Library of level 1 (20 units; a beam copy takes 1).
        net.nodes.push_back({0, NodeId::Core, 1, 0, 0, {0, 0, 0}});
        net.nodes.push_back({0, NodeId::Compiler, 1, 0, 0, {1, 0, 0}});
        net.nodes.push_back({0, NodeId::Library, 1, 0, 0, {2, 0, 0}});
        store->saveNetwork(player, net);
    }
    void TearDown() override {
        // The store is destroyed first, so that the database is closed when its file is removed.
        store.reset();
        std::filesystem::remove(path);
    }

    // Runs a command as the server does: in a transaction that a refusal rolls back.
    std::string Run(const std::string& query) {
        Request request = Request::parse("/req.php?" + query);
        CommandContext c{request, *store, *tables, now, player};
        SQLite::Transaction t(store->db());
        std::string reply = commands.find(request.command())->run(c);
        t.commit();
        return reply;
    }
    // Gives the first column of the first row, or -1 when there is no row. The counts and ids read
    // through it are not negative, so -1 stays distinct.
    int Column(const char* sql) {
        SQLite::Statement q(store->db(), sql);
        return q.executeStep() ? q.getColumn(0).getInt() : -1;
    }
    int Coins() { return Column("SELECT bitcoins FROM players WHERE id = 1"); }
    int BeamCopies() { return Column("SELECT copies FROM programs WHERE player_id = 1 AND type = 3"); }
    std::string Queue() { return compileQueueSection(*store, player, now); }

    std::filesystem::path path;
    std::unique_ptr<Store> store;
    std::shared_ptr<const GameTables> tables;
    CommandList commands;
    int64_t now = 1000;
};

TEST_F(ProgramsTest, TotalsAreChargedOnceAndRunOnTheServersClock) {
    const int price = tables->program(beam).levels[0].compilePrice;
    const int seconds = tables->program(beam).levels[0].compileTimeSeconds;
    // An entry of the data is a type and the total wanted, not an amount to add: "3,3;" asks for
    // three beam copies in all.
    std::string reply = Run("queue_sync_new=1&id_player=1&data=3,3;&seq=1");
    EXPECT_EQ(Coins(), 100 - 3 * price);
    // The running copy first, with count 1, then the waiting ones.
    EXPECT_NE(reply.find("@3,1,0;3,2,0;@"), std::string::npos) << reply;
    // A repeat of the same totals changes nothing.
    Run("queue_sync_new=1&id_player=1&data=3,3;&seq=2");
    EXPECT_EQ(Coins(), 100 - 3 * price);

    // Two copies are done and the third has been running for one second, which is the last field
    // of the "3,1,1;" expected below.
    now += 2 * seconds + 1;
    // Adding to `now` does not touch the store; this call brings the stored queue up to the new
    // time.
    advanceCompileQueue(*store, *tables, player, now);
    EXPECT_EQ(BeamCopies(), 2);
    EXPECT_EQ(Queue(), "3,1,1;");
    // Reads as type 3, level 1, 2 copies and no evolution time left.
    EXPECT_NE(programRecordsSection(*store, player, now).find(",0,3,1,2,0;"), std::string::npos);
}

TEST_F(ProgramsTest, ALowerTotalRefundsQueuedThenCompilingCopies) {
    const int price = tables->program(beam).levels[0].compilePrice;
    Run("queue_sync_new=1&id_player=1&data=3,3;&seq=1");
    // From three to one: the two waiting copies go and are paid back, while the running one stays.
    // The total of 0 below takes the running one too, which brings the B-coins back to 100.
    Run("queue_sync_new=1&id_player=1&data=3,1;&seq=2");
    EXPECT_EQ(Coins(), 100 - price);
    EXPECT_EQ(Queue(), "3,1,0;");
    Run("queue_sync_new=1&id_player=1&data=3,0;&seq=3");
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(Queue(), "");
}

TEST_F(ProgramsTest, ASyncOvertakenByALaterOneChangesNothing) {
    const int price = tables->program(beam).levels[0].compilePrice;
    // The higher number goes first, which makes the sync numbered 1 below the older of the two
    // although it arrives later.
    Run("queue_sync_new=1&id_player=1&data=3,3;&seq=2");
    // Sent before it, arrived after it: the server keeps the newer totals and tells what it holds.
    std::string reply = Run("queue_sync_new=1&id_player=1&data=3,1;&seq=1");
    EXPECT_EQ(Coins(), 100 - 3 * price);
    EXPECT_NE(reply.find("@3,1,0;3,2,0;@"), std::string::npos) << reply;
    // A new login numbers its syncs from 1 again.
    store->db().exec("UPDATE players SET session_hash = 'next login' WHERE id = 1");
    // The same query as the one ignored above. Now it counts, so two of the three copies are
    // refunded.
    Run("queue_sync_new=1&id_player=1&data=3,1;&seq=1");
    EXPECT_EQ(Coins(), 100 - price);
    EXPECT_EQ(Queue(), "3,1,0;");
}

TEST_F(ProgramsTest, CopiesCanBeGivenBackWhenTheLibrariesHaveShrunk) {
    const int price = tables->program(beam).levels[0].compilePrice;
    Run("queue_sync_new=1&id_player=1&data=3,4;&seq=1");
    // The Library is removed: what is held no longer fits.
    Network net = store->loadNetwork(player);
    std::erase_if(net.nodes, [](const NetworkNode& n) { return n.typeId == NodeId::Library; });
    store->saveNetwork(player, net);
    // A higher total is checked against the space, and without a Library there is none. The lower
    // total below is accepted although two copies do not fit either; otherwise the player could
    // not give any back.
    EXPECT_THROW(Run("queue_sync_new=1&id_player=1&data=3,5;&seq=2"), CommandError);
    Run("queue_sync_new=1&id_player=1&data=3,2;&seq=3");
    EXPECT_EQ(Coins(), 100 - 2 * price);
    // The running copy and one waiting copy stay separate entries, each with count 1, even though
    // they are of the same type.
    EXPECT_EQ(Queue(), "3,1,0;3,1,0;");
}

TEST_F(ProgramsTest, RefusalsChangeNothing) {
    // The Library holds 20 units and a beam copy takes one, so 21 is the first total that does not
    // fit. Type 4 has no row in the programs table yet, which is what makes it undeveloped.
    for (const char* query : {"queue_sync_new=1&id_player=1&data=3,21;&seq=1", // beyond the libraries
                              "queue_sync_new=1&id_player=1&data=3,x;&seq=1",  // not a number
                              "queue_sync_new=1&id_player=1&data=3,-1;&seq=1", // negative
                              "queue_sync_new=1&id_player=1&data=4,1;&seq=1",  // not developed
                              "queue_sync_and_finish_new=1&id_player=1&data=3,21;"}) {
        EXPECT_THROW(Run(query), CommandError) << query;
        EXPECT_EQ(Coins(), 100) << query;
        EXPECT_EQ(Queue(), "") << query;
    }
    // Totals whose price and size leave the range of an int: refused, never paid out nor queued (and never
    // simulated copy by copy when finished).
    store->db().exec("INSERT INTO programs(player_id, type, level, copies) VALUES(1, 4, 1, 0)");
    // Type 4 has a record by now, so being undeveloped cannot be the reason for the refusal.
    // 2147483647 is the greatest 32-bit int, so adding the second count already leaves that range.
    for (const char* query : {"queue_sync_new=1&id_player=1&data=3,2147483647;4,458993459;&seq=1",
                              "queue_sync_and_finish_new=1&id_player=1&data=3,2147483647;4,458993459;"}) {
        EXPECT_THROW(Run(query), CommandError) << query;
        EXPECT_EQ(Coins(), 100) << query;
        EXPECT_EQ(Queue(), "") << query;
    }
    // The query names player 2 while the command runs as player 1.
    EXPECT_THROW(Run("queue_sync_new=1&id_player=2&data=3,1;&seq=1"), CommandError) << "another player's queue";
    // Relies on a beam copy costing more than 3 B-coins at level 1.
    store->db().exec("UPDATE players SET bitcoins = 3 WHERE id = 1");
    EXPECT_THROW(Run("queue_sync_new=1&id_player=1&data=3,1;&seq=1"), CommandError) << "not enough B-coins";
    EXPECT_EQ(Queue(), "");
}

TEST_F(ProgramsTest, AiTypesAreLeftOut) {
    // An AI type is passed over without a refusal: Run does not throw, nothing is charged, and the
    // deletion to 0 below leaves the one copy in place.
    Run("queue_sync_new=1&id_player=1&data=22,5;&seq=1");
    Run("program_delete&id_player=1&data=22,0;");
    EXPECT_EQ(Column("SELECT copies FROM programs WHERE player_id = 1 AND type = 22"), 1);
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(Queue(), "");
}

TEST_F(ProgramsTest, DeletingSetsCountsButNeverRaisesThem) {
    store->db().exec("UPDATE programs SET copies = 5 WHERE type = 3");
    // The data gives the number of copies to keep, not the number to delete: 5 becomes 2. The 9
    // below is above what is held and so has no effect.
    Run("program_delete&id_player=1&data=3,2;");
    EXPECT_EQ(BeamCopies(), 2);
    Run("program_delete&id_player=1&data=3,9;");
    EXPECT_EQ(BeamCopies(), 2);
}

TEST_F(ProgramsTest, FinishingTheQueueChargesCreditsAndCompletesEverything) {
    // This command queues and finishes in one step and carries no seq.
    std::string reply = Run("queue_sync_and_finish_new=1&id_player=1&data=3,4;");
    EXPECT_EQ(BeamCopies(), 4);
    EXPECT_EQ(Queue(), "");
    // Only a drop in credits is checked here, not the exact price, which depends on the compile
    // time in the tables.
    EXPECT_LT(Column("SELECT credits FROM players WHERE id = 1"), 50);
    EXPECT_NE(reply.find(",0,3,1,4,0;"), std::string::npos) << reply;
}

// An Evolver of level 2 joins the network; the player has B-coins and credits to spare.
class ProgramEvolutionTest : public ProgramsTest {
protected:
    // Builds on the base fixture and replaces its balances. The Evolver is added as the last node,
    // and a later test finds it by that place.
    void SetUp() override {
        ProgramsTest::SetUp();
        store->db().exec("UPDATE players SET bitcoins = 5000, credits = 500 WHERE id = 1");
        Network net = store->loadNetwork(player);
        net.nodes.push_back({0, NodeId::Evolver, 2, 0, 0, {3, 0, 0}});
        store->saveNetwork(player, net);
    }
    // The upgrade and finish commands name a program by its record's id, while creating one names
    // the type.
    int BeamId() { return Column("SELECT id FROM programs WHERE player_id = 1 AND type = 3"); }
    std::string Records() { return programRecordsSection(*store, player, now); }
    int Credits() { return Column("SELECT credits FROM players WHERE id = 1"); }
};

TEST_F(ProgramEvolutionTest, AnEvolutionRaisesTheStoredLevelAndCountsDownOneAtATime) {
    // Levels are indexed from 0, so levels[1] holds the price, time and experience of level 2.
    const auto& next = tables->program(beam).levels[1];
    Run("upgrade_program=1&id=" + std::to_string(BeamId()));
    EXPECT_EQ(Coins(), 5000 - next.evolvePrice);
    EXPECT_EQ(Column("SELECT experience FROM players WHERE id = 1"), next.experience);
    // The record shows level 2 as soon as the evolution starts. The last field is the remaining
    // time as a negative number, and it becomes 0 when the evolution is done.
    EXPECT_NE(Records().find(",0,3,2,0,-" + std::to_string(next.evolveTimeSeconds) + ";"), std::string::npos)
        << Records();
    // While it runs, copies compile at the old level, and nothing else evolves.
    EXPECT_THROW(Run("create_program=1&id_player=1&id_program=4"), CommandError);
    now += 10;
    // Ten seconds have passed, so only the remaining time is paid for, by the same conversion as
    // the game's core uses.
    const int price = EconomyUtils::RemainingTimeToCredits(static_cast<float>(next.evolveTimeSeconds - 10));
    Run("finish_program=1&id=" + std::to_string(BeamId()));
    EXPECT_EQ(Credits(), 500 - price);
    EXPECT_NE(Records().find(",0,3,2,0,0;"), std::string::npos) << Records();
    // Finished already: a second finish costs nothing.
    Run("finish_program=1&id=" + std::to_string(BeamId()));
    EXPECT_EQ(Credits(), 500 - price);
}

TEST_F(ProgramEvolutionTest, ADevelopmentAnswersTheNewRecordsIdAndAnInstantOneIsDoneAtOnce) {
    const auto& first = tables->program(4).levels[0];
    // The reply is the bare id of the new record, with no sections around it.
    const std::string id = Run("program_create_and_finish=1&id_player=1&id_program=4");
    EXPECT_EQ(id, std::to_string(Column("SELECT id FROM programs WHERE player_id = 1 AND type = 4")));
    // Both prices are due: B-coins for the evolution itself, and credits for its full time, since
    // the clock has not moved.
    EXPECT_EQ(Coins(), 5000 - first.evolvePrice);
    EXPECT_EQ(Credits(), 500 - EconomyUtils::RemainingTimeToCredits(static_cast<float>(first.evolveTimeSeconds)));
    EXPECT_NE(Records().find(",0,4,1,0,0;"), std::string::npos) << Records();
}

TEST_F(ProgramEvolutionTest, TheEvolversChecksRefuseAndChangeNothing) {
    // Compares with the 5000 B-coins of SetUp, so each change of balance must be undone before the
    // next use. That is why the check with 10 B-coins below does not go through it.
    auto refused = [&](const std::string& query, const std::string& why) {
        EXPECT_THROW(Run(query), CommandError) << why;
        EXPECT_EQ(Coins(), 5000) << why;
    };
    refused("create_program=1&id_player=1&id_program=6", "Shuriken, which Blaster needs, is not developed");
    refused("create_program=1&id_player=1&id_program=3", "Beam is developed already");
    refused("create_program=1&id_player=1&id_program=22", "an AI program is not evolved");
    store->db().exec("UPDATE programs SET level = 3 WHERE type = 3");
    refused("upgrade_program=1&id=" + std::to_string(BeamId()), "level 4 needs an Evolver of level 3");
    // Back to level 1, so that the Evolver's level cannot be what refuses the checks that follow.
    store->db().exec("UPDATE programs SET level = 1 WHERE type = 3");
    store->db().exec("UPDATE players SET bitcoins = 10 WHERE id = 1");
    EXPECT_THROW(Run("upgrade_program=1&id=" + std::to_string(BeamId())), CommandError) << "too few B-coins";
    store->db().exec("UPDATE players SET bitcoins = 5000 WHERE id = 1");
    Network net = store->loadNetwork(player);
    // The last node is the Evolver from SetUp. A ready time later than `now` marks it as being
    // upgraded.
    net.nodes.back().readyAt = now + 100;
    store->saveNetwork(player, net);
    refused("upgrade_program=1&id=" + std::to_string(BeamId()), "the Evolver is being upgraded");
}

TEST_F(ProgramEvolutionTest, ALostAiProgramIsRevivedForTheCompilePriceAndFinishedForCredits) {
    const auto& level = tables->program(22).levels[0];
    const std::string ai = std::to_string(Column("SELECT id FROM programs WHERE player_id = 1 AND type = 22"));
    EXPECT_THROW(Run("ai_program_revive=1&id=" + ai), CommandError) << "a ready AI program is not lost";
    // No copies is what counts as lost for an AI program; with one copy the revival above was
    // refused.
    store->db().exec("UPDATE programs SET copies = 0 WHERE type = 22");
    const std::string reply = Run("ai_program_revive=1&id=" + ai);
    EXPECT_EQ(Coins(), 5000 - level.compilePrice);
    // The copy is counted at once, while the negative last field shows the compile time still to
    // run. Finishing sets that field to 0 and leaves the copy.
    EXPECT_NE(reply.find(",0,22,1,1,-" + std::to_string(level.compileTimeSeconds) + ";"), std::string::npos) << reply;
    EXPECT_NE(reply.find('@'), std::string::npos) << "records, then the queue";
    Run("ai_program_finish_revive=1&id=" + ai);
    EXPECT_LT(Credits(), 500);
    EXPECT_NE(Records().find(",0,22,1,1,0;"), std::string::npos) << Records();
}

} // namespace
} // namespace zq::server::test
