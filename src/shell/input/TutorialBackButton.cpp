#include "shell/input/TutorialBackButton.h"

#include "administration/NetAdministrationControls.h"
#include "core/text/ML.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "services/chat/Ngui_Administration_ChatPanel.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/NguiWindowManager.h"
#include "world/NetWorldControls.h"
#include "world/Ngui_World_FullNetInfo.h"

namespace zq {

void TutorialBackButton::frame() {
    if (!Input::keyDown(Key::Escape)) return;
    if (NguiWindowManager::SomeDialogVisible()) {
        NguiWindowManager::HideDialog();
        return;
    }
    if (NguiWindowManager::SomeWindowVisible()) {
        // A window with its close button shown is closed as that button would close it; one without belongs to the
        // step the player is led through.
        NguiWindow* window = NguiWindowManager::activeWindow();
        SceneObject* close = window ? window->object().findChild("Close") : nullptr;
        if (close && close->activeInHierarchy()) NguiWindowManager::BackKeyStep();
        return;
    }
    // On the tutorial's globe the target panel is the open thing, closed as a tap beside it would close it.
    if (NetWorldControls* world = NetWorldControls::instance();
        world && world->fullNetInfo && world->fullNetInfo->object().activeInHierarchy()) {
        world->fullNetInfo->object().setActive(false);
        return;
    }
    // On a tutorial's network the chat panel and a node's menu are open things as well, closed as a tap beside
    // them would close them.
    if (Ngui_Administration_ChatPanel::isOpened) {
        if (auto* chat = Ngui_Administration_ChatPanel::instance()) {
            chat->Hide();
            return;
        }
    }
    if (NetAdministrationControls::selectedNode) {
        NetAdministrationControls::DeselectAllNetNodes();
        return;
    }
    Ngui_GenericYesNoDialog::Display(
        ML::Text("dialog_exitApp_title"), ML::Text("dialog_exitApp_text"), [] { Engine::quit(); }, nullptr);
}

} // namespace zq
