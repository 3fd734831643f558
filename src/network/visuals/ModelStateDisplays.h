#pragma once
// What a node's model shows on itself: in fights its materials follow the node's state (taken by the attacker,
// stunned, wraithed) with the stun and wraith effects; program libraries show their fill as a continuous shader
// value (storages show theirs in steps, StorageFillIndicatorController.h).
#include <memory>
#include <vector>

#include "network/behaviour/FightAffiliation.h"
#include "network/visuals/StorageFillIndicatorController.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class Drawable;
class Material;
class NetNode;
class SceneObject;

class AdditionalVisualRematerialer;

class AdditionalVisualAffiliationIndication : public Component {
public:
    enum class MaterialsUsed : int32_t { Original = 0, Attacker = 1, Stunned = 2, Wraithed = 3 };

    NetNode* associatedNode = nullptr;
    std::vector<Ref<AdditionalVisualRematerialer>> rematerialers;
    MaterialsUsed materialsUsed = MaterialsUsed::Original;
    Ref<SceneObject> stunnedEfectParticles;
    Ref<SceneObject> wraithedEfectParticles;
    bool firstRefresh = true;
    bool inited = false;

    void Init();
    void Refresh(FightAffiliation actAffiliation, bool stunned, bool wraithed);

protected:
    void start() override { Init(); }
};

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
