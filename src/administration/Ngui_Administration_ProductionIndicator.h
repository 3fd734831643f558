#pragma once
// The production bar over a Server Farm or B-coin Mine: what the node holds against what it can hold.
#include "core/state/CurrencyType.h"
#include "platform/scene/Component.h"

namespace zq {

class NetNode;

class Ngui_Administration_ProductionIndicator : public Component {
public:
    Ref<NetNode> associatedNode;
    CurrencyType currencyType = CurrencyType::Gold;

    void Show() { shown_ = true; }
    void Hide() { shown_ = false; }
    void UpdateValue(int actualAmount, int maxAmount) {
        actualAmount_ = actualAmount;
        maxAmount_ = maxAmount;
    }
    bool shown() const { return shown_; }
    int actualAmount() const { return actualAmount_; }
    int maxAmount() const { return maxAmount_; }

private:
    bool shown_ = false;
    int actualAmount_ = 0;
    int maxAmount_ = 0;
};

} // namespace zq
