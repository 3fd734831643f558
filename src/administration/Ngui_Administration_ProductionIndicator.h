#pragma once
// The production bar over a Server Farm or B-coin Mine: what the node holds against what it can hold. A tap
// collects it.
#include "core/state/CurrencyType.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class Label;
class NetNode;
class ProgressBar;

class Ngui_Administration_ProductionIndicator : public Component {
public:
    Ref<Label> label;
    Ref<ProgressBar> bar;
    Ref<NetNode> associatedNode;
    CurrencyType currencyType = CurrencyType::Gold;
    // The amount the label shows; -1 before the first.
    int lastSetActualAmount = -1;
    float percUsed = 0;

    void Show();
    void Hide();
    void UpdateValue(int actualAmount, int maxAmount);
    void OnClick();
    bool shown() const { return shown_; }
    int actualAmount() const { return actualAmount_; }
    int maxAmount() const { return maxAmount_; }

protected:
    void onCreate() override;
    void lateFrame() override;

private:
    bool shown_ = false;
    int actualAmount_ = 0;
    int maxAmount_ = 0;
};

} // namespace zq
