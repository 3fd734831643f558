#pragma once
// The player ranks: reputation thresholds and the bonus loot of each rank.
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zq {

class Rank {
public:
    int id = 0;
    int promoteRep = 0;
    // Reputation below which a player falls out of this rank; 0: no demotion.
    int demoteRep = 0;
    int bonusMoney = 0;
    int bonusBC = 0;
    // promoteRep of the next rank up; the int maximum for the top rank.
    int promoteToNextRankRep = std::numeric_limits<int>::max();

    std::string GetLocalizedRankName() const;
    // "Rank_01" to "Rank_11"; none for other ids.
    std::optional<std::string> GetSpriteName() const;
};

class RankUtils {
public:
    static constexpr int highestRankWithSprite = 11;

    // Parses the stored table; runs by itself on first use.
    static void Init();
    static void ForceReinit();
    static std::shared_ptr<Rank> defaultRank();
    // None for an id of 0 or less, beyond the table, or without a table.
    static std::shared_ptr<Rank> GetRank(int rankId);
    static const std::vector<std::shared_ptr<Rank>>& ranks();
};

} // namespace zq
