#pragma once
#include <cstdint>

namespace zq {

// Phases only move forwards; Stealth may be skipped and the end can come from any phase.
enum class NetFightPhase : int32_t { Viewing = 0, Stealth = 1, Brute = 2, Ended = 3 };

} // namespace zq
