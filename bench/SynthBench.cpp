// What the synthesiser costs at start-up: the effects are rendered while loading, the songs on a worker.
#include <benchmark/benchmark.h>

#include "platform/audio/Synth.h"

namespace zq {
namespace {

// Gathers the recipes of one folder, and one file may give several. The directory walk does not go
// into subfolders, so the effects run leaves out the songs under "music". playlists.toml is
// skipped by name.
std::vector<SoundRecipe> recipes(bool music) {
    std::vector<SoundRecipe> out;
    auto dir = std::filesystem::path(ZERLINQ_DEFAULT_ASSETS) / "sounds";
    if (music) dir /= "music";
    for (auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() == ".toml" && entry.path().filename() != "playlists.toml")
            for (auto& r : Synth::parseFile(entry.path(), music))
                out.push_back(std::move(r));
    return out;
}

void BM_RenderAllEffects(benchmark::State& state) {
    auto all = recipes(false);
    // The files are read and parsed before this loop, so only rendering is timed. DoNotOptimize
    // keeps the compiler from dropping renders whose result nobody uses.
    for (auto _ : state)
        for (auto& r : all)
            benchmark::DoNotOptimize(Synth::render(r));
    state.counters["sounds"] = static_cast<double>(all.size());
}
BENCHMARK(BM_RenderAllEffects)->Unit(benchmark::kMillisecond);

void BM_RenderAllSongs(benchmark::State& state) {
    auto all = recipes(true);
    double seconds = 0;
    // Summed outside the timed loop, so the report can set the render time against the seconds of
    // music.
    for (auto& r : all)
        seconds += r.length;
    for (auto _ : state)
        for (auto& r : all)
            benchmark::DoNotOptimize(Synth::render(r));
    state.counters["songs"] = static_cast<double>(all.size());
    state.counters["music_seconds"] = seconds;
}
BENCHMARK(BM_RenderAllSongs)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zq
