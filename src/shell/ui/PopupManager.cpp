/*
 * Posts a tutorial text as a popup signed with the localized character name, hiding the window
 * first in tutorial scenes because popups are hidden while one is open.
 */
#include "shell/ui/PopupManager.h"

#include "core/text/ML.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/NguiWindowManager.h"
#include "shell/ui/Ngui_TransparentPopupPanel.h"

namespace zq {

void PopupManager::DisplayTutorialMessage(const std::string& messageContent) {
    if (SceneTypeMethods::IsTutorial(SceneInfo::GetSceneType())) NguiWindowManager::HideWindow();
    Ngui_TransparentPopupPanel::ShowNewMessage(ML::GetLocalized("Tut_CharacterName"), messageContent,
                                               Ngui_PopupMessage::PAct_DONT_CLOSE, nullptr, "");
}

} // namespace zq
