/*
 * Sends the player's typed report to the server and tells the outcome in a dialog. Submit()
 * changes the button's caption while the request runs, and ProcessNetResult_SendReport() restores
 * it and decides whether the window closes. A separate small component hides its object outside
 * test builds.
 */
#include "devtools/Ngui_Administration_BetaReportWindow.h"

#include "core/protocol/NetRequest.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "core/util/BuildSettings.h"
#include "platform/net/Encoding.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextInput.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"

namespace zq {

namespace {
void setCaption(const Ref<Label>& label, const char* term) {
    if (label) label->setText(ML::Text(term));
}
} // namespace

void Ngui_Administration_BetaReportWindow::onCreate() {
    BindSubmit();
}

// Also when shown: the scene may wire the button after the window was made.
void Ngui_Administration_BetaReportWindow::onEnable() {
    BindSubmit();
    Refresh(true);
}

// Does nothing while the button is not wired, which is why it is called from more than one place.
void Ngui_Administration_BetaReportWindow::BindSubmit() {
    Ref<Ngui_Administration_BetaReportWindow> self(this);
    if (submitButton)
        submitButton->SetOnClickDelegate([self] {
            if (self) self->Submit();
        });
}

void Ngui_Administration_BetaReportWindow::Submit() {
    const std::string text = reportInput ? reportInput->value() : "";
    // With no input field or no text, nothing is sent and the caption stays as it was.
    if (text.empty()) return;
    setCaption(submitButtonLabel, "testBuild_submitReport_sending");
    Ref<Ngui_Administration_BetaReportWindow> self(this);
    // The text is escaped so that its own characters cannot be read as separators in the request:
    // an ampersand becomes %26.
    NetRequest::NetRequest_sendBetaReport(
        PlayerInfo::login(), Encoding::urlEscape(text),
        [self](const std::string& res, const NetRequestException* exc, const std::any&) {
            if (self) self->ProcessNetResult_SendReport(res, exc);
        });
}

void Ngui_Administration_BetaReportWindow::ProcessNetResult_SendReport(const std::string& res,
                                                                       const NetRequestException* exc) {
    setCaption(submitButtonLabel, "testBuild_submitReport_button_submit");
    // Only the exact reply "ok" counts as success; any other text is treated like a failed
    // request.
    if (exc || res != "ok") {
        Ngui_GenericOKDialog::Display(ML::Text("dialog_testbuild_reportSendingFailed_title"),
                                      ML::Text("dialog_testbuild_reportSendingFailed_text"), nullptr, true);
        // Leaves the window open and the text in place, so the player can send it again.
        return;
    }
    Ngui_GenericOKDialog::Display(ML::Text("dialog_testbuild_reportSent_title"),
                                  ML::Text("dialog_testbuild_reportSent_text"), nullptr, true);
    NguiWindowManager::HideWindow();
    if (reportInput) reportInput->setValue("");
}

void ShowOnlyInTestBuild::onEnable() {
    // Only ever switches the object off; in a test build its state is left alone.
    if (!BuildSettings::testBuild) object().setActive(false);
}

} // namespace zq
