#pragma once
// The kinds of daily goal; the server names them by the member names.
#include <string>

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

namespace GoalCategoryUtils {
// Compared lower-cased with the member names; any other name is unknown.
GoalCategory NameToCategory(const std::string& name);
std::string MemberName(GoalCategory category);
// The localised name; empty for a category without one.
std::string GetName(GoalCategory category);
std::string GetDescription(GoalCategory category, int amountNeeded);
} // namespace GoalCategoryUtils

} // namespace zq
