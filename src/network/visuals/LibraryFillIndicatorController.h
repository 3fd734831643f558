#pragma once
// A Program Library model's fill, as a continuous shader value.
#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class Drawable;
class Material;

class LibraryFillIndicatorController : public Component {
public:
    Ref<Drawable> targetRenderer;
    std::shared_ptr<Material> targetMaterial;
    int valueNameID = -1;
    // Shared by every library of the scene and across scenes: libraries made within a second of each other in a
    // fight show the same fill.
    static inline float timePercSetInFight = -10;
    static inline float percSetInFight = 0.5f;

    // Sets the shader value unchanged (no clamp).
    void UpdateVisualFillAmount(float percentage);

protected:
    void onCreate() override;

private:
    Routine trailerFill();
};

} // namespace zq
