#include "shell/input/AdministrationBackButton.h"

#include "administration/NetAdministrationControls.h"
#include "core/text/ML.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "services/chat/Ngui_Administration_ChatPanel.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/NguiWindowManager.h"

namespace zq {

void AdministrationBackButton::frame() {
    if (!Input::keyDown(Key::Escape)) return;
    if (NguiWindowManager::BackKeyStep()) return;
    // In rebuild mode the key leaves the mode as its Discard button does, asking first when edges changed;
    // quitting from there would drop the changes unasked.
    using Controls = NetAdministrationControls;
    if (Controls::editState == Controls::EditState::EditMode && Controls::instance) {
        Controls::instance->DiscardChangesAndDisableEditMode();
        return;
    }
    // The chat panel and a node's menu are open things too: the key closes them before it asks about leaving.
    if (Ngui_Administration_ChatPanel::isOpened) {
        if (auto* chat = Ngui_Administration_ChatPanel::instance()) {
            chat->Hide();
            return;
        }
    }
    if (Controls::selectedNode) {
        Controls::DeselectAllNetNodes();
        return;
    }
    Ngui_GenericYesNoDialog::Display(
        ML::Text("dialog_exitApp_title"), ML::Text("dialog_exitApp_text"), [] { Engine::quit(); }, nullptr);
}

} // namespace zq
