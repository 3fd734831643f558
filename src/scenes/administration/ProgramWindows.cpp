/*
 * Builds the compiler, evolver, upgrade, program info and AI windows, the button that opens the
 * programs, and the badges over busy nodes. Each builder lays out one hidden window, points its
 * controller's fields at the parts and stores the controller in the administration's controls.
 * Clicks run through onClickOf, which drops them once the component is gone, and lists get
 * templates that build one item per call. Small components made here run in lateFrame and adjust
 * what the controllers leave: closing up stat rows, showing a hint for an empty list and greying a
 * finish button. Badges differ, as they are registered with the pools and made on demand.
 */
#include "scenes/administration/ProgramWindows.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "administration/NetAdministrationControls.h"
#include "administration/Ngui_Admin_VirusesInventory.h"
#include "administration/Ngui_Administration_AIProgramWindow.h"
#include "administration/Ngui_Administration_CompilationProgressIndicator_Node.h"
#include "administration/Ngui_Administration_CompilerWindow.h"
#include "administration/Ngui_Administration_EvolvementProgressIndicator_Node.h"
#include "administration/Ngui_Administration_EvolverWindow.h"
#include "administration/Ngui_Administration_NodeInfoWindow.h"
#include "administration/Ngui_Administration_ProgramInfoWindow.h"
#include "administration/Ngui_Administration_ProgramUpgradeWindow.h"
#include "core/text/LocalizeUILabel.h"
#include "core/text/ML.h"
#include "platform/render/Camera.h"
#include "platform/render/Layers.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Pool.h"
#include "platform/ui/FollowTarget.h"
#include "platform/ui/UiRoot.h"
#include "programs/NetProgramManager.h"
#include "programs/NetProgramSettings.h"
#include "scenes/theme/Parts.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "shell/ui/SmallControls.h"

namespace zq {

using namespace Theme;

namespace {

// Positions in a window count from its centre, so the wide window spans -460 to 460 and -300 to
// 300. The builders place their columns by these halves.
constexpr glm::vec2 kWideWindow{920, 600}, kProgramWindow{760, 520}, kInfoWindow{840, 520};
constexpr float kTabWidth = 170, kNarrowTab = 144;
// The room the close button takes at a window's top right, before the tabs.
constexpr float kCloseRoom = 88 + Space::kLarge;
constexpr float kProgramIcon = 52, kListIcon = 44;
constexpr glm::vec2 kListItem{96, 116};
// The spacings are steps from centre to centre and include the card: 104 leaves 8 between cards 96
// wide, and 124 leaves 8 between rows 116 tall.
constexpr float kListSpacing = 104, kListRowSpacing = 124;
constexpr glm::vec2 kThread{74, 104};
constexpr glm::vec2 kQueueRow{300, 52};
// A view of 124 holds two queue rows in full, 52 + 58 = 110; further ones are reached by
// scrolling.
constexpr float kQueueSpacing = 58, kQueueHeight = 124;
// The row of the library use, the time left and the finish button, clear of the queue and the compiled strip.
constexpr float kTotalsY = -80;
constexpr glm::vec2 kStripItem{84, 96};
constexpr float kStripSpacing = 92;
constexpr glm::vec2 kSmallButton{44, 44};
constexpr glm::vec2 kEvolverItem{112, 150};
constexpr float kStatRowWidth = 420;
constexpr int kStatRows = 6;
constexpr float kStatRowSpacing = 40;
constexpr glm::vec2 kAiView{272, 430};
constexpr glm::vec2 kAiPreview{200, 170};
constexpr float kLockedIconY = 30;
constexpr glm::vec2 kBadge{170, 56};
constexpr float kBadgeBox = 18;
// Comes to -35: the badge's left edge at -85 plus 50 for the sign. Time, thread boxes and progress
// bar all start here.
constexpr float kBadgeTextLeft = -kBadge.x / 2 + 50;
constexpr int kBadgeThreads = 5;
// The badge floats above its node, in root units on screen.
constexpr glm::vec2 kBadgeLift{0, 110};
constexpr float kPreviewCameraHeight = 2, kPreviewCameraDistance = 9;
// The AI previews' value of the field of view: the camera's view widens as its viewport narrows, to about 21 degrees
// through a card's frame on a 720-line screen.
constexpr float kAiPreviewFov = 7;
// The programs the Compiler offers and the Evolver lists: the attack, stealth and discreet viruses.
const std::vector<NetProgramType> kPrograms = {
    NetProgramType::Vir_IonCannon,    NetProgramType::Vir_Shuriken, NetProgramType::Vir_Worms,
    NetProgramType::Vir_Blaster,      NetProgramType::Vir_Shock,    NetProgramType::DVir_DataLeech,
    NetProgramType::Vir_BatteringRam, NetProgramType::Vir_Maniac,   NetProgramType::Vir_IceWall,
    NetProgramType::Vir_Protector,    NetProgramType::SVir_Access,  NetProgramType::SVir_Portal,
    NetProgramType::SVir_Wraith,      NetProgramType::Vir_Kraken};

void place(SceneObject& o, float x, float y) {
    o.setLocalPosition({x, y, 0});
}
Label& termLabel(SceneObject& parent, const std::string& name, const std::string& term, TextRole role) {
    Label& l = label(parent, name, "", role);
    l.object().addComponent<LocalizeUILabel>().term = term;
    return l;
}
Label& textAt(SceneObject& parent, const std::string& name, TextRole role, float x, float y,
              glm::vec4 color = Palette::kText) {
    Label& l = label(parent, name, "", role);
    l.setColor(color);
    place(l.object(), x, y);
    return l;
}
void onClick(Button* button, std::function<void()> action) {
    // A missing button is ignored without notice. The connection lasts as long as the button, so
    // whatever the action captures must stay valid that long; onClickOf takes care of that for
    // components.
    if (button) button->clicked().connectForever(std::move(action));
}
template <class C, class F> void onClickOf(Button* button, C& component, F action) {
    // Holding a Ref and not a plain reference lets the button outlive its component: a click after
    // that does nothing. The action gets the component as its argument and should not capture it
    // again.
    Ref<C> ref(&component);
    onClick(button, [ref, action] {
        if (ref) action(*ref);
    });
}
Ngui_Universal_DelegateButton& delegateButton(ButtonPart& b) {
    auto& d = sounding(b.object->addComponent<Ngui_Universal_DelegateButton>(), b.kind());
    onClickOf(b.button, d, [](Ngui_Universal_DelegateButton& x) { x.OnClick(); });
    return d;
}
Sprite& programIcon(SceneObject& parent, float size, float x, float y) {
    Sprite& icon = Engine::createObject("Icon", &parent).addComponent<Sprite>();
    icon.setSize({size, size});
    place(icon.object(), x, y);
    return icon;
}
// A B-coin price: the currency's sign and the amount right of it, the pair about centred.
Label& bitcoinPrice(SceneObject& parent, float y) {
    Label& sign = icon(parent, "Currency", "hexagon", Type::kIconSmall - 4, Palette::kBCoins);
    // The two positions are fixed and the amount grows to the right from -16, so the sign never
    // moves as the price gets longer.
    place(sign.object(), -26, y);
    Label& amount = textAt(parent, "Price", TextRole::Body, -16, y);
    amount.setPivot({0, 0.5f});
    return amount;
}
// The small level plate at an item's top left.
SceneObject& levelBadge(SceneObject& parent, float x, float y, Ref<Label>& levelLabel) {
    // The level label is handed back through the reference and the plate as the result, because
    // item classes want both: one to write the number, the other to hide the plate.
    PanelPart plate = panel(parent, "ProgramLevel", {30, 24});
    place(*plate.object, x, y);
    levelLabel = &textAt(*plate.object, "Level", TextRole::Caption, 0, 0, Palette::kAccentLight);
    return *plate.object;
}
WindowPart programWindow(SceneObject& windows, const std::string& name, const std::string& titleTerm, glm::vec2 size) {
    WindowPart w = window(windows, name, "", size);
    // A window that spends B-coins leaves the wallet in sight: one too tall for the room under the wallet's row
    // stands lower, as far as its top needs.
    constexpr float walletRow = 64 + Space::kMargin + Space::kSmall;
    // The top of a centred window is size.y / 2 above the middle, and the wallet row's lower edge
    // is walletRow below the screen's top. What the window reaches beyond that edge is how far it
    // moves down; zero or less leaves it centred.
    const float over = size.y / 2 - (UiRoot::kDefaultHeight / 2 - walletRow);
    // The whole window object moves, and the title, content and tabs with it, so the builders can
    // go on counting from the window's centre.
    if (over > 0) place(*w.object, 0, -over);
    w.title->object().addComponent<LocalizeUILabel>().term = titleTerm;
    w.close.button->object().addComponent<Ngui_HideActiveWindow>();
    return w;
}
// The centre of the rightmost tab, left of the close button.
float rightTabX(glm::vec2 size, float width = kTabWidth) {
    // For the wide window this is 460 - 88 - 85 = 287, less the large space in kCloseRoom. A
    // caller with narrower tabs must pass the same width here and to tabButton, or the gap to the
    // close button is off.
    return size.x / 2 - kCloseRoom - width / 2;
}
// A tab button beside the window's title that leads to another program window.
ButtonPart tabButton(WindowPart& w, glm::vec2 size, const std::string& name, const std::string& iconName,
                     const std::string& term, float x, NguiWindowType target, float width = kTabWidth) {
    // The tab hangs on the window object and not on its content, so x and y count from the
    // window's centre: 252 up in a window 600 tall, 212 in one of 520.
    ButtonPart b = button(*w.object, name, ML::Text(term), ButtonKind::Normal, {width, Shape::kButtonHeight}, iconName);
    place(*b.object, x, size.y * 0.5f - 48);
    onClick(b.button, [target] { NguiWindowManager::ShowWindow(target, false); });
    return b;
}
// A program has fewer stats than the rows held for them, and the ones it lacks hide: the shown rows close up
// from the top, so no empty row stands between them.
class StackShownRows : public Component {
public:
    // The top must be the one the rows were first placed with; statRows passes the same value to
    // both.
    StackShownRows(std::vector<Ref<SceneObject>> rows, float x, float top)
        : rows_(std::move(rows))
        , x_(x)
        , top_(top) {}

protected:
    void lateFrame() override {
        float y = top_;
        for (const Ref<SceneObject>& row : rows_) {
            // Only the row's own switch counts, not whether the window is open. Hidden rows take
            // no space: from a top of 70 with the second row hidden, the first stands at 70 and
            // the third moves up from -10 to 30.
            if (!row || !row->activeSelf()) continue;
            row->setLocalPosition({x_, y, 0});
            y -= kStatRowSpacing;
        }
    }

private:
    std::vector<Ref<SceneObject>> rows_;
    float x_, top_;
};
// Makes all six rows at once and returns their stat components for the window to fill. The row
// objects go to StackShownRows in the same order, which keeps the order on screen.
std::vector<Ref<Ngui_Administration_InfoItem_Stat>> statRows(SceneObject& content, float x, float top) {
    std::vector<Ref<Ngui_Administration_InfoItem_Stat>> rows;
    std::vector<Ref<SceneObject>> placed;
    for (int i = 0; i < kStatRows; ++i) {
        StatRowPart row = statRow(content, "Stat" + std::to_string(i), "", "", "", "", kStatRowWidth);
        place(*row.object, x, top - static_cast<float>(i) * kStatRowSpacing);
        placed.emplace_back(row.object);
        auto& stat = row.object->addComponent<Ngui_Administration_InfoItem_Stat>();
        // The stat component knows only an icon's name; this function turns it into a glyph on the
        // row's label. It holds a Ref, since the component may call it at any later time.
        stat.showIcon = [icon = Ref<Label>(row.icon)](const std::string& name) {
            if (icon) showStatIcon(*icon, name);
        };
        stat.statName = row.name;
        stat.statValue = row.value;
        stat.upgrade = row.gain;
        stat.gainColor = Palette::kAttackerLight;
        stat.lossColor = Palette::kDefenderLight;
        rows.emplace_back(&stat);
    }
    content.addComponent<StackShownRows>(std::move(placed), x, top);
    return rows;
}
// A price button: the action's text over its price.
// With a currency glyph, the price is a bare number that stands right of it.
ButtonPart priceButton(SceneObject& parent, const std::string& name, const std::string& term, ButtonKind kind,
                       float width, float x, float y, Ref<Label>& price, const std::string& glyph = "") {
    // The button is made without a text, and the label gets its term on the next line. It is 8
    // taller than other buttons to hold two lines, the action at 12 and the price at -14.
    ButtonPart b = button(parent, name, "", kind, {width, Shape::kButtonHeight + 8});
    b.label->object().addComponent<LocalizeUILabel>().term = term;
    place(b.label->object(), 0, 12);
    // A primary button has a bright face and takes dark ink, the others the normal text colour.
    // The sign shares the price's ink, so FinishOnlyWhile has to recolour both.
    const glm::vec4 ink = kind == ButtonKind::Primary ? Palette::kVoid : Palette::kText;
    Label& p = textAt(b.face->object(), "Price", TextRole::Body, 0, -14, ink);
    if (!glyph.empty()) {
        Label& g = icon(b.face->object(), "Currency", glyph, Type::kIconSmall, ink);
        place(g.object(), -12, -14);
        // Beside a sign the price is anchored at its left, at 2, and grows away from the sign at
        // -12. Without one it stays centred and holds the whole text.
        p.setPivot({0, 0.5f});
        place(p.object(), 2, -14);
    }
    // The caller's Ref is set only here, so it may be copied into a window's field after this call
    // and not before.
    price = &p;
    place(*b.object, x, y);
    return b;
}

// ---- Compiler ----

// A hint that stands in an empty list's place while the list holds nothing shown.
class ShowWhileEmpty : public Component {
public:
    ShowWhileEmpty(Ref<SceneObject> hint, Ref<SceneObject> list)
        : hint_(std::move(hint))
        , list_(std::move(list)) {}

protected:
    void lateFrame() override {
        // With either object gone there is nothing to compare, and the hint stays as it is.
        if (!hint_ || !list_) return;
        const auto& items = list_->children();
        // Hidden children count as absent, so a list that keeps switched-off items still reads as
        // empty. A list without children does too, as none_of is true for an empty range.
        const bool empty = std::none_of(items.begin(), items.end(), [](SceneObject* o) { return o->activeSelf(); });
        if (hint_->activeSelf() != empty) hint_->setActive(empty);
    }

private:
    Ref<SceneObject> hint_, list_;
};

// An instant finish is only offered while there is something to finish: otherwise it stands grey beside the empty
// time and takes no taps, instead of glowing as the window's main action.
class FinishOnlyWhile : public Component {
public:
    FinishOnlyWhile(ButtonPart finish, Ref<Label> price, std::function<bool()> running)
        : finish_(finish)
        , price_(std::move(price))
        , running_(std::move(running)) {}

protected:
    void lateFrame() override {
        // The function is called without a test, so the component must be given one that is not
        // empty.
        const bool running = running_();
        // shown_ starts without a value, which equals neither true nor false, so the first run
        // always sets the look. Later runs do work only when the state changes.
        if (running == shown_) return;
        shown_ = running;
        finish_.setKind(running ? ButtonKind::Primary : ButtonKind::Normal);
        finish_.setEnabled(running);
        const glm::vec4 ink = running ? Palette::kVoid : Palette::kBlocked;
        if (price_) price_->setColor(ink);
        // The sign is found by the name priceButton gives it. A finish button made without a glyph
        // has none, and only its price is recoloured.
        if (SceneObject* glyph = finish_.face->object().findChild("Currency"))
            if (auto* l = glyph->getComponent<Label>()) l->setColor(ink);
    }

private:
    ButtonPart finish_;
    Ref<Label> price_;
    std::function<bool()> running_;
    std::optional<bool> shown_;
};

Engine::Template compilerItemTemplate() {
    return [](SceneObject* parent) -> SceneObject& {
        // The parent is used without a test, so these item templates need a real one. The card's
        // contents hang on the face and the small info button on the card itself, where it takes
        // its own clicks.
        ButtonPart b = iconButton(*parent, "Program", "", "", kListItem);
        b.object->addComponent<DragScrollView>();
        auto& item = b.object->addComponent<Ngui_Administration_Compilation_ProgramsListItem>();
        item.compilationStartedSound = "Compile_Start";
        item.compilationNotPossibleSound = "UI_Refusal";
        // The icon, the program's name under it, and its price at the foot of the card.
        item.iconSprite = &programIcon(b.face->object(), kListIcon, 0, 18);
        item.levelGO = &levelBadge(b.face->object(), -kListItem.x / 2 + 22, kListItem.y / 2 - 20, item.levelLabel);
        Label& name = textAt(b.face->object(), "Name", TextRole::Caption, 0, -16);
        // Names differ in length by program and language, so the name is fitted to the card's
        // width less a small gap.
        fitWidth(name, kListItem.x - Space::kSmall);
        item.nameLabel = &name;
        item.priceLabel = &bitcoinPrice(b.face->object(), -40);
        ButtonPart info = iconButton(*b.object, "Info", "info", "", kSmallButton);
        place(*info.object, kListItem.x / 2 - 18, kListItem.y / 2 - 18);
        onClickOf(info.button, item, [](auto& i) { i.ShowProgramInfo(); });
        Ref<Ngui_Administration_Compilation_ProgramsListItem> ref(&item);
        // The item gets both the press and the release, not a finished click, and can therefore
        // tell how long the card is held.
        b.button->pressed().connectForever([ref](bool down) {
            if (ref) ref->OnPress(down);
        });
        return *b.object;
    };
}

Engine::Template queueItemTemplate() {
    return [](SceneObject* parent) -> SceneObject& {
        PanelPart row = panel(*parent, "Queued", kQueueRow);
        row.object->addComponent<DragScrollView>();
        auto& item = row.object->addComponent<Ngui_Administration_Compilation_QueueItem>();
        item.programIcon = &programIcon(*row.object, 38, -kQueueRow.x / 2 + 32, 0);
        item.countLabel = &textAt(*row.object, "Count", TextRole::Value, -20, 0);
        ButtonPart minus = iconButton(*row.object, "Minus", "remove", "", kSmallButton);
        place(*minus.object, kQueueRow.x / 2 - 30, 0);
        // The item gets the minus button as an object to show or hide; the click itself is wired
        // on the next line to the component on the row.
        item.minus = minus.object;
        onClickOf(minus.button, item, [](auto& i) { i.MinusButtonDelegate(); });
        return *row.object;
    };
}

Engine::Template compiledItemTemplate() {
    return [](SceneObject* parent) -> SceneObject& {
        ButtonPart b = iconButton(*parent, "Compiled", "", "", kStripItem);
        b.object->addComponent<DragScrollView>();
        auto& item = b.object->addComponent<Ngui_Admin_VirusesInventoryItem>();
        item.iconSprite = &programIcon(b.face->object(), 44, 0, 8);
        Label& ai = icon(b.face->object(), "isAI", "smart_toy", Type::kIconSmall, Palette::kAi);
        // The AI sign takes the lower right corner, at 26 and -32, opposite the level plate at the
        // upper left. The minus button has the upper right.
        place(ai.object(), kStripItem.x / 2 - 16, -kStripItem.y / 2 + 16);
        item.isAI = &ai.object();
        item.numInstancesAvailableLabel = &textAt(b.face->object(), "NumInstances", TextRole::Value, 0, -32);
        item.virusesLevelGO =
            &levelBadge(b.face->object(), -kStripItem.x / 2 + 20, kStripItem.y / 2 - 18, item.virusLevelLabel);
        ButtonPart minus = iconButton(*b.object, "Minus", "remove", "", kSmallButton);
        place(*minus.object, kStripItem.x / 2 - 12, kStripItem.y / 2 - 12);
        item.editModeRemoveProgramButton = minus.object;
        onClickOf(minus.button, item, [](auto& i) { i.RemoveCompiledProgram(); });
        return *b.object;
    };
}

void buildCompiler(SceneObject& windows, NetAdministrationControls& c) {
    WindowPart w = programWindow(windows, "Compiler", "compiler_title", kWideWindow);
    // The window is switched off before its controller is added, so the controller sits on an
    // inactive object while its fields are still being filled.
    w.object->setActive(false);
    auto& win = w.object->addComponent<Ngui_Administration_CompilerWindow>();
    win.compilablePrograms = kPrograms;
    win.xSpacing = kListSpacing;
    win.ySpacing = kListRowSpacing;
    // The list is 540 wide, so its left edge is at -270. Half a card more puts the first card's
    // edge on it, and the small space keeps it off the border.
    win.xOffset = -270 + kListItem.x / 2 + Space::kSmall;
    win.yOffset = 0;
    win.yQueueSpacing = kQueueSpacing;
    win.yQueueItemsSize = kQueueRow.y;
    SceneObject& content = *w.content;
    ButtonPart evolver = tabButton(w, kWideWindow, "EvolverTab", "science", "programs_evolver", rightTabX(kWideWindow),
                                   NguiWindowType::Administration_Evolver);
    win.evolverWindowButton = evolver.object;

    // The programs to compile: two rows that scroll sideways.
    auto& list = Engine::createObject("Programs", &content).addComponent<ScrollView>();
    // Two rows of 124 and 8 to spare. Fourteen programs in two rows need seven columns, 7 x 104 =
    // 728, more than the 540 shown, hence the sideways scrolling.
    list.setSize({540, 2 * kListRowSpacing + 8});
    list.setMovement(ScrollView::Movement::Horizontal);
    place(list.object(), -166, 100);
    SceneObject& listItems = Engine::createObject("List", &list.object());
    listItems.addComponent<Widget>();
    win.programsListParent = &listItems;
    win.programsListItemTemplate = compilerItemTemplate();
    win.scrollView = &list;
    scrollHints(list);
    Label& hint = termLabel(content, "Hint", "compiler_hint", TextRole::Caption);
    hint.setColor(Palette::kSoftText);
    place(hint.object(), -166, -46);

    // The threads and the queue at the right.
    Label& threads = termLabel(content, "ThreadsTitle", "compiler_threads", TextRole::Caption);
    threads.setColor(Palette::kSoftText);
    place(threads.object(), 276, 236);
    // The number of thread panels is taken from the window's own array, and each entry is filled
    // by its index.
    for (size_t i = 0; i < win.compilingThreadItems.size(); ++i) {
        PanelPart t = panel(content, "Thread" + std::to_string(i), kThread);
        // The 1.5 centres four panels on the right column at 276: with steps of 80 they stand at
        // 156, 236, 316 and 396. A different array size needs a different value here.
        place(*t.object, 276 + (static_cast<float>(i) - 1.5f) * (kThread.x + 6), 166);
        auto& item = t.object->addComponent<Ngui_Administration_Compilation_CompilingThreadItem>();
        item.programIco = &programIcon(*t.object, 40, 0, 18);
        ProgressBarPart bar = progressBar(*t.object, "Progress", kThread.x - 16, Palette::kBCoins);
        place(*bar.object, 0, -14);
        item.progressBar = bar.bar;
        item.remainingTimeLabel = &textAt(*t.object, "Time", TextRole::Caption, 0, -34, Palette::kSoftText);
        ButtonPart minus = iconButton(*t.object, "Minus", "remove", "", {36, 36});
        place(*minus.object, kThread.x / 2 - 10, kThread.y / 2 - 10);
        item.minus = minus.object;
        onClickOf(minus.button, item, [](auto& x) { x.MinusButtonDelegate(); });
        win.compilingThreadItems[i] = &item;
    }
    Label& waiting = termLabel(content, "QueueTitle", "compiler_queue", TextRole::Caption);
    waiting.setColor(Palette::kSoftText);
    place(waiting.object(), 276, 96);
    auto& queue = Engine::createObject("Queue", &content).addComponent<ScrollView>();
    queue.setSize({kQueueRow.x + 16, kQueueHeight});
    queue.setMovement(ScrollView::Movement::Vertical);
    place(queue.object(), 276, 18);
    SceneObject& queueItems = Engine::createObject("List", &queue.object());
    queueItems.addComponent<Widget>();
    // The list's origin is the centre of the first row: 62 - 26 = 36, which puts that row's upper
    // edge at the top of the view.
    place(queueItems, 0, kQueueHeight / 2 - kQueueRow.y / 2);
    win.queueParent = &queueItems;
    Label& nothingWaits = termLabel(content, "QueueEmpty", "compiler_queueEmpty", TextRole::Caption);
    nothingWaits.setColor(Palette::kBlocked);
    place(nothingWaits.object(), 276, 18);
    // Watching the list's children keeps the hint right without any call from the code that fills
    // or empties the queue. The component sits on the content, not on the hint it switches.
    content.addComponent<ShowWhileEmpty>(Ref<SceneObject>(&nothingWaits.object()), Ref<SceneObject>(&queueItems));
    win.queueItemTemplate = queueItemTemplate();
    win.queueScrollView = &queue;

    // Library use, the time left and the instant finish.
    Label& libraries = termLabel(content, "LibrariesTitle", "compiler_libraries", TextRole::Caption);
    libraries.setColor(Palette::kSoftText);
    place(libraries.object(), -380, kTotalsY);
    win.librariesStatusLabel = &textAt(content, "Libraries", TextRole::Value, -300, kTotalsY);
    Label& left = termLabel(content, "TimeTitle", "compiler_timeLeft", TextRole::Caption);
    left.setColor(Palette::kSoftText);
    place(left.object(), -120, kTotalsY);
    win.totalRemainingTimeLabel = &textAt(content, "TimeLeft", TextRole::Value, 40, kTotalsY);
    Ref<Label> price;
    // The button spans 216 to 436, right of the time left, and its price is a bare number beside
    // the sign.
    ButtonPart finish = priceButton(content, "FinishNow", "compiler_finishNow", ButtonKind::Primary, 220, 326, kTotalsY,
                                    price, "diamond");
    // The window writes the price while FinishOnlyWhile sets its colour, so both need the same
    // label.
    win.instantFinishPriceLabel = price;
    auto& finishButton = finish.object->addComponent<Ngui_Administration_Compilation_InstantFinishButton>();
    onClickOf(finish.button, finishButton, [](auto& x) { x.OnClick(); });
    // The remaining time is asked of the program manager in lateFrame, so the button turns grey
    // when the last compilation ends while the window is open.
    finish.object->addComponent<FinishOnlyWhile>(finish, price,
                                                 [] { return NetProgramManager::remainingCompilationTime() > 0; });

    // The compiled programs along the bottom, with the edit mode's buttons.
    PanelPart stripPanel = panel(content, "CompiledPanel", {kWideWindow.x - 48, 128});
    place(*stripPanel.object, 0, -186);
    Label& compiled = termLabel(*stripPanel.object, "Title", "compiler_compiled", TextRole::Caption);
    compiled.setColor(Palette::kSoftText);
    compiled.setPivot({0, 0.5f});
    place(compiled.object(), -(kWideWindow.x - 48) / 2 + 16, 50);
    auto& view = Engine::createObject("Strip", stripPanel.object).addComponent<ScrollView>();
    // The strip runs from -426 to 194 inside a panel that is 872 wide, and leaves the right end to
    // the edit and save buttons.
    view.setSize({620, kStripItem.y + 8});
    view.setMovement(ScrollView::Movement::Horizontal);
    place(view.object(), -116, -10);
    SceneObject& stripItems = Engine::createObject("Items", &view.object());
    auto& collider = stripItems.addComponent<Widget>();
    // The widget is as tall as a card but starts without width. The inventory gets it as its
    // scroll collider, besides the view and the step between cards.
    collider.setSize({0, kStripItem.y});
    auto& strip = stripPanel.object->addComponent<Ngui_Admin_VirusesInventory>();
    strip.scrollView = &view;
    scrollHints(view);
    strip.scrollCollider = &collider;
    strip.horizontalSpacing = kStripSpacing;
    strip.itemTemplate = compiledItemTemplate();
    win.compiledVirusesInventory = &strip;
    ButtonPart edit = button(*stripPanel.object, "Edit", ML::Text("compiler_edit"), ButtonKind::Normal,
                             {160, Shape::kButtonHeight}, "edit");
    place(*edit.object, (kWideWindow.x - 48) / 2 - 120, -10);
    onClickOf(edit.button, win, [](auto& x) { x.EditCompiledProgramsInventory(); });
    ButtonPart save = button(*stripPanel.object, "Save", ML::Text("compiler_save"), ButtonKind::Primary,
                             {200, Shape::kButtonHeight}, "delete");
    // Save stands at the same place as edit, centred at 316, so the two must not show together.
    // The window starts outside edit mode with save hidden.
    place(*save.object, (kWideWindow.x - 48) / 2 - 120, -10);
    onClickOf(save.button, win, [](auto& x) { x.EditCompiledProgramsInventory_Save(); });
    win.editInventoryEditButton = edit.object;
    win.editInventorySaveButton = save.object;
    save.object->setActive(false);
    c.compilerWindow_inspector = &win;
}

// ---- Evolver, upgrade and info ----

void buildEvolver(SceneObject& windows, NetAdministrationControls& c) {
    WindowPart w = programWindow(windows, "Evolver", "evolver_title", kWideWindow);
    w.object->setActive(false);
    auto& win = w.object->addComponent<Ngui_Administration_EvolverWindow>();
    SceneObject& content = *w.content;
    ButtonPart compiler = tabButton(w, kWideWindow, "CompilerTab", "memory", "programs_compiler",
                                    rightTabX(kWideWindow), NguiWindowType::Administration_Compiler);
    win.compilerWindowButton = compiler.object;

    PanelPart progress = panel(content, "Progress", {kWideWindow.x - 48, 104});
    place(*progress.object, 0, 186);
    auto& indicator = progress.object->addComponent<Ngui_Administration_Evolver_ProgressIndicator>();
    // The panel's left edge, -436. The icon, texts and bar are counted from it, and the finish
    // button from its mirror image at the right.
    const float left = -(kWideWindow.x - 48) / 2;
    indicator.programIcon = &programIcon(*progress.object, 64, left + 56, 0);
    indicator.actionLabel = &textAt(*progress.object, "Action", TextRole::Caption, 0, 30, Palette::kSoftText);
    indicator.actionLabel->setPivot({0, 0.5f});
    // With the pivot now at its left edge the label is placed again, and this position replaces
    // the one given to textAt. The texts and the bar all start at -332.
    place(indicator.actionLabel->object(), left + 104, 30);
    indicator.remainingTimeLabel = &textAt(*progress.object, "Time", TextRole::Value, 0, 2);
    indicator.remainingTimeLabel->setPivot({0, 0.5f});
    place(indicator.remainingTimeLabel->object(), left + 104, 0);
    ProgressBarPart bar = progressBar(*progress.object, "Bar", 420, Palette::kAccent);
    // A bar is placed by its centre, so half its length of 420 is added to reach the same left
    // edge as the texts.
    place(*bar.object, left + 104 + 210, -30);
    indicator.progressBar = bar.bar;
    Ref<Label> price;
    ButtonPart finish = priceButton(*progress.object, "Finish", "evolver_finish", ButtonKind::Primary, 200, -left - 116,
                                    0, price, "diamond");
    indicator.instantFinishPriceLabel = price;
    auto& finishButton = finish.object->addComponent<Ngui_Administration_Evolver_FinishEvolvingButton>();
    onClickOf(finish.button, finishButton, [](auto& x) { x.OnClick(); });
    // The indicator itself says whether something is evolving. If it is gone, the answer is no and
    // the button turns grey.
    finish.object->addComponent<FinishOnlyWhile>(
        finish, price,
        [ref = Ref<Ngui_Administration_Evolver_ProgressIndicator>(&indicator)] { return ref && ref->running(); });
    win.progressIndicator = &indicator;

    // The programs, in two rows of seven.
    const int perRow = static_cast<int>(kPrograms.size() + 1) / 2;
    for (size_t i = 0; i < kPrograms.size(); ++i) {
        // The column is the remainder and the row the quotient of the index: program 9 with seven
        // to a row stands in column 2 of the second row. With an odd count the first row would
        // hold one more.
        const int col = static_cast<int>(i) % perRow, row = static_cast<int>(i) / perRow;
        ButtonPart b =
            iconButton(content, "Program" + std::to_string(static_cast<int>(kPrograms[i])), "", "", kEvolverItem);
        // Steps of 120 put the outer columns at -360 and 360, and the two rows are centred at 24
        // and -136.
        place(*b.object, (static_cast<float>(col) - (perRow - 1) / 2.f) * (kEvolverItem.x + 8),
              24 - static_cast<float>(row) * (kEvolverItem.y + 10));
        auto& item = b.object->addComponent<Ngui_Administration_Evolver_ProgramsListItem>();
        // The type is what ties the card to its program, since the controller gets the cards as a
        // plain list. It is set before the card joins evolvablePrograms.
        item.programType = kPrograms[i];
        item.programIco = &programIcon(b.face->object(), kProgramIcon, 0, 22);
        Label& name = textAt(b.face->object(), "Name", TextRole::Caption, 0, -22);
        name.setOverflow(Label::Overflow::Clamp);
        name.setSize({kEvolverItem.x - 10, 20});
        // A type without properties gets an empty name, so the card is still made. The name is
        // written once here, unlike the price and level, whose labels go to the item.
        name.setText(NetProgramTypeMethods::GetProgramProperties(kPrograms[i])
                         ? NetProgramTypeMethods::GetProgramProperties(kPrograms[i])->name()
                         : std::string());
        item.priceLabel = &bitcoinPrice(b.face->object(), -50);
        PanelPart plate = panel(b.face->object(), "ProgramLevel", {34, 26});
        place(*plate.object, -kEvolverItem.x / 2 + 24, kEvolverItem.y / 2 - 22);
        item.levelLabel = &textAt(*plate.object, "Level", TextRole::Caption, 0, 0, Palette::kAccentLight);
        Label& lock = icon(b.face->object(), "Lock", "lock", Type::kIcon, Palette::kSoftText);
        // The lock lies over the middle of the program's icon, at the same 0 and 22, and is handed
        // over as an object to switch.
        place(lock.object(), 0, 22);
        item.lockIco = &lock.object();
        ButtonPart info = iconButton(*b.object, "Info", "info", "", kSmallButton);
        place(*info.object, kEvolverItem.x / 2 - 20, kEvolverItem.y / 2 - 20);
        onClickOf(info.button, item, [](auto& x) { x.ShowProgramInfo(); });
        onClickOf(b.button, item, [](auto& x) { x.OnClick(); });
        win.evolvablePrograms.emplace_back(&item);
    }
    c.evolverWindow_inspector = &win;
}

// The head of a program window: icon, name and level.
template <class W> void programHead(SceneObject& content, W& win, glm::vec2 size) {
    // A template, because the upgrade and info windows share no type here but have fields of the
    // same names: programIco, programNameLabel and levelNumLabel. Positions come from the window's
    // size; for 760 by 520 the icon stands at -310 and 130.
    win.programIco = &programIcon(content, 64, -size.x / 2 + 70, size.y / 2 - 130);
    win.programNameLabel = &textAt(content, "Name", TextRole::Title, 0, size.y / 2 - 116);
    win.programNameLabel->setPivot({0, 0.5f});
    place(win.programNameLabel->object(), -size.x / 2 + 120, size.y / 2 - 116);
    Label& level = termLabel(content, "LevelTitle", "programInfo_level", TextRole::Caption);
    level.setColor(Palette::kSoftText);
    place(level.object(), size.x / 2 - 150, size.y / 2 - 116);
    win.levelNumLabel = &textAt(content, "LevelValue", TextRole::Value, size.x / 2 - 90, size.y / 2 - 116);
}

void buildProgramUpgrade(SceneObject& windows, NetAdministrationControls& c) {
    WindowPart w = programWindow(windows, "ProgramUpgrade", "programUpgrade_title", kProgramWindow);
    w.object->setActive(false);
    auto& win = w.object->addComponent<Ngui_Administration_ProgramUpgradeWindow>();
    SceneObject& content = *w.content;
    ButtonPart compiler = tabButton(w, kProgramWindow, "CompilerTab", "memory", "programs_compiler",
                                    rightTabX(kProgramWindow), NguiWindowType::Administration_Compiler);
    win.compilerWindowButton = compiler.object;
    programHead(content, win, kProgramWindow);
    // The rows are centred at -140 and reach from -350 to 70, which leaves the right part, centred
    // at 230, to the texts and buttons. Six rows from 70 downwards end at -130.
    win.stats = statRows(content, -kProgramWindow.x / 2 + kStatRowWidth / 2 + 30, 70);

    const float right = kProgramWindow.x / 2 - 150;
    win.upperLabel = &textAt(content, "Upper", TextRole::Value, right, 90);
    win.lowerLabel = &textAt(content, "Lower", TextRole::Body, right, 40);
    win.lowerLabel->setOverflow(Label::Overflow::ResizeHeight);
    win.lowerLabel->setSize({240, 60});
    SceneObject& buttons = Engine::createObject("Buttons", &content);
    buttons.addComponent<Widget>();
    place(buttons, right, -60);
    // The time and the three buttons share this parent, so the window can hide them in one step
    // and still switch each button by itself.
    win.buttonsEtc = &buttons;
    win.upgradeTimeLabel = &textAt(buttons, "Time", TextRole::Body, 0, 90, Palette::kSoftText);
    ButtonPart evolve = button(buttons, "Evolve", "", ButtonKind::Primary, {220, Shape::kButtonHeight});
    place(*evolve.object, 0, 40);
    // The button is made without a term: its label goes to the window, which supplies the text.
    win.evolveButtonLabel = evolve.label;
    win.evolveButton = &delegateButton(evolve);
    win.upgradeButtonGO = evolve.object;
    Ref<Label> instantPrice;
    ButtonPart instant = priceButton(buttons, "Instant", "programUpgrade_instant", ButtonKind::Normal, 220, 0, -40,
                                     instantPrice, "diamond");
    win.instantUpgradePriceLabel = instantPrice;
    win.instantEvolveButton = &delegateButton(instant);
    win.instantUpgradeButtonGO = instant.object;
    Ref<Label> finishPrice;
    ButtonPart finish =
        priceButton(buttons, "Finish", "programUpgrade_finish", ButtonKind::Primary, 220, 0, 0, finishPrice, "diamond");
    // The finish button stands at 0, midway between evolve at 40 and instant at -40, as the choice
    // for an evolvement already running in place of the two that start one.
    win.finishUpgradePriceLabel = finishPrice;
    win.finishEvolvementButton = &delegateButton(finish);
    win.finishButtonGO = finish.object;
    c.programUpgradeWindow_inspector = &win;
}

void buildProgramInfo(SceneObject& windows, NetAdministrationControls& c) {
    WindowPart w = programWindow(windows, "ProgramInfo", "programInfo_title", kInfoWindow);
    w.object->setActive(false);
    auto& win = w.object->addComponent<Ngui_Administration_ProgramInfoWindow>();
    SceneObject& content = *w.content;
    // Three narrower tabs, the AI programs' last, right of the title.
    const float ai = rightTabX(kInfoWindow, kNarrowTab);
    // The tabs are counted leftwards from the AI tab in steps of 144 plus the small space. The
    // narrow width goes into both the position and the size, or the tabs would overlap.
    ButtonPart compiler =
        tabButton(w, kInfoWindow, "CompilerTab", "memory", "programs_compiler", ai - 2 * (kNarrowTab + Space::kSmall),
                  NguiWindowType::Administration_Compiler, kNarrowTab);
    ButtonPart evolver = tabButton(w, kInfoWindow, "EvolverTab", "science", "programs_evolver",
                                   ai - kNarrowTab - Space::kSmall, NguiWindowType::Administration_Evolver, kNarrowTab);
    ButtonPart ais = tabButton(w, kInfoWindow, "AITab", "smart_toy", "programs_ais", ai,
                               NguiWindowType::Administration_AIProgram, kNarrowTab);
    win.compilerWindowButton = compiler.object;
    win.evolverWindowButton = evolver.object;
    // The window gets each tab twice: the object to show or hide, and the face to change its
    // background.
    win.button_compiler = compiler.face;
    win.button_evolver = evolver.face;
    win.button_ais = ais.face;
    // The tab of the window the player came from stands out; the others look as every button does.
    win.activeButtonBckgSpriteName = SpriteName::kButtonPrimary;
    win.inactiveButtonBckgSpriteName = SpriteName::kButton;
    // The background name given here must be the window's own active one, since that name is what
    // marks a tab as the current one. It is therefore set before this call.
    followTabFaces(*w.object, {compiler, evolver, ais}, win.activeButtonBckgSpriteName);
    programHead(content, win, kInfoWindow);
    win.longDescriptionLabel = &textAt(content, "Description", TextRole::Body, 0, 0);
    win.longDescriptionLabel->setOverflow(Label::Overflow::ResizeHeight);
    // The description grows with its text, and the limit of four lines keeps a long one from
    // running down into the stats, which start at 12.
    win.longDescriptionLabel->setMaxLines(4);
    win.longDescriptionLabel->setSize({kInfoWindow.x - 80, 80});
    place(win.longDescriptionLabel->object(), 0, kInfoWindow.y / 2 - 184);
    win.stats = statRows(content, 0, 12);
    c.programInfoWindow_inspector = &win;
}

// ---- AI programs ----

void buildAi(SceneObject& windows, NetAdministrationControls& c) {
    WindowPart w = programWindow(windows, "AIPrograms", "aiWindow_title", kWideWindow);
    w.object->setActive(false);
    auto& win = w.object->addComponent<Ngui_Administration_AIProgramWindow>();
    const NetProgramType types[] = {NetProgramType::AI_Offensive, NetProgramType::AI_Defensive,
                                    NetProgramType::AI_Stealth};
    const char* names[] = {"Offensive", "Defensive", "Stealth"};
    // types and names go by the same index, and the names serve only as object names; the text on
    // the card comes from the program's properties. Cards stand 288 apart, at -288, 0 and 288.
    for (int i = 0; i < 3; ++i) {
        PanelPart p = panel(*w.content, names[i], kAiView);
        place(*p.object, (static_cast<float>(i) - 1) * (kAiView.x + 16), -10);
        auto& view = p.object->addComponent<Ngui_Administration_AIProgramWindow_SubView>();
        view.programType = types[i];
        // The card's head: the name from the left edge, the info button in the right corner; a name centred over
        // the card would crowd the button.
        const glm::vec2 infoAt{kAiView.x / 2 - 30, kAiView.y / 2 - 26};
        const float nameLeft = -kAiView.x / 2 + Space::kMedium;
        Label& name = textAt(*p.object, "Name", TextRole::Value, nameLeft, infoAt.y);
        name.setPivot({0, 0.5f});
        name.setAlign(TextAlign::Left);
        // The name may use the room from its left edge to the info button, whose edge is at 106 -
        // 22 = 84, less a small space.
        fitWidth(name, infoAt.x - kSmallButton.x / 2 - Space::kSmall - nameLeft);
        const auto* props = NetProgramTypeMethods::GetProgramProperties(types[i]);
        name.setText(props ? props->name() : std::string());
        ButtonPart info = iconButton(*p.object, "Info", "info", "", kSmallButton);
        place(*info.object, infoAt.x, infoAt.y);
        view.infoButton = info.object;
        onClickOf(info.button, view, [](auto& x) { x.Info(); });

        Widget& frame = Engine::createObject("PreviewFrame", p.object).addComponent<Widget>();
        frame.setSize(kAiPreview);
        place(frame.object(), 0, 80);
        view.nodePreviewFrame = &frame;
        // The pivot has no parent: it belongs to the 3D scene and not to the window, so neither
        // moving nor hiding the window affects it. The view gets it together with the frame that
        // marks the picture's place on the card.
        SceneObject& pivot = Engine::createObject(std::string("AIPreview") + names[i]);
        auto& camera = Engine::createObject("PreviewCamera", &pivot).addComponent<Camera>();
        // The camera is a child of the pivot, so turning the pivot carries it round the node at
        // the same distance. It must be in place before lookAt, which aims from where it stands:
        // 1.2 down over 9 forward, about 8 degrees.
        camera.object().setLocalPosition({0, kPreviewCameraHeight, -kPreviewCameraDistance});
        camera.object().lookAt(pivot.position() + glm::vec3(0, 0.8f, 0));
        camera.setOverlay(true);
        // Only depth is cleared, so the node is drawn over the finished picture without wiping it,
        // and older depth values cannot hide it. The culling mask limits the camera to the preview
        // layer.
        camera.setClearFlags(CameraClear::Depth);
        camera.setCullingMask(Layers::bit(Layers::kNodePreview));
        // The camera starts off; enabled, it would draw even while the window is closed, as it
        // does not hang on the window.
        camera.setEnabled(false);
        view.nodePreviewCameraPivot = &pivot;
        view.nodePreviewCamera = &camera;
        view.previewCameraFOV = kAiPreviewFov;

        // The locked icon and its hint show only while the AI node is missing, when the card holds nothing else:
        // they stand in the card's middle, below the name.
        ButtonPart locked = iconButton(*p.object, "Locked", "", "", {120, 120});
        place(*locked.object, 0, kLockedIconY);
        view.visual_icon = &programIcon(locked.face->object(), 72, 0, 6);
        Label& lock = icon(locked.face->object(), "Lock", "lock", Type::kIcon, Palette::kSoftText);
        place(lock.object(), 36, -36);
        view.visual_lockedIndicator = &lock.object();
        // The whole button is given to the view, so hiding it takes the icon and the lock with it,
        // while the lock can also be switched alone.
        view.visualClickButton = locked.object;
        onClickOf(locked.button, view, [](auto& x) { x.LockedIconClicked(); });

        // The status labels are made at one place, -32, as the card shows one state at a time. The
        // lambda captures by reference and is called only within this pass of the loop.
        auto status = [&](const char* objectName, const char* term) -> SceneObject* {
            Label& l = termLabel(*p.object, objectName, term, TextRole::Body);
            l.setColor(Palette::kSoftText);
            place(l.object(), 0, -32);
            return &l.object();
        };
        view.nodeNotBuiltLabel = status("NotBuilt", "aiWindow_nodeNotBuilt");
        // Moved from the common place to -66, under the locked icon, whose lower edge is at -30.
        place(*view.nodeNotBuiltLabel, 0, kLockedIconY - 96);
        view.nodeUnderConstructionLabel = status("UnderConstruction", "aiWindow_nodeUnderConstruction");
        view.programReadyLabel = status("Ready", "aiWindow_programReady");
        view.programReadyLabel->getComponent<Label>()->setColor(Palette::kAttackerLight);
        view.remainingTimeLabel = &textAt(*p.object, "Time", TextRole::Value, 0, -64);

        Ref<Label> revivePrice, instantPrice, finishPrice;
        // Revive and revive now stand side by side around -64 and 64, each 118 wide, with 10
        // between them. They get no glyph, so the price label is centred and holds the complete
        // price text.
        ButtonPart revive = priceButton(*p.object, "Revive", "aiWindow_revive", ButtonKind::Primary, 118,
                                        -kAiView.x / 4 + 4, -150, revivePrice);
        ButtonPart instant = priceButton(*p.object, "ReviveNow", "aiWindow_reviveNow", ButtonKind::Normal, 118,
                                         kAiView.x / 4 - 4, -150, instantPrice);
        ButtonPart finish =
            priceButton(*p.object, "Finish", "aiWindow_finish", ButtonKind::Primary, 200, 0, -150, finishPrice);
        // The finish button lies across the place of the other two, from -100 to 100, so it may
        // show only while they are hidden. The view gets all three as objects for that.
        view.reviveButton = revive.object;
        view.instantReviveButton = instant.object;
        view.finishReviveButton = finish.object;
        view.revivePriceLabel = revivePrice;
        view.instantRevivePriceLabel = instantPrice;
        view.instantFinishPriceLabel = finishPrice;
        // This is the ink priceButton gives the price on a primary button; the two have to change
        // together.
        view.defaultPriceLabelColor = Palette::kVoid;
        onClickOf(revive.button, view, [](auto& x) { x.Revive(); });
        onClickOf(instant.button, view, [](auto& x) { x.InstantRevive(); });
        onClickOf(finish.button, view, [](auto& x) { x.FinishRevive(); });
        win.aiSubViews.emplace_back(&view);
    }
    c.aiProgramWindow_inspector = &win;
}

// ---- Badges and the programs button ----

// A badge's panel: it stands in the head-up display and follows its node there, with the sign of what the node is
// busy with at its left and the time right of it.
PanelPart badgePanel(SceneObject& hud, const std::string& name, const std::string& iconName, Ref<Label>& time) {
    // The panel's parent is the head-up display and not the badge object, so hiding or removing
    // the badge object does not reach it. The caller must store it in the badge's myPlacement.
    PanelPart p = panel(hud, name, kBadge);
    p.object->addComponent<FollowTarget>().setUiOffset(kBadgeLift);
    Label& glyph = icon(*p.object, "Sign", iconName, Type::kIcon, Palette::kAccentLight);
    place(glyph.object(), -kBadge.x / 2 + 26, 0);
    // The label is returned through the caller's Ref, here the badge's own field, so the badge can
    // write the time as soon as it is made.
    time = &textAt(*p.object, "Time", TextRole::Body, kBadgeTextLeft, 11);
    time->setPivot({0, 0.5f});
    return p;
}

SceneObject& compilationBadge(SceneObject& hud, SceneObject* parent) {
    // Two objects make up a badge: this one, under the parent the pool names, carries the logic,
    // and the panel on the display shows the result.
    SceneObject& o = Engine::createObject("CompilationBadge", parent);
    auto& badge = o.addComponent<Ngui_Administration_CompilationProgressIndicator_Node>();
    PanelPart p = badgePanel(hud, "CompilationBadgePanel", "memory", badge.label);
    badge.myPlacement = p.object;
    for (int i = 0; i < kBadgeThreads; ++i) {
        Sprite& box = Engine::createObject("Thread" + std::to_string(i), p.object).addComponent<Sprite>();
        box.setSize({kBadgeBox, kBadgeBox});
        // Half a box is added as sprites are placed by their centres. The five boxes stand at -26,
        // -4, 18, 40 and 62 and end at 71, inside the badge's right edge at 85.
        place(box.object(), kBadgeTextLeft + kBadgeBox / 2 + static_cast<float>(i) * (kBadgeBox + 4), -13);
        badge.threadIndicators.emplace_back(&box);
    }
    return o;
}

SceneObject& evolvementBadge(SceneObject& hud, SceneObject* parent) {
    SceneObject& o = Engine::createObject("EvolvementBadge", parent);
    auto& badge = o.addComponent<Ngui_Administration_EvolvementProgressIndicator_Node>();
    PanelPart p = badgePanel(hud, "EvolvementBadgePanel", "science", badge.label);
    badge.myPlacement = p.object;
    // The bar fills the room from the text's left edge to the badge's right edge less the medium
    // space: 85 + 35 = 120 before that space. It is then placed by its centre.
    const float barWidth = kBadge.x / 2 - kBadgeTextLeft - Space::kMedium;
    ProgressBarPart bar = progressBar(*p.object, "Bar", barWidth, Palette::kAccent);
    place(*bar.object, kBadgeTextLeft + barWidth / 2, -14);
    badge.progressBar = bar.bar;
    return o;
}

void registerBadges(SceneObject& hud) {
    // The templates are kept by the pools and run after this function has returned, so they hold a
    // Ref to the display. They use it without a test: the display must exist whenever a badge is
    // made.
    Ref<SceneObject> root(&hud);
    // CheckInstance comes first because the manager is used right after without a test for null.
    NetProgramManager::CheckInstance();
    NetProgramManager* manager = NetProgramManager::instance();
    // The manager's own template fields serve as the keys, so its requests for a badge lead to the
    // builders here. Each key gets the builder for its kind of work.
    Pools::registerTemplate(manager->compilationProgressIndicatorTemplate,
                            [root](SceneObject* parent) -> SceneObject& { return compilationBadge(*root, parent); });
    Pools::registerTemplate(manager->evolvementProgressIndicatorTemplate,
                            [root](SceneObject* parent) -> SceneObject& { return evolvementBadge(*root, parent); });
}

} // namespace

void buildProgramWindows(SceneObject& windows, SceneObject& hud, NetAdministrationControls& c) {
    // The builders do not depend on each other: tabs name their target by window type and not by
    // pointer, so the order can change freely.
    buildCompiler(windows, c);
    buildEvolver(windows, c);
    buildProgramUpgrade(windows, c);
    buildProgramInfo(windows, c);
    buildAi(windows, c);
    registerBadges(hud);
}

void buildProgramBadges(SceneObject& hud) {
    // For a scene that shows busy nodes without the program windows. It must not be called in
    // addition to buildProgramWindows, which registers the badges already.
    registerBadges(hud);
}

void buildProgramsButton(SceneObject& hud, NetAdministrationControls& c, glm::vec2 size, float rightInset) {
    // The area is held at the lower right corner, and rightInset moves it further left to make
    // room for what else stands there.
    Widget& box = area(hud, "ProgramsArea", {1, 0}, size, {Space::kMargin + rightInset, Space::kMargin});
    ButtonPart b = iconButton(box.object(), "Programs", "apps", ML::Text("administration_programs"), size);
    auto& programs = b.object->addComponent<Ngui_Administration_ProgramsButton>();
    onClickOf(b.button, programs, [](auto& x) { x.OnClick(); });
    // The controller gets the surrounding area, so showing or hiding it takes the button along.
    c.nguiProgramsButton = &box.object();
}

} // namespace zq
