#pragma once
// The player's daily goals.
namespace zq {

enum class GoalCategory {
    unknown = 0,
    download_cores = 1,
    s_download_cores = 2,
    loot_farms = 3,
    loot_databases = 4,
    loot_mines = 5,
    loot_mixers = 6,
    write_readmes = 7,
    full_control = 8,
    earn_reputation = 9,
    break_codegates = 10,
    win_revenges = 11,
    win_hacks = 12,
};

class GoalManager {
public:
    // Shows the goals finished since they were last shown, if any; every covered scene change calls it.
    static void ShowFinishedGoals();
    // Progress of every held goal of the category.
    static void IncrementGoalOfCategory(GoalCategory category, int amount);
};

} // namespace zq
