#pragma once
// The one window and one dialog that a scene shows at a time. A new dialog replaces the shown one; nothing is
// queued. The dialogs are the scene's own objects, set up with its manager.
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

// Base of every dialog: showing and hiding activate and deactivate its object.
class NguiDialog : public Component {
public:
    void Show();
    void Hide();
};

class NguiWindowManager : public Component {
public:
    Ref<SceneObject> outerDialogClickArea;
    Ref<Ngui_GenericOKDialog> okDialog_inspector;
    Ref<Ngui_GenericYesNoDialog> yesNoDialog_inspector;
    Ref<Ngui_Generic3WayDialog> threeWayDialog_inspector;
    Ref<Ngui_Generic2WayCancelableDialog> twoWayCancelableDialog_inspector;
    Ref<Ngui_Generic3WayCancelableDialog> threeWayCancelableDialog_inspector;
    Ref<Ngui_ValueInputDialog> valueInputDialog_inspector;
    Ref<Ngui_NotEnoughCreditsDialog> notEnoughCreditsDialog_inspector;
    Ref<Ngui_FollowUsOnFacebookDialog> followUsOnFacebookDialog_inspector;

    static NguiWindowManager* instance();
    static void ShowDialog(NguiDialogType dialogType, bool forceClosePossibleWindows);
    static void HideDialog();
    static bool SomeDialogVisible();
    static NguiDialog* activeDialog();
    static NguiWindowType GetActiveWindowType();
    // Shows a window of the current scene; nothing when the scene provides none of that type.
    static void ShowWindow(NguiWindowType windowType, bool forceClosePossibleDialogs);

protected:
    void onCreate() override;
};

namespace NguiDialogTypeMethods {
NguiDialog* GetDialogObject(NguiDialogType dialogType);
}

} // namespace zq
