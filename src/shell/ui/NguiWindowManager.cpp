#include "shell/ui/NguiWindowManager.h"

#include "platform/scene/SceneObject.h"
#include "shell/ui/GenericDialogs.h"

namespace zq {

namespace {
Ref<NguiWindowManager> current;
Ref<NguiDialog> visibleDialog;
NguiWindowType actWindowType = NguiWindowType::Nonexistent;
} // namespace

void NguiDialog::Show() {
    object().setActive(true);
}
void NguiDialog::Hide() {
    object().setActive(false);
}

void NguiWindowManager::onCreate() {
    current = Ref<NguiWindowManager>(this);
    visibleDialog = nullptr;
    actWindowType = NguiWindowType::Nonexistent;
    if (outerDialogClickArea) outerDialogClickArea->setActive(false);
}

NguiWindowManager* NguiWindowManager::instance() {
    return current.get();
}

void NguiWindowManager::ShowDialog(NguiDialogType dialogType, bool) {
    NguiDialog* dialog = NguiDialogTypeMethods::GetDialogObject(dialogType);
    if (!dialog) return;
    if (NguiDialog* shown = visibleDialog.get(); shown && shown != dialog) shown->Hide();
    dialog->Show();
    visibleDialog = Ref<NguiDialog>(dialog);
    if (NguiWindowManager* m = instance(); m && m->outerDialogClickArea) m->outerDialogClickArea->setActive(true);
}

void NguiWindowManager::HideDialog() {
    if (NguiDialog* shown = visibleDialog.get()) shown->Hide();
    visibleDialog = nullptr;
    if (NguiWindowManager* m = instance(); m && m->outerDialogClickArea) m->outerDialogClickArea->setActive(false);
}

bool NguiWindowManager::SomeDialogVisible() {
    return visibleDialog.get() != nullptr;
}
NguiDialog* NguiWindowManager::activeDialog() {
    return visibleDialog.get();
}
NguiWindowType NguiWindowManager::GetActiveWindowType() {
    return actWindowType;
}

// The scenes provide their windows through their controllers, which come with the windows themselves; until a
// scene provides one, there is nothing to show.
void NguiWindowManager::ShowWindow(NguiWindowType, bool forceClosePossibleDialogs) {
    if (forceClosePossibleDialogs) HideDialog();
}

NguiDialog* NguiDialogTypeMethods::GetDialogObject(NguiDialogType dialogType) {
    NguiWindowManager* m = NguiWindowManager::instance();
    if (!m) return nullptr;
    switch (dialogType) {
    case NguiDialogType::Generic_OKDialog:
        return m->okDialog_inspector.get();
    case NguiDialogType::Generic_YesNoDialog:
        return m->yesNoDialog_inspector.get();
    case NguiDialogType::Generic_3WayDialog:
        return m->threeWayDialog_inspector.get();
    case NguiDialogType::Generic_2WayCancelableDialog:
        return m->twoWayCancelableDialog_inspector.get();
    case NguiDialogType::Generic_3WayCancelableDialog:
        return m->threeWayCancelableDialog_inspector.get();
    case NguiDialogType::ValueInputDialog:
        return m->valueInputDialog_inspector.get();
    case NguiDialogType::NotEnoughCreditsDialog:
        return m->notEnoughCreditsDialog_inspector.get();
    case NguiDialogType::FollowUsOnFacebookDialog:
        return m->followUsOnFacebookDialog_inspector.get();
    }
    return nullptr;
}

} // namespace zq
