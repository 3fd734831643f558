#pragma once
// A node's firewall as a lit arc and a percentage.
#include <limits>
#include <memory>

#include "network/behaviour/FightAffiliation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class Drawable;
class Material;
class TextMesh;

class FirewallIndicator : public Component {
public:
    Ref<TextMesh> label;
    Ref<Drawable> arcIndicator;
    std::shared_ptr<Material> neutralArcMaterial;
    std::shared_ptr<Material> defenderArcMaterial;
    std::shared_ptr<Material> attackerArcMaterial;
    int shaderValueNameID = -1; // 1 once "_Cutoff" is looked up
    std::shared_ptr<Material> targetMat;
    bool inited = false;
    FightAffiliation affiliation = FightAffiliation::Neutral;
    // What the label and the arc show now, in tenths of a percent, and the material that shows it.
    int shownTenths = std::numeric_limits<int>::min();
    std::shared_ptr<Material> cutoffMat;

    void Init();
    void Refresh(float firewallValueNormalized, FightAffiliation affiliation);
};

} // namespace zq
