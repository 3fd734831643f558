#pragma once
// The engine's shared random source for cosmetic choices (never for the fight, which has its own).
#include <cstdint>

namespace zq::Random {

void setSeed(uint32_t seed);
// Uniform in [min, max].
float range(float min, float max);
// Uniform in [min, max], both included.
int rangeInclusive(int min, int max);

} // namespace zq::Random
