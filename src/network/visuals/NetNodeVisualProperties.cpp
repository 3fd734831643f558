#include "network/visuals/NetNodeVisualProperties.h"

namespace zq {

std::shared_ptr<NetNodeVisualProperties> NetNodeVisualProperties::CreateDuplicateForNode(const NetNodeVisualProperties*,
                                                                                         NetNode& node) {
    auto copy = std::make_shared<NetNodeVisualProperties>();
    copy->associatedNode = &node;
    return copy;
}

} // namespace zq
