/*
 * Sets up the skin preview scene in one pass: the network stage, the display root, the shell, and
 * then the credits, back button and skin plate. All of them are wired to one SkinPreviewControls,
 * whose object stays inactive until the last line, so it never starts with half its fields empty.
 * The skin shown is read from the static previewingSkin, which must be set before the scene is
 * built for its name to appear.
 */
#include "scenes/services/SkinPreviewScene.h"

#include "core/text/ML.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiRoot.h"
#include "scenes/administration/AdministrationScene.h"
#include "scenes/administration/ProgramWindows.h"
#include "scenes/shell/ShellUi.h"
#include "scenes/theme/Parts.h"
#include "services/skins/SkinInfo.h"
#include "services/skins/SkinPreviewControls.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/NguiWindowManager.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "shell/ui/ProcessingIndicator.h"

namespace zq {

using namespace Theme;

namespace {
// The plate: the caption, the skin's name and its price (or that it is owned) down the left, the button at the
// right.
constexpr glm::vec2 creditsPanel{150, 64}, plateSize{560, 150}, actionButton{200, Shape::kButtonHeight};
// The plate's children are placed from its centre: the left edge is at -280, and the text starts
// one large space inside it.
constexpr float textLeft = -plateSize.x / 2 + Space::kLarge;
constexpr float captionY = 44, nameY = 8, priceY = -40;
// The button's centre: 280 - 200 / 2 = 180 less a large space, which keeps the same distance from
// the right edge as the text has from the left.
constexpr float buttonX = plateSize.x / 2 - actionButton.x / 2 - Space::kLarge;

void place(SceneObject& o, float x, float y) {
    o.setLocalPosition({x, y, 0});
}
Label& leftLabel(SceneObject& parent, const std::string& name, TextRole role, float y) {
    Label& l = label(parent, name, "", role);
    // The pivot is at the left middle, so x is where the text begins and a longer name or price
    // runs to the right only.
    l.setPivot({0, 0.5f});
    place(l.object(), textLeft, y);
    return l;
}
Ngui_Universal_DelegateButton& delegateButton(ButtonPart& b) {
    auto& d = sounding(b.object->addComponent<Ngui_Universal_DelegateButton>(), b.kind());
    Ref<Ngui_Universal_DelegateButton> ref(&d);
    b.button->clicked().connectForever([ref] {
        if (ref) ref->OnClick();
    });
    return d;
}
// A plain holder at the plate's centre. Its children use the same coordinates as the plate's own,
// and the whole set can be switched with one object.
SceneObject& group(SceneObject& plate, const std::string& name) {
    SceneObject& g = Engine::createObject(name, &plate);
    g.addComponent<Widget>();
    return g;
}
} // namespace

void buildSkinPreviewScene() {
    SceneInfo& info = buildNetworkStage(SceneType::SkinPreview);
    auto& hudRoot = Engine::createObject("HUD").addComponent<UiRoot>();
    ShellUi::Handles shell = ShellUi::build(&info);
    // Switched on only after the shell has been built with it.
    info.object().setActive(true);

    SceneObject& controlsObject = Engine::createObject("Controls");
    // Keeps the component below from being created before its fields are set.
    controlsObject.setActive(false);
    auto& c = controlsObject.addComponent<SkinPreviewControls>();
    administrationSounds(c);
    SceneObject& hud = hudRoot.object();
    buildProgramBadges(hud);

    Widget& creditsArea = area(hud, "CreditsArea", {1, 1}, creditsPanel);
    PanelPart credits = panel(creditsArea.object(), "Credits", creditsPanel);
    Label& glyph = icon(*credits.object, "Icon", "diamond", Type::kIcon, Palette::kCredits);
    // With a panel 150 wide the icon's centre is at -75 + 28 = -47 and the amount begins at -75 +
    // 50 = -25.
    place(glyph.object(), -creditsPanel.x / 2 + 28, 0);
    c.currencyCreditsLabel = &label(*credits.object, "Amount", "0", TextRole::Value);
    c.currencyCreditsLabel->setPivot({0, 0.5f});
    place(c.currencyCreditsLabel->object(), -creditsPanel.x / 2 + 50, 0);

    Widget& backArea = area(hud, "BackArea", {0, 0}, {Shape::kTouchTarget + 24, Shape::kTouchTarget + 8});
    ButtonPart back =
        iconButton(backArea.object(), "Back", "arrow_back", "", {Shape::kTouchTarget + 24, Shape::kTouchTarget + 8});
    Ref<SkinPreviewControls> ref(&c);
    back.button->clicked().connectForever([ref] {
        if (ref) ref->LeavePreview();
    });

    Widget& plateArea = area(hud, "PlateArea", {0.5f, 0}, plateSize);
    PanelPart plate = panel(plateArea.object(), "Plate", plateSize);
    Label& caption = leftLabel(*plate.object, "Caption", TextRole::Caption, captionY);
    caption.setColor(Palette::kSoftText);
    caption.setText(ML::Text("skinPreview_caption"));
    Label& name = leftLabel(*plate.object, "Name", TextRole::Title, nameY);
    // With no skin chosen the pointer is null and the name stays empty.
    if (const std::shared_ptr<SkinInfo>& skin = SkinPreviewControls::previewingSkin) name.setText(skin->skinName());

    SceneObject& buy = group(*plate.object, "Purchase");
    Label& diamond = icon(buy, "Icon", "diamond", Type::kIconSmall, Palette::kCredits);
    // The icon is placed by its centre, so half its size is added to bring its left edge in line
    // with the text above.
    place(diamond.object(), textLeft + Type::kIconSmall / 2, priceY);
    c.skinPrice = &leftLabel(buy, "Price", TextRole::Value, priceY);
    // leftLabel has put the price at the text's left edge; it moves right here to clear the
    // diamond and a small gap.
    place(c.skinPrice->object(), textLeft + Type::kIconSmall + Space::kSmall, priceY);
    ButtonPart buyButton =
        button(buy, "Buy", ML::Text("skinPreview_buy"), ButtonKind::Primary, actionButton, "shopping_cart");
    place(*buyButton.object, buttonX, 0);
    c.purchaseButton = &delegateButton(buyButton);
    c.purchaseGO = &buy;

    // This group uses the same price row and button place as the purchase group, so the two would
    // overlap if both were shown. Neither is hidden here; the controls receive each as an object
    // of its own.
    SceneObject& equip = group(*plate.object, "Equip");
    Label& owned = leftLabel(equip, "Owned", TextRole::Body, priceY);
    owned.setText(ML::Text("skinPreview_owned"));
    owned.setColor(Palette::kAccentLight);
    ButtonPart equipButton =
        button(equip, "Use", ML::Text("skinPreview_equip"), ButtonKind::Primary, actionButton, "check");
    place(*equipButton.object, buttonX, 0);
    c.equipButton = &delegateButton(equipButton);
    c.equipGO = &equip;

    c.processingIndicator = shell.waiting;
    // The assignment replaces the manager's whole list, and the display root stands for everything
    // on it.
    shell.manager->elementsToHide = {Ref<SceneObject>(&hud)};
    // Has to stay last: from here on the controls run and may use any field set above.
    controlsObject.setActive(true);
}

} // namespace zq
