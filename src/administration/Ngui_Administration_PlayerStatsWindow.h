#pragma once
// The player's standing: what is known locally at once, the fight counters and all-time totals from the server;
// and the window that tells of a rank change after a load.
#include <any>
#include <string>

#include "platform/scene/Ref.h"
#include "shell/ui/NguiWindowManager.h"

namespace zq {

class Label;
class NetRequestException;
class Ngui_Universal_DelegateButton;
class Rank;
class Sprite;

class Ngui_Administration_PlayerStatsWindow : public NguiWindow {
public:
    Ref<Label> alias, experience, level, rankName, rankRange, reputation, rankedPercentile, lootBonusMoney,
        lootBonusBitcoins, hacks_won, hacks_lost, hacks_winRate, defenses_won, defenses_lost, defenses_winRate,
        lootedMoney, lootedBitcoins, collectedMoney, collectedBitcoins;
    Ref<Sprite> rankIco;
    Ref<Ngui_Universal_DelegateButton> shareSimulationLinkButton;
    bool statsLoaded = false;
    static inline const std::string unknown = "---";

    void Refresh(bool calledInternally) override;
    void ProcessNetResult_GetPlayerStats(const std::string& res, const NetRequestException* exc, const std::any& misc);

    // The texts of the rules, shared with tests.
    static std::string RankRangeText(const Rank& rank);
    static std::string PercentileText(float percentile);
    static std::string WinRateText(int won, int lost);

protected:
    void onEnable() override { Refresh(true); }

private:
    void ShowPlayerPart();
};

class Ngui_Administration_PromotedDemotedWindow : public NguiWindow {
public:
    Ref<Label> rankName, promotedDemotedLabel, bonusLootMoney, bonusLootBC;
    Ref<Sprite> rankIcon;

    // Shows the window when the rank differs from the one last shown, then remembers the new one.
    static void AdministrationLoaded();
    void Refresh(bool calledInternally) override;

protected:
    void onEnable() override { Refresh(true); }

private:
    // The rank id stored before this showing.
    int previousRankId_ = 1;
};

} // namespace zq
