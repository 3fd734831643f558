/*
 * Keeps at most one window and one dialog in two separate slots, so a dialog can lie over a
 * window. The slots and the window types are file-level state shared by the static methods, while
 * the scene's manager component supplies the click areas and the elements to hide. Showing empties
 * the slot, looks the object up by its type, activates it and turns on the click area. The manager
 * must have run onCreate first, because dialog lookup and HideWindow depend on the registered
 * instance.
 */
#include "shell/ui/NguiWindowManager.h"

#include "administration/NetAdministrationControls.h"
#include "devtools/ReplayPlayerControls.h"
#include "fight/NetFightControls.h"
#include "fight/Ngui_Fight_OutcomeWindow.h"
#include "fight/Ngui_Fight_ReadmeWindow.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Ui.h"
#include "shell/start/Globals.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/Ngui_GenericToastMessage.h"
#include "shell/ui/Ngui_TransparentPopupPanel.h"
#include "world/NetWorldControls.h"
#include "world/Ngui_FinishedGoalsWindow.h"
#include "world/TutorialAControls.h"

namespace zq {

namespace {
// Set by the onCreate of each scene's manager. While it resolves to null, HideWindow does nothing
// and dialog lookups give null.
Ref<NguiWindowManager> current;
Ref<NguiWindow> visibleWindow;
Ref<NguiDialog> visibleDialog;
// The type belonging to visibleWindow; HideWindow sets it back to Nonexistent. BackKeyStep uses it
// to choose between closing and going back.
NguiWindowType actWindowType = NguiWindowType::Nonexistent;
// A single remembered step, not a stack: HideWindow overwrites it whenever it really hides a
// window.
NguiWindowType previousWindowType_internal = NguiWindowType::Nonexistent;

void setActive(const Ref<SceneObject>& o, bool active) {
    if (SceneObject* p = o.get()) p->setActive(active);
}
} // namespace

// The object is activated before Refresh(true), so the refresh works on an active window. The
// argument tells a refresh on showing from the later ones by RefreshActWindow, which pass false.
// The ignore flag is reset, so a window that wants to block outside refreshes has to set it again
// after each Show.
void NguiWindow::Show() {
    ignoreExternallyCalledRefreshRequests = false;
    ++showCount;
    object().setActive(true);
    Refresh(true);
}

void NguiWindow::Hide() {
    object().setActive(false);
}

void NguiWindow::Refresh(bool) {}

void NguiDialog::Show() {
    object().setActive(true);
}
void NguiDialog::Hide() {
    object().setActive(false);
}

void NguiWindowManager::onCreate() {
    current = Ref<NguiWindowManager>(this);
    // A window of the previous scene is never "previous".
    actWindowType = previousWindowType_internal = NguiWindowType::Nonexistent;
}

// The forced pass also reaches windows and dialogs that the layout left active and the slots know
// nothing of. The two calls after it empty the slots, and HideWindow brings the elements to hide
// back on screen.
void NguiWindowManager::start() {
    ForceHideAllWindowsAndDialogs();
    HideDialog();
    HideWindow();
}

NguiWindowManager* NguiWindowManager::instance() {
    return current.get();
}

void NguiWindowManager::ShowWindow(NguiWindowType windowType, bool forceClosePossibleDialogs) {
    if (forceClosePossibleDialogs) HideDialog();
    // Hiding comes before the lookup, so a type this scene lacks is logged and leaves no window
    // open.
    HideWindow();
    NguiWindow* window = NguiWindowTypeMethods::GetWindowObject(windowType);
    if (!window) {
        Log::error("no window of type {} in this scene", static_cast<int>(windowType));
        return;
    }
    visibleWindow = Ref<NguiWindow>(window);
    window->Show();
    if (NguiWindowManager* m = instance()) setActive(m->outerWindowClickArea, true);
    AlterElementsToHideVisibility(false);
    // Set only after Show has returned, so code running inside the window's first Refresh does not
    // yet see the new type here.
    actWindowType = windowType;
}

void NguiWindowManager::HideWindow() {
    NguiWindowManager* m = instance();
    if (!m) return;
    // The types change only when a window was really open. A second call in a row therefore keeps
    // the remembered previous type.
    if (NguiWindow* shown = visibleWindow.get()) {
        shown->Hide();
        previousWindowType_internal = actWindowType;
        actWindowType = NguiWindowType::Nonexistent;
    }
    setActive(m->outerWindowClickArea, false);
    visibleWindow = nullptr;
    AlterElementsToHideVisibility(true);
}

void NguiWindowManager::ShowPreviousWindow(bool forceClosePossibleDialogs) {
    // Read before HideWindow, which overwrites it with the window being closed. Example: A is
    // open, then B, so previous is A. This call saves A, hides B (previous becomes B) and shows A.
    NguiWindowType previous = previousWindowType_internal;
    HideWindow();
    if (previous != NguiWindowType::Nonexistent) {
        ShowWindow(previous, forceClosePossibleDialogs);
        // Forgetting B here stops the back step from swinging between A and B forever. The next
        // call finds no previous window and just closes A.
        previousWindowType_internal = NguiWindowType::Nonexistent;
    }
}

// Hides the old dialog directly and not through HideDialog, so the click sequence is not ended
// here. Showing the dialog that is already up also hides it first, so it is deactivated and
// activated again. An unknown type is logged and leaves the slot empty.
void NguiWindowManager::ShowDialog(NguiDialogType dialogType, bool forceClosePossibleWindows) {
    if (forceClosePossibleWindows) HideWindow();
    // The shown dialog gives way to the new one; nothing behind them comes into reach.
    if (NguiDialog* shown = visibleDialog.get()) shown->Hide();
    visibleDialog = nullptr;
    if (NguiWindowManager* m = instance()) setActive(m->outerDialogClickArea, false);
    NguiDialog* dialog = NguiDialogTypeMethods::GetDialogObject(dialogType);
    if (!dialog) {
        Log::error("no dialog of type {} in this scene", static_cast<int>(dialogType));
        return;
    }
    visibleDialog = Ref<NguiDialog>(dialog);
    dialog->Show();
    if (NguiWindowManager* m = instance()) setActive(m->outerDialogClickArea, true);
}

void NguiWindowManager::HideDialog() {
    if (NguiDialog* shown = visibleDialog.get()) {
        shown->Hide();
        // A click that closes a dialog ends there: a fast double click must not land on what lay behind it.
        Ui::endClickSequence();
    }
    if (NguiWindowManager* m = instance()) setActive(m->outerDialogClickArea, false);
    visibleDialog = nullptr;
}

void NguiWindowManager::RefreshActWindow() {
    NguiWindow* window = visibleWindow.get();
    // The flag blocks just the window's own refresh; the visibility of the elements behind it is
    // applied again either way.
    if (window && !window->ignoreExternallyCalledRefreshRequests) window->Refresh(false);
    AlterElementsToHideVisibility(!SomeWindowVisible());
}

bool NguiWindowManager::SomeWindowVisible() {
    return visibleWindow.get() != nullptr;
}
bool NguiWindowManager::SomeDialogVisible() {
    return visibleDialog.get() != nullptr;
}
NguiWindowType NguiWindowManager::GetActiveWindowType() {
    return actWindowType;
}
NguiWindow* NguiWindowManager::activeWindow() {
    return visibleWindow.get();
}
NguiDialog* NguiWindowManager::activeDialog() {
    return visibleDialog.get();
}
NguiWindowType NguiWindowManager::previousWindowType() {
    return previousWindowType_internal;
}

// True shows the elements, false hides them while a window is open. In an administration scene the
// controls update after the loop, so they have the last word on their own elements.
void NguiWindowManager::AlterElementsToHideVisibility(bool visible) {
    if (NguiWindowManager* m = instance())
        for (const Ref<SceneObject>& o : m->elementsToHide)
            setActive(o, visible);
    if (visible && SceneTypeMethods::IsAdministration(SceneInfo::GetSceneType()))
        NetAdministrationControls::UpdateUIElementsVisibility();
    Ngui_TransparentPopupPanel::AlterVisibility(visible);
}

// Calls Hide on each object found and leaves the slots and the previous type untouched, so the
// caller has to clear the slots, as start does.
void NguiWindowManager::ForceHideAllWindowsAndDialogs() {
    if (NguiWindowManager* m = instance()) {
        setActive(m->outerDialogClickArea, false);
        setActive(m->outerWindowClickArea, false);
    }
    for (NguiWindow* w : Engine::findObjectsOfType<NguiWindow>())
        w->Hide();
    for (NguiDialog* d : Engine::findObjectsOfType<NguiDialog>())
        d->Hide();
}

// Closes one layer per call and returns true when it used the key. Example with Options, then
// Team, then a dialog opened: the first press closes the dialog, the second goes from Team back to
// Options, the third closes Options, and the fourth returns false.
bool NguiWindowManager::BackKeyStep() {
    if (SomeDialogVisible()) {
        HideDialog();
        return true;
    }
    if (SomeWindowVisible()) {
        if (NguiWindowTypeMethods::BackButtonShowsPreviousWindow(actWindowType))
            ShowPreviousWindow();
        else
            HideWindow();
        return true;
    }
    return false;
}

// The checks run from special to general, and their order matters: a type with its own source in
// some scene must be caught before the range tests below claim it. Null means that the current
// scene has no such window.
NguiWindow* NguiWindowTypeMethods::GetWindowObject(NguiWindowType type) {
    using T = NguiWindowType;
    if (type == T::FinishedGoalsWindow) {
        Globals* g = Globals::instance();
        return g ? g->finishedGoalsWindow_inspector.get() : nullptr;
    }
    // The first tutorial holds its own alias, pairing and language windows.
    if (SceneInfo::GetSceneType() == SceneType::Tutorial_A) {
        if (type == T::TutorialA_ChooseAlias) return TutorialAControls::chooseAliasWindow();
        if (type == T::World_CrossPlatformConnect_NewDevice)
            return TutorialAControls::crossPlatformConnectWindow_NewDevice();
        if (type == T::World_SelectLanguage) return TutorialAControls::selectLanguageWindow();
    }
    // Relies on the enum's order: a world window must be declared between these two to reach the
    // switch. One declared there without a case gives null.
    if (static_cast<int>(type) >= static_cast<int>(T::World_Console) &&
        static_cast<int>(type) <= static_cast<int>(T::World_IngamePromoWindow)) {
        NetWorldControls* w = NetWorldControls::instance();
        if (!w) return nullptr;
        switch (type) {
        case T::World_Console:
            return w->consoleWindow.get();
        case T::World_Options:
            return w->optionsWindow.get();
        case T::World_VideoAdWindow:
            return w->videoAdWindow.get();
        case T::World_Team:
            return w->teamWindow.get();
        case T::World_Goals:
            return w->goalsWindow.get();
        case T::World_CrossPlatformConnect_OldDevice:
            return w->crossPlatformConnectWindow_OldDevice.get();
        case T::World_CrossPlatformConnect_NewDevice:
            return w->crossPlatformConnectWindow_NewDevice.get();
        case T::World_CrossPlatformConnect_Select:
            return w->crossPlatformConnectWindow_Select.get();
        case T::World_SelectLanguage:
            return w->selectLanguageWindow.get();
        case T::World_EmailSubscribeWindow:
            return w->emailSubscribeWindow.get();
        case T::World_IngamePromoWindow:
            return w->ingamePromoWindow.get();
        default:
            return nullptr;
        }
    }
    // The replay list shows a player's readme board without an administration scene.
    if (type == T::Administration_ReadmeAccess && ReplayPlayerControls::instance)
        return ReplayPlayerControls::readmeAccessWindow();
    // Also relies on the enum's order; the beta report lies outside that range and is named
    // separately. The number itself is handed on, so moving enumerators changes which window is
    // asked for.
    if (static_cast<int>(type) <= static_cast<int>(T::Administration_AIProgram) || type == T::Administration_BetaReport)
        return NetAdministrationControls::GetWindow(static_cast<int>(type));
    if (NetFightControls* f = NetFightControls::instance) {
        switch (type) {
        case T::Fight_Outcome:
            return f->fightOutcomeWindow.get();
        case T::Fight_Readme:
            return f->fightReadmeWindow.get();
        case T::Fight_Outcome_Mission:
            return f->fightOutcomeWindow_mission.get();
        case T::Fight_Outcome_Training:
            return f->fightOutcomeWindow_training.get();
        default:
            break;
        }
    }
    // The tutorial windows come with their scenes' controllers.
    return nullptr;
}

// Lists the windows that the back key leaves for the one before them; for the others it only
// closes the window.
bool NguiWindowTypeMethods::BackButtonShowsPreviousWindow(NguiWindowType type) {
    using T = NguiWindowType;
    switch (type) {
    case T::Administration_ProgramInfo:
    case T::Administration_ProgramUpgrade:
    case T::Administration_ReadmeAccess:
    case T::Administration_FriendsLogs:
    case T::World_Team:
    case T::World_CrossPlatformConnect_OldDevice:
    case T::World_CrossPlatformConnect_NewDevice:
    case T::World_CrossPlatformConnect_Select:
    case T::World_SelectLanguage:
        return true;
    default:
        return false;
    }
}

NguiDialog* NguiDialogTypeMethods::GetDialogObject(NguiDialogType dialogType) {
    NguiWindowManager* m = NguiWindowManager::instance();
    if (!m) return nullptr;
    // There is no default, so compilers that check enum switches can point out a new dialog type
    // without a case. The return below covers values outside the enum's names.
    switch (dialogType) {
    case NguiDialogType::Generic_OKDialog:
        return m->okDialog();
    case NguiDialogType::Generic_YesNoDialog:
        return m->yesNoDialog();
    case NguiDialogType::Generic_3WayDialog:
        return m->threeWayDialog();
    case NguiDialogType::Generic_2WayCancelableDialog:
        return m->twoWayCancelableDialog();
    case NguiDialogType::Generic_3WayCancelableDialog:
        return m->threeWayCancelableDialog();
    case NguiDialogType::ValueInputDialog:
        return m->valueInputDialog();
    case NguiDialogType::NotEnoughCreditsDialog:
        return m->notEnoughCreditsDialog();
    case NguiDialogType::FollowUsOnFacebookDialog:
        return m->followUsOnFacebookDialog();
    }
    return nullptr;
}

} // namespace zq
