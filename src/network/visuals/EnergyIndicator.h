#pragma once
// Energy and firewall in one arc with two thresholds (no part of the game calls it).
#include <memory>

#include "network/behaviour/FightAffiliation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class Drawable;
class Material;

class EnergyIndicator : public Component {
public:
    Ref<Drawable> arcIndicator;
    int shaderLowValueNameID = -1;
    int shaderValueNameID = -1;
    std::shared_ptr<Material> targetMat;
    bool inited = false;

    void Init();
    void Refresh(float energyInRamNormalized, float firewallInRamNormalized, FightAffiliation affiliation);
};

} // namespace zq
