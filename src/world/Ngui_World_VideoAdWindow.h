#pragma once
// The world window that offers a rewarded video ad for the credits of a video-ad bonus on the globe. Its one action
// is play, which hands the bonus to the ad service; the window stays open while the ad plays, and the ad service
// closes it once the ad has been watched to the end.
#include "platform/scene/Ref.h"
#include "shell/ui/NguiWindowManager.h"

namespace zq {

class Ngui_Universal_DelegateButton;
class Ngui_World_CreditsBonus;
class Label;

class Ngui_World_VideoAdWindow : public NguiWindow {
public:
    Ref<Ngui_Universal_DelegateButton> playButton;
    // The globe bonus the ad would pay; set by the world scene just before it shows the window.
    Ref<Ngui_World_CreditsBonus> adConnectedBonus;

    void PlayButtonDelegate();

protected:
    void onCreate() override;
};

} // namespace zq
