/*
 * Sets up the game's global services for one recorded fight and then steps the engine by hand.
 * ReadFightFile checks the text form first; the constructor stores its tables, puts a ReplayServer
 * in place of the network, marks the attack as a replay and reads the first installation and end
 * frames from the events. Load then starts the scene, and each Frame advances time, input, replies
 * and engine in that order. The destructor takes the services down again; they are process-wide,
 * so two objects cannot share them.
 */
#include "replay/RecordedFight.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "core/protocol/NetRequest.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/util/DelimitedText.h"
#include "fight/AttackInfo.h"
#include "fight/ReplayRecorder.h"
#include "platform/audio/Audio.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/device/Display.h"
#include "platform/device/Files.h"
#include "platform/device/Window.h"
#include "platform/input/Input.h"
#include "platform/net/Http.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Signal.h"
#include "platform/storage/LocalisationStore.h"
#include "platform/text/Text.h"
#include "scenes/SceneList.h"
#include "server/tables/GameTables.h"
#include "shell/start/SceneInfo.h"

namespace fs = std::filesystem;

namespace zq::tools {

namespace {

// The table versions the recorded fight's tables are stored under on this run's device.
constexpr int kTableVersion = 1;
// The recorded fight's id in the replay request; any id serves.
constexpr int kReplayId = 1;
// The screen the fight is watched on, in pixels.
constexpr glm::ivec2 kScreen{1280, 720};

} // namespace

FightFile ReadFightFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Failure{"cannot read " + path};
    std::stringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    // Only one closing line break is dropped; without this a normally ended text file could split
    // into a fifth, empty line.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    const auto lines = Delimited::split(text, '\n');
    const char* words[] = {"version", "nodes", "programs", "replay"};
    if (lines.size() != 4) throw Failure{path + ": " + std::to_string(lines.size()) + " lines, 4 expected"};
    std::string values[4];
    for (size_t i = 0; i < 4; ++i) {
        const std::string& line = lines[i];
        const std::string word = words[i];
        // rfind with position 0 tests the start of the line alone. "version 1204" passes for the
        // first word and leaves "1204" as its value.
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
    // Six sections mean five "@" in the replay. The constructor relies on the last section being
    // the event list.
    const auto sections = Delimited::split(f.replay, '@');
    if (sections.size() != 6)
        throw Failure{path + ": the replay has " + std::to_string(sections.size()) + " sections, 6 expected"};
    return f;
}

namespace {
// Answers the game's requests as the server would: the replay for the replay request, "ok" for anything else.
class ReplayServer : public HttpTransport {
public:
    ReplayServer(std::string replayReply, bool verbose)
        : reply_(std::move(replayReply))
        , verbose_(verbose) {}
    // Each transfer is completed at once, with status 200 and without a connection. The replay
    // parameter may stand anywhere in the URL.
    void start(const std::shared_ptr<HttpTransfer>& transfer, const HttpRequest& request) override {
        if (verbose_) std::fprintf(stderr, "request %s\n", request.url.c_str());
        HttpResponse r;
        r.outcome = HttpResponse::Outcome::Completed;
        r.status = 200;
        r.body = request.url.find("fight_get_replay=1") != std::string::npos ? reply_ : "ok";
        Http::complete(transfer, r);
    }

private:
    std::string reply_;
    bool verbose_;
};

// The replay as the server sends it: "@", ";" and "," as the codes 3, 2 and 1.
std::string asServerSendsIt(std::string text) {
    // Turns "1,2;3" into 1, code 1, 2, code 2, 3. The FightFile keeps the plain form, which the
    // constructor splits for itself.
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

} // namespace

struct RecordedFight::State {
    fs::path data;
    // Shared with Clock; its time stands still until Frame advances it, whatever the machine's
    // speed.
    std::shared_ptr<ManualTimeSource> clock;
    std::string firstError;
    bool verbose = false;
    bool drawing = false;
    Connection log;
};

RecordedFight::RecordedFight(const FightFile& fight, bool verbose)
    : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.verbose = verbose;
    const fs::path assets = std::getenv("ZERLINQ_ASSETS") ? std::getenv("ZERLINQ_ASSETS") : ZERLINQ_DEFAULT_ASSETS;
    // The process id in the name keeps runs side by side from sharing a folder, which the
    // destructor deletes whole.
    s.data = fs::temp_directory_path() / ("zerlinq-fight-" + std::to_string(::getpid()));
    fs::create_directories(s.data);

    Log::setPrintLevel(verbose ? LogLevel::Debug : LogLevel::Error);
    s.clock = std::make_shared<ManualTimeSource>();
    Clock::setSource(s.clock);
    Files::setDataFolder(s.data.string());
    LocalisationStore::load((assets / "texts").string());
    Text::initialize();
    Display::setScreen(kScreen, Display::kDefaultDpi);
    Audio::openSilent(assets / "sounds");
    Persistence::Open(s.data.string(), "recorded fight");
    // The tables a replay does not carry come from the game's own.
    const auto tables = server::GameTables::load((assets / "tables").string());
    Persistence::SaveLevelSystemTable(tables->levelsText().text);
    Persistence::SaveRanksTable(tables->ranksText().text);
    Persistence::SaveSkinsInfo(tables->skinsText().text);
    Persistence::SaveBuildersPriceTable(tables->buildersText().text);
    Persistence::SaveShieldTypes(tables->shieldsText().text);
    Persistence::SaveGoalTypes(tables->goalTypesText().text);
    Persistence::SetOtherTablesSavedVersion(tables->otherTablesVersion());
    // Stored twice under version 1, as the current tables and in the archive. AttackInfo names the
    // same version below, so the archive entry must stay for a replay after UseNewerTables.
    Persistence::SaveNodeTypes(kTableVersion, fight.nodes);
    Persistence::ArchiveNodeTypesInfo(kTableVersion, fight.nodes);
    Persistence::SaveProgramTypes(kTableVersion, fight.programs);
    Persistence::ArchiveProgramTypesInfo(kTableVersion, fight.programs);
    Http::setTransport(std::make_shared<ReplayServer>(asServerSendsIt(fight.replay), verbose));
    NetRequest::SetServer("http://127.0.0.1:9", "replaykey");
    PlayerInfo::sessionId = "replay";

    AttackInfo::isRevenge = AttackInfo::isTestHack = AttackInfo::isMission = false;
    AttackInfo::isReplay = true;
    AttackInfo::replayAttackId = kReplayId;
    AttackInfo::replayVersion = fight.version;
    AttackInfo::replayVersion_Nodes = kTableVersion;
    AttackInfo::replayVersion_Programs = kTableVersion;

    // The handler holds a bare pointer to the State, which keeps a fixed address on the heap. The
    // first error is kept until Load clears it; errors logged earlier in this constructor are not
    // recorded.
    s.log = Log::messages().connect([st = state_.get()](LogLevel level, const std::string& text) {
        if (st->verbose) std::fprintf(stderr, "log %d %s\n", static_cast<int>(level), text.c_str());
        if (level == LogLevel::Error && st->firstError.empty()) st->firstError = text;
    });
    registerScenes();

    // Events stand in the last section as a letter, a frame, then further fields: "i130,4" gives
    // frame 130, and "e900" without a comma is read to its end. The lowest "i" frame wins, but the
    // last "e". Pieces too short or without a number are skipped, and a frame that is not found
    // stays at kMaxFrames.
    for (const auto& piece : Delimited::split(Delimited::split(fight.replay, '@').back(), ';')) {
        if (piece.size() < 2) continue;
        const size_t comma = piece.find(',');
        auto frame = Delimited::parseInt(
            std::string_view(piece).substr(1, comma == std::string::npos ? std::string::npos : comma - 1));
        if (!frame) continue;
        if (piece[0] == 'i' && *frame < firstInstall_) firstInstall_ = *frame;
        if (piece[0] == 'e') end_ = *frame;
    }
}

RecordedFight::~RecordedFight() {
    // The engine goes first, while the window, sound, storage and clock its objects may use are
    // still there.
    Engine::shutdown();
    if (state_->drawing) {
        Engine::setDrawer(nullptr);
        Window::close();
    }
    Audio::close();
    Persistence::Close();
    Http::setTransport(nullptr);
    Clock::setSource(nullptr);
    // The error code overload keeps a failed delete from throwing out of the destructor; leftovers
    // are ignored.
    std::error_code ec;
    fs::remove_all(state_->data, ec);
}

void RecordedFight::UseNewerTables() {
    const fs::path assets = std::getenv("ZERLINQ_ASSETS") ? std::getenv("ZERLINQ_ASSETS") : ZERLINQ_DEFAULT_ASSETS;
    const auto tables = server::GameTables::load((assets / "tables").string());
    // Only the current tables move to version 2. The archive is not touched here, and AttackInfo
    // still asks for version 1.
    Persistence::SaveNodeTypes(kTableVersion + 1, tables->nodeTypesText().text);
    Persistence::SaveProgramTypes(kTableVersion + 1, tables->programTypesText().text);
}

std::optional<std::string> RecordedFight::DrawEveryFrame() {
    if (state_->drawing) return std::nullopt;
    WindowOptions w;
    w.size = kScreen;
    w.offscreen = true;
    w.msaaSamples = 0;
    w.vsync = false;
    // On failure drawing stays false, so a later call may try again and the destructor closes no
    // window.
    if (auto error = Window::open(w)) return error;
    state_->drawing = true;
    Engine::setDrawer(Renderer::drawFrame);
    return std::nullopt;
}

void RecordedFight::Load() {
    // Cleared before the load, so that an error during loading is kept.
    state_->firstError.clear();
    Engine::loadSceneNow(SceneInfo::SceneTypeToName(SceneType::Fight));
}

void RecordedFight::Frame() {
    Frame(ReplayRecorder::fixedStep);
}

void RecordedFight::Frame(double seconds) {
    // The clock moves before the engine runs, so this frame already covers the new time. Polling
    // comes ahead of runFrame so that finished requests are handled before the scene steps.
    state_->clock->advance(seconds);
    Input::beginFrame();
    Http::poll();
    Engine::runFrame();
    if (state_->drawing) Window::present();
}

const std::string& RecordedFight::firstError() const {
    return state_->firstError;
}

} // namespace zq::tools
