/*
 * Builds the goals window, the rankings window, the news ticker and the finished-goals window as
 * trees of scene objects. Each public builder creates the objects, adds the controller component
 * and fills the controller's reference fields with the labels, buttons, tweens and lists made for
 * it, then returns the controller. Labels whose text depends on the game start empty, while fixed
 * texts come from localization terms. The windows are switched off before their controller is
 * added and are left off. Positions are counted from the middle of the parent, so the half sizes
 * in the sums below stand for edges.
 */
#include "scenes/world/WorldWindows.h"

#include "core/text/LocalizeUILabel.h"
#include "core/text/ML.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Tween.h"
#include "platform/ui/UiTweens.h"
#include "scenes/theme/Parts.h"
#include "shell/start/Globals.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "shell/ui/ProcessingIndicator.h"
#include "shell/ui/SmallControls.h"
#include "world/Ngui_FinishedGoalsWindow.h"
#include "world/Ngui_World_ConsoleWindow.h"
#include "world/Ngui_World_GoalsWindow.h"
#include "world/Ngui_World_News.h"

namespace zq::WorldWindows {

using namespace Theme;

namespace {

// buildGoals centres the column for exactly this count: the first row is one step above the middle
// and the last one step below. Another count needs another formula there.
constexpr int kGoalRows = 3;
// The cards stand in the middle, with room at their right for the discard button of the one selected.
constexpr glm::vec2 kGoalsWindow{920, 620};
constexpr glm::vec2 kGoalCard{600, 96};
// Counted on both sides of the card in kGoalRow, although the button stands only at the right: the
// row stays symmetric and the card keeps to its middle.
constexpr glm::vec2 kDiscardButton{120, 96};
// A row: the card in the middle, the discard button at its right.
constexpr glm::vec2 kGoalRow{kGoalCard.x + 2 * (Space::kMedium + kDiscardButton.x), kGoalCard.y};
// A lifted card keeps a gap to the one above.
constexpr float kGoalRowStep = kGoalCard.y + Ngui_World_GoalsWindowItem::kSlideHeight + Space::kMedium;
// A row starts 16 units under its resting place and rises to it in 0.2 seconds; the slower fade
// belongs to a new goal.
constexpr float kWindowRise = 16, kWindowOpenSeconds = 0.2f, kNewGoalFadeSeconds = 0.6f;
constexpr glm::vec2 kFinishedWindow{Shape::kDialogWidth, 470};
constexpr glm::vec2 kRankingsWindow{920, 600};
constexpr float kTabWidth = 200;
// The countries' and players' lists fill this area. In the world ladder the rank panel takes 260
// of the width, and the list gets the rest less one gap, so both have the same height.
constexpr glm::vec2 kLadder{848, 400};
constexpr glm::vec2 kRankPanel{260, 400};
constexpr float kLadderRowHeight = 48;
constexpr float kTickerHeight = 40, kTickerTagWidth = 112;
constexpr int kTickerLabels = 4;
constexpr float kTickerSpeed = 70;

void place(SceneObject& o, float x, float y) {
    o.setLocalPosition({x, y, 0});
}
// The text is looked up at once, and the term also stays on the object in LocalizeUILabel, so the
// label is not tied to the string found while building.
Label& termLabel(SceneObject& parent, const std::string& name, const std::string& term, TextRole role) {
    Label& l = label(parent, name, ML::Text(term), role);
    l.object().addComponent<LocalizeUILabel>().term = term;
    return l;
}
// With the pivot at the left middle, x is where the text begins and y its middle line, whatever
// its length.
Label& leftLabel(SceneObject& parent, const std::string& name, TextRole role, float x, float y) {
    Label& l = label(parent, name, "", role);
    l.setPivot({0, 0.5f});
    l.setAlign(TextAlign::Left);
    place(l.object(), x, y);
    return l;
}
// The toolkit's button on the object clicks the delegate button.
Ngui_Universal_DelegateButton& delegateOn(SceneObject& o) {
    return sounding(o.addComponent<Ngui_Universal_DelegateButton>());
}
// The title keeps its term beside the text, as in termLabel. Closing is left to a component on the
// close button, so the builders that use this window wire no close handler.
WindowPart worldWindow(SceneObject& windows, const std::string& name, const std::string& titleTerm, glm::vec2 size) {
    WindowPart w = window(windows, name, ML::Text(titleTerm), size);
    w.title->object().addComponent<LocalizeUILabel>().term = titleTerm;
    w.close.button->object().addComponent<Ngui_HideActiveWindow>();
    return w;
}

// Three nested objects keep the movements apart: the holder carries the rise, Content the fade of
// a new goal, and Body, with the card and its discard button, is what the row gets as its
// itemBody. Two of these on one object would have to share its position.
void goalRow(SceneObject& parent, Ngui_World_GoalsWindow& window, int index, float y) {
    SceneObject& holder = Engine::createObject("Goal" + std::to_string(index), &parent);
    holder.setActive(false);
    holder.addComponent<Widget>().setSize(kGoalRow);
    place(holder, 0, y);
    auto& row = holder.addComponent<Ngui_World_GoalsWindowItem>();
    auto& rise = holder.addComponent<TweenPosition>();
    // Both ends are absolute positions in the parent, not offsets, so they must be worked out from
    // the same y that the holder was placed at.
    rise.from = {0, y - kWindowRise, 0};
    rise.to = {0, y, 0};
    rise.setDuration(kWindowOpenSeconds);
    row.tween = &rise;

    SceneObject& content = Engine::createObject("Content", &holder);
    auto& contentWidget = content.addComponent<Widget>();
    contentWidget.setSize(kGoalRow);
    row.goalContent = &contentWidget;
    auto& fade = content.addComponent<TweenAlpha>();
    fade.from = 0;
    fade.to = 1;
    fade.setDuration(kNewGoalFadeSeconds);
    // Switched off here, unlike the rise above, so the fade does not run for each row by itself;
    // the row reaches it through newGoalTween.
    fade.setEnabled(false);
    row.newGoalTween = &fade;

    SceneObject& body = Engine::createObject("Body", &content);
    place(body, 0, 0);
    PanelPart card = panel(body, "Card", kGoalCard);
    // A panel is no button by itself: its area must take the pointer and the object needs a Button
    // before the delegate button has anything to pass clicks on from. The parts made by iconButton
    // below need neither step.
    card.area->setRaycastTarget(true);
    card.object->addComponent<Button>();
    row.clickableBody = &delegateOn(*card.object);
    row.itemBody = &body;
    // Measured from the card's middle: half of 600 to the left, then kLarge inwards. Name and
    // description share it, so their texts begin on one line.
    const float left = -kGoalCard.x / 2 + Space::kLarge;
    row.name = &leftLabel(*card.object, "Name", TextRole::Value, left, 20);
    Label& description = leftLabel(*card.object, "Description", TextRole::Body, left, -18);
    description.setColor(Palette::kSoftText);
    row.description = &description;
    Label& progress = label(*card.object, "Progress", "", TextRole::Value);
    // The pivot at the right edge lets the progress text grow to the left, away from the card's
    // border.
    progress.setPivot({1, 0.5f});
    place(progress.object(), kGoalCard.x / 2 - Space::kLarge, 20);
    row.progress = &progress;
    Label& reward = label(*card.object, "Reward", "", TextRole::Body);
    reward.setPivot({1, 0.5f});
    reward.setColor(Palette::kCredits);
    // The credits' diamond at the card's edge, the amount just left of it, however many digits it has.
    Label& diamond = icon(*card.object, "RewardIcon", "diamond", Type::kIconSmall, Palette::kCredits);
    diamond.setPivot({1, 0.5f});
    place(diamond.object(), kGoalCard.x / 2 - Space::kLarge, -18);
    place(reward.object(), kGoalCard.x / 2 - Space::kLarge - Type::kIconSmall - Space::kSmall / 2, -18);
    row.reward = &reward;

    // The discard button rises with the card it belongs to.
    ButtonPart discard = iconButton(body, "Discard", "delete", ML::Text("world_goalDiscard"), kDiscardButton);
    // The button's centre is 300 + kMedium + 60 from the middle, so its right edge lies at 420 +
    // kMedium. That is half of kGoalRow.x, the edge of the row's widget; a change to one sum must
    // follow in the other.
    place(*discard.object, kGoalCard.x / 2 + Space::kMedium + kDiscardButton.x / 2, 0);
    row.discardButton = &delegateOn(*discard.object);
    row.discardButtonObject = discard.object;
    row.discardButtonWidget = discard.area;
    // Switched on last, when the row's fields and tweens are set, so the row is never active half
    // wired.
    holder.setActive(true);
    window.goalItems.emplace_back(&row);
}

// A ladder row, as wide as the list it goes into. A country row has no second line, so its name keeps to the middle.
SceneObject& ladderRow(SceneObject* parent, bool oneLine) {
    // The width is read once, when the row is made. A null parent, or one without a Widget, gives
    // the full 848. Both ends of the row are placed from this number, so rows in the narrower list
    // beside the rank panel fit as well.
    const float width = parent && parent->getComponent<Widget>() ? parent->getComponent<Widget>()->width() : kLadder.x;
    SceneObject& o = Engine::createObject("Row", parent);
    auto& strip = o.addComponent<Sprite>();
    strip.setSprite(SpriteName::kButton);
    strip.setType(Sprite::Type::Sliced);
    // Narrower than the list by kMedium, half of it at each side. The labels are still placed from
    // the full width, so their distance to the strip's edge is kLarge less that half.
    strip.setSize({width - Space::kMedium, kLadderRowHeight});
    strip.setColor(Palette::kRaised);
    auto& row = o.addComponent<Ngui_World_Console_LadderListItem>();
    // The player's own row in the attacker's green, as the headquarters on the globe: it stands out of the list.
    row.playerColor = Palette::kAttackerLight;
    row.playerColor_country = Palette::kAttackerLight;
    row._1 = row._2 = row._5 = true;
    const float left = -width / 2 + Space::kLarge;
    Label& position = label(o, "Place", "", TextRole::Value);
    position.setPivot({1, 0.5f});
    position.setColor(Palette::kSoftText);
    // The place number ends 44 units in and the name begins at 64, so longer numbers grow to the
    // left and the gap of 20 before the name stays.
    place(position.object(), left + 44, 0);
    row.positionLabel = &position;
    // The country under the name: a long name of either fits the row.
    row.hackerName = &leftLabel(o, "Name", TextRole::Body, left + 64, oneLine ? 0 : 9);
    // Made for one-line rows too, so that hackerCountry is set in both kinds; oneLine moves only
    // the name, from 9 above the middle to the middle itself.
    Label& country = leftLabel(o, "Country", TextRole::Caption, left + 64, -12);
    country.setColor(Palette::kSoftText);
    row.hackerCountry = &country;
    Label& reputation = label(o, "Reputation", "", TextRole::Body);
    reputation.setPivot({1, 0.5f});
    place(reputation.object(), width / 2 - Space::kLarge - Space::kSmall, 0);
    row.reputationLabel = &reputation;
    Label& medal = icon(o, "ReputationIcon", "military_tech", Type::kIconSmall, Palette::kAccent);
    // The medal stands at a fixed place left of the number, so the number has 96 - kSmall units
    // between the medal's centre and its own right edge.
    place(medal.object(), width / 2 - Space::kLarge - 96, 0);
    row.reputationSprite = &medal;
    return o;
}

// The frame gets the full size and the scrolling view is smaller by kSmall on every side. The view
// is returned, not the frame: the rankings window refers to it, and its object is what the row
// template compares parents with.
ScrollView& ladderList(SceneObject& parent, const std::string& name, glm::vec2 size, float x) {
    ListPart l = list(parent, name, size);
    place(*l.object, x, 0);
    l.view->setMovement(ScrollView::Movement::Vertical);
    l.view->setSize(size - glm::vec2(2 * Space::kSmall));
    return *l.view;
}

} // namespace

Ngui_World_GoalsWindow& buildGoals(SceneObject& windows) {
    WindowPart w = worldWindow(windows, "Goals", "world_goalsTitle", kGoalsWindow);
    // Switched off before the controller is added, so the rows are built and registered while the
    // window is not active.
    w.object->setActive(false);
    auto& window = w.object->addComponent<Ngui_World_GoalsWindow>();
    Label& hint = termLabel(*w.content, "Hint", "world_goalsHint", TextRole::Caption);
    hint.setColor(Palette::kSoftText);
    place(hint.object(), 0, -kGoalsWindow.y / 2 + 72);
    // The rows go from top to bottom: index 0 lies one step above the middle, 1 in the middle and
    // 2 one step below, all raised by kSmall to leave room for the hint. goalItems gets them in
    // the same order.
    for (int i = 0; i < kGoalRows; ++i)
        goalRow(*w.content, window, i, kGoalRowStep - static_cast<float>(i) * kGoalRowStep + Space::kSmall);
    return window;
}

// The controller sits on the veil itself, so switching that one object shows or hides the dimmer
// and the window together.
Ngui_FinishedGoalsWindow& buildFinishedGoals(SceneObject& overCover) {
    // Globals gets an object of its own beside the veil, not under it, so it stays active while
    // the window is hidden.
    auto& globals = Engine::createObject("Globals", &overCover).addComponent<Globals>();
    globals.subtractCurrencySound_credits_inspector = "UI_Credits";
    SceneObject& veil = Engine::createObject("FinishedGoals", &overCover);
    veil.setActive(false);
    veil.addComponent<Widget>().anchorFill();
    dimmer(veil, "Veil", Palette::kSceneDimAlpha);
    WindowPart w = window(veil, "Window", ML::Text("dailyGoalCompleted_title"), kFinishedWindow);
    w.title->object().addComponent<LocalizeUILabel>().term = "dailyGoalCompleted_title";
    // With the corner button hidden, the confirm button below is the one wired for leaving the
    // window.
    w.close.object->setActive(false);
    auto& finished = veil.addComponent<Ngui_FinishedGoalsWindow>();
    finished.goalFinishedSound = "Goal_Finished";
    Label& medal = icon(*w.content, "Medal", "emoji_events", 72, Palette::kGold);
    place(medal.object(), 0, 126);
    // The medal grows from 0.6 of its size to full size in 0.35 seconds; the controller holds the
    // tween.
    auto& pop = medal.object().addComponent<TweenScale>();
    pop.from = glm::vec3(0.6f);
    pop.to = glm::vec3(1);
    pop.setDuration(0.35f);
    finished.tween = &pop;
    Label& name = label(*w.content, "Name", "", TextRole::Title);
    place(name.object(), 0, 56);
    finished.name = &name;
    Label& description = label(*w.content, "Description", "", TextRole::Body);
    description.setColor(Palette::kSoftText);
    place(description.object(), 0, 12);
    finished.description = &description;
    Label& reward = label(*w.content, "Reward", "", TextRole::Value);
    reward.setColor(Palette::kCredits);
    place(reward.object(), 16, -30);
    finished.reward = &reward;
    Label& diamond = icon(*w.content, "RewardIcon", "diamond", Type::kIcon, Palette::kCredits);
    place(diamond.object(), -28, -30);
    Label& rewardText = label(*w.content, "RewardText", "", TextRole::Caption);
    place(rewardText.object(), 0, -66);
    finished.rewardLabel = &rewardText;
    ButtonPart ok = button(*w.content, "Confirm", ML::Text("dialogChoice_ok"), ButtonKind::Primary);
    place(*ok.object, 0, -kFinishedWindow.y / 2 + 96);
    finished.confirmButton = &delegateOn(*ok.object);
    // Handed over at the end, when the window's fields are filled, so whoever finds it through
    // Globals gets it complete.
    globals.finishedGoalsWindow_inspector = &finished;
    return finished;
}

// Four tabs stand over three ladder roots, which lie on the same area: countries, the world's
// players beside the player's own rank, and a plain list of players. The roots are meant to be
// shown one at a time and all are off when the window is returned.
Ngui_World_ConsoleWindow& buildRankings(SceneObject& windows) {
    WindowPart w = worldWindow(windows, "Rankings", "world_rankingsTitle", kRankingsWindow);
    w.object->setActive(false);
    auto& window = w.object->addComponent<Ngui_World_ConsoleWindow>();
    window.activeBackground = SpriteName::kButtonPrimary;
    window.inactiveBackground = SpriteName::kButton;

    SceneObject& tabs = Engine::createObject("Tabs", w.content);
    tabs.addComponent<Widget>();
    place(tabs, 0, kRankingsWindow.y / 2 - 112);
    // The four arrays here run in parallel: one index picks the term, the icon, the button field
    // and the sprite field of a tab. A tab added or moved in one must be added or moved in all,
    // and the loop's count and centring with it.
    const char* tabTerms[] = {"world_rankingsCountries", "world_rankingsWorld", "world_rankingsCountry",
                              "world_rankingsArea"};
    const char* tabIcons[] = {"flag", "public", "location_city", "radar"};
    // These point at the window's own fields, so the loop fills them by writing through the
    // pointers.
    Ref<Ngui_Universal_DelegateButton>* tabButtons[] = {
        &window.bestCountriesTabButton, &window.globalBestPlayersTabButton, &window.countryBestPlayersTabButton,
        &window.areaBestPlayersTabButton};
    Ref<Sprite>* tabSprites[] = {&window.bestCountriesTabButtonSprite, &window.bestGlobalTabButtonSprite,
                                 &window.countryBestTabButtonSprite, &window.areaBestTabButtonSprite};
    std::vector<ButtonPart> parts;
    for (int i = 0; i < 4; ++i) {
        ButtonPart tab = button(tabs, std::string("Tab") + std::to_string(i), ML::Text(tabTerms[i]), ButtonKind::Normal,
                                {kTabWidth, Shape::kButtonHeight}, tabIcons[i]);
        // Subtracting 1.5 centres four tabs: their factors are -1.5, -0.5, 0.5 and 1.5, each times
        // a tab's width and gap.
        place(*tab.object, (static_cast<float>(i) - 1.5f) * (kTabWidth + Space::kSmall), 0);
        *tabButtons[i] = &delegateOn(*tab.object);
        *tabSprites[i] = tab.face;
        parts.push_back(tab);
    }
    // The parts are moved away here; after this the tabs are reached through the window's fields.
    followTabFaces(tabs, std::move(parts));

    SceneObject& ladders = Engine::createObject("Ladders", w.content);
    ladders.addComponent<Widget>().setSize(kLadder);
    place(ladders, 0, -50);
    // The centre of the first row: 200 up to the top edge, less kSmall and half a row, is 176 -
    // kSmall. Each further row goes down by 48 + kSmall, hence the negative spacing. All three
    // lists are equally high, so one pair of values serves both sets of items.
    const float rowTop = kLadder.y / 2 - Space::kSmall - kLadderRowHeight / 2;
    const glm::vec2 spacing{0, -(kLadderRowHeight + Space::kSmall)};

    SceneObject& countries = Engine::createObject("Countries", &ladders);
    countries.addComponent<Widget>().setSize(kLadder);
    window.countriessLaddersRoot = &countries;
    window.scrollView_countries = &ladderList(countries, "List", kLadder, 0);
    window.bestCountriesItems_offset = {0, rowTop};
    window.bestCountriesItems_spacing = spacing;

    SceneObject& global = Engine::createObject("World", &ladders);
    global.addComponent<Widget>().setSize(kLadder);
    window.globalBestPlayersLaddersRoot = &global;
    // The rank panel spans -424 to -164, and this list runs from -164 + kMedium to the right edge
    // at 424, so exactly one gap lies between them.
    const glm::vec2 globalList{kLadder.x - kRankPanel.x - Space::kMedium, kLadder.y};
    window.scrollView_globalBestPlayers = &ladderList(global, "List", globalList, kLadder.x / 2 - globalList.x / 2);
    PanelPart rank = panel(global, "Rank", kRankPanel);
    place(*rank.object, -kLadder.x / 2 + kRankPanel.x / 2, 0);
    auto& rankIcon = Engine::createObject("RankIcon", rank.object).addComponent<Sprite>();
    rankIcon.setSize({96, 96});
    place(rankIcon.object(), 0, 120);
    window.rankIco = &rankIcon;
    window.rankName = &label(*rank.object, "RankName", "", TextRole::Value);
    place(window.rankName->object(), 0, 50);
    window.rankRange = &label(*rank.object, "RankRange", "", TextRole::Caption);
    place(window.rankRange->object(), 0, 16);
    Label& percentile = label(*rank.object, "Percentile", "", TextRole::Caption);
    percentile.setColor(Palette::kSoftText);
    place(percentile.object(), 0, -14);
    window.rankedPercentile = &percentile;
    // The only text in the rank panel with a term of its own; the other labels stay empty until
    // the controller has a rank to show.
    Label& bonus = termLabel(*rank.object, "BonusTitle", "world_rankingsLootBonus", TextRole::Caption);
    bonus.setColor(Palette::kSoftText);
    place(bonus.object(), 0, -70);
    window.lootBonusMoney = &label(*rank.object, "BonusGold", "", TextRole::Body);
    place(window.lootBonusMoney->object(), 0, -102);
    window.lootBonusBitcoins = &label(*rank.object, "BonusBCoins", "", TextRole::Body);
    place(window.lootBonusBitcoins->object(), 0, -130);

    SceneObject& players = Engine::createObject("Players", &ladders);
    players.addComponent<Widget>().setSize(kLadder);
    window.playersLaddersRoot = &players;
    window.scrollView_players = &ladderList(players, "List", kLadder, 0);
    window.bestGlobalPlayersItems_offset = {0, rowTop};
    window.bestGlobalPlayersItems_spacing = spacing;
    // The window keeps this function after buildRankings has returned, so it captures a Ref by
    // value and nothing local by reference. Rows under the countries' list get one line, others
    // two. The null check comes first because a missing parent would otherwise equal an empty Ref
    // and count as the countries' list.
    window.bestGlobalPlayersItemTemplate = [countriesList = Ref<SceneObject>(&window.scrollView_countries->object())](
                                               SceneObject* parent) -> SceneObject& {
        return ladderRow(parent, parent && parent == countriesList.get());
    };
    countries.setActive(false);
    global.setActive(false);
    players.setActive(false);

    // Beside the three roots, not inside one, so it can be shown while all of them are off.
    SceneObject& loading = Engine::createObject("Loading", &ladders);
    auto& indicator = loading.addComponent<ProcessingIndicator>();
    Label& text = termLabel(loading, "Text", "world_rankingsLoading", TextRole::Body);
    text.setColor(Palette::kSoftText);
    indicator.HideIndicator();
    window.processingIndicator = &indicator;
    return window;
}

Ngui_World_News& buildNewsTicker(SceneObject& hud) {
    Widget& strip = area(hud, "News", {0.5f, 0}, {0, kTickerHeight}, {0, 0});
    // Each pair is a share of the parent's side and an offset from there, in the order left,
    // right, bottom, top. The strip thus spans the full width and reaches from the bottom edge to
    // 40 above it.
    strip.setAnchors({0, 0}, {1, 0}, {0, 0}, {0, kTickerHeight});
    auto& plate = Engine::createObject("Plate", &strip.object()).addComponent<Sprite>();
    plate.setSprite(SpriteName::kWhite);
    plate.setColor(Palette::kPanel);
    plate.setAlpha(Shape::kPanelFillAlpha);
    plate.anchorFill(0);
    auto& line = Engine::createObject("Line", &strip.object()).addComponent<Sprite>();
    line.setSprite(SpriteName::kWhite);
    line.setColor(Palette::kLine);
    line.setAnchors({0, 0}, {1, 0}, {1, -Shape::kLine}, {1, 0});
    SceneObject& tagObject = Engine::createObject("Tag", &strip.object());
    auto& tagArea = tagObject.addComponent<Widget>();
    tagArea.setAnchors({0, 0}, {0, kTickerTagWidth}, {0, 0}, {1, 0});
    auto& tagPlate = Engine::createObject("Plate", &tagObject).addComponent<Sprite>();
    tagPlate.setSprite(SpriteName::kWhite);
    tagPlate.setColor(Palette::kRaised);
    tagPlate.anchorFill(0);
    termLabel(tagObject, "Text", "world_newsTag", TextRole::Caption).setColor(Palette::kAccentLight);

    SceneObject& clipObject = Engine::createObject("Lines", &strip.object());
    auto& clip = clipObject.addComponent<Panel>();
    // Begins where the tag ends, 112 from the left. The clipping cuts the moving lines off at that
    // border, so they do not run over the tag.
    clip.setAnchors({0, kTickerTagWidth}, {1, 0}, {0, 0}, {1, 0});
    clip.setClipping(true);
    auto& box = Engine::createObject("Box", &clipObject).addComponent<Sprite>();
    box.setSprite(SpriteName::kWhite);
    // Invisible but still laid out: the sprite fills the clipped area and gives the controller a
    // box of that size.
    box.setAlpha(0);
    box.anchorFill(0);
    auto& news = clipObject.addComponent<Ngui_World_News>();
    news.scrollSpeed = kTickerSpeed;
    news.newsBox = &box;
    news.scrollPanel = &clipObject;
    // The world's own lines come first; the country's and those naming players a little less often.
    news.weights = {{"general", 2}, {"world", 2}, {"country", 1}};
    // A fixed set of labels for the controller to fill, made once here.
    for (int i = 0; i < kTickerLabels; ++i) {
        Label& l = label(clipObject, "Line" + std::to_string(i), "", TextRole::Body);
        // With the pivot at the right end, a label's x says where its text ends, whatever the
        // length of the line.
        l.setPivot({1, 0.5f});
        l.setColor(Palette::kSoftText);
        // Names in the lines are players' own texts.
        l.setMarkup(false);
        news.newsLabels.emplace_back(&l);
    }
    return news;
}

} // namespace zq::WorldWindows
