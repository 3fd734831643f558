// The shared world's server under load: clients on loopback, each a player of its own, send what a player's game
// sends most (the administration load, the globe, the ladders, the statistics, the daily goals, a chat room and a
// hack begun and left), as fast as they are answered, in a new world and in one grown to many fights. Reports
// requests a second and the 99th percentile of the time to an answer.
#include <algorithm>
#include <array>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include "RawClient.h"
#include "core/util/DelimitedText.h"
#include "server/Server.h"
#include "server/Store.h"

namespace zq {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kSecret = "Bench8ch";
constexpr auto kWarmUp = std::chrono::milliseconds(500);
constexpr auto kMeasured = std::chrono::seconds(4);
// The commands of a client's round, in order (the administration load twice: the game asks for it most).
constexpr size_t kMix = 9;
constexpr const char* kMixNames[kMix] = {"load", "world",  "ladders", "stats", "goals",
                                         "chat", "attack", "leave",   "load2"};

struct Player {
    int64_t id = 0;
    std::string session;
};

// The world's fights grown straight in its database: settled hacks, one every half minute up to now, as a busy
// world would have kept them.
// With `clientsFought`, the clients' own players have their share of them, so the console and the statistics
// read a long history; without, the fights are among the generated players only.
void growFights(const std::string& databasePath, int count, bool clientsFought) {
    server::Store store(databasePath);
    std::vector<int64_t> players;
    SQLite::Statement ids(store.db(),
                          clientsFought ? "SELECT id FROM players" : "SELECT id FROM players WHERE generated = 1");
    while (ids.executeStep())
        players.push_back(ids.getColumn(0).getInt64());
    std::mt19937_64 random(7);
    const int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    SQLite::Transaction t(store.db());
    SQLite::Statement add(store.db(), "INSERT INTO fights(attacker, target, started_at, locked_until, settled, "
                                      "gold_taken, bitcoins_taken, success, reputation, used_programs, "
                                      "replay_version) VALUES(?, ?, ?, ?, 1, ?, ?, ?, ?, '3:2:5:1', '1204,17,9')");
    for (int i = 0; i < count; ++i) {
        const int64_t attacker = players[random() % players.size()];
        int64_t target = players[random() % players.size()];
        if (target == attacker) target = players[(random() % (players.size() - 1) + 1) % players.size()];
        const int64_t at = now - static_cast<int64_t>(count - i) * 30;
        add.reset();
        add.bind(1, attacker);
        add.bind(2, target);
        add.bind(3, at);
        add.bind(4, at + 200);
        add.bind(5, static_cast<int64_t>(random() % 5000));
        add.bind(6, static_cast<int64_t>(random() % 50));
        add.bind(7, static_cast<int>(random() % 32));
        add.bind(8, static_cast<int>(random() % 40) - 20);
        add.exec();
    }
    t.commit();
    // Written over months, the fights would long be in the database file itself, not in its write-ahead log.
    store.db().exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

void ServerLoad(benchmark::State& state) {
    const int clients = static_cast<int>(state.range(0));
    const int fights = static_cast<int>(state.range(1));
    const bool clientsFought = state.range(2) != 0;
    const fs::path folder = fs::temp_directory_path() / ("zerlinq-server-bench-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string database = (folder / "world.db").string();

    server::Server server;
    server::ServerOptions options;
    options.databasePath = database;
    options.secret = kSecret;
    server.start(options);
    server::test::RawClient setup(server.port(), kSecret);
    std::vector<Player> players;
    for (int i = 0; i < clients; ++i) {
        const server::Credentials c = server.createSampleAccount();
        setup.sessionId.clear();
        const auto reply = setup.get("?auth_id_password&id_player=" + std::to_string(c.id) + "&password=" + c.password);
        players.push_back({c.id, Delimited::split(Delimited::split(reply.body, '@').at(0), ',').at(3)});
    }
    // The generated players, to hack.
    std::vector<int64_t> targets;
    setup.sessionId = players[0].session;
    for (int64_t id = 1; id <= 300; ++id)
        targets.push_back(id);
    // A first hack makes the world's fights table; the rest are grown beside it.
    const std::string self = std::to_string(players[0].id);
    setup.get("?net_get_for_attack=1&id_target=1&id_attacker=" + self);
    setup.get("?net_leave=1&id_target=1&id_attacker=" + self);
    if (fights > 0) growFights(database, fights, clientsFought);

    for (auto _ : state) {
        std::atomic<bool> measuring{false}, done{false};
        std::vector<std::vector<double>> latencies(static_cast<size_t>(clients));
        std::vector<int> errors(static_cast<size_t>(clients));
        // Time per command of the mix, summed over the clients.
        std::vector<std::array<double, kMix>> spent(static_cast<size_t>(clients)), taken(static_cast<size_t>(clients));
        std::vector<std::thread> threads;
        for (int i = 0; i < clients; ++i)
            threads.emplace_back([&, i] {
                server::test::RawClient client(server.port(), kSecret);
                client.sessionId = players[static_cast<size_t>(i)].session;
                const std::string me = std::to_string(players[static_cast<size_t>(i)].id);
                std::mt19937 random(static_cast<unsigned>(i));
                while (!done) {
                    const std::string target = std::to_string(targets[random() % targets.size()]);
                    const std::string mix[kMix] = {
                        "?net_get_for_maintenance=1&id_player=" + me,
                        "?player_get_world=1&id=" + me + "&id_country=64",
                        "?ranking_get_all&id_player=" + me + "&id_country=64",
                        "?player_get_stats&id=" + me,
                        "?goal_by_player&id_player=" + me,
                        "?chat_display&room=" + std::to_string(1 + i % 5) + "&last_message=",
                        "?net_get_for_attack=1&id_target=" + target + "&id_attacker=" + me,
                        "?net_leave=1&id_target=" + target + "&id_attacker=" + me,
                        "?net_get_for_maintenance=1&id_player=" + me,
                    };
                    for (size_t m = 0; m < kMix; ++m) {
                        const std::string& query = mix[m];
                        if (done) break;
                        const auto start = Clock::now();
                        const auto reply = client.get(query);
                        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                        if (!measuring) continue;
                        latencies[static_cast<size_t>(i)].push_back(ms);
                        spent[static_cast<size_t>(i)][m] += ms;
                        ++taken[static_cast<size_t>(i)][m];
                        // A target under attack or shielded is a refusal the game expects, not a failure.
                        if (!reply.answered || (reply.status != 200 && reply.body.rfind("Net", 0) != 0))
                            ++errors[static_cast<size_t>(i)];
                    }
                }
            });
        std::this_thread::sleep_for(kWarmUp);
        measuring = true;
        const auto start = Clock::now();
        std::this_thread::sleep_for(kMeasured);
        measuring = false;
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        done = true;
        for (auto& t : threads)
            t.join();
        std::vector<double> all;
        for (const auto& l : latencies)
            all.insert(all.end(), l.begin(), l.end());
        std::sort(all.begin(), all.end());
        const auto at = [&](double share) {
            return all.empty() ? 0.0 : all[std::min(all.size() - 1, static_cast<size_t>(share * all.size()))];
        };
        state.counters["requests_per_s"] = static_cast<double>(all.size()) / seconds;
        state.counters["p50_ms"] = at(0.50);
        state.counters["p99_ms"] = at(0.99);
        int failed = 0;
        for (int e : errors)
            failed += e;
        state.counters["errors"] = failed;
        for (size_t m = 0; m < kMix; ++m) {
            double ms = 0, n = 0;
            for (int i = 0; i < clients; ++i) {
                ms += spent[static_cast<size_t>(i)][m];
                n += taken[static_cast<size_t>(i)][m];
            }
            state.counters[std::string(kMixNames[m]) + "_ms"] = n > 0 ? ms / n : 0;
        }
    }
    server.stop();
    fs::remove_all(folder);
}

BENCHMARK(ServerLoad)
    ->ArgNames({"clients", "fights", "own"})
    ->Args({1, 0, 0})
    ->Args({1, 100000, 1})
    ->Args({20, 0, 0})
    ->Args({50, 0, 0})
    ->Args({20, 100000, 0})
    ->Args({50, 100000, 0})
    ->Args({20, 100000, 1})
    ->Args({50, 100000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace zq
