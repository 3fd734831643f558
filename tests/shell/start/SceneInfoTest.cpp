/*
 * Checks how the game moves from scene to scene, and the small helpers and dialogs around that. A
 * change asked of SceneInfo first closes the current scene's cover, then waits for whatever holds
 * it back, and then loads, updating the load count and the previous scene. The tests advance the
 * game's clock in short frames and look at the state before, during and after the change. The
 * remaining tests cover scene predicates, the tutorial wait, version numbers, and the order in
 * which a dialog hides and calls back.
 */
#include <gtest/gtest.h>

#include "core/protocol/NetRequestException.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/state/PlayerLevelSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "shell/start/Globals.h"
#include "shell/start/SceneControls.h"
#include "shell/start/SceneInfo.h"
#include "shell/start/VersionCheck.h"
#include "shell/ui/GenericDialogs.h"
#include "support/CoreFixture.h"
#include "support/ExpectedErrors.h"
#include "world/GoalManager.h"
#include "world/Ngui_FinishedGoalsWindow.h"

namespace zq {
namespace {

// The cover belongs to the current scene's SceneInfo, so addCover has to follow enterScene and be
// called again for a later scene that needs one.
class SceneInfoTest : public test::CoreFixture {
protected:
    // Gives the current scene a cover of one second.
    SceneTransitionEffect& addCover() {
        auto& cover = Engine::createObject("Cover").addComponent<SceneTransitionEffect>();
        // The cover works on this child's label: its alpha follows the transition value, and while
        // closing it is active and takes pointer hits.
        panel = &Engine::createObject("Panel", &cover.object()).addComponent<Label>();
        cover.targetWidget = panel;
        SceneInfo::instance()->sceneTransitionEffect = &cover;
        return cover;
    }
    Label* panel = nullptr;
    void runFor(double seconds) {
        for (double t = 0; t < seconds; t += 0.05)
            pump(0.05);
    }
};

TEST_F(SceneInfoTest, ACoveredChangeClosesTheCoverAndASecondOneIsIgnored) {
    enterScene(SceneType::Administration);
    SceneTransitionEffect& cover = addCover();
    int loadId = SceneInfo::sceneLoadId;
    SceneInfo::GoToScene(SceneType::World, true);
    // The change to World is already under way, so this one is dropped, not queued. The load count
    // going up by exactly one confirms it.
    SceneInfo::GoToScene(SceneType::Fight, true);
    EXPECT_TRUE(SceneInfo::alreadyTransitioningToAnotherScene());
    runFor(0.5);
    // Half a second into a one-second cover the value should be near 0.5; 0.3 leaves room for the
    // frames it takes to begin.
    EXPECT_GT(cover.transitionValue(), 0.3f);
    EXPECT_FLOAT_EQ(panel->alpha(), cover.transitionValue());
    EXPECT_TRUE(panel->object().activeSelf());
    EXPECT_TRUE(panel->raycastTarget());
    EXPECT_EQ(SceneInfo::GetSceneType(), SceneType::Administration);
    runFor(1);
    EXPECT_EQ(SceneInfo::GetSceneType(), SceneType::World);
    EXPECT_EQ(SceneInfo::sceneLoadId, loadId + 1);
    EXPECT_EQ(SceneInfo::previousScene, SceneType::Administration);
}

TEST_F(SceneInfoTest, ACoveredChangeWaitsForTheFightButTheStartSceneDoesNot) {
    enterScene(SceneType::Fight);
    addCover();
    // Stands for a fight that is not over yet. Three seconds, three times the cover's length, must
    // still not bring the change.
    SceneInfo::canLoadAnotherScene = false;
    SceneInfo::GoToScene(SceneType::Administration, true);
    runFor(3);
    EXPECT_EQ(SceneInfo::GetSceneType(), SceneType::Fight);
    // A fatal error on the fight's own end report: the start scene must still come.
    SceneInfo::GoToScene(SceneType::Splash, true);
    // 0.2 s is shorter than the cover, so the start scene neither waits for it to close nor yields
    // to the change still pending.
    runFor(0.2);
    EXPECT_EQ(SceneInfo::GetSceneType(), SceneType::Splash);
    // The flag must be set again by the load, or the next covered change would wait for a fight
    // that no longer exists.
    EXPECT_TRUE(SceneInfo::canLoadAnotherScene);
}

// A world scene with both covers, set before its SceneInfo is made, as a scene editor sets them; under a name
// of its own, so that the plain world scene of the other tests stays as it is.
constexpr const char* coveredWorld = "CoveredWorld";
void registerCoveredWorld() {
    Engine::registerScene(coveredWorld, [] {
        auto cover = [](const char* name) -> SceneTransitionEffect& {
            auto& c = Engine::createObject(name).addComponent<SceneTransitionEffect>();
            c.targetWidget = &Engine::createObject("Panel", &c.object()).addComponent<Label>();
            return c;
        };
        SceneTransitionEffect& standard = cover("Standard");
        SceneTransitionEffect& fromLogin = cover("FromLogin");
        SceneObject& o = Engine::createObject("SceneInfo");
        // Kept inactive until the type and both covers are set, so SceneInfo can choose its cover
        // when it is switched on.
        o.setActive(false);
        auto& info = o.addComponent<SceneInfo>();
        info.sceneType = SceneType::World;
        info.sceneTransitionEffect = &standard;
        info.sceneTransitionEffect_FromLogin = &fromLogin;
        o.setActive(true);
    });
}

TEST_F(SceneInfoTest, AScenesCoverAfterTheStartOrLoginSceneIsItsOwn) {
    registerCoveredWorld();
    struct Case {
        SceneType from;
        const char* covering;
    };
    for (const Case& c : {Case{SceneType::Splash, "FromLogin"}, Case{SceneType::Login, "FromLogin"},
                          Case{SceneType::Administration, "Standard"}}) {
        SCOPED_TRACE(SceneTypeMethods::SceneTypeToName(c.from));
        enterScene(c.from);
        Engine::loadScene(coveredWorld);
        pump();
        pump();
        // Fetched before SceneReady, because once the cover has opened the scene's active one is
        // Standard again, ready for leaving.
        SceneTransitionEffect* active = SceneInfo::instance()->activeTransitionEffect().get();
        ASSERT_NE(active, nullptr);
        EXPECT_EQ(active->object().name(), c.covering);
        // 1 is fully closed and 0 fully open: the new scene starts hidden and stays so until
        // SceneReady.
        EXPECT_EQ(active->transitionValue(), 1);
        SceneInfo::SceneReady();
        runFor(1.2);
        EXPECT_LE(active->transitionValue(), 0) << "the scene-ready call opens the cover that covers it";
        EXPECT_EQ(SceneInfo::instance()->activeTransitionEffect()->object().name(), "Standard");
    }
}

TEST_F(SceneInfoTest, APreviousSceneSkippedOnceIsNotRecordedAndTheTypeIsKnownDuringTeardown) {
    enterScene(SceneType::Administration);
    enterScene(SceneType::World);
    struct Watch : Component {
        SceneType* seen = nullptr;
        // Runs while the old scene is torn down, and must still see World although Fight has
        // already been asked for.
        void onDestroy() override { *seen = SceneInfo::GetSceneType(); }
    };
    SceneType seenAtTeardown = SceneType::Unknown;
    Engine::createObject("Watch").addComponent<Watch>().seen = &seenAtTeardown;
    // Leaving World is not recorded, so previousScene keeps Administration from the change before.
    // The flag clears itself, and the next change records Fight as usual.
    SceneInfo::skipRecordingPreviousSceneOnce = true;
    enterScene(SceneType::Fight);
    EXPECT_EQ(seenAtTeardown, SceneType::World);
    EXPECT_EQ(SceneInfo::previousScene, SceneType::Administration);
    EXPECT_FALSE(SceneInfo::skipRecordingPreviousSceneOnce);
    enterScene(SceneType::Tutorial_A);
    EXPECT_EQ(SceneInfo::previousScene, SceneType::Fight);
}

TEST_F(SceneInfoTest, ACoveredChangeWaitsWhileTheFinishedGoalsAreShown) {
    enterScene(SceneType::Administration);
    addCover();
    auto& globals = Engine::createObject("Globals").addComponent<Globals>();
    globals.finishedGoalsWindow_inspector =
        &Engine::createObject("FinishedGoals").addComponent<Ngui_FinishedGoalsWindow>();
    PlayerInfo::setPlayerId(7);
    Persistence::SaveLevelSystemTable("1,1,0,10;");
    PlayerLevelSystem::ForceReinit();
    Persistence::SaveGoalTypes("1,win_hacks,1,20;");
    GoalManager::ForceReinit();
    GoalManager::ManualReinit("11,x,1,0");
    // One step completes the only goal, and the server's answer to that report confirms it. The
    // report is the latest request, hence the index sentCount() - 1.
    GoalManager::IncrementGoalOfCategory(GoalCategory::win_hacks, 1);
    reply(sentCount() - 1, 200, "finished,20");

    SceneInfo::GoToScene(SceneType::World, true);
    runFor(2);
    EXPECT_EQ(NguiWindowManager::GetActiveWindowType(), NguiWindowType::FinishedGoalsWindow);
    EXPECT_EQ(SceneInfo::GetSceneType(), SceneType::Administration) << "the change waits for the window";
    NguiWindowManager::HideWindow();
    // 0.2 s would not be enough to close the cover, so the change must resume from where it was
    // waiting and not start over.
    runFor(0.2);
    EXPECT_EQ(SceneInfo::GetSceneType(), SceneType::World);
}

TEST_F(SceneInfoTest, EveryLoadCountsAndResetsTime) {
    enterScene(SceneType::World);
    // A scale other than 1 makes the reset visible after the reload.
    Engine::setTimeScale(3);
    int id = SceneInfo::sceneLoadId;
    SceneInfo::ReloadScene(); // no cover: at once
    pump();
    EXPECT_EQ(SceneInfo::sceneLoadId, id + 1);
    EXPECT_EQ(Engine::timeScale(), 1);
    EXPECT_DOUBLE_EQ(Engine::fixedDeltaTime(), 0.04);
    EXPECT_FLOAT_EQ(SceneInfo::sceneTransitionEfectDuration(), 0);
}

TEST_F(SceneInfoTest, Predicates) {
    using T = SceneType;
    EXPECT_FALSE(SceneTypeMethods::IsAdministration(T::AdministrationPeeking));
    EXPECT_FALSE(SceneTypeMethods::IsAdministration(T::MissionEditor_Administration));
    EXPECT_TRUE(SceneTypeMethods::IsAdministration(T::SkinPreview));
    // Tutorial_B has a fight in it but is not purely one, so code that asks PureFight leaves it
    // out.
    EXPECT_TRUE(SceneTypeMethods::ContainsFight(T::Tutorial_B));
    EXPECT_FALSE(SceneTypeMethods::PureFight(T::Tutorial_B));
    EXPECT_TRUE(SceneTypeMethods::IsTutorial(T::Tutorial_G));
    EXPECT_EQ(SceneTypeMethods::SceneTypeToName(T::Trailer), "");
    // A value outside the enumeration must give an empty name, just as a scene without a name
    // does.
    EXPECT_EQ(SceneTypeMethods::SceneTypeToName(static_cast<T>(-1)), "");
    EXPECT_EQ(SceneTypeMethods::SceneTypeToName(T::CountrySelect), "IP_Move");
}

TEST_F(SceneInfoTest, TutorialWaitRunsAtDoubleSpeedAndATapCutsItShort) {
    enterScene(SceneType::Tutorial_A);
    auto& controls = Engine::createObject("Controls").addComponent<SceneControls>();
    bool done = false;
    // The pointers are parameters, not captures: a coroutine copies its parameters into its own
    // frame, while captures stay in the lambda object and would be lost with it.
    auto wait = [](SceneControls* c, bool* flag) -> Routine {
        co_await c->TutorialWaitForSeconds(3);
        *flag = true;
    };
    controls.startRoutine(wait(&controls, &done));
    // Three seconds at double speed take 1.5 s: after 1.4 s the wait is still on, and after 1.7 s
    // it is over.
    runFor(1.4);
    EXPECT_FALSE(done);
    runFor(0.3);
    EXPECT_TRUE(done);
    done = false;
    controls.startRoutine(wait(&controls, &done));
    controls.SkipTutWaitForSeconds();
    runFor(0.15);
    EXPECT_TRUE(done);
}

TEST(VersionCheck, VersionsAndReplays) {
    // The number is the version without its point, so 1.234 gives 1234. With only two decimals
    // 1.23 gives 123, which would compare as far older; an error is reported, but the value is
    // still returned.
    EXPECT_EQ(VersionCheck::ParseAppVersion("1.234"), 1234);
    EXPECT_EQ(VersionCheck::ParseAppVersion("0.987"), 987);
    {
        test::ExpectError error("Must have 3 fixed decimal places");
        EXPECT_EQ(VersionCheck::ParseAppVersion("1.23"), 123);
    }
    EXPECT_TRUE(VersionCheck::ReplaySupported(1201));
    EXPECT_TRUE(VersionCheck::ReplaySupported(1204));
    // 1202 lies between two supported versions, so support is not simply a matter of a lowest
    // version.
    EXPECT_FALSE(VersionCheck::ReplaySupported(1202));
}

class DialogTest : public test::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        enterScene(SceneType::Administration);
    }
    // Gives null when no dialog is active or when it is of another kind, so the tests assert it
    // before use.
    static Ngui_GenericYesNoDialog* yesNo() {
        return dynamic_cast<Ngui_GenericYesNoDialog*>(NguiWindowManager::activeDialog());
    }
};

TEST_F(DialogTest, AButtonHidesTheDialogBeforeItsCallbackSoTheNextDialogStays) {
    // The dialog object is fetched before it is displayed, so that the label is in place when
    // Display fills in the button texts.
    auto* scenes = dynamic_cast<Ngui_GenericYesNoDialog*>(
        NguiDialogTypeMethods::GetDialogObject(NguiDialogType::Generic_YesNoDialog));
    ASSERT_TRUE(scenes);
    Label& yesLabel = Engine::createObject("YesLabel", &scenes->object()).addComponent<Label>();
    scenes->yesButtonLabel = &yesLabel;
    int noCalls = 0;
    Ngui_GenericYesNoDialog::Display(
        "Title", "Text", [] { Ngui_GenericYesNoDialog::Display("Second", "Again", nullptr, nullptr); },
        [&] { ++noCalls; });
    ASSERT_TRUE(yesNo());
    EXPECT_EQ(yesNo()->yesButtonText, "Yes");
    EXPECT_EQ(yesNo()->noButtonText, "No");
    EXPECT_EQ(yesLabel.text(), "Yes");
    // The callback opens a second dialog of the same kind. If hiding came after the callback, it
    // would close that second dialog.
    yesNo()->ButtonPressed_Yes();
    ASSERT_TRUE(yesNo());
    EXPECT_EQ(yesNo()->title, "Second");
    EXPECT_TRUE(yesNo()->object().activeSelf());
    yesNo()->ButtonPressed_No(); // no callback: only closes
    EXPECT_FALSE(NguiWindowManager::SomeDialogVisible());
    // The second dialog has no callback for No. A count of 0 shows that the one given to the first
    // dialog was not left behind.
    EXPECT_EQ(noCalls, 0);
}

TEST_F(DialogTest, DisplayedExceptionsShowTheirText) {
    // For the Unknown type the server's own text is shown whole, type name included.
    Ngui_GenericOKDialog::DisplayException(NetRequestException::FromResponse("Unknown,disk full"), nullptr);
    auto* ok = dynamic_cast<Ngui_GenericOKDialog*>(NguiWindowManager::activeDialog());
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->text, "Unknown,disk full");
    Ngui_GenericOKDialog::DisplayException(NetRequestException(NetRequestExceptionType::SelfShieldException), nullptr);
    EXPECT_EQ(ok->text, "");
    Ngui_GenericOKDialog::DisplayException(NetRequestException(NetRequestExceptionType::AlreadyCpAcceptedException),
                                           nullptr);
    EXPECT_EQ(ok->text, "This device is already paired with another network.");
    Ngui_GenericOKDialog::DisplayException(NetRequestException(NetRequestExceptionType::InvalidPaymentException),
                                           nullptr);
    // InvalidPaymentException has no text of its own here and shows the message for Unknown,
    // unlike SelfShieldException, which leaves the text empty.
    EXPECT_EQ(ok->text, NetRequestExceptionTypeMethods::MessageToDisplay(NetRequestExceptionType::Unknown));
}

} // namespace
} // namespace zq
