#pragma once
// The badge that shows the running evolution over the Evolver node.
#include "platform/scene/Component.h"

namespace zq {

class NetNode;

class Ngui_Administration_EvolvementProgressIndicator_Node : public Component {
public:
    Ref<NetNode> associatedNode;
    // Shows the stock's current state.
    virtual void Refresh() {}
};

} // namespace zq
