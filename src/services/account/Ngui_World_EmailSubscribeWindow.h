#pragma once
// Asks for an e-mail address for the game's mailings when the player taps the e-mail bonus on the globe, and
// registers it with the server; the address is confirmed later by the link the server mails.
#include <string>

#include "platform/scene/Ref.h"
#include "shell/ui/NguiWindowManager.h"

namespace zq {

class Ngui_Universal_DelegateButton;
class ProcessingIndicator;
class TextInput;

class Ngui_World_EmailSubscribeWindow : public NguiWindow {
public:
    static inline const std::string prevEnteredEmailKey = "subscribeEmail_prevEnteredEmail";

    Ref<TextInput> input;
    Ref<ProcessingIndicator> loadingIndicator;
    Ref<Ngui_Universal_DelegateButton> confirmButton, notNowButton, hideForeverButton;
    // The globe bonus that opened the window (its object goes once the offer is settled); none when the window was
    // opened otherwise.
    Ref<Component> connectedBonus;

    void ConfirmButtonDelegate();
    void NotNowButtonDelegate();
    void HideForeverButtonDelegate();
    // An address of RFC 5322's address form, and nothing around it.
    static bool IsValidEmail(const std::string& email);

protected:
    // The window's first showing binds its buttons and fills in the address given last.
    void start() override;

private:
    void HideBonus();
};

} // namespace zq
