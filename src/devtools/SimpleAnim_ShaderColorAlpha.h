#pragma once
// Animates the alpha of a colour of its object's material along a curve.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

#include "devtools/SimpleAnim.h"
#include "network/visuals/ControllableAnim.h"
#include "platform/scene/Curve.h"
#include "platform/scene/Ref.h"

namespace zq {

class SimpleAnim_ShaderColorAlpha : public SimpleAnimMaterialBase {
public:
    Curve aValue = Curve::linear(0, 0, 1, 1);
    glm::vec4 usedColor{1};
    float blendInStartValue = 0;

protected:
    const char* className() const override { return "SimpleAnim_ShaderColorAlpha"; }
    void apply(float t, float blend) override;
    void rememberBlendStart() override;
};

} // namespace zq
