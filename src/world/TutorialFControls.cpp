/*
 * Adds a timed hint and a choice of next scene to the fight controller: frame() starts the hint's
 * routine once, and EndFightConfirmedImpl points the outcome buttons at the scene that fits the
 * result.
 */
#include "world/TutorialFControls.h"

#include "core/text/ML.h"
#include "shell/input/TouchTracker.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/Ngui_TransparentPopupPanel.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "shell/ui/PopupManager.h"

namespace zq {

namespace {
// Game seconds before the hint shows, and for how long.
constexpr double hintDelay = 1, hintShown = 8;
// Used twice, since the message is removed by the same localized text that showed it.
constexpr const char* hintTerm = "TutF_K1";
} // namespace

void TutorialFControls::frame() {
    if (TouchTracker::clickJustOccured) SkipTutWaitForSeconds();
    NetFightControls::frame();
    if (sceneReady && selectedNode && !alreadyShownChatMessage) {
        // Set before the routine starts, so later frames do not start a second one.
        alreadyShownChatMessage = true;
        startRoutine(TutorialMessageRoutine());
    }
}

Routine TutorialFControls::TutorialMessageRoutine() {
    co_await Wait::seconds(hintDelay);
    PopupManager::DisplayTutorialMessage(ML::GetLocalizedTutorialMessage(hintTerm));
    co_await Wait::seconds(hintShown);
    Ngui_TransparentPopupPanel::RemoveMessage(ML::GetLocalizedTutorialMessage(hintTerm), "");
}

void TutorialFControls::EndFightConfirmedImpl(std::optional<bool>& won) {
    NetFightControls::EndFightConfirmedImpl(won);
    // Checked after the base call, which receives won by reference; without a result the buttons
    // stay as they are.
    if (!won.has_value()) return;
    const SceneType next = *won ? SceneType::Tutorial_G : SceneType::Tutorial_E;
    for (auto* b : {outcomeWindowButton.get(), trainingOutcomeWindowButton.get()})
        if (b) b->SetOnClickDelegate([next] { SceneInfo::GoToScene(next, true); });
}

} // namespace zq
