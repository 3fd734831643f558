/*
 * Draws floats and ints from one shared Mersenne Twister with a fixed starting seed, so the same
 * calls in the same order repeat their results.
 */
#include "platform/core/Random.h"

#include <random>

namespace zq::Random {

namespace {
std::mt19937& engine() {
    static std::mt19937 e(5489u);
    return e;
}
} // namespace

void setSeed(uint32_t seed) {
    engine().seed(seed);
}

float range(float min, float max) {
    // Written as a negated test so that a NaN bound also returns min.
    if (!(max > min)) return min;
    float t = std::uniform_real_distribution<float>(0.f, 1.f)(engine());
    return min + (max - min) * t;
}

int rangeInclusive(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max)(engine());
}

} // namespace zq::Random
