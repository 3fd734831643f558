/*
 * Drives what node models show of their state. Refresh turns side, stun and wraith flags into one
 * material state, spawns or returns the pooled effects, and passes the state to the rematerialers
 * below the model, which swap their flagged material slots. Storage fills are rounded to steps and
 * redrawn when the step changes; library fills go to the shader as a continuous value. In trailer
 * scenes both kinds of fill ignore real amounts and run a random routine instead. The Init methods
 * can run more than once, so Refresh and Rematerialize call them and need no earlier start().
 */
#include "network/visuals/AdditionalVisualAffiliationIndication.h"
#include "network/visuals/AdditionalVisualRematerialer.h"
#include "network/visuals/LibraryFillIndicatorController.h"
#include "network/visuals/ShaderValues.h"
#include "network/visuals/StorageFillIndicatorController.h"

#include <algorithm>
#include <cmath>

#include "fight/NetFightControls.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "network/visuals/ShaderValues.h"
#include "platform/core/Random.h"
#include "platform/render/Drawable.h"
#include "platform/render/Material.h"
#include "platform/scene/Pool.h"
#include "platform/scene/SceneObject.h"
#include "programs/NetProgramManager.h"
#include "shell/start/SceneInfo.h"
#include "world/TutorialBControls.h"

namespace zq {

namespace {

bool inTrailer() {
    return SceneInfo::GetSceneType() == SceneType::Trailer;
}

// Spawns an effect from its pool at the node, as the node's child; none without a pool of that name.
Ref<SceneObject> spawnOnNode(const std::string& pool, NetNode* node) {
    if (pool.empty() || !node || !Pools::hasTemplate(pool)) return nullptr;
    SceneObject& fx = Pools::spawn(pool, node->object().position(), node->object().rotation(), &node->object());
    return &fx;
}

// Shared by the storage and library routines: a trailer never shows a fill drawn from below 0.4 of
// full.
constexpr float kTrailerFillMin = 0.4f;
constexpr float kTrailerWaitMin = 1, kTrailerWaitMax = 4; // seconds

} // namespace

// --- fight state on the model -----------------------------------------------------------------------------------

void AdditionalVisualAffiliationIndication::Init() {
    if (inited) return;
    inited = true;
    std::vector<AdditionalVisualRematerialer*> found;
    object().getComponentsInChildren(found, true);
    rematerialers.assign(found.begin(), found.end());
}

// Safe to call repeatedly with the same values: effects spawn only while their reference is empty,
// and materials are swapped only when the resulting state differs from the last one.
void AdditionalVisualAffiliationIndication::Refresh(FightAffiliation side, bool stunned, bool wraithed) {
    Init();
    if (stunned && !stunnedEfectParticles)
        stunnedEfectParticles = spawnOnNode(NetFightControls::stunnedEfectParticlesPrefab, associatedNode);
    else if (!stunned && stunnedEfectParticles) {
        // The reference is cleared with the despawn, so that a later stun spawns a new effect and
        // this one is not returned to its pool twice.
        Pools::despawn(*stunnedEfectParticles);
        stunnedEfectParticles = nullptr;
    }
    // A wraith lasts the whole fight: its effect is never taken back.
    if (wraithed && !wraithedEfectParticles)
        wraithedEfectParticles = spawnOnNode(NetFightControls::wraithedEfectParticlesPrefab, associatedNode);

    // Priority order: a wraith wins unless the attacker holds the node, then stun, then attacker.
    // A wraithed and stunned node held by the attacker therefore shows Stunned, and shows Attacker
    // once the stun ends.
    MaterialsUsed state = wraithed && side != FightAffiliation::Attacker ? MaterialsUsed::Wraithed
                          : stunned                                      ? MaterialsUsed::Stunned
                          : side == FightAffiliation::Attacker           ? MaterialsUsed::Attacker
                                                                         : MaterialsUsed::Original;
    // The first call goes through even for Original, which equals the initial value of
    // materialsUsed.
    if (state == materialsUsed && !firstRefresh) return;
    materialsUsed = state;
    for (const Ref<AdditionalVisualRematerialer>& r : rematerialers)
        if (r) r->Rematerialize(state);
    firstRefresh = false;
}

// Records the original materials once, before any swap, because Original can only be restored from
// this copy. A later run would record swapped materials as the originals, which the inited flag
// prevents.
void AdditionalVisualRematerialer::Init() {
    if (inited) return;
    inited = true;
    myRenderer = object().getComponent<Drawable>();
    int count = myRenderer ? myRenderer->materialCount() : 0;
    // Slots beyond either list are left alone: with three materials and flags {true, false},
    // numMats is 2, slot 0 is swapped, slot 1 is skipped and slot 2 is never looked at.
    numMats = std::min(count, static_cast<int>(rematerialize.size()));
    originalMaterials.assign(static_cast<size_t>(std::max(0, numMats)), nullptr);
    for (int i = 0; i < numMats; ++i)
        if (rematerialize[static_cast<size_t>(i)])
            originalMaterials[static_cast<size_t>(i)] = myRenderer->sharedMaterial(i);
}

void AdditionalVisualRematerialer::Rematerialize(MaterialsUsed state) {
    Init();
    if (!myRenderer) return;
    // The renderer's own material for the slot wins; a list that is too short or holds null there
    // falls back to the shared one.
    auto pick = [](const std::vector<std::shared_ptr<Material>>& own, size_t i,
                   const std::shared_ptr<Material>& shared) { return i < own.size() && own[i] ? own[i] : shared; };
    // Starts from the current full list, so that slots without a flag keep their material when the
    // whole list is set again below.
    std::vector<std::shared_ptr<Material>> materials = myRenderer->sharedMaterials();
    for (int slot = 0; slot < numMats; ++slot) {
        auto i = static_cast<size_t>(slot);
        if (!rematerialize[i]) continue;
        switch (state) {
        case MaterialsUsed::Original:
            materials[i] = originalMaterials[i];
            break;
        case MaterialsUsed::Attacker: {
            // The tutorial brings its own attacker material; if its controls are absent or of
            // another type, the fight's material stays the fallback.
            std::shared_ptr<Material> fallback = NetFightControls::attackerNodeMaterial;
            if (SceneInfo::GetSceneType() == SceneType::Tutorial_B)
                if (auto* tutorial = dynamic_cast<TutorialBControls*>(SceneInfo::actSceneConstrols))
                    fallback = tutorial->attackerNodeMaterial;
            materials[i] = pick(attackerNodeMaterial, i, fallback);
            break;
        }
        case MaterialsUsed::Stunned:
            materials[i] = pick(stunnedNodeMaterial, i, NetFightControls::stunnedNodeMaterial);
            break;
        case MaterialsUsed::Wraithed:
            materials[i] = pick(wraithedNodeMaterial, i, NetFightControls::wraithedNodeMaterial);
            break;
        }
    }
    myRenderer->setSharedMaterials(std::move(materials));
}

// --- storage fills ----------------------------------------------------------------------------------------------

int StorageFillIndicatorController::FillStep(float fillAmount, int steps) {
    // A NaN (0 of 0) reads as empty.
    float g = std::isnan(fillAmount) ? 0.f : std::clamp(fillAmount, 0.f, 1.f);
    // The curve rises fast at low fills, so that small amounts already show. With 4 steps, a fill
    // of 0.1 gives about 0.21 * 5 = 1.05, step 1, and a fill of 0.5 gives about 0.79 * 5 = 3.95,
    // step 3. A full storage gives 5, which the clamp brings back to 4.
    float curve = 1 - std::pow(1 - g, 2.25f);
    return std::clamp(static_cast<int>(std::floor(curve * static_cast<float>(steps + 1))), 0, steps);
}

void StorageFillIndicatorController::start() {
    if (inTrailer()) startRoutine(trailerFill());
}

Routine StorageFillIndicatorController::trailerFill() {
    for (;;) {
        int n = stepCount();
        // With 4 steps the draw from 0.4 to 1 is multiplied by 5, giving steps 2 to 4; the clamp
        // catches a draw of exactly 1.
        int step = std::clamp(
            static_cast<int>(std::floor(Random::range(kTrailerFillMin, 1) * static_cast<float>(n + 1))), 0, n);
        if (step != lastFillState) {
            applyStep(step);
            lastFillState = step;
        }
        co_await Wait::seconds(Random::range(kTrailerWaitMin, kTrailerWaitMax));
    }
}

void StorageFillIndicatorController_Database::RefreshFillAmount(float fillAmount) {
    // The trailer routine owns the display and lastFillState there, so real amounts must not
    // interfere.
    if (inTrailer()) return;
    int step = FillStep(fillAmount, stepCount());
    if (step == lastFillState) return;
    applyStep(step);
    lastFillState = step;
}

// The step is the number of full parts, counted from the front: step 2 of 4 gives parts 0 and 1
// the full material and the other two the empty one.
void StorageFillIndicatorController_Database::applyStep(int step) {
    for (int i = 0; i < stepCount(); ++i)
        if (const Ref<Drawable>& r = fillStates[static_cast<size_t>(i)])
            r->setSharedMaterial(i < step ? fullState : emptyState);
}

void StorageFillIndicatorController_Mixer::RefreshFillAmount(float fillAmount) {
    if (inTrailer()) return;
    int step = FillStep(fillAmount, stepCount());
    if (step == lastFillState) return;
    applyStep(step);
    lastFillState = step;
}

// Unlike the database, one object stands for the whole fill: step 3 shows only fillStates[2], and
// step 0 shows none. The index relies on stepCount() not exceeding the size of fillStates.
void StorageFillIndicatorController_Mixer::applyStep(int step) {
    for (const Ref<SceneObject>& o : fillStates)
        if (o) o->setActive(false);
    if (step > 0)
        if (const Ref<SceneObject>& o = fillStates[static_cast<size_t>(step - 1)]) o->setActive(true);
}

// --- library fill -----------------------------------------------------------------------------------------------

void LibraryFillIndicatorController::onCreate() {
    valueNameID = 1;
    // Placed on the renderer itself unless the scene names another.
    if (!targetRenderer) targetRenderer = object().getComponent<Drawable>();
    // Must come before any fill update below, since updates write to targetMaterial. Without a
    // renderer, a material already set is kept.
    if (targetRenderer) targetMaterial = targetRenderer->material(0);
    SceneType scene = SceneInfo::GetSceneType();
    if (scene == SceneType::Trailer) {
        startRoutine(trailerFill());
    } else if (SceneTypeMethods::IsAdministration(scene)) {
        // Both counts become floats before the division; as integers, 30 of 120 would give 0
        // instead of 0.25.
        UpdateVisualFillAmount(static_cast<float>(NetProgramManager::GetCompiledProgramsSize()) /
                               static_cast<float>(NetNodeManager::GetLibrariesCapacity()));
    } else {
        auto now = static_cast<float>(Engine::realtimeSinceStartup());
        // The second is counted from the last draw, not from the last library: after a draw at
        // 5.0, a library at 5.9 reuses the value and one at 6.5 draws again. The initial -10 makes
        // the very first library draw.
        if (now > timePercSetInFight + 1) {
            timePercSetInFight = now;
            percSetInFight = Random::range(0.1f, 1);
        }
        UpdateVisualFillAmount(percSetInFight);
    }
}

Routine LibraryFillIndicatorController::trailerFill() {
    for (;;) {
        UpdateVisualFillAmount(Random::range(kTrailerFillMin, 1));
        co_await Wait::seconds(Random::range(kTrailerWaitMin, kTrailerWaitMax));
    }
}

void LibraryFillIndicatorController::UpdateVisualFillAmount(float percentage) {
    // A first library still building has no capacity: 0 of 0 shows as empty.
    if (std::isnan(percentage)) percentage = 0;
    if (targetMaterial) targetMaterial->setFloat(kCutoffValueName, percentage);
}

} // namespace zq
