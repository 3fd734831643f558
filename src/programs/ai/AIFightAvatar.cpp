/*
 * Moves an AI's model between its own node and its target, and keeps a beam stretched between two
 * placed objects. SetAssociatedNode must come first: it fixes the side, the materials and the
 * start of the smoothing, and FUpdate does nothing without a node. SetTargetNode only records
 * targets and times; FUpdate reads them each fixed step, picks an anchor node and a pose, and
 * eases the model towards it. The beam works apart from this, following its two placements each
 * frame and hiding when either is gone.
 */
#include "programs/ai/AIFightAvatar.h"

#include <glm/gtc/quaternion.hpp>

#include "fight/NetFightControls.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNode.h"
#include "network/visuals/AdditionalVisualRematerialer.h"
#include "platform/audio/Audio.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "programs/NetProgramSettings.h"
#include "programs/viruses/ProgramVisuals.h"
#include "shell/start/SceneInfo.h"
#include "shell/start/SceneType.h"

namespace zq {

namespace {
// Share of the remaining gap closed per fixed step. It is not scaled by the step's duration, so a
// different step rate changes the avatar's speed.
constexpr float kSmoothing = 1.0f / 8.0f;
constexpr float kTurnRate = 0.2f;
constexpr float kFlightHeight = 7;
constexpr float kRestRadius = 3;
// Compared with a squared length, below which a direction is too short to normalize.
constexpr float kDegenerate = 1e-10f;

bool InFightScene() {
    return SceneTypeMethods::ContainsFight(SceneInfo::GetSceneType());
}

// Gives an empty name when the type has no AI properties in this scene.
std::string EffectOf(NetProgramType type, bool death) {
    auto* props = dynamic_cast<NetProgramSettings::NetAIProps*>(NetProgramTypeMethods::GetProgramProperties(type));
    if (!props) return {};
    return death ? props->onDeathEffect : props->onInstalledEffect;
}

glm::vec3 InNodeSpace(const NetNode& node, glm::vec3 offset) {
    return glm::vec3(node.object().localToWorld() * glm::vec4(offset, 1));
}
} // namespace

void AIFightAvatar::SetAssociatedNode(NetNode& node, NetProgramType type) {
    if (!InFightScene()) {
        object().setLocalPosition(posOffset_defender_resting);
        object().setLocalEulerAngles(rotOffset_defender_resting);
    }
    associatedNode = &node;
    programType = type;
    if (SceneTypeMethods::IsAdministration(SceneInfo::GetSceneType())) {
        affiliation = FightAffiliation::Defender;
    } else {
        // Stealth access counts as the attacker's side even while the node itself still belongs to
        // someone else.
        affiliation = node.fightCtrl && (node.fightCtrl->affiliation == FightAffiliation::Attacker ||
                                         node.fightCtrl->stealthAccess())
                          ? FightAffiliation::Attacker
                          : FightAffiliation::Defender;
    }
    // A defender's AI on a node under construction stays at its resting place: frozen_ stops
    // FUpdate, and the return skips the side's materials and the trail.
    if (InFightScene() && affiliation == FightAffiliation::Defender && node.buildingInProgress) {
        object().setLocalPosition(posOffset_defender_resting);
        object().setLocalEulerAngles(rotOffset_defender_resting);
        frozen_ = true;
        return;
    }
    // Both filters start at the resting place in world space; left at zero they would pull the
    // avatar towards the world origin first.
    smoothingPos1 = smoothingPos2 = InNodeSpace(node, posOffset_defender_resting);
    const bool attacker = affiliation == FightAffiliation::Attacker;
    std::vector<AdditionalVisualRematerialer*> parts;
    object().getComponentsInChildren(parts, true);
    for (AdditionalVisualRematerialer* part : parts)
        part->Rematerialize(attacker ? AdditionalVisualRematerialer::MaterialsUsed::Attacker
                                     : AdditionalVisualRematerialer::MaterialsUsed::Original);
    if (SceneTypeMethods::PureFight(SceneInfo::GetSceneType())) {
        SceneObject* trail =
            ProgramVisuals::Spawn(particlesTemplate, object().position(), object().rotation(), &object());
        const std::shared_ptr<Material>& material = attacker ? attackerParticleMaterial : defenderParticleMaterial;
        if (ParticleSystem* particles = trail ? trail->getComponentInChildren<ParticleSystem>(true) : nullptr;
            particles && material)
            particles->setSharedMaterial(material);
    }
}

void AIFightAvatar::start() {
    if (InFightScene()) ProgramVisuals::Spawn(EffectOf(programType, false), object().position(), object().rotation());
}

void AIFightAvatar::onDestroy() {
    if (!InFightScene()) return;
    // The death effect and sound belong to the two playing phases, so removing the avatar in
    // another phase is silent.
    const NetFightPhase phase = NetFightControls::fightPhase();
    if (phase != NetFightPhase::Stealth && phase != NetFightPhase::Brute) return;
    ProgramVisuals::Spawn(EffectOf(programType, true), object().position(), object().rotation());
    Audio::play(deathSound);
}

void AIFightAvatar::SetTargetNode(NetNode* node) {
    timePrevTargetWasSet = timeTargetWasSet;
    timeTargetWasSet = static_cast<float>(Engine::time());
    if (timeTargetWasSet - timePrevTargetWasSet >= protiskubaciDelay) prevTargetNode = targetNode;
    targetNode = node;
}

void AIFightAvatar::FUpdate(float) {
    NetNode* own = associatedNode.get();
    if (frozen_ || !own) return;
    const float now = static_cast<float>(Engine::time());
    const NetNodeType ownType = own->nodeType();
    NetNode* anchor;
    bool resting;
    // During the Stealth phase an AI on one of these nodes stays at home, whatever target it has
    // been given.
    if ((ownType == NetNodeType::AIOffensive || ownType == NetNodeType::AIDefensive) &&
        NetFightControls::fightPhase() == NetFightPhase::Stealth) {
        anchor = own;
        resting = true;
    } else {
        resting = !targetNode;
        // After a quick change of target the avatar heads for the last steadily held one until the
        // new one has lasted 0.45 s. In the example of SetTargetNode it flies to A from 2.2 to
        // 2.65 s, then to C.
        const bool jittering =
            timeTargetWasSet - timePrevTargetWasSet < protiskubaciDelay && now - timeTargetWasSet < protiskubaciDelay;
        NetNode* candidate = jittering ? prevTargetNode.get() : targetNode.get();
        anchor = candidate ? candidate : own;
    }
    const glm::vec3 up = anchor->object().up();
    const glm::vec3 anchorPos = anchor->object().position();
    auto flyingRotation = [&](glm::vec3 p) {
        const glm::vec3 pos = object().position();
        const float dist = glm::length(pos - p);
        // The model's forward axis points away from a spot above the anchor, and the spot sinks
        // with distance to make the avatar lean. At a distance of 10 and a weight of 0.3 it lies 7
        // - 3 = 4 above the anchor.
        const glm::vec3 look = pos - (anchorPos + up * kFlightHeight - up * dist * leanForwardDuringFlightWeight);
        if (glm::dot(look, look) < kDegenerate) return object().rotation();
        return glm::quatLookAtLH(glm::normalize(look), up);
    };
    glm::vec3 p;
    glm::quat target;
    bool rotateAfterSmoothing = false;
    if (affiliation == FightAffiliation::Attacker) {
        if (targetNode || programType != NetProgramType::AI_Offensive) {
            p = InNodeSpace(*anchor, posOffset_attacker);
            target = flyingRotation(p);
        } else {
            p = InNodeSpace(*anchor, posOffset_defender);
            rotateAfterSmoothing = true;
        }
    } else if (resting) {
        p = InNodeSpace(*anchor, posOffset_defender_resting);
        // Farther than this from its resting place the avatar still turns as in flight; inside it,
        // it takes the node's own orientation plus the resting offset.
        if (glm::length(object().position() - p) > kRestRadius) {
            target = flyingRotation(p);
        } else {
            target = anchor->object().rotation() * glm::quat(glm::radians(rotOffset_defender_resting));
        }
    } else {
        p = InNodeSpace(*anchor, posOffset_defender);
        target = flyingRotation(p);
    }
    // Three filters in a row give a soft start as well as a soft stop. If all begin together 8
    // units from the goal, the first step moves them by 1, 0.125 and about 0.016.
    smoothingPos1 += (p - smoothingPos1) * kSmoothing;
    smoothingPos2 += (smoothingPos1 - smoothingPos2) * kSmoothing;
    object().setPosition(object().position() + (smoothingPos2 - object().position()) * kSmoothing);
    // flyingRotation reads the current position, so calling it here uses the place just moved to,
    // unlike the calls above.
    if (rotateAfterSmoothing) target = flyingRotation(p);
    object().setRotation(glm::slerp(object().rotation(), target, kTurnRate));
}

// Passing null for either end is the way to switch the beam off.
void OvernetBeamIndicator::SetPlacements(SceneObject* start, SceneObject* end) {
    if (!start || !end) {
        Hide();
    } else {
        Show();
    }
    startPlacement = start;
    endPlacement = end;
}

void OvernetBeamIndicator::Show() {
    if (visible) return;
    visible = true;
    object().setActive(true);
}

void OvernetBeamIndicator::Hide() {
    if (!visible) return;
    visible = false;
    object().setActive(false);
}

// Copies the scale fields once, at the first placement; later changes to them have no effect while
// inited is set.
void OvernetBeamIndicator::Init() {
    sc = {scaleX, scaleYMultiplier, scaleZ};
    inited = true;
}

void OvernetBeamIndicator::onEnable() {
    if (!runningSoundName.empty()) runningSound_ = Audio::play(runningSoundName);
}

void OvernetBeamIndicator::onDisable() {
    if (runningSound_) runningSound_->fadeOut();
    runningSound_ = nullptr;
}

// Checks both ends again each frame, so the beam is hidden once a placement no longer refers to an
// object.
void OvernetBeamIndicator::UpdatePlacement() {
    if (!startPlacement || !endPlacement) {
        Hide();
        return;
    }
    if (!inited) Init();
    ProgramVisuals::PlaceBeam(object(), startPlacement->position(), endPlacement->position(), sc);
}

} // namespace zq
