/*
 * Builds the console, readme and readme access windows, each hidden at first, and hands them to
 * the administration's controller or the caller. The lists start without rows: the windows get
 * templates instead, functions that build one row under a given parent and point the row's item
 * component at its labels and buttons. The builders only lay out and wire up; the window and item
 * classes work through the pointers stored here. Two orders matter: a fight row's body must exist
 * before its buttons, and the console's Init comes after its fields are set.
 */
#include "scenes/administration/ConsoleWindows.h"

#include "administration/NetAdministrationControls.h"
#include "administration/Ngui_Admin_Console_ListItems.h"
#include "administration/Ngui_Administration_ConsoleWindow.h"
#include "administration/Ngui_Administration_ReadmeWindow.h"
#include "core/text/LocalizeUILabel.h"
#include "core/text/ML.h"
#include "platform/scene/Engine.h"
#include "platform/ui/ScrollView.h"
#include "scenes/theme/Parts.h"
#include "shell/start/TextValidators.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "shell/ui/SmallControls.h"

namespace zq {

using namespace Theme;

namespace {
// Child positions count from the centre of the parent with y upwards, so a window 920 wide runs
// from -460 to 460. The builders below derive their offsets from these sizes.
constexpr glm::vec2 consoleWindow{920, 560}, readmeWindow{760, 540}, accessWindow{700, 500};
constexpr glm::vec2 consoleButton{96, 80};
constexpr float tabWidth = 200;
// The rows of the fight lists, the columns inside them and the icon strip of the used programs.
constexpr float listWidth = 860, listHeight = 360;
// A row is 844 wide, 8 short of the list at either side. Height and gap together make the step of
// 100 that buildConsole passes on as the row spacing, so both must change through these constants.
constexpr float rowWidth = listWidth - 16, rowHeight = 92, rowGap = 8;
// The columns are x positions from the row's centre, so nameColumn is -422 + 20 = -402. The
// programs' column has the room from 40 up to 194, where the leftmost of the three row buttons
// begins.
constexpr float nameColumn = -rowWidth / 2 + 20, outcomeColumn = -190, lootColumn = -50, programsColumn = 40;
constexpr float usedProgramSpacing = 46;
constexpr glm::vec2 rowButton{68, 68};
constexpr float newsTextWidth = listWidth - 40;
// With the readme window 760 wide a post is 670 wide and its text 560. The 110 taken off hold the
// text's left margin and the remove button.
constexpr float postWidth = readmeWindow.x - 90, postTextWidth = postWidth - 110;
constexpr int maxPostCharacters = 200;

void place(SceneObject& o, float x, float y) {
    o.setLocalPosition({x, y, 0});
}
// The term stays on the object in a LocalizeUILabel, while texts passed through ML::Text below are
// looked up once, as the window is built. The label itself starts empty.
Label& termLabel(SceneObject& parent, const std::string& name, const std::string& term, TextRole role) {
    Label& l = label(parent, name, "", role);
    l.object().addComponent<LocalizeUILabel>().term = term;
    return l;
}
// A label for another player's text: brackets and braces show as typed.
Label& playerText(SceneObject& parent, const std::string& name, TextRole role) {
    Label& l = label(parent, name, "", role);
    l.setMarkup(false);
    return l;
}
// The pivot is the middle of the left edge, so x is where the text starts. Values of different
// length in one column therefore line up at the left and grow to the right.
Label& leftLabel(SceneObject& parent, const std::string& name, TextRole role, float x, float y) {
    Label& l = label(parent, name, "", role);
    l.setPivot({0, 0.5f});
    place(l.object(), x, y);
    return l;
}
// The delegate button answers the toolkit's button on its own object.
Ngui_Universal_DelegateButton& delegateButton(ButtonPart& b) {
    auto& d = sounding(b.object->addComponent<Ngui_Universal_DelegateButton>(), b.kind());
    // A click is passed on only when the toolkit's button sits on another object, such as a child;
    // on the same object the component already answers it, and a second connection would run the
    // handler twice. The connection is never taken back, so the Ref is tested at each click in
    // case the component is gone.
    if (&b.button->object() != b.object)
        b.button->clicked().connectForever([ref = Ref<Ngui_Universal_DelegateButton>(&d)] {
            if (ref) ref->OnClick();
        });
    return d;
}
WindowPart adminWindow(SceneObject& windows, const std::string& name, const std::string& titleTerm, glm::vec2 size) {
    WindowPart w = window(windows, name, "", size);
    // An empty term leaves the title without a localizing component, for a window whose title is
    // written while the game runs, as the readme access window's is.
    if (!titleTerm.empty()) w.title->object().addComponent<LocalizeUILabel>().term = titleTerm;
    w.close.button->object().addComponent<Ngui_HideActiveWindow>();
    return w;
}

// One program the attacker used: its icon and the copies.
Engine::Template usedProgramTemplate() {
    // The returned function makes a new object with each call and captures nothing, so it can be
    // kept and called long after this one has returned.
    return [](SceneObject* parent) -> SceneObject& {
        SceneObject& o = Engine::createObject("Program", parent);
        o.addComponent<Widget>().setSize({usedProgramSpacing, 56});
        auto& item = o.addComponent<Ngui_Admin_ConsoleLogs_UsedProgramsItem>();
        Sprite& iconSprite = Engine::createObject("Icon", &o).addComponent<Sprite>();
        iconSprite.setSize({30, 30});
        place(iconSprite.object(), 0, 4);
        item.iconSprite = &iconSprite;
        item.count = &label(o, "Count", "", TextRole::Caption);
        item.count->setColor(Palette::kSoftText);
        place(item.count->object(), 0, -24);
        return o;
    };
}

// What both fight rows hold: the other side, the date, the outcome, the loot and the used programs.
void fightRow(Ngui_Admin_Console_FightListItem& item, SceneObject& o) {
    // Both row kinds pass their item as the common base class, so a field set here serves both
    // lists. The panel has to be called Body, because rowButtonAt looks it up by that name, and
    // this must run before any button is added.
    PanelPart body = panel(o, "Body", {rowWidth, rowHeight});
    SceneObject& b = *body.object;
    item.hackerName = &playerText(b, "Name", TextRole::Button);
    item.hackerName->setPivot({0, 0.5f});
    item.hackerName->setOverflow(Label::Overflow::Clamp);
    item.hackerName->setMaxLines(1);
    // The name gets the width between its own column and the outcome, less a gap: -190 + 402 - 16
    // = 196. With one line and clamping, a long name cannot run into the outcome.
    item.hackerName->setSize({outcomeColumn - nameColumn - 16, 28});
    item.hackerName->setAlign(TextAlign::Left);
    place(item.hackerName->object(), nameColumn, 24);
    item.hackerCountry = &leftLabel(b, "Country", TextRole::Caption, nameColumn, -2);
    item.dateAndTime = &leftLabel(b, "Date", TextRole::Soft, nameColumn, -26);

    item.outcomeLabel = &leftLabel(b, "Outcome", TextRole::Caption, outcomeColumn, 24);
    item.outcomeLabel->setColor(Palette::kSoftText);
    Sprite* triangles[3];
    for (int i = 0; i < 3; ++i) {
        triangles[i] = &Engine::createObject("Triangle" + std::to_string(i + 1), &b).addComponent<Sprite>();
        triangles[i]->setSize({18, 18});
        // The centre is half a triangle right of the column, so the first one's left edge meets
        // the labels at -190. The centres fall at -181, -157 and -133, with 6 between neighbours.
        place(triangles[i]->object(), outcomeColumn + 9 + static_cast<float>(i) * 24, -2);
    }
    item.triangle1 = triangles[0];
    item.triangle2 = triangles[1];
    item.triangle3 = triangles[2];
    Label& reputationIcon = icon(b, "ReputationIcon", "military_tech", Type::kIconSmall, Palette::kAccentLight);
    place(reputationIcon.object(), outcomeColumn + 9, -28);
    item.reputationLabel = &leftLabel(b, "Reputation", TextRole::Caption, outcomeColumn + 24, -28);

    item.goldLoot = &leftLabel(b, "Gold", TextRole::Body, lootColumn, 14);
    item.goldLoot->setColor(Palette::kGold);
    item.bitcoinsLoot = &leftLabel(b, "BCoins", TextRole::Body, lootColumn, -14);
    item.bitcoinsLoot->setColor(Palette::kBCoins);

    SceneObject& programs = Engine::createObject("Programs", &b);
    programs.addComponent<Widget>();
    // The holder is moved half an item to the right, to 63, so that an item centred on it starts
    // exactly at the column's edge, 40.
    place(programs, programsColumn + usedProgramSpacing / 2, 0);
    item.programsScrollView = &programs;
    item.usedProgramsItemTemplate = usedProgramTemplate();
    item.usedProgramsSpacing = usedProgramSpacing;

    // The note stands above the used programs: it is at 35, and the items, 56 tall, reach only to
    // 28. It is stored as an object, so the item can switch it as a whole.
    Label& test = termLabel(b, "TestHack", "console_testHack", TextRole::Caption);
    test.setColor(Palette::kAccent);
    test.setPivot({0, 0.5f});
    place(test.object(), programsColumn, 35);
    item.testHackIndicator = &test.object();
}

// The row's action buttons, from the right edge leftwards.
ButtonPart rowButtonAt(SceneObject& row, const std::string& name, const std::string& iconName, int fromRight) {
    // The Body child is used without a test, so fightRow must already have filled this row.
    ButtonPart b = iconButton(*row.findChild("Body"), name, iconName, "", rowButton);
    // Place 0 is the rightmost, and each further place is 74 to the left. With a row half of 422
    // the centres are 376, 302 and 228.
    place(*b.object, rowWidth / 2 - 12 - rowButton.x / 2 - static_cast<float>(fromRight) * (rowButton.x + 6), 0);
    return b;
}

// Takes places 2 and 1 from the right and leaves place 0 free, where each row kind puts a button
// of its own: revenge in the security log, readme in the hacks.
void replayButtons(SceneObject& o, Ngui_Admin_Console_FightListItem& item) {
    ButtonPart replay = rowButtonAt(o, "Replay", "play_arrow", 2);
    item.replayButton = &delegateButton(replay);
    item.replayButtonSprite = replay.icon;
    ButtonPart share = rowButtonAt(o, "Share", "share", 1);
    item.shareReplayButton = &delegateButton(share);
}

Engine::Template securityLogRow() {
    return [](SceneObject* parent) -> SceneObject& {
        SceneObject& o = Engine::createObject("Defence", parent);
        o.addComponent<Widget>().setSize({rowWidth, rowHeight});
        auto& item = o.addComponent<Ngui_Admin_Console_SecurityLogListItem>();
        fightRow(item, o);
        replayButtons(o, item);
        ButtonPart revenge = rowButtonAt(o, "Revenge", "gavel", 0);
        revenge.setKind(ButtonKind::Primary);
        item.revengeButton = &delegateButton(revenge);
        return o;
    };
}

Engine::Template hacksRow() {
    return [](SceneObject* parent) -> SceneObject& {
        SceneObject& o = Engine::createObject("Hack", parent);
        o.addComponent<Widget>().setSize({rowWidth, rowHeight});
        auto& item = o.addComponent<Ngui_Admin_Console_HacksListItem>();
        fightRow(item, o);
        replayButtons(o, item);
        ButtonPart readme = rowButtonAt(o, "Readme", "description", 0);
        item.readmeAccessButton = &delegateButton(readme);
        return o;
    };
}

Engine::Template emptyList(const std::string& term) {
    // The term is captured as a copy, since the template is called after the string passed to
    // emptyList may be gone.
    return [term](SceneObject* parent) -> SceneObject& {
        SceneObject& o = Engine::createObject("Empty", parent);
        o.addComponent<Widget>().setSize({rowWidth, rowHeight});
        Label& l = termLabel(o, "Text", term, TextRole::Body);
        l.setColor(Palette::kSoftText);
        return o;
    };
}

// A news item: a rule above, the title and date, then the text at its own height.
Engine::Template newsRow() {
    return [](SceneObject* parent) -> SceneObject& {
        SceneObject& o = Engine::createObject("News", parent);
        auto& widget = o.addComponent<Widget>();
        widget.setSize({newsTextWidth, 0});
        // The pivot is the top left corner and the widget has no height, so the parts below hang
        // from the row's top at negative y and the text may be of any length.
        widget.setPivot({0, 1});
        auto& item = o.addComponent<Ngui_Admin_Console_NewsListItem>();
        // The rule stands a gap below the row before.
        constexpr float gap = Space::kMedium;
        Sprite& line = Engine::createObject("Line", &o).addComponent<Sprite>();
        line.setSprite(SpriteName::kWhite);
        line.setColor(Palette::kLine);
        line.setSize({newsTextWidth, 1.5f});
        line.setPivot({0, 1});
        place(line.object(), 0, -gap);
        item.lineSprite = &line;
        auto& top = Engine::createObject("Top", &o).addComponent<Widget>();
        top.setSize({newsTextWidth, 0});
        top.setPivot({0, 1});
        // The row's real height lies between the two anchoring objects: this one, without height,
        // at the top, and the content label, which grows with its text, at the bottom. The row's
        // own widget cannot tell it, as its height stays 0 here.
        item.topAnchoringObj = &top;
        item.newsTitle = &label(o, "Title", "", TextRole::Button);
        item.newsTitle->setPivot({0, 1});
        place(item.newsTitle->object(), 0, -gap - Space::kMedium);
        item.dateLabel = &label(o, "Date", "", TextRole::Soft);
        item.dateLabel->setPivot({1, 1});
        place(item.dateLabel->object(), newsTextWidth, -gap - Space::kMedium - 4);
        item.newsContent = &label(o, "Content", "", TextRole::Body);
        item.newsContent->setPivot({0, 1});
        item.newsContent->setAlign(TextAlign::Left);
        item.newsContent->setOverflow(Label::Overflow::ResizeHeight);
        item.newsContent->setSize({newsTextWidth, 20});
        place(item.newsContent->object(), 0, -gap - Space::kMedium - 36);
        item.botAnchoringObj = item.newsContent;
        return o;
    };
}

// Fills the console window first, then adds its button to the head-up display, and starts the
// window last.
void buildConsole(SceneObject& hud, SceneObject& windows, NetAdministrationControls& c) {
    WindowPart w = adminWindow(windows, "Console", "console_title", consoleWindow);
    auto& console = w.object->addComponent<Ngui_Administration_ConsoleWindow>();
    console.activeBackground = SpriteName::kButtonPrimary;
    console.inactiveBackground = SpriteName::kButton;
    SceneObject& tabs = Engine::createObject("Tabs", w.content);
    tabs.addComponent<Widget>();
    // Of the height of 560, 120 are kept off the content, which leaves 220 above the centre. The
    // tabs hang from that line and the list follows under them.
    const float contentTop = (consoleWindow.y - 120) / 2;
    place(tabs, 0, contentTop - Shape::kButtonHeight / 2);
    const std::pair<const char*, const char*> tabTerms[] = {{"console_securityLog", "shield"},
                                                            {"console_hacks", "terminal"},
                                                            {"console_news", "campaign"},
                                                            {"console_friends", "group"}};
    // These point at the window's own fields, so the loop fills them in place. The order must
    // match tabTerms and decides the order of tabButtonSprites too; a swap would put a tab's text
    // on another tab's button.
    Ref<Ngui_Universal_DelegateButton>* tabButtons[] = {&console.securityLogTabButton, &console.hacksTabButton,
                                                        &console.newsTabButton, &console.friendsTabButton};
    std::vector<ButtonPart> tabParts;
    for (size_t i = 0; i < std::size(tabTerms); ++i) {
        const std::string text = ML::Text(tabTerms[i].first);
        ButtonPart tab = button(tabs, tabTerms[i].first, text, ButtonKind::Normal, {tabWidth, Shape::kButtonHeight},
                                tabTerms[i].second);
        // The 1.5 centres exactly four tabs: they stand -1.5, -0.5, 0.5 and 1.5 steps from the
        // middle. Another number of tabs needs another value.
        place(*tab.object, (static_cast<float>(i) - 1.5f) * (tabWidth + Space::kSmall), 0);
        *tabButtons[i] = &delegateButton(tab);
        console.tabButtonSprites.emplace_back(tab.face);
        tabParts.push_back(tab);
    }
    followTabFaces(tabs, std::move(tabParts), console.activeBackground);

    auto& view = Engine::createObject("List", w.content).addComponent<ScrollView>();
    view.setSize({listWidth, listHeight});
    place(view.object(), 0, contentTop - Shape::kButtonHeight - Space::kSmall - listHeight / 2);
    console.scrollView = &view;
    // The fight rows have their pivot in the middle, so the first centre is half a row below the
    // list's top: 180 - 46 = 134, then 34 and -66. News rows hang from their top left corner and
    // so start at the very edge, -410 and 180.
    console.hackItems_offset = {0, listHeight / 2 - rowHeight / 2};
    console.hackItems_spacing = {0, -(rowHeight + rowGap)};
    console.newsItems_offset = {-newsTextWidth / 2, listHeight / 2};
    console.securityLogItemTemplate = securityLogRow();
    console.securityLogEmptyListTemplate = emptyList("console_securityLogEmpty");
    console.hacksItemTemplate = hacksRow();
    console.hacksEmptyListTemplate = emptyList("console_hacksEmpty");
    console.newsItemTemplate = newsRow();
    Label& note = termLabel(*w.content, "FriendsNote", "console_friendsNote", TextRole::Body);
    note.setColor(Palette::kSoftText);
    note.setOverflow(Label::Overflow::ResizeHeight);
    note.setSize({listWidth - 120, 40});
    note.setAlign(TextAlign::Center);
    place(note.object(), 0, -40);
    // The note lies over the list's area, so it starts hidden and is handed to the window as an
    // object to switch.
    note.object().setActive(false);
    console.friendsNote = &note.object();
    w.object->setActive(false);
    c.consoleWindow_inspector = &console;

    // The console's button stands beside rebuild mode's, with a badge while something is new.
    Widget& corner = area(hud, "ConsoleButton", {0, 0}, consoleButton,
                          {Space::kMargin + consoleButton.x + Space::kSmall, Space::kMargin});
    ButtonPart open = iconButton(corner.object(), "Console", "terminal", ML::Text("console_button"), consoleButton);
    auto& openButton = delegateButton(open);
    openButton.SetOnClickDelegate([] { NguiWindowManager::ShowWindow(NguiWindowType::Administration_Console, false); });
    console.consoleWindowButton = &openButton;
    Label& badge = icon(*open.object, "New", "error", Type::kIconSmall, Palette::kRefused);
    place(badge.object(), consoleButton.x / 2 - 8, consoleButton.y / 2 - 8);
    badge.object().setActive(false);
    console.consoleNewsIndicator = &badge.object();
    // The surrounding area is listed, not just the button, so the button and its badge go together
    // when rebuild mode hides the display's parts.
    c.uiToHideInEditMode.emplace_back(&corner.object());
    // Init must stay the last step: by now the templates, tabs, list, button and badge are all
    // set.
    console.Init();
}

// One post of the owner's board: its text and the button that removes it.
Engine::Template postItem() {
    return [](SceneObject* parent) -> SceneObject& {
        SceneObject& o = Engine::createObject("Post", parent);
        auto& widget = o.addComponent<Widget>();
        widget.setSize({postWidth, 64});
        // The pivot is at the top middle, so a post that gets taller grows downwards and its upper
        // edge stays put.
        widget.setPivot({0.5f, 1});
        auto& item = o.addComponent<Ngui_Admin_ReadmeItem>();
        auto& drag = o.addComponent<DragScrollView>();
        item.dragScrollView = &drag;
        PanelPart plate = panel(o, "Plate", {postWidth, 64});
        // The plate is anchored to the post on all sides and so follows its widget's size; the 64
        // it was made with is only the starting height.
        plate.area->anchorFill(0);
        // The players' formatting codes work inside a post and end with it.
        Label& text = label(o, "Text", "", TextRole::Body);
        text.setPivot({0, 1});
        text.setOverflow(Label::Overflow::ResizeHeight);
        text.setAlign(TextAlign::Left);
        text.setSize({postTextWidth, 20});
        place(text.object(), -postWidth / 2 + Space::kMedium, -Space::kMedium);
        item.postContentLabel = &text;
        ButtonPart remove = iconButton(o, "Remove", "delete", "", {56, 56});
        // The button reaches from 267 to 323, right of the text's area, and hangs a fixed 32 below
        // the top, so it stays beside the first lines of a long post.
        place(*remove.object, postWidth / 2 - 40, -32);
        item.removePostButton = &delegateButton(remove);
        return o;
    };
}

void buildReadme(SceneObject& windows, NetAdministrationControls& c) {
    WindowPart w = adminWindow(windows, "Readme", "readme_title", readmeWindow);
    auto& readme = w.object->addComponent<Ngui_Administration_ReadmeWindow>();
    readme.titleAdmin = &w.title->object();
    Label& intruder = termLabel(*w.object, "IntruderTitle", "readme_intruderTitle", TextRole::Title);
    // The second title copies the first one's pivot and position, so the two cover the same place
    // and only one of them may show at a time. The owner's title starts visible and this one
    // hidden.
    intruder.setPivot(w.title->pivot());
    intruder.setColor(Palette::kDefenderLight);
    intruder.object().setLocalPosition(w.title->object().localPosition());
    intruder.object().setActive(false);
    readme.titleIntruder = &intruder.object();

    const float contentTop = (readmeWindow.y - 120) / 2, postsHeight = 250;
    const float top = contentTop - Shape::kButtonHeight / 2;
    // The field is 480 wide around -110 and ends at 130; the post button, 180 wide around 240,
    // begins at 150. Both depend on the window's width, so changing one offset alone closes or
    // widens the gap of 20.
    TextInputPart input = textInput(*w.content, "Input", readmeWindow.x - 280, "");
    input.input->setMaxLength(maxPostCharacters);
    place(*input.object, -110, top);
    input.object->addComponent<CustomReadmeValidation>().input = input.input;
    readme.readmeInput = input.input;
    ButtonPart submit =
        button(*w.content, "Post", ML::Text("readme_post"), ButtonKind::Primary, {180, Shape::kButtonHeight}, "send");
    place(*submit.object, readmeWindow.x / 2 - 140, top);
    readme.submitButton = &delegateButton(submit);

    auto& view = Engine::createObject("Posts", w.content).addComponent<ScrollView>();
    view.setSize({readmeWindow.x - 60, postsHeight});
    place(view.object(), 0, top - Shape::kButtonHeight / 2 - Space::kMedium - postsHeight / 2);
    SceneObject& items = Engine::createObject("Items", &view.object());
    items.addComponent<Widget>();
    readme.scrollView = &view;
    readme.itemsParent = &items;
    readme.itemTemplate = postItem();
    // Posts hang from their tops, so the first one starts at the view's upper edge, 125, without
    // the half row that the centred fight rows need.
    readme.itemsOffset = {0, postsHeight / 2};
    readme.itemsSpacing = Space::kSmall;

    ButtonPart clear =
        button(*w.content, "ClearAll", ML::Text("readme_clearAll"), ButtonKind::Normal, {220, Shape::kButtonHeight});
    place(*clear.object, -readmeWindow.x / 2 + 140, -contentTop + Shape::kButtonHeight / 2);
    readme.clearAllButton = &delegateButton(clear);
    w.object->setActive(false);
    c.readmeWindow_inspector = &readme;
    // The access window is a window of its own beside this one; it is built here so that the
    // controller gets both readme windows.
    c.readmeAccessWindow_inspector = &buildReadmeAccessWindow(windows);
}
} // namespace

Ngui_Administration_ReadmeAccessWindow& buildReadmeAccessWindow(SceneObject& windows) {
    WindowPart a = adminWindow(windows, "ReadmeAccess", "", accessWindow);
    // The caller has to store the returned window where its scene needs it, since nothing here
    // registers it with a controller.
    auto& access = a.object->addComponent<Ngui_Administration_ReadmeAccessWindow>();
    access.title = a.title;
    a.title->setFontSize(Type::kValue);
    // The title names the other player, whose alias shows as typed.
    a.title->setMarkup(false);
    auto& board = Engine::createObject("Board", a.content).addComponent<ScrollView>();
    board.setSize({accessWindow.x - 60, accessWindow.y - 150});
    place(board.object(), 0, 0);
    Label& content = label(board.object(), "Text", "", TextRole::Body);
    content.setPivot({0, 1});
    content.setOverflow(Label::Overflow::ResizeHeight);
    content.setAlign(TextAlign::Left);
    content.setSize({accessWindow.x - 90, 20});
    // The text hangs from its top left corner inside the board: x is half its width of 610 to the
    // left, and y is the board's upper edge, 175, less a small gap. It grows downwards and the
    // board scrolls it.
    place(content.object(), -(accessWindow.x - 90) / 2, (accessWindow.y - 150) / 2 - Space::kSmall);
    access.readmeContentLabel = &content;
    access.scrollView = &board;
    a.object->setActive(false);
    return access;
}

void buildConsoleWindows(SceneObject& hud, SceneObject& windows, NetAdministrationControls& controls) {
    buildConsole(hud, windows, controls);
    buildReadme(windows, controls);
}

} // namespace zq
