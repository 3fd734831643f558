#pragma once
// The beam a Beam virus shows between its node and the node it burns.
#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace zq {

class NetNode;

class NetVirusIndicator_Beam : public Component {
public:
    float scaleX = 1;
    float scaleYMultiplier = 0.5f; // beam length per unit of distance between the nodes
    float scaleZ = 1;
    Ref<NetNode> startNode;
    Ref<NetNode> endNode;
    glm::vec3 sc{1};
    bool inited = false;

    void Init();
    void SetNodes(NetNode* start, NetNode* end);
    void UpdatePlacement();

protected:
    void frame() override { UpdatePlacement(); }
};

} // namespace zq
