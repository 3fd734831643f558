// A whole frame of the busiest fight the game draws: the largest recorded fight grown to 60 nodes, played into the
// Brute phase with every program installed, in a 1280x720 window drawn into memory. Two figures: the frame's own
// CPU time on the game's thread (the fight's step, the frame's update and the draw calls handed to GL, without
// waiting for them to be drawn), and the whole frame's wall time with the drawing itself, which here is GL's
// software renderer.
// The game's state is static: run these in a process of their own (scripts/bench does).
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "app/fighthost/RecordedFight.h"
#include "core/util/DelimitedText.h"
#include "fight/NetFightControls.h"
#include "fight/ReplayRecorder.h"
#include "network/model/NetNodeManager.h"
#include "platform/device/Window.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Engine.h"

namespace zq {
namespace {

const std::string kFight = std::string(ZQ_REPLAYS_DIR) + "/largest.fight";
constexpr int kNodes = 60;
// Node types copied into the grown network: plain nodes and security programs, as a large defence holds them.
const std::vector<std::string> kCopiedTypes = {"11", "12", "14", "15", "17", "21"};
// Ids of the added nodes start here, above any id of the recorded fight.
constexpr int kFirstAddedId = 900000;

std::string join(const std::vector<std::string>& parts, char sep, bool trailing) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += sep;
        out += parts[i];
    }
    if (trailing) out += sep;
    return out;
}

std::vector<std::string> nonEmpty(const std::vector<std::string>& parts) {
    std::vector<std::string> out;
    for (const auto& p : parts)
        if (!p.empty()) out.push_back(p);
    return out;
}

// The recorded fight with nodes added up to kNodes: copies of its plain and security nodes on two new rows in front
// of and behind the network, each linked to the node it copies. The attacker's actions stay as recorded.
host::FightFile grownFight() {
    host::FightFile f = host::ReadFightFile(kFight);
    auto sections = Delimited::split(f.replay, '@');
    auto nodes = nonEmpty(Delimited::split(sections[0], ';'));
    auto layout = Delimited::split(sections[1], '|');
    auto positions = nonEmpty(Delimited::split(layout[0], '_'));
    auto links = nonEmpty(Delimited::split(layout[1], '_'));
    auto order = nonEmpty(Delimited::split(layout[2], '_'));
    const size_t recorded = nodes.size();
    // positions[0] is "network,first position": the network's id is written before the first node's place.
    std::vector<size_t> sources;
    for (size_t i = 0; i < recorded && sources.size() + recorded < kNodes; ++i) {
        const auto fields = Delimited::split(nodes[i], ',');
        for (const auto& t : kCopiedTypes)
            if (fields[2] == t) sources.push_back(i);
    }
    for (size_t k = 0; k < sources.size(); ++k) {
        auto fields = Delimited::split(nodes[sources[k]], ',');
        const std::string id = std::to_string(kFirstAddedId + static_cast<int>(k));
        fields[0] = id;
        nodes.push_back(join(fields, ',', false));
        const int x = -45 + static_cast<int>(k % 10) * 10;
        const int z = k < 10 ? -44 : 35;
        positions.push_back(std::to_string(x) + "*0*" + std::to_string(z));
        links.push_back(std::to_string(sources[k]) + "*" + std::to_string(recorded + k));
        order.push_back(id);
    }
    sections[0] = join(nodes, ';', true);
    sections[1] = join(positions, '_', true) + "|" + join(links, '_', true) + "|" + join(order, '_', true);
    f.replay = join(sections, '@', false);
    return f;
}

// The frame of the last installation the attacker's recorded actions make.
int lastInstallFrame(const host::FightFile& f) {
    int last = 0;
    for (const auto& piece : Delimited::split(Delimited::split(f.replay, '@').back(), ';')) {
        if (piece.size() < 2 || piece[0] != 'i') continue;
        if (auto frame = Delimited::parseInt(std::string_view(piece).substr(1, piece.find(',') - 1)))
            last = std::max(last, *frame);
    }
    return last;
}

struct Stage {
    explicit Stage(const host::FightFile& f)
        : fight(f, false)
        , lastInstall(lastInstallFrame(f)) {}
    host::RecordedFight fight;
    int lastInstall;
    // CPU time from the scene's load to the fight being built from the replay and ready, without drawing: the
    // first in the process (which also makes what every later scene reuses, such as the node pictures) and the
    // latest.
    double firstBuildSeconds = 0, buildSeconds = 0;
};

// CPU time of this thread: the game's own work and GL's submission, without the software renderer's own threads.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// CPU time of the whole process, the software renderer's threads included.
double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// CPU time of the last frame's draw submission.
double drawSeconds = 0;

void drawAndMeasure() {
    const double start = threadSeconds();
    Renderer::drawFrame();
    drawSeconds = threadSeconds() - start;
}

// Plays the fight to its busiest part: every recorded installation made, in Brute.
void playToFullBrute(Stage& s) {
    double cpu = threadSeconds();
    s.fight.Load();
    double building = threadSeconds() - cpu;
    bool ready = false;
    for (int i = 0; i < host::RecordedFight::kMaxFrames; ++i) {
        auto* fc = NetFightControls::instance;
        if (!ready && fc && fc->sceneReady) {
            ready = true;
            if (s.firstBuildSeconds == 0) s.firstBuildSeconds = building;
            s.buildSeconds = building;
        }
        if (fc && fc->sceneReady && NetFightControls::fightPhase() == NetFightPhase::Brute &&
            ReplayRecorder::actFrame() > s.lastInstall)
            return;
        drawSeconds = 0;
        cpu = threadSeconds();
        s.fight.Frame();
        if (!ready) building += threadSeconds() - cpu - drawSeconds;
    }
}

template <class T> double activeCount() {
    return static_cast<double>(Engine::findObjectsOfType<T>().size());
}

// Loads the fight until its scene is built, and no further.
void buildOnly(Stage& s) {
    double cpu = threadSeconds();
    s.fight.Load();
    double building = threadSeconds() - cpu;
    for (int i = 0; i < host::RecordedFight::kMaxFrames; ++i) {
        auto* fc = NetFightControls::instance;
        if (fc && fc->sceneReady) break;
        drawSeconds = 0;
        cpu = threadSeconds();
        s.fight.Frame();
        building += threadSeconds() - cpu - drawSeconds;
    }
    s.firstBuildSeconds = building;
}

// Made once and kept to the end of the process; null without a GL ES 3 window.
Stage* stage() {
    static Stage* s = []() -> Stage* {
        WindowOptions options;
        options.offscreen = true;
        options.vsync = false;
        if (Window::open(options)) return nullptr;
        auto* made = new Stage(grownFight());
        Engine::setDrawer(drawAndMeasure);
        // Built twice: a player's first scene with nodes pays for what the later ones reuse.
        buildOnly(*made);
        playToFullBrute(*made);
        return made;
    }();
    return s;
}

void fightFrame(benchmark::State& state, bool waitForDrawing) {
    if (!stage()) {
        state.SkipWithError("no GL ES 3 window");
        return;
    }
    Stage& s = *stage();
    Renderer::FrameStats stats;
    double frameCpu = 0, drawCpu = 0, processCpu = 0;
    for (auto _ : state) {
        if (ReplayRecorder::actFrame() >= s.fight.endFrame() - 1 ||
            NetFightControls::fightPhase() != NetFightPhase::Brute)
            playToFullBrute(s);
        const auto start = std::chrono::steady_clock::now();
        const double processStart = processSeconds();
        const double cpuStart = threadSeconds();
        s.fight.Frame();
        const double cpu = threadSeconds() - cpuStart;
        if (waitForDrawing) Renderer::finish();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(waitForDrawing ? std::chrono::duration<double>(end - start).count() : cpu);
        if (!waitForDrawing) Renderer::finish();
        processCpu += processSeconds() - processStart;
        frameCpu += cpu;
        drawCpu += drawSeconds;
        stats = Renderer::lastFrameStats();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["frame_cpu_ms"] = frameCpu / frames * 1000;
    state.counters["draw_submit_cpu_ms"] = drawCpu / frames * 1000;
    state.counters["process_cpu_ms"] = processCpu / frames * 1000;
    state.counters["scene_build_ms"] = s.buildSeconds * 1000;
    state.counters["scene_first_build_ms"] = s.firstBuildSeconds * 1000;
    state.counters["nodes"] = static_cast<double>(NetNodeManager::allNodes.size());
    state.counters["draws"] = stats.drawCalls;
    state.counters["canvas_draws"] = stats.canvasDrawCalls;
    state.counters["triangles"] = stats.triangles;
    state.counters["meshes"] = activeCount<MeshRenderer>();
    state.counters["texts"] = activeCount<TextMesh>();
    state.counters["particles"] = activeCount<ParticleSystem>();
    state.counters["trails"] = activeCount<TrailRenderer>();
    state.counters["lines"] = activeCount<LineRenderer>();
    if (!s.fight.firstError().empty()) state.SkipWithError(s.fight.firstError().c_str());
}

void FightFrameCpu(benchmark::State& state) {
    fightFrame(state, false);
}
BENCHMARK(FightFrameCpu)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

void FightFrameDrawn(benchmark::State& state) {
    fightFrame(state, true);
}
BENCHMARK(FightFrameDrawn)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace
} // namespace zq
