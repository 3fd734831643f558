#pragma once
// Runs the real game (App::start, App::step: the wiring players get) in this process on a manual clock, with or
// without drawing, and acts only as a player can: pointer and key events at the place where a named widget or an
// object is on screen, failing when it is hidden, covered or off screen. It waits for conditions frame by frame,
// never sleeping. The game's state is static, and a stop forgets what that run knew: ctest runs each test in a
// process of its own, and tests also follow one another in one process as a game started again does.
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"
#include "platform/core/Clock.h"
#include "platform/input/Input.h"
#include "platform/render/Canvas.h"
#include "platform/scene/Signal.h"

namespace zq {
class SceneObject;
class Widget;
} // namespace zq
namespace zq::server {
class Server;
}

namespace zq::test {

// What the player heard of one action (see GameTest::listen).
struct Heard {
    std::vector<std::string> started; // the sounds the action started
    std::vector<float> mix;           // what followed, stereo and interleaved, the music muted
    bool has(const std::string& sound) const;
    float peak() const;
    double rms() const;
};
// The action started `sound`, and what followed was heard: neither silent nor clipped.
void expectHeard(const Heard& heard, const std::string& sound);
// Where the game's sound plays in tests that hear it.
constexpr int kHearingRate = 22050;

struct GameOptions {
    bool draw = false; // an offscreen window: drawing and screenshots
    // Draw every frame, not only the ones screenshots take (drawing only reads, so the game runs the same).
    bool drawEveryFrame = false;
    glm::ivec2 size{1280, 720};
    float dpi = 96;
    // A phone's notch: the safe area and cutouts in pixels (origin bottom left).
    std::optional<Rect> safeArea;
    std::vector<Rect> cutouts;
    // The pointer is a finger (touches) rather than the mouse.
    bool touch = false;
    // More command-line arguments, as a player would give them.
    std::vector<std::string> args;
    // Faults the built-in server has in place before the game's first request.
    std::vector<server::Fault> serverFaults;
    // The sound is mixed into memory, to be heard with `listen`; otherwise the game is silent.
    bool hear = false;
    // The built-in server's sample account starts with its opponents' hacks, as the sample tool writes it; each is a
    // run of the referee, so journeys that do not look at them leave them out.
    bool sampleHacks = false;
};

class GameTest : public ::testing::Test {
public:
    // Seconds of one frame at the game's pace.
    static constexpr double kFrame = 1.0 / 30;

    // Starts the game with a fresh data folder (kept across restartGame); fails the test when it cannot start.
    void startGame(GameOptions options = {});
    // Stops and starts again on the same data folder, as a player who quits and comes back.
    void restartGame();
    void stopGame();
    // For journeys of several players on one server world, each on a device of their own: stops the game, puts
    // the client's store for the server (its preferences and credentials) of the device that ran aside and brings
    // back that of `device`, empty on its first turn. The server's world in the data folder goes on unchanged;
    // start the game again afterwards.
    void switchDevice(const std::string& device);
    // The game asked to end (quit, or its window closed).
    bool gameEnded() const { return ended_; }

    // Advances the clock by `seconds` and runs one frame.
    void frame(double seconds = kFrame);
    void frames(int count);
    // Lets `seconds` of time pass, frame by frame.
    void wait(double seconds);
    // Lets a long time pass while nobody looks, in coarse frames of `step` seconds (builds run, production grows).
    void passTime(double seconds, double step = 0.5);
    // Runs frames until the condition holds; fails (naming `what`) after maxSeconds of game-clock time.
    bool waitUntil(const std::function<bool()>& condition, const std::string& what, double maxSeconds = 30);
    bool waitForScene(const std::string& name, double maxSeconds = 30);
    // A player waits for a new scene's cover to open before they touch it: runs frames while the cover of a scene
    // that is being set up, or one that is opening, swallows touches (at most maxSeconds; a cover that closes for
    // a change is not waited for). Every tap, drag, pinch and wheel waits so before it starts.
    void waitForCoverToOpen(double maxSeconds = 30);
    // Waits for the administration scene and its load, then closes what may greet the player on a first visit (a
    // new rank, ...) as a player does; fails when it does not load.
    bool waitForAdministration();
    // Lets every build of the loaded administration's network that would end within `seconds` end first, in the
    // game and on the built-in server alike: the server ends builds on its own clock, which follows the game's, so
    // a restart that takes that long would otherwise find one finished that the game showed running. Fails when
    // builds keep ending.
    void waitOutBuildsEndingWithin(double seconds);

    // The player's pointer: a mouse click, or a finger's tap with GameOptions::touch. Positions in pixels with the
    // origin at the bottom left.
    void tapAt(glm::vec2 pixel);
    void doubleTapAt(glm::vec2 pixel);
    // Held still for `seconds`.
    void holdAt(glm::vec2 pixel, double seconds);
    // From one point to another over `seconds`, in steady frames.
    void dragAt(glm::vec2 from, glm::vec2 to, double seconds, MouseButton button = MouseButton::Left);
    // Held still for `holdSeconds`, then moved to another point over `moveSeconds` and let go there.
    void holdAndDragAt(glm::vec2 from, glm::vec2 to, double holdSeconds, double moveSeconds);
    // The same between two objects of the 3D scene, following the second while it moves; a failure when the
    // first is not in view.
    void holdAndDragBetween(const SceneObject& from, const SceneObject& to, double holdSeconds, double moveSeconds);
    void wheelAt(glm::vec2 pixel, float lines);
    // Two fingers around a centre, from one distance apart to another.
    void pinchAt(glm::vec2 centre, float fromDistance, float toDistance, double seconds);
    void press(Key key, KeyModifiers modifiers = {});
    // The player switches away for `seconds` (the window hidden and unfocused), then comes back. The loop keeps
    // turning meanwhile, in coarse steps, as a desktop's does.
    void suspend(double seconds);
    void type(const std::string& utf8);

    // A widget by its path of object names (as the UI's lookup takes it); fails when missing.
    Widget* widget(const std::string& path);
    // Taps the centre of a widget; fails when it is missing, hidden, off screen or covered.
    void tap(const std::string& path);
    // Taps the centre of a widget found otherwise (one of many alike), naming it `what` in failures.
    void tap(const Widget& widget, const std::string& what);
    // The text the player reads at and under a widget's object, one label per line.
    std::string visibleText(const std::string& path);
    bool isShown(const std::string& path);
    // Taps where an object is seen through the main camera; fails when it is behind the camera, off screen or
    // under the UI.
    void tapObject(const SceneObject& object);
    // Where an object is seen through the main camera, free of the UI; fails (and is empty) as tapObject does.
    std::optional<glm::vec2> seenAt(const SceneObject& object);

    // Adds a failure for everything on screen a player should never see: a label with missing glyphs or text that
    // overflows its box, a sprite that is not in the atlas, a button off screen or covered by something other than
    // a full-screen layer (a dialog's shade), and any warning logged since the game started (a missing sound, ...).
    // Missing terms log errors, which fail the test anyway.
    void checkScreen(const std::string& screenName);
    const std::vector<std::string>& loggedWarnings() const { return warnings_; }

    // In a game started with `hear`: runs `action` after stopping every sound that plays, and mixes the `seconds`
    // of the effects that follow.
    Heard listen(const std::function<void()>& action, double seconds = 0.6);

    // Writes the last drawn frame to the screens folder as NAME-WxH.png and returns its path.
    std::string screenshot(const std::string& name);
    // Where screenshots go: ZERLINQ_SCREENS, else build/screens of the source tree.
    static std::string screensDir();

    // The built-in server the game runs (for faults, maintenance and sample accounts); fails without one.
    server::Server& server();

    const GameOptions& gameOptions() const { return game_; }
    std::string dataDir;
    std::shared_ptr<ManualTimeSource> clock;

protected:
    void SetUp() override;
    void TearDown() override;

private:
    void awaitServer();
    void pointer(bool down, glm::vec2 pixel, MouseButton button = MouseButton::Left, int finger = 0);
    void moveTo(glm::vec2 pixel, MouseButton button = MouseButton::Left, int finger = 0);
    GameOptions game_;
    std::string device_;
    bool started_ = false;
    bool ended_ = false;
    bool serverHung_ = false;
    std::vector<std::string> warnings_;
    Connection warningWatch_;
};

} // namespace zq::test
