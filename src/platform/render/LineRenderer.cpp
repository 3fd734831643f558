/*
 * Turns a list of points into a ribbon mesh and queues it for drawing. The setters only store a
 * value and set dirty_, so a burst of changes costs a single rebuild, done by the next collect()
 * that has something to draw. rebuild() measures the polyline, blends width and colour along it
 * and uploads the result into gpu_. A new setter that affects the geometry must set dirty_ too, or
 * the old ribbon stays on screen.
 */
#include "platform/render/LineRenderer.h"

#include <stdexcept>

#include "platform/render/gl/DrawList.h"
#include "platform/render/gl/Ribbon.h"
#include "platform/scene/SceneObject.h"

namespace zq {

LineRenderer::LineRenderer() = default;
LineRenderer::~LineRenderer() = default;

void LineRenderer::setPositions(std::vector<glm::vec3> points) {
    points_ = std::move(points);
    dirty_ = true;
}

void LineRenderer::setPosition(int index, glm::vec3 p) {
    if (index < 0 || index >= positionCount()) throw std::out_of_range("no line point " + std::to_string(index));
    points_[static_cast<size_t>(index)] = p;
    dirty_ = true;
}

void LineRenderer::setUseWorldSpace(bool on) {
    worldSpace_ = on;
    dirty_ = true;
}

void LineRenderer::setLoop(bool on) {
    loop_ = on;
    dirty_ = true;
}

void LineRenderer::setWidth(float start, float end) {
    startWidth_ = start;
    endWidth_ = end;
    dirty_ = true;
}

void LineRenderer::setWidthInPixels(bool on) {
    pixels_ = on;
    dirty_ = true;
}

void LineRenderer::setColors(glm::vec4 start, glm::vec4 end) {
    startColor_ = start;
    endColor_ = end;
    dirty_ = true;
}

void LineRenderer::setTextureMode(LineTextureMode mode) {
    textureMode_ = mode;
    dirty_ = true;
}

Bounds LineRenderer::worldBounds() const {
    if (points_.empty()) return {object().position(), glm::vec3(0)};
    Bounds b{points_[0], glm::vec3(0)};
    for (auto& p : points_)
        b.encapsulate(p);
    // Pixel widths have no fixed size in the world, so they add nothing here. Otherwise the box
    // grows by half the wider end: widths 0.2 and 0.6 add 0.3 on each axis.
    if (!pixels_) b.extents += glm::vec3(std::max(startWidth_, endWidth_) * 0.5f);
    return worldSpace_ ? b : b.transformed(object().localToWorld());
}

void LineRenderer::rebuild() {
    std::vector<glm::vec3> pts = points_;
    // Repeating the first point closes the loop; with two points that would only run back over the
    // same segment.
    if (loop_ && pts.size() > 2) pts.push_back(pts.front());
    float total = 0;
    for (size_t i = 1; i < pts.size(); ++i)
        total += glm::distance(pts[i - 1], pts[i]);
    std::vector<RibbonPoint> ribbon;
    float along = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        if (i > 0) along += glm::distance(pts[i - 1], pts[i]);
        // Progress goes by length, not by point number: points at x = 0, 1 and 4 get t = 0, 0.25
        // and 1. If all points coincide the total is 0 and they take the start values.
        float t = total > 0 ? along / total : 0;
        float width = glm::mix(startWidth_, endWidth_, t);
        // Tiled textures repeat once per width of line (a dash pattern keeps its shape at any length).
        float u = textureMode_ == LineTextureMode::Stretch ? t : pixels_ ? along : along / std::max(width, 1e-4f);
        ribbon.push_back({pts[i], width, glm::mix(startColor_, endColor_, t), u});
    }
    std::vector<GpuVertex> vertices;
    std::vector<uint32_t> indices;
    buildRibbon(ribbon, vertices, indices);
    if (!gpu_) gpu_ = std::make_unique<GpuMesh>();
    gpu_->upload(vertices, indices, {{0, static_cast<uint32_t>(indices.size())}});
    indexCount_ = indices.size();
    dirty_ = false;
}

void LineRenderer::collect(DrawList& list) {
    if (points_.size() < 2 || materialCount() == 0) return;
    if (dirty_ || !gpu_ || gpu_->stale()) rebuild();
    glm::mat4 model = worldSpace_ ? glm::mat4(1) : object().localToWorld();
    list.add(*this, *gpu_, 0, sharedMaterial().get(), model, worldBounds(), VertexMode::Ribbon, pixels_);
}

} // namespace zq
