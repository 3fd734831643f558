/*
 * Checks an e-mail address locally and sends it to the server, with the outcome shown as a toast
 * or a dialog. Whether the window was opened from a globe bonus decides much of its behaviour:
 * without connectedBonus the three buttons merely close it. With one, confirming trims, remembers
 * and validates the text before the request, and a success marks the subscription both in memory
 * and in storage. The helpers above IsValidEmail() each judge one form that a half of the address
 * may take.
 */
#include "services/account/Ngui_World_EmailSubscribeWindow.h"

#include "core/protocol/NetRequest.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "platform/device/Analytics.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/LocalisationStore.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/TextInput.h"
#include "shell/start/TextValidators.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/Ngui_GenericToastMessage.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "shell/ui/ProcessingIndicator.h"
#include "world/NetWorldControls.h"

namespace zq {

namespace {
using Toast = Ngui_GenericToastMessage;
// Compared with std::string::size(), so it counts bytes, not characters; 254 bytes still pass.
constexpr size_t maxAddressLength = 254;

void interaction(const char* action) {
    Analytics::event("SubscribeEmailWindowInteraction", {{"SelectedAction", action}});
}
// The cast is needed because isalnum() is undefined for negative char values, which bytes above
// 127 can be.
bool atext(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) ||
           std::string_view("!#$%&'*+-/=?^_`{|}~").find(c) != std::string_view::npos;
}
bool dotAtom(std::string_view s) {
    if (s.empty() || s.front() == '.' || s.back() == '.') return false;
    // Reading s[i + 1] stays in range because a dot in last place was refused above. "a.b" passes,
    // and "a..b" fails at the first dot.
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == '.' ? s[i + 1] == '.' : !atext(s[i])) return false;
    return true;
}
bool quotedString(std::string_view s) {
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') return false;
    for (size_t i = 1; i + 1 < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == '\\') {
            // Steps over the escaped character, whatever it is, and fails if that would be the
            // closing quote. In the four characters "a\" the backslash is at index 2, i becomes 3,
            // and 3 + 1 reaches the size.
            if (++i + 1 >= s.size()) return false;
        } else if (c == '"' || c < 32 || c == 127) {
            return false;
        }
    }
    return true;
}
bool domainLiteral(std::string_view s) {
    if (s.size() < 2 || s.front() != '[' || s.back() != ']') return false;
    // Looks only at the characters between the brackets: nested brackets, backslashes, spaces and
    // control characters are refused.
    for (char c : s.substr(1, s.size() - 2))
        if (c == '[' || c == ']' || c == '\\' || static_cast<unsigned char>(c) < 33) return false;
    return true;
}
} // namespace

// The text must be exactly one bare address: local part "@" domain, without a display name, angle brackets, comments
// or white space around it.
bool Ngui_World_EmailSubscribeWindow::IsValidEmail(const std::string& email) {
    if (email.empty() || email.size() > maxAddressLength) return false;
    // Splits at the last "@", since a quoted local part may hold one itself: "x@y"@z.org gives the
    // local part "x@y" with its quotes. An unquoted a@b@c still fails, because atext() does not
    // accept "@".
    const size_t at = email.rfind('@');
    if (at == std::string::npos) return false;
    // The view is made before substr(), so both halves point into email itself. Calling
    // email.substr() would leave them pointing into destroyed temporaries.
    const std::string_view local = std::string_view(email).substr(0, at),
                           domain = std::string_view(email).substr(at + 1);
    return (dotAtom(local) || quotedString(local)) && (dotAtom(domain) || domainLiteral(domain));
}

void Ngui_World_EmailSubscribeWindow::start() {
    Ref<Ngui_World_EmailSubscribeWindow> self(this);
    // The helper's own captures by reference end with start(), so the stored delegate captures the
    // Ref and the method pointer by value.
    auto bind = [&](Ref<Ngui_Universal_DelegateButton>& b, void (Ngui_World_EmailSubscribeWindow::*action)()) {
        if (b)
            b->SetOnClickDelegate([self, action] {
                if (self) (self.get()->*action)();
            });
    };
    bind(confirmButton, &Ngui_World_EmailSubscribeWindow::ConfirmButtonDelegate);
    bind(notNowButton, &Ngui_World_EmailSubscribeWindow::NotNowButtonDelegate);
    bind(hideForeverButton, &Ngui_World_EmailSubscribeWindow::HideForeverButtonDelegate);
    const std::string previous = Persistence::generalStore().getString(prevEnteredEmailKey, "");
    if (!previous.empty())
        if (TextInput* i = input.get()) i->setValue(previous);
}

void Ngui_World_EmailSubscribeWindow::HideBonus() {
    if (Component* bonus = connectedBonus.get()) bonus->object().setActive(false);
}

void Ngui_World_EmailSubscribeWindow::ConfirmButtonDelegate() {
    // Without a bonus nothing is validated, stored or sent.
    if (!connectedBonus) {
        NguiWindowManager::HideWindow();
        return;
    }
    const std::string address = CustomAliasValidation::Trim(input ? input->value() : "");
    // Stored before the check, so that a mistyped address is also there to be corrected when the
    // field is next filled in.
    Persistence::generalStore().setString(prevEnteredEmailKey, address);
    if (!IsValidEmail(address)) {
        Toast::Display(ML::Text("email_subscribe_invalid"), Toast::ToastType::Error);
        return;
    }
    if (ProcessingIndicator* p = loadingIndicator.get()) p->ShowIndicator();
    // Sent before the reply is known, so the event counts attempts that passed the local check,
    // not subscriptions.
    interaction("Subscribe");
    Ref<Ngui_World_EmailSubscribeWindow> self(this);
    NetRequest::NetRequest_emailSubscribe(
        PlayerInfo::playerId(), address, LocalisationStore::currentLanguageCode(),
        [self](const std::string&, const NetRequestException* exc, const std::any&) {
            if (!self) return;
            // Comes before the outcome is examined, so the indicator goes away on success and on
            // failure alike.
            if (ProcessingIndicator* p = self->loadingIndicator.get()) p->HideIndicator();
            if (!exc) {
                // The flag covers the running session and the next call the stored state, so both
                // are set together.
                NetWorldControls::alreadyEmailSubscribed = true;
                Persistence::EmailSubscribeRegisteredEmail();
                self->HideBonus();
                NguiWindowManager::HideWindow();
                Ngui_GenericOKDialog::Display(ML::Text("email_subscribe_accepted_title"),
                                              ML::Text("email_subscribe_accepted_text"), nullptr, true);
            } else if (exc->exceptionType == NetRequestExceptionType::NetUnderAttackException) {
                // This failure reads the same to the player as the local check, and the window
                // stays open with the text still in the field.
                Toast::Display(ML::Text("email_subscribe_invalid"), Toast::ToastType::Error);
            } else {
                NetRequest::NetRelatedError();
            }
        });
}

void Ngui_World_EmailSubscribeWindow::NotNowButtonDelegate() {
    // Unlike the hide-forever button, this one leaves the bonus on the globe and records no
    // lasting choice.
    if (connectedBonus) interaction("NotNow");
    NguiWindowManager::HideWindow();
}

void Ngui_World_EmailSubscribeWindow::HideForeverButtonDelegate() {
    if (connectedBonus) {
        interaction("Never");
        // The lasting refusal is recorded only for a window opened from the bonus; otherwise the
        // button acts as a plain close.
        Persistence::EmailSubscribeNever();
        HideBonus();
    }
    NguiWindowManager::HideWindow();
}

} // namespace zq
