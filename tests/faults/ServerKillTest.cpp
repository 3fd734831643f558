// The standalone server killed without warning while a client buys, builds and compiles: started again, the
// account holds exactly the commands before some point of the run, at least every acknowledged one, each whole.
// The short form kills a few times; with ZERLINQ_KILLS=N (scripts/faults) N times.
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <random>
#include <thread>
#include <unistd.h>

#include "RawClient.h"
#include "ServerProcess.h"
#include "core/util/DelimitedText.h"
#include "server/Server.h"

namespace zq::server::test {
namespace {

namespace fs = std::filesystem;

// The server that makes the world, each server process and each client are given this same value.
constexpr const char* secret = "K1llsrvr";

// Unset, zero, negative or non-numeric values all fall back to 5, because atoi gives 0 for text
// without a number.
int kills() {
    const char* v = std::getenv("ZERLINQ_KILLS");
    const int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : 5;
}

// What a command may change of the account, without the clock's marks (build times, session).
std::string accountState(const fs::path& db, int64_t player) {
    // Opened read only, so taking a state between two commands cannot itself change the account
    // being compared.
    SQLite::Database d(db.string(), SQLite::OPEN_READONLY);
    std::string out;
    // Each value ends with a comma, each row with a semicolon and each query with a line break. A
    // table without rows still leaves its line, so rows of one table cannot pass for those of the
    // next.
    auto rows = [&](const char* sql) {
        SQLite::Statement q(d, sql);
        q.bind(1, player);
        while (q.executeStep()) {
            for (int i = 0; i < q.getColumnCount(); ++i)
                out += q.getColumn(i).getString() + ",";
            out += ";";
        }
        out += "\n";
    };
    // The rows are sorted, so equal accounts give equal text whatever order the database returns
    // them in. Programs are read without an id and are therefore sorted by every column selected.
    rows("SELECT gold, bitcoins, credits, experience, builders, skin FROM players WHERE id = ?");
    rows("SELECT id, type, level, builders FROM nodes WHERE player_id = ? ORDER BY id");
    rows("SELECT type, level, copies FROM programs WHERE player_id = ? ORDER BY type, level, copies");
    rows("SELECT transaction_id, product FROM purchases WHERE player_id = ? ORDER BY transaction_id");
    return out;
}

class ServerKillTest : public ::testing::Test {
protected:
    void SetUp() override {
        program = fs::read_symlink("/proc/self/exe").parent_path() / "zerlinq-server";
        // The process id keeps test processes running side by side out of each other's folder;
        // removing it first clears what an earlier process with the same id left.
        folder = fs::temp_directory_path() / fmt::format("zerlinq-server-kills-{}", ::getpid());
        fs::remove_all(folder);
        fs::create_directories(folder);
        // A world with the sample player, made once; every run starts from a copy of it.
        Server server;
        ServerOptions o;
        o.databasePath = (folder / "start.db").string();
        o.secret = secret;
        o.opponents = 24;
        server.start(o);
        account = server.createSampleAccount();
        // Stopped before the first copy is taken, since freshCopy copies the one file start.db and
        // nothing beside it. The credentials kept in account hold for every copy.
        server.stop();
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path freshCopy(const std::string& name) {
        const fs::path db = folder / name;
        fs::copy_file(folder / "start.db", db, fs::copy_options::overwrite_existing);
        return db;
    }

    // Signs in and returns the run's commands: purchases (each its own store transaction, one delivered twice),
    // instant upgrades of the network's nodes in turn, and compiles of one more copy finished at once.
    std::vector<std::string> commands(RawClient& client, const fs::path& db) {
        // The fourth field of the sign-in reply is the session id, which the client must hold
        // before the commands are sent. A reply with fewer fields throws at at(3).
        auto login =
            client.get(fmt::format("?auth_id_password&id_player={}&password={}", account.id, account.password));
        EXPECT_EQ(login.status, 200) << login.body;
        client.sessionId = Delimited::split(login.body, ',').at(3);
        std::vector<int64_t> nodes;
        {
            SQLite::Database d(db.string(), SQLite::OPEN_READONLY);
            SQLite::Statement q(d, "SELECT id FROM nodes WHERE player_id = ? ORDER BY id");
            q.bind(1, account.id);
            while (q.executeStep())
                nodes.push_back(q.getColumn(0).getInt64());
        }
        const std::string me = std::to_string(account.id);
        std::vector<std::string> out;
        // Six rounds of three commands make 18. The transactions run k0, k0, k1, k1, k2, k2, so
        // the second of each pair repeats a purchase already sent.
        for (size_t round = 0; round < 6; ++round) {
            const std::string t = fmt::format("k{}", round / 2); // every transaction is delivered twice
            out.push_back("?iap_purchase_apply&id_player=" + me + "&store=TestStore&product=3&transaction=" + t +
                          "&receipt=TestStore:" + t + ":3");
            // The modulo starts over when there are fewer nodes than rounds: with four nodes,
            // rounds 4 and 5 upgrade the first two again.
            out.push_back(fmt::format("?node_upgrade_and_finish=1&id={}", nodes.at(round % nodes.size())));
            // The last number of data goes from 3 to 8 and seq from 1 to 6 over the rounds.
            out.push_back(
                fmt::format("?queue_sync_and_finish_new=1&id_player={}&data=3,{};&seq={}", me, 3 + round, round + 1));
        }
        return out;
    }

    fs::path program, folder;
    Credentials account;
};

TEST_F(ServerKillTest, TheServerKilledAnywhereKeepsEveryCommandWholeOrNotAtAll) {
    ASSERT_TRUE(fs::exists(program)) << program;
    const uint16_t port = freePort();

    // The run let finish: the account after each command.
    std::vector<std::string> states;
    std::chrono::duration<double> runTime{};
    int changed = 0;
    {
        const fs::path db = freshCopy("whole.db");
        ServerProcess server(program, port, db, secret);
        ASSERT_TRUE(server.ready());
        RawClient client(port, secret);
        const auto list = commands(client, db);
        states.push_back(accountState(db, account.id));
        const auto start = std::chrono::steady_clock::now();
        // A refused command adds a state too, equal to the one before it. This keeps the index
        // equal to the number of commands sent, which the search after a kill relies on.
        for (const auto& c : list) {
            const RawReply r = client.get(c);
            ASSERT_TRUE(r.answered) << c;
            changed += r.status == 200;
            states.push_back(accountState(db, account.id));
        }
        runTime = std::chrono::steady_clock::now() - start;
    }
    // Without real changes all states would be alike and any outcome of a kill would match, so the
    // run must first prove that it alters the account.
    ASSERT_GE(changed, 8) << "most commands of the run are carried out\n" << states.back();
    ASSERT_NE(states.front(), states.back());

    // The seed is fixed, but the moments are scaled to the measured run, so they still fall within
    // it on a slower or faster machine.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> at(0.0, runTime.count());
    for (int k = 0; k < kills(); ++k) {
        const fs::path db = freshCopy("killed.db");
        // SQLite would take a log left by the previous kill as belonging to the new copy and could
        // replay it. Removing a file that does not exist is no error.
        fs::remove(folder / "killed.db-wal");
        fs::remove(folder / "killed.db-shm");
        // sent rises before a request and answered after its reply, so at the kill they are equal
        // or differ by one: the command in flight, whose outcome the client cannot know.
        std::atomic<int> sent = 0, answered = 0;
        {
            ServerProcess server(program, port, db, secret);
            ASSERT_TRUE(server.ready());
            RawClient client(port, secret);
            const auto list = commands(client, db);
            std::thread talk([&] {
                for (const auto& c : list) {
                    ++sent;
                    // An exception leaving the thread's function would end the whole test process,
                    // so a connection broken by the kill just ends the conversation.
                    try {
                        if (!client.get(c).answered) return;
                    } catch (const std::exception&) {
                        return;
                    }
                    ++answered;
                }
            });
            std::this_thread::sleep_for(std::chrono::duration<double>(at(rng)));
            server.kill();
            // Joined after the kill and before the block ends: the thread uses client and list,
            // and both counts are final only once it has finished.
            talk.join();
        }
        ServerProcess again(program, port, db, secret);
        ASSERT_TRUE(again.ready()) << "the server starts again on what the kill left";
        const std::string now = accountState(db, account.id);
        bool matches = false;
        // With 5 answered and 6 sent, states 5 and 6 are both accepted. An older state means an
        // acknowledged command was lost, and a half-applied command matches neither.
        for (int i = answered; i <= sent && !matches; ++i)
            matches = states.at(static_cast<size_t>(i)) == now;
        EXPECT_TRUE(matches) << fmt::format("kill {}: {} commands acknowledged, {} sent; the account:\n{}", k,
                                            answered.load(), sent.load(), now);
        // Matching rows are not enough: the account must also still be able to sign in.
        RawClient client(port, secret);
        EXPECT_EQ(
            client.get(fmt::format("?auth_id_password&id_player={}&password={}", account.id, account.password)).status,
            200);
    }
}

} // namespace
} // namespace zq::server::test
