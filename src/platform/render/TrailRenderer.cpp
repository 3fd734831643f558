/*
 * Records where an object has been and draws the path as a ribbon. lateFrame drops expired points
 * and appends new ones, so points_ runs from oldest to newest; collect walks it backwards from the
 * object and rebuilds the geometry on every call.
 */
#include "platform/render/TrailRenderer.h"

#include "platform/render/gl/DrawList.h"
#include "platform/render/gl/Ribbon.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace zq {

TrailRenderer::TrailRenderer() = default;
TrailRenderer::~TrailRenderer() = default;

void TrailRenderer::setWidth(float start, float end) {
    startWidth_ = start;
    endWidth_ = end;
}

void TrailRenderer::setColors(glm::vec4 start, glm::vec4 end) {
    startColor_ = start;
    endColor_ = end;
}

void TrailRenderer::clear() {
    points_.clear();
}

// Starts empty, so that no ribbon stretches from where the object was when last disabled.
void TrailRenderer::onEnable() {
    Drawable::onEnable();
    clear();
}

void TrailRenderer::lateFrame() {
    double now = Engine::time();
    while (!points_.empty() && now - points_.front().time > time_)
        points_.pop_front();
    // Comes after the expiry above, so a trail that stops emitting still runs out.
    if (!emitting_) return;
    glm::vec3 p = object().position();
    if (points_.empty() || glm::distance(points_.back().position, p) >= minDistance_) points_.push_back({p, now});
}

Bounds TrailRenderer::worldBounds() const {
    Bounds b{object().position(), glm::vec3(0)};
    for (auto& p : points_)
        b.encapsulate(p.position);
    // Points lie on the ribbon's centre line, so the box grows by half the wider width.
    b.extents += glm::vec3(std::max(startWidth_, endWidth_) * 0.5f);
    return b;
}

void TrailRenderer::collect(DrawList& list) {
    if (materialCount() == 0 || time_ <= 0) return;
    double now = Engine::time();
    std::vector<RibbonPoint> ribbon;
    // Head first: the object itself, then older and older points.
    auto add = [&](glm::vec3 p, double at) {
        // Age as a share of the lifetime: with time_ 0.5, a point 0.125 s old has t = 0.25, and a
        // width going from 0.1 to 0 is 0.075 there.
        float t = std::clamp(static_cast<float>((now - at) / time_), 0.f, 1.f);
        ribbon.push_back({p, glm::mix(startWidth_, endWidth_, t), glm::mix(startColor_, endColor_, t), t});
    };
    glm::vec3 head = object().position();
    // Skipped when the newest point is already at the object, which would make a segment of no
    // length.
    if (emitting_ && (points_.empty() || glm::distance(points_.back().position, head) > 1e-5f)) add(head, now);
    for (auto it = points_.rbegin(); it != points_.rend(); ++it)
        if (now - it->time <= time_) add(it->position, it->time);
    if (ribbon.size() < 2) return;
    std::vector<GpuVertex> vertices;
    std::vector<uint32_t> indices;
    buildRibbon(ribbon, vertices, indices);
    if (!gpu_) gpu_ = std::make_unique<GpuMesh>();
    gpu_->upload(vertices, indices, {{0, static_cast<uint32_t>(indices.size())}});
    // The points are in world space already, hence the identity matrix.
    list.add(*this, *gpu_, 0, sharedMaterial().get(), glm::mat4(1), worldBounds(), VertexMode::Ribbon);
}

} // namespace zq
