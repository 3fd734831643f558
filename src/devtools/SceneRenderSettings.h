#pragma once
// The scene's fog and ambient light, set before the first frame.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "network/visuals/ControllableRotate.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class SceneRenderSettings : public Component {
public:
    enum class FogMode { Linear, Exponential, ExponentialSquared };
    bool fog = false;
    bool fogInEditMode = false;
    glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1};
    FogMode fogMode = FogMode::Linear;
    float fogDensity = 0.01f;
    float linearFogStart = 0;
    float linearFogEnd = 300;
    glm::vec4 ambientLight{0.2f, 0.2f, 0.2f, 1};

protected:
    void start() override;
};

} // namespace zq
