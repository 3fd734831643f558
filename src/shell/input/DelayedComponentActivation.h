#pragma once
// Enables another component at the end of the frame in which this one starts.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class DelayedComponentActivation : public Component {
public:
    Ref<Component> targetComponent;

protected:
    void start() override;

private:
    Routine Activate();
};

} // namespace zq
