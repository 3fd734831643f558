#pragma once
// A node skin: the node bases and rings and the colour of the edges.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/scene/Engine.h"
#include "services/skins/SkinInfo.h"

namespace zq {

class Material;

class NodesSkinInfo : public SkinInfo {
public:
    std::shared_ptr<Material> nodeBase;
    std::shared_ptr<Material> nodeRing;
    glm::vec4 edgesColor{1};

    int SkinId() const override { return serverId % kFirstNodesSkinServerId; }
};

} // namespace zq
