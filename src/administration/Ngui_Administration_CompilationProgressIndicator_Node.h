#pragma once
// The badge that shows the running compilation over the Compiler node.
#include "platform/scene/Component.h"

namespace zq {

class NetNode;

class Ngui_Administration_CompilationProgressIndicator_Node : public Component {
public:
    Ref<NetNode> associatedNode;
    // Shows the stock's current state.
    virtual void Refresh() {}
};

} // namespace zq
