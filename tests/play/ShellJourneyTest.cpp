// The shell as a player meets it: touch gestures in a scene, the UI laid out again for a resized window, and a
// network found again on another device through the platform's sign-in.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "network/model/NetNodeManager.h"
#include "platform/core/Log.h"
#include "platform/device/Display.h"
#include "platform/device/GameService.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Ui.h"
#include "scenes/shell/ChooseAliasWindow.h"
#include "scenes/shell/OrbitCameraRig.h"
#include "server/Server.h"
#include "shell/input/CameraManipulation_final01.h"
#include "shell/input/TouchTracker.h"
#include "shell/start/AutomaticPlatformServiceLinker.h"
#include "shell/start/SceneInfo.h"
#include "shell/start/SceneTransitionEffect.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/NguiWindowManager.h"
#include "shell/ui/Ngui_TutorialA_ChooseAliasWindow.h"
#include "support/GameTest.h"

namespace zq::test {
namespace {

// Counts each gesture flag in the frames it is raised.
class GestureProbe : public Component {
public:
    int clicks = 0, doubleClicks = 0, holds = 0, flings = 0, pinchesOut = 0, pinchesIn = 0;

protected:
    // Each flag adds 0 or 1 per frame, so a count of 1 says two things at once: the gesture was
    // recognized, and its flag stayed up for a single frame. A flag left raised for three frames
    // would count 3.
    void lateFrame() override {
        clicks += TouchTracker::clickJustOccured;
        doubleClicks += TouchTracker::doubleclickJustOccured;
        holds += TouchTracker::holdJustOccured;
        flings += TouchTracker::flingJustOccured;
        pinchesOut += MultiTouchGestureRecognizer::pinchOutJustOccured;
        pinchesIn += MultiTouchGestureRecognizer::pinchInJustOccured;
    }
};

// A platform whose player is signed in and whose codes the built-in server issues.
class SignedInPlatform : public GameService::Backend {
public:
    explicit SignedInPlatform(std::function<std::string()> code)
        : code_(std::move(code)) {}
    bool available() const override { return true; }
    bool authenticated() const override { return true; }
    void authenticate() override { GameService::reportAuthStatus(GameService::AuthStatus::Authenticated); }
    // Calls the callback before returning, and asks code_ anew on each call instead of keeping one
    // code from construction. A second start in the same test therefore gets its own code.
    void loadServerCredentials(GameService::CredentialsCallback callback) override { callback(code_(), ""); }
    void signOut() override {}

private:
    std::function<std::string()> code_;
};

class ShellJourneyTest : public GameTest {
protected:
    // The backend is set through a static call, so it would outlast the test that installed it. It
    // is dropped before the base teardown because its code function captures the fixture and calls
    // server().
    void TearDown() override {
        GameService::setBackend(nullptr);
        GameTest::TearDown();
    }
};

// The probe's counts are running totals that are never reset, so each expectation includes the
// gestures before it. The two taps give 2 clicks and 1 double click: the second tap raises both
// flags.
TEST_F(ShellJourneyTest, FingersTapDoubleTapHoldFlingAndPinch) {
    GameOptions options;
    options.touch = true;
    startGame(options);
    ASSERT_TRUE(waitForScene("TUTORIAL_A"));
    wait(0.5);
    // The globe's camera would take the drags and pinches for itself.
    if (auto* camera = Engine::findObjectOfType<CameraManipulation_final01>()) camera->setEnabled(false);
    auto& probe = Engine::createObject("Probe").addComponent<GestureProbe>();
    // Clear of the tutorial's button below the middle.
    glm::vec2 centre{640, 450};

    // A finger reported in consecutive frames is one touch, so gestures keep a frame apart.
    tapAt(centre);
    frame();
    tapAt(centre);
    wait(0.5);
    EXPECT_EQ(probe.clicks, 2);
    EXPECT_EQ(probe.doubleClicks, 1);
    // The finger stays down for 0.6 seconds, which spans many frames, yet the hold may be reported
    // only once.
    holdAt(centre, 0.6);
    frame();
    EXPECT_EQ(probe.holds, 1);
    // 400 units in 0.15 seconds is about 2,700 units a second, quick enough to count as a fling
    // when the finger lifts.
    dragAt(centre, centre + glm::vec2(400, 0), 0.15);
    frame();
    EXPECT_EQ(probe.flings, 1);
    pinchAt(centre, 100, 300, 0.3);
    frame();
    pinchAt(centre, 300, 100, 0.3);
    wait(0.2);
    EXPECT_EQ(probe.pinchesOut, 1);
    EXPECT_EQ(probe.pinchesIn, 1);
    EXPECT_EQ(probe.flings, 1) << "pinching fingers fling nothing";
}

TEST_F(ShellJourneyTest, OnTheDesktopTheMouseOrbitsZoomsByTheWheelAndPans) {
    startGame(); // desktop controls are the desktop's default
    ASSERT_TRUE(waitForScene("TUTORIAL_A"));
    wait(0.5);
    NetNodeManager::furthestNetNodeDist = 30;
    // A network scene's camera is its rig's: the empty tutorial's own steps aside.
    Engine::findObject("Main Camera")->setActive(false);
    // The rig is built only after the scene's own camera is switched off. The returned reference
    // gives the test the target values that the gestures change.
    CameraManipulation_final01& orbit = buildOrbitCamera({.verticalRotLimits = {10, 80}, .pitch = 30});
    frame();
    glm::vec2 centre{640, 360};

    dragAt(centre, centre + glm::vec2(200, 0), 0.3);
    // The drag is scaled by 960 / 1280, so 200 units count as 150, and the expected turn is 150
    // times rotSpeedKoef. The check is on the absolute angle, so it also relies on the rig
    // starting at a turn of 0.
    EXPECT_NEAR(orbit.targetRotY, 200 * 960.f / 1280 * orbit.rotSpeedKoef, 0.01f) << "the left button turns";
    float distance = orbit.targetZoom;
    wheelAt(centre, 1);
    EXPECT_NEAR(orbit.targetZoom, distance * 0.95f, 0.01f) << "one notch, a twentieth closer";
    wheelAt(centre, -1);
    // The bound leaves room for either way of stepping back: 0.95 * 1.05 gives 0.9975 of the first
    // distance, and dividing by 0.95 gives all of it. A notch that did nothing would leave 0.95
    // and fail.
    EXPECT_GT(orbit.targetZoom, distance * 0.99f);
    glm::vec3 pivot = orbit.targetPos;
    dragAt(centre, centre + glm::vec2(0, 100), 0.3, MouseButton::Right);
    EXPECT_GT(glm::length(orbit.targetPos - pivot), 1.f) << "the right button pans";
    // The checks above read targets, which the input changes directly. The rig's object moves
    // towards them over the following frames, so it gets a second before its position is compared.
    wait(1);
    EXPECT_NEAR(orbit.object().position().x, orbit.targetPos.x, 0.05f) << "the rig follows";
}

TEST_F(ShellJourneyTest, WithoutDesktopControlsOneFingerOrbitsAndTwoPan) {
    std::filesystem::create_directories(dataDir);
    // The setting must be on disk before startGame. The temporary stream closes at the end of this
    // statement, so the file is complete by then; the directory is created first because no game
    // has run yet in this test.
    std::ofstream(dataDir + "/settings.toml") << "pc_controls = false\n";
    GameOptions options;
    options.touch = true;
    startGame(options);
    ASSERT_TRUE(waitForScene("TUTORIAL_A"));
    wait(0.5);
    NetNodeManager::furthestNetNodeDist = 30;
    Engine::findObject("Main Camera")->setActive(false);
    CameraManipulation_final01& orbit = buildOrbitCamera({.verticalRotLimits = {10, 80}, .pitch = 30});
    frame();
    glm::vec2 centre{640, 360};

    // A finger reported in consecutive frames is one touch, so gestures keep a frame apart.
    dragAt(centre, centre + glm::vec2(200, 0), 0.3);
    frame();
    EXPECT_GT(orbit.targetRotY, 10.f) << "one finger turns";
    glm::vec3 pivot = orbit.targetPos;
    float distance = orbit.targetZoom;
    pinchAt(centre, 200, 200, 0.3); // two fingers held apart: no zoom
    frame();
    EXPECT_FLOAT_EQ(orbit.targetZoom, distance);
    EXPECT_EQ(orbit.targetPos, pivot);
    // The fingers go from 100 to 300 apart, three times the distance. The pivot is compared
    // exactly afterwards, so zooming must not pan even slightly.
    pinchAt(centre, 100, 300, 0.3);
    frame();
    EXPECT_LT(orbit.targetZoom, distance * 0.6f) << "spreading fingers come closer";
    EXPECT_EQ(orbit.targetPos, pivot);

    // Two fingers moved together.
    for (int f = 0; f < 2; ++f)
        Input::pushTouch(f, TouchPhase::Began, centre + glm::vec2(f * 100, 0));
    frame();
    // Both fingers are pushed before each frame, so they move in step and stay 100 apart, which
    // leaves nothing to zoom. A frame between the two pushes would change their distance for a
    // moment.
    for (int i = 1; i <= 6; ++i) {
        for (int f = 0; f < 2; ++f)
            Input::pushTouch(f, TouchPhase::Moved, centre + glm::vec2(f * 100, 15 * i));
        frame();
    }
    // The fingers lift at 90, where the last move left them (15 * 6), so the release adds no
    // movement of its own.
    for (int f = 0; f < 2; ++f)
        Input::pushTouch(f, TouchPhase::Ended, centre + glm::vec2(f * 100, 90));
    frames(2);
    EXPECT_GT(glm::length(orbit.targetPos - pivot), 1.f) << "two fingers pan";
}

TEST_F(ShellJourneyTest, AResizedWindowLaysADialogOutAgain) {
    startGame();
    ASSERT_TRUE(waitForScene("TUTORIAL_A"));
    wait(0.5);
    Ngui_GenericYesNoDialog::Display("Leave?", "Your network defends itself while you are away.", nullptr, nullptr);
    frames(2);
    // The same open dialog goes through all three sizes, from 4:3 to 16:9 and back to a smaller
    // 4:3, so each layout has to replace the one before it.
    for (glm::ivec2 size : {glm::ivec2(1024, 768), glm::ivec2(1920, 1080), glm::ivec2(800, 600)}) {
        Display::setScreen(size, 96);
        frames(2);
        checkScreen("resized");
        EXPECT_TRUE(isShown("YesNoDialog/OK")) << size.x << "x" << size.y;
    }
    // This tap comes at the last size, 800x600, so the button must also react where it is now
    // drawn. The dialog was given null for both handlers, and Cancel still has to close it.
    tap("YesNoDialog/Cancel");
    EXPECT_FALSE(NguiWindowManager::SomeDialogVisible());
}

// A game started again in this process starts its clock at 0 again: a tap late in the last run must not make the
// first tap of the new one a double tap.
TEST_F(ShellJourneyTest, ANewSceneStaysUnderItsCoverUntilItIsReadyAndOpensItWithItsSound) {
    GameOptions options;
    options.hear = true;
    startGame(options);
    // The account can only be made while a server runs, hence the first start. Its id and password
    // are then stored, and the restart logs in with them in place of the account that the first
    // start made.
    const server::Credentials player = server().createSampleAccount();
    Persistence::SavePlayerId(static_cast<int>(player.id));
    Persistence::SavePlayerPass(player.password);
    restartGame();
    ASSERT_TRUE(waitForAdministration());
    tap("WorldArea/World");
    ASSERT_TRUE(waitForScene("WORLD"));
    auto* cover = Engine::findObjectOfType<SceneTransitionEffect>();
    ASSERT_NE(cover, nullptr);
    // The scene's name changes before the scene is ready: waitForScene returns on the name, while
    // actSceneReady turns true only once the load is done.
    EXPECT_FALSE(SceneInfo::actSceneReady);
    EXPECT_TRUE(cover->shown()) << "the globe is set up under the cover";
    EXPECT_FLOAT_EQ(cover->coverOpacity(), 1);
    // Listening ends in the frame where the scene is first seen ready, so the sound must have
    // begun by then, while the cover is still up.
    const Heard heard = listen([&] {
        ASSERT_TRUE(waitUntil([] { return SceneInfo::actSceneReady; }, "the globe's load"));
        EXPECT_TRUE(cover->shown());
    });
    expectHeard(heard, "UI_CoverOpen");
    // The limit is the cover's own duration plus 0.2 seconds of slack, so a cover that opens late
    // or slowly fails here.
    ASSERT_TRUE(waitUntil([&] { return !cover->shown(); }, "the cover open", cover->transitionDuration + 0.2));
}

// A scene's set-up holds the screen on the last frame drawn before it, and the new scene's first frames may be slow:
// every frame of a closed cover, on the way out and on the way in, shows the sign that the game is loading.
TEST_F(ShellJourneyTest, EveryFrameOfAClosedCoverShowsTheLoadingSign) {
    startGame();
    const server::Credentials player = server().createSampleAccount();
    Persistence::SavePlayerId(static_cast<int>(player.id));
    Persistence::SavePlayerPass(player.password);
    restartGame();
    ASSERT_TRUE(waitForAdministration());
    // Taps the button and steps single frames until the new scene is ready, checking the sign in
    // each frame where the cover is fully closed. An ASSERT inside ends only this lambda, not the
    // test around it.
    const auto change = [&](const std::string& button, const std::string& scene) {
        tap(button);
        int closedFrames = 0;
        // Both conditions are needed: right after the tap the old scene may still count as ready,
        // and the new name appears before its load is done. The limit of 2000 frames ends a change
        // that never finishes, and the name check after the loop then reports it.
        for (int i = 0; i < 2000 && !(Engine::currentSceneName() == scene && SceneInfo::actSceneReady); ++i) {
            frame();
            // Looked up again in each frame, because the loop runs across a change of scene and a
            // pointer from the old scene may no longer be valid.
            auto* cover = Engine::findObjectOfType<SceneTransitionEffect>();
            // Frames with a half-open cover are skipped: at opacity 0.5 the sign may be fading
            // too, and only opacity 1 counts as closed.
            if (!cover || !cover->shown() || cover->coverOpacity() < 1) continue;
            ++closedFrames;
            Widget* sign = Ui::find("Cover/Backdrop/Loading");
            ASSERT_NE(sign, nullptr) << scene;
            EXPECT_TRUE(Ui::isVisible(*sign) && sign->finalAlpha() > 0.99f)
                << "a closed cover without its sign, frame " << i << " of the change to " << scene;
        }
        EXPECT_EQ(Engine::currentSceneName(), scene);
        // Without this the test could pass having checked nothing, if the cover never closed or
        // the loop missed it.
        EXPECT_GT(closedFrames, 1) << scene;
    };
    change("WorldArea/World", "WORLD");
    // The lambda returns as soon as the globe is ready, when the cover is still up. The next tap
    // has to wait until it has gone.
    ASSERT_TRUE(waitUntil([] { return !Engine::findObjectOfType<SceneTransitionEffect>()->shown(); }, "the globe"));
    change("Menu/Network", "MAIN_SCENE_administration");
}

TEST_F(ShellJourneyTest, AfterARestartTheFirstTapIsASingleOne) {
    GameOptions options;
    options.touch = true;
    startGame(options);
    ASSERT_TRUE(waitForScene("TUTORIAL_A"));
    const glm::vec2 centre{640, 450};
    // Puts the tap late on the old clock. If its time were kept, a tap 1 second into the new run
    // would come out as 1 - 20 = -19 seconds after it, which is below any double-tap limit.
    wait(20);
    tapAt(centre);
    wait(0.5);
    restartGame();
    ASSERT_TRUE(waitForScene("TUTORIAL_A"));
    wait(0.5);
    if (auto* camera = Engine::findObjectOfType<CameraManipulation_final01>()) camera->setEnabled(false);
    auto& probe = Engine::createObject("Probe").addComponent<GestureProbe>();
    tapAt(centre);
    wait(0.5);
    EXPECT_EQ(probe.clicks, 1);
    EXPECT_EQ(probe.doubleClicks, 0);
}

TEST_F(ShellJourneyTest, ANetworkLinkedToThePlatformIsFoundAgainOnAnotherDevice) {
    std::vector<std::string> commands;
    // Declared after the list it fills, so it is destroyed first and its callback cannot write to
    // a list that is gone.
    Connection watch = Log::messages().connect([&](LogLevel, const std::string& line) {
        auto query = line.find("RequestUrl: ");
        if (query == std::string::npos || line.find('?') == std::string::npos) return;
        // Keeps the text between the question mark and the first & or =, so a query of
        // "player_create&a=1" is recorded as "player_create". With neither sign present the whole
        // rest is kept.
        std::string command = line.substr(line.find('?') + 1);
        commands.push_back(command.substr(0, command.find_first_of("&=")));
    });
    auto count = [&](const std::string& c) { return std::count(commands.begin(), commands.end(), c); };
    // Set before the start, because the start scene already asks the platform for an account.
    // Codes are issued on request, when the server is running, and always for the same platform
    // player, which lets the second start find the first one's network.
    GameService::setBackend(std::make_unique<SignedInPlatform>(
        [this] { return server().issuePlatformAuthCode("player-at-the-platform"); }));

    startGame();
    ASSERT_TRUE(waitForScene("TUTORIAL_A"));
    EXPECT_EQ(count("auth_google_new"), 1);
    EXPECT_EQ(count("player_create"), 1) << "nothing linked yet: a new account";
    const int id = Persistence::GetPlayerId();
    AutomaticPlatformServiceLinker::TryLinkCurrentNetworkWithPlatformService();
    // TryLinkCurrentNetworkWithPlatformService only starts the link. Clearing the stored account
    // before the server has confirmed it would leave nothing to find again.
    ASSERT_TRUE(waitUntil([] { return PlayerInfo::platformServiceLinked; }, "the link"));

    // Another device: nothing stored.
    Persistence::SavePlayerId(-1);
    Persistence::DeletePlayerPass();
    commands.clear();
    // The account and its link live on the server, which keeps them over the restart. The commands
    // were cleared just before, so the counts below belong to this start alone.
    restartGame();
    ASSERT_TRUE(waitForScene("TUTORIAL_A"));
    EXPECT_EQ(count("auth_google_new"), 1);
    EXPECT_EQ(count("auth_id_password"), 1);
    EXPECT_EQ(count("player_create"), 0);
    EXPECT_EQ(Persistence::GetPlayerId(), id);
}

TEST_F(ShellJourneyTest, TheDeveloperGestureLeadsToTheLoginByPlayerId) {
    startGame();
    server::Credentials sample = server().createSampleAccount();
    // Held from the next start on, while the start scene is about to log in.
    restartGame();
    // The keys are pushed down and not released until the login scene is reached, so they count as
    // held in every frame of the start. The frame after the release lets it take effect before
    // anything is typed.
    Input::pushKey(Key::E, true);
    Input::pushKey(Key::L, true);
    ASSERT_TRUE(waitForScene("ExplicitLogin"));
    Input::pushKey(Key::E, false);
    Input::pushKey(Key::L, false);
    frame();
    // The back key closes the dialog and nothing more.
    tap("Login/GameAccount");
    ASSERT_TRUE(isShown("TwoWayCancelableDialog"));
    press(Key::Escape);
    EXPECT_FALSE(NguiWindowManager::SomeDialogVisible());
    // The field still showing proves that the back key went to the dialog alone and did not also
    // leave the login scene.
    EXPECT_TRUE(isShown("Login/PlayerId"));

    tap("Login/PlayerId");
    type(std::to_string(sample.id));
    tap("Login/IdPassword");
    type(sample.password);
    tap("Login/LogInById");
    // A login by id leads back to the start scene, with the typed id and password now stored. This
    // account was never stored by the test itself, so the values can only have come from the form.
    ASSERT_TRUE(waitForScene("Splash"));
    EXPECT_EQ(Persistence::GetPlayerId(), sample.id);
    EXPECT_EQ(Persistence::GetPlayerPass(), sample.password);
}

TEST_F(ShellJourneyTest, TheAliasWindowRefusesByToastAndHandsAGoodAliasOn) {
    startGame();
    ASSERT_TRUE(waitForScene("TUTORIAL_A"));
    wait(0.5);
    Ngui_TutorialA_ChooseAliasWindow& window = buildChooseAliasWindow(*Engine::findObject("Windows"));
    int accepted = 0;
    window.SetAliasAcceptedDelegate([&] { ++accepted; });
    window.Show();
    frame();
    tap("ChooseAlias/Alias");
    type("a b");
    tap("ChooseAlias/Confirm");
    EXPECT_EQ(visibleText("ToastArea"), ML::Text("toast_selectAlias_tooShort")) << "typed spaces never arrive";
    tap("ChooseAlias/Alias");
    // The refused text stays in the field, so this letter is added to "ab" and makes "abc". Two
    // letters are refused and three accepted, and a count of 1 shows that the refusal did not call
    // the delegate.
    type("c");
    tap("ChooseAlias/Confirm");
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(window.GetChosenAlias(), "abc");
    EXPECT_EQ(visibleText("ChooseAlias/Confirm"), ML::Text("selectingAlias_verifying"));
}

} // namespace
} // namespace zq::test
