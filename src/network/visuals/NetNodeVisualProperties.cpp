/*
 * Builds the visible parts of a node from a record of templates and keeps them in step with the
 * node's state. CreateDuplicateForNode merges a type's record with the default one, and
 * CreateVisualComponents then makes the parts that the current scene type calls for. RefreshVisual
 * passes values on to the parts named by its flags, after one FirstRefresh that sets the starting
 * state. A part that was not made stays an empty reference, and the refresh skips it. The model is
 * the exception to updating in place: a change of level destroys it and createModel builds
 * another.
 */
#include "network/visuals/NetNodeVisualProperties.h"

#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNode.h"
#include "network/visuals/AdditionalVisualAffiliationIndication.h"
#include "network/visuals/AffiliationIndicator.h"
#include "network/visuals/ConnectionSlotsIndicator.h"
#include "network/visuals/FirewallIndicator.h"
#include "network/visuals/InstalledProgramsIndicator.h"
#include "network/visuals/LevelIndicator.h"
#include "network/visuals/NetNodeAdditionalVisuals.h"
#include "network/visuals/NetNodeSimpleAnimController.h"
#include "network/visuals/SUBufferIndicator.h"
#include "platform/scene/Pool.h"
#include "platform/scene/SceneObject.h"
#include "programs/NetProgramSettings.h"
#include "shell/start/SceneInfo.h"

namespace zq {

namespace {

using VI = NetNodeVisualIndicatorType;

bool has(VI set, VI flag) {
    return HasIndicator(set, flag);
}
// The scene type is read anew at each call, so creation and refresh agree on which parts exist
// only while it stays the same.
bool withFight() {
    return SceneTypeMethods::ContainsFight(SceneInfo::GetSceneType());
}
bool pureFight() {
    return SceneTypeMethods::PureFight(SceneInfo::GetSceneType());
}
bool administration() {
    return SceneTypeMethods::IsAdministration(SceneInfo::GetSceneType());
}

// Accepts null so that the result of place can be passed straight in.
template <class T> Ref<T> componentOf(SceneObject* o) {
    return o ? o->getComponent<T>() : nullptr;
}

// Returns one of its arguments by reference, so both must outlive the use of the result.
const Engine::Template& orDefault(const Engine::Template& own, const Engine::Template& fallback) {
    return own ? own : fallback;
}

} // namespace

NetNodeVisualProperties::~NetNodeVisualProperties() = default;

// A null source behaves like a record with nothing set. The scales and the offset are copied as
// they are, since CreateVisualComponents resolves them against the default record. The parts
// already exist when the copy is returned.
std::shared_ptr<NetNodeVisualProperties>
NetNodeVisualProperties::CreateDuplicateForNode(const NetNodeVisualProperties* source, NetNode& node) {
    static const NetNodeVisualProperties kEmpty;
    const NetNodeVisualProperties& type = source ? *source : kEmpty;
    const NetNodeVisualProperties& def = defaultVisualProps ? *defaultVisualProps : kEmpty;
    auto copy = std::make_shared<NetNodeVisualProperties>();
    copy->associatedNode = &node;
    copy->bodyRescalingKoef = type.bodyRescalingKoef;
    copy->visualRescalingKoef = type.visualRescalingKoef;
    copy->visualRescalingPosOffset = type.visualRescalingPosOffset;
    copy->affiliationIndicator_Prefab = orDefault(type.affiliationIndicator_Prefab, def.affiliationIndicator_Prefab);
    copy->levelIndicator_Prefab = orDefault(type.levelIndicator_Prefab, def.levelIndicator_Prefab);
    copy->suBufferIndicator_Prefab = orDefault(type.suBufferIndicator_Prefab, def.suBufferIndicator_Prefab);
    copy->firewallIndicator_Prefab = orDefault(type.firewallIndicator_Prefab, def.firewallIndicator_Prefab);
    copy->installedProgramsIndicator_Prefab =
        orDefault(type.installedProgramsIndicator_Prefab, def.installedProgramsIndicator_Prefab);
    copy->connectionSlotsIndicator_Prefab =
        orDefault(type.connectionSlotsIndicator_Prefab, def.connectionSlotsIndicator_Prefab);
    copy->selectionIndicator_Prefab = orDefault(type.selectionIndicator_Prefab, def.selectionIndicator_Prefab);
    copy->highlightIndicator_Prefab = orDefault(type.highlightIndicator_Prefab, def.highlightIndicator_Prefab);
    copy->buildingInProgressIndicator_Prefab =
        orDefault(type.buildingInProgressIndicator_Prefab, def.buildingInProgressIndicator_Prefab);
    copy->additionalVisual_Prefab = orDefault(type.additionalVisual_Prefab, def.additionalVisual_Prefab);
    // The per-level list is taken whole from one record. An empty entry in the type's own list is
    // not filled from the default list; createModel uses additionalVisual_Prefab for it.
    copy->additionalVisualPerLevel_Prefab = type.additionalVisualPerLevel_Prefab.empty()
                                                ? def.additionalVisualPerLevel_Prefab
                                                : type.additionalVisualPerLevel_Prefab;
    // Must follow the fallbacks above, which could otherwise bring these templates back from the
    // default record.
    if (node.nodeType() == NetNodeType::Connection) {
        // A Connection node never has these four.
        copy->levelIndicator_Prefab = nullptr;
        copy->connectionSlotsIndicator_Prefab = nullptr;
        copy->suBufferIndicator_Prefab = nullptr;
        copy->firewallIndicator_Prefab = nullptr;
    }
    copy->CreateVisualComponents(node);
    return copy;
}

// Makes a part for the node's object and puts it at the local origin without rotation. Returns
// null for an empty template or an unbound node. The scale is left alone, so callers set scale and
// offset afterwards.
SceneObject* NetNodeVisualProperties::place(const Engine::Template& make) {
    if (!make || !associatedNode) return nullptr;
    SceneObject& o = make(&associatedNode->object());
    o.setLocalPosition({0, 0, 0});
    o.setLocalRotation({1, 0, 0, 0});
    return &o;
}

void NetNodeVisualProperties::CreateVisualComponents(NetNode& node) {
    associatedNode = &node;
    const auto& children = node.object().children();
    // Clears everything under the node before building, including children this class did not
    // make. Going from last to first keeps the remaining indices valid even if destroy removes the
    // entry from the list at once.
    for (auto i = children.size(); i-- > 0;)
        children[i]->destroy();

    if (withFight()) {
        suBufferIndicator = componentOf<SUBufferIndicator>(place(suBufferIndicator_Prefab));
        firewallIndicator = componentOf<FirewallIndicator>(place(firewallIndicator_Prefab));
    }
    // The slots for programs and the selection marker exist only in pure fights, while the two
    // gauges above exist in any scene that contains a fight.
    if (pureFight()) {
        installedProgramsIndicator = componentOf<InstalledProgramsIndicator>(place(installedProgramsIndicator_Prefab));
        selectionIndicator = place(selectionIndicator_Prefab);
    }
    if (administration())
        connectionSlotsIndicator = componentOf<ConnectionSlotsIndicator>(place(connectionSlotsIndicator_Prefab));

    const NetNodeVisualProperties* def = defaultVisualProps.get();
    // A factor of exactly 1 counts as not set. With a default of 1.3, a type's 1 becomes 1.3 while
    // its 0.8 stays 0.8.
    bodyScale_ = bodyRescalingKoef == 1 && def ? def->bodyRescalingKoef : bodyRescalingKoef;
    modelScale_ = visualRescalingKoef == 1 && def ? def->visualRescalingKoef : visualRescalingKoef;
    // Compares the squared length, so an offset shorter than 0.00001 counts as none and the
    // default's is used.
    bool noOffset = glm::dot(visualRescalingPosOffset, visualRescalingPosOffset) < 1e-10f;
    modelOffset_ = noOffset && def ? def->visualRescalingPosOffset : visualRescalingPosOffset;

    // Only the level and affiliation parts take the body scale; the other indicators keep the
    // scale of their template.
    if (SceneObject* o = place(levelIndicator_Prefab)) {
        o->setLocalScale(glm::vec3(bodyScale_));
        levelIndicator = o->getComponent<LevelIndicator>();
    }
    if (SceneObject* o = place(affiliationIndicator_Prefab)) {
        o->setLocalScale(glm::vec3(bodyScale_));
        affiliationIndicator = o->getComponent<AffiliationIndicator>();
    }
    // Made in every scene type; FirstRefresh then hides it.
    highlightIndicator = place(highlightIndicator_Prefab);
    createModel();
}

// Picks the template by level, counting from 1: level 3 uses entry 2, and a list of two entries,
// or an empty entry there, falls back to additionalVisual_Prefab. Any earlier model must already
// be destroyed, because this only drops the reference to it.
void NetNodeVisualProperties::createModel() {
    currentLevel = std::max(1, associatedNode->level());
    size_t index = static_cast<size_t>(currentLevel - 1);
    const Engine::Template& make =
        index < additionalVisualPerLevel_Prefab.size() && additionalVisualPerLevel_Prefab[index]
            ? additionalVisualPerLevel_Prefab[index]
            : additionalVisual_Prefab;
    // Emptied before place, so a node without a model template is left with no reference to the
    // former model.
    additionalVisualCurrentLevel = nullptr;
    additionalVisualAffiliationIndication = nullptr;
    SceneObject* model = place(make);
    if (!model) return;
    // Comes after place, which has just set the local position to zero.
    model->setLocalScale(glm::vec3(modelScale_));
    model->setLocalPosition(modelOffset_);
    additionalVisualCurrentLevel = model;
    if (auto* extra = model->getComponent<NetNodeAdditionalVisuals>()) extra->Init(associatedNode);
    // Init also makes this the node's animation controller, so after a rebuild the node's requests
    // reach the new model.
    if (auto* anims = model->getComponent<NetNodeSimpleAnimController>()) anims->Init(associatedNode);
    if (withFight()) {
        auto& shown = model->addComponent<AdditionalVisualAffiliationIndication>();
        shown.associatedNode = associatedNode;
        additionalVisualAffiliationIndication = &shown;
    }
}

// Does nothing until a node is bound. The first call runs FirstRefresh whatever the flags are.
// Parts that show fight values need the fight controller and are skipped without one.
void NetNodeVisualProperties::RefreshVisual(NetNodeVisualIndicatorType flags) {
    if (!associatedNode) return;
    if (firstRefresh) FirstRefresh();
    NetNode& node = *associatedNode;
    NetNodeFightController* fc = node.fightCtrl.get();
    if (withFight() && fc) {
        if (has(flags, VI::Affiliation)) {
            if (affiliationIndicator) affiliationIndicator->Refresh(fc);
            if (additionalVisualAffiliationIndication)
                additionalVisualAffiliationIndication->Refresh(fc->affiliation, fc->stunned(), fc->wraithed());
        }
        // A buffer or firewall of size 0 reads as empty, never as NaN.
        if (has(flags, VI::SUBuffer) && suBufferIndicator)
            suBufferIndicator->Refresh(fc->suLoadBufferSize > 0 ? fc->actSUBufferLoad / fc->suLoadBufferSize : 0,
                                       fc->affiliation);
        if (has(flags, VI::Firewall) && firewallIndicator)
            firewallIndicator->Refresh(fc->maxFirewall > 0 ? fc->actFirewall / fc->maxFirewall : 0, fc->affiliation);
    }
    // Passes the whole program list; the indicator itself decides which programs take up a slot.
    if (pureFight() && fc && has(flags, VI::InstalledPrograms) && installedProgramsIndicator)
        installedProgramsIndicator->Refresh(fc->installedPrograms, fc->numberOfSlots, fc->affiliation);
    // The Affiliation flag is handled only in the fight block above; in administration scenes the
    // side is shown by FirstRefresh.
    if (administration()) {
        if (has(flags, VI::ConnectionSlots) && connectionSlotsIndicator)
            connectionSlotsIndicator->Refresh(static_cast<int>(node.neighbors.size()), node.maxNeighbors());
        if (has(flags, VI::BuildingInProgress) && node.nodeType() == NetNodeType::CodeGate) {
            // The barrier stands only while the gate is not being built. It comes from a pool, so
            // it is given back with despawn, not destroyed, and the reference is cleared so that a
            // later refresh can spawn it again.
            if (node.buildingInProgress) {
                if (codeGateBarrier) Pools::despawn(*codeGateBarrier);
                codeGateBarrier = nullptr;
            } else if (!codeGateBarrier) {
                const std::string& pool = NetProgramSettings::secProps_CodeGate().netSecurity06IndicatorTemplate;
                // Without a registered template the reference stays empty, and the next refresh
                // with this flag tries again.
                if (Pools::hasTemplate(pool))
                    codeGateBarrier =
                        &Pools::spawn(pool, node.object().position(), node.object().rotation(), &node.object());
            }
        }
    }
    if (has(flags, VI::Level)) {
        // Null makes the level indicator clear its label, which keeps the number off a display
        // that is showing a material.
        if (levelIndicator) levelIndicator->Refresh(displayUsed ? nullptr : &node);
        if (node.level() != currentLevel) {
            if (additionalVisualCurrentLevel) additionalVisualCurrentLevel->destroy();
            createModel();
        }
    }
    // Applies in every scene type and to every node type. The marker is created when build time
    // first appears and destroyed once it is gone, so repeated refreshes never stack a second one.
    if (has(flags, VI::BuildingInProgress)) {
        if (node.buildTime() > 0) {
            if (!buildingInProgressIndicator) buildingInProgressIndicator = place(buildingInProgressIndicator_Prefab);
        } else if (buildingInProgressIndicator) {
            buildingInProgressIndicator->destroy();
            buildingInProgressIndicator = nullptr;
        }
    }
}

// Needs a bound node, which RefreshVisual has checked before calling. The parts get their first
// values here regardless of which flags that call carries.
void NetNodeVisualProperties::FirstRefresh() {
    firstRefresh = false;
    NetNode& node = *associatedNode;
    NetNodeFightController* fc = node.fightCtrl.get();
    if (administration() && affiliationIndicator) affiliationIndicator->Refresh(fc);
    if (withFight() && fc) {
        if (additionalVisualAffiliationIndication)
            additionalVisualAffiliationIndication->Refresh(fc->affiliation, fc->stunned(), fc->wraithed());
        NetNodeType t = node.nodeType();
        // For these types the ring is set directly from the current side and stealth access. This
        // does not alter what the indicator remembers, so its own first Refresh still runs in
        // full.
        if (affiliationIndicator &&
            (t == NetNodeType::SecurityUnit1 || t == NetNodeType::SecurityUnit2 || t == NetNodeType::SecurityUnit4))
            affiliationIndicator->NodeRingMaterialRefresh(fc);
    }
    if (levelIndicator) levelIndicator->Refresh(displayUsed ? nullptr : &node);
    if (suBufferIndicator) suBufferIndicator->object().setActive(withFight());
    if (firewallIndicator) firewallIndicator->object().setActive(withFight());
    if (installedProgramsIndicator) installedProgramsIndicator->object().setActive(pureFight());
    if (connectionSlotsIndicator) connectionSlotsIndicator->object().setActive(administration());
    if (highlightIndicator) highlightIndicator->setActive(false);
}

// displayUsed has to be set before the refresh, as the Level branch reads it to decide whether the
// label is blank. A null material clears it, and the level can be shown again.
void NetNodeVisualProperties::ShowOnDisplay(const std::shared_ptr<Material>& material) {
    displayUsed = material != nullptr;
    if (affiliationIndicator) affiliationIndicator->ShowOnDisplay(material);
    RefreshVisual(VI::Level);
}

} // namespace zq
