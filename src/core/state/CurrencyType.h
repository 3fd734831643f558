#pragma once
// The three currencies; the values are the currency ids of the server protocol.
namespace zq {

enum class CurrencyType {
    Gold = 0,     // produced by Server Farms, stored in the Core and Databases; capped by the storages
    Bitcoins = 1, // produced by B-coin Mines, stored in the Core and B-coin Mixers; capped by the storages
    Credits = 2,  // the premium currency; never capped
};

namespace CurrencyTypeMethods {
inline int IntValue(CurrencyType currencyType) {
    return static_cast<int>(currencyType);
}
// The same number, unchecked: other values pass through and are refused where a currency is used.
inline CurrencyType GetCurrencyType(int currencyId) {
    return static_cast<CurrencyType>(currencyId);
}
} // namespace CurrencyTypeMethods

} // namespace zq
