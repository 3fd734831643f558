#include "network/model/NetNodeManager.h"

#include <limits>

#include "network/model/NetNode.h"
#include "platform/scene/Engine.h"

namespace zq {

void NetNodeManager::ForceNetNodesAABBRecalc() {
    constexpr float inf = std::numeric_limits<float>::infinity();
    minNetNodesAABBCorner = glm::vec3(inf);
    maxNetNodesAABBCorner = glm::vec3(-inf);
    furthestNetNodeDist = 0;
    for (NetNode* n : Engine::findObjectsOfType<NetNode>()) {
        glm::vec3 p = n->object().position();
        minNetNodesAABBCorner = glm::min(minNetNodesAABBCorner, p);
        maxNetNodesAABBCorner = glm::max(maxNetNodesAABBCorner, p);
        furthestNetNodeDist = std::max(furthestNetNodeDist, glm::length(p));
    }
}

NetNode* NetNodeManager::GetFirstNodeOfType(NetNodeType type) {
    for (NetNode* n : Engine::findObjectsOfType<NetNode>())
        if (n->type == type) return n;
    return nullptr;
}

} // namespace zq
