/*
 * Fills the statistics window in two passes: values held locally are drawn at once, then a request
 * is sent whose reply updates PlayerInfo and redraws them with the counters. Until one reply has
 * been parsed to its end, a refresh shows placeholders for the counters; after that the old
 * figures stand while a new reply is awaited. The rank change window works separately, by
 * comparing the current rank id with the one kept in Persistence.
 */
#include "administration/Ngui_Administration_PlayerStatsWindow.h"

#include <climits>
#include <cmath>

#include "administration/NetAdministrationControls.h"
#include "core/protocol/NetRequest.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/state/PlayerLevelSystem.h"
#include "core/state/Rank.h"
#include "core/text/ML.h"
#include "core/util/DelimitedText.h"
#include "platform/text/Unicode.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

namespace zq {

namespace {
// Percentiles above this are not shown.
constexpr float shownPercentileLimit = 99;

void setText(const Ref<Label>& l, const std::string& text) {
    if (l) l->setText(text);
}
} // namespace

// A demoteRep of 0 means there is no lower bound and a promoteToNextRankRep of INT_MAX no upper
// one. Bounds of 100 and 200 give both parts with four spaces between them; with 0 and 200 only
// the upward part is left, without the gap.
std::string Ngui_Administration_PlayerStatsWindow::RankRangeText(const Rank& rank) {
    const std::string down = rank.demoteRep != 0 ? ML::ToString(rank.demoteRep) + " \u25BC" : "";
    const std::string up =
        rank.promoteToNextRankRep != INT_MAX ? ML::ToString(rank.promoteToNextRankRep) + " \u25B2" : "";
    return down.empty() || up.empty() ? down + up : down + "    " + up;
}

// The comparison is strict: 99 is still shown, while 99.5 gives an empty text that blanks the
// label.
std::string Ngui_Administration_PlayerStatsWindow::PercentileText(float percentile) {
    if (percentile > shownPercentileLimit) return "";
    return ML::Text("playerStats_rankedPercentile", ML::ToStringF(percentile) + "%");
}

std::string Ngui_Administration_PlayerStatsWindow::WinRateText(int won, int lost) {
    // Without a single fight there is no rate, and the division below would be by zero.
    if (won + lost <= 0) return unknown;
    const float rate = static_cast<float>(won) * 100.f / static_cast<float>(won + lost);
    // With the default rounding mode nearbyint takes halves to the even number: 2 won and 1 lost
    // give 66.67 and so 67, but 1 won and 7 lost give 12.5 and so 12.
    return ML::ToString(static_cast<int>(std::nearbyint(rate))) + "%";
}

// Runs before the request and again from the reply once reputation and experience are stored, so
// level and both figures follow the server. Without a rank the rank labels keep their earlier
// content.
void Ngui_Administration_PlayerStatsWindow::ShowPlayerPart() {
    setText(alias, PlayerInfo::login());
    setText(experience, ML::ToString(PlayerInfo::experience()));
    setText(level, ML::ToString(PlayerLevelSystem::GetLevelFromExp(PlayerInfo::experience())));
    if (auto rank = PlayerInfo::rank()) {
        if (rankIco) rankIco->setSprite(rank->GetSpriteName().value_or(""));
        setText(rankName, Unicode::toUpper(rank->GetLocalizedRankName()));
        setText(rankRange, RankRangeText(*rank));
        setText(lootBonusMoney, "{$} " + ML::ToString(rank->bonusMoney));
        setText(lootBonusBitcoins, "{BC} " + ML::ToString(rank->bonusBC));
    }
    setText(rankedPercentile, PercentileText(PlayerInfo::rankPercentile()));
    setText(reputation, ML::ToString(PlayerInfo::reputation()));
}

void Ngui_Administration_PlayerStatsWindow::Refresh(bool calledInternally) {
    // While the flag is set, only calls passing true get through, as onEnable does.
    if (ignoreExternallyCalledRefreshRequests && !calledInternally) return;
    ShowPlayerPart();
    if (!statsLoaded) {
        for (const auto* l :
             {&hacks_won, &hacks_lost, &hacks_winRate, &defenses_won, &defenses_lost, &defenses_winRate})
            setText(*l, unknown);
        setText(lootedMoney, "{$} " + unknown);
        setText(collectedMoney, "{$} " + unknown);
        setText(lootedBitcoins, "{BC} " + unknown);
        setText(collectedBitcoins, "{BC} " + unknown);
    }
    // The reply comes later, so the callback holds a Ref and tests it before calling into the
    // window.
    Ref<Ngui_Administration_PlayerStatsWindow> self(this);
    NetRequest::NetRequest_getPlayerStats(
        PlayerInfo::playerId(), [self](const std::string& res, const NetRequestException* exc, const std::any& misc) {
            if (self) self->ProcessNetResult_GetPlayerStats(res, exc, misc);
        });
}

void Ngui_Administration_PlayerStatsWindow::ProcessNetResult_GetPlayerStats(const std::string& res,
                                                                            const NetRequestException* exc,
                                                                            const std::any&) {
    if (exc) return;
    try {
        // Only the text before the first '@', and of that the part before the first ';', is read
        // as comma-separated fields. In "1200,5000,8,2;x@y" field 0 is 1200 and field 3 is 2.
        DelimitedText f(Delimited::split(Delimited::split(res, '@').at(0), ';').at(0), ',', "statistics reply");
        setText(alias, PlayerInfo::login());
        PlayerInfo::setReputation(f.toInt(0));
        PlayerInfo::setExperience(f.toInt(1));
        ShowPlayerPart();
        // All four counters are parsed before one is drawn, so a bad field among them leaves the
        // whole group as it was.
        const int won = f.toInt(2), lost = f.toInt(3), defWon = f.toInt(4), defLost = f.toInt(5);
        setText(hacks_won, ML::ToString(won));
        setText(hacks_lost, ML::ToString(lost));
        setText(defenses_won, ML::ToString(defWon));
        setText(defenses_lost, ML::ToString(defLost));
        setText(hacks_winRate, WinRateText(won, lost));
        setText(defenses_winRate, WinRateText(defWon, defLost));
        // The totals come in pairs, collected before looted: fields 6 and 7 are money, 8 and 9
        // bitcoins.
        setText(lootedMoney, "{$} " + ML::ToString(f.toLong(7)));
        setText(lootedBitcoins, "{BC} " + ML::ToString(f.toLong(9)));
        setText(collectedMoney, "{$} " + ML::ToString(f.toLong(6)));
        setText(collectedBitcoins, "{BC} " + ML::ToString(f.toLong(8)));
        // Set last: a reply that throws earlier does not count as loaded, and the next refresh
        // starts from placeholders again unless an earlier reply succeeded.
        statsLoaded = true;
    } catch (const std::exception&) {
        // A malformed reply keeps what was set before the bad field.
    }
}

void Ngui_Administration_PromotedDemotedWindow::AdministrationLoaded() {
    auto rank = PlayerInfo::rank();
    auto* window = NetAdministrationControls::instance
                       ? NetAdministrationControls::instance->promotedDemotedWindow_inspector.get()
                       : nullptr;
    // Leaves without storing the id, so a change that could not be shown is still found on a later
    // call.
    if (!rank || !window) return;
    const int last = Persistence::GetLastKnownRankId();
    if (last == rank->id) return;
    // Must be set before the window is shown, because Refresh compares it with the current id: 3
    // before and 4 now reads as promoted, 4 before and 3 now as demoted.
    window->previousRankId_ = last;
    NguiWindowManager::ShowWindow(NguiWindowType::Administration_PromotedDemoted, false);
    Persistence::SetLastKnownRankId(rank->id);
}

void Ngui_Administration_PromotedDemotedWindow::Refresh(bool calledInternally) {
    if (ignoreExternallyCalledRefreshRequests && !calledInternally) return;
    auto rank = PlayerInfo::rank();
    if (!rank) return;
    setText(rankName, ML::Text("playerStats_rank") + ": " + Unicode::toUpper(rank->GetLocalizedRankName()));
    if (rankIcon) rankIcon->setSprite(rank->GetSpriteName().value_or(""));
    setText(promotedDemotedLabel, ML::Text(previousRankId_ < rank->id ? "rank_promoted" : "rank_demoted"));
    setText(bonusLootMoney, "{$} " + ML::ToString(rank->bonusMoney));
    setText(bonusLootBC, "{BC} " + ML::ToString(rank->bonusBC));
}

} // namespace zq
