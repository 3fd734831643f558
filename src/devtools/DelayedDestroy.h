#pragma once
// Destroys its object a delay of game time after it becomes active.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class DelayedDestroy : public Component {
public:
    float delay = 2;
    void DestroyAfter(float delay);

protected:
    void onEnable() override { DestroyAfter(delay); }

private:
    Routine wait(float seconds);
};

} // namespace zq
