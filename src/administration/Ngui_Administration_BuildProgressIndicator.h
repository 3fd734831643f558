#pragma once
#include "platform/scene/Component.h"

namespace zq {

class NetNode;

// The overlay over a node whose build runs.
class Ngui_Administration_BuildProgressIndicator : public Component {
public:
    Ref<NetNode> associatedNode;
    void Refresh() { ++refreshes_; }
    int refreshes() const { return refreshes_; }

private:
    int refreshes_ = 0;
};

} // namespace zq
