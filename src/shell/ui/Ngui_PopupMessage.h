#pragma once
// One popup message: an author in grey, a colon and a text, on a background that a click removes (unless its
// action keeps it). Made from the panel's message template.
#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class Label;
class Widget;
class Ngui_Universal_DelegateButton;

class Ngui_PopupMessage : public Component {
public:
    using MessageClickedDelegate = std::function<void()>;

    // What a click does besides removing the message; any other value acts as PAct_NONE.
    static constexpr int PAct_DONT_CLOSE = -1;
    static constexpr int PAct_NONE = 0;
    static constexpr int PAct_NEW_SKINS = 9;
    static constexpr int PAct_CHECK_FRIENDS = 10;
    // Identifiers of unlocked-mission messages start so, followed by the mission id.
    static constexpr const char* kUnlockedMissionPrefix = "mu";

    std::string author, text;
    int predefinedAction = PAct_NONE;
    Ref<Widget> mainAnchor;
    Ref<Label> textLabel;
    Ref<Widget> bg;
    // The background reaches this far above and below the text (units).
    float backgroundPadding = 0;
    Ref<Ngui_Universal_DelegateButton> button;
    // 1 for a new message, 2 or more for one restored from storage.
    int numTimesDisplayed = 1;
    // Game time at which the message became active.
    double timeDisplayed = 0;
    std::string specialMessageIdentifier;
    MessageClickedDelegate clickDelegate;

    double durationDisplayed() const;
    void SetContent(const std::string& author, const std::string& text, int predefinedAction,
                    MessageClickedDelegate clickDelegate, const std::string& specialMessageIdentifier);
    void ClickFunc();

protected:
    void onEnable() override;
};

} // namespace zq
