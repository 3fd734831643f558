#pragma once
// In scenes with a fight, swaps a node model's materials for the node's state (taken by the attacker, stunned,
// wraithed) and runs the stun and wraith effects.
#include <vector>

#include "network/behaviour/FightAffiliation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class AdditionalVisualRematerialer;
class NetNode;
class SceneObject;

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

} // namespace zq
