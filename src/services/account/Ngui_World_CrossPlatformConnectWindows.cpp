/*
 * Runs both ends of pairing two devices as two independent windows. The old device's window goes
 * from a waiting state to a shown code: onEnable() sends the request, the reply handler fills the
 * labels and starts the clock, and frame() counts down until it leaves for the options. The new
 * device's window gathers a typed code from either the button or the Enter key into Confirm(), and
 * its reply handler stores the received identity and restarts at the Splash scene. Replies arrive
 * through callbacks that test a Ref to the window before calling into it.
 */
#include "services/account/Ngui_World_CrossPlatformConnectWindows.h"

#include "core/protocol/NetRequest.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "core/util/DelimitedText.h"
#include "platform/net/Encoding.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/text/Unicode.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextInput.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "shell/ui/ProcessingIndicator.h"

namespace zq {

namespace {
// The first ","-field of the first record of the first section, and the one after it.
std::vector<std::string> firstRecord(const std::string& res) {
    // Cuts from the outside in: "a,b;c,d@e" becomes "a,b;c,d", then "a,b", then the fields {"a",
    // "b"}. Each front() relies on split() returning at least one piece.
    return Delimited::split(Delimited::split(Delimited::split(res, '@').front(), ';').front(), ',');
}
void showError(const NetRequestException& exc) {
    // OK closes the whole window, because without a code the old device has nothing to show.
    Ngui_GenericOKDialog::Display(
        ML::Text("crossPlatform_oldDevice_refused_title"),
        NetRequestExceptionTypeMethods::MessageToDisplay(exc.exceptionType), [] { NguiWindowManager::HideWindow(); },
        true);
}
} // namespace

void Ngui_World_CrossPlatformConnectWindow_OldDevice::onEnable() {
    if (SceneObject* o = processingContent.get()) o->setActive(true);
    if (ProcessingIndicator* p = processingIndicator.get()) p->ShowIndicator();
    if (SceneObject* o = instructionsContent.get()) o->setActive(false);
    if (Label* l = remainingTimeLabel.get()) l->object().setActive(false);
    if (Label* l = cpCodeLabel.get()) l->object().setActive(false);
    // Stops frame() from counting down the code of an earlier opening while the new request is
    // under way.
    codeReady = false;
    // Must be raised before the request is sent, since the number travels with it and comes back
    // in misc. If the window is opened twice, the orders are 1 and 2, and a code that arrives for
    // order 1 is then dropped.
    commandOrderId += 1;
    Ref<Ngui_World_CrossPlatformConnectWindow_OldDevice> self(this);
    NetRequest::NetRequest_getCrossPlatformConnectCode(
        PlayerInfo::playerId(),
        [self](const std::string& res, const NetRequestException* exc, const std::any& misc) {
            if (self) self->ProcessNetResult_GetCrossPlatformConnectCode(res, exc, misc);
        },
        commandOrderId);
}

void Ngui_World_CrossPlatformConnectWindow_OldDevice::ProcessNetResult_GetCrossPlatformConnectCode(
    const std::string& res, const NetRequestException* exc, const std::any& misc) {
    if (exc) {
        showError(*exc);
        return;
    }
    // The pointer form of any_cast gives null when misc holds no int, where the reference form
    // would throw.
    const int* order = std::any_cast<int>(&misc);
    if (!order || *order != commandOrderId) return;
    if (SceneObject* o = processingContent.get()) o->setActive(false);
    if (ProcessingIndicator* p = processingIndicator.get()) p->HideIndicator();
    if (SceneObject* o = instructionsContent.get()) o->setActive(true);
    if (Label* l = remainingTimeLabel.get()) {
        l->object().setActive(true);
        l->setText(ML::TimeToShortString(maxCodeTime));
    }
    if (Label* l = cpCodeLabel.get()) {
        l->object().setActive(true);
        l->setText(firstRecord(res).front());
    }
    // Zero differs from the first whole second counted, so frame() rewrites the label on its first
    // pass: 0.4 s after the reply, 299.6 s are left and 299 is compared with 0.
    secsRemaining = 0;
    codeReady = true;
    // The validity is measured on this device from the moment the reply arrives, not from when the
    // request was sent.
    realTimeCodeReceived = Engine::realtimeSinceStartup();
}

void Ngui_World_CrossPlatformConnectWindow_OldDevice::frame() {
    if (!codeReady) return;
    const double left = realTimeCodeReceived + maxCodeTime - Engine::realtimeSinceStartup();
    if (left <= 0) {
        // Cleared before the window changes, so that the expiry is acted on once even if another
        // frame still runs here.
        codeReady = false;
        NguiWindowManager::ShowWindow(NguiWindowType::World_Options, false);
        return;
    }
    // Truncating gives a value that changes once a second, which spares the label a new text on
    // each frame.
    const int whole = static_cast<int>(left);
    if (whole != secsRemaining) {
        secsRemaining = whole;
        if (Label* l = remainingTimeLabel.get()) l->setText(ML::TimeToShortString(static_cast<float>(left)));
    }
}

void Ngui_World_CrossPlatformConnectWindow_NewDevice::onEnable() {
    // A code left from an earlier opening is not offered again.
    if (TextInput* i = codeInput.get()) i->setValue("");
    Ref<Ngui_World_CrossPlatformConnectWindow_NewDevice> self(this);
    if (auto* b = confirmButton.get())
        b->SetOnClickDelegate([self] {
            if (self) self->Confirm();
        });
}

void Ngui_World_CrossPlatformConnectWindow_NewDevice::start() {
    // Enter in the field confirms as the button does.
    Ref<Ngui_World_CrossPlatformConnectWindow_NewDevice> self(this);
    // Connected here and not in onEnable(), which runs at each opening and would add another
    // lasting connection every time, so that one Enter would send several requests.
    if (TextInput* input = codeInput.get())
        input->submitted().connectForever([self](const std::string&) {
            // The connection outlives the showing of the window, so an Enter that reaches the
            // field while the window is hidden is ignored.
            if (auto* s = self.get(); s && s->object().activeInHierarchy()) s->Confirm();
        });
}

// The code is typed at once, without a click into the field first.
void Ngui_World_CrossPlatformConnectWindow_NewDevice::Show() {
    NguiWindow::Show();
    if (TextInput* input = codeInput.get()) input->focus();
}

void Ngui_World_CrossPlatformConnectWindow_NewDevice::Confirm() {
    TextInput* input = codeInput.get();
    if (!input || input->value().empty()) return;
    const std::string code = input->value();
    // Works on code points, so a first character of several bytes is taken whole, and upper-cases
    // it so that "g7" and "G7" are treated alike.
    const std::u32string first = Unicode::decode(Unicode::toUpper(Unicode::encode(Unicode::decode(code).substr(0, 1))));
    // Such a code is answered here with the same-platform dialog, and no request is sent.
    if (first == U"G") {
        Ngui_GenericOKDialog::Display(
            ML::Text("dialog_crossPlatformConnect_samePlatformCode_title_android"),
            ML::Text("dialog_crossPlatformConnect_samePlatformCode_text_android"),
            [] {
                // The options belong to the world scene; from any other scene the window just
                // closes.
                if (SceneInfo::GetSceneType() == SceneType::World)
                    NguiWindowManager::ShowWindow(NguiWindowType::World_Options, false);
                else
                    NguiWindowManager::HideWindow();
            },
            true);
        return;
    }
    Ref<Ngui_World_CrossPlatformConnectWindow_NewDevice> self(this);
    // The code is free text from the player, so it is escaped before it goes into the request.
    NetRequest::NetRequest_tryToLinkUsingCrossPlatformConnect(
        PlayerInfo::playerId(), Encoding::urlEscape(code),
        [self](const std::string& res, const NetRequestException* exc, const std::any& misc) {
            if (self) self->ProcessNetResult_TryToLinkUsingCrossPlatformConnect(res, exc, misc);
        });
}

void Ngui_World_CrossPlatformConnectWindow_NewDevice::ProcessNetResult_TryToLinkUsingCrossPlatformConnect(
    const std::string& res, const NetRequestException* exc, const std::any&) {
    if (exc) {
        // A refused code is told under a title, and the field stays for another try. The server refuses this
        // network's own code as one it is already paired with: the player is told which code goes where.
        const bool ownCode = exc->exceptionType == NetRequestExceptionType::AlreadyCpPairedException;
        Ngui_GenericOKDialog::Display(ML::Text("crossPlatform_newDevice_refused_title"),
                                      ownCode ? ML::Text("crossPlatform_newDevice_ownCode")
                                              : NetRequestExceptionTypeMethods::MessageToDisplay(exc->exceptionType),
                                      nullptr, true);
        return;
    }
    // The whole reply is read before anything is stored.
    const auto fields = firstRecord(res);
    const auto id = fields.size() >= 2 ? Delimited::parseInt(fields[0]) : std::nullopt;
    // The order of the tests matters: with fewer than two fields id is empty, and fields[1] is not
    // read. "57,pw" passes with id 57, while "57" alone or "57," ends in the error.
    if (!id || fields[1].empty()) {
        NetRequest::NetRelatedError();
        return;
    }
    // Both halves of the identity are stored before the scene change, so Splash starts with a
    // matching id and password.
    Persistence::SavePlayerId(*id);
    Persistence::SavePlayerPass(fields[1]);
    SceneInfo::GoToScene(SceneType::Splash, true);
}

} // namespace zq
