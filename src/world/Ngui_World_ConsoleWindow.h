#pragma once
// The rankings window of the world scene: four ladders in four tabs (the best countries, the best players of the
// world, of the player's country and of the player's area) and, with the world's ladder, the player's own rank.
// The world reply brings the ladders; when they are missing or short, the window asks for them itself.
#include <any>
#include <climits>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"
#include "shell/ui/NguiWindowManager.h"

namespace zq {

class Label;
class NetRequestException;
class Ngui_Universal_DelegateButton;
class ProcessingIndicator;
class ScrollView;
class SceneObject;
class Sprite;
class Widget;

// One row of a ladder.
class Ngui_World_Console_LadderListItem : public Component {
public:
    Ref<Label> positionLabel, hackerName, hackerCountry, reputationLabel;
    // The reputation icon.
    Ref<Widget> reputationSprite;
    glm::vec4 playerColor{1, 0, 0, 1};
    glm::vec4 playerColor_country{1, 0, 0, 1};
    // Which parts of the own row take the colours: position, name, country, reputation icon, reputation.
    bool _1 = true, _2 = false, _3 = false, _4 = false, _5 = false;

    // A player record (id, nick, experience, country, reputation) at a place; a negative place has no number.
    // True when it is the player's own row.
    bool SetDetails_Player(const std::vector<std::string>& fields, int position);
    // A country record (id, score); true for the player's own country.
    bool SetDetails_Country(const std::vector<std::string>& fields, int position);

private:
    void Colour(bool own);
};

class Ngui_World_ConsoleWindow : public NguiWindow {
public:
    enum class ConsoleTab {
        BestCountriesTab = 0,
        BestGlobalPlayersTab = 1,
        CountryBestPlayersTab = 2,
        AreaBestPlayersTab = 3
    };
    using Records = std::vector<std::vector<std::string>>;

    Ref<SceneObject> playersLaddersRoot, globalBestPlayersLaddersRoot, countriessLaddersRoot;
    Ref<ScrollView> scrollView_players, scrollView_globalBestPlayers, scrollView_countries;
    Ref<Sprite> rankIco;
    Ref<Label> rankName, rankRange, rankedPercentile, lootBonusMoney, lootBonusBitcoins;
    Ref<ProcessingIndicator> processingIndicator;
    // The records of the four ladders; none before the first text.
    std::optional<Records> bestCountries, globalBestPlayers, countryBestPlayers, areaBestPlayers;
    bool rankingsDownloaded = false;
    bool rankingsDownloading = false;
    std::string activeBackground = "button_long", inactiveBackground = "button_long_gray";
    Ref<Ngui_Universal_DelegateButton> bestCountriesTabButton, globalBestPlayersTabButton, countryBestPlayersTabButton,
        areaBestPlayersTabButton;
    // Makes one row of any tab; the row object carries a Ngui_World_Console_LadderListItem.
    Engine::Template bestGlobalPlayersItemTemplate;
    glm::vec2 bestCountriesItems_offset{0, 0}, bestCountriesItems_spacing{0, -50};
    bool bestCountriesInstantiated = false;
    glm::vec2 bestGlobalPlayersItems_offset{0, 0}, bestGlobalPlayersItems_spacing{0, -50};
    ConsoleTab activeTab = ConsoleTab::BestCountriesTab;
    Ref<Sprite> bestCountriesTabButtonSprite, bestGlobalTabButtonSprite, countryBestTabButtonSprite,
        areaBestTabButtonSprite;
    bool inited = false;
    bool posReseted = false;

    // The world scene hands over its reply's ladders; without a text the window asks for them when they are
    // missing or short.
    void Init(const std::optional<std::string>& rankings);
    void Refresh(bool calledInternally) override;
    void ProcessNetResult_GetRankings(const std::string& res, const NetRequestException* exc, const std::any& misc);

    void BestCountriesTabButtonDelegate() { ShowTab(ConsoleTab::BestCountriesTab); }
    void BestGlobalPlayersTabButtonDelegate() { ShowTab(ConsoleTab::BestGlobalPlayersTab); }
    void CountryBestPlayersTabButtonDelegate() { ShowTab(ConsoleTab::CountryBestPlayersTab); }
    void AreaBestPlayersTabButtonDelegate() { ShowTab(ConsoleTab::AreaBestPlayersTab); }

    void ClearContents();
    void Show_BestCountries();
    void Show_BestGlobalPlayers();
    void Show_CountryBestPlayers();
    void Show_AreaBestPlayers();

    // A global ladder this short is asked for again.
    static constexpr size_t kShortLadder = 4;

protected:
    void onEnable() override { Refresh(false); }
    void onDisable() override;
    void frame() override;

private:
    void ShowTab(ConsoleTab tab) {
        activeTab = tab;
        Refresh(true);
    }
    // Steps of a refresh after the ladders were asked for.
    void ShowContents();
    void ShowPlayers(const Records& records, ScrollView* view);
    Ngui_World_Console_LadderListItem* PlaceRow(ScrollView* view, glm::vec2 offset, glm::vec2 spacing, int k);
};

} // namespace zq
