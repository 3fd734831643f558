/*
 * One Escape press takes one step: it hides a visible dialog, else leaves a visible window, else
 * goes to the target scene. The returns keep a press from doing two; a cleared flag skips its
 * step.
 */
#include "shell/input/SwitchSceneByBackButton.h"

#include "platform/input/Input.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/NguiWindowManager.h"

namespace zq {

void SwitchSceneByBackButton::frame() {
    if (!Input::keyDown(Key::Escape)) return;
    if (hideActiveDialogFirst && NguiWindowManager::SomeDialogVisible()) {
        NguiWindowManager::HideDialog();
        return;
    }
    if (hideActiveWindowFirst && NguiWindowManager::SomeWindowVisible()) {
        if (NguiWindowTypeMethods::BackButtonShowsPreviousWindow(NguiWindowManager::GetActiveWindowType()))
            NguiWindowManager::ShowPreviousWindow();
        else
            NguiWindowManager::HideWindow();
        return;
    }
    SceneInfo::GoToScene(targetScene, true);
}

} // namespace zq
