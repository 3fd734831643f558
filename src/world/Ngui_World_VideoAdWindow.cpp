/*
 * Connects the play button to the ad service: a press hands over the globe bonus the ad would pay,
 * or just hides the window if that bonus no longer exists.
 */
#include "world/Ngui_World_VideoAdWindow.h"

#include "services/AdManager.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "world/Ngui_World_CreditsBonus.h"

namespace zq {

void Ngui_World_VideoAdWindow::onCreate() {
    NguiWindow::onCreate();
    Ref<Ngui_World_VideoAdWindow> self(this);
    if (playButton)
        playButton->SetOnClickDelegate([self] {
            if (self) self->PlayButtonDelegate();
        });
}

void Ngui_World_VideoAdWindow::PlayButtonDelegate() {
    if (!adConnectedBonus) return NguiWindowManager::HideWindow();
    AdManager::ShowRewardedAd(adConnectedBonus.get());
}

} // namespace zq
