#include "app/App.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <random>
#include <thread>

#include "administration/NetAdministrationControls.h"
#include "core/protocol/ConnectionProblemsIndication.h"
#include "core/protocol/ConnectionTester.h"
#include "core/protocol/NetRequest.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/state/ServerMaintenanceInfo.h"
#include "core/text/Hints.h"
#include "core/text/ML.h"
#include "core/util/AssetFolder.h"
#include "core/util/BuildSettings.h"
#include "core/util/LimitFPS.h"
#include "devtools/TrailerRecorderControls.h"
#include "fight/AttackInfo.h"
#include "network/model/NetSaver.h"
#include "platform/audio/Audio.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/device/Display.h"
#include "platform/device/Files.h"
#include "platform/device/FolderLock.h"
#include "platform/device/IncomingLinks.h"
#include "platform/device/Window.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"
#include "platform/net/Http.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/storage/LocalisationStore.h"
#include "platform/storage/Preferences.h"
#include "platform/text/BadWordFilter.h"
#include "platform/text/Text.h"
#include "platform/ui/Ui.h"
#include "programs/CompilationServerHandler.h"
#include "scenes/SceneList.h"
#include "scenes/services/StoreWindows.h"
#include "server/Server.h"
#include "services/DeepLinkingHandler.h"
#include "services/NotificationManager.h"
#include "services/chat/Ngui_Administration_ChatPanel.h"
#include "shell/input/TouchTracker.h"
#include "shell/start/AutomaticPlatformServiceLinker.h"
#include "shell/start/LoginServices.h"
#include "shell/start/SceneInfo.h"
#include "shell/start/Splash.h"
#include "world/CountryFlags.h"
#include "world/GlobeMap.h"
#include "world/GoalManager.h"
#include "world/TutorialAControls.h"
#include "world/TutorialGControls.h"
#include "world/TutorialManager.h"

namespace zq {
namespace {

namespace fs = std::filesystem;

// Frames are not drawn faster than this when the display does not pace them (no vertical sync, or none to wait
// for, as in a virtual display).
constexpr double kMaximumFrameRate = 60;
// The built-in server's world, beside the folders of each server's account.
constexpr const char* kLocalServerDatabase = "local-server.sqlite";
// The language the player chose, for every server.
constexpr const char* kLanguageFile = "language";
// The data folder's own name for itself, which moves with it: the credential storage keys its accounts by it.
constexpr const char* kFolderIdFile = "folder-id";

// Lines the built-in server writes on its own threads, handed to the log on the main thread.
class ServerLog {
public:
    void add(const std::string& line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
    }
    void flush() {
        std::vector<std::string> lines;
        {
            std::lock_guard lock(mutex_);
            lines.swap(lines_);
        }
        for (auto& line : lines)
            Log::debug("server: {}", line);
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

struct State {
    bool running = false;
    AppOptions options;
    std::string serverDataDir;
    std::unique_ptr<server::Server> server;
    // The built-in server's clock follows the game's, frame by frame, so that a test's clock moves both.
    std::shared_ptr<server::ManualServerClock> serverClock;
    std::shared_ptr<ServerLog> serverLog;
};

State& state() {
    static State s;
    return s;
}

std::optional<std::string> makeFolder(const std::string& path, const char* what) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec || !fs::is_directory(path)) return fmt::format("cannot make the {} {}: {}", what, path, ec.message());
    return std::nullopt;
}

// The data folder, for this game alone while it runs.
std::optional<std::string> takeFolder(const std::string& dataDir) {
    if (FolderLock::take(dataDir)) return std::nullopt;
    if (FolderLock::heldElsewhere(dataDir)) return fmt::format("another game runs on the data folder {}", dataDir);
    return fmt::format("cannot write the lock file in the data folder {}", dataDir);
}

// The built-in server, on a loopback port, with its world in the data folder.
std::optional<std::string> startLocalServer(const AppOptions& options) {
    auto& s = state();
    s.serverClock = std::make_shared<server::ManualServerClock>(Clock::unixMillis());
    s.serverLog = std::make_shared<ServerLog>();
    server::ServerOptions so;
    so.databasePath = (fs::path(options.dataDir) / kLocalServerDatabase).string();
    so.secret = options.secret;
    so.tablesDir = (fs::path(options.assetsDir) / "tables").string();
    so.everyAccountDevelops = !options.scene.empty();
    so.clock = s.serverClock;
    // The referee plays fights for the server: it is built and installed beside the game.
    so.referee = programBeside("zerlinq-referee");
    so.refereeSeconds = options.refereeSeconds;
    so.sampleHacks = options.sampleHacks;
    so.log = [log = s.serverLog](const std::string& line) { log->add(line); };
    s.server = std::make_unique<server::Server>();
    try {
        s.server->start(so);
    } catch (const std::exception& e) {
        return fmt::format("the built-in server cannot start: {}", e.what());
    }
    for (const server::Fault& fault : options.serverFaults)
        s.server->addFault(fault);
    return std::nullopt;
}

std::optional<std::string> openWindow(const AppOptions& options) {
    if (!options.window) {
        Display::setScreen(options.size, Display::kDefaultDpi);
        return std::nullopt;
    }
    // Said before the video layer probes for a desktop, which would print its own complaints first.
    auto unset = [](const char* name) {
        const char* value = std::getenv(name);
        return !value || !*value;
    };
    if (!options.offscreen && unset("DISPLAY") && unset("WAYLAND_DISPLAY") && unset("SDL_VIDEODRIVER"))
        return std::string("no usable display: DISPLAY and WAYLAND_DISPLAY are not set");
    WindowOptions w;
    w.size = options.size;
    w.fullscreen = options.fullscreen;
    w.offscreen = options.offscreen;
    if (auto error = Window::open(w)) return error;
    Window::setEventHandler(SdlInput::handleEvent);
    Engine::setDrawer(Renderer::drawFrame);
    return std::nullopt;
}

// The game's own files that every scene reads: texts, word lists, fonts.
std::optional<std::string> loadAssets(const AppOptions& options) {
    fs::path assets(options.assetsDir);
    try {
        LocalisationStore::load((assets / "texts").string());
        LocalisationStore::setRememberFile((fs::path(options.dataDir) / kLanguageFile).string());
        BadWordFilter::load((assets / "words").string());
        GlobeMap::load((assets / "world" / "countries.txt").string());
        CountryFlags::load((assets / "world").string());
        Text::initialize();
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

// The folder's id, made on its first start: 32 hexadecimal digits.
std::optional<std::string> folderId(const std::string& dataDir) {
    const std::string path = (fs::path(dataDir) / kFolderIdFile).string();
    auto valid = [](const std::string& id) {
        return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
    };
    if (auto stored = Files::read(path)) {
        std::string id = stored->substr(0, stored->find('\n'));
        if (valid(id)) return id;
    }
    std::random_device random;
    std::string id;
    for (int i = 0; i < 4; ++i)
        id += fmt::format("{:08x}", static_cast<uint32_t>(random()));
    if (!Files::write(path, id + "\n")) return std::nullopt;
    return id;
}

// The game's side of the server: its address and secret, and the stores of this server's account.
std::optional<std::string> connectGame(const AppOptions& options, const std::string& serverDir) {
    auto& s = state();
    std::string origin = s.server ? s.server->origin() : options.server;
    std::string secret = s.server ? s.server->secret() : options.secret;
    // One keyring entry per server and data folder, so that two worlds never share a password. The folder is
    // named by its id, which moves with it; earlier versions named it by its path, still read until it moves.
    const std::string serverName = options.server.empty() ? "the built-in server" : options.server;
    const auto id = folderId(options.dataDir);
    if (!id) return fmt::format("cannot write the data folder's id in {}", options.dataDir);
    const std::string account = fmt::format("{} in data folder {}", serverName, *id);
    const std::string formerAccount =
        fmt::format("{} in {}", serverName, fs::absolute(options.dataDir).lexically_normal().string());
    try {
        NetRequest::SetServer(origin, secret);
        CredentialStore::setFallbackFolder(serverDir);
        Persistence::Open(serverDir, account, formerAccount);
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
    BuildSettings::pcControls = options.pcControls;
    BuildSettings::testBuild = options.testBuild;
    BuildSettings::storePageUrl = options.storePage.empty() ? BuildSettings::gamePageUrl : options.storePage;
    return std::nullopt;
}

// Sounds and music; without a sound device the game goes on silently.
std::optional<std::string> openAudio(const AppOptions& options) {
    fs::path sounds = fs::path(options.assetsDir) / "sounds";
    try {
        if (options.loopbackRate > 0)
            Audio::openLoopback(sounds, options.loopbackRate);
        else if (options.silent)
            Audio::openSilent(sounds);
        else
            Audio::open(sounds);
    } catch (const std::exception& e) {
        return fmt::format("the sounds cannot be read: {}", e.what());
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> App::start(const AppOptions& options) {
    auto& s = state();
    if (s.running) stop();
    std::error_code ec;
    if (!fs::is_directory(options.assetsDir, ec))
        return fmt::format("no asset folder at {} (give --assets-dir or ZERLINQ_ASSETS)", options.assetsDir);
    if (auto error = makeFolder(options.dataDir, "data folder")) return error;
    if (auto error = takeFolder(options.dataDir)) return error;
    std::string serverDir = (fs::path(options.dataDir) / "servers" / serverFolderName(options.server)).string();
    if (auto error = makeFolder(serverDir, "server's data folder")) {
        FolderLock::release();
        return error;
    }

    s.options = options;
    s.serverDataDir = serverDir;
    s.running = true;
    Files::setDataFolder(options.dataDir);
    std::optional<std::string> error = loadAssets(options);
    if (!error && options.server.empty()) error = startLocalServer(options);
    if (!error) error = connectGame(options, serverDir);
    // The texts this server sent earlier join the game's own, which the store has just read afresh.
    if (!error) ML::ForceReinit();
    if (!error) error = openWindow(options);
    if (!error) error = openAudio(options);
    if (error) {
        stop();
        return error;
    }
    // The texts were read afresh: the server's terms this data folder holds join them again.
    ML::ForceReinit();
    Input::reset();
    Splash::sceneAfterLogin = options.scene;
    TrailerRecorderControls::trailersFolderSetting = options.trailersFolder;
    IncomingLinks::listen(options.dataDir);
    IncomingLinks::deliver(options.link);
    registerScenes();
    installStandInPanels();
    Engine::loadSceneNow(kStartScene);
    Log::info("zerlinq {} started, data in {}", ZERLINQ_VERSION, options.dataDir);
    return std::nullopt;
}

bool App::running() {
    return state().running;
}

const AppOptions& App::options() {
    return state().options;
}

std::string App::serverDataDir() {
    return state().serverDataDir;
}

server::Server* App::localServer() {
    return state().server.get();
}

bool App::step() {
    auto& s = state();
    if (!s.running) return false;
    if (s.serverClock) s.serverClock->set(Clock::unixMillis());
    if (s.serverLog) s.serverLog->flush();
    if (s.options.window && !Window::pumpEvents()) Engine::quit();
    // Hidden or minimised, the game waits for its window to come back: no frame runs and nothing is drawn.
    if (Engine::paused()) return !Engine::quitRequested();
    Input::beginFrame();
    IncomingLinks::poll();
    Http::poll();
    Engine::runFrame();
    Audio::update();
    if (s.options.window) Window::present();
    return !Engine::quitRequested();
}

void App::stop() {
    auto& s = state();
    if (!s.running) return;
    s.running = false;
    Engine::shutdown();
    Engine::setDrawer(nullptr);
    IncomingLinks::stopListening();
    IncomingLinks::take();
    Audio::close();
    Persistence::Close();
    if (s.server) {
        s.server->stop();
        s.server.reset();
    }
    if (s.serverLog) s.serverLog->flush();
    s.serverClock.reset();
    s.serverLog.reset();
    if (s.options.window) {
        Window::setEventHandler(nullptr);
        Window::close();
    }
    Input::reset();
    Ui::reset();
    // The next start is a new run of the game: what this run knew of the player, the scenes it went through,
    // its touches and the times it took on its own clock (which starts again at 0) serve this run only.
    PlayerInfo::ResetRun();
    AttackInfo::ResetRun();
    SceneInfo::ResetRun();
    TouchTracker::ResetState();
    ConnectionTester::ResetRun();
    NetAdministrationControls::ResetRun();
    CompilationServerHandler::ResetRun();
    Ngui_Administration_ChatPanel::ResetRun();
    NotificationManager::ResetRun();
    GoalManager::ResetRun();
    DeepLinkingHandler::ResetRun();
    NetSaver::ResetRun();
    ServerMaintenanceInfo::serverMaintenanceTime = 0;
    FolderLock::release();
    ConnectionProblemsIndication::showing = false;
    Hints::ForgetParsedTable();
    Splash::wrongSessionId = false;
    LoginServices::auth_successCallback = nullptr;
    LoginServices::auth_failureCallback = nullptr;
    AutomaticPlatformServiceLinker::alreadyTriedInThisAppRun = false;
    AutomaticPlatformServiceLinker::lastTimeLinkPlatformServiceCallbackCalled = -10;
    TutorialManager::TutPhaseToJumpTo = TutorialManager::phaseBeforeAnyLogin;
    TutorialAControls::phaseBeforeSwitchingLang = 0;
    TutorialGControls::canShowProductionIndicators = false;
}

std::optional<std::string> App::writeSampleDataFolder(const AppOptions& options) {
    auto& s = state();
    if (s.running) return std::string("the game is running");
    if (!options.server.empty()) return std::string("a sample player lives on the built-in server only");
    if (auto error = makeFolder(options.dataDir, "data folder")) return error;
    if (auto error = takeFolder(options.dataDir)) return error;
    std::string serverDir = (fs::path(options.dataDir) / "servers" / serverFolderName("")).string();
    if (auto error = makeFolder(serverDir, "server's data folder")) {
        FolderLock::release();
        return error;
    }
    Files::setDataFolder(options.dataDir);
    s.running = true; // so that stop() takes down what this starts
    auto error = startLocalServer(options);
    if (!error) error = connectGame(options, serverDir);
    if (!error) {
        try {
            server::Credentials player = s.server->createSampleAccount();
            Persistence::SavePlayerId(static_cast<int>(player.id));
            Persistence::SavePlayerPass(player.password);
            Log::info("sample player {} written to {}", player.id, options.dataDir);
        } catch (const std::exception& e) {
            error = fmt::format("cannot make the sample player: {}", e.what());
        }
    }
    stop();
    return error;
}

int App::run(const AppOptions& options) {
    if (!options.link.empty() && IncomingLinks::sendToRunning(options.dataDir, options.link)) {
        std::printf("zerlinq: the link went to the game that runs on %s\n", options.dataDir.c_str());
        return 0;
    }
    // Another game runs there but the link cannot go through its pipe: this start ends and leaves that game alone.
    if (FolderLock::heldElsewhere(options.dataDir)) {
        if (options.link.empty())
            std::fprintf(stderr, "zerlinq: a game already runs on %s\n", options.dataDir.c_str());
        else
            std::fprintf(stderr,
                         "zerlinq: the link was not handed to the game that runs on %s: a link is one line of at "
                         "most 2,048 bytes\n",
                         options.dataDir.c_str());
        return 1;
    }
    if (auto error = start(options)) {
        std::fprintf(stderr, "zerlinq: %s\n", error->c_str());
        return 1;
    }
    using clock = std::chrono::steady_clock;
    auto next = clock::now();
    while (step()) {
        int limit = LimitFPS::targetFrameRate();
        double rate = limit > 0 ? std::min<double>(limit, kMaximumFrameRate) : kMaximumFrameRate;
        next += std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / rate));
        auto now = clock::now();
        if (next > now)
            std::this_thread::sleep_until(next);
        else
            next = now; // behind: no catching up in a burst
    }
    stop();
    return 0;
}

} // namespace zq
