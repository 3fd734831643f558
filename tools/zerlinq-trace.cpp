// Test tooling: plays a recorded fight (a .fight file: replay format version, node-types table, program-types
// table, replay text) through the game's own loaders and fight scene, without a window and on a manual clock,
// and prints a sample of the fight's state after every fixed step whose frame is a multiple of N.
//
//     zerlinq-trace FILE [--every N] [--verbose]
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/protocol/NetRequest.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/util/DelimitedText.h"
#include "fight/AttackInfo.h"
#include "fight/NetFightControls.h"
#include "fight/Ngui_Fight_ResultsTriangle.h"
#include "fight/ReplayRecorder.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/behaviour/NetNodeSpecialFightProperties.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/device/Display.h"
#include "platform/device/Files.h"
#include "platform/net/Http.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/LocalisationStore.h"
#include "platform/text/Text.h"
#include "programs/NetPacket.h"
#include "programs/NetProgram.h"
#include "scenes/SceneList.h"
#include "server/tables/GameTables.h"
#include "shell/start/SceneInfo.h"

namespace fs = std::filesystem;
using namespace zq;

namespace {

// Prints the game's log and requests on stderr.
bool verbose = false;

// The table versions the recorded fight's tables are stored under on this run's device.
constexpr int kTableVersion = 1;
// The recorded fight's id in the replay request; any id serves.
constexpr int kReplayId = 1;
// A fight ends by its own timers long before this many frames; a file that never ends is damaged.
constexpr int kMaxFrames = 60 * 60 * 25;

struct FightFile {
    int version = 0;
    std::string nodes, programs, replay;
};

struct Failure {
    std::string what;
};

FightFile readFightFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Failure{"cannot read " + path};
    std::stringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    if (!text.empty() && text.back() == '\n') text.pop_back();
    const auto lines = Delimited::split(text, '\n');
    const char* words[] = {"version", "nodes", "programs", "replay"};
    if (lines.size() != 4) throw Failure{path + ": " + std::to_string(lines.size()) + " lines, 4 expected"};
    std::string values[4];
    for (size_t i = 0; i < 4; ++i) {
        const std::string& line = lines[i];
        const std::string word = words[i];
        if (line.rfind(word + " ", 0) != 0)
            throw Failure{path + ": line " + std::to_string(i + 1) + " is not \"" + word + " ...\""};
        values[i] = line.substr(word.size() + 1);
        if (values[i].empty()) throw Failure{path + ": " + word + " is empty"};
    }
    FightFile f;
    auto version = Delimited::parseInt(values[0]);
    if (!version || (*version != 1204 && *version != 1201))
        throw Failure{path + ": replay format version " + values[0] + " cannot be played"};
    f.version = *version;
    f.nodes = values[1];
    f.programs = values[2];
    // Both tables are a list of types, "@", then their levels.
    if (f.nodes.find('@') == std::string::npos) throw Failure{path + ": the node-types table has no levels section"};
    if (f.programs.find('@') == std::string::npos)
        throw Failure{path + ": the program-types table has no levels section"};
    f.replay = values[3];
    const auto sections = Delimited::split(f.replay, '@');
    if (sections.size() != 6)
        throw Failure{path + ": the replay has " + std::to_string(sections.size()) + " sections, 6 expected"};
    return f;
}

// Answers the game's requests as the server would: the replay for the replay request, "ok" for anything else.
class ReplayServer : public HttpTransport {
public:
    explicit ReplayServer(std::string replayReply)
        : reply_(std::move(replayReply)) {}
    void start(const std::shared_ptr<HttpTransfer>& transfer, const HttpRequest& request) override {
        if (verbose) std::fprintf(stderr, "request %s\n", request.url.c_str());
        HttpResponse r;
        r.outcome = HttpResponse::Outcome::Completed;
        r.status = 200;
        r.body = request.url.find("fight_get_replay=1") != std::string::npos ? reply_ : "ok";
        Http::complete(transfer, r);
    }

private:
    std::string reply_;
};

// The replay as the server sends it: "@", ";" and "," as the codes 3, 2 and 1.
std::string asServerSendsIt(std::string text) {
    for (char& c : text) {
        if (c == '@')
            c = '\x03';
        else if (c == ';')
            c = '\x02';
        else if (c == ',')
            c = '\x01';
    }
    return text;
}

std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

std::string nodeLine(NetNode& nn) {
    const NetNodeFightController& fc = *nn.fightCtrl;
    float stored = 0;
    if (auto* s = dynamic_cast<const NetNodeSpecialFightProperties_NodeWithDownloadableStorage*>(fc.specialProps.get()))
        stored = s->GetUsedCapacity();
    std::string line = "node " + std::to_string(nn.serverId) + " side " +
                       std::to_string(static_cast<int>(fc.affiliation)) + " firewall " + number(fc.actFirewall) +
                       " su " + number(fc.actSUBufferLoad) + " access " + std::to_string(fc.stealthAccess() ? 1 : 0) +
                       " wraith " + std::to_string(fc.wraithed() ? 1 : 0) + " stunned " +
                       std::to_string(fc.stunned() ? 1 : 0) + " stored " + number(stored) + " programs";
    for (const auto& p : fc.installedPrograms)
        line += " " + std::to_string(static_cast<int>(p->GetProgramType())) + ":" +
                std::to_string(static_cast<int>(p->state()));
    return line;
}

// Prints a sample after the fight's own step in every fixed step; made after the fight's controller, so it runs
// after it.
class Sampler : public Component {
public:
    int every = 25;
    int firstFrame = 0;
    int endFrame = kMaxFrames;
    bool done = false;
    std::map<int, std::string> lastLines;

protected:
    void fixedStep() override {
        auto* fc = NetFightControls::instance;
        if (!fc || !fc->sceneReady || done) return;
        const int frame = ReplayRecorder::actFrame();
        if (frame >= endFrame || fc->replayPaused()) {
            done = true;
            return;
        }
        if (frame < firstFrame || frame % every != 0) return;
        int packets = 0;
        for (auto& p : fc->activePackets)
            if (p && p->active) ++packets;
        const auto* tri = fc->resultsTriangle.get();
        std::string out = "frame " + std::to_string(frame) + " phase " +
                          std::to_string(static_cast<int>(NetFightControls::fightPhase())) + " stealth " +
                          number(NetFightControls::stealthBarAdditionalValue) + " packets " + std::to_string(packets) +
                          " core " + number(tri ? tri->GetPercCoreDBDownloaded() : 0) + " storages " +
                          number(tri ? tri->GetPercNonCoreDBDownloaded() : 0) + " occupied " +
                          number(tri ? tri->GetPercAttackersNodes() : 0) + "\n";
        for (auto& ref : NetNodeManager::allNodes) {
            NetNode* nn = ref.get();
            if (!nn) continue;
            std::string line = nodeLine(*nn);
            auto& last = lastLines[nn->serverId];
            if (line == last) continue;
            last = line;
            out += line + "\n";
        }
        std::fputs(out.c_str(), stdout);
    }
};

// Frames of the first installation and of the end, as the events section records them.
void eventFrames(const std::string& events, int& firstInstall, int& end) {
    firstInstall = kMaxFrames;
    end = kMaxFrames;
    for (const auto& piece : Delimited::split(events, ';')) {
        if (piece.size() < 2) continue;
        const size_t comma = piece.find(',');
        auto frame = Delimited::parseInt(
            std::string_view(piece).substr(1, comma == std::string::npos ? std::string::npos : comma - 1));
        if (!frame) continue;
        if (piece[0] == 'i' && *frame < firstInstall) firstInstall = *frame;
        if (piece[0] == 'e') end = *frame;
    }
}

int run(const std::string& path, int every) {
    const FightFile fight = readFightFile(path);
    const fs::path assets = std::getenv("ZERLINQ_ASSETS") ? std::getenv("ZERLINQ_ASSETS") : ZERLINQ_DEFAULT_ASSETS;
    const fs::path data = fs::temp_directory_path() / ("zerlinq-trace-" + std::to_string(::getpid()));
    fs::create_directories(data);
    struct Cleanup {
        fs::path dir;
        ~Cleanup() {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    } cleanup{data};

    Log::setPrintLevel(verbose ? LogLevel::Debug : LogLevel::Error);
    auto clock = std::make_shared<ManualTimeSource>();
    Clock::setSource(clock);
    Files::setDataFolder(data.string());
    LocalisationStore::load((assets / "texts").string());
    Text::initialize();
    Display::setScreen({1280, 720}, Display::kDefaultDpi);
    Audio::openSilent(assets / "sounds");
    Persistence::Open(data.string(), "trace");
    // The tables a replay does not carry come from the game's own.
    const auto tables = server::GameTables::load((assets / "tables").string());
    Persistence::SaveLevelSystemTable(tables->levelsText().text);
    Persistence::SaveRanksTable(tables->ranksText().text);
    Persistence::SaveSkinsInfo(tables->skinsText().text);
    Persistence::SaveBuildersPriceTable(tables->buildersText().text);
    Persistence::SaveShieldTypes(tables->shieldsText().text);
    Persistence::SaveGoalTypes(tables->goalTypesText().text);
    Persistence::SetOtherTablesSavedVersion(tables->otherTablesVersion());
    Persistence::SaveNodeTypes(kTableVersion, fight.nodes);
    Persistence::ArchiveNodeTypesInfo(kTableVersion, fight.nodes);
    Persistence::SaveProgramTypes(kTableVersion, fight.programs);
    Persistence::ArchiveProgramTypesInfo(kTableVersion, fight.programs);
    Http::setTransport(std::make_shared<ReplayServer>(asServerSendsIt(fight.replay)));
    NetRequest::SetServer("http://127.0.0.1:9", "tracerkey");
    PlayerInfo::sessionId = "trace";

    AttackInfo::isRevenge = AttackInfo::isTestHack = AttackInfo::isMission = false;
    AttackInfo::isReplay = true;
    AttackInfo::replayAttackId = kReplayId;
    AttackInfo::replayVersion = fight.version;
    AttackInfo::replayVersion_Nodes = kTableVersion;
    AttackInfo::replayVersion_Programs = kTableVersion;

    std::string firstError;
    Log::messages().connectForever([&firstError](LogLevel level, const std::string& text) {
        if (verbose) std::fprintf(stderr, "log %d %s\n", static_cast<int>(level), text.c_str());
        if (level == LogLevel::Error && firstError.empty()) firstError = text;
    });

    registerScenes();
    Engine::loadSceneNow(SceneInfo::SceneTypeToName(SceneType::Fight));
    auto& sampler = Engine::createObject("Sampler").addComponent<Sampler>();
    sampler.every = every;
    eventFrames(Delimited::split(fight.replay, '@').back(), sampler.firstFrame, sampler.endFrame);

    // One fixed step a frame; a paused replay steps the engine in thousandths, which the sampler ends on.
    for (int i = 0; i < kMaxFrames * 2 && !sampler.done; ++i) {
        clock->advance(ReplayRecorder::fixedStep);
        Http::poll();
        Engine::runFrame();
        auto* fc = NetFightControls::instance;
        if (!firstError.empty() && (!fc || !fc->sceneReady))
            throw Failure{path + ": the replay is not usable: " + firstError};
    }
    std::fflush(stdout);
    Engine::shutdown();
    Audio::close();
    Persistence::Close();
    Http::setTransport(nullptr);
    if (!sampler.done) throw Failure{path + ": the replay never ends"};
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app("Plays a recorded fight and prints its course");
    std::string file;
    int every = 25;
    app.add_option("file", file, "the .fight file")->required();
    app.add_option("--every", every, "sample every N frames")->check(CLI::PositiveNumber);
    app.add_flag("--verbose", verbose, "print the game's log and requests on stderr");
    CLI11_PARSE(app, argc, argv);
    try {
        return run(file, every);
    } catch (const Failure& f) {
        std::fprintf(stderr, "zerlinq-trace: %s\n", f.what.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zerlinq-trace: %s: %s\n", file.c_str(), e.what());
    }
    return 1;
}
