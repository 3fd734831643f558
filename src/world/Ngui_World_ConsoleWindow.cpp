/*
 * Turns the text of a rankings reply into ladders and shows one of them at a time as rows in a
 * scroll view. A refresh runs Init, which may send a request, and then ShowContents, which draws
 * whatever has arrived so far. The reply comes back through ProcessNetResult_GetRankings, which
 * stores the ladders and redraws if this window is the active one. The flags inited,
 * rankingsDownloading and rankingsDownloaded tie these steps together: they decide whether to ask
 * again, whether to show the indicator and whether there is anything to draw. Player rows are
 * rebuilt at each showing, while country rows are kept until new ladders arrive.
 */
#include "world/Ngui_World_ConsoleWindow.h"

#include "administration/Ngui_Administration_PlayerStatsWindow.h"
#include "core/protocol/NetRequest.h"
#include "core/state/PlayerInfo.h"
#include "core/state/PlayerLevelSystem.h"
#include "core/state/Rank.h"
#include "core/text/ML.h"
#include "core/util/DelimitedText.h"
#include "platform/scene/SceneObject.h"
#include "platform/text/Unicode.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "shell/ui/ProcessingIndicator.h"
#include "world/Globe_Country.h"
#include "world/NetWorldControls.h"

namespace zq {

namespace {

// The least number of fields in a usable record. SetDetails_Player reads up to index 4 and
// SetDetails_Country up to index 1 with at(), which throws past the end, so these must grow
// together with the fields read there.
constexpr size_t kPlayerFields = 5, kCountryFields = 2;

void setText(const Ref<Label>& l, const std::string& text) {
    if (l) l->setText(text);
}
void setActive(const Ref<SceneObject>& o, bool on) {
    if (SceneObject* p = o.get()) p->setActive(on);
}

// The records of one ladder. A record that is not of its form (too few fields, a number that is none) is left
// out, so that the rows keep their places.
Ngui_World_ConsoleWindow::Records ladder(const std::string& section, bool countries) {
    Ngui_World_ConsoleWindow::Records out;
    for (const auto& record : Delimited::split(section, ';')) {
        // A piece of one character or none cannot be a record; this also passes over the empty
        // piece after a closing ';'.
        if (record.size() <= 1) continue;
        auto fields = Delimited::split(record, ',');
        // The nick, field 1 of a player record, is the one field not checked. So "7,Ann,1200,3,55"
        // is kept, while "7,Ann,x,3,55" is dropped because its experience is no number.
        const bool valid =
            countries
                ? fields.size() >= kCountryFields && Delimited::parseInt(fields[0]) && Delimited::parseLong(fields[1])
                : fields.size() >= kPlayerFields && Delimited::parseInt(fields[0]) && Delimited::parseInt(fields[2]) &&
                      Delimited::parseInt(fields[3]) && Delimited::parseInt(fields[4]);
        if (valid) out.push_back(std::move(fields));
    }
    return out;
}

// Position 1 gives "1."; a negative position gives an empty text, which ShowPlayers uses for the
// player's own row when it is not in the ladder.
std::string placeText(int position) {
    return position < 0 ? "" : ML::ToString(position) + ".";
}

void destroyRows(const Ref<ScrollView>& view) {
    if (ScrollView* v = view.get())
        for (SceneObject* row : v->object().children())
            row->destroy();
}

void resetPosition(const Ref<ScrollView>& view) {
    if (ScrollView* v = view.get()) v->resetPosition();
}

} // namespace

// Paints but never restores the former colours. This is enough because PlaceRow makes a new row
// for each record; a row used again for another player would keep the paint.
void Ngui_World_Console_LadderListItem::Colour(bool own) {
    if (!own) return;
    // Generic, because the labels and the reputation icon are held by references of different
    // types.
    auto paint = [](auto& ref, bool on, glm::vec4 colour) {
        if (on && ref) ref->setColor(colour);
    };
    paint(positionLabel, _1, playerColor);
    paint(hackerName, _2, playerColor);
    paint(hackerCountry, _3, playerColor_country);
    paint(reputationSprite, _4, playerColor);
    paint(reputationLabel, _5, playerColor);
}

// Expects at least five fields, in the order that ladder has checked. The result tells ShowPlayers
// whether the player is already listed.
bool Ngui_World_Console_LadderListItem::SetDetails_Player(const std::vector<std::string>& fields, int position) {
    const int id = Delimited::parseInt(fields.at(0)).value_or(-1);
    const int experience = Delimited::parseInt(fields.at(2)).value_or(0);
    const int country = Delimited::parseInt(fields.at(3)).value_or(-1);
    const int reputation = Delimited::parseInt(fields.at(4)).value_or(0);
    setText(positionLabel, placeText(position));
    // A nick is the player's own text: brackets in it are not markup.
    if (hackerName) hackerName->setMarkup(false);
    // The record carries experience, not a level, so the level in the brackets is worked out here.
    setText(hackerName, "[" + std::to_string(PlayerLevelSystem::GetLevelFromExp(experience)) + "] " +
                            NetRequest::ReplaceSpecialDelims(fields.at(1)));
    setText(hackerCountry, Globe_Country::GetCountryName(country));
    setText(reputationLabel, ML::ToString(reputation));
    const bool own = id == PlayerInfo::playerId();
    Colour(own);
    return own;
}

// Country rows come from the same template as player rows, so the country's name goes into the
// name label and the label for a player's country is emptied.
bool Ngui_World_Console_LadderListItem::SetDetails_Country(const std::vector<std::string>& fields, int position) {
    const int country = Delimited::parseInt(fields.at(0)).value_or(-1);
    setText(positionLabel, placeText(position));
    setText(hackerName, Globe_Country::GetCountryName(country));
    setText(hackerCountry, "");
    setText(reputationLabel, ML::ToString(Delimited::parseLong(fields.at(1)).value_or(0)));
    const bool own = country == PlayerInfo::countryId();
    Colour(own);
    return own;
}

// Gets the ladders either from a given text or by a request, and connects the tab buttons on the
// way. Once inited is set, further calls return early unless the check below clears it, and that
// includes calls that bring a text.
void Ngui_World_ConsoleWindow::Init(const std::optional<std::string>& rankings) {
    // Without a text, a world ladder that is absent or has at most kShortLadder records opens the
    // way for another request: 4 records ask again, 5 do not. The rankingsDownloading test keeps a
    // second request from starting while one is under way.
    if (!rankings && (!globalBestPlayers || globalBestPlayers->size() <= kShortLadder) && !rankingsDownloading)
        inited = false;
    // In a tutorial scene nothing is asked for and the tab buttons get no handlers from here.
    if (inited || SceneTypeMethods::IsTutorial(SceneInfo::GetSceneType())) return;
    const std::pair<Ref<Ngui_Universal_DelegateButton>*, ConsoleTab> tabs[] = {
        {&bestCountriesTabButton, ConsoleTab::BestCountriesTab},
        {&globalBestPlayersTabButton, ConsoleTab::BestGlobalPlayersTab},
        {&countryBestPlayersTabButton, ConsoleTab::CountryBestPlayersTab},
        {&areaBestPlayersTabButton, ConsoleTab::AreaBestPlayersTab}};
    // The handlers may run after the window is gone, so they hold a Ref and test it before each
    // use.
    Ref<Ngui_World_ConsoleWindow> self(this);
    for (const auto& [button, tab] : tabs)
        if (*button)
            (*button)->SetOnClickDelegate([self, tab] {
                if (self) self->ShowTab(tab);
            });
    if (rankings) {
        ProcessNetResult_GetRankings(*rankings, nullptr, {});
    } else {
        // Raised before the request goes out, since the reply handler is what lowers it, on
        // success and on failure alike. ShowContents reads it to show the indicator.
        rankingsDownloading = true;
        NetRequest::NetRequest_getRankings(
            PlayerInfo::playerId(), PlayerInfo::countryId(),
            [self](const std::string& res, const NetRequestException* exc, const std::any& misc) {
                if (self) self->ProcessNetResult_GetRankings(res, exc, misc);
            });
    }
    // Set while the reply may still be on its way. If the request fails and no world ladder was
    // stored before, the check at the top clears it again at the next refresh, which then asks
    // anew.
    inited = true;
}

// Serves both a text handed to Init and the answer to the window's own request.
void Ngui_World_ConsoleWindow::ProcessNetResult_GetRankings(const std::string& res, const NetRequestException* exc,
                                                            const std::any&) {
    rankingsDownloading = false;
    if (processingIndicator) processingIndicator->HideIndicator();
    // After a failure the ladders from an earlier reply, if there are any, stay as they were.
    if (exc) return;
    const auto sections = Delimited::split(res, '@');
    // The sections come in the order area, country, world, countries. One that is missing from the
    // end of the text reads as empty and gives an empty ladder.
    auto section = [&](size_t i) { return i < sections.size() ? sections[i] : std::string(); };
    areaBestPlayers = ladder(section(0), false);
    countryBestPlayers = ladder(section(1), false);
    globalBestPlayers = ladder(section(2), false);
    bestCountries = ladder(section(3), true);
    // The country rows on screen belong to the old ladder; clearing this makes Show_BestCountries
    // build them again.
    bestCountriesInstantiated = false;
    if (!countryBestPlayers->empty()) NetWorldControls::bestPlayerInCountry = countryBestPlayers->front().at(1);
    rankingsDownloaded = true;
    // Only the contents: asking again from here would ask without end while the server sends a short ladder.
    if (NguiWindowManager::GetActiveWindowType() == NguiWindowType::World_Console) ShowContents();
}

// Calls from outside can be held off by the ignore flag; a tab click passes true and gets through
// regardless.
void Ngui_World_ConsoleWindow::Refresh(bool calledInternally) {
    if (ignoreExternallyCalledRefreshRequests && !calledInternally) return;
    Init(std::nullopt);
    ShowContents();
}

// Draws the current state without asking for anything, so the reply handler can call it too.
void Ngui_World_ConsoleWindow::ShowContents() {
    if (ProcessingIndicator* p = processingIndicator.get()) {
        if (rankingsDownloading)
            p->ShowIndicator();
        else
            p->HideIndicator();
    }
    // Done before the tab is chosen, so that rows of the tab left behind do not remain under the
    // new ones.
    ClearContents();
    const std::pair<Ref<Sprite>*, ConsoleTab> sprites[] = {
        {&bestCountriesTabButtonSprite, ConsoleTab::BestCountriesTab},
        {&bestGlobalTabButtonSprite, ConsoleTab::BestGlobalPlayersTab},
        {&countryBestTabButtonSprite, ConsoleTab::CountryBestPlayersTab},
        {&areaBestTabButtonSprite, ConsoleTab::AreaBestPlayersTab}};
    for (const auto& [sprite, tab] : sprites)
        if (*sprite) (*sprite)->setSprite(tab == activeTab ? activeBackground : inactiveBackground);
    // Until a first reply has been read, just the tab buttons and the indicator are brought up to
    // date.
    if (!rankingsDownloaded) return;
    switch (activeTab) {
    case ConsoleTab::BestCountriesTab:
        Show_BestCountries();
        break;
    case ConsoleTab::BestGlobalPlayersTab:
        Show_BestGlobalPlayers();
        break;
    case ConsoleTab::CountryBestPlayersTab:
        Show_CountryBestPlayers();
        break;
    case ConsoleTab::AreaBestPlayersTab:
        Show_AreaBestPlayers();
        break;
    }
}

// The countries' view is left out on purpose of its cache: Show_BestCountries empties it itself
// when it has to rebuild.
void Ngui_World_ConsoleWindow::ClearContents() {
    destroyRows(scrollView_players);
    destroyRows(scrollView_globalBestPlayers);
}

// Makes row k, counted from 0, under the view's object. With offset (0, 0) and spacing (0, -50),
// row 3 stands at (0, -150). Returns null when there is no view or template, and callers then skip
// filling the row.
Ngui_World_Console_LadderListItem* Ngui_World_ConsoleWindow::PlaceRow(ScrollView* view, glm::vec2 offset,
                                                                      glm::vec2 spacing, int k) {
    if (!view || !bestGlobalPlayersItemTemplate) return nullptr;
    SceneObject& row = bestGlobalPlayersItemTemplate(&view->object());
    row.setLocalScale(glm::vec3(1));
    row.setLocalRotation(glm::quat(1, 0, 0, 0));
    const glm::vec2 at = offset + spacing * static_cast<float>(k);
    row.setLocalPosition({at.x, at.y, 0});
    return row.getComponent<Ngui_World_Console_LadderListItem>();
}

void Ngui_World_ConsoleWindow::Show_BestCountries() {
    setActive(countriessLaddersRoot, true);
    setActive(playersLaddersRoot, false);
    setActive(globalBestPlayersLaddersRoot, false);
    // The rows from the last showing are still valid, so coming back to this tab costs nothing and
    // keeps the scroll position.
    if (bestCountriesInstantiated) return;
    destroyRows(scrollView_countries);
    int k = 0;
    for (const auto& record : bestCountries.value_or(Records{})) {
        if (auto* row = PlaceRow(scrollView_countries.get(), bestCountriesItems_offset, bestCountriesItems_spacing, k))
            row->SetDetails_Country(record, k + 1);
        // Counts records rather than rows made, so a place number always matches the record's
        // place in the ladder.
        ++k;
    }
    bestCountriesInstantiated = true;
    resetPosition(scrollView_countries);
}

// Fills a view that ClearContents has already emptied; it does not remove earlier rows itself.
void Ngui_World_ConsoleWindow::ShowPlayers(const Records& records, ScrollView* view) {
    int k = 0;
    bool ownListed = false;
    for (const auto& record : records) {
        if (auto* row = PlaceRow(view, bestGlobalPlayersItems_offset, bestGlobalPlayersItems_spacing, k))
            ownListed |= row->SetDetails_Player(record, k + 1);
        ++k;
    }
    // A player outside the ladder gets an extra row at the end, built as a record from local state
    // so that it passes through the same formatting. After 10 records k is 10, so with the default
    // spacing it stands at y = -500, with no place number.
    if (!ownListed)
        if (auto* row = PlaceRow(view, bestGlobalPlayersItems_offset, bestGlobalPlayersItems_spacing, k))
            row->SetDetails_Player({std::to_string(PlayerInfo::playerId()), PlayerInfo::login(),
                                    std::to_string(PlayerInfo::experience()), std::to_string(PlayerInfo::countryId()),
                                    std::to_string(PlayerInfo::reputation())},
                                   -1);
    if (view) view->resetPosition();
}

void Ngui_World_ConsoleWindow::Show_BestGlobalPlayers() {
    setActive(globalBestPlayersLaddersRoot, true);
    setActive(playersLaddersRoot, false);
    setActive(countriessLaddersRoot, false);
    // Without a rank, the icon and these labels keep what they showed before.
    if (auto rank = PlayerInfo::rank()) {
        if (rankIco) rankIco->setSprite(rank->GetSpriteName().value_or(""));
        setText(rankName, Unicode::toUpper(rank->GetLocalizedRankName()));
        setText(rankRange, Ngui_Administration_PlayerStatsWindow::RankRangeText(*rank));
        setText(lootBonusMoney, "{$} " + ML::ToString(rank->bonusMoney));
        setText(lootBonusBitcoins, "{BC} " + ML::ToString(rank->bonusBC));
    }
    setText(rankedPercentile, Ngui_Administration_PlayerStatsWindow::PercentileText(PlayerInfo::rankPercentile()));
    ShowPlayers(globalBestPlayers.value_or(Records{}), scrollView_globalBestPlayers.get());
}

// Shares its root and scroll view with the area tab, so the two differ just in the records passed
// on.
void Ngui_World_ConsoleWindow::Show_CountryBestPlayers() {
    setActive(playersLaddersRoot, true);
    setActive(globalBestPlayersLaddersRoot, false);
    setActive(countriessLaddersRoot, false);
    ShowPlayers(countryBestPlayers.value_or(Records{}), scrollView_players.get());
}

void Ngui_World_ConsoleWindow::Show_AreaBestPlayers() {
    setActive(playersLaddersRoot, true);
    setActive(globalBestPlayersLaddersRoot, false);
    setActive(countriessLaddersRoot, false);
    ShowPlayers(areaBestPlayers.value_or(Records{}), scrollView_players.get());
}

// A request under way is not cancelled; its reply is still stored, and drawn only if this window
// is the active one by then.
void Ngui_World_ConsoleWindow::onDisable() {
    if (processingIndicator) processingIndicator->HideIndicator();
}

// Scrolls the three views to their start on the first frame; after that posReseted makes each call
// return at once.
void Ngui_World_ConsoleWindow::frame() {
    if (posReseted) return;
    resetPosition(scrollView_players);
    resetPosition(scrollView_globalBestPlayers);
    resetPosition(scrollView_countries);
    posReseted = true;
}

} // namespace zq
