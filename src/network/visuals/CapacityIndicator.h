#pragma once
// A node's total capacity as a number (no part of the game calls it).
#include <memory>

#include "network/behaviour/FightAffiliation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class Material;
class TextMesh;

class CapacityIndicator : public Component {
public:
    static constexpr float kShownBelow = 50;

    Ref<TextMesh> label;
    std::shared_ptr<Material> neutralLabelMaterial;
    std::shared_ptr<Material> defenderLabelMaterial;
    std::shared_ptr<Material> attackerLabelMaterial;
    bool inited = false;
    FightAffiliation affiliation = FightAffiliation::Neutral;
    Ref<TextMesh> labelRenderer;

    void Init(float totalCapacity);
    void Refresh(float usedCapacity, float totalCapacity, FightAffiliation affiliation);
};

} // namespace zq
