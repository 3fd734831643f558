// The one window and one dialog of a scene: replacing, going back one step, and the back key's order.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "administration/NetAdministrationControls.h"
#include "platform/ui/ScrollView.h"
#include "shell/input/AdministrationBackButton.h"
#include "shell/input/SwitchSceneByBackButton.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/NguiWindowManager.h"
#include "shell/ui/Ngui_TransparentPopupPanel.h"
#include "world/NetWorldControls.h"

namespace zq::test {
namespace {

using T = NguiWindowType;

// A window that records what it can see from inside Refresh, which the manager reaches when it
// shows a window. Tests read the records afterwards, as that moment cannot be observed from
// outside.
class CountingWindow : public NguiWindow {
public:
    int refreshes = 0, external = 0;
    bool firstShowSeen = false;
    // Starts as a type that no test here opens, so a Refresh that never ran cannot pass for one
    // that saw Nonexistent.
    T typeDuringShow = T::World_Console;
    void Refresh(bool calledInternally) override {
        ++refreshes;
        // The flag tells a refresh asked for through RefreshActWindow from the one that belongs to
        // showing the window.
        if (!calledInternally) ++external;
        firstShowSeen = firstShow();
        typeDuringShow = NguiWindowManager::GetActiveWindowType();
    }
};

// Builds the least a world scene needs for the manager: two veils, something to hide, two dialogs
// and three windows in the slots of the world controller. A test that needs further dialogs or an
// administration controller adds them itself.
class WindowManagerTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // The question about leaving is put together from these terms, and the Escape test
        // compares the translated texts.
        term("dialog_exitApp_title", "Leave?");
        term("dialog_exitApp_text", "Leave the game?");
        term("dialogChoice_yes", "Yes");
        term("dialogChoice_no", "No");
        for (const char* unit : {"days", "hours", "minutes", "seconds"})
            term(std::string("time_abbrevation_") + unit, unit);
        SceneObject& scene = Engine::createObject("Scene");
        manager = &scene.addComponent<NguiWindowManager>();
        manager->outerWindowClickArea = &Engine::createObject("WindowVeil", &scene);
        manager->outerDialogClickArea = &Engine::createObject("DialogVeil", &scene);
        hud = &Engine::createObject("Hud", &scene);
        // Stands for whatever a scene hides while a window is shown; tests read its active state.
        manager->elementsToHide.emplace_back(hud);
        manager->yesNoDialog_inspector = &Engine::createObject("YesNo", &scene).addComponent<Ngui_GenericYesNoDialog>();
        manager->okDialog_inspector = &Engine::createObject("OK", &scene).addComponent<Ngui_GenericOKDialog>();
        // The manager finds the windows of the World_ types through this component, so they are
        // put into its slots and not handed to the manager.
        auto& world = scene.addComponent<NetWorldControls>();
        goals = &window(world.goalsWindow, "Goals");                // closes on back
        language = &window(world.selectLanguageWindow, "Language"); // goes back to the window it came from
        team = &window(world.teamWindow, "Team");
        // Objects and components are in place before the first frame, which lets them start. After
        // it windows, dialogs and veils are hidden, the state that the tests begin from.
        frame();
    }
    // Creates a window and fills the controller's slot with it. The engine owns the object; the
    // reference and the fixture's raw pointers are good only for the running test.
    CountingWindow& window(Ref<NguiWindow>& slot, const std::string& name) {
        auto& w = Engine::createObject(name).addComponent<CountingWindow>();
        slot = &w;
        return w;
    }
    bool shown(const Component& c) const { return c.object().activeSelf(); }

    NguiWindowManager* manager = nullptr;
    SceneObject* hud = nullptr;
    CountingWindow *goals = nullptr, *language = nullptr, *team = nullptr;
};

TEST_F(WindowManagerTest, TheSceneStartsWithNothingShown) {
    EXPECT_FALSE(shown(*goals));
    EXPECT_FALSE(shown(*manager->yesNoDialog_inspector));
    EXPECT_FALSE(manager->outerWindowClickArea->activeSelf());
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_EQ(NguiWindowManager::GetActiveWindowType(), T::Nonexistent);
}

TEST_F(WindowManagerTest, ANewWindowReplacesTheShownOneWhichBackReopensOnce) {
    NguiWindowManager::ShowWindow(T::World_Goals, false);
    EXPECT_TRUE(shown(*goals));
    EXPECT_TRUE(manager->outerWindowClickArea->activeSelf());
    EXPECT_FALSE(hud->activeSelf());
    // In its Refresh a window cannot learn from GetActiveWindowType that it is the one being
    // shown: on this first showing it still reads Nonexistent.
    EXPECT_EQ(goals->typeDuringShow, T::Nonexistent) << "the type is set only after the window has shown";
    EXPECT_TRUE(goals->firstShowSeen);

    NguiWindowManager::ShowWindow(T::World_SelectLanguage, false);
    EXPECT_FALSE(shown(*goals));
    EXPECT_EQ(NguiWindowManager::previousWindowType(), T::World_Goals);

    // Back from the language window shows Goals again and clears the previous type. Without the
    // clearing, a later back could move between the two windows for ever.
    EXPECT_TRUE(NguiWindowManager::BackKeyStep());
    EXPECT_EQ(NguiWindowManager::GetActiveWindowType(), T::World_Goals);
    EXPECT_EQ(NguiWindowManager::previousWindowType(), T::Nonexistent);
    EXPECT_FALSE(goals->firstShowSeen);

    // Goals does not go back, so this step closes it. It still returns true, because the key was
    // used.
    EXPECT_TRUE(NguiWindowManager::BackKeyStep()) << "the goals window is not among those that go back";
    EXPECT_FALSE(NguiWindowManager::SomeWindowVisible());
    EXPECT_TRUE(hud->activeSelf());
    // With nothing left to close the result is false, which leaves the key to the caller.
    EXPECT_FALSE(NguiWindowManager::BackKeyStep());
}

TEST_F(WindowManagerTest, AdministrationWindowsComeFromTheAdministrationController) {
    // Added to the scene object after SetUp. The Administration_ types are looked up in this
    // component's slots, the World_ types in the other controller's.
    auto& admin = manager->object().addComponent<NetAdministrationControls>();
    CountingWindow& compiler = window(admin.compilerWindow_inspector, "Compiler");
    CountingWindow& access = window(admin.readmeAccessWindow_inspector, "ReadmeAccess");
    NguiWindowManager::ShowWindow(T::Administration_Compiler, false);
    EXPECT_TRUE(shown(compiler));
    NguiWindowManager::ShowWindow(T::Administration_ReadmeAccess, false);
    EXPECT_TRUE(shown(access));
    EXPECT_TRUE(NguiWindowManager::BackKeyStep());
    EXPECT_TRUE(shown(compiler)) << "the access window goes back to the window it came from";
    // A value with no window behind it gives null, so whoever asks for a window object has to be
    // ready for that.
    EXPECT_EQ(NguiWindowTypeMethods::GetWindowObject(static_cast<T>(12)), nullptr);
}

TEST_F(WindowManagerTest, HidingWithNothingShownKeepsThePreviousWindow) {
    NguiWindowManager::ShowWindow(T::World_Goals, false);
    NguiWindowManager::HideWindow();
    // The first call makes Goals the previous window. The second finds nothing shown and must not
    // write Nonexistent over it, or the check after the next showing would fail.
    NguiWindowManager::HideWindow();
    NguiWindowManager::ShowWindow(T::World_Team, false);
    EXPECT_EQ(NguiWindowManager::previousWindowType(), T::World_Goals);

    // Showing the window that is already up counts as a new showing: its count goes to 2 and it is
    // recorded as its own predecessor.
    NguiWindowManager::ShowWindow(T::World_Team, false);
    EXPECT_EQ(team->showCount, 2);
    EXPECT_EQ(NguiWindowManager::previousWindowType(), T::World_Team) << "a window shown again is its own previous";
}

TEST_F(WindowManagerTest, RefreshFromOutsideIsIgnoredWhileTheWindowAsksForIt) {
    NguiWindowManager::ShowWindow(T::World_Goals, false);
    NguiWindowManager::RefreshActWindow();
    // The count is 1 and not 2, so the refresh made while showing was passed as an internal one.
    EXPECT_EQ(goals->external, 1);
    goals->ignoreExternallyCalledRefreshRequests = true;
    // With the flag set the request is dropped and not kept for later: the count stays at 1.
    NguiWindowManager::RefreshActWindow();
    EXPECT_EQ(goals->external, 1);
}

TEST_F(WindowManagerTest, DialogsLieOverWindowsUnlessAForceFlagSaysOtherwise) {
    NguiWindowManager::ShowWindow(T::World_Goals, false);
    Ngui_GenericOKDialog::Display("t", "x", nullptr, true);
    EXPECT_TRUE(shown(*goals));
    EXPECT_TRUE(manager->outerDialogClickArea->activeSelf());

    // The second argument decides what happens to an open dialog. False swaps the window
    // underneath and leaves the dialog; true closes the dialog and its veil as well.
    NguiWindowManager::ShowWindow(T::World_Team, false);
    EXPECT_TRUE(NguiWindowManager::SomeDialogVisible()) << "another window leaves the dialog over it";
    NguiWindowManager::ShowWindow(T::World_Goals, true);
    EXPECT_FALSE(NguiWindowManager::SomeDialogVisible());
    EXPECT_FALSE(manager->outerDialogClickArea->activeSelf());
}

TEST_F(WindowManagerTest, DialogButtonsCloseTheDialogBeforeTheCallbackUnlessTheCallerKeepsItOpen) {
    SceneObject& scene = manager->object();
    auto delegate = [&](const std::string& name) {
        return Ref<Ngui_Universal_DelegateButton>(
            &Engine::createObject(name, &scene).addComponent<Ngui_Universal_DelegateButton>());
    };
    // These dialogs are not part of SetUp. Their buttons and the manager's slots are filled before
    // the frame below lets the components start.
    auto& twoWay = Engine::createObject("TwoWay", &scene).addComponent<Ngui_Generic2WayCancelableDialog>();
    twoWay.button1 = delegate("B1"), twoWay.button2 = delegate("B2"), twoWay.cancelButton = delegate("Cancel");
    manager->twoWayCancelableDialog_inspector = &twoWay;
    auto& value = Engine::createObject("Value", &scene).addComponent<Ngui_ValueInputDialog>();
    value.okButton = delegate("OK"), value.cancelButton = delegate("ValueCancel");
    manager->valueInputDialog_inspector = &value;
    frame();

    // Something else took the button over since the last showing: showing points it back at the dialog.
    twoWay.button2->SetOnClickDelegate([] { FAIL() << "a stale click callback"; });
    bool slotEmptyInCallback = false;
    Ngui_Generic2WayCancelableDialog::Display(
        "t", "x", "a", "b", nullptr,
        [&] {
            // The slot must be empty before the callback runs. If the dialog closed only
            // afterwards, it would take down the value dialog that the callback opens in the next
            // line.
            slotEmptyInCallback = !NguiWindowManager::SomeDialogVisible();
            Ngui_ValueInputDialog::Display("name", "Ada", nullptr, nullptr, false, "");
        },
        nullptr);
    twoWay.button2->OnClick();
    EXPECT_TRUE(slotEmptyInCallback);
    EXPECT_TRUE(shown(value)) << "the dialog the callback opened stays";

    std::string entered;
    // Set after Display, which was given null. The button reads the callback when it is clicked,
    // so the replacement is the one that gets the unchanged text, "Ada".
    value.okButtonCallback = [&](const std::string& text) { entered = text; };
    value.okButton->OnClick();
    EXPECT_EQ(entered, "Ada");
    EXPECT_TRUE(shown(value)) << "asked to stay open, it waits for the callback to close it";

    // Shown again over itself, now with the closing flag on and an empty text. Cancel has no
    // callback, and a null one has to be accepted.
    Ngui_ValueInputDialog::Display("name", "", nullptr, nullptr, true, "");
    value.cancelButton->OnClick();
    EXPECT_FALSE(NguiWindowManager::SomeDialogVisible()) << "without a callback the button only closes it";
}

// Walks the back key down its order, one layer for a press: dialog, window, then the question.
// pressKey sends press and release in separate frames, so each call is a new press.
TEST_F(WindowManagerTest, EscapeClosesTheDialogThenTheWindowThenAsksAboutLeaving) {
    Engine::createObject("Back").addComponent<AdministrationBackButton>();
    NguiWindowManager::ShowWindow(T::World_Goals, false);
    bool okCalled = false;
    Ngui_GenericOKDialog::Display("t", "x", [&] { okCalled = true; }, true);

    // Only the dialog goes; the window below waits for the next press. The OK callback must stay
    // silent, since closing is not agreeing.
    pressKey(Key::Escape);
    EXPECT_FALSE(NguiWindowManager::SomeDialogVisible());
    EXPECT_FALSE(okCalled) << "the back key closes a dialog without its callback";
    EXPECT_TRUE(NguiWindowManager::SomeWindowVisible());

    pressKey(Key::Escape);
    EXPECT_FALSE(NguiWindowManager::SomeWindowVisible());

    pressKey(Key::Escape);
    auto* question = manager->yesNoDialog_inspector.get();
    // With nothing left to close, the key opens the question in the manager's own yes/no dialog,
    // with the terms from SetUp as its texts.
    EXPECT_EQ(NguiWindowManager::activeDialog(), question);
    EXPECT_EQ(question->title, "Leave?");
    EXPECT_EQ(question->yesButtonText, "Yes");
    question->ButtonPressed_No();
    EXPECT_FALSE(Engine::quitRequested());

    pressKey(Key::Escape);
    // The question is a dialog like the others, so the second press closes it and does not count
    // as a yes.
    pressKey(Key::Escape);
    EXPECT_FALSE(NguiWindowManager::SomeDialogVisible()) << "a second press closes the question";
    pressKey(Key::Escape);
    manager->yesNoDialog_inspector->ButtonPressed_Yes();
    // Leaving is only a request that the engine notes, so the test carries on and can read it.
    EXPECT_TRUE(Engine::quitRequested());
}

TEST_F(WindowManagerTest, ThePopupListHidesWhileAWindowIsShown) {
    SceneObject& panelObject = Engine::createObject("Popups");
    auto& view = Engine::createObject("View", &panelObject).addComponent<ScrollView>();
    auto& panel = panelObject.addComponent<Ngui_TransparentPopupPanel>();
    // The panel's slot has to be filled before the window is shown, since it is this view that the
    // panel switches.
    panel.scrollView = &view;
    NguiWindowManager::ShowWindow(T::World_Goals, false);
    // No frame runs between the call and the check: the list is switched within ShowWindow and
    // HideWindow themselves, not at the next update.
    EXPECT_FALSE(view.object().activeSelf());
    NguiWindowManager::HideWindow();
    EXPECT_TRUE(view.object().activeSelf());
}

} // namespace
} // namespace zq::test
