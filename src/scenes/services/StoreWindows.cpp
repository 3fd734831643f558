#include "scenes/services/StoreWindows.h"

#include "administration/NetAdministrationControls.h"
#include "administration/Ngui_Administration_RemainingSpecialOfferIndicator.h"
#include "administration/Ngui_Administration_SpecialOffer01Window.h"
#include "core/text/LocalizeUILabel.h"
#include "core/text/ML.h"
#include "platform/device/Ads.h"
#include "platform/device/Purchases.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiRoot.h"
#include "scenes/theme/Parts.h"
#include "shell/ui/NguiWindowManager.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "shell/ui/SmallControls.h"
#include "world/Ngui_World_IngamePromoWindow.h"
#include "world/Ngui_World_VideoAdWindow.h"

namespace zq {

using namespace Theme;

namespace {
constexpr glm::vec2 offerWindow{640, 440}, adWindow{600, 400}, promoWindow{760, 560};
constexpr float testAdText = 620;
constexpr glm::vec2 promoImage{480, 240}, offerIndicator{200, 48}, wideButton{240, Shape::kButtonHeight};
// The offer's countdown stands under the credits at the top right.
constexpr float offerIndicatorTop = 64 + 8;

void place(SceneObject& o, float x, float y) {
    o.setLocalPosition({x, y, 0});
}
// The window components work with delegate buttons, so the themed button's click is passed on to
// OnClick. The Ref is tested first because the connection has no end of its own.
Ngui_Universal_DelegateButton& delegateButton(ButtonPart& b) {
    auto& d = sounding(b.object->addComponent<Ngui_Universal_DelegateButton>(), b.kind());
    Ref<Ngui_Universal_DelegateButton> ref(&d);
    b.button->clicked().connectForever([ref] {
        if (ref) ref->OnClick();
    });
    return d;
}
// A window under the shell's window layer, closed by its own button; made inactive, so that its component's
// creation waits for the wiring.
WindowPart storeWindow(SceneObject& windows, const std::string& name, const std::string& titleTerm, glm::vec2 size) {
    WindowPart w = window(windows, name, "", size);
    // An empty term leaves the title without a localiser, for a window that writes its own title.
    if (!titleTerm.empty()) w.title->object().addComponent<LocalizeUILabel>().term = titleTerm;
    w.close.button->object().addComponent<Ngui_HideActiveWindow>();
    w.object->setActive(false);
    return w;
}
Label& bodyText(SceneObject& parent, const std::string& name, float width, int lines) {
    Label& l = label(parent, name, "", TextRole::Body);
    // The width is fixed and the height follows the text, up to the given number of lines; that is
    // why the size below has a height of 0.
    l.setOverflow(Label::Overflow::ResizeHeight);
    l.setMaxLines(lines);
    l.setSize({width, 0});
    return l;
}

// The panels of the stand-ins: a root of their own over everything the scene shows.
SceneObject& standInRoot(const std::string& name, float veilAlpha = Palette::kSceneDimAlpha) {
    // Made without a parent, so the panel does not depend on any window layer of the scene.
    SceneObject& root = Engine::createObject(name);
    root.addComponent<UiRoot>();
    dimmer(root, "Veil", veilAlpha);
    return root;
}

void presentTestStore(const Purchases::Confirmation& c) {
    SceneObject& root = standInRoot("TestStoreLayer");
    // The product's name is looked up by a term made from its store id: an id of "abc" gives
    // "iap_abc_title".
    DialogPart d = dialog(root, "TestStore", ML::Text("testStore_title"),
                          ML::Text("testStore_text", ML::Text("iap_" + c.product.storeSpecificId + "_title"),
                                   c.product.localizedPriceString),
                          ML::Text("testStore_buy"), ML::Text("testStore_cancel"));
    Ref<SceneObject> self(&root);
    // The confirmation is captured by value, since the click comes long after this function and
    // its reference parameter are gone. Both buttons share this one path and differ only in the
    // flag.
    auto answer = [self, c](bool buy) {
        // The click that answers ends there: a double click must not land on the shop behind.
        Ui::endClickSequence();
        // The panel is told to go before the answer is given, so that whatever the answer sets off
        // does not have to deal with it.
        if (self) self->destroy();
        c.answer(buy);
    };
    d.primary.button->clicked().connectForever([answer] { answer(true); });
    d.secondary.button->clicked().connectForever([answer] { answer(false); });
}

void presentTestAd(const std::shared_ptr<Ads::TestAd>& ad) {
    // A veil of 1 is fully opaque, unlike the default dimming used for the store's dialog.
    SceneObject& root = standInRoot("TestAdLayer", 1);
    // Like a real ad, it fills the screen.
    PanelPart screen = panel(root, "TestAd", {0, 0});
    screen.area->anchorFill();
    Label& glyph = icon(*screen.object, "Icon", "smart_display", Type::kTimer * 2, Palette::kCredits);
    place(glyph.object(), 0, 200);
    Label& title = label(*screen.object, "Title", ML::Text("testAd_title"), TextRole::Timer);
    place(title.object(), 0, 130);
    Label& body = bodyText(*screen.object, "Body", testAdText, 4);
    // The number of seconds in the text comes from the ad's own constant, so the two cannot drift
    // apart.
    body.setText(ML::Text("testAd_text", ML::ToString(static_cast<int>(Ads::TestAd::kSeconds))));
    body.setColor(Palette::kSoftText);
    place(body.object(), 0, 70);
    Label& countdown = label(*screen.object, "Countdown", "", TextRole::Timer);
    countdown.setColor(Palette::kCredits);
    place(countdown.object(), 0, -30);
    ProgressBarPart progress = progressBar(*screen.object, "Progress", testAdText, Palette::kCredits);
    place(*progress.object, 0, -90);
    Widget& corner = area(*screen.object, "Corner", {1, 0}, wideButton);
    ButtonPart skip = button(corner.object(), "Skip", ML::Text("testAd_skip"), ButtonKind::Normal, wideButton);
    ButtonPart close = button(corner.object(), "Close", ML::Text("testAd_close"), ButtonKind::Primary, wideButton);
    // Skip and close have the same size and the same corner, so only one may show at a time. Skip
    // comes first; the panel's component gets both objects below.
    close.object->setActive(false);
    // The click handlers hold the ad weakly: the buttons do not keep it alive, and a click after
    // it has gone does nothing.
    std::weak_ptr<Ads::TestAd> weak = ad;
    // Both buttons end the ad in the same way; nothing here tells the ad which of them was
    // pressed.
    auto end = [weak] {
        if (auto a = weak.lock()) a->close();
    };
    skip.button->clicked().connectForever(end);
    close.button->clicked().connectForever(end);
    auto& panelBehaviour = root.addComponent<Ads::TestAdPanel>();
    panelBehaviour.ad = ad;
    panelBehaviour.countdown = &countdown;
    panelBehaviour.progress = progress.bar;
    panelBehaviour.skipButton = skip.object;
    panelBehaviour.closeButton = close.object;
}
} // namespace

void buildSpecialOfferWindow(SceneObject& windows, SceneObject& hud, NetAdministrationControls& controls) {
    WindowPart w = storeWindow(windows, "SpecialOffer", "specialOffer_title", offerWindow);
    Label& glyph = icon(*w.content, "Icon", "diamond", Type::kTimer, Palette::kCredits);
    place(glyph.object(), 0, 90);
    // The text is as wide as the window less 60 on either side: 640 - 120 = 520. It stays empty
    // here and is the offer component's to fill.
    Label& description = bodyText(*w.content, "Description", offerWindow.x - 120, 4);
    place(description.object(), 0, 10);
    ButtonPart buy =
        button(*w.content, "Buy", ML::Text("specialOffer_buy"), ButtonKind::Primary, wideButton, "shopping_cart");
    place(*buy.object, 0, -offerWindow.y / 2 + 100);

    // The area hangs from the top right corner, 64 + 8 = 72 units below the margin. The call is
    // qualified because the variable hides the function's name.
    Widget& area = Theme::area(hud, "SpecialOfferArea", {1, 1}, offerIndicator,
                               {Space::kMargin, offerIndicatorTop + Space::kMargin});
    ButtonPart open = button(area.object(), "OfferCountdown", "", ButtonKind::Primary, offerIndicator);
    // The countdown's text changes every second: the clock stands apart from it.
    Label& clock = icon(*open.object, "Clock", "timer", Type::kIconSmall, Palette::kVoid);
    place(clock.object(), -offerIndicator.x / 2 + Space::kLarge, 0);
    // The label moves right of centre to make room for the clock at the left end.
    place(open.label->object(), Space::kMedium, 0);
    // The indicator writes the countdown into the button's label, which was therefore made empty.
    // It is built before the offer's component, which takes a pointer to it.
    auto& indicator = area.object().addComponent<Ngui_Administration_RemainingSpecialOfferIndicator>();
    indicator.label = open.label;
    Ref<Ngui_Administration_RemainingSpecialOfferIndicator> indicatorRef(&indicator);
    open.button->clicked().connectForever([indicatorRef] {
        if (indicatorRef) indicatorRef->OnClick();
    });

    auto& offer = w.object->addComponent<Ngui_Administration_SpecialOffer01Window>();
    offer.description = &description;
    offer.buyButton = &delegateButton(buy);
    offer.offerIndicator = &indicator;
    controls.specialOffer01Window_inspector = &offer;
}

Ngui_World_VideoAdWindow& buildVideoAdWindow(SceneObject& windows) {
    WindowPart w = storeWindow(windows, "VideoAd", "videoAd_title", adWindow);
    Label& glyph = icon(*w.content, "Icon", "smart_display", Type::kTimer, Palette::kCredits);
    place(glyph.object(), 0, 70);
    Label& text = bodyText(*w.content, "Text", adWindow.x - 120, 3);
    // The text is given as a term on a localiser, while the button below has its text looked up
    // once, at building.
    text.object().addComponent<LocalizeUILabel>().term = "videoAd_text";
    place(text.object(), 0, -10);
    ButtonPart play =
        button(*w.content, "Play", ML::Text("videoAd_play"), ButtonKind::Primary, wideButton, "play_arrow");
    // Like the other buttons at the bottom, counted from the lower edge: -400 / 2 + 100 = -100.
    place(*play.object, 0, -adWindow.y / 2 + 100);
    auto& win = w.object->addComponent<Ngui_World_VideoAdWindow>();
    win.playButton = &delegateButton(play);
    return win;
}

Ngui_World_IngamePromoWindow& buildIngamePromoWindow(SceneObject& windows) {
    WindowPart w = storeWindow(windows, "IngamePromo", "", promoWindow);
    auto& win = w.object->addComponent<Ngui_World_IngamePromoWindow>();
    // The title was made without a term, so the window is free to put the promo's own title here.
    win.titleLabel = w.title;
    // The image is a button too: tapping it takes the promo.
    ButtonPart image = button(*w.content, "Image", "", ButtonKind::Normal, promoImage + glm::vec2(12));
    place(*image.object, 0, 70);
    Sprite& picture = Engine::createObject("Picture", image.object).addComponent<Sprite>();
    picture.setSize(promoImage);
    win.imageRenderer = &picture;
    // The image and the take button below are separate delegates, so the window has to give an
    // action to both.
    win.openPromoButton = &delegateButton(image);
    Label& description = label(*w.content, "Description", "", TextRole::Value);
    description.setColor(Palette::kCredits);
    place(description.object(), 0, -90);
    win.descriptionLabel = &description;
    SceneObject& buttons = Engine::createObject("Buttons", w.content);
    buttons.addComponent<Widget>();
    place(buttons, 0, -promoWindow.y / 2 + 90);
    const glm::vec2 size{210, Shape::kButtonHeight};
    ButtonPart never = button(buttons, "Never", ML::Text("ingamePromo_never"), ButtonKind::Normal, size);
    // The three buttons stand in a row around the centre: this one and the last are moved by a
    // button's width and a gap, 210 plus the medium space, and the middle one keeps the position
    // it was made with.
    place(*never.object, -size.x - Space::kMedium, 0);
    win.hideForeverButton = &delegateButton(never);
    ButtonPart later = button(buttons, "NotNow", ML::Text("ingamePromo_notNow"), ButtonKind::Normal, size);
    win.notNowButton = &delegateButton(later);
    ButtonPart take = button(buttons, "Take", ML::Text("ingamePromo_take"), ButtonKind::Primary, size, "open_in_new");
    place(*take.object, size.x + Space::kMedium, 0);
    win.confirmButton = &delegateButton(take);
    return win;
}

// Both presenters are free functions that keep no state and build their root on demand, so the
// registration does not hold on to objects of the scene in which it was made.
void installStandInPanels() {
    Purchases::setTestStorePresenter(presentTestStore);
    Ads::setTestAdPresenter(presentTestAd);
}

} // namespace zq
