/*
 * Shows the player's settings and account links, and applies changes to them. Refresh() is the
 * centre: it redraws the window from PlayerInfo, Persistence and NotificationManager and installs
 * the click actions that fit that state. Handlers therefore change the state first and refresh
 * afterwards. Linking runs from the button through the platform sign-in to
 * LinkPlatformServiceCallback(), then to the server and its result handler, which may offer a
 * switch to another network. During linking and unlinking the button is dimmed and has no action
 * until a refresh restores it.
 */
#include "services/account/Ngui_World_OptionsWindow.h"

#include "core/protocol/NetRequest.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "core/util/DelimitedText.h"
#include "devtools/AudioVolumeController.h"
#include "platform/net/Encoding.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Sprite.h"
#include "services/NotificationManager.h"
#include "shell/start/AutomaticPlatformServiceLinker.h"
#include "shell/start/LoginServices.h"
#include "shell/start/LoginUsing3rdPartyServices.h"
#include "shell/start/SceneInfo.h"
#include "shell/start/TextValidators.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/Ngui_GenericToastMessage.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "world/TutorialManager.h"

namespace zq {

namespace {
using Toast = Ngui_GenericToastMessage;
constexpr glm::vec4 indicatorOn{1, 1, 1, 1}, indicatorOff{0, 0, 0, 1};

void refuse(const std::string& term, const std::string& argument = "") {
    Toast::Display(ML::Text(term, argument), Toast::ToastType::Error, 0, 0, Ngui_World_OptionsWindow::refusalToastLift);
}
} // namespace

void Ngui_World_OptionsWindow::onEnable() {
    if (SceneObject* ico = googleServicesIco.get()) ico->setActive(true);
    if (Label* l = platformServiceLinkedStatusLabel_nongoogle.get()) l->object().setActive(false);
    // Picks the label that Refresh() writes the link status to, so it has to be set before the
    // call below.
    platformServiceLinkedStatusLabel = platformServiceLinkedStatusLabel_google;
    if (Label* l = platformServiceLinkedStatusLabel.get()) l->object().setActive(true);
    Refresh(true);
}

void Ngui_World_OptionsWindow::onDisable() {
    // A missing slider leaves its stored volume as it was.
    if (Slider* s = soundsVolumeSlider.get()) Persistence::SetSoundsVolume(s->value());
    if (Slider* s = musicVolumeSlider.get()) Persistence::SetMusicVolume(s->value());
}

// The button and its background are handled apart, as either may be missing. Setting alpha to 1
// undoes an earlier Dim(), and a null action leaves the button without a click.
void Ngui_World_OptionsWindow::SetButton(Ngui_Universal_DelegateButton* button, Sprite* background,
                                         const std::string& sprite, std::function<void()> action) {
    if (background) {
        background->setSprite(sprite);
        background->setAlpha(1);
    }
    if (button) button->SetOnClickDelegate(std::move(action));
}

// Changes only the look; callers also clear the click action to stop the button from working.
void Ngui_World_OptionsWindow::Dim(Sprite* background) {
    if (background) background->setAlpha(dimmedButtonAlpha);
}

void Ngui_World_OptionsWindow::Refresh(bool calledInternally) {
    // The flag can hold off refreshes from outside, while the window's own handlers pass true and
    // always get through.
    if (ignoreExternallyCalledRefreshRequests && !calledInternally) return;
    Ref<Ngui_World_OptionsWindow> self(this);
    if (Label* l = platformServiceName.get()) l->setText(ML::Text("optionsWindow_accountLinking_googleAccount") + ":");
    if (auto* b = nameChangeButton.get())
        b->SetOnClickDelegate([self] {
            // Only the cancel action closes the dialog here. Confirming leaves that to
            // NameChange_InputDialogConfirmed(), which keeps the dialog open when it refuses the
            // name.
            Ngui_ValueInputDialog::Display(
                ML::Text("ui_options_name_change"), "",
                [self](const std::string& name) {
                    if (self) self->NameChange_InputDialogConfirmed(name);
                },
                [] { NguiWindowManager::HideDialog(); }, false, PlayerInfo::login());
        });
    if (auto* b = teamWindowButton.get())
        b->SetOnClickDelegate([] { NguiWindowManager::ShowWindow(NguiWindowType::World_Team, false); });

    Sprite* linkBackground = linkPlatformServiceButtonBckg.get();
    Label* status = platformServiceLinkedStatusLabel.get();
    if (PlayerInfo::platformServiceLinked) {
        // Despite the name of the background, the button still works in this state: a click
        // unlinks the account.
        SetButton(linkPlatformServiceButton.get(), linkBackground, disabledButtonBackground, [self] {
            if (!self) return;
            // Takes the action away while the request runs, so a second tap cannot send another.
            // The result handler refreshes on success and on failure, which brings the action
            // back.
            if (auto* b = self->linkPlatformServiceButton.get()) b->SetOnClickDelegate(nullptr);
            self->Dim(self->linkPlatformServiceButtonBckg.get());
            NetRequest::NetRequest_unlinkPlatformService(
                PlayerInfo::playerId(),
                [self](const std::string& res, const NetRequestException* exc, const std::any& misc) {
                    if (self) self->ProcessNetResult_unlinkPlatformService(res, exc, misc);
                });
        });
        if (status) status->setText(ML::Text("optionsWindow_accountLinking_connected"));
    } else {
        SetButton(linkPlatformServiceButton.get(), linkBackground, enabledButtonBackground, [self] {
            if (!self) return;
            // Signs out before linking, so that the attempt does not start from the previous
            // platform session.
            LoginServices::PlatformLogOut();
            AutomaticPlatformServiceLinker::LinkPlatformService([self](const std::string& code) {
                if (self) self->LinkPlatformServiceCallback(code);
            });
            if (auto* b = self->linkPlatformServiceButton.get()) b->SetOnClickDelegate(nullptr);
            self->Dim(self->linkPlatformServiceButtonBckg.get());
        });
        if (status) status->setText(ML::Text("optionsWindow_accountLinking_connect"));
    }

    Label* cpStatus = crossPlatformConnectStatusLabel.get();
    // Any value other than 0 counts as paired. The button then gets no action, as this window
    // offers no way to undo a pairing.
    if (PlayerInfo::cpState != 0) {
        SetButton(crossPlatformConnectButton.get(), crossPlatformConnectButtonBckg.get(), disabledButtonBackground,
                  nullptr);
        if (cpStatus) cpStatus->setText(ML::Text("optionsWindow_accountLinking_connected"));
    } else {
        SetButton(crossPlatformConnectButton.get(), crossPlatformConnectButtonBckg.get(), enabledButtonBackground,
                  [] { NguiWindowManager::ShowWindow(NguiWindowType::World_CrossPlatformConnect_Select, false); });
        if (cpStatus) cpStatus->setText(ML::Text("optionsWindow_accountLinking_connect"));
    }

    if (Slider* s = soundsVolumeSlider.get()) s->setValue(Persistence::GetSoundsVolume());
    if (Slider* s = musicVolumeSlider.get()) s->setValue(Persistence::GetMusicVolume());

    const bool on = NotificationManager::notificationsEnabled();
    // The two sprites are coloured as opposites, so exactly one of them shows as chosen.
    if (Sprite* s = notificationsEnabled.get()) s->setColor(on ? indicatorOn : indicatorOff);
    if (Sprite* s = notificationsDisabled.get()) s->setColor(on ? indicatorOff : indicatorOn);
    if (auto* b = enableNotifications.get())
        b->SetOnClickDelegate([self] {
            // The setting is changed even if the window has gone; only the redraw depends on it.
            NotificationManager::setNotificationsEnabled(true);
            if (self) self->Refresh(true);
        });
    if (auto* b = disableNotifications.get())
        b->SetOnClickDelegate([self] {
            NotificationManager::setNotificationsEnabled(false);
            if (self) self->Refresh(true);
        });
}

void Ngui_World_OptionsWindow::SoundsVolumeChanged() {
    // SetVolume() takes both volumes, so the one that did not change is needed too. A missing
    // slider is replaced by the stored value: sounds at 0.4 with no music slider and 0.7 stored
    // gives SetVolume(0.4, 0.7).
    const float sounds = soundsVolumeSlider ? soundsVolumeSlider->value() : Persistence::GetSoundsVolume();
    const float music = musicVolumeSlider ? musicVolumeSlider->value() : Persistence::GetMusicVolume();
    AudioVolumeController::SetVolume(sounds, music);
    // Stored at once as well: every refresh (the notifications switch, a link answer) sets the sliders from the
    // stored volumes.
    Persistence::SetSoundsVolume(sounds);
    Persistence::SetMusicVolume(music);
}

void Ngui_World_OptionsWindow::MusicVolumeChanged() {
    // One handler serves both sliders, since it reads the two of them whichever was moved.
    SoundsVolumeChanged();
}

void Ngui_World_OptionsWindow::NameChange_InputDialogConfirmed(const std::string& newName) {
    using V = CustomAliasValidation;
    // Done first, so that the comparisons and checks below see the name without those characters.
    // A name made of nothing else becomes empty and counts as no change.
    const std::string name = V::RemoveSurrogates(newName);
    if (name.empty() || name == PlayerInfo::login()) {
        NguiWindowManager::HideDialog();
        return;
    }
    // Gets the name before trimming, so spaces at its ends are still there to be judged, whereas
    // the content check below gets the trimmed name.
    if (std::string refusal = V::LengthOrSpaceRefusal(name); !refusal.empty()) {
        // Returning without HideDialog() leaves the player's text in place for another try.
        refuse(refusal);
        return;
    }
    const std::string trimmed = V::Trim(name);
    std::string badWord;
    if (std::string refusal = V::ContentRefusal(trimmed, badWord); !refusal.empty()) {
        refuse(refusal, badWord);
        return;
    }
    // The new name is in use at once. No callback is given to ChangeAlias(), so this window does
    // not wait for the answer or react to it.
    PlayerInfo::setLogin(trimmed);
    NetRequest::ChangeAlias(PlayerInfo::playerId(), trimmed, nullptr);
    NguiWindowManager::HideDialog();
}

void Ngui_World_OptionsWindow::LinkPlatformServiceCallback(const std::string& tokenOrCodeOrSomething) {
    const double now = Engine::realtimeSinceStartup();
    // Drops an answer that follows the last accepted one by less than 2 seconds: after one at
    // 30.0, one at 31.5 is ignored and one at 32.0 is taken. The starting value of -10 lets the
    // first answer through even at time 0.
    if (now - lastTimeLinkPlatformServiceCallbackCalled < minSecondsBetweenLinkAnswers) return;
    lastTimeLinkPlatformServiceCallbackCalled = now;
    // An empty text stands for a failed sign-in, so no request is sent, and the refresh gives the
    // button its action back.
    if (tokenOrCodeOrSomething.empty()) {
        Ngui_GenericOKDialog::Display(LoginUsing3rdPartyServices::SignInFailureTitle(),
                                      LoginUsing3rdPartyServices::SignInFailureText(), nullptr, true);
        PlayerInfo::alreadyFailedToLinkPlatformService = true;
        Refresh(true);
        return;
    }
    Ref<Ngui_World_OptionsWindow> self(this);
    NetRequest::NetRequest_linkPlatformService(
        PlayerInfo::playerId(), Encoding::urlEscape(tokenOrCodeOrSomething),
        [self, code = tokenOrCodeOrSomething](const std::string& res, const NetRequestException* exc, const std::any&) {
            // Hands the unescaped code on in place of the request's own misc, so that the result
            // handler can tell which answer it is dealing with.
            if (self) self->ProcessNetResult_linkPlatformService(res, exc, std::any(code));
        });
}

void Ngui_World_OptionsWindow::ProcessNetResult_linkPlatformService(const std::string&, const NetRequestException* exc,
                                                                    const std::any& misc) {
    if (!exc) {
        if (Sprite* s = linkPlatformServiceButtonBckg.get()) s->setAlpha(1);
        PlayerInfo::platformServiceLinked = true;
        Refresh(true);
        return;
    }
    // DbDuplicityException is the one failure handled further, because its message carries the
    // record of the network that already holds the platform account.
    if (exc->exceptionType != NetRequestExceptionType::DbDuplicityException) {
        LoginServices::PlatformLogOut();
        NetRequest::NetRelatedError();
        return;
    }
    const std::string* code = std::any_cast<std::string>(&misc);
    // Restores the button before the early return and the dialog, so it works again whatever the
    // player chooses.
    Refresh(true);
    if (!code || code->empty()) return;
    // The other network's id, password and tutorial progress, which the platform account already belongs to.
    const std::string record = Delimited::split(Delimited::split(exc->what(), '@').front(), ';').front();
    // The second field is itself split at the \x01 byte. Writing | for that byte, "x,57|pw|3"
    // gives id 57, password "pw" and tutorial 3. With fewer than three parts, id and tutorial stay
    // empty.
    const auto fields = Delimited::split(record, ',');
    const auto parts = fields.size() > 1 ? Delimited::split(fields[1], '\x01') : std::vector<std::string>{};
    const auto id = parts.size() >= 3 ? Delimited::parseInt(parts[0]) : std::nullopt;
    const auto tutorial = parts.size() >= 3 ? Delimited::parseInt(parts[2]) : std::nullopt;
    // Neither answer needs this window, as the values are captured by copy. Declining signs out of
    // the platform account that belongs to the other network.
    Ngui_GenericYesNoDialog::Display(
        ML::Text("dialog_platformServiceLinking_accountAlreadyLinkedWithAnotherNetwork_title"),
        ML::Text("dialog_platformServiceLinking_accountAlreadyLinkedWithAnotherNetwork_text"),
        [id, tutorial, password = parts.size() >= 3 ? parts[1] : std::string()] {
            // A reply that does not name the other network leaves nothing to switch to.
            if (!id || !tutorial || password.empty()) return;
            // The running state and the stored state both take the new identity before the scene
            // changes; setting only one would leave the two naming different networks.
            PlayerInfo::setPlayerId(*id);
            PlayerInfo::password = password;
            TutorialManager::SetTutPhaseToJumpTo(*tutorial);
            Persistence::SavePlayerId(*id);
            Persistence::SavePlayerPass(password);
            SceneInfo::GoToScene(SceneType::Splash, true);
        },
        [] { LoginServices::PlatformLogOut(); });
}

void Ngui_World_OptionsWindow::ProcessNetResult_unlinkPlatformService(const std::string&,
                                                                      const NetRequestException* exc, const std::any&) {
    if (!exc) {
        if (Sprite* s = linkPlatformServiceButtonBckg.get()) s->setAlpha(1);
        PlayerInfo::platformServiceLinked = false;
        // Recorded only after the server has accepted the unlinking, so a failed request does not
        // count as the player's disconnection.
        Persistence::ManuallyDisconnectedPlatformLoginService();
        LoginServices::PlatformLogOut();
    }
    // Also runs after a failure: the flag is then still true, and the button returns to its linked
    // state, ready for another try.
    Refresh(true);
}

} // namespace zq
