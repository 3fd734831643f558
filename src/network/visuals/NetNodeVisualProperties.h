#pragma once
// A node's look: its model, indicators and display. Each node has its own copy of its type's template; the node
// model tells it what changed and it refreshes only that.
#include <memory>

#include "network/visuals/NetNodeVisualIndicatorType.h"

namespace zq {

class NetNode;
class Material;

class NetNodeVisualProperties {
public:
    virtual ~NetNodeVisualProperties() = default;

    // The node's own copy of a type's template (an empty template gives an empty look).
    static std::shared_ptr<NetNodeVisualProperties> CreateDuplicateForNode(const NetNodeVisualProperties* source,
                                                                           NetNode& node);

    NetNode* associatedNode = nullptr;

    virtual void RefreshVisual(NetNodeVisualIndicatorType) {}
    // Shows a material on the node's display; none gives the display back its own.
    virtual void ShowOnDisplay(const Material*) {}
};

} // namespace zq
