#pragma once
// One row of the chat list: the poster's rank, level, name and country, the text, and a button that reports
// another player's post. Rows fade in, stack by their bottom edges, and put a poster's name into the input when
// the name is tapped. The system row shows name and text on one line.
#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "services/chat/Ngui_Administration_ChatPanel.h"

namespace zq {

class Label;
class Ngui_Universal_DelegateButton;
class SceneObject;
class Sprite;
class Widget;

class Ngui_Admin_ChatPost : public Component {
public:
    static constexpr float fadeStepSeconds = 0.05f;
    static constexpr float fadeStep = 0.2f;
    // Units between the row and the sides of the list.
    static constexpr float sideInset = 16;
    static constexpr float textInset = 2;

    Ref<Sprite> posterRank;
    Ref<Label> posterName; // absent in the system row
    Ref<Ngui_Universal_DelegateButton> posterNamePseudoButton;
    Ref<Label> posterCountry;
    Ref<Ngui_Universal_DelegateButton> reportButton;
    Ref<Label> postText;
    Ref<Widget> thisWidget;
    std::shared_ptr<Ngui_Administration_ChatPanel::ChatPostDetails> postDetails;

    void Set(std::shared_ptr<Ngui_Administration_ChatPanel::ChatPostDetails> details, float fontSizeMultiplier);
    void Init();
    // The row's bottom edge in the space of the list's object.
    float GetLocalBotPos(const SceneObject& scrollView) const;
    Routine FadeIn();
    void ReportButtonFunc();
    void PosterNameClicked();
    // A post's text as a label shows it: the player's text as typed, the three currency characters as their icons.
    static std::string ShownText(const std::string& text);

protected:
    void onCreate() override;

private:
    float templateFontSize_ = 0;
};

} // namespace zq
