#pragma once
// A generated network's description: positions, connections and node types with their placements. Kept for the
// makers' tools; nothing in the game reads it.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "network/tables/NetNodeType.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class SceneObject;

class netWrapper : public Component {
public:
    struct pair {
        int first = 0;
        int second = 0;
    };
    struct nodeInfo {
        Ref<SceneObject> node;
        int state = 0;
    };

    Ref<SceneObject> node;
    Ref<SceneObject> link;
    std::vector<glm::vec3> positions;
    std::vector<pair> connections;
    std::vector<NetNodeType> nodeTypes;
    std::vector<nodeInfo> nodes;
    std::vector<Ref<SceneObject>> links;
    std::vector<std::string> players;
    // Edges per node the generator aims for.
    int m_NodeAvrEdges = 2;
    std::vector<int> m_NodeTypeCount;
    std::vector<std::string> m_NodeTypeCaption;
    std::vector<NetNodeType> m_NodeTypeEnum;
};

} // namespace zq
