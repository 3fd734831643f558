#pragma once
// Deactivates its object a delay of game time after each time it becomes active.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class DelayedDeactivate : public Component {
public:
    float delay = 2;
    void DeactivateAfter(float delay);

protected:
    void onEnable() override { DeactivateAfter(delay); }

private:
    Routine wait(float seconds);
};

} // namespace zq
