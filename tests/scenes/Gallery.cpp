/*
 * Builds two sample screens from the theme's parts, filled with fixed demonstration data. Both
 * begin with newRoot, which installs the theme and lays the backdrop, then hang areas on the
 * screen's corners with corner and position parts by hand with place or setLocalPosition.
 * Positions are measured from the centre of the parent, so -width * 0.5f is its left edge and half
 * its height is its top. buildPartsScreen returns handles to some of its parts; buildWindowScreen
 * returns nothing and layers its window, dialog and toast by depth.
 */
#include "Gallery.h"

#include "platform/scene/Engine.h"
#include "platform/ui/UiRoot.h"

namespace zq::test {

using namespace Theme;

namespace {

// Callers give the inset before the size, whereas area takes the size first; both are vec2, so
// swapped arguments would still compile. Anchors run from 0 at the left and bottom to 1 at the
// right and top.
SceneObject& corner(SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 inset, glm::vec2 size) {
    return area(parent, name, anchor, size, inset).object();
}

// Theme::install runs before any part is built, and the backdrop is made ahead of the screen's own
// parts. The UiRoot is returned instead of its object because buildWindowScreen also needs its
// width.
UiRoot& newRoot() {
    Theme::install();
    auto& root = Engine::createObject("UI").addComponent<UiRoot>();
    backdrop(root.object());
    return root;
}

void place(SceneObject* o, float x, float y) {
    o->setLocalPosition({x, y, 0});
}

// With an empty max the amount sits on the middle line, there is no bar, and color and fill go
// unused. Otherwise the amount moves up by 10 to make room for the limit and the bar. fill is a
// fraction: 18 450 of 40 000 gives the 0.46 passed for gold.
void wallet(SceneObject& parent, const std::string& name, const std::string& currency, const std::string& amount,
            const std::string& max, glm::vec4 color, float fill, float width) {
    PanelPart p = panel(parent, name, {width, 64});
    PricePart amountPart = price(*p.object, "Amount", currency, amount);
    amountPart.label->setPivot({0, 0.5f});
    place(amountPart.object, -width * 0.5f + Space::kMedium, max.empty() ? 0.f : 10.f);
    if (!max.empty()) {
        Label& m = label(*p.object, "Max", max, TextRole::Soft);
        m.setPivot({0, 0.5f});
        place(&m.object(), -width * 0.5f + Space::kMedium + 34, -12);
        ProgressBarPart bar = progressBar(*p.object, "Bar", width - 84, color, fill);
        // The bar is placed by its centre, so half its length is added to start it at the amount's
        // left edge. For a width of 210 it is 126 long, which leaves the right end free for the
        // button.
        place(bar.object, -width * 0.5f + Space::kMedium + (width - 84) * 0.5f, -25);
    }
    ButtonPart plus = iconButton(*p.object, "Add", "add", "", {40, 40});
    place(plus.object, width * 0.5f - 30, 2);
}

} // namespace

Gallery buildPartsScreen() {
    Gallery g;
    UiRoot& root = newRoot();
    SceneObject& ui = root.object();

    // Head-up bar: the player with a radial level ring, and the wallet on the right.
    SceneObject& top = corner(ui, "Top", {0, 1}, {Space::kMargin, Space::kMargin}, {240, 64});
    PanelPart player = panel(top, "Player", {240, 64});
    auto& levelRing = Engine::createObject("Level", player.object);
    auto& ringSprite = levelRing.addComponent<Sprite>();
    ringSprite.setSprite(SpriteName::kLevelRing);
    ringSprite.setSize({44, 44});
    ringSprite.setFill(Sprite::Fill::Radial);
    ringSprite.setFillAmount(0.62f);
    ringSprite.setColor(Palette::kAccent);
    // The ring is centred 36 from the panel's left edge and is 44 wide, so it ends at 58; the name
    // and the reputation both start at 68.
    place(&levelRing, -120 + 36, 0);
    label(levelRing, "Number", "14", TextRole::Button);
    Label& name = label(*player.object, "Name", "Marlowe", TextRole::Value);
    name.setPivot({0, 0.5f});
    place(&name.object(), -120 + 68, 9);
    PricePart rep = price(*player.object, "Reputation", "C", "1 200");
    rep.label->setFontSize(Type::kCaption);
    rep.label->setFace(Type::kBodyFace);
    rep.label->setColor(Palette::kSoftText);
    rep.label->setPivot({0, 0.5f});
    place(rep.object, -120 + 68, -14);

    SceneObject& purse = corner(ui, "Wallet", {1, 1}, {Space::kMargin, Space::kMargin}, {588, 64});
    wallet(purse, "Gold", "$", "18 450", "Max: 40 000", Palette::kGold, 0.46f, 210);
    wallet(purse, "BCoins", "BC", "1 270", "Max: 2 500", Palette::kBCoins, 0.5f, 210);
    wallet(purse, "Credits", "C", "312", "", Palette::kCredits, 0, 152);
    // The names must match those given to wallet just above. Widths of 210, 210 and 152 with two
    // gaps of 8 add up to the area's 588, which puts the centres at -189, 29 and 218.
    place(purse.findChild("Gold"), -294 + 105, 0);
    place(purse.findChild("BCoins"), -294 + 105 + 218, 0);
    place(purse.findChild("Credits"), 294 - 76, 0);

    // Left column: tabs, buttons, stats and prices, bars and inputs, icon buttons.
    SceneObject& left = corner(ui, "Left", {0, 1}, {Space::kMargin, 96}, {600, 608});
    // Turns a distance from the top of the 608 high column into a y measured from its centre.
    // y(44) is 260, which sets the 88 high tab panel flush with the top at 304.
    auto y = [](float fromTop) { return 304 - fromTop; };
    PanelPart tabsPanel = panel(left, "TabsPanel", {600, 88});
    place(tabsPanel.object, 0, y(44));
    g.tabs = tabRow(*tabsPanel.object, "Tabs", {"Business", "Security", "Hacking", "Market"},
                    {"dns", "shield", "code", "diamond"}, 138, 1);

    const char* kinds[] = {"Build", "Upgrade", "Pressed", "Disabled"};
    for (int i = 0; i < 4; ++i) {
        ButtonPart b = button(left, kinds[i], i == 0 ? "BUILD" : kinds[i],
                              i == 0 ? ButtonKind::Primary : ButtonKind::Normal, {140, Shape::kButtonHeight},
                              i == 0   ? "construction"
                              : i == 1 ? "keyboard_double_arrow_up"
                                       : "");
        // Four buttons 140 wide at steps of 153.3 fill the column's 600: their centres run from
        // -230 to about 230.
        place(b.object, -300 + 70 + 153.3f * static_cast<float>(i), y(140));
        // The order matters: the code after the loop reaches the Pressed and Disabled buttons by
        // the indices 2 and 3.
        g.buttons.push_back(b);
    }
    // The pressed one is shown as it looks while held.
    g.buttons[2].face->object().parent()->setLocalPosition({0, -Shape::kPressSink, 0});
    g.buttons[2].face->setColor({0.82f, 0.82f, 0.82f, 1});
    g.buttons[3].setEnabled(false);

    PanelPart stats = panel(left, "Stats", {294, 172});
    place(stats.object, -153, y(270));
    Label& statsTitle = label(*stats.object, "Title", "Turret", TextRole::Button);
    place(&statsTitle.object(), 0, 62);
    StatRowPart s1 = statRow(*stats.object, "Damage", "bolt", "Damage", "38", "+6", 262);
    StatRowPart s2 = statRow(*stats.object, "Range", "gps_fixed", "Range", "4.5", "", 262);
    StatRowPart s3 = statRow(*stats.object, "Build", "schedule", "Build time", "45m", "+15m", 262);
    place(s1.object, 0, 22);
    place(s2.object, 0, -18);
    place(s3.object, 0, -58);

    PanelPart prices = panel(left, "Prices", {294, 172});
    place(prices.object, 153, y(270));
    const char* amounts[][2] = {{"$", "1 500"}, {"BC", "400"}, {"C", "312"}, {"$", "26 000"}};
    for (int i = 0; i < 4; ++i) {
        // Only the last price, 26 000, passes false as the final flag; it is more than the 18 450
        // shown in the wallet.
        PricePart p =
            price(*prices.object, std::string("Price") + std::to_string(i), amounts[i][0], amounts[i][1], i != 3);
        p.label->setPivot({0, 0.5f});
        place(p.object, -147 + Space::kLarge, 60 - 38 * static_cast<float>(i));
    }

    PanelPart bars = panel(left, "Bars", {600, 150});
    place(bars.object, 0, y(439));
    ProgressBarPart gold = progressBar(*bars.object, "GoldBar", 260, Palette::kGold, 0.46f);
    ProgressBarPart bc = progressBar(*bars.object, "BCoinBar", 260, Palette::kBCoins, 0.8f);
    ProgressBarPart build = progressBar(*bars.object, "BuildBar", 260, Palette::kAccent, 0.3f);
    place(gold.object, -140, 52);
    place(bc.object, -140, 34);
    place(build.object, -140, 16);
    g.slider = slider(*bars.object, "Volume", 260, 0.7f);
    place(g.slider.object, -140, -18);
    Label& volume = label(*bars.object, "VolumeLabel", "Music volume", TextRole::Soft);
    place(&volume.object(), -140, -48);
    g.input = textInput(*bars.object, "Alias", 260, "Choose an alias");
    place(g.input.object, 140, 38);
    TextInputPart pass = textInput(*bars.object, "Password", 260, "Password");
    pass.input->setMasked(true);
    pass.input->setValue("secret");
    place(pass.object, 140, -18);
    Label& body = label(*bars.object, "Caption", "Noto Sans body and caption sizes", TextRole::Soft);
    place(&body.object(), 140, -56);

    SceneObject& bottom = corner(ui, "Dock", {0, 0}, {Space::kMargin, Space::kMargin}, {600, 80});
    const char* dock[][2] = {{"chat", "Chat"},     {"terminal", "Console"}, {"share", "Rebuild"},
                             {"apps", "Programs"}, {"storefront", "Shop"},  {"public", "World"}};
    for (int i = 0; i < 6; ++i) {
        ButtonPart b = iconButton(bottom, dock[i][1], dock[i][0], dock[i][1], {92, 72});
        if (i == 5) b.setKind(ButtonKind::Primary);
        // Centres run from -254 to 254, so the outer buttons, 92 wide, touch the edges of the 600
        // wide dock.
        place(b.object, -300 + 46 + 101.6f * static_cast<float>(i), 4);
    }

    // Right column: a list, the ring menu and a toast.
    SceneObject& right = corner(ui, "Right", {1, 1}, {Space::kMargin, 96}, {320, 608});
    g.list = list(right, "Log", {320, 214});
    place(g.list.object, 0, 304 - 107);
    const char* rows[] = {"Halcyon hacked you",    "nullbyte was repelled", "Okra took 1 120 {$}",
                          "Mirage lost 86 {BC}",   "Tundra_K was repelled", "Jacaranda hacked you",
                          "Vesper_9 took 270 {BC}"};
    // Seven rows of 44 need at least 308, more than the list's height of 214, so the sample holds
    // more than fits at once.
    for (const char* r : rows)
        g.list.addRow(r, r, 44);

    g.ring = ringMenu(right, "Ring",
                      {{"Info", "info", "Info", false, true, -45},
                       {"Upgrade", "keyboard_double_arrow_up", "Upgrade", true, true, 45},
                       {"Readme", "description", "Readme", false, true, 135},
                       {"Remove", "delete", "Remove", false, false, -135}});
    place(g.ring.object, 0, -304 + 206);
    // Never placed, so it stays at the ring's own origin, with the four entries set 90 degrees
    // apart around it.
    iconButton(*g.ring.object, "Core", "hub", "", {72, 72});

    return g;
}

void buildWindowScreen() {
    UiRoot& root = newRoot();
    SceneObject& ui = root.object();
    SceneObject& top = corner(ui, "Top", {1, 1}, {Space::kMargin, Space::kMargin}, {210, 64});
    wallet(top, "Gold", "$", "18 450", "Max: 40 000", Palette::kGold, 0.46f, 210);

    // The builders and the rank, from the sprites that the game's rules name.
    SceneObject& hud = corner(ui, "Hud", {0, 1}, {Space::kMargin, Space::kMargin}, {420, 64});
    PanelPart builders = panel(hud, "Builders", {250, 64});
    place(builders.object, -85, 0);
    Label& caption = label(*builders.object, "Caption", "Builders", TextRole::Soft);
    caption.setPivot({0, 0.5f});
    place(&caption.object(), -125 + Space::kMedium, 16);
    const char* boxes[] = {"builders_counter_box_full", "builders_counter_box_empty", "builders_counter_box_empty",
                           "builders_counter_box_locked", "builders_counter_box_locked"};
    for (int i = 0; i < 5; ++i) {
        auto& o = Engine::createObject("Box" + std::to_string(i), builders.object);
        auto& box = o.addComponent<Sprite>();
        box.setSprite(boxes[i]);
        box.makePixelPerfect();
        place(&o, -125 + Space::kMedium + 11 + 28 * static_cast<float>(i), -10);
    }
    ButtonPart add = iconButton(*builders.object, "Add", "add", "", {40, 40});
    place(add.object, 125 - 30, 2);
    PanelPart rank = panel(hud, "Rank", {160, 64});
    place(rank.object, 130, 0);
    for (int i = 0; i < 3; ++i) {
        auto& o = Engine::createObject("Badge" + std::to_string(i), rank.object);
        auto& badge = o.addComponent<Sprite>();
        badge.setSprite(i == 0 ? "Rank_07" : i == 1 ? "Rank_11" : "Shield_02");
        badge.setSize({36, 36});
        place(&o, -50 + 50 * static_cast<float>(i), 0);
    }

    // The depths set from here on fix the stacking: veil 5, wallet and shop 6, second veil 7,
    // dialog 8, toast 9. A new layer has to fit into this sequence, or a veil may cover it.
    dimmer(ui, "Veil").setDepth(5);
    top.getComponent<Widget>()->setDepth(6); // the wallet stays undimmed over a window's veil
    float width = std::min(root.width() - 2 * Space::kMargin - 16, 1040.f);
    WindowPart shop = window(ui, "Shop", "SHOP", {width, 560});
    shop.object->getComponent<Widget>()->setDepth(6);
    shop.object->setLocalPosition({0, -16, 0});
    // Keeps 190 at the left and 120 at the right of the window free of tabs. At the full width of
    // 1040 that leaves 730, or 182.5 a tab before kSmall comes off; 170 is the upper limit.
    float tabsWidth = std::min(170.f, (width - 190 - 120) / 4 - Space::kSmall);
    TabRowPart tabs = tabRow(*shop.object, "Tabs", {"Business", "Security", "Hacking", "Market"},
                             {"dns", "shield", "code", "diamond"}, tabsWidth, 1);
    tabs.object->setLocalPosition({-width * 0.5f + 190 + (tabsWidth * 4 + 24) * 0.5f, 280 - 48, 0});
    const char* cards[] = {"Sentry", "Turret", "Black Ice", "Guardian", "Code Gate", "Scanner"};
    // Above a width of 900 all six cards are shown, otherwise the Scanner is left out. The margins
    // of 24 on both sides and the n - 1 gaps come off first and the cards share the rest evenly,
    // so the last one ends 24 before the right edge.
    int n = width > 900 ? 6 : 5;
    float cardW = (width - 48 - Space::kMedium * static_cast<float>(n - 1)) / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        PanelPart card = panel(*shop.object, cards[i], {cardW, 360});
        card.object->setLocalPosition(
            {-width * 0.5f + 24 + cardW * 0.5f + (cardW + Space::kMedium) * static_cast<float>(i), -40, 0});
        Label& t = label(*card.object, "Name", cards[i], TextRole::Button);
        t.object().setLocalPosition({0, 150, 0});
        Label& d = label(*card.object, "About", "Holds a beam on one hostile node.", TextRole::Soft);
        d.setOverflow(Label::Overflow::ResizeHeight);
        // The height of 0 is only a start: with ResizeHeight the label takes its height from the
        // text, wrapped to the card's width less 12 on each side.
        d.setSize({cardW - 24, 0});
        d.object().setLocalPosition({0, -40, 0});
        PricePart p = price(*card.object, "Price", i == 4 ? "BC" : "$", i == 4 ? "400" : "12 000", i != 5);
        p.object->setLocalPosition({0, -150, 0});
        if (i == 2) {
            setWireOutline(card, true);
            card.area->setAlpha(0.55f);
        }
    }

    dimmer(ui, "DialogVeil", Palette::kSceneDimAlpha).setDepth(7);
    DialogPart d = dialog(ui, "Dialog", "Remove node?",
                          "The Turret and every program on it are lost. Its connections go with it; this cannot be "
                          "undone.",
                          "Remove", "Cancel");
    d.object->getComponent<Widget>()->setDepth(8);

    ToastPart note = toast(ui, "Toast");
    note.setText("Not enough gold for this upgrade");
    note.object->getComponent<Widget>()->setDepth(9);
    note.object->setLocalPosition({0, -330, 0});
}

} // namespace zq::test
