#pragma once
// Base of the small button behaviours: the toolkit's button on the same object calls OnClick.
#include "platform/scene/Component.h"

namespace zq {

class NguiClickable : public Component {
public:
    virtual void OnClick() = 0;

protected:
    void onCreate() override;
};

} // namespace zq
