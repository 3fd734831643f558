#include "scenes/shell/ShellUi.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "core/protocol/ApplicationFocusMonitor.h"
#include "core/protocol/ConnectionProblemsIndication.h"
#include "core/protocol/ConnectionTester.h"
#include "core/state/ServerMaintenanceInfo.h"
#include "core/text/Hints.h"
#include "core/text/LocalizeUILabel.h"
#include "core/text/ML.h"
#include "core/util/BuildSettings.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiRoot.h"
#include "scenes/shell/FrameBesideMessages.h"
#include "scenes/theme/Parts.h"
#include "scenes/world/WorldWindows.h"
#include "shell/input/TouchTracker.h"
#include "shell/start/SceneInfo.h"
#include "shell/start/SceneTransitionEffect.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/NguiWindowManager.h"
#include "shell/ui/Ngui_GenericToastMessage.h"
#include "shell/ui/Ngui_TransparentPopupPanel.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "shell/ui/ProcessingIndicator.h"
#include "shell/ui/SmallControls.h"

namespace zq::ShellUi {

namespace {

using namespace Theme;

constexpr float kDialogButtonWidth = 180;
constexpr float kToastLift = 150; // above the bottom row of buttons
// The popup list, at the left under the head-up display and clear of the administration's two rows of buttons
// at the bottom left (their top at 183 from the bottom).
constexpr glm::vec2 kPopupArea{400, 320};
constexpr float kPopupTop = 200; // from the top of the safe area
constexpr float kPopupTextWidth = 360;
// On a narrow screen (4:3) the messages are narrower, so that a network has room beside them.
constexpr float kNarrowPopupTextWidth = 270;
float popupTextWidth() {
    return FrameBesideMessages::NarrowScreen() ? kNarrowPopupTextWidth : kPopupTextWidth;
}
constexpr int kSpinnerDots = 8;
constexpr float kSpinnerRadius = 26;
constexpr float kSpinnerDot = 12;
constexpr float kSpinnerTurnSeconds = 1;
constexpr glm::vec2 kWaitingPlate{120, 120};
constexpr float kInputWidth = 480;
// The status column at the top centre, under the head-up displays' top rows: the maintenance badge, and under it
// the connection-problem indicator.
constexpr float kStatusTop = 100; // from the top of the safe area
constexpr glm::vec2 kStatusPill{260, 36};
// A loading hint on the cover, above the bottom of the screen.
constexpr float kHintWidth = 900;
constexpr float kHintBottom = 56;
// The cover's sign that the next scene is on its way: the game's emblem over three dots that brighten in turn,
// slowly, in the middle of the screen. It is part of the cover's picture and comes and goes with it, so that the
// last frame before a scene is set up, and the first one after, show it: a set-up holds the screen still for as long
// as it takes.
constexpr float kLoadingEmblem = 56;
constexpr int kLoadingDots = 3;
constexpr float kLoadingDot = 10;
constexpr float kLoadingDotSpacing = 22;
constexpr float kLoadingDotsY = -52;
constexpr float kLoadingCycleSeconds = 1.8f;

SceneObject& child(SceneObject& parent, const std::string& name) {
    return Engine::createObject(name, &parent);
}

// Keeps a dialog laid out for the texts it was given (they arrive before it is shown): its buttons in one row,
// the primary one on the right and all of one width, or, when their texts do not fit side by side, one above
// the other at the dialog's width, the primary one on top.
class DialogLayout : public Component {
public:
    DialogLayout(DialogPart part, std::vector<ButtonPart> extra)
        : part_(part) {
        buttons_.push_back(part_.primary);
        if (part_.secondary.object) buttons_.push_back(part_.secondary);
        for (ButtonPart& b : extra)
            buttons_.push_back(b);
    }

protected:
    void onEnable() override { layout(); }
    void lateFrame() override {
        if (signature() != laidOut_) layout();
    }

private:
    std::string signature() const {
        std::string s = part_.title->text() + '\n' + part_.body->text();
        for (const ButtonPart& b : buttons_)
            s += '\n' + b.label->text();
        return s;
    }
    void layout() {
        laidOut_ = signature();
        auto n = static_cast<float>(buttons_.size());
        float room = Shape::kDialogWidth - 2 * Space::kLarge;
        float widest = 0;
        for (const ButtonPart& b : buttons_)
            widest = std::max(widest, b.label->textSize().x + 2 * Space::kLarge);
        float rowWidth = std::max(widest, std::min(kDialogButtonWidth, (room - (n - 1) * Space::kMedium) / n));
        bool row = n * rowWidth + (n - 1) * Space::kMedium <= room;
        for (ButtonPart& b : buttons_)
            b.setSize({row ? rowWidth : room, Shape::kButtonHeight});
        part_.layout();
        if (row) {
            glm::vec3 p = part_.primary.object->localPosition();
            float x = p.x + rowWidth * 0.5f;
            for (ButtonPart& b : buttons_) {
                b.object->setLocalPosition({x - rowWidth * 0.5f, p.y, p.z});
                x -= rowWidth + Space::kMedium;
            }
            return;
        }
        // The dialog grows downwards by the extra rows and stays centred.
        float step = Shape::kButtonHeight + Space::kMedium;
        float extra = (n - 1) * step;
        auto* area = part_.object->getComponent<Widget>();
        area->setSize(area->size() + glm::vec2(0, extra));
        for (Widget* w : {static_cast<Widget*>(part_.title), static_cast<Widget*>(part_.body)})
            w->object().setLocalPosition(w->object().localPosition() + glm::vec3(0, extra * 0.5f, 0));
        glm::vec3 bottom = part_.primary.object->localPosition() - glm::vec3(0, extra * 0.5f, 0);
        for (size_t i = 0; i < buttons_.size(); ++i) {
            float y = bottom.y + static_cast<float>(buttons_.size() - 1 - i) * step;
            buttons_[i].object->setLocalPosition({0, y, bottom.z});
        }
    }

    DialogPart part_;
    std::vector<ButtonPart> buttons_;
    std::string laidOut_;
};

// Dots on a circle whose brightness runs round, once a second of real time.
class Spinner : public Component {
public:
    std::vector<Ref<Sprite>> dots;

protected:
    void frame() override {
        auto t = static_cast<float>(std::fmod(Engine::realtimeSinceStartup() / kSpinnerTurnSeconds, 1.0));
        for (size_t i = 0; i < dots.size(); ++i) {
            float phase = std::fmod(t - static_cast<float>(i) / static_cast<float>(dots.size()) + 1.f, 1.f);
            if (Sprite* d = dots[i].get()) d->setAlpha(0.25f + 0.75f * (1 - phase));
        }
    }
};

// The cover's loading sign keeps its dots brightening in turn, a wave that runs through them once per cycle of real
// time.
class LoadingSign : public Component {
public:
    Ref<Sprite> emblemHalo;
    std::vector<Ref<Sprite>> dots;

protected:
    void frame() override {
        const auto now = static_cast<float>(Engine::realtimeSinceStartup());
        const float t = std::fmod(now / kLoadingCycleSeconds, 1.f);
        for (size_t i = 0; i < dots.size(); ++i) {
            const float phase = t - static_cast<float>(i) / static_cast<float>(dots.size() + 1);
            const float glow = 0.5f + 0.5f * std::cos(2 * std::numbers::pi_v<float> * phase);
            if (Sprite* d = dots[i].get()) d->setAlpha(0.25f + 0.75f * glow * glow);
        }
        if (Sprite* h = emblemHalo.get())
            h->setAlpha(0.35f + 0.25f * std::cos(2 * std::numbers::pi_v<float> * now / (2 * kLoadingCycleSeconds)));
    }
};

// The toast's plate follows its text.
class ToastFit : public Component {
public:
    explicit ToastFit(ToastPart p)
        : p_(p) {}

protected:
    void lateFrame() override {
        glm::vec2 want = p_.label->size() + glm::vec2(2 * Space::kLarge, 2 * Space::kMedium);
        if (p_.plate.area->size() != want) p_.plate.area->setSize(want);
        p_.label->object().setLocalPosition({0, want.y * 0.5f, 0});
    }

private:
    ToastPart p_;
};

UiRoot& root(const std::string& name) {
    auto& r = Engine::createObject(name).addComponent<UiRoot>();
    return r;
}

// The delegate button that a dialog points at its own button operations.
Ref<Ngui_Universal_DelegateButton> delegateOn(const ButtonPart& b) {
    return Ref<Ngui_Universal_DelegateButton>(
        &sounding(b.object->addComponent<Ngui_Universal_DelegateButton>(), b.kind()));
}

template <class D> D& dialogOn(DialogPart& part, std::vector<ButtonPart> extra = {}) {
    auto& d = part.object->addComponent<D>();
    part.object->addComponent<DialogLayout>(part, std::move(extra));
    return d;
}

// A third button, left of the other two.
ButtonPart thirdButton(DialogPart& part, const std::string& name) {
    ButtonPart b = button(*part.object, name, "", ButtonKind::Normal, {kDialogButtonWidth, Shape::kButtonHeight});
    return b;
}

void buildDialogs(NguiWindowManager& m, SceneObject& layer) {
    std::string ok = ML::Text("dialogChoice_ok"), cancel = ML::Text("dialogChoice_cancel");

    {
        DialogPart part = dialog(layer, "OKDialog", "", "", ok);
        auto& d = dialogOn<Ngui_GenericOKDialog>(part);
        d.titleLabel = part.title;
        d.textLabel = part.body;
        part.primary.object->addComponent<Ngui_GenericOKDialogButton>().okDialog = &d;
        m.okDialog_inspector = &d;
    }
    {
        DialogPart part = dialog(layer, "YesNoDialog", "", "", ok, cancel);
        auto& d = dialogOn<Ngui_GenericYesNoDialog>(part);
        d.titleLabel = part.title;
        d.textLabel = part.body;
        d.yesButtonLabel = part.primary.label;
        d.noButtonLabel = part.secondary.label;
        part.primary.object->addComponent<Ngui_GenericYesNoDialogButton_Yes>().yesNoDialog = &d;
        part.secondary.object->addComponent<Ngui_GenericYesNoDialogButton_No>().yesNoDialog = &d;
        m.yesNoDialog_inspector = &d;
    }
    {
        DialogPart part = dialog(layer, "ThreeWayDialog", "", "", ok, cancel);
        ButtonPart third = thirdButton(part, "Button3");
        auto& d = dialogOn<Ngui_Generic3WayDialog>(part, {third});
        d.titleLabel = part.title;
        d.textLabel = part.body;
        // The first choice is the primary one, on the right.
        d.button1Label = part.primary.label;
        d.button2Label = part.secondary.label;
        d.button3Label = third.label;
        d.button1 = delegateOn(part.primary);
        d.button2 = delegateOn(part.secondary);
        d.button3 = delegateOn(third);
        m.threeWayDialog_inspector = &d;
    }
    {
        DialogPart part = dialog(layer, "TwoWayCancelableDialog", "", "", ok, cancel);
        ButtonPart cancelButton = thirdButton(part, "Cancel2");
        cancelButton.setText(cancel);
        auto& d = dialogOn<Ngui_Generic2WayCancelableDialog>(part, {cancelButton});
        d.titleLabel = part.title;
        d.textLabel = part.body;
        d.button1Label = part.primary.label;
        d.button2Label = part.secondary.label;
        d.button1 = delegateOn(part.primary);
        d.button2 = delegateOn(part.secondary);
        d.cancelButton = delegateOn(cancelButton);
        m.twoWayCancelableDialog_inspector = &d;
    }
    {
        DialogPart part = dialog(layer, "ThreeWayCancelableDialog", "", "", ok, cancel);
        ButtonPart third = thirdButton(part, "Button3");
        ButtonPart cancelButton = thirdButton(part, "Cancel2");
        cancelButton.setText(cancel);
        auto& d = dialogOn<Ngui_Generic3WayCancelableDialog>(part, {third, cancelButton});
        d.titleLabel = part.title;
        d.textLabel = part.body;
        d.button1Label = part.primary.label;
        d.button2Label = part.secondary.label;
        d.button3Label = third.label;
        d.button1 = delegateOn(part.primary);
        d.button2 = delegateOn(part.secondary);
        d.button3 = delegateOn(third);
        d.cancelButton = delegateOn(cancelButton);
        m.threeWayCancelableDialog_inspector = &d;
    }
    {
        DialogPart part = dialog(layer, "ValueInputDialog", "", " ", ok, cancel);
        TextInputPart input = textInput(*part.object, "Input", kInputWidth, "");
        input.object->setParent(&part.body->object());
        input.object->setLocalPosition({0, -Shape::kButtonHeight * 0.5f, 0});
        part.body->setHeight(Shape::kButtonHeight);
        part.body->setOverflow(Label::Overflow::Clamp);
        auto& d = dialogOn<Ngui_ValueInputDialog>(part);
        d.titleLabel = part.title;
        d.inputField = input.input;
        d.okButton = delegateOn(part.primary);
        d.cancelButton = delegateOn(part.secondary);
        // Enter in the field answers as OK does.
        input.input->submitted().connectForever([ref = Ref<Ngui_ValueInputDialog>(&d)](const std::string&) {
            if (ref && ref->object().activeInHierarchy()) ref->ButtonPressed_OK();
        });
        m.valueInputDialog_inspector = &d;
    }
    {
        DialogPart part = dialog(layer, "NotEnoughCreditsDialog", "", "", ML::Text("dialogChoice_buyCredits"), cancel);
        part.title->setText(ML::Text("dialog_notEnoughCredits_title"));
        auto& d = dialogOn<Ngui_NotEnoughCreditsDialog>(part);
        d.textLabel = part.body;
        d.buyButton = delegateOn(part.primary);
        d.cancelButton = delegateOn(part.secondary);
        m.notEnoughCreditsDialog_inspector = &d;
    }
    {
        // A notice with nothing to call off: its OK reads as the player's answer to it. Beside it, the game's page
        // opens in the browser, and the notice closes as well.
        DialogPart part =
            dialog(layer, "FollowUsDialog", ML::Text("dialog_followUs_title"), ML::Text("dialog_followUs_text"), ok);
        ButtonPart follow = thirdButton(part, "Follow");
        follow.label->setText(ML::Text("dialog_followUs_follow"));
        auto& d = dialogOn<Ngui_FollowUsOnFacebookDialog>(part, {follow});
        d.cancelButton = delegateOn(part.primary);
        Ref<Ngui_FollowUsOnFacebookDialog> ref(&d);
        d.cancelButton->SetOnClickDelegate([ref] {
            if (auto* x = ref.get()) x->ButtonPressed_CancelButton();
        });
        follow.object->addComponent<Ngui_OpenURLButton>().targetUrl = BuildSettings::gamePageUrl;
        follow.button->clicked().connectForever([ref] {
            if (auto* x = ref.get()) x->ButtonPressed_CancelButton();
        });
        m.followUsOnFacebookDialog_inspector = &d;
    }
}

void buildToast(NguiWindowManager& m, SceneObject& layer) {
    // A point at the bottom centre of the safe area, lifted over the bottom row of buttons; the toast stands on it.
    SceneObject& area = child(layer, "ToastArea");
    auto& point = area.addComponent<Widget>();
    point.setAnchorToSafeArea(true);
    point.setAnchors({0.5f, 0}, {0.5f, 0}, {0, kToastLift}, {0, kToastLift});
    ToastPart part = toast(area, "Toast");
    part.plate.area->setPivot({0.5f, 0});
    auto& t = part.object->addComponent<Ngui_GenericToastMessage>();
    t.textLabel = part.label;
    t.administrationColor = t.worldColor = t.fightColor = t.countrySelectColor = Palette::kText;
    part.object->addComponent<ToastFit>(part);
    m.toastMessage_inspector = &t;
}

SceneObject& popupTemplate(SceneObject* parent) {
    SceneObject& o = Engine::createObject("Message", parent);
    auto& msg = o.addComponent<Ngui_PopupMessage>();
    const float textWidth = popupTextWidth();
    PanelPart plate = panel(o, "Bg", {textWidth + 2 * Space::kMedium, 40});
    plate.area->setPivot({0, 1});
    plate.area->setRaycastTarget(true);
    // The list clips its messages, and a clipped shadow reads as a hard dark box around them.
    if (SceneObject* shadow = plate.object->findChild("Shadow")) shadow->setActive(false);
    auto& l = label(o, "Text", "", TextRole::Body);
    l.setPivot({0, 1});
    l.setOverflow(Label::Overflow::ResizeHeight);
    l.setAlign(TextAlign::Left);
    l.setSize({textWidth, 0});
    l.object().setLocalPosition({Space::kMedium, -Space::kSmall, 0});
    plate.object->addComponent<Button>();
    plate.object->addComponent<DragScrollView>();
    auto& delegate = sounding(plate.object->addComponent<Ngui_Universal_DelegateButton>());
    msg.bg = plate.area;
    msg.mainAnchor = plate.area;
    msg.textLabel = &l;
    msg.button = &delegate;
    msg.backgroundPadding = Space::kSmall;
    return o;
}

Ngui_TransparentPopupPanel& buildPopups(SceneObject& layer) {
    SceneObject& holder = child(layer, "Popups");
    auto& area = holder.addComponent<Widget>();
    area.setAnchorToSafeArea(true);
    area.setPivot({0, 1});
    const float width = kPopupArea.x - kPopupTextWidth + popupTextWidth();
    area.setAnchors({0, Space::kMargin}, {0, Space::kMargin + width}, {1, -kPopupTop - kPopupArea.y}, {1, -kPopupTop});
    SceneObject& viewObject = child(holder, "View");
    auto& view = viewObject.addComponent<ScrollView>();
    // The origin at the bottom of the visible area: the list scrolls so that the newest message ends there.
    view.setPivot({0, 0});
    view.setAnchors({0, 0}, {1, 0}, {0, 0}, {1, 0});
    view.setRestrictWithinBounds(false);
    auto& highlight = Engine::createObject("Highlight", &viewObject).addComponent<Sprite>();
    highlight.setSprite(SpriteName::kButtonHalo);
    highlight.setType(Sprite::Type::Sliced);
    highlight.setDepth(-1);
    auto& panelComponent = holder.addComponent<Ngui_TransparentPopupPanel>();
    panelComponent.scrollView = &view;
    panelComponent.newMessageHighlight = &highlight;
    panelComponent.chatMessagePrefab = popupTemplate;
    panelComponent.messagesSpacing = Space::kSmall;
    panelComponent.newMessageSound = "UI_Message";
    highlight.object().setActive(false);
    return panelComponent;
}

ProcessingIndicator& buildWaiting(SceneObject& layer) {
    SceneObject& holder = child(layer, "Waiting");
    holder.addComponent<Widget>().anchorFill();
    auto& indicator = holder.addComponent<ProcessingIndicator>();
    SceneObject& shown = child(holder, "Shown");
    dimmer(shown, "Veil", Palette::kDimmedAlpha);
    PanelPart plate = panel(shown, "Plate", kWaitingPlate);
    auto& spinner = plate.object->addComponent<Spinner>();
    for (int i = 0; i < kSpinnerDots; ++i) {
        float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSpinnerDots;
        auto& dot = Engine::createObject("Dot" + std::to_string(i), plate.object).addComponent<Sprite>();
        dot.setSprite(SpriteName::kDiscPrimary);
        dot.setSize({kSpinnerDot, kSpinnerDot});
        dot.object().setLocalPosition({std::sin(a) * kSpinnerRadius, std::cos(a) * kSpinnerRadius, 0});
        spinner.dots.emplace_back(&dot);
    }
    indicator.HideIndicator();
    return indicator;
}

// A flat plate of the status column, with an icon at its left and a caption beside it; it takes no touch.
PanelPart statusPill(SceneObject& parent, const std::string& name, const std::string& iconName, glm::vec4 iconColor,
                     const std::string& captionTerm) {
    PanelPart plate = panel(parent, name, kStatusPill);
    plate.area->setRaycastTarget(false);
    Label& glyph = icon(*plate.object, "Icon", iconName, Type::kIconSmall, iconColor);
    glyph.object().setLocalPosition({-kStatusPill.x / 2 + Space::kMedium + Type::kIconSmall / 2, 0, 0});
    Label& caption = label(*plate.object, "Caption", "", TextRole::Body);
    caption.object().addComponent<LocalizeUILabel>().term = captionTerm;
    caption.setPivot({0, 0.5f});
    caption.object().setLocalPosition({-kStatusPill.x / 2 + Space::kMedium + Type::kIconSmall + Space::kSmall, 0, 0});
    return plate;
}

// A component whose fields the scene sets before it is created, as a scene editor does: its object is made
// inactive, the component added and wired, and the object switched on.
template <class C, class Wire> C& wiredBeforeCreate(SceneObject& o, Wire wire) {
    o.setActive(false);
    C& c = o.addComponent<C>();
    wire(c);
    o.setActive(true);
    return c;
}

// Stacks the status column's plates that show from its top down, so that one alone stands at the top.
class StatusColumn : public Component {
public:
    // Each holder with the plate that shows in it.
    std::vector<std::pair<Ref<SceneObject>, Ref<SceneObject>>> rows;

protected:
    void lateFrame() override {
        float y = 0;
        for (auto& [holder, plate] : rows) {
            if (!holder || !plate) continue;
            holder->setLocalPosition({0, y, 0});
            if (plate->activeSelf()) y -= kStatusPill.y + Space::kSmall;
        }
    }
};

void anchorStatus(Widget& area, float top) {
    area.setAnchors({0.5f, -kStatusPill.x / 2}, {0.5f, kStatusPill.x / 2}, {1, -top - kStatusPill.y}, {1, -top});
}

SceneObject& buildStatus(SceneObject& layer) {
    SceneObject& column = child(layer, "Status");
    auto& area = column.addComponent<Widget>();
    area.setAnchorToSafeArea(true);
    anchorStatus(area, kStatusTop);

    // The countdown to a planned maintenance, from five minutes before it.
    SceneObject& maintenance = child(column, "Maintenance");
    maintenance.addComponent<Widget>();
    PanelPart badge = statusPill(maintenance, "Badge", "construction", Palette::kGold, "serverMaintenance_badge");
    Label& countdown = label(*badge.object, "Time", "", TextRole::Value);
    countdown.setFontSize(Type::kBody);
    countdown.setColor(Palette::kGold);
    countdown.setPivot({1, 0.5f});
    countdown.object().setLocalPosition({kStatusPill.x / 2 - Space::kMedium, 0, 0});
    badge.object->setActive(false);
    auto& info = maintenance.addComponent<ServerMaintenanceInfo>();
    info.timerObject = badge.object;
    info.timerLabel = &countdown;

    // Waiting for the server longer than it should take.
    SceneObject& connection = child(column, "ConnectionProblems");
    auto& fade = connection.addComponent<Widget>();
    PanelPart waiting =
        statusPill(connection, "Shown", "wifi_off", Palette::kAccentLight, "connectionProblems_waiting");
    wiredBeforeCreate<ConnectionProblemsIndication>(connection, [&](ConnectionProblemsIndication& c) {
        c.alphaControlledWidget = &fade;
        c.children = {Ref<SceneObject>(waiting.object)};
    });
    fade.setAlpha(0);
    column.addComponent<StatusColumn>().rows = {{Ref<SceneObject>(&maintenance), Ref<SceneObject>(badge.object)},
                                                {Ref<SceneObject>(&connection), Ref<SceneObject>(waiting.object)}};
    return column;
}

// A hint on the cover: the loading screen shows it while the scene goes and the next one comes.
void buildCoverHint(SceneObject& cover) {
    Widget& a = area(cover, "HintArea", {0.5f, 0}, {kHintWidth, Type::kBody * 3}, {0, kHintBottom});
    Label& hint = label(a.object(), "Hint", "", TextRole::Body);
    hint.setColor(Palette::kSoftText);
    hint.setOverflow(Label::Overflow::ResizeHeight);
    hint.setSize({kHintWidth, 0});
    a.object().addComponent<Hints>().hintLabel = &hint;
}

// The sign stands on the cover's picture and shows at its opacity.
void buildLoadingSign(SceneObject& picture) {
    SceneObject& o = child(picture, "Loading");
    o.addComponent<Widget>();
    auto& halo = child(o, "Halo").addComponent<Sprite>();
    halo.setSprite(SpriteName::kDiscHalo);
    halo.setSize(glm::vec2(2.4f * kLoadingEmblem));
    halo.setColor(Palette::kAccent);
    halo.setRaycastTarget(false);
    Label& emblem = icon(o, "Emblem", "hub", kLoadingEmblem, Palette::kAccentLight);
    emblem.object().setLocalPosition({0, 0, 0});
    auto& look = o.addComponent<LoadingSign>();
    look.emblemHalo = &halo;
    for (int i = 0; i < kLoadingDots; ++i) {
        auto& dot = child(o, "Dot" + std::to_string(i)).addComponent<Sprite>();
        dot.setSprite(SpriteName::kDiscPrimary);
        dot.setSize({kLoadingDot, kLoadingDot});
        dot.setColor(Palette::kAccent);
        dot.setRaycastTarget(false);
        const float x = (static_cast<float>(i) - static_cast<float>(kLoadingDots - 1) / 2) * kLoadingDotSpacing;
        dot.object().setLocalPosition({x, kLoadingDotsY, 0});
        look.dots.emplace_back(&dot);
    }
}

} // namespace

Handles build(SceneInfo* sceneInfo) {
    Theme::install();
    Handles h;
    // The scene's one touch tracker: its gestures are read by the scene's controller, camera and taps.
    Engine::createObject("Input").addComponent<TouchTracker>();
    SceneObject& windowsRoot = root("WindowLayer").object();
    auto& manager = windowsRoot.addComponent<NguiWindowManager>();
    h.manager = &manager;

    Sprite& windowVeil = dimmer(windowsRoot, "WindowVeil");
    manager.outerWindowClickArea = &windowVeil.object();
    // The messages stay bright beside an open window, and the window stands over them where the two meet.
    h.popups = &buildPopups(windowsRoot);
    h.windows = &child(windowsRoot, "Windows");
    h.windows->addComponent<Widget>().anchorFill();

    SceneObject& coverRoot = root("CoverLayer").object();
    SceneObject& coverObject = child(coverRoot, "Cover");
    // The cover's picture: the backdrop at the cover's opacity, taking every touch while any of it shows.
    Sprite& picture = backdrop(coverObject);
    picture.object().setActive(false);
    auto& cover = coverObject.addComponent<SceneTransitionEffect>();
    cover.targetWidget = &picture;
    h.cover = &cover;
    if (sceneInfo) {
        sceneInfo->sceneTransitionEffect = &cover;
        sceneInfo->hideSceneSound = "UI_CoverClose";
        sceneInfo->revealSceneSound = "UI_CoverOpen";
        buildCoverHint(picture.object());
        buildLoadingSign(picture.object());
    }

    SceneObject& overRoot = root("OverCoverLayer").object();
    h.overCover = &child(overRoot, "Windows");
    h.overCover->addComponent<Widget>().anchorFill();
    WorldWindows::buildFinishedGoals(*h.overCover);
    if (sceneInfo) {
        // The watchdogs of a game scene: time away from the game and the server's connection, and what they
        // show, above the cover, so that a load that waits for the server says so.
        SceneObject& watchdogs = child(overRoot, "Watchdogs");
        watchdogs.addComponent<ApplicationFocusMonitor>();
        watchdogs.addComponent<ConnectionTester>();
        h.status = &buildStatus(overRoot);
    }
    // Every dialog stands above the cover: the OK dialog that tells why the game goes back to the start must be
    // read and answered while the scene is covered.
    Sprite& dialogVeil = dimmer(overRoot, "DialogVeil", Palette::kSceneDimAlpha);
    manager.outerDialogClickArea = &dialogVeil.object();
    SceneObject& dialogs = child(overRoot, "Dialogs");
    dialogs.addComponent<Widget>().anchorFill();
    buildDialogs(manager, dialogs);
    // A toast tells about what the player just did, in a dialog too: it stands over the dialogs and their veil.
    buildToast(manager, overRoot);
    h.waiting = &buildWaiting(overRoot);
    return h;
}

void placeStatus(const Handles& h, float top) {
    if (h.status) anchorStatus(*h.status->getComponent<Widget>(), top);
}

} // namespace zq::ShellUi
