/*
 * Holds the channel curves and colours of a material animation, while timing, looping and blend-in
 * come from the base classes, which reach this class through its overridden hooks.
 */
#pragma once
// Animates a colour of its object's material along four curves.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

#include "devtools/SimpleAnim.h"
#include "network/visuals/ControllableAnim.h"
#include "platform/scene/Curve.h"
#include "platform/scene/Ref.h"

namespace zq {

class SimpleAnim_ShaderColorValue : public SimpleAnimMaterialBase {
public:
    // Constant 1 in every channel describes opaque white until a creator sets other curves.
    Curve rValue = Curve::constant(1), gValue = Curve::constant(1), bValue = Curve::constant(1),
          aValue = Curve::constant(1);
    glm::vec4 usedColor{1};
    glm::vec4 blendInColor{1};

protected:
    const char* className() const override { return "SimpleAnim_ShaderColorValue"; }
    void apply(float t, float blend) override;
    void rememberBlendStart() override;
};

} // namespace zq
