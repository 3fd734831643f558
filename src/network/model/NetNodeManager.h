#pragma once
// The registry of the shown network's nodes and the box around them.
#include <glm/glm.hpp>

#include "network/model/NetNodeType.h"

namespace zq {

class NetNode;

class NetNodeManager {
public:
    static inline glm::vec3 minNetNodesAABBCorner{-1, -1, -1};
    static inline glm::vec3 maxNetNodesAABBCorner{1, 1, 1};
    // Largest distance of a node from the world origin.
    static inline float furthestNetNodeDist = 1;

    // The box over every node's position; with no nodes the corners are infinite the wrong way round and the
    // distance 0.
    static void ForceNetNodesAABBRecalc();
    static NetNode* GetFirstNodeOfType(NetNodeType type);
};

} // namespace zq
