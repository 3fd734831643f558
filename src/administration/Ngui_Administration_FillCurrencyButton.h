#pragma once
// The button next to a currency counter: gold and B-coins open the fill-storages window, credits the shop's
// black market. Any part of the game that finds the player short of a currency makes that button flash.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class SceneObject;

class Ngui_Administration_FillCurrencyButton : public Component {
public:
    // A CurrencyType value.
    int currency = 0;
    // Objects whose activation plays the flash; each restarts when shown again.
    std::vector<Ref<SceneObject>> highlightTweens;
    // Real seconds since start of the last flash, shared by every currency.
    static inline double lastHighlight = 0;
    // Flashes closer together than this are one.
    static constexpr double kMinHighlightSpacing = 0.5;

    // Flashes the scene's button of that currency (a CurrencyType value); nothing when the scene has none.
    static void Highlight(int currencyType);
    void OnClick();

protected:
    void onCreate() override;
};

} // namespace zq
