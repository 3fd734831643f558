#pragma once
// The small objects on a node that show its state: side, level, firewall, SU buffer, program and connection
// slots, capacity and energy. Each remembers what it shows and touches materials, texts and renderers only when
// that changes; those with an `inited` flag set themselves up on their first refresh.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "network/behaviour/FightAffiliation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class Drawable;
class Material;
class MeshRenderer;
class NetNode;
class NetNodeFightController;
class NetProgram;
class SceneObject;
class TextMesh;

// The shader value that clips fills and arcs.
inline constexpr const char* kCutoffValueName = "_Cutoff";
inline constexpr const char* kCutoffLowValueName = "_CutoffLow";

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

class LevelIndicator : public Component {
public:
    static constexpr glm::vec4 kUpgradable{1, 0, 0, 1};
    static constexpr glm::vec4 kPlain{1, 1, 1, 1};

    Ref<TextMesh> label;
    bool inited = false;
    int setLevel = -1;
    std::shared_ptr<Material> mat;

    void Init(int level);
    // None, or a scene other than administration: an empty label.
    void Refresh(NetNode* associatedNode);
};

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

    void Init();
    void Refresh(float firewallValueNormalized, FightAffiliation affiliation);
};

class SUBufferIndicator : public Component {
public:
    Ref<Drawable> indicator;
    int shaderValueNameID = -1;
    std::shared_ptr<Material> targetMat;
    bool inited = false;

    void Init();
    // A side other than Neutral removes the indicator for good.
    void Refresh(float suLoadNormalized, FightAffiliation affiliation);
};

// Shows a count of slots, the first ones full.
class SlotsIndicator : public Component {
public:
    std::shared_ptr<Material> freeSlotMaterial;
    std::shared_ptr<Material> fullSlotMaterial;
    std::vector<Ref<Drawable>> slotRenderers;
    int numVisibleSlots = 0;
    int numUsedSlots = 0;
    bool inited = false;

    void Init();

protected:
    // Shows `count` slots (at most as many as there are renderers); a slot made visible is full below `full`.
    void showSlots(int count, int full);
    void colour(int slot, bool full);
};

class InstalledProgramsIndicator : public SlotsIndicator {
public:
    // Every installed program but the security ones fills a slot.
    void Refresh(const std::vector<std::shared_ptr<NetProgram>>& installedPrograms, int numberOfSlots,
                 FightAffiliation affiliation);
};

class ConnectionSlotsIndicator : public SlotsIndicator {
public:
    void Refresh(int numNeighbors, int maxNeighbors);
};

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
