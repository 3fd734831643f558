/*
 * Checks the text of a fight and plays it by setting up the game's static services around it. The
 * tables go through Persistence into a temporary data folder, and the replay or fight reply goes
 * into an HttpTransport that answers the game's request for it. After construction, Load brings up
 * the fight scene and each Frame moves the clock and runs the engine once. The log handler and the
 * transport write what they see into State, where the accessors read it. The destructor takes the
 * setup down again.
 */
#include "app/fighthost/RecordedFight.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "core/protocol/NetRequest.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/util/DelimitedText.h"
#include "core/util/FightDataFolder.h"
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
#include "shell/start/VersionCheck.h"

namespace fs = std::filesystem;

namespace zq::host {

namespace {

// The recorded fight's id in the replay request, and the two players' ids in a live fight; any ids serve.
constexpr int kReplayId = 1;
constexpr int kAttackerId = 1;
constexpr int kTargetId = 2;
// The screen the fight is watched on, in pixels.
constexpr glm::ivec2 kScreen{1280, 720};

} // namespace

// Reads the replay form only, since the last word is left at its default: a file whose fourth line
// starts with "fight" is refused. The path doubles as the name in errors.
FightFile ReadFightFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Failure{"cannot read " + path};
    std::stringstream all;
    all << in.rdbuf();
    return ParseFightText(all.str(), path);
}

FightFile ParseFightText(const std::string& input, const std::string& name, const std::string& lastWord) {
    std::string text = input;
    // Without this, the newline that ends a file could count as an empty fifth line. Only one is
    // dropped.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    const auto lines = Delimited::split(text, '\n');
    const std::string words[] = {"version", "nodes", "programs", lastWord};
    if (lines.size() != 4) throw Failure{name + ": " + std::to_string(lines.size()) + " lines, 4 expected"};
    std::string values[4];
    for (size_t i = 0; i < 4; ++i) {
        const std::string& line = lines[i];
        const std::string& word = words[i];
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. "version 1204,7,9" passes and leaves the value "1204,7,9".
        if (line.rfind(word + " ", 0) != 0)
            throw Failure{name + ": line " + std::to_string(i + 1) + " is not \"" + word + " ...\""};
        values[i] = line.substr(word.size() + 1);
        if (values[i].empty()) throw Failure{name + ": " + word + " is empty"};
    }
    FightFile f;
    // The format version alone, or the game's whole replay version text: format, node-table and program-table
    // versions.
    const auto versions = Delimited::split(values[0], ',');
    auto version = Delimited::parseInt(versions[0]);
    if (!version || (*version != 1204 && *version != 1201))
        throw Failure{name + ": replay format version " + versions[0] + " cannot be played"};
    f.version = *version;
    // "1204,7,9" means format 1204, node table 7 and program table 9. "1204" alone leaves both
    // table versions at their default of 1; two parts, or more than three, are refused.
    if (versions.size() == 3) {
        auto nodes = Delimited::parseInt(versions[1]);
        auto programs = Delimited::parseInt(versions[2]);
        if (!nodes || !programs || *nodes < 0 || *programs < 0)
            throw Failure{name + ": table versions " + values[0] + " are not numbers"};
        f.nodesVersion = *nodes;
        f.programsVersion = *programs;
    } else if (versions.size() != 1) {
        throw Failure{name + ": version " + values[0] + " is neither a format nor format,nodes,programs"};
    }
    f.nodes = values[1];
    f.programs = values[2];
    // Both tables are a list of types, "@", then their levels.
    if (f.nodes.find('@') == std::string::npos) throw Failure{name + ": the node-types table has no levels section"};
    if (f.programs.find('@') == std::string::npos)
        throw Failure{name + ": the program-types table has no levels section"};
    f.replay = values[3];
    // A replay must have exactly six sections, so five "@". A fight reply needs at least five, and
    // further ones are let through.
    const size_t want = lastWord == "fight" ? 5 : 6;
    const auto sections = Delimited::split(f.replay, '@');
    if (sections.size() < want || (lastWord != "fight" && sections.size() != want))
        throw Failure{name + ": the " + lastWord + " has " + std::to_string(sections.size()) + " sections, " +
                      std::to_string(want) + " expected"};
    return f;
}

namespace {
// Answers the game's requests as the server would: the fight for the request that loads it, "ok" for anything
// else; keeps the outcome report's query.
class FightServer : public HttpTransport {
public:
    // `outcome` is held by reference and must outlive the transport. It lives in State, and the
    // destructor of RecordedFight takes the transport out before State is freed.
    FightServer(std::string command, std::string reply, std::string& outcome, bool verbose)
        : command_(std::move(command))
        , reply_(std::move(reply))
        , outcome_(outcome)
        , verbose_(verbose) {}
    void start(const std::shared_ptr<HttpTransfer>& transfer, const HttpRequest& request) override {
        if (verbose_) std::fprintf(stderr, "request %s\n", request.url.c_str());
        HttpResponse r;
        r.outcome = HttpResponse::Outcome::Completed;
        r.status = 200;
        r.body = request.url.find(command_) != std::string::npos ? reply_ : "ok";
        // Only the first report is kept. The "?" is left off, so "...?fight=1&attackSuccess=1" is
        // stored as "fight=1&attackSuccess=1"; the stored text is never empty, so emptiness can
        // stand for "not sent yet".
        if (const size_t at = request.url.find(kOutcome); at != std::string::npos && outcome_.empty())
            outcome_ = request.url.substr(at + 1);
        Http::complete(transfer, r);
    }

private:
    static constexpr const char* kOutcome = "?fight=1&";
    std::string command_, reply_;
    std::string& outcome_;
    bool verbose_;
};

} // namespace

// Swaps one character for one wherever it stands, so the length stays the same. Used for replays
// only: a live fight's reply is served with its separators as they are.
std::string AsServerSendsIt(std::string text) {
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

// Kept on the heap so that its address stays fixed: the log handler and the transport both point
// into it.
struct RecordedFight::State {
    fs::path data;
    std::string outcomeQuery;
    std::shared_ptr<ManualTimeSource> clock;
    std::string firstError;
    bool verbose = false;
    bool drawing = false;
    int nodesVersion = 1, programsVersion = 1;
    // Declared last and so destroyed first, before the strings its handler writes to.
    Connection log;
};

RecordedFight::RecordedFight(const FightFile& fight, bool verbose, Play play)
    : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.verbose = verbose;
    const fs::path assets = std::getenv("ZERLINQ_ASSETS") ? std::getenv("ZERLINQ_ASSETS") : ZERLINQ_DEFAULT_ASSETS;
    // The destructor deletes this folder with everything in it, so nothing worth keeping may be
    // put there.
    s.data = fightDataFolder(::getpid());
    fs::create_directories(s.data);

    Log::setPrintLevel(verbose ? LogLevel::Debug : LogLevel::Error);
    // From here on the game's time moves only when Frame advances it, so a run does not depend on
    // how fast the machine is.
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
    // Remembered for UseNewerTables, which numbers its tables from these.
    s.nodesVersion = fight.nodesVersion;
    s.programsVersion = fight.programsVersion;
    // Each table is stored twice, as the current one and in the archive. UseNewerTables replaces
    // only the current one, so the archived copy must be made here.
    Persistence::SaveNodeTypes(fight.nodesVersion, fight.nodes);
    Persistence::ArchiveNodeTypesInfo(fight.nodesVersion, fight.nodes);
    Persistence::SaveProgramTypes(fight.programsVersion, fight.programs);
    Persistence::ArchiveProgramTypesInfo(fight.programsVersion, fight.programs);
    const bool replay = play == Play::Replay;
    Http::setTransport(
        replay ? std::make_shared<FightServer>("fight_get_replay=1", AsServerSendsIt(fight.replay), s.outcomeQuery,
                                               verbose)
               : std::make_shared<FightServer>("net_get_for_attack=1", fight.replay, s.outcomeQuery, verbose));
    // Nothing listens there; the transport set above answers the requests inside the process.
    NetRequest::SetServer("http://127.0.0.1:9", "replaykey");
    PlayerInfo::sessionId = "replay";
    PlayerInfo::setPlayerId(kAttackerId);

    // These are static, so each is set for either kind of play rather than left as an earlier
    // fight had it.
    AttackInfo::isRevenge = AttackInfo::isTestHack = AttackInfo::isMission = false;
    AttackInfo::isReplay = replay;
    AttackInfo::computerAttacker = !replay;
    AttackInfo::targetPlayerId = kTargetId;
    AttackInfo::replayAttackId = kReplayId;
    // A live fight runs under the game's own replay version; the format version in the input is
    // checked by the parser but not used for it.
    AttackInfo::replayVersion = replay ? fight.version : VersionCheck::replayVersion;
    AttackInfo::replayVersion_Nodes = fight.nodesVersion;
    AttackInfo::replayVersion_Programs = fight.programsVersion;

    // Errors are remembered whether or not they are printed, and only the first, as later ones are
    // often its consequences.
    s.log = Log::messages().connect([st = state_.get()](LogLevel level, const std::string& text) {
        if (st->verbose) std::fprintf(stderr, "log %d %s\n", static_cast<int>(level), text.c_str());
        if (level == LogLevel::Error && st->firstError.empty()) st->firstError = text;
    });
    registerScenes();

    if (!replay) return;
    // The last section holds the events, split by ";": a letter, the frame, then any further
    // values after a comma. In "i120,4" the comma is at 4, so the 3 characters from position 1
    // give 120; "e900" has no comma and is read to its end.
    for (const auto& piece : Delimited::split(Delimited::split(fight.replay, '@').back(), ';')) {
        if (piece.size() < 2) continue;
        const size_t comma = piece.find(',');
        auto frame = Delimited::parseInt(
            std::string_view(piece).substr(1, comma == std::string::npos ? std::string::npos : comma - 1));
        if (!frame) continue;
        // The smallest "i" frame wins, whatever the order of the events. Without one, as in a live
        // fight, the value stays kMaxFrames.
        if (piece[0] == 'i' && *frame < firstInstall_) firstInstall_ = *frame;
        if (piece[0] == 'e') end_ = *frame;
    }
}

RecordedFight::~RecordedFight() {
    // The engine goes first, while the window, sound, storage and transport it may use are still
    // there.
    Engine::shutdown();
    if (state_->drawing) {
        Engine::setDrawer(nullptr);
        Window::close();
    }
    Audio::close();
    Persistence::Close();
    Http::setTransport(nullptr);
    Clock::setSource(nullptr);
    std::error_code ec;
    // Comes after Persistence is closed, and takes an error code so that a failed removal cannot
    // throw out of the destructor.
    fs::remove_all(state_->data, ec);
}

void RecordedFight::UseNewerTables() {
    const fs::path assets = std::getenv("ZERLINQ_ASSETS") ? std::getenv("ZERLINQ_ASSETS") : ZERLINQ_DEFAULT_ASSETS;
    const auto tables = server::GameTables::load((assets / "tables").string());
    // If the fight was stored under version 7, this becomes 8. The remembered version is not
    // changed, so a second call stores the same number again.
    Persistence::SaveNodeTypes(state_->nodesVersion + 1, tables->nodeTypesText().text);
    Persistence::SaveProgramTypes(state_->programsVersion + 1, tables->programTypesText().text);
}

std::optional<std::string> RecordedFight::DrawEveryFrame() {
    // A second call must not open another window.
    if (state_->drawing) return std::nullopt;
    WindowOptions w;
    w.size = kScreen;
    w.offscreen = true;
    w.msaaSamples = 0;
    w.vsync = false;
    if (auto error = Window::open(w)) return error;
    // Set only once the window is open: the destructor closes it, and Frame presents to it, on the
    // strength of this flag.
    state_->drawing = true;
    Engine::setDrawer(Renderer::drawFrame);
    return std::nullopt;
}

void RecordedFight::Load() {
    // Cleared before the load, so that errors raised while the scene is built count as this
    // load's.
    state_->firstError.clear();
    Engine::loadSceneNow(SceneInfo::SceneTypeToName(SceneType::Fight));
}

void RecordedFight::Frame() {
    Frame(ReplayRecorder::fixedStep);
}

void RecordedFight::Frame(double seconds) {
    // The clock, input and network come before the engine, so the frame runs with the new time and
    // with whatever they bring in. Presenting comes last, once the frame has been drawn.
    state_->clock->advance(seconds);
    Input::beginFrame();
    Http::poll();
    Engine::runFrame();
    if (state_->drawing) Window::present();
}

const std::string& RecordedFight::firstError() const {
    return state_->firstError;
}

// Refers to the live string, so a reference taken before the report is sent shows it afterwards;
// it is valid as long as this object.
const std::string& RecordedFight::outcomeQuery() const {
    return state_->outcomeQuery;
}

} // namespace zq::host
