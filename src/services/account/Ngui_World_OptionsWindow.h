#pragma once
// The world scene's options: the volumes of sounds and music, the alias, the notifications switch, the link of the
// account with the platform's game service, and the way to the team window and to pairing a second device.
#include <any>
#include <string>

#include "platform/scene/Ref.h"
#include "shell/ui/NguiWindowManager.h"

namespace zq {

class Label;
class NetRequestException;
class Ngui_Universal_DelegateButton;
class SceneObject;
class Slider;
class Sprite;

class Ngui_World_OptionsWindow : public NguiWindow {
public:
    static constexpr float dimmedButtonAlpha = 0.275f;
    static constexpr float minSecondsBetweenLinkAnswers = 2;
    // The alias refusals stand this far above the toast's usual place, clear of the dialog.
    static constexpr float refusalToastLift = 60;

    std::string disabledButtonBackground = "button_long_square_black";
    std::string enabledButtonBackground = "button_long_square";
    Ref<Slider> soundsVolumeSlider, musicVolumeSlider;
    Ref<Ngui_Universal_DelegateButton> nameChangeButton, teamWindowButton;
    Ref<Sprite> notificationsEnabled, notificationsDisabled;
    Ref<Ngui_Universal_DelegateButton> enableNotifications, disableNotifications;
    Ref<Label> platformServiceName;
    Ref<SceneObject> googleServicesIco;
    Ref<Ngui_Universal_DelegateButton> linkPlatformServiceButton;
    Ref<Sprite> linkPlatformServiceButtonBckg;
    Ref<Label> platformServiceLinkedStatusLabel_google, platformServiceLinkedStatusLabel_nongoogle,
        platformServiceLinkedStatusLabel;
    Ref<Ngui_Universal_DelegateButton> crossPlatformConnectButton;
    Ref<Sprite> crossPlatformConnectButtonBckg;
    Ref<Label> crossPlatformConnectStatusLabel;
    double lastTimeLinkPlatformServiceCallbackCalled = -10;

    void Refresh(bool calledInternally) override;
    void SoundsVolumeChanged();
    void MusicVolumeChanged();
    void NameChange_InputDialogConfirmed(const std::string& newName);
    void LinkPlatformServiceCallback(const std::string& tokenOrCodeOrSomething);
    void ProcessNetResult_linkPlatformService(const std::string& res, const NetRequestException* exc,
                                              const std::any& misc);
    void ProcessNetResult_unlinkPlatformService(const std::string& res, const NetRequestException* exc,
                                                const std::any& misc);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void SetButton(Ngui_Universal_DelegateButton* button, Sprite* background, const std::string& sprite,
                   std::function<void()> action);
    void Dim(Sprite* background);
};

} // namespace zq
