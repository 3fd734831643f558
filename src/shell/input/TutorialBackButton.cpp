#include "shell/input/TutorialBackButton.h"

#include "core/text/ML.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/NguiWindowManager.h"

namespace zq {

void TutorialBackButton::frame() {
    if (!Input::keyDown(Key::Escape)) return;
    if (NguiWindowManager::SomeDialogVisible()) {
        NguiWindowManager::HideDialog();
        return;
    }
    if (NguiWindowManager::SomeWindowVisible()) return;
    Ngui_GenericYesNoDialog::Display(
        ML::Text("dialog_exitApp_title"), ML::Text("dialog_exitApp_text"), [] { Engine::quit(); }, nullptr);
}

} // namespace zq
