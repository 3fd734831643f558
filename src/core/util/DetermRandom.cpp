/*
 * Hashes two integers into a repeatable number between -1 and 1 and scales it to a range. GetInt
 * and GetFloat mix their limit with addSeed for the generator seed and use seed as the coordinate.
 * No state is kept, so the order of calls does not matter.
 */
#include "core/util/DetermRandom.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace zq::DetermRandom {

namespace {
constexpr float frequency = 0.01f;
constexpr int32_t primeX = 1619;
constexpr int32_t primeY = 31337;
constexpr int32_t cubeFactor = 60493;
constexpr float intRange = 2147483648.0f;
constexpr float floatSeedScale = 10000.0f;

// Multiplies unsigned so that overflow wraps modulo 2^32; signed overflow would be undefined.
int32_t wrapMul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// The coordinate's bits, widened to double and folded to 32 bits.
int32_t foldedBits(float coordinate) {
    double widened = coordinate;
    int64_t bits;
    std::memcpy(&bits, &widened, sizeof bits);
    return static_cast<int32_t>(static_cast<uint64_t>(bits ^ (bits >> 32)));
}
} // namespace

float WhiteNoise(int generatorSeed, int x) {
    float fx = static_cast<float>(x) * frequency;
    float fy = 0.0f * frequency;
    int32_t xi = foldedBits(fx);
    int32_t yi = foldedBits(fy);
    int32_t n = generatorSeed ^ wrapMul(primeX, xi) ^ wrapMul(primeY, yi);
    int32_t cubed = wrapMul(wrapMul(wrapMul(n, n), n), cubeFactor);
    return static_cast<float>(cubed) / intRange;
}

int GetInt(int maxValueExclusive, int seed, int addSeed) {
    float v = WhiteNoise(maxValueExclusive + addSeed, seed);
    float scaled = (v + 1.0f) * 0.5f * static_cast<float>(maxValueExclusive);
    int i = static_cast<int>(std::floor(scaled));
    // Rounding to float can bring v up to 1, which would yield the limit itself; the clamp keeps
    // the last valid value. A limit of zero or less gives 0.
    return std::clamp(i, 0, std::max(0, maxValueExclusive - 1));
}

float GetFloat(float max, int seed, int addSeed) {
    float v = WhiteNoise(addSeed + static_cast<int>(max * floatSeedScale), seed);
    return (v + 1.0f) * 0.5f * max;
}

} // namespace zq::DetermRandom
