#pragma once
// The base of the components of a node's model that the node's look sets up when it places the model.
#include "platform/scene/Component.h"

namespace zq {

class NetNode;

class NetNodeAdditionalVisuals : public Component {
public:
    virtual void Init(NetNode* associatedNode) = 0;
};

} // namespace zq
