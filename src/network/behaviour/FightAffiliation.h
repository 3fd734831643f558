#pragma once
// A node's side in a fight, as bit flags: queries take masks (3 is every side but the attacker's).
#include <cstdint>

namespace zq {

enum class FightAffiliation : int32_t { Neutral = 1, Defender = 2, Attacker = 4 };

namespace FightAffiliationMethods {
inline bool InMask(FightAffiliation side, int mask) {
    return (static_cast<int>(side) & mask) != 0;
}
constexpr int Uncaptured = 3; // Neutral | Defender
} // namespace FightAffiliationMethods

} // namespace zq
