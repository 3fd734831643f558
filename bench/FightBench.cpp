// What one fixed step of a fight costs on the largest recorded fight (40 nodes), without drawing: the rules, the
// panels and labels that follow them. Measured over the fight's busy part, from its first installation on.
#include <benchmark/benchmark.h>
#include <filesystem>

#include "fight/NetFightControls.h"
#include "fight/ReplayRecorder.h"
#include "replay/RecordedFight.h"

namespace zq {
namespace {

const std::string kFight = std::string(ZQ_REPLAYS_DIR) + "/largest.fight";

// Loads the fight and plays it to its first installation.
void playToFirstInstallation(tools::RecordedFight& fight) {
    fight.Load();
    for (int i = 0; i < tools::RecordedFight::kMaxFrames; ++i) {
        auto* fc = NetFightControls::instance;
        if (fc && fc->sceneReady && ReplayRecorder::actFrame() >= fight.firstInstallFrame()) return;
        fight.Frame();
    }
}

void BM_FixedStepTick(benchmark::State& state) {
    tools::RecordedFight fight(tools::ReadFightFile(kFight), false);
    playToFirstInstallation(fight);
    for (auto _ : state) {
        NetFightControls* fc = NetFightControls::instance;
        if (ReplayRecorder::actFrame() >= fight.endFrame() - 1 || fc->replayPaused()) {
            state.PauseTiming();
            playToFirstInstallation(fight);
            fc = NetFightControls::instance;
            state.ResumeTiming();
        }
        fc->FixedStepTick();
    }
}
BENCHMARK(BM_FixedStepTick)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zq
