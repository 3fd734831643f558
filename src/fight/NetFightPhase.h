#pragma once
#include <cstdint>

namespace zq {

enum class NetFightPhase : int32_t { Viewing = 0, Stealth = 1, Brute = 2, Ended = 3 };

} // namespace zq
