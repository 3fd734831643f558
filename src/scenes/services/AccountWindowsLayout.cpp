/*
 * Builds the account windows of the world scene's window layer: options, team, the three
 * device-linking windows, language choice and email subscription. Each builder makes a framed
 * window, lays out its controls at fixed offsets from the middle, attaches the window's component
 * and hands it references to the controls it works with. The finished window is left hidden and
 * stored in NetWorldControls, or returned to a caller that stores it. Clicks run through a
 * delegate component on the button, whose action is set here for plain navigation and otherwise
 * left to the window that receives the delegate.
 */
#include "scenes/services/AccountWindowsLayout.h"

#include "core/text/LocalizeUILabel.h"
#include "core/text/ML.h"
#include "platform/scene/Engine.h"
#include "platform/storage/LocalisationStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextInput.h"
#include "scenes/theme/Parts.h"
#include "services/account/Ngui_World_CrossPlatformConnectWindows.h"
#include "services/account/Ngui_World_EmailSubscribeWindow.h"
#include "services/account/Ngui_World_OptionsWindow.h"
#include "shell/ui/Ngui_SelectLanguageWindow.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "shell/ui/ProcessingIndicator.h"
#include "shell/ui/SmallControls.h"
#include "world/NetWorldControls.h"

namespace zq {

using namespace Theme;

namespace {
// Widths and heights of the window frames. The offsets in the builders are worked out by hand
// against these, so changing a size means checking the positions in its window too.
constexpr glm::vec2 optionsSize{820, 600}, smallSize{620, 420}, teamSize{620, 320}, languageSize{520, 360};
// The options' rows: captions from the left edge, every control the same width in one column at the right.
constexpr float rowHeight = 64;
constexpr float captionLeft = -350;
// Centre of the control column, not its edge: with a width of 320 the controls reach from 10 to
// 330, inside the 410 that half the options window measures.
constexpr float controlColumn = 170;
constexpr float controlWidth = 320;
constexpr float controlHeight = 52;
constexpr float switchGap = 10;
constexpr float indicatorSize = 14;
// The instructions of the small windows, as wide as their frame allows.
constexpr float textWidth = smallSize.x - 60;
constexpr const char* blockedFace = "button_long_gray";

void place(SceneObject& o, float x, float y) {
    o.setLocalPosition({x, y, 0});
}
// The label starts empty and carries its term in a LocalizeUILabel component. Button captions
// differ: they get the finished string from ML::Text while the window is being built.
Label& termLabel(SceneObject& parent, const std::string& name, const std::string& term, TextRole role) {
    Label& l = label(parent, name, "", role);
    l.object().addComponent<LocalizeUILabel>().term = term;
    return l;
}
// Bridges the button's click signal to a delegate component on the same object. Call it once for
// each button, because every call connects another handler and a click would then run more than
// once.
Ngui_Universal_DelegateButton& delegateOn(ButtonPart& b) {
    auto& d = sounding(b.object->addComponent<Ngui_Universal_DelegateButton>(), b.kind());
    // The connection has no handle to cut it, so the handler holds a checked reference and does
    // nothing once the component is gone.
    Ref<Ngui_Universal_DelegateButton> ref(&d);
    b.button->clicked().connectForever([ref] {
        if (ref) ref->OnClick();
    });
    return d;
}
// A window of the world scene's window layer, closed by its own button.
WindowPart worldWindow(SceneObject& windows, const std::string& name, const std::string& titleTerm, glm::vec2 size) {
    // The title is passed empty because its text comes from the term attached on the next line.
    WindowPart w = window(windows, name, "", size);
    w.title->object().addComponent<LocalizeUILabel>().term = titleTerm;
    w.close.button->object().addComponent<Ngui_HideActiveWindow>();
    return w;
}
// A caption at the left of a row of a window's content.
void rowCaption(SceneObject& content, const std::string& name, const std::string& term, float y) {
    Label& l = termLabel(content, name, term, TextRole::Body);
    l.setColor(Palette::kSoftText);
    // With the pivot at the left edge and half height, captions of any length start at the same x
    // and stay level with their control.
    l.setPivot({0, 0.5f});
    place(l.object(), captionLeft, y);
}
// Makes a spinner that starts hidden. The caller must give the returned indicator to its window,
// which decides when to show it.
ProcessingIndicator& waiting(SceneObject& parent, float y) {
    auto& o = Engine::createObject("Waiting", &parent);
    o.addComponent<Widget>();
    place(o, 0, y);
    auto& indicator = o.addComponent<ProcessingIndicator>();
    icon(o, "Spinner", "autorenew", Type::kTitle, Palette::kAccentLight);
    indicator.HideIndicator();
    return indicator;
}

// Works down the window with one running y: rows stand at 200, 136, 72, 8, -56 and -120, and then
// the two wide buttons. Every row must lower y after placing its last control, or the next row
// lands on top of it.
void buildOptions(SceneObject& windows, NetWorldControls& c) {
    WindowPart w = worldWindow(windows, "Options", "ui_options_title", optionsSize);
    // Made hidden, so that leaving it stores only what the player set.
    w.object->setActive(false);
    auto& win = w.object->addComponent<Ngui_World_OptionsWindow>();
    // A finished or unavailable action shows the theme's blocked face, which keeps its white text readable.
    win.disabledButtonBackground = blockedFace;
    SceneObject& content = *w.content;
    float y = optionsSize.y / 2 - 100;

    rowCaption(content, "SoundsCaption", "ui_options_sounds", y);
    SliderPart sounds = slider(content, "Sounds", controlWidth, 0.7f);
    place(*sounds.object, controlColumn, y);
    win.soundsVolumeSlider = sounds.slider;
    y -= rowHeight;
    rowCaption(content, "MusicCaption", "ui_options_music", y);
    SliderPart music = slider(content, "Music", controlWidth, 0.7f);
    place(*music.object, controlColumn, y);
    win.musicVolumeSlider = music.slider;
    Ref<Ngui_World_OptionsWindow> ref(&win);
    // Connected after the sliders were made with 0.7, so that starting value never reaches these
    // handlers. The new value is dropped: the window gets a bare call and has the sliders in its
    // own fields, which are set above.
    sounds.slider->changed().connectForever([ref](float) {
        if (ref) ref->SoundsVolumeChanged();
    });
    music.slider->changed().connectForever([ref](float) {
        if (ref) ref->MusicVolumeChanged();
    });
    y -= rowHeight;

    rowCaption(content, "AliasCaption", "ui_options_alias", y);
    ButtonPart alias = button(content, "Alias", ML::Text("ui_options_name_change"), ButtonKind::Normal,
                              {controlWidth, controlHeight}, "edit");
    place(*alias.object, controlColumn, y);
    win.nameChangeButton = &delegateOn(alias);
    y -= rowHeight;

    rowCaption(content, "NotificationsCaption", "ui_options_notifications", y);
    // Two switches and their gap fill the control column exactly: (320 - 10) / 2 gives 155 each.
    constexpr float switchWidth = (controlWidth - switchGap) / 2;
    // Makes one switch with its dot, writes the dot into the window field passed in and returns
    // the delegate for the other field. It reads y by reference, so both calls must come before y
    // moves to the next row.
    auto indicated = [&](const std::string& name, const std::string& term, float x, Ref<Sprite>& indicator) {
        ButtonPart b = button(content, name, ML::Text(term), ButtonKind::Normal, {switchWidth, controlHeight});
        place(*b.object, x, y);
        // The dot hangs on the button's face when there is one, otherwise on the button itself.
        auto& dot = Engine::createObject("Indicator", b.face ? &b.face->object() : b.object).addComponent<Sprite>();
        dot.setSprite(SpriteName::kDiscPrimary);
        dot.setSize({indicatorSize, indicatorSize});
        // Measured from the button's middle: -77.5 + 24 puts the dot at -53.5, near the left end.
        place(dot.object(), -switchWidth / 2 + 24, 0);
        indicator = &dot;
        return &delegateOn(b);
    };
    // The centres lie 82.5 either side of the column, at 87.5 and 252.5, so the pair covers 10 to
    // 330 like the single controls above.
    win.enableNotifications = indicated("NotificationsOn", "ui_options_on",
                                        controlColumn - (switchWidth + switchGap) / 2, win.notificationsEnabled);
    win.disableNotifications = indicated("NotificationsOff", "ui_options_off",
                                         controlColumn + (switchWidth + switchGap) / 2, win.notificationsDisabled);
    y -= rowHeight;

    // This caption has no term and starts empty; the window receives the label itself, as it does
    // for the captions of the link button.
    Label& service = label(content, "PlatformService", "", TextRole::Body);
    service.setColor(Palette::kSoftText);
    service.setPivot({0, 0.5f});
    place(service.object(), captionLeft, y);
    win.platformServiceName = &service;
    ButtonPart link = button(content, "Link", "", ButtonKind::Normal, {controlWidth, controlHeight});
    place(*link.object, controlColumn, y);
    // The service's mark stands inside the button, at its left.
    Label& serviceIcon = icon(*link.object, "PlatformIcon", "sports_esports", Type::kIconSmall, Palette::kAccentLight);
    place(serviceIcon.object(), -controlWidth / 2 + 30, 0);
    // The window gets the icon's whole object here, not its label.
    win.googleServicesIco = &serviceIcon.object();
    win.linkPlatformServiceButton = &delegateOn(link);
    win.linkPlatformServiceButtonBckg = link.face;
    win.platformServiceLinkedStatusLabel_google = link.label;
    Label& otherStatus = label(content, "LinkStatusOther", "", TextRole::Caption);
    // A small line squeezed between two rows: at -90 it sits between the bottom of the link button
    // at -82 and the top of the next button at -94. Changing the row height or control height
    // closes or widens that gap.
    place(otherStatus.object(), controlColumn, y - 34);
    win.platformServiceLinkedStatusLabel_nongoogle = &otherStatus;
    y -= rowHeight;

    rowCaption(content, "CrossPlatformCaption", "optionsWindow_crossPlatform", y);
    ButtonPart cp = button(content, "CrossPlatform", "", ButtonKind::Normal, {controlWidth, controlHeight});
    place(*cp.object, controlColumn, y);
    win.crossPlatformConnectButton = &delegateOn(cp);
    win.crossPlatformConnectButtonBckg = cp.face;
    win.crossPlatformConnectStatusLabel = cp.label;
    // The extra space sets the bottom pair of buttons apart from the settings rows.
    y -= rowHeight + Space::kMedium;

    ButtonPart team = button(content, "Team", ML::Text("ui_options_team"), ButtonKind::Normal, {220, 56}, "groups");
    place(*team.object, -130, y);
    win.teamWindowButton = &delegateOn(team);
    ButtonPart language =
        button(content, "Language", ML::Text("ui_options_language"), ButtonKind::Normal, {220, 56}, "translate");
    place(*language.object, 130, y);
    // The action is fixed here, so the options window needs no field for this button. The lambda
    // captures nothing and cannot outlive anything it uses.
    delegateOn(language).SetOnClickDelegate(
        [] { NguiWindowManager::ShowWindow(NguiWindowType::World_SelectLanguage, false); });
    w.object->setActive(false);
    c.optionsWindow = &win;
}

// Uses the plain NguiWindow component, since nothing in this window needs handling beyond its
// close button.
void buildTeam(SceneObject& windows, NetWorldControls& c) {
    // A few lines of thanks: the window keeps to their height.
    WindowPart w = worldWindow(windows, "Team", "ui_team_title", teamSize);
    auto& win = w.object->addComponent<NguiWindow>();
    Label& mark = icon(*w.content, "Mark", "groups", Type::kTimer, Palette::kAccentLight);
    place(mark.object(), 0, 36);
    Label& text = termLabel(*w.content, "Text", "ui_team_text", TextRole::Body);
    // The width stays at 560 while the height follows the text, so a longer translation takes more
    // lines instead of running past the frame.
    text.setOverflow(Label::Overflow::ResizeHeight);
    text.setSize({textWidth, 120});
    place(text.object(), 0, -40);
    w.object->setActive(false);
    c.teamWindow = &win;
}

// Builds the choice window and the two it leads to. The choice buttons name their targets by
// window type, so the order in which the three are built does not matter to them.
void buildCrossPlatform(SceneObject& windows, NetWorldControls& c) {
    {
        WindowPart w = worldWindow(windows, "CrossPlatformSelect", "crossPlatform_select_title", smallSize);
        auto& win = w.object->addComponent<NguiWindow>();
        Label& text = termLabel(*w.content, "Text", "crossPlatform_select_text", TextRole::Body);
        text.setOverflow(Label::Overflow::ResizeHeight);
        text.setSize({textWidth, 100});
        place(text.object(), 0, 70);
        ButtonPart oldDevice = button(*w.content, "OldDevice", ML::Text("crossPlatform_select_oldDevice"),
                                      ButtonKind::Normal, {250, 64}, "upload");
        place(*oldDevice.object, -135, -60);
        delegateOn(oldDevice).SetOnClickDelegate(
            [] { NguiWindowManager::ShowWindow(NguiWindowType::World_CrossPlatformConnect_OldDevice, false); });
        ButtonPart newDevice = button(*w.content, "NewDevice", ML::Text("crossPlatform_select_newDevice"),
                                      ButtonKind::Primary, {250, 64}, "download");
        place(*newDevice.object, 135, -60);
        delegateOn(newDevice).SetOnClickDelegate(
            [] { NguiWindowManager::ShowWindow(NguiWindowType::World_CrossPlatformConnect_NewDevice, false); });
        w.object->setActive(false);
        c.crossPlatformConnectWindow_Select = &win;
    }
    {
        WindowPart w = worldWindow(windows, "CrossPlatformOld", "crossPlatform_oldDevice_title", smallSize);
        // The waiting text and the instructions are separate groups, so the window can switch each
        // as a whole.
        SceneObject& processing = Engine::createObject("Processing", w.content);
        processing.addComponent<Widget>();
        Label& asking = termLabel(processing, "Text", "crossPlatform_oldDevice_requesting", TextRole::Body);
        place(asking.object(), 0, 40);
        ProcessingIndicator& indicator = waiting(processing, -30);
        SceneObject& instructions = Engine::createObject("Instructions", w.content);
        instructions.addComponent<Widget>();
        Label& how = termLabel(instructions, "Text", "crossPlatform_oldDevice_instructions", TextRole::Body);
        how.setOverflow(Label::Overflow::ResizeHeight);
        how.setSize({textWidth, 80});
        place(how.object(), 0, 90);
        // The code and the time hang on the content directly, outside both groups: hiding the
        // instructions leaves them visible, and the window has to handle them through their own
        // fields.
        Label& code = label(*w.content, "Code", "", TextRole::Timer);
        // The code is shown character by character, with nothing in it taken as formatting.
        code.setMarkup(false);
        place(code.object(), 0, 0);
        Label& time = label(*w.content, "Time", "", TextRole::Value);
        time.setColor(Palette::kSoftText);
        place(time.object(), 0, -70);
        w.object->setActive(false);
        // Attached while the object is already hidden; its fields are filled before anything can
        // show the window.
        auto& win = w.object->addComponent<Ngui_World_CrossPlatformConnectWindow_OldDevice>();
        win.processingContent = &processing;
        win.processingIndicator = &indicator;
        win.instructionsContent = &instructions;
        win.cpCodeLabel = &code;
        win.remainingTimeLabel = &time;
        c.crossPlatformConnectWindow_OldDevice = &win;
    }
    c.crossPlatformConnectWindow_NewDevice = &buildCrossPlatformNewDeviceWindow(windows);
}

void buildLanguage(SceneObject& windows, NetWorldControls& c) {
    c.selectLanguageWindow = &buildSelectLanguageWindow(windows);
}

// Three buttons of 170 stand at -185, 0 and 185, leaving 15 between neighbours. The spinner at -30
// falls between the address field and the button row.
void buildEmail(SceneObject& windows, NetWorldControls& c) {
    WindowPart w = worldWindow(windows, "EmailSubscribe", "email_subscribe_title", smallSize);
    Label& text = termLabel(*w.content, "Text", "email_subscribe_text", TextRole::Body);
    text.setOverflow(Label::Overflow::ResizeHeight);
    text.setSize({textWidth, 80});
    place(text.object(), 0, 100);
    TextInputPart in = textInput(*w.content, "Address", 440, ML::Text("email_subscribe_hint"));
    in.input->setMaxLength(254);
    place(*in.object, 0, 20);
    ButtonPart never = button(*w.content, "Never", ML::Text("email_subscribe_never"), ButtonKind::Normal, {170, 60});
    place(*never.object, -185, -80);
    ButtonPart notNow = button(*w.content, "NotNow", ML::Text("email_subscribe_notNow"), ButtonKind::Normal, {170, 60});
    place(*notNow.object, 0, -80);
    ButtonPart confirm =
        button(*w.content, "Confirm", ML::Text("email_subscribe_confirm"), ButtonKind::Primary, {170, 60});
    place(*confirm.object, 185, -80);
    w.object->setActive(false);
    auto& win = w.object->addComponent<Ngui_World_EmailSubscribeWindow>();
    win.input = in.input;
    win.confirmButton = &delegateOn(confirm);
    win.notNowButton = &delegateOn(notNow);
    win.hideForeverButton = &delegateOn(never);
    win.loadingIndicator = &waiting(*w.content, -30);
    c.emailSubscribeWindow = &win;
}
} // namespace

// Stands outside the unnamed namespace and takes no NetWorldControls, so other code can build this
// window on its own layer. The caller must keep the returned reference where its scene looks for
// the window.
Ngui_World_CrossPlatformConnectWindow_NewDevice& buildCrossPlatformNewDeviceWindow(SceneObject& windows) {
    WindowPart w = worldWindow(windows, "CrossPlatformNew", "crossPlatform_newDevice_title", smallSize);
    Label& how = termLabel(*w.content, "Text", "crossPlatform_newDevice_instructions", TextRole::Body);
    how.setOverflow(Label::Overflow::ResizeHeight);
    how.setSize({textWidth, 80});
    place(how.object(), 0, 90);
    TextInputPart in = textInput(*w.content, "Code", 320, ML::Text("crossPlatform_newDevice_hint"));
    in.input->setMaxLength(16);
    place(*in.object, 0, 0);
    ButtonPart confirm =
        button(*w.content, "Confirm", ML::Text("crossPlatform_newDevice_confirm"), ButtonKind::Primary);
    place(*confirm.object, 0, -90);
    w.object->setActive(false);
    auto& win = w.object->addComponent<Ngui_World_CrossPlatformConnectWindow_NewDevice>();
    win.codeInput = in.input;
    win.confirmButton = &delegateOn(confirm);
    return win;
}

// Makes one button for each language the store names, in the store's order, and works without
// NetWorldControls, so the caller stores the result.
Ngui_SelectLanguageWindow& buildSelectLanguageWindow(SceneObject& windows) {
    WindowPart w = worldWindow(windows, "SelectLanguage", "ui_language_title", languageSize);
    w.object->setActive(false);
    auto& win = w.object->addComponent<Ngui_SelectLanguageWindow>();
    // The current language's button does nothing: it stands out as the chosen one, as an active tab does.
    win.activeLanguageBckg = SpriteName::kButtonPrimary;
    const auto names = LocalisationStore::languageNames();
    float y = 40;
    std::vector<ButtonPart> parts;
    for (const auto& name : names) {
        // The language's name serves as both object name and caption, untranslated, so players can
        // find their own language whatever the current one is.
        ButtonPart b = button(*w.content, name, name, ButtonKind::Normal, {300, 60});
        place(*b.object, 0, y);
        // Buttons 60 high in steps of 76 leave 16 between them: the first is centred at 40, the
        // second at -36.
        y -= 76;
        // Each entry ties a name and its code to the button's delegate and face, so the window can
        // tell which language a click means and mark the active one.
        win.languageButtons.emplace_back(name, LocalisationStore::languageCode(name), &delegateOn(b), b.face);
        parts.push_back(b);
    }
    // Runs after the loop because it takes the complete set of buttons; the list is moved away and
    // must not be used afterwards.
    followTabFaces(*w.content, std::move(parts));
    win.processingIndicator = &waiting(*w.content, -120);
    return win;
}

// Fills the window fields of the controls, one builder after another. Call it once for a window
// layer: a second call would add a second set of windows and point the controls at the new ones.
void buildWorldAccountWindows(SceneObject& windows, NetWorldControls& controls) {
    buildOptions(windows, controls);
    buildTeam(windows, controls);
    buildCrossPlatform(windows, controls);
    buildLanguage(windows, controls);
    buildEmail(windows, controls);
}

} // namespace zq
