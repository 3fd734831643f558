#pragma once
// A node's side, stun and wraith on its plinth and ring, and a foreign material on its display.
#include <memory>
#include <vector>

#include "network/behaviour/FightAffiliation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class Drawable;
class Material;
class NetNodeFightController;
class SceneObject;

class AffiliationIndicator : public Component {
public:
    std::vector<Ref<Drawable>> indicator;          // the node body's renderers
    Ref<Drawable> nodeRing;                        // slot 1 shows the state
    std::shared_ptr<Material> neutralRingMaterial; // not read: the skin's ring serves
    std::shared_ptr<Material> defenderRingMaterial;
    std::shared_ptr<Material> attackerRingMaterial;
    std::vector<std::shared_ptr<Material>> neutralMaterial;  // not read: the skin's base serves
    std::vector<std::shared_ptr<Material>> defenderMaterial; // one per indicator renderer
    std::vector<std::shared_ptr<Material>> attackerMaterial;
    Ref<Drawable> nodeDisplay;
    std::shared_ptr<Material> originalDisplayMaterial;
    FightAffiliation affiliation = FightAffiliation::Neutral;
    bool stealthAccess = false;
    bool stunned = false;
    bool wraithed = false;
    bool firstRefresh = true;
    // The plinth's shape per side (Neutral, Defender, Attacker); only the shown side's is active, so that a
    // side is never told by colour alone.
    Ref<SceneObject> neutralShape, defenderShape, attackerShape;

    void Refresh(NetNodeFightController* nodeFC);
    void NodeRingMaterialRefresh(NetNodeFightController* nodeFC);
    std::shared_ptr<Material> GetRingMaterialBasedOnAffiliation(FightAffiliation side) const;
    void ShowOnDisplay(const std::shared_ptr<Material>& material);

private:
    void setRing(const std::shared_ptr<Material>& material);
    void showShape(FightAffiliation side);
};

} // namespace zq
