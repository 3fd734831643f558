/*
 * Turns waits and missing currency into credit prices through power curves, and a reputation
 * difference into the stakes of a fight through a logistic curve. The functions keep no state.
 */
#include "core/state/EconomyUtils.h"

#include <cmath>
#include <limits>

namespace zq::EconomyUtils {

namespace {
constexpr float secondsPerHour = 3600.0f;
constexpr float waitExponent = 0.789f;
constexpr float waitFactor = 20.4f;
constexpr float goldPerCreditUnit = 200.0f;
constexpr float currencyExponent = 0.7f;
constexpr int goldPerBitcoin = 32;
constexpr float maxGain = 32.0f;
constexpr float maxLoss = 16.0f;
constexpr float minGain = 3.0f;
// Not the exact e: the curve is defined with this value.
constexpr float eApprox = 2.71828f;
constexpr float repSlope = 0.006f;

// Floors toward minus infinity to a 32-bit int; at least 1, also for NaN and infinities.
int priceFloor(float x) {
    if (!std::isfinite(x)) return 1;
    float f = std::floor(x);
    if (f <= 1.0f) return 1;
    // The int maximum rounds up to 2^31 as a float, so this also stops a cast that would overflow.
    if (f >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(f);
}

float logistic(int attackerRep, int defenderRep) {
    float d = static_cast<float>(attackerRep - defenderRep);
    return std::pow(eApprox, repSlope * d) + 1.0f;
}
} // namespace

int RemainingTimeToCredits(float remainingTime) {
    // One hour costs 20 credits (20.4 floored). A negative wait makes pow return NaN, which
    // priceFloor turns into 1.
    float x = waitFactor * std::pow(remainingTime / secondsPerHour, waitExponent);
    return priceFloor(x);
}

int CurrencyAmountToCredits(int amount, CurrencyType currency) {
    if (amount <= 0) return 0;
    float a;
    if (currency == CurrencyType::Gold)
        a = static_cast<float>(amount);
    else if (currency == CurrencyType::Bitcoins)
        a = static_cast<float>(amount) * goldPerBitcoin;
    else
        return 0;
    // 1000 gold: 5 to the power 0.7 is about 3.09, so 3 credits.
    return priceFloor(std::pow(a / goldPerCreditUnit, currencyExponent));
}

float maxPossibleReputationToGainInFight(int attackerRep, int defenderRep) {
    // Equal reputations make the divisor 2 and the gain 16; a lead of 400 gives about 2.7, raised
    // to 3.
    float g = maxGain / logistic(attackerRep, defenderRep);
    return g < minGain ? minGain : g;
}

float maxPossibleReputationToLooseInFight(int attackerRep, int defenderRep) {
    // Equal reputations risk 8; the loss nears 16 as the attacker's lead grows.
    return maxLoss - maxLoss / logistic(attackerRep, defenderRep);
}

} // namespace zq::EconomyUtils
