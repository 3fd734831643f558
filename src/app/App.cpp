#include "app/App.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/device/Display.h"
#include "platform/device/Window.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"
#include "platform/net/Http.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "scenes/SceneList.h"

namespace zq {
namespace {

namespace fs = std::filesystem;

// Frames are not drawn faster than this when the display does not pace them (no vertical sync, or none to wait
// for, as in a virtual display).
constexpr double kMaximumFrameRate = 60;

struct State {
    bool running = false;
    AppOptions options;
    std::string serverDataDir;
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

} // namespace

std::optional<std::string> App::start(const AppOptions& options) {
    auto& s = state();
    if (s.running) stop();
    std::error_code ec;
    if (!fs::is_directory(options.assetsDir, ec))
        return fmt::format("no asset folder at {} (give --assets-dir or ZERLINQ_ASSETS)", options.assetsDir);
    if (auto error = makeFolder(options.dataDir, "data folder")) return error;
    std::string serverDir = (fs::path(options.dataDir) / "servers" / serverFolderName(options.server)).string();
    if (auto error = makeFolder(serverDir, "server's data folder")) return error;

    if (options.window) {
        WindowOptions w;
        w.size = options.size;
        w.fullscreen = options.fullscreen;
        w.offscreen = options.offscreen;
        if (auto error = Window::open(w)) return *error;
        Window::setEventHandler(SdlInput::handleEvent);
        Engine::setDrawer(Renderer::drawFrame);
    } else {
        Display::setScreen(options.size, Display::kDefaultDpi);
    }

    s.options = options;
    s.serverDataDir = serverDir;
    s.running = true;
    Input::reset();
    registerScenes();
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

bool App::step() {
    auto& s = state();
    if (!s.running) return false;
    if (s.options.window && !Window::pumpEvents()) Engine::quit();
    Input::beginFrame();
    Http::poll();
    Engine::runFrame();
    if (s.options.window) Window::present();
    return !Engine::quitRequested();
}

void App::stop() {
    auto& s = state();
    if (!s.running) return;
    s.running = false;
    Engine::shutdown();
    Engine::setDrawer(nullptr);
    if (s.options.window) {
        Window::setEventHandler(nullptr);
        Window::close();
    }
    Input::reset();
}

int App::run(const AppOptions& options) {
    if (auto error = start(options)) {
        std::fprintf(stderr, "zerlinq: %s\n", error->c_str());
        return 1;
    }
    using clock = std::chrono::steady_clock;
    const auto minimumFrame = std::chrono::duration<double>(1.0 / kMaximumFrameRate);
    auto next = clock::now();
    while (step()) {
        next += std::chrono::duration_cast<clock::duration>(minimumFrame);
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
