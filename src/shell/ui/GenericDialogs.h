#pragma once
// The dialogs through which the game asks and tells the player; one object of each per scene, held by its
// window manager and shown in its one dialog slot. Display fills the scene's object and shows it, replacing any
// dialog on screen. Every button first hides the dialog (unless the caller asked it to stay open), then runs
// the caller's callback, so that a callback may open the next dialog.
//
// The texts are kept here and shown on the labels that the scene's layout wires (any may be absent). The OK and
// yes/no dialogs take their clicks through the small button components below; the others point the callbacks of
// their delegate buttons at their ButtonPressed operations whenever they are shown.
#include <functional>
#include <string>

#include "platform/scene/Ref.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextInput.h"
#include "shell/ui/NguiWindowManager.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"

namespace zq {

class NetRequestException;

class Ngui_GenericOKDialog : public NguiDialog {
public:
    using ProcessOKButtonCallback = std::function<void()>;
    std::string title, text;
    Ref<Label> titleLabel, textLabel;
    ProcessOKButtonCallback okButtonCallback;
    bool hideWhenButtonPressed = true;

    static void Display(const std::string& title, const std::string& text, ProcessOKButtonCallback okButtonCallback,
                        bool closeWhenButtonPressed);
    static void Display2(const std::string& title, const std::string& text, ProcessOKButtonCallback okButtonCallback,
                         bool closeWhenButtonPressed) {
        Display(title, text, std::move(okButtonCallback), closeWhenButtonPressed);
    }
    // An empty title and the error's text; the exception's own text for an unknown error.
    static void DisplayException(const NetRequestException& exc, ProcessOKButtonCallback okButtonCallback);
    void OKButtonPressed();
};

class Ngui_GenericYesNoDialog : public NguiDialog {
public:
    using ProcessYesButtonCallback = std::function<void()>;
    using ProcessNoButtonCallback = std::function<void()>;
    static constexpr bool hideWhenAnyButtonPressed = true;
    std::string title, text, yesButtonText, noButtonText;
    Ref<Label> titleLabel, textLabel, yesButtonLabel, noButtonLabel;
    ProcessYesButtonCallback yesButtonCallback;
    ProcessNoButtonCallback noButtonCallback;
    // Runs once when the dialog goes without Yes or No pressed (the back key, another dialog in its place); set
    // after Display, which clears it.
    std::function<void()> closedWithoutAnswer;

    // Empty button texts become the translated "yes" and "no". hideWhenAnyButtonPressed has no effect.
    static void Display(const std::string& title, const std::string& text, ProcessYesButtonCallback yesButtonCallback,
                        ProcessNoButtonCallback noButtonCallback, bool hideWhenAnyButtonPressed = true,
                        const std::string& yesButtonText = "", const std::string& noButtonText = "");
    static void Display2(const std::string& title, const std::string& text, ProcessYesButtonCallback yes,
                         ProcessNoButtonCallback no, bool = false, const std::string& yesText = "",
                         const std::string& noText = "") {
        Display(title, text, std::move(yes), std::move(no), false, yesText, noText);
    }
    // Replace the callbacks of the scene's dialog without showing it.
    static void SetYesButtonCallback(ProcessYesButtonCallback cb);
    static void SetNoButtonCallback(ProcessNoButtonCallback cb);
    void ButtonPressed_Yes();
    void ButtonPressed_No();

protected:
    void onDisable() override;
};

class Ngui_Generic3WayDialog : public NguiDialog {
public:
    static constexpr bool hideWhenAnyButtonPressed = true;
    std::string title, text, button1Text, button2Text, button3Text;
    Ref<Ngui_Universal_DelegateButton> button1, button2, button3;
    Ref<Label> titleLabel, textLabel, button1Label, button2Label, button3Label;
    std::function<void()> button1Callback, button2Callback, button3Callback;

    static void Display(const std::string& title, const std::string& text, const std::string& button1Text,
                        const std::string& button2Text, const std::string& button3Text,
                        std::function<void()> button1Callback, std::function<void()> button2Callback,
                        std::function<void()> button3Callback);
    void ButtonPressed_Button1();
    void ButtonPressed_Button2();
    void ButtonPressed_Button3();
};

class Ngui_Generic2WayCancelableDialog : public NguiDialog {
public:
    static constexpr bool hideWhenAnyButtonPressed = true;
    std::string title, text, button1Text, button2Text;
    Ref<Ngui_Universal_DelegateButton> button1, button2, cancelButton;
    Ref<Label> titleLabel, textLabel, button1Label, button2Label;
    std::function<void()> button1Callback, button2Callback, cancelButtonCallback;

    // The last argument has no effect.
    static void Display(const std::string& title, const std::string& text, const std::string& button1Text,
                        const std::string& button2Text, std::function<void()> button1Callback,
                        std::function<void()> button2Callback, std::function<void()> cancelButtonCallback,
                        bool hideWhenAnyButtonPressed = true);
    void ButtonPressed_Button1();
    void ButtonPressed_Button2();
    void ButtonPressed_CancelButton();
};

class Ngui_Generic3WayCancelableDialog : public NguiDialog {
public:
    static constexpr bool hideWhenAnyButtonPressed = true;
    std::string title, text, button1Text, button2Text, button3Text;
    Ref<Ngui_Universal_DelegateButton> button1, button2, button3, cancelButton;
    Ref<Label> titleLabel, textLabel, button1Label, button2Label, button3Label;
    std::function<void()> button1Callback, button2Callback, button3Callback, cancelButtonCallback;

    static void Display(const std::string& title, const std::string& text, const std::string& button1Text,
                        const std::string& button2Text, const std::string& button3Text,
                        std::function<void()> button1Callback, std::function<void()> button2Callback,
                        std::function<void()> button3Callback, std::function<void()> cancelButtonCallback);
    void ButtonPressed_Button1();
    void ButtonPressed_Button2();
    void ButtonPressed_Button3();
    void ButtonPressed_CancelButton();
};

class Ngui_ValueInputDialog : public NguiDialog {
public:
    using ProcessOKButtonCallback = std::function<void(const std::string&)>;
    using ProcessCancelButtonCallback = std::function<void()>;
    std::string title;
    // The input's text (the wired field's when there is one) and its placeholder while empty.
    std::string input, hint;
    Ref<Label> titleLabel;
    Ref<TextInput> inputField;
    ProcessOKButtonCallback okButtonCallback;
    ProcessCancelButtonCallback cancelButtonCallback;
    bool hideWhenAnyButtonPressed = true;
    Ref<Ngui_Universal_DelegateButton> okButton, cancelButton;

    // With hideWhenAnyButtonPressed false the callbacks close the dialog themselves.
    static void Display(const std::string& title, const std::string& startValue,
                        ProcessOKButtonCallback okButtonCallback, ProcessCancelButtonCallback cancelButtonCallback,
                        bool hideWhenAnyButtonPressed, const std::string& hintValue);
    static void Display2(const std::string& title, const std::string& startValue, ProcessOKButtonCallback ok,
                         ProcessCancelButtonCallback cancel, bool hide, const std::string& hintValue) {
        Display(title, startValue, std::move(ok), std::move(cancel), hide, hintValue);
    }
    void ButtonPressed_OK();
    void ButtonPressed_Cancel();
};

class Ngui_NotEnoughCreditsDialog : public NguiDialog {
public:
    std::string text;
    Ref<Label> textLabel;
    Ref<Ngui_Universal_DelegateButton> buyButton, cancelButton;

    static void Display(int numberOfCreditsNeeded);
    // Opens the black market of the node shop.
    void ButtonPressed_Buy();
    void ButtonPressed_Cancel();
};

class Ngui_FollowUsOnFacebookDialog : public NguiDialog {
public:
    // Its callback is set by the layout; the dialog's other content is the layout's.
    Ref<Ngui_Universal_DelegateButton> cancelButton;
    static void Display();
    void ButtonPressed_CancelButton();
};

// The buttons of the OK and yes/no dialogs: a click of the toolkit's button on the same object presses the
// dialog's button.
class Ngui_GenericOKDialogButton : public Component {
public:
    Ref<Ngui_GenericOKDialog> okDialog;
    void OnClick();

protected:
    void onCreate() override;
};

class Ngui_GenericYesNoDialogButton_Yes : public Component {
public:
    Ref<Ngui_GenericYesNoDialog> yesNoDialog;
    void OnClick();

protected:
    void onCreate() override;
};

class Ngui_GenericYesNoDialogButton_No : public Component {
public:
    Ref<Ngui_GenericYesNoDialog> yesNoDialog;
    void OnClick();

protected:
    void onCreate() override;
};

} // namespace zq
