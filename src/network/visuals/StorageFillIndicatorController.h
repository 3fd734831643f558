#pragma once
// Shows how full a storage node is (0 to 1) on its model.
#include "platform/scene/Component.h"

namespace zq {

class StorageFillIndicatorController : public Component {
public:
    virtual void RefreshFillAmount(float fillAmount) { fillAmount_ = fillAmount; }
    float fillAmount() const { return fillAmount_; }

private:
    float fillAmount_ = 0;
};

} // namespace zq
