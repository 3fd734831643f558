/*
 * Sets up the scene for viewing a network and then asks for that network with SendLoad. The player
 * id in PlayerInfo is the state that links the parts: the switch dialog changes it and reloads the
 * scene, and the new scene's start loads with it.
 */
#include "devtools/AdministrationPeekingControls.h"

#include "core/protocol/NetRequest.h"
#include "core/state/PlayerInfo.h"
#include "core/util/DelimitedText.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "programs/NetProgramManager.h"
#include "shell/input/CameraManipulation_final01.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "world/GoalManager.h"
#include "world/MissionManager.h"

namespace zq {

void AdministrationPeekingControls::start() {
    // The viewed network gets no mission messages and no goals.
    MissionManager::ManualReinitMissionLogs("");
    GoalManager::ManualReinit("");
    if (switchUserButton) switchUserButton->SetOnClickDelegate(ShowSwitchDialog);
    DeselectAllNetNodes();
    cameraControl = Ref<CameraManipulation_final01>(Engine::findObjectOfType<CameraManipulation_final01>());
    if (networkNameLabel) networkNameLabel->setText(PlayerInfo::login());
    // An empty delegate leaves the three rebuild buttons without an action.
    for (const auto& b : {editModeButton_edit, editModeButton_save, editModeButton_cancel})
        if (b) b->SetOnClickDelegate(nullptr);
    if (inEditModeButtons) inEditModeButtons->setActive(false);
    NetProgramManager::ClearProgramRecords();
    // The load of the administration, for the viewed player's id.
    SendLoad();
}

// Waits and ends, so no mission message is delivered here.
Routine AdministrationPeekingControls::CheckAndDeliverMissionMessages(float delayBefore) {
    co_await Wait::seconds(delayBefore);
}

void AdministrationPeekingControls::ShowSwitchDialog() {
    Ngui_ValueInputDialog::Display2(
        "Switch to PlayerID", std::to_string(PlayerInfo::playerId()),
        [](const std::string& typed) {
            auto id = Delimited::parseInt(typed);
            // Text that is not a whole number changes nothing and reloads nothing.
            if (!id) return;
            PlayerInfo::setPlayerId(*id);
            // The id must be set before this, since the next start loads by it.
            Engine::loadScene(Engine::currentSceneName());
        },
        nullptr, true, "");
}

} // namespace zq
