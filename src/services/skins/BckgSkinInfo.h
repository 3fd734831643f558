#pragma once
// A background skin: the sky sphere, the camera disc, the globe, label colours and particles.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/scene/Engine.h"
#include "services/skins/SkinInfo.h"

namespace zq {

class Material;

class BckgSkinInfo : public SkinInfo {
public:
    std::string backgroundSphereMaterialInResourcesPath;
    std::shared_ptr<Material> cameraDisc;
    std::shared_ptr<Material> globe;
    glm::vec4 labelsColor{1};
    glm::vec4 worldNetLabelsColor{1};
    Engine::Template particlesTemplate;

    int SkinId() const override { return serverId; }
};

} // namespace zq
