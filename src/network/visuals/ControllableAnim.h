#pragma once
// A piece of a model's animation that the node's animation controller plays by group, and the base of the timed
// presentation behaviours. A piece plays while it is enabled.
#include <string>

#include "platform/scene/Component.h"

namespace zq {

enum class NetNodeAnimGroup : int32_t {
    universal = 0, // never switched: such pieces keep their state
    idle = 10,
    select = 20,
    deselect = 24,
    attack = 30,
    attackEnd = 34,
};

class ControllableAnim : public Component {
public:
    std::string note = "--- note ---";
    NetNodeAnimGroup animGroup = NetNodeAnimGroup::universal;
    // While enabled the piece never ends its group.
    bool dontReturnToIdle = false;
    bool playAnimAlreadyCalled = false;

    virtual void Init() {}
    // Enabling a disabled piece starts it; an enabled one keeps its running time.
    virtual void PlayAnim();
    virtual void Reset() {}
    // Seconds left of the current play; +infinity for an endless one, 0 when disabled.
    virtual float GetRemainingAnimTime() = 0;
};

} // namespace zq
