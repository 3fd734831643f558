#pragma once
// The one window and one dialog that a scene shows at a time. A dialog may lie over a window; nothing is queued:
// a new window or dialog replaces the shown one. The window closed last is remembered once, so that "back" can
// reopen it one step back. Windows belong to the scene controllers and are found through them; dialogs belong
// to the scene's manager.
//
// A scene's manager hides every window and dialog when it starts; so it must be made before any component that
// may show a dialog in its own start (the start scene's controller).
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "shell/ui/NguiWindowType.h"

namespace zq {

class SceneObject;
class Ngui_GenericOKDialog;
class Ngui_GenericYesNoDialog;
class Ngui_Generic3WayDialog;
class Ngui_Generic2WayCancelableDialog;
class Ngui_Generic3WayCancelableDialog;
class Ngui_ValueInputDialog;
class Ngui_NotEnoughCreditsDialog;
class Ngui_FollowUsOnFacebookDialog;
class Ngui_GenericToastMessage;

// Base of every window. Derived windows override Show, Hide and Refresh; an override of Show or Hide calls the
// base operation.
class NguiWindow : public Component {
public:
    // While set, Refresh(false) from outside is ignored; Show clears it.
    bool ignoreExternallyCalledRefreshRequests = false;
    int showCount = 0;
    // True before and during the first showing.
    bool firstShow() const { return showCount < 2; }

    virtual void Show();
    virtual void Hide();
    virtual void Refresh(bool calledInternally);
};

// Base of every dialog: showing and hiding activate and deactivate its object.
class NguiDialog : public Component {
public:
    void Show();
    void Hide();
};

class NguiWindowManager : public Component {
public:
    // Active exactly while a dialog (a window) is shown: the veil that takes the clicks around it.
    Ref<SceneObject> outerDialogClickArea;
    Ref<SceneObject> outerWindowClickArea;
    Ref<Ngui_GenericOKDialog> okDialog_inspector;
    Ref<Ngui_GenericYesNoDialog> yesNoDialog_inspector;
    Ref<Ngui_Generic3WayDialog> threeWayDialog_inspector;
    Ref<Ngui_Generic2WayCancelableDialog> twoWayCancelableDialog_inspector;
    Ref<Ngui_Generic3WayCancelableDialog> threeWayCancelableDialog_inspector;
    Ref<Ngui_ValueInputDialog> valueInputDialog_inspector;
    Ref<Ngui_GenericToastMessage> toastMessage_inspector;
    Ref<Ngui_NotEnoughCreditsDialog> notEnoughCreditsDialog_inspector;
    Ref<Ngui_FollowUsOnFacebookDialog> followUsOnFacebookDialog_inspector;
    // Head-up elements hidden while a window is shown.
    std::vector<Ref<SceneObject>> elementsToHide;

    // The scene's one object of each dialog class.
    Ngui_GenericOKDialog* okDialog() const { return okDialog_inspector.get(); }
    Ngui_GenericYesNoDialog* yesNoDialog() const { return yesNoDialog_inspector.get(); }
    Ngui_Generic3WayDialog* threeWayDialog() const { return threeWayDialog_inspector.get(); }
    Ngui_Generic2WayCancelableDialog* twoWayCancelableDialog() const { return twoWayCancelableDialog_inspector.get(); }
    Ngui_Generic3WayCancelableDialog* threeWayCancelableDialog() const {
        return threeWayCancelableDialog_inspector.get();
    }
    Ngui_ValueInputDialog* valueInputDialog() const { return valueInputDialog_inspector.get(); }
    Ngui_GenericToastMessage* toastMessage() const { return toastMessage_inspector.get(); }
    Ngui_NotEnoughCreditsDialog* notEnoughCreditsDialog() const { return notEnoughCreditsDialog_inspector.get(); }
    Ngui_FollowUsOnFacebookDialog* followUsOnFacebookDialog() const { return followUsOnFacebookDialog_inspector.get(); }

    // The current scene's manager; none when the scene has none.
    static NguiWindowManager* instance();

    static void ShowWindow(NguiWindowType windowType, bool forceClosePossibleDialogs);
    static void HideWindow();
    static void ShowPreviousWindow(bool forceClosePossibleDialogs = false);
    // For the dialogs' Display operations only.
    static void ShowDialog(NguiDialogType dialogType, bool forceClosePossibleWindows);
    static void HideDialog();
    static void RefreshActWindow();
    static bool SomeWindowVisible();
    static bool SomeDialogVisible();
    static NguiWindowType GetActiveWindowType();
    static NguiWindow* activeWindow();
    static NguiDialog* activeDialog();
    static NguiWindowType previousWindowType();
    static void AlterElementsToHideVisibility(bool visible);
    static void ForceHideAllWindowsAndDialogs();

    // One press of the back key: hides the dialog, else takes the window one step back (to the previous window
    // for the windows opened from another one) or hides it. False when nothing was shown.
    static bool BackKeyStep();

protected:
    void onCreate() override;
    void start() override;
};

namespace NguiWindowTypeMethods {
// The window that the current scene provides for a type; none for a type without one here.
NguiWindow* GetWindowObject(NguiWindowType windowType);
// The windows opened from another window, which the back key takes back to it.
bool BackButtonShowsPreviousWindow(NguiWindowType windowType);
} // namespace NguiWindowTypeMethods

namespace NguiDialogTypeMethods {
NguiDialog* GetDialogObject(NguiDialogType dialogType);
}

} // namespace zq
