#pragma once
// On a renderer of a model: swaps its flagged material slots for a state; its own materials are the Original.
#include <memory>
#include <vector>

#include "network/visuals/AdditionalVisualAffiliationIndication.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class Drawable;
class Material;

// On a renderer of a model: swaps the flagged material slots for the node's state.
class AdditionalVisualRematerialer : public Component {
public:
    using MaterialsUsed = AdditionalVisualAffiliationIndication::MaterialsUsed;

    std::vector<bool> rematerialize{true};
    std::vector<std::shared_ptr<Material>> attackerNodeMaterial;
    std::vector<std::shared_ptr<Material>> stunnedNodeMaterial;
    std::vector<std::shared_ptr<Material>> wraithedNodeMaterial;
    Ref<Drawable> myRenderer;
    std::vector<std::shared_ptr<Material>> originalMaterials;
    bool inited = false;
    int numMats = 1;

    void Init();
    void Rematerialize(MaterialsUsed matToUse);

protected:
    void start() override { Init(); }
};

} // namespace zq
