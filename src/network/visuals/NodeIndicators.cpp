/*
 * Turns a node's side, level, loads and slot counts into materials, label texts and shader
 * cutoffs. Where an indicator has an Init, its Refresh calls it and a flag lets it run once, so
 * callers need no set-up call. Several indicators remember what they last showed and write to a
 * renderer only when that differs; the remembered values must therefore be updated together with
 * what is on screen. Renderers, labels and materials may be absent, and the code checks for them
 * before use. Neutral nodes take their base and ring from the active node skin.
 */
#include "network/visuals/AffiliationIndicator.h"
#include "network/visuals/CapacityIndicator.h"
#include "network/visuals/ConnectionSlotsIndicator.h"
#include "network/visuals/EnergyIndicator.h"
#include "network/visuals/FirewallIndicator.h"
#include "network/visuals/InstalledProgramsIndicator.h"
#include "network/visuals/LevelIndicator.h"
#include "network/visuals/SUBufferIndicator.h"
#include "network/visuals/ShaderValues.h"
#include "network/visuals/SlotsIndicator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/text/ML.h"
#include "fight/NetFightControls.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNode.h"
#include "platform/render/Drawable.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/SceneObject.h"
#include "programs/NetProgram.h"
#include "services/skins/SkinManager.h"
#include "shell/start/SceneInfo.h"

namespace zq {

namespace {

constexpr int kRingSlot = 1; // the ring renderer's slot that shows the state

// Gives null when no node skin is set, and callers pass that on as the material.
std::shared_ptr<Material> skinBase() {
    return SkinManager::actNodesSkin ? SkinManager::actNodesSkin->nodeBase : nullptr;
}
std::shared_ptr<Material> skinRing() {
    return SkinManager::actNodesSkin ? SkinManager::actNodesSkin->nodeRing : nullptr;
}

// Takes a null material without complaint, so an indicator that has no renderer needs no check of
// its own.
void setCutoff(const std::shared_ptr<Material>& m, const char* name, float value) {
    if (m) m->setFloat(name, value);
}

} // namespace

// --- side -------------------------------------------------------------------------------------------------------

void AffiliationIndicator::setRing(const std::shared_ptr<Material>& material) {
    if (!nodeRing) return;
    // The slot is written as a whole array, as the ring renderer holds it.
    std::vector<std::shared_ptr<Material>> materials = nodeRing->sharedMaterials();
    // A renderer that holds one material grows to two; the first is kept and only the ring slot is
    // replaced.
    if (static_cast<int>(materials.size()) <= kRingSlot) materials.resize(kRingSlot + 1);
    materials[kRingSlot] = material;
    nodeRing->setSharedMaterials(std::move(materials));
}

// Each side's shape is on exactly when that side holds the node, so at most one of the three
// shows.
void AffiliationIndicator::showShape(FightAffiliation side) {
    if (neutralShape) neutralShape->setActive(side == FightAffiliation::Neutral);
    if (defenderShape) defenderShape->setActive(side == FightAffiliation::Defender);
    if (attackerShape) attackerShape->setActive(side == FightAffiliation::Attacker);
}

std::shared_ptr<Material> AffiliationIndicator::GetRingMaterialBasedOnAffiliation(FightAffiliation side) const {
    switch (side) {
    case FightAffiliation::Neutral:
        return skinRing();
    case FightAffiliation::Defender:
        return defenderRingMaterial;
    case FightAffiliation::Attacker:
        return attackerRingMaterial;
    }
    return nullptr;
}

void AffiliationIndicator::NodeRingMaterialRefresh(NetNodeFightController* nodeFC) {
    if (!nodeFC) return;
    // During the stealth phase a node with stealth access wears the attacker's ring whichever side
    // holds it. Nothing is remembered here, so the call is independent of Refresh.
    bool stealthShown = NetFightControls::fightPhase() == NetFightPhase::Stealth && nodeFC->stealthAccess();
    setRing(GetRingMaterialBasedOnAffiliation(stealthShown ? FightAffiliation::Attacker : nodeFC->affiliation));
}

void AffiliationIndicator::Refresh(NetNodeFightController* nodeFC) {
    // Compares the controller's state with the state remembered from the last call. Being wraithed
    // takes precedence over being stunned. The order matters: the ring for the condition is set
    // first, then the ring for a changed side or stealth access, and the remembered side is
    // updated last.
    if (!nodeFC) return;
    if (!nodeFC->wraithed()) {
        // Uses the side remembered from the last call; if the side has changed, the check further
        // down sets the ring again.
        if (nodeFC->stunned() != stunned || firstRefresh)
            setRing(nodeFC->stunned() ? NetFightControls::stunnedNodeMaterial
                                      : GetRingMaterialBasedOnAffiliation(affiliation));
        stunned = nodeFC->stunned();
        wraithed = false;
    } else {
        if (!wraithed) setRing(NetFightControls::wraithedNodeMaterial);
        wraithed = true;
        // Forgotten on purpose while wraithed: if the node is still stunned when that ends, the
        // comparison above sees a change and sets the stunned ring.
        stunned = false;
    }
    if (nodeFC->affiliation != affiliation || nodeFC->stealthAccess() != stealthAccess) {
        NodeRingMaterialRefresh(nodeFC);
        stealthAccess = nodeFC->stealthAccess();
    }
    if (nodeFC->affiliation != affiliation || firstRefresh) {
        for (size_t i = 0; i < indicator.size(); ++i) {
            if (!indicator[i]) continue;
            switch (nodeFC->affiliation) {
            case FightAffiliation::Neutral:
                indicator[i]->setSharedMaterial(skinBase());
                break;
            case FightAffiliation::Attacker:
                // The side materials run parallel to the indicator list. If the array is shorter,
                // the renderer keeps the material it has.
                if (i < attackerMaterial.size()) indicator[i]->setSharedMaterial(attackerMaterial[i]);
                break;
            case FightAffiliation::Defender:
                if (i < defenderMaterial.size()) indicator[i]->setSharedMaterial(defenderMaterial[i]);
                break;
            }
        }
        showShape(nodeFC->affiliation);
    }
    // Written only now, because the checks above need the former side to notice a change.
    affiliation = nodeFC->affiliation;
    firstRefresh = false;
}

void AffiliationIndicator::ShowOnDisplay(const std::shared_ptr<Material>& material) {
    if (!nodeDisplay) return;
    if (material) {
        // Saved only the first time. Showing A, then B, then nothing therefore brings back the
        // display's own material, not A.
        if (!originalDisplayMaterial) originalDisplayMaterial = nodeDisplay->sharedMaterial();
        nodeDisplay->setSharedMaterial(material);
    } else if (originalDisplayMaterial) {
        nodeDisplay->setSharedMaterial(originalDisplayMaterial);
    }
}

// --- level ------------------------------------------------------------------------------------------------------

void LevelIndicator::Init(int level) {
    // Only the first call writes the label; Refresh handles later levels by comparing with
    // setLevel.
    if (inited) return;
    inited = true;
    if (label) {
        label->setText(level == 0 ? std::string() : ML::ToString(level));
        mat = label->material();
    }
    setLevel = level;
}

void LevelIndicator::Refresh(NetNode* associatedNode) {
    if (associatedNode && SceneTypeMethods::IsAdministration(SceneInfo::GetSceneType())) {
        // While the node is being built the level it has so far is shown: a raw level of 3 reads
        // 2, and a raw level of 1 gives 0, which leaves the label empty.
        int level = associatedNode->buildTime() > 0 ? associatedNode->levelRaw() - 1 : associatedNode->levelRaw();
        Init(level);
        if (level != setLevel) {
            if (label) label->setText(level == 0 ? std::string() : ML::ToString(level));
            setLevel = level;
        }
        // Set on each refresh, as the upgrade blocker can change while the level stays the same.
        if (mat) mat->setColor(associatedNode->GetUpgradeBlocker() == NodeUpgradeBlocker::None ? kUpgradable : kPlain);
        return;
    }
    if (label) label->setText({});
    // No level from 0 up equals -1, so the next refresh that shows a level writes the text again.
    setLevel = -1;
}

// --- firewall and SU buffer -------------------------------------------------------------------------------------

void FirewallIndicator::Init() {
    // Later calls return at once, so the neutral material set here does not overwrite the one for
    // the node's side.
    if (inited) return;
    inited = true;
    shaderValueNameID = 1;
    if (arcIndicator) {
        arcIndicator->setSharedMaterial(neutralArcMaterial);
        targetMat = arcIndicator->material();
    }
}

void FirewallIndicator::Refresh(float f, FightAffiliation side) {
    Init();
    if (side != affiliation) {
        if (arcIndicator) {
            arcIndicator->setSharedMaterial(side == FightAffiliation::Attacker   ? attackerArcMaterial
                                            : side == FightAffiliation::Defender ? defenderArcMaterial
                                                                                 : neutralArcMaterial);
            // Fetched again after the swap, so the cutoff goes to the material the arc now uses.
            // If that is a different material, the check below lets the write through even though
            // the number is unchanged.
            targetMat = arcIndicator->material();
        }
        affiliation = side;
    }
    // A firewall regenerates a little every step: the label and the arc are written again only when the tenth of a
    // percent that they show changes.
    const int tenths = std::isfinite(f) ? static_cast<int>(std::nearbyint(f * 1000)) : 0;
    // A value of 0.4567 becomes 457 tenths, shown as 45.7 with a cutoff of 0.457. A value that is
    // not finite counts as 0.
    if (tenths == shownTenths && targetMat == cutoffMat) return;
    if (label) {
        // The sign is written separately because whole division loses it: -5 tenths divided by 10
        // is 0, yet the label must read -0.5.
        std::string text = (tenths < 0 ? "-" : "") + std::to_string(std::abs(tenths) / 10) + ".";
        text += static_cast<char>('0' + std::abs(tenths) % 10);
        label->setText(std::move(text));
    }
    // Only the arc is limited: at 0 the label reads 0.0 while the cutoff is 0.01, and at 1 it
    // reads 100.0 with 0.99.
    setCutoff(targetMat, kCutoffValueName, std::clamp(static_cast<float>(tenths) / 1000, 0.01f, 0.99f));
    shownTenths = tenths;
    cutoffMat = targetMat;
}

void SUBufferIndicator::Init() {
    if (inited) return;
    inited = true;
    shaderValueNameID = 1;
    if (indicator) targetMat = indicator->material();
}

void SUBufferIndicator::Refresh(float f, FightAffiliation side) {
    Init();
    if (side != FightAffiliation::Neutral) {
        // A node that has taken a side never shows its buffer again.
        object().destroy();
        return;
    }
    // Keeps the cutoff just inside the ends: 0 becomes 0.0001 and 1 becomes 0.9999.
    setCutoff(targetMat, kCutoffValueName, std::clamp(f, 0.0001f, 0.9999f));
}

// --- slots ------------------------------------------------------------------------------------------------------

void SlotsIndicator::Init() {
    // Hides every slot and sets the count to 0, which starts the rule showSlots keeps: the slots
    // shown are those with an index below numVisibleSlots.
    if (inited) return;
    inited = true;
    for (const Ref<Drawable>& r : slotRenderers) {
        if (!r) continue;
        r->setSharedMaterial(freeSlotMaterial);
        r->object().setActive(false);
    }
    numVisibleSlots = 0;
    numUsedSlots = 0;
}

// The slot must be a valid index into slotRenderers; callers stay below numVisibleSlots, which
// showSlots limits to that size.
void SlotsIndicator::colour(int slot, bool full) {
    const Ref<Drawable>& r = slotRenderers[static_cast<size_t>(slot)];
    if (r) r->setSharedMaterial(full ? fullSlotMaterial : freeSlotMaterial);
}

void SlotsIndicator::showSlots(int count, int full) {
    // More slots than the template has renderers cannot be shown; the count from outside is not trusted.
    count = std::clamp(count, 0, static_cast<int>(slotRenderers.size()));
    // Shrinks from the end and grows at the end, so slots in between are untouched. Going from 5
    // to 3 hides slots 4 and 3; going back shows 3 and 4. A missing renderer still counts as a
    // slot.
    while (numVisibleSlots > count) {
        --numVisibleSlots;
        if (const Ref<Drawable>& r = slotRenderers[static_cast<size_t>(numVisibleSlots)]) r->object().setActive(false);
    }
    while (numVisibleSlots < count) {
        if (const Ref<Drawable>& r = slotRenderers[static_cast<size_t>(numVisibleSlots)]) {
            r->object().setActive(true);
            // Only newly shown slots are coloured here; recolouring those already visible is left
            // to the caller.
            colour(numVisibleSlots, numVisibleSlots < full);
        }
        ++numVisibleSlots;
    }
}

void InstalledProgramsIndicator::Refresh(const std::vector<std::shared_ptr<NetProgram>>& installedPrograms,
                                         int numberOfSlots, FightAffiliation) {
    Init();
    // Passes 0 as the full count because every visible slot is coloured again below.
    showSlots(numberOfSlots, 0);
    numUsedSlots = static_cast<int>(std::count_if(installedPrograms.begin(), installedPrograms.end(), [](auto& p) {
        // Net security programs take no slot, and empty entries are skipped. With four slots and
        // three programs, one of them net security, slots 0 and 1 are full and 2 and 3 free.
        return p && NetProgramTypeMethods::GetProgramCategory(p->GetProgramType()) != NetProgramCategory::NetSecurity;
    }));
    for (int i = 0; i < numVisibleSlots; ++i)
        colour(i, i < numUsedSlots);
}

void ConnectionSlotsIndicator::Refresh(int numNeighbors, int maxNeighbors) {
    Init();
    showSlots(maxNeighbors, numNeighbors);
    // Slots that showSlots has just revealed already have the right colour, so a full pass is
    // needed only when the number of neighbours changes. Init's count of 0 matches its free
    // colouring.
    if (numNeighbors != numUsedSlots) {
        for (int i = 0; i < numVisibleSlots; ++i)
            colour(i, i < numNeighbors);
        numUsedSlots = numNeighbors;
    }
}

// --- capacity and energy ----------------------------------------------------------------------------------------

void CapacityIndicator::Init(float totalCapacity) {
    // The capacity is rounded to a whole number and written once; later values do not change the
    // label.
    if (inited) return;
    inited = true;
    if (label) label->setText(ML::ToString(static_cast<int>(std::nearbyint(totalCapacity))));
    labelRenderer = label;
}

void CapacityIndicator::Refresh(float, float totalCapacity, FightAffiliation side) {
    // At or above this limit the call ends before Init, so the label stays unwritten until a
    // smaller capacity arrives.
    if (totalCapacity >= kShownBelow) return;
    Init(totalCapacity);
    if (side == affiliation) return;
    if (labelRenderer)
        labelRenderer->setSharedMaterial(side == FightAffiliation::Attacker   ? attackerLabelMaterial
                                         : side == FightAffiliation::Defender ? defenderLabelMaterial
                                                                              : neutralLabelMaterial);
    affiliation = side;
}

void EnergyIndicator::Init() {
    // The material is fetched once and kept, as this indicator never swaps it for another side.
    if (inited) return;
    inited = true;
    shaderLowValueNameID = 1;
    shaderValueNameID = 2;
    if (arcIndicator) targetMat = arcIndicator->material();
}

void EnergyIndicator::Refresh(float e, float f, FightAffiliation) {
    Init();
    // The second cutoff is the sum, so e is the stretch between the two: e = 0.3 and f = 0.2 give
    // 0.2 and 0.5. A sum above 1, such as 0.7 + 0.6, stops at 0.9999.
    setCutoff(targetMat, kCutoffLowValueName, std::clamp(f, 0.0001f, 0.9999f));
    setCutoff(targetMat, kCutoffValueName, std::clamp(e + f, 0.0001f, 0.9999f));
}

} // namespace zq
