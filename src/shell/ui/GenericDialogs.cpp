/*
 * Fills a dialog that already sits in the scene with texts and callbacks, then asks
 * NguiWindowManager to show it. A typical Display looks up the scene's object, stores the caller's
 * values on it, copies the texts to the labels and ends in ShowDialog. A later click reaches a
 * ButtonPressed method, which hands the stored callback to press. Since a dialog type has one
 * object, a second Display overwrites the button callbacks of the first, and those are dropped
 * without being run.
 */
#include "shell/ui/GenericDialogs.h"

#include <utility>

#include "administration/Ngui_Administration_NodesShopWindow.h"
#include "core/protocol/NetRequestException.h"
#include "core/text/ML.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"

namespace zq {

namespace {

// Gives null when the scene has no manager, when the manager has no such dialog, or when the
// object is not a D. The callers then return early: nothing new appears, a dialog already on
// screen stays, and no callback runs.
template <class D> D* dialogOf(NguiDialogType type) {
    return dynamic_cast<D*>(NguiDialogTypeMethods::GetDialogObject(type));
}

// Hides the dialog first when asked to, then runs the callback (which may open the next dialog).
template <class F, class... A> void press(bool hide, const F& callback, A&&... args) {
    if (hide) NguiWindowManager::HideDialog();
    // The callback may call Display on this same dialog, which assigns a new function to the very
    // member being run. Running a copy keeps the executing function and its captures alive until
    // it returns. An empty callback is skipped.
    F copy = callback;
    if (copy) copy(std::forward<A>(args)...);
}

void show(const Ref<Label>& label, const std::string& text) {
    if (Label* l = label.get()) l->setText(text);
}

// Points a delegate button's click at one of the dialog's button operations.
template <class D> void wire(const Ref<Ngui_Universal_DelegateButton>& button, D* dialog, void (D::*pressed)()) {
    Ngui_Universal_DelegateButton* b = button.get();
    if (!b) return;
    // The handler holds a Ref and resolves it at each click, so a click does nothing once the
    // dialog is gone.
    Ref<D> self(dialog);
    b->SetOnClickDelegate([self, pressed] {
        if (D* d = self.get()) (d->*pressed)();
    });
}

} // namespace

void Ngui_GenericOKDialog::Display(const std::string& title, const std::string& text,
                                   ProcessOKButtonCallback okButtonCallback, bool closeWhenButtonPressed) {
    auto* d = dialogOf<Ngui_GenericOKDialog>(NguiDialogType::Generic_OKDialog);
    if (!d) return;
    d->title = title;
    d->text = text;
    d->okButtonCallback = std::move(okButtonCallback);
    // With false, OK runs the callback and leaves the dialog up, so something else has to hide it.
    d->hideWhenButtonPressed = closeWhenButtonPressed;
    show(d->titleLabel, d->title);
    show(d->textLabel, d->text);
    NguiWindowManager::ShowDialog(NguiDialogType::Generic_OKDialog, false);
}

void Ngui_GenericOKDialog::DisplayException(const NetRequestException& exc, ProcessOKButtonCallback okButtonCallback) {
    std::string text = exc.exceptionType == NetRequestExceptionType::Unknown
                           ? std::string(exc.what())
                           : NetRequestExceptionTypeMethods::MessageToDisplay(exc.exceptionType);
    // The empty title also clears what an earlier use left on the shared title label, and true
    // lets OK close the dialog even when the callback is empty.
    Display("", text, std::move(okButtonCallback), true);
}

void Ngui_GenericOKDialog::OKButtonPressed() {
    press(hideWhenButtonPressed, okButtonCallback);
}

void Ngui_GenericYesNoDialog::Display(const std::string& title, const std::string& text, ProcessYesButtonCallback yes,
                                      ProcessNoButtonCallback no, bool, const std::string& yesText,
                                      const std::string& noText) {
    auto* d = dialogOf<Ngui_GenericYesNoDialog>(NguiDialogType::Generic_YesNoDialog);
    if (!d) return;
    d->title = title;
    d->text = text;
    // The button texts are resolved anew on each call, so a custom text such as "Delete" does not
    // carry over to the next question that passes an empty string.
    d->yesButtonText = yesText.empty() ? ML::Text("dialogChoice_yes") : yesText;
    d->noButtonText = noText.empty() ? ML::Text("dialogChoice_no") : noText;
    show(d->titleLabel, d->title);
    show(d->textLabel, d->text);
    show(d->yesButtonLabel, d->yesButtonText);
    show(d->noButtonLabel, d->noButtonText);
    // The yes and no callbacks of a question still on screen are lost here without a call;
    // closedWithoutAnswer is the one notice its asker gets.
    d->yesButtonCallback = std::move(yes);
    d->noButtonCallback = std::move(no);
    // Replacing a shown question closes it without an answer.
    if (d->object().activeSelf())
        if (auto closed = std::exchange(d->closedWithoutAnswer, nullptr)) closed();
    // ShowDialog hides whatever is in the slot before showing, and for a question still open that
    // leads to onDisable. With the handler empty by then, the old question is not reported twice.
    d->closedWithoutAnswer = nullptr;
    NguiWindowManager::ShowDialog(NguiDialogType::Generic_YesNoDialog, false);
}

// Works on an open question too, because the member is read when the button is pressed.
void Ngui_GenericYesNoDialog::SetYesButtonCallback(ProcessYesButtonCallback cb) {
    if (auto* d = dialogOf<Ngui_GenericYesNoDialog>(NguiDialogType::Generic_YesNoDialog))
        d->yesButtonCallback = std::move(cb);
}
void Ngui_GenericYesNoDialog::SetNoButtonCallback(ProcessNoButtonCallback cb) {
    if (auto* d = dialogOf<Ngui_GenericYesNoDialog>(NguiDialogType::Generic_YesNoDialog))
        d->noButtonCallback = std::move(cb);
}
void Ngui_GenericYesNoDialog::ButtonPressed_Yes() {
    // Must come before press: hiding deactivates the object and leads to onDisable, where a
    // handler still set would report an unanswered question although Yes was pressed.
    closedWithoutAnswer = nullptr;
    press(hideWhenAnyButtonPressed, yesButtonCallback);
}
void Ngui_GenericYesNoDialog::ButtonPressed_No() {
    closedWithoutAnswer = nullptr;
    press(hideWhenAnyButtonPressed, noButtonCallback);
}
// Reached when the object is deactivated, for instance by HideDialog on the back key or by
// ShowDialog for another dialog. The exchange empties the member before the call, so a repeated
// disable finds nothing to run.
void Ngui_GenericYesNoDialog::onDisable() {
    if (auto closed = std::exchange(closedWithoutAnswer, nullptr)) closed();
}

void Ngui_Generic3WayDialog::Display(const std::string& title, const std::string& text, const std::string& b1,
                                     const std::string& b2, const std::string& b3, std::function<void()> c1,
                                     std::function<void()> c2, std::function<void()> c3) {
    auto* d = dialogOf<Ngui_Generic3WayDialog>(NguiDialogType::Generic_3WayDialog);
    if (!d) return;
    d->title = title;
    d->text = text;
    d->button1Text = b1;
    d->button2Text = b2;
    d->button3Text = b3;
    d->button1Callback = std::move(c1);
    d->button2Callback = std::move(c2);
    d->button3Callback = std::move(c3);
    // The first element spells out std::pair, which fixes the type for the braced ones after it.
    // The pairs hold pointers to the dialog's members, so no text is copied; a further label needs
    // just one more pair.
    for (auto [label, t] : {std::pair{&d->titleLabel, &d->title},
                            {&d->textLabel, &d->text},
                            {&d->button1Label, &d->button1Text},
                            {&d->button2Label, &d->button2Text},
                            {&d->button3Label, &d->button3Text}})
        show(*label, *t);
    // What is wired is the method, not the callback. The method reads the callback field at the
    // click, so it picks up whatever the latest Display stored.
    wire(d->button1, d, &Ngui_Generic3WayDialog::ButtonPressed_Button1);
    wire(d->button2, d, &Ngui_Generic3WayDialog::ButtonPressed_Button2);
    wire(d->button3, d, &Ngui_Generic3WayDialog::ButtonPressed_Button3);
    NguiWindowManager::ShowDialog(NguiDialogType::Generic_3WayDialog, false);
}
// The flag is a class constant of true, so the dialog is already hidden when the callback runs and
// the callback may fill and show it again.
void Ngui_Generic3WayDialog::ButtonPressed_Button1() {
    press(hideWhenAnyButtonPressed, button1Callback);
}
void Ngui_Generic3WayDialog::ButtonPressed_Button2() {
    press(hideWhenAnyButtonPressed, button2Callback);
}
void Ngui_Generic3WayDialog::ButtonPressed_Button3() {
    press(hideWhenAnyButtonPressed, button3Callback);
}

// Cancel has its own button and callback but no text argument, so its caption is left alone. The
// back key closes the dialog through HideDialog and runs none of the three callbacks, the cancel
// one included.
void Ngui_Generic2WayCancelableDialog::Display(const std::string& title, const std::string& text, const std::string& b1,
                                               const std::string& b2, std::function<void()> c1,
                                               std::function<void()> c2, std::function<void()> cancel, bool) {
    auto* d = dialogOf<Ngui_Generic2WayCancelableDialog>(NguiDialogType::Generic_2WayCancelableDialog);
    if (!d) return;
    d->title = title;
    d->text = text;
    d->button1Text = b1;
    d->button2Text = b2;
    d->button1Callback = std::move(c1);
    d->button2Callback = std::move(c2);
    d->cancelButtonCallback = std::move(cancel);
    for (auto [label, t] : {std::pair{&d->titleLabel, &d->title},
                            {&d->textLabel, &d->text},
                            {&d->button1Label, &d->button1Text},
                            {&d->button2Label, &d->button2Text}})
        show(*label, *t);
    wire(d->button1, d, &Ngui_Generic2WayCancelableDialog::ButtonPressed_Button1);
    wire(d->button2, d, &Ngui_Generic2WayCancelableDialog::ButtonPressed_Button2);
    wire(d->cancelButton, d, &Ngui_Generic2WayCancelableDialog::ButtonPressed_CancelButton);
    NguiWindowManager::ShowDialog(NguiDialogType::Generic_2WayCancelableDialog, false);
}
void Ngui_Generic2WayCancelableDialog::ButtonPressed_Button1() {
    press(hideWhenAnyButtonPressed, button1Callback);
}
void Ngui_Generic2WayCancelableDialog::ButtonPressed_Button2() {
    press(hideWhenAnyButtonPressed, button2Callback);
}
void Ngui_Generic2WayCancelableDialog::ButtonPressed_CancelButton() {
    press(hideWhenAnyButtonPressed, cancelButtonCallback);
}

void Ngui_Generic3WayCancelableDialog::Display(const std::string& title, const std::string& text, const std::string& b1,
                                               const std::string& b2, const std::string& b3, std::function<void()> c1,
                                               std::function<void()> c2, std::function<void()> c3,
                                               std::function<void()> cancel) {
    auto* d = dialogOf<Ngui_Generic3WayCancelableDialog>(NguiDialogType::Generic_3WayCancelableDialog);
    if (!d) return;
    d->title = title;
    d->text = text;
    d->button1Text = b1;
    d->button2Text = b2;
    d->button3Text = b3;
    d->button1Callback = std::move(c1);
    d->button2Callback = std::move(c2);
    d->button3Callback = std::move(c3);
    d->cancelButtonCallback = std::move(cancel);
    for (auto [label, t] : {std::pair{&d->titleLabel, &d->title},
                            {&d->textLabel, &d->text},
                            {&d->button1Label, &d->button1Text},
                            {&d->button2Label, &d->button2Text},
                            {&d->button3Label, &d->button3Text}})
        show(*label, *t);
    wire(d->button1, d, &Ngui_Generic3WayCancelableDialog::ButtonPressed_Button1);
    wire(d->button2, d, &Ngui_Generic3WayCancelableDialog::ButtonPressed_Button2);
    wire(d->button3, d, &Ngui_Generic3WayCancelableDialog::ButtonPressed_Button3);
    // A button missing from the layout is passed over by wire, and its callback then cannot be
    // reached by a click.
    wire(d->cancelButton, d, &Ngui_Generic3WayCancelableDialog::ButtonPressed_CancelButton);
    NguiWindowManager::ShowDialog(NguiDialogType::Generic_3WayCancelableDialog, false);
}
void Ngui_Generic3WayCancelableDialog::ButtonPressed_Button1() {
    press(hideWhenAnyButtonPressed, button1Callback);
}
void Ngui_Generic3WayCancelableDialog::ButtonPressed_Button2() {
    press(hideWhenAnyButtonPressed, button2Callback);
}
void Ngui_Generic3WayCancelableDialog::ButtonPressed_Button3() {
    press(hideWhenAnyButtonPressed, button3Callback);
}
// An empty cancel callback is allowed; the press then just closes the dialog.
void Ngui_Generic3WayCancelableDialog::ButtonPressed_CancelButton() {
    press(hideWhenAnyButtonPressed, cancelButtonCallback);
}

void Ngui_ValueInputDialog::Display(const std::string& title, const std::string& startValue, ProcessOKButtonCallback ok,
                                    ProcessCancelButtonCallback cancel, bool hide, const std::string& hintValue) {
    auto* d = dialogOf<Ngui_ValueInputDialog>(NguiDialogType::ValueInputDialog);
    if (!d) return;
    d->title = title;
    d->input = startValue;
    d->hint = hintValue;
    d->okButtonCallback = std::move(ok);
    d->cancelButtonCallback = std::move(cancel);
    // Here the flag is a field set by each call, not a constant. With false the dialog stays up
    // after OK, so a callback can refuse the value and let the player correct it.
    d->hideWhenAnyButtonPressed = hide;
    show(d->titleLabel, d->title);
    if (TextInput* field = d->inputField.get()) {
        // The field is reused between calls, so the text typed last time is overwritten by the
        // start value, even by an empty one.
        field->setValue(d->input);
        field->setPlaceholder(d->hint);
    }
    wire(d->okButton, d, &Ngui_ValueInputDialog::ButtonPressed_OK);
    wire(d->cancelButton, d, &Ngui_ValueInputDialog::ButtonPressed_Cancel);
    NguiWindowManager::ShowDialog(NguiDialogType::ValueInputDialog, false);
    // The caret stands in the field, ready for typing.
    if (TextInput* field = d->inputField.get()) field->focus();
}
void Ngui_ValueInputDialog::ButtonPressed_OK() {
    // Read before press hides the dialog. Without a wired field, input still holds the start value
    // and the callback gets that. The text is not checked, so it may be empty.
    if (TextInput* field = inputField.get()) input = field->value();
    // The callback takes its argument by reference. A local copy keeps that argument steady if the
    // callback calls Display again and thereby overwrites input.
    std::string value = input;
    press(hideWhenAnyButtonPressed, okButtonCallback, value);
}
// The field is not read here, so the typed text is dropped and input keeps its earlier value.
void Ngui_ValueInputDialog::ButtonPressed_Cancel() {
    press(hideWhenAnyButtonPressed, cancelButtonCallback);
}

void Ngui_NotEnoughCreditsDialog::Display(int numberOfCreditsNeeded) {
    auto* d = dialogOf<Ngui_NotEnoughCreditsDialog>(NguiDialogType::NotEnoughCreditsDialog);
    if (!d) return;
    // The amount is used as passed in, with no comparison against what the player owns:
    // Display(120) asks for the message about 120 credits.
    d->text = ML::Text("toast_notEnoughCredits", ML::ToString(numberOfCreditsNeeded));
    show(d->textLabel, d->text);
    wire(d->buyButton, d, &Ngui_NotEnoughCreditsDialog::ButtonPressed_Buy);
    wire(d->cancelButton, d, &Ngui_NotEnoughCreditsDialog::ButtonPressed_Cancel);
    NguiWindowManager::ShowDialog(NguiDialogType::NotEnoughCreditsDialog, false);
}
void Ngui_NotEnoughCreditsDialog::ButtonPressed_Buy() {
    // The dialog goes first, which is why ShowWindow can be told not to close dialogs. The tab
    // call precedes ShowWindow because that activates and refreshes the window at once.
    NguiWindowManager::HideDialog();
    Ngui_Administration_NodesShopWindow::ShowBlackMarketTab();
    NguiWindowManager::ShowWindow(NguiWindowType::Administration_NodesShop, false);
}
void Ngui_NotEnoughCreditsDialog::ButtonPressed_Cancel() {
    NguiWindowManager::HideDialog();
}

// There is no lookup here, so a scene without this dialog is noticed in ShowDialog, which logs it
// after hiding the dialog on screen.
void Ngui_FollowUsOnFacebookDialog::Display() {
    NguiWindowManager::ShowDialog(NguiDialogType::FollowUsOnFacebookDialog, false);
}
void Ngui_FollowUsOnFacebookDialog::ButtonPressed_CancelButton() {
    NguiWindowManager::HideDialog();
}

namespace {
// Without a Button on the same object nothing is connected. The handler resolves its Ref at each
// click, since the connection is not undone here.
template <class B> void clickFrom(B& self) {
    if (auto* b = self.object().template getComponent<Button>())
        b->clicked().connectForever([ref = Ref<B>(&self)] {
            if (B* s = ref.get()) s->OnClick();
        });
}
} // namespace

void Ngui_GenericOKDialogButton::onCreate() {
    clickFrom(*this);
}
void Ngui_GenericOKDialogButton::OnClick() {
    if (Ngui_GenericOKDialog* d = okDialog.get()) d->OKButtonPressed();
}
void Ngui_GenericYesNoDialogButton_Yes::onCreate() {
    clickFrom(*this);
}
// Goes through ButtonPressed_Yes and not straight to the callback, so that closedWithoutAnswer is
// cleared before the dialog hides.
void Ngui_GenericYesNoDialogButton_Yes::OnClick() {
    if (Ngui_GenericYesNoDialog* d = yesNoDialog.get()) d->ButtonPressed_Yes();
}
void Ngui_GenericYesNoDialogButton_No::onCreate() {
    clickFrom(*this);
}
void Ngui_GenericYesNoDialogButton_No::OnClick() {
    if (Ngui_GenericYesNoDialog* d = yesNoDialog.get()) d->ButtonPressed_No();
}

} // namespace zq
