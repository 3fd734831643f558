#pragma once
// The button that offers to fill a currency's storage.
namespace zq {

class Ngui_Administration_FillCurrencyButton {
public:
    // Flashes the scene's button of that currency (a CurrencyType value); nothing when the scene has none.
    static void Highlight(int currencyType);
};

} // namespace zq
