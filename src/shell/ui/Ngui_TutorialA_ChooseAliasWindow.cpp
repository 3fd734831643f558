/*
 * Turns the typed text into an accepted alias or a refusal. Both the button and the input's submit
 * signal lead to ConfirmButton, which cleans the field in place, shows a warning toast on refusal,
 * and on success sets sendingAlias and calls the delegate. The delegate gets no argument, so its
 * owner reads the cleaned text through GetChosenAlias.
 */
#include "shell/ui/Ngui_TutorialA_ChooseAliasWindow.h"

#include "core/text/ML.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextInput.h"
#include "shell/start/TextValidators.h"
#include "shell/ui/Ngui_GenericToastMessage.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"

namespace zq {

void Ngui_TutorialA_ChooseAliasWindow::start() {
    // The connection is never undone here, so each callback goes through a Ref and does nothing
    // once that yields null.
    Ref<Ngui_TutorialA_ChooseAliasWindow> self(this);
    if (Ngui_Universal_DelegateButton* b = confirmButton.get())
        b->SetOnClickDelegate([self] {
            if (auto* s = self.get()) s->ConfirmButton();
        });
    // Enter in the field confirms as the button does.
    if (TextInput* input = reportInput.get())
        input->submitted().connectForever([self](const std::string&) {
            if (auto* s = self.get(); s && s->object().activeInHierarchy()) s->ConfirmButton();
        });
}

void Ngui_TutorialA_ChooseAliasWindow::Show() {
    NguiWindow::Show();
    if (TextInput* input = reportInput.get()) input->focus();
}

void Ngui_TutorialA_ChooseAliasWindow::ConfirmButton() {
    TextInput* input = reportInput.get();
    if (!input) return;
    using V = CustomAliasValidation;
    auto toast = [](const std::string& text) {
        Ngui_GenericToastMessage::Display(text, Ngui_GenericToastMessage::ToastType::Warning);
    };
    // Runs before the empty test, so a text made up only of surrogates counts as empty.
    input->setValue(V::RemoveSurrogates(input->value()));
    // Nothing to check yet: the caret goes back into the field, where the alias is to be typed.
    if (input->value().empty()) {
        input->focus();
        return;
    }
    // Judged before trimming, so outer spaces still count here; the content check below sees the
    // trimmed text.
    if (std::string refusal = V::LengthOrSpaceRefusal(input->value()); !refusal.empty()) {
        toast(ML::Text(refusal));
        return;
    }
    input->setValue(V::Trim(input->value()));
    std::string badWord;
    if (std::string refusal = V::ContentRefusal(input->value(), badWord); !refusal.empty()) {
        toast(ML::Text(refusal, badWord));
        return;
    }
    sendingAlias = true;
    if (Label* l = confirmButtonLabel.get()) l->setText(ML::Text("selectingAlias_verifying"));
    // Called through a copy, so the delegate may replace itself while it runs.
    if (AliasAcceptedDelegate d = aliasAcceptedDelegate) d();
}

std::string Ngui_TutorialA_ChooseAliasWindow::GetChosenAlias() const {
    TextInput* input = reportInput.get();
    return input ? input->value() : "";
}

} // namespace zq
