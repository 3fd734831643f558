#pragma once
// Plays a node model's animation groups; the node hands it what to play and whom to face.
#include <any>
#include <cstdint>

#include "platform/scene/Component.h"

namespace zq {

enum class NetNodeAnimGroup : int32_t {
    universal = 0,
    idle = 10,
    select = 20,
    deselect = 24,
    attack = 30,
    attackEnd = 34,
};

class NetNodeSimpleAnimController : public Component {
public:
    virtual void PlayAnims(NetNodeAnimGroup group) = 0;
    virtual void SendInfo(const std::any& info) = 0;
};

} // namespace zq
