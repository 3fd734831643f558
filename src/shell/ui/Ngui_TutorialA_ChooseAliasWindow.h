#pragma once
// The first tutorial's window in which a new player chooses an alias. It checks the alias and hands it on; the
// tutorial sends it to the server.
#include <functional>
#include <string>

#include "platform/scene/Ref.h"
#include "shell/ui/NguiWindowManager.h"

namespace zq {

class Label;
class TextInput;
class Ngui_Universal_DelegateButton;

class Ngui_TutorialA_ChooseAliasWindow : public NguiWindow {
public:
    using AliasAcceptedDelegate = std::function<void()>;

    // The alias input.
    Ref<TextInput> reportInput;
    Ref<Ngui_Universal_DelegateButton> confirmButton;
    Ref<Label> confirmButtonLabel;
    // Set once an alias is accepted.
    bool sendingAlias = false;
    AliasAcceptedDelegate aliasAcceptedDelegate;

    void SetAliasAcceptedDelegate(AliasAcceptedDelegate d) { aliasAcceptedDelegate = std::move(d); }
    void ConfirmButton();
    std::string GetChosenAlias() const;

    // The caret stands in the alias field, ready for typing.
    void Show() override;

protected:
    void start() override;
};

} // namespace zq
