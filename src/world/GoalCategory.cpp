/*
 * Translates daily goal categories between the server's names, the enum and localised texts, all
 * through one table indexed by the enum's value.
 */
#include "world/GoalCategory.h"

#include <array>
#include <utility>

#include "core/text/ML.h"
#include "platform/text/Unicode.h"

namespace zq {

namespace {
struct CategoryNames {
    const char* member;
    const char* nameTerm; // "" for a category without texts
};
// Entry order must follow the enum's values, since the index is cast to a category and back; a row
// out of place would swap names without an error.
constexpr std::array<CategoryNames, 13> names = {{
    {"unknown", ""},
    {"download_cores", "dailyGoal_downloadCores_name"},
    {"s_download_cores", "dailyGoal_downloadCoresInStealth_name"},
    {"loot_farms", ""},
    {"loot_databases", "dailyGoal_lootDatabases_name"},
    {"loot_mines", ""},
    {"loot_mixers", "dailyGoal_lootMixers_name"},
    {"write_readmes", "dailyGoal_writeReadmes_name"},
    {"full_control", "dailyGoal_fullControl_name"},
    {"earn_reputation", "dailyGoal_earnReputation_name"},
    {"break_codegates", "dailyGoal_breakCodeGates_name"},
    {"win_revenges", "dailyGoal_winRevenges_name"},
    {"win_hacks", "dailyGoal_winHacks_name"},
}};
constexpr std::string_view nameSuffix = "_name";

const CategoryNames& of(GoalCategory c) {
    auto i = static_cast<size_t>(c);
    // A value outside the table, a negative one too after the cast to size_t, falls back to the
    // unknown entry.
    return names[i < names.size() ? i : 0];
}
} // namespace

GoalCategory GoalCategoryUtils::NameToCategory(const std::string& name) {
    std::string lower = Unicode::toLower(name);
    for (size_t i = 0; i < names.size(); ++i)
        if (lower == names[i].member) return static_cast<GoalCategory>(i);
    return GoalCategory::unknown;
}

std::string GoalCategoryUtils::MemberName(GoalCategory category) {
    return of(category).member;
}

std::string GoalCategoryUtils::GetName(GoalCategory category) {
    std::string_view term = of(category).nameTerm;
    return term.empty() ? std::string() : ML::Text(term);
}

std::string GoalCategoryUtils::GetDescription(GoalCategory category, int amountNeeded) {
    std::string term = of(category).nameTerm;
    if (term.empty()) return "";
    // "dailyGoal_winHacks_name" becomes "dailyGoal_winHacks_description"; the cut is by length
    // alone, so each non-empty term in the table must end in "_name".
    term = term.substr(0, term.size() - nameSuffix.size()) + "_description";
    return ML::Text(term, amountNeeded);
}

} // namespace zq
