#pragma once
// Animates a float value of its object's material ("_Cutoff" by default) along a curve.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

#include "devtools/SimpleAnim.h"
#include "network/visuals/ControllableAnim.h"
#include "platform/scene/Curve.h"
#include "platform/scene/Ref.h"

namespace zq {

class SimpleAnim_TextureValue : public SimpleAnimMaterialBase {
public:
    SimpleAnim_TextureValue() { valueName = "_Cutoff"; }
    Curve value = Curve::linear(0, 0, 1, 1);
    float blendInStartValue = 0;

protected:
    const char* className() const override { return "SimpleAnim_TextureValue"; }
    void apply(float t, float blend) override;
    void rememberBlendStart() override;
};

} // namespace zq
