#pragma once
// The login screens' buttons: connect by name and password, and log in through the platform's game service or
// pair with another device's network.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class Label;
class NetRequestException;
class TextInput;
class Widget;
class Ngui_Universal_DelegateButton;

class Ngui_Login_ConnectButton : public Component {
public:
    static constexpr int minLoginLength = 4;
    static constexpr int maxLoginLength = 15;
    static constexpr int minPasswordLength = 5;
    static constexpr int maxPasswordLength = 15;
    static constexpr float fadeSeconds = 0.5f;

    // Faded out before the scene changes.
    Ref<Widget> fadeUiPanel;
    Ref<TextInput> loginInput;
    Ref<TextInput> passwordInput;
    Ref<Label> statusLabel;
    std::string startGameSound;
    std::string pprefsLastLogin = "lastLogin";
    std::string pprefsLastPassword = "lastPassword";
    // The scene change has begun: clicks are ignored.
    bool loadingGame = false;
    bool startGameSoundAlreadyPlayed = false;

    void ButtonClicked();

protected:
    void start() override;

private:
    void SetStatus(const std::string& text);
    void LoginReply(const std::string& res, const NetRequestException* exc);
};

// Kept for scenes made with it; it does nothing.
class Ngui_LoginNoPass_ConnectButton : public Component {
public:
    Ref<TextInput> loginInput;
    Ref<Label> statusLabel;
    std::string pprefsLastLogin = "lastLogin";
};

class Ngui_LoginUsingPlatformServiceButton : public Component {
public:
    // Taken from the same object when not set.
    Ref<Ngui_Universal_DelegateButton> button;

    // Asks which platform the network was played on.
    void SelectPlatformDialog();
    void SamePlatformConnect();
    void OtherPlatformConnect();
    static void LoginCallback(const NetRequestException* exc);

protected:
    void start() override;
};

} // namespace zq
