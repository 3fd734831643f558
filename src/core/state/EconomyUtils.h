#pragma once
// The client's price formulas, all in single precision: credits for a remaining wait or a missing amount of
// currency, and the reputation at stake in a fight.
#include "core/state/CurrencyType.h"

namespace zq::EconomyUtils {

// At least 1 credit for any wait.
int RemainingTimeToCredits(float remainingTime);
// 0 for no amount and for credits; else at least 1. One B-coin is priced like 32 gold.
int CurrencyAmountToCredits(int amount, CurrencyType currency);
float maxPossibleReputationToGainInFight(int attackerRep, int defenderRep);
float maxPossibleReputationToLooseInFight(int attackerRep, int defenderRep);

} // namespace zq::EconomyUtils
