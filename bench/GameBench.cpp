// The whole game as a player starts it (App::start, App::step, the built-in server) on a manual clock: the start up
// to the first frame drawn, the building of each scene, and the memory the game holds without drawing and how it
// grows over many scene changes. The game's state is static: run these in a process of their own (scripts/bench
// does).
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <map>
#include <sqlite3.h>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

#include "app/App.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/net/Http.h"
#include "platform/scene/Engine.h"
#include "server/Server.h"
#include "shell/start/SceneInfo.h"

namespace zq {
namespace {

namespace fs = std::filesystem;
using Seconds = std::chrono::duration<double>;

constexpr double kFrame = 1.0 / 30;
// Game time after which every reply a new scene asks for has come and been shown.
constexpr int kSettleFrames = 90;
constexpr int kSceneChanges = 200;
// The changes are made twice over: growth is counted over each half.
constexpr int kRounds = 2;

// A data folder of its own, removed at the end.
struct DataFolder {
    fs::path path = fs::temp_directory_path() / ("zerlinq-bench-" + std::to_string(::getpid()));
    DataFolder() { fs::remove_all(path); }
    ~DataFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

AppOptions options(const fs::path& data, bool window) {
    auto parsed = parseOptions({"zerlinq", "--data-dir", data.string()});
    AppOptions o = std::get<AppOptions>(parsed);
    o.window = window;
    o.offscreen = true;
    o.silent = true;
    return o;
}

// The game on a manual clock; the built-in server answers on its own threads, so each frame first waits for the
// replies the game is waiting for, as a player's frames would get them.
class Game {
public:
    explicit Game(const AppOptions& o) {
        Clock::setSource(clock_);
        Log::setPrintLevel(LogLevel::Error);
        if (auto e = App::start(o)) error = *e;
    }
    ~Game() {
        App::stop();
        Clock::setSource(nullptr);
    }
    void frame() {
        if (auto* s = App::localServer()) {
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (Http::awaitingCount() > static_cast<size_t>(s->heldReplies()) &&
                   std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        clock_->advance(kFrame);
        App::step();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    bool waitForScene(const std::string& name) {
        for (int i = 0; i < 30 * 60; ++i) {
            if (Engine::currentSceneName() == name && SceneInfo::actSceneReady) return true;
            frame();
        }
        return false;
    }
    std::string error;

private:
    std::shared_ptr<ManualTimeSource> clock_ = std::make_shared<ManualTimeSource>();
};

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double heapMegabytes() {
    return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

// Of the resident set: the pages that are mapped from files (the program, its libraries, fonts), read in as
// they are first used.
double fileBackedMegabytes() {
    std::ifstream rollup("/proc/self/smaps_rollup");
    double rss = 0, anonymous = 0;
    for (std::string line; std::getline(rollup, line);) {
        std::istringstream fields(line);
        std::string key;
        double kb = 0;
        if (!(fields >> key >> kb)) continue;
        if (key == "Rss:") rss = kb;
        if (key == "Anonymous:") anonymous = kb;
    }
    return (rss - anonymous) / 1024.0;
}

// What the allocator holds free, kept for later allocations rather than given back.
double heapFreeMegabytes() {
    return static_cast<double>(mallinfo2().fordblks) / (1024.0 * 1024.0);
}

// Of the heap: what SQLite holds, mostly the page caches of the game's and the built-in server's databases.
double sqliteMegabytes() {
    return static_cast<double>(sqlite3_memory_used()) / (1024.0 * 1024.0);
}

// From App::start to the end of the first frame, drawn into a 1280x720 window in memory, on a new data folder: the
// splash a player sees first. Loading the program's libraries comes before this (see docs/performance.md).
void StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        DataFolder data;
        const auto start = std::chrono::steady_clock::now();
        {
            Game game(options(data.path, true));
            if (!game.error.empty()) {
                state.SkipWithError(game.error.c_str());
                return;
            }
            game.frame();
            state.SetIterationTime(Seconds(std::chrono::steady_clock::now() - start).count());
        }
    }
}
BENCHMARK(StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Every scene the game registers, built anew after the sample player has reached the administration: the time of
// the call that replaces the scene (the old one's end and the new one's making), the slowest of a few rounds.
void BuildEachScene(benchmark::State& state) {
    DataFolder data;
    auto o = options(data.path, false);
    if (auto e = App::writeSampleDataFolder(o)) {
        state.SkipWithError(e->c_str());
        return;
    }
    Game game(o);
    const std::string administration = SceneInfo::SceneTypeToName(SceneType::Administration);
    if (!game.error.empty() || !game.waitForScene(administration)) {
        state.SkipWithError("the sample player did not reach the administration");
        return;
    }
    game.frames(kSettleFrames);
    std::map<std::string, double> slowest;
    for (auto _ : state) {
        for (int i = 0; i < Engine::sceneCount(); ++i) {
            const std::string name = Engine::sceneName(i);
            const auto start = std::chrono::steady_clock::now();
            Engine::loadSceneNow(name);
            const double seconds = Seconds(std::chrono::steady_clock::now() - start).count();
            slowest[name] = std::max(slowest[name], seconds);
            game.frames(3);
        }
        Engine::loadSceneNow(administration);
        game.frames(kSettleFrames);
    }
    double worst = 0;
    for (const auto& [name, seconds] : slowest) {
        state.counters[name + "_ms"] = seconds * 1000;
        worst = std::max(worst, seconds);
    }
    state.counters["slowest_ms"] = worst * 1000;
}
BENCHMARK(BuildEachScene)->Unit(benchmark::kMillisecond)->Iterations(3);

// The sample player's administration without a window, then kSceneChanges changes between the administration and
// the globe as a player makes them, twice over. Growth is counted from the end of the first round trip, once the
// caches that every scene fills (glyphs, meshes, tables) are full, over the first kSceneChanges and the next.
void MemoryOverSceneChanges(benchmark::State& state) {
    DataFolder data;
    auto o = options(data.path, false);
    if (auto e = App::writeSampleDataFolder(o)) {
        state.SkipWithError(e->c_str());
        return;
    }
    Game game(o);
    const SceneType scenes[] = {SceneType::World, SceneType::Administration};
    if (!game.error.empty() || !game.waitForScene(SceneInfo::SceneTypeToName(SceneType::Administration))) {
        state.SkipWithError("the sample player did not reach the administration");
        return;
    }
    game.frames(kSettleFrames);
    const double startRss = residentMegabytes(), startFile = fileBackedMegabytes(), startHeap = heapMegabytes(),
                 startLarge = static_cast<double>(mallinfo2().hblkhd) / (1024.0 * 1024.0);
    double warmRss = 0, warmHeap = 0, warmFree = 0, warmFile = 0, warmSqlite = 0, halfRss = 0, halfHeap = 0,
           halfFree = 0, halfFile = 0, halfSqlite = 0;
    for (auto _ : state) {
        for (int i = 0; i < kSceneChanges * kRounds; ++i) {
            const SceneType to = scenes[i % 2];
            SceneInfo::GoToScene(to, false);
            if (!game.waitForScene(SceneInfo::SceneTypeToName(to))) {
                state.SkipWithError("a scene change did not end");
                return;
            }
            game.frames(kSettleFrames / 3);
            if (i == 1) {
                warmRss = residentMegabytes();
                warmHeap = heapMegabytes();
                warmSqlite = sqliteMegabytes();
                warmFree = heapFreeMegabytes();
                warmFile = fileBackedMegabytes();
            }
            if (i == kSceneChanges + 1) {
                halfRss = residentMegabytes();
                halfHeap = heapMegabytes();
                halfSqlite = sqliteMegabytes();
                halfFree = heapFreeMegabytes();
                halfFile = fileBackedMegabytes();
            }
        }
    }
    state.counters["rss_at_start_MB"] = startRss;
    state.counters["rss_file_at_start_MB"] = startFile;
    state.counters["heap_at_start_MB"] = startHeap;
    state.counters["heap_large_blocks_at_start_MB"] = startLarge;
    state.counters["rss_after_first_round_MB"] = warmRss;
    state.counters["rss_growth_MB"] = halfRss - warmRss;
    state.counters["heap_growth_MB"] = halfHeap - warmHeap;
    state.counters["rss_growth_next_MB"] = residentMegabytes() - halfRss;
    state.counters["heap_growth_next_MB"] = heapMegabytes() - halfHeap;
    state.counters["heap_free_growth_MB"] = halfFree - warmFree;
    state.counters["heap_free_growth_next_MB"] = heapFreeMegabytes() - halfFree;
    state.counters["rss_file_growth_MB"] = halfFile - warmFile;
    state.counters["rss_file_growth_next_MB"] = fileBackedMegabytes() - halfFile;
    state.counters["sqlite_growth_MB"] = halfSqlite - warmSqlite;
    state.counters["sqlite_growth_next_MB"] = sqliteMegabytes() - halfSqlite;
    state.counters["changes"] = kSceneChanges;
}
BENCHMARK(MemoryOverSceneChanges)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
} // namespace zq
