/*
 * Plays grid textures frame by frame and makes mesh textures shimmer, each on a private copy of
 * the material or mesh. The flip-book is a routine that steps the texture offset. The shimmer
 * computes UVs in every frame from rest values stored once by Init, so rounding errors do not add
 * up. takeMesh has to come before Init, which does nothing without a mesh. UV_anim_Y reuses this
 * flow with its own mask, bounds and movement.
 */
#include "devtools/SpriteSheet_Anim.h"
#include "devtools/UV_anim.h"
#include "devtools/UV_anim_Y.h"

#include <algorithm>
#include <cmath>

#include "core/util/MyMath.h"
#include "devtools/VisibilityWatcher.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace zq {

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
}

// --- flip-book --------------------------------------------------------------------------------------------------

void SpriteSheet_Anim::Init() {
    // The flag is set before the material is looked up, so an object without one is not tried
    // again.
    if (inited) return;
    inited = true;
    renderer = object().getComponent<Drawable>();
    if (!renderer || !renderer->sharedMaterial()) return;
    // Its own copy, so that the sheet's offset reaches no other object.
    materialCopy = renderer->sharedMaterial()->clone();
    renderer->setSharedMaterial(materialCopy);
    // The scale shrinks the visible part to one frame: a grid of 5 by 5 shows 0.2 by 0.2 of the
    // texture.
    if (Columns > 0 && Rows > 0)
        materialCopy->setTextureScale(textureName, {1.f / static_cast<float>(Columns), 1.f / static_cast<float>(Rows)});
}

void SpriteSheet_Anim::onEnable() {
    Init();
    startRoutine(play());
}

Routine SpriteSheet_Anim::play() {
    // A sheet without frames would loop without ever waiting.
    if (Columns <= 0 || Rows <= 0) {
        Log::warning("the sprite sheet on {} has {} x {} frames and is not played", object().name(), Columns, Rows);
        co_return;
    }
    do {
        // Offsets count from the bottom, so the rows run downwards: with 5 rows the first offset
        // is 4/5 = 0.8, the top row.
        for (int i = Rows - 1; i >= 0; --i)
            for (int j = 0; j < Columns; ++j) {
                if (materialCopy)
                    materialCopy->setTextureOffset(textureName, {static_cast<float>(j) / static_cast<float>(Columns),
                                                                 static_cast<float>(i) / static_cast<float>(Rows)});
                // The last frame is held as well, so 25 frames at 10 per second take 2.5 seconds,
                // as RunTimeInSeconds reports.
                co_await Wait::seconds(1.0 / FramesPerSecond);
            }
    } while (!RunOnce);
}

// --- shimmer ----------------------------------------------------------------------------------------------------

bool UV_anim::takeMesh() {
    auto* r = object().getComponent<MeshRenderer>();
    if (!r || !r->mesh()) return false;
    // A second call keeps the existing clone and the UVs already written to it.
    if (!mesh) {
        // The object's own instance, so that others sharing the mesh stay still.
        mesh = r->mesh()->clone();
        r->setMesh(mesh);
    }
    return true;
}

void UV_anim::setUpMultipliers() {
    timeMultipliers.assign(static_cast<size_t>(numUvs), 0);
    // A row of n polygons has n + 1 vertices, so 4 polygons give rows of 5.
    int row = numPolysHorizontal + 1;
    for (int i = 0; i < numUvs; ++i) {
        float magnitude = Random::range(0.75f, 3);
        // With a fitting mask the signs form a checkerboard, so grid neighbours turn opposite
        // ways. In rows of 5, UV 6 gives 1 + 1 = 2 and stays positive, while UV 7 gives 1 + 2 = 3
        // and becomes negative. Without one the sign is random, about half and half.
        bool negative = uvsToChangeSet ? ((i / row) + (i % row)) % 2 == 1 : Random::rangeInclusive(0, 9999) <= 5000;
        timeMultipliers[static_cast<size_t>(i)] = negative ? -magnitude : magnitude;
    }
}

void UV_anim::Init() {
    // Without a mesh the flag stays false, so a later call can still do the set-up.
    if (inited || !mesh) return;
    inited = true;
    defUvs = mesh->uvs();
    numUvs = static_cast<int>(defUvs.size());
    // The mask counts only if it has one entry per UV; otherwise every UV moves.
    uvsToChangeSet = static_cast<int>(uvsToChange.size()) == numUvs;
    setUpMultipliers();
    if (ForcedBoundsCheck && numUvs > 0) {
        minUvX = maxUvX = defUvs[0].x;
        float lowY = defUvs[0].y, highY = defUvs[0].y;
        for (glm::vec2 uv : defUvs) {
            minUvX = std::min(minUvX, uv.x);
            maxUvX = std::max(maxUvX, uv.x);
            lowY = std::min(lowY, uv.y);
            highY = std::max(highY, uv.y);
        }
        minUvY = lowY;
        // The upper limit can only grow: with maxUvY at 1 and a highest v of 0.5 it stays 1.
        maxUvY = std::max(maxUvY, highY);
    }
}

void UV_anim::InspectorValuesChanged() {
    if (!takeMesh()) return;
    numUvs = static_cast<int>(mesh->uvs().size());
    uvsToChangeSet = static_cast<int>(uvsToChange.size()) == numUvs;
    if (!uvsToChangeSet) return;
    std::vector<glm::vec2> uvs = mesh->uvs();
    for (int i = 0; i < numUvs; ++i)
        if (!uvsToChange[static_cast<size_t>(i)]) uvs[static_cast<size_t>(i)] = reset(i, uvs[static_cast<size_t>(i)]);
    mesh->setUvs(std::move(uvs));
}

void UV_anim::start() {
    if (!takeMesh()) {
        destroy();
        return;
    }
    Init();
    // Hidden meshes cost nothing: the shimmer runs only while the renderer is seen.
    VisibilityWatcher::Watch(*this, [this](bool visible) { setEnabled(visible); });
}

glm::vec2 UV_anim::moved(int i, float angle) const {
    glm::vec2 rest = defUvs[static_cast<size_t>(i)];
    // Sine on x and cosine on y trace a circle of radius animAmplitude around the rest value;
    // angle 0 lies straight above it. Clamping flattens the circle at the bounds.
    glm::vec2 uv{rest.x + animAmplitude * MyMath::SinDeg(angle), rest.y + animAmplitude * MyMath::CosDeg(angle)};
    if (ForcedBoundsCheck) {
        uv.x = std::clamp(uv.x, minUvX, maxUvX);
        uv.y = std::clamp(uv.y, minUvY, maxUvY);
    }
    return uv;
}

void UV_anim::frame() {
    if (!inited || !mesh) return;
    // The angle follows from absolute engine time, so a shimmer that was switched off resumes at
    // the present phase, not where it stopped.
    auto time = static_cast<float>(Engine::time());
    std::vector<glm::vec2> uvs = mesh->uvs();
    int count = std::min(numUvs, static_cast<int>(uvs.size()));
    for (int i = 0; i < count; ++i) {
        if (uvsToChangeSet && !uvsToChange[static_cast<size_t>(i)]) continue;
        // With a negative multiplier the turned angle is taken from 360, so a turn of 90 degrees
        // becomes 270.
        float m = timeMultipliers[static_cast<size_t>(i)];
        // The angle handed to the tables is never negative; a negative multiplier turns the other way.
        float angle = m >= 0 ? time * animSpeed * m * kDegreesPerRadian
                             : 360 - std::fmod(time * animSpeed * -m * kDegreesPerRadian, 360.f);
        uvs[static_cast<size_t>(i)] = moved(i, angle);
    }
    mesh->setUvs(std::move(uvs));
}

void UV_anim_Y::Init() {
    if (inited || !mesh) return;
    // The mask is laid over the grid's vertices, every entry set, so that a grid shimmers (a cleared mask would
    // hold every UV of a grid still); meshes of another UV count move every UV with a random sign.
    const size_t vertices = (static_cast<size_t>(numPolysHorizontal) + 1) * (static_cast<size_t>(numPolysVertical) + 1);
    uvsToChange.assign(vertices, true);
    // The flag is lowered while the base class sets up, so that it measures no bounds; only the v
    // bounds are then taken here, as u does not move.
    bool force = ForcedBoundsCheck;
    ForcedBoundsCheck = false;
    UV_anim::Init();
    ForcedBoundsCheck = force;
    if (ForcedBoundsCheck && numUvs > 0) {
        float lowY = defUvs[0].y, highY = defUvs[0].y;
        for (glm::vec2 uv : defUvs) {
            lowY = std::min(lowY, uv.y);
            highY = std::max(highY, uv.y);
        }
        minUvY = lowY;
        maxUvY = std::max(maxUvY, highY);
    }
}

glm::vec2 UV_anim_Y::moved(int i, float angle) const {
    glm::vec2 rest = defUvs[static_cast<size_t>(i)];
    float v = rest.y + animAmplitude * MyMath::CosDeg(angle);
    if (ForcedBoundsCheck) v = std::clamp(v, minUvY, maxUvY);
    // u is read from the mesh, so only v departs from its current value.
    return {mesh->uvs()[static_cast<size_t>(i)].x, v};
}

} // namespace zq
