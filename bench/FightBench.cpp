// What one fixed step of a fight costs on the largest recorded fight (40 nodes), without drawing: the rules, the
// panels and labels that follow them. Measured over the fight's busy part, from its first installation on.
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>

#include "app/fighthost/RecordedFight.h"
#include "fight/NetFightControls.h"
#include "fight/ReplayRecorder.h"

namespace zq {
namespace {

const std::string kFight = std::string(ZQ_REPLAYS_DIR) + "/largest.fight";

// Loads the fight and plays it to its first installation.
void playToFirstInstallation(host::RecordedFight& fight) {
    fight.Load();
    for (int i = 0; i < host::RecordedFight::kMaxFrames; ++i) {
        auto* fc = NetFightControls::instance;
        if (fc && fc->sceneReady && ReplayRecorder::actFrame() >= fight.firstInstallFrame()) return;
        fight.Frame();
    }
}

void BM_FixedStepTick(benchmark::State& state) {
    // One set-up for every run of the benchmark, kept to the end of the process: the game's state is static.
    static host::RecordedFight& fight = *new host::RecordedFight(host::ReadFightFile(kFight), false);
    playToFirstInstallation(fight);
    for (auto _ : state) {
        NetFightControls* fc = NetFightControls::instance;
        if (ReplayRecorder::actFrame() >= fight.endFrame() - 1 || fc->replayPaused()) {
            playToFirstInstallation(fight);
            fc = NetFightControls::instance;
        }
        // The step alone is timed; the frame around it runs as the game runs it (effects end, routines resume),
        // with the fight's own fixed step held back so that the fight moves one frame per iteration.
        const auto start = std::chrono::steady_clock::now();
        fc->FixedStepTick();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        fc->sceneReady = false;
        fight.Frame();
        fc->sceneReady = true;
    }
}
BENCHMARK(BM_FixedStepTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zq
