/*
 * Connects the three rebuild buttons to the controls' enter, save and discard methods, skipping
 * buttons that are not set.
 */
#include "devtools/EditModeButtons.h"

#include "administration/NetAdministrationControls.h"
#include "platform/scene/SceneObject.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"

namespace zq {

void WireEditModeButtons(NetAdministrationControls& controls) {
    // The delegates run later, on a click, so each holds this Ref and checks it first; with an
    // empty Ref the click does nothing.
    Ref<NetAdministrationControls> self(&controls);
    if (controls.editModeButton_edit)
        controls.editModeButton_edit->SetOnClickDelegate([self] {
            if (self) self->EnableEditMode();
        });
    if (controls.editModeButton_save)
        controls.editModeButton_save->SetOnClickDelegate([self] {
            if (self) self->SaveNetAndDisableEditMode();
        });
    if (controls.editModeButton_cancel)
        controls.editModeButton_cancel->SetOnClickDelegate([self] {
            if (self) self->DiscardChangesAndDisableEditMode();
        });
    if (controls.inEditModeButtons) controls.inEditModeButtons->setActive(false);
}

} // namespace zq
