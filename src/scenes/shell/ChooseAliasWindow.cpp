#include "scenes/shell/ChooseAliasWindow.h"

#include "core/text/ML.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/TextInput.h"
#include "scenes/theme/Parts.h"
#include "shell/start/TextValidators.h"
#include "shell/ui/Ngui_TransparentPopupPanel.h"
#include "shell/ui/Ngui_TutorialA_ChooseAliasWindow.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"

namespace zq {

namespace {
using namespace Theme;

constexpr glm::vec2 kSize{640, 360};
constexpr float kTextY = 50;
constexpr float kInputY = -20;
constexpr float kButtonY = -100;
constexpr float kInputWidth = 460;
constexpr float kButtonWidth = 240;

// The guide's messages step back behind the veil while the window asks for the alias, as they do under a dialog,
// so that the window does not stand over bright text; they come back when it closes.
class MessagesStepBack : public Component {
protected:
    void onEnable() override {
        auto* panel = Engine::findObjectOfType<Ngui_TransparentPopupPanel>();
        messages_ = panel ? panel->object().getComponent<Widget>() : nullptr;
        if (Widget* m = messages_.get()) m->setAlpha(1 - Palette::kSceneDimAlpha);
    }
    void onDisable() override {
        if (Widget* m = messages_.get()) m->setAlpha(1);
        messages_ = {};
    }

private:
    Ref<Widget> messages_;
};
} // namespace

Ngui_TutorialA_ChooseAliasWindow& buildChooseAliasWindow(SceneObject& windows) {
    WindowPart w = window(windows, "ChooseAlias", ML::Text("selectAlias_title"), kSize);
    // A step of the tutorial that cannot be skipped.
    w.close.object->setActive(false);
    auto& alias = w.object->addComponent<Ngui_TutorialA_ChooseAliasWindow>();
    w.object->addComponent<MessagesStepBack>();

    Label& text = label(*w.object, "Text", ML::Text("selectAlias_text"), TextRole::Body);
    text.setColor(Palette::kSoftText);
    text.setOverflow(Label::Overflow::ResizeHeight);
    text.setSize({kInputWidth, 0});
    text.object().setLocalPosition({0, kTextY, 0});

    TextInputPart input = textInput(*w.object, "Alias", kInputWidth, ML::Text("selectAlias_placeholder"));
    input.object->setLocalPosition({0, kInputY, 0});
    input.object->addComponent<CustomAliasValidation>().input = input.input;
    alias.reportInput = input.input;

    ButtonPart confirm = button(*w.object, "Confirm", ML::Text("selectAlias_confirm"), ButtonKind::Primary,
                                {kButtonWidth, Shape::kButtonHeight});
    confirm.object->setLocalPosition({0, kButtonY, 0});
    alias.confirmButton = &sounding(confirm.object->addComponent<Ngui_Universal_DelegateButton>(), confirm.kind());
    alias.confirmButtonLabel = confirm.label;
    w.object->setActive(false);
    return alias;
}

} // namespace zq
