/*
 * Drives a game that runs inside the test process. The gestures queue events in Input and then
 * call frame(), which lets the built-in server catch up, advances the manual clock and steps the
 * app once; the waiting helpers are loops around that same call. Game time therefore moves only
 * through frame(). startGame and stopGame bracket a run and keep started_, which frame() requires,
 * while ended_ records that the app asked to quit. Problems are mostly reported as non-fatal test
 * failures, so a journey continues after them and must cope with an early return.
 */
#include "support/GameTest.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <unistd.h>

#include "administration/NetAdministrationControls.h"
#include "app/App.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/device/Display.h"
#include "platform/device/Window.h"
#include "platform/net/Http.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "server/Server.h"
#include "shell/start/SceneInfo.h"
#include "shell/start/SceneTransitionEffect.h"
#include "shell/ui/NguiWindowManager.h"
#include "support/Referee.h"

namespace zq::test {
namespace {

namespace fs = std::filesystem;

// A reply that a slow build's referee holds up comes that much later (see Referee.h).
constexpr auto kServerHang = std::chrono::seconds(kSlowBuild ? 1000 : 120);

// A cover that takes touches now and will open by itself: the new scene's, until the scene is ready and while it
// opens. The cover of a scene that is being left stays shut.
bool coverWillOpen() {
    if (SceneInfo::alreadyTransitioningToAnotherScene()) return false;
    // Until the scene is ready, a shown cover counts whatever its target value is. After that it
    // counts only while its target is zero or below, so a cover on its way to closing is not
    // waited for.
    for (SceneTransitionEffect* cover : Engine::findObjectsOfType<SceneTransitionEffect>())
        if (cover->shown() && (!SceneInfo::actSceneReady || cover->targetTransitionValue() <= 0)) return true;
    return false;
}

} // namespace

// The process id in the folder name keeps tests that run in parallel processes apart, and a folder
// left under the same name is removed first. The manual clock is installed here so that it is
// already the time source when startGame runs.
void GameTest::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = fmt::format("zq-{}-{}-{}", info->test_suite_name(), info->name(), static_cast<long>(getpid()));
    // Parameterised tests have slashes in their names, which would otherwise turn the one folder
    // into nested ones.
    std::replace(name.begin(), name.end(), '/', '_');
    dataDir = (fs::temp_directory_path() / name).string();
    fs::remove_all(dataDir);
    clock = std::make_shared<ManualTimeSource>();
    Clock::setSource(clock);
}

// The game stops first, while its clock and data folder still exist. The removal takes an error
// code so that a folder that cannot be deleted does not throw out of the teardown.
void GameTest::TearDown() {
    stopGame();
    Clock::setSource(nullptr);
    std::error_code ec;
    fs::remove_all(dataDir, ec);
}

// The settings pass through the game's own option parser, with the test's extra arguments after
// the fixed ones. The fields assigned after parsing override whatever those arguments said about
// them. On a refusal started_ stays false, so a later frame() reports a failure instead of
// stepping a game that does not run.
void GameTest::startGame(GameOptions options) {
    game_ = std::move(options);
    std::vector<std::string> args{"zerlinq", "--data-dir", dataDir, "--size",
                                  fmt::format("{}x{}", game_.size.x, game_.size.y)};
    args.insert(args.end(), game_.args.begin(), game_.args.end());
    auto parsed = parseOptions(args);
    if (auto* exit = std::get_if<AppExit>(&parsed)) {
        ADD_FAILURE() << "the game's options were refused: " << exit->message;
        return;
    }
    AppOptions app = std::get<AppOptions>(parsed);
    app.window = game_.draw;
    app.offscreen = true;
    app.silent = true;
    if (game_.hear) app.loopbackRate = kHearingRate;
    app.serverFaults = game_.serverFaults;
    app.sampleHacks = game_.sampleHacks;
    app.refereeSeconds = kRefereeSeconds;
    if (auto error = App::start(app)) {
        ADD_FAILURE() << "the game did not start: " << *error;
        return;
    }
    // This must be set before the first frame() below, which refuses to run without it.
    started_ = true;
    ended_ = false;
    serverHung_ = false;
    if (game_.draw && !game_.drawEveryFrame) Engine::setDrawer(nullptr);
    // The collected warnings survive a stop and a restart; checkScreen reports them and then
    // empties the list.
    warningWatch_ = Log::messages().connect([this](LogLevel level, const std::string& text) {
        if (level == LogLevel::Warning) warnings_.push_back(text);
    });
    Display::setScreen(game_.size, game_.dpi);
    if (game_.safeArea) Display::setSafeArea(*game_.safeArea, game_.cutouts);
    frame();
}

// The data folder is untouched here, since only SetUp and TearDown delete it.
void GameTest::restartGame() {
    GameOptions options = game_;
    stopGame();
    startGame(options);
}

// Does nothing when no game runs, so TearDown may call it after a test that stopped the game
// itself. ended_ keeps its value until the next successful start, so gameEnded() can still be
// asked afterwards.
void GameTest::stopGame() {
    if (!started_) return;
    started_ = false;
    warningWatch_.disconnect();
    App::stop();
    Display::clearSafeArea();
}

void GameTest::switchDevice(const std::string& device) {
    const fs::path store = App::serverDataDir();
    stopGame();
    const fs::path devices = fs::path(dataDir) / "devices";
    fs::create_directories(devices);
    // Going from device "a" to "b" moves the store to devices/a and then devices/b, if there is
    // one, into its place. On the first call device_ is empty, so the store present then is
    // deleted rather than kept.
    if (!device_.empty()) fs::rename(store, devices / device_);
    // The store's path must be free before the rename below, because a directory cannot be renamed
    // onto one that has contents.
    fs::remove_all(store);
    if (fs::exists(devices / device)) fs::rename(devices / device, store);
    device_ = device;
}

// The load is waited for only once the scene has come. Escape is pressed at most three times, with
// half a second for a window to go away; one that is still open after that does not make this
// fail.
bool GameTest::waitForAdministration() {
    if (!waitForScene("MAIN_SCENE_administration", 60) ||
        !waitUntil([] { return NetAdministrationControls::instance && NetAdministrationControls::instance->netReady; },
                   "the administration load"))
        return false;
    wait(1);
    for (int i = 0; i < 3 && NguiWindowManager::SomeWindowVisible(); ++i) {
        press(Key::Escape);
        wait(0.5);
    }
    return true;
}

// Outside a loaded administration scene this returns quietly. Each round passes the time of the
// soonest build and then looks again, as the others have moved on too. With 10 seconds asked the
// limit is 12: builds with 4 and 7 seconds left lead to a pass of 6 seconds, then one of about 3
// for the second build. The cap on rounds ends the loop if new builds keep appearing.
void GameTest::waitOutBuildsEndingWithin(double seconds) {
    // The server counts build times in whole seconds, the game in fractions of one.
    constexpr double kBuildSlack = 2;
    if (SceneInfo::GetSceneType() != SceneType::Administration || !NetAdministrationControls::instance ||
        !NetAdministrationControls::instance->netReady)
        return;
    for (int round = 0; round < 100; ++round) {
        double soonest = seconds + kBuildSlack;
        int node = 0;
        for (const auto& n : NetNodeManager::allNodes)
            if (n && n->buildTime() > 0 && n->buildTime() < soonest) {
                soonest = n->buildTime();
                node = n->serverId;
            }
        if (soonest >= seconds + kBuildSlack) return;
        std::printf("waiting out the build of node %d, %.0f s left\n", node, soonest);
        passTime(soonest + kBuildSlack);
    }
    ADD_FAILURE() << "builds kept ending";
}

void GameTest::frame(double seconds) {
    if (!started_) {
        ADD_FAILURE() << "the game is not running";
        return;
    }
    // Replies are awaited before the clock moves, so real time spent by the server does not count
    // as game time.
    awaitServer();
    clock->advance(seconds);
    if (!App::step()) ended_ = true;
}

// The built-in server answers on threads of its own, in real time, while the game's clock runs as fast as the
// test steps it: the clock stands still until the game has every reply it waits for, all but those that a test
// holds back on the server's clock, however long a loaded machine takes to send them. Only a server that never
// answers fails the test, and the game runs on without waiting for it again.
void GameTest::awaitServer() {
    server::Server* s = App::localServer();
    if (!s || serverHung_) return;
    constexpr auto hang = kServerHang;
    const auto giveUp = std::chrono::steady_clock::now() + hang;
    // Held replies are subtracted because they need the clock to move, and waiting for them here
    // would block for good. With three replies awaited and one held, the loop ends when the count
    // falls to one.
    while (Http::awaitingCount() > static_cast<size_t>(s->heldReplies())) {
        if (std::chrono::steady_clock::now() >= giveUp) {
            // Later frames skip the wait because of this flag, until startGame clears it.
            serverHung_ = true;
            ADD_FAILURE() << "the local server sent no reply in " << hang.count() << " s of real time";
            return;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

void GameTest::frames(int count) {
    for (int i = 0; i < count; ++i)
        frame();
}

void GameTest::wait(double seconds) {
    double end = clock->monotonicSeconds() + seconds;
    // The last frame is cut to fit: 0.05 s runs as one frame of 1/30 s and one of 1/60 s. The
    // small tolerance stops a rounding remainder from causing an extra, almost empty frame.
    while (clock->monotonicSeconds() + 1e-9 < end)
        frame(std::min(kFrame, end - clock->monotonicSeconds()));
}

void GameTest::passTime(double seconds, double step) {
    double end = clock->monotonicSeconds() + seconds;
    while (clock->monotonicSeconds() + 1e-9 < end)
        frame(std::min(step, end - clock->monotonicSeconds()));
}

// The condition is tested before any frame runs, so one that already holds costs no game time, and
// it is tested again after the last frame before time is called up. A game that has stopped or
// ended cuts the wait short.
bool GameTest::waitUntil(const std::function<bool()>& condition, const std::string& what, double maxSeconds) {
    double end = clock->monotonicSeconds() + maxSeconds;
    while (!condition()) {
        if (clock->monotonicSeconds() >= end || !started_ || ended_) {
            ADD_FAILURE() << "waited " << maxSeconds << " s for " << what;
            return false;
        }
        frame();
    }
    return true;
}

bool GameTest::waitForScene(const std::string& name, double maxSeconds) {
    return waitUntil([&] { return Engine::currentSceneName() == name; }, "the scene " + name, maxSeconds);
}

// Running out of time is no failure here; the caller's gesture then goes ahead against the cover.
void GameTest::waitForCoverToOpen(double maxSeconds) {
    if (!started_) return;
    double end = clock->monotonicSeconds() + maxSeconds;
    while (coverWillOpen() && clock->monotonicSeconds() < end && started_ && !ended_)
        frame();
}

// Only queues the event; the caller must run a frame for the game to take it. A release does not
// wait for covers, since that would insert frames into a gesture already under way. With touch the
// button is ignored.
void GameTest::pointer(bool down, glm::vec2 pixel, MouseButton button, int finger) {
    if (down) waitForCoverToOpen();
    if (game_.touch) {
        Input::pushTouch(finger, down ? TouchPhase::Began : TouchPhase::Ended, pixel);
    } else {
        Input::pushMouseMove(pixel);
        Input::pushMouseButton(button, down, pixel);
    }
}

void GameTest::moveTo(glm::vec2 pixel, MouseButton /*button*/, int finger) {
    if (game_.touch)
        Input::pushTouch(finger, TouchPhase::Moved, pixel);
    else
        Input::pushMouseMove(pixel);
}

// The frame between press and release lets the game see the pointer down before it goes up.
void GameTest::tapAt(glm::vec2 pixel) {
    pointer(true, pixel);
    frame();
    pointer(false, pixel);
    frame();
}

void GameTest::doubleTapAt(glm::vec2 pixel) {
    tapAt(pixel);
    tapAt(pixel);
}

void GameTest::holdAt(glm::vec2 pixel, double seconds) {
    pointer(true, pixel);
    frame();
    wait(seconds);
    pointer(false, pixel);
    frame();
}

void GameTest::dragAt(glm::vec2 from, glm::vec2 to, double seconds, MouseButton button) {
    // A drag of 0.5 s takes 15 steps. A very short or zero duration still takes one step, which
    // keeps the divisions by the step count below valid.
    int steps = std::max(1, static_cast<int>(std::lround(seconds / kFrame)));
    pointer(true, from, button);
    frame();
    for (int i = 1; i <= steps; ++i) {
        moveTo(from + (to - from) * (static_cast<float>(i) / steps), button);
        frame(seconds / steps);
    }
    pointer(false, to, button);
    frame();
}

void GameTest::holdAndDragAt(glm::vec2 from, glm::vec2 to, double holdSeconds, double moveSeconds) {
    pointer(true, from);
    frame();
    wait(holdSeconds);
    int steps = std::max(1, static_cast<int>(std::lround(moveSeconds / kFrame)));
    for (int i = 1; i <= steps; ++i) {
        moveTo(from + (to - from) * (static_cast<float>(i) / steps));
        frame(moveSeconds / steps);
    }
    pointer(false, to);
    frame();
}

void GameTest::holdAndDragBetween(const SceneObject& from, const SceneObject& to, double holdSeconds,
                                  double moveSeconds) {
    // Only the start has to be visible and free of the UI. seenAt has already reported the failure
    // when it returns nothing.
    std::optional<glm::vec2> start = seenAt(from);
    if (!start) return;
    pointer(true, *start);
    frame();
    wait(holdSeconds);
    // Once the drag has begun, the scene follows the pointer even where it passes under a callout.
    auto end = [&to] { return glm::vec2(Camera::main()->worldToScreenPoint(to.position())); };
    int steps = std::max(1, static_cast<int>(std::lround(moveSeconds / kFrame)));
    for (int i = 1; i <= steps; ++i) {
        // The end point is projected anew at each step, so the path bends after a moving target or
        // camera. Both objects must outlive the frames run here.
        moveTo(*start + (end() - *start) * (static_cast<float>(i) / steps));
        frame(moveSeconds / steps);
    }
    pointer(false, end());
    frame();
}

void GameTest::wheelAt(glm::vec2 pixel, float lines) {
    waitForCoverToOpen();
    Input::pushMouseMove(pixel);
    Input::pushWheel(lines);
    frame();
}

// The fingers lie on a horizontal line: a distance of 100 around x = 400 puts them at 350 and 450.
// Both touches begin before the same frame, so neither is seen alone. Touch events are sent
// whatever GameOptions::touch says.
void GameTest::pinchAt(glm::vec2 centre, float fromDistance, float toDistance, double seconds) {
    auto at = [&](int finger, float distance) {
        return centre + glm::vec2((finger == 0 ? -0.5f : 0.5f) * distance, 0);
    };
    int steps = std::max(1, static_cast<int>(std::lround(seconds / kFrame)));
    waitForCoverToOpen();
    for (int f = 0; f < 2; ++f)
        Input::pushTouch(f, TouchPhase::Began, at(f, fromDistance));
    frame();
    for (int i = 1; i <= steps; ++i) {
        float d = fromDistance + (toDistance - fromDistance) * (static_cast<float>(i) / steps);
        for (int f = 0; f < 2; ++f)
            Input::pushTouch(f, TouchPhase::Moved, at(f, d));
        frame(seconds / steps);
    }
    for (int f = 0; f < 2; ++f)
        Input::pushTouch(f, TouchPhase::Ended, at(f, toDistance));
    frame();
}

// Unlike the pointer gestures, a key does not wait for a scene's cover to open.
void GameTest::press(Key key, KeyModifiers modifiers) {
    Input::pushKey(key, true, modifiers);
    frame();
    Input::pushKey(key, false, modifiers);
    frame();
}

void GameTest::suspend(double seconds) {
    Engine::notifyFocus(false);
    Engine::notifyVisible(false);
    // The desktop's loop goes on while the window is away; the game decides whether it runs frames then.
    passTime(seconds);
    Engine::notifyVisible(true);
    Engine::notifyFocus(true);
    frame();
}

void GameTest::type(const std::string& utf8) {
    Input::pushText(utf8);
    frame();
}

// Throws, because there is no reference to return without a server; the test framework turns the
// exception into a failure.
server::Server& GameTest::server() {
    server::Server* s = App::localServer();
    if (!s) throw std::logic_error("the game runs no built-in server");
    return *s;
}

std::string GameTest::screensDir() {
    // A variable that is set but empty counts as unset.
    if (const char* dir = std::getenv("ZERLINQ_SCREENS"); dir && *dir) return dir;
    return (fs::path(ZERLINQ_DEFAULT_ASSETS).parent_path() / "build" / "screens").string();
}

std::string GameTest::screenshot(const std::string& name) {
    if (!game_.draw || !Window::isOpen()) {
        ADD_FAILURE() << "a screenshot needs a game started with GameOptions::draw";
        return "";
    }
    std::error_code ec;
    fs::create_directories(screensDir(), ec);
    glm::ivec2 size = Display::screenSize();
    std::string path = (fs::path(screensDir()) / fmt::format("{}-{}x{}.png", name, size.x, size.y)).string();
    // The frame again, unpresented, so that what is read back is what the player saw last.
    Renderer::drawFrame();
    if (!Window::saveScreenshot(path)) ADD_FAILURE() << "cannot write " << path;
    return path;
}

bool Heard::has(const std::string& sound) const {
    return std::find(started.begin(), started.end(), sound) != started.end();
}

float Heard::peak() const {
    float p = 0;
    for (float x : mix)
        p = std::max(p, std::abs(x));
    return p;
}

// The squares are summed in double to keep precision over many samples. An empty mix gives 0
// instead of a division by zero.
double Heard::rms() const {
    double sum = 0;
    for (float x : mix)
        sum += static_cast<double>(x) * x;
    return mix.empty() ? 0 : std::sqrt(sum / static_cast<double>(mix.size()));
}

void expectHeard(const Heard& heard, const std::string& sound) {
    std::string started;
    for (const std::string& s : heard.started)
        started += " " + s;
    EXPECT_TRUE(heard.has(sound)) << sound << " plays; started:" << started;
    EXPECT_GT(heard.peak(), 0.02f) << sound << " is heard";
    EXPECT_LT(heard.peak(), 0.99f) << sound << " is not clipped";
}

// The action must run whatever frames its sounds need, because the started list is taken as soon
// as it returns. Music is muted only while the mix is rendered, and its former volume is then put
// back.
Heard GameTest::listen(const std::function<void()>& action, double seconds) {
    Heard heard;
    if (!game_.hear) {
        ADD_FAILURE() << "the game was started without hearing";
        return heard;
    }
    // The mix moves on only as it is read, so what the journey did before still sounds: it is stopped, and every
    // voice that plays after the action was started by it.
    Audio::finishRendering();
    Audio::stopAllSounds();
    Audio::update();
    action();
    for (const std::string& name : Audio::sounds())
        if (SoundGroup* g = Audio::group(name); g && g->playingCount() > 0) heard.started.push_back(name);
    const float music = Audio::musicVolume();
    Audio::setMusicVolume(0);
    Audio::update();
    // Two samples for each moment, left and right: half a second at 22050 Hz makes 22050 values.
    heard.mix.resize(static_cast<size_t>(seconds * kHearingRate) * 2);
    Audio::renderLoopback(heard.mix);
    Audio::setMusicVolume(music);
    Audio::update();
    return heard;
}

} // namespace zq::test
