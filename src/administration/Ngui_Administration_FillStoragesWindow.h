#pragma once
// Sells 10 %, 25 % or 50 % of a currency's storage limit, or whatever still fits, for credits.
#include <array>

#include "core/state/CurrencyType.h"
#include "platform/scene/Ref.h"
#include "shell/ui/NguiWindowManager.h"

namespace zq {

class Label;
class Ngui_Universal_DelegateButton;
class Widget;

class Ngui_Administration_FillStoragesWindow : public NguiWindow {
public:
    struct Offer {
        Ref<Label> amount, credits;
        Ref<Ngui_Universal_DelegateButton> button;
        Ref<Widget> widget;
    };
    // The shares of the limit on offer; the last one sells the free room.
    static constexpr std::array<int, 4> kPercents{10, 25, 50, 100};
    static constexpr float kDimmedAlpha = 0.2f;

    // The currency sold, set by the fill button before the window shows.
    static inline CurrencyType currency = CurrencyType::Gold;
    std::array<Offer, 4> offers;

    void Refresh(bool calledInternally) override;
    void BuyCurrency(int percentOfMaxStorage);
    void BuyCurrencyConfirmed(int percentOfMaxStorage);

protected:
    void onEnable() override { Refresh(true); }
};

} // namespace zq
