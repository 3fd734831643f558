/*
 * Collects quads and triangles into shared vertex and index lists, divided into batches that each
 * cover a run of indices. Everything added takes the clip and blend mode set at that moment, so
 * these must be set before drawing. Items keep the order in which they were added.
 */
#include "platform/render/Canvas.h"

#include <algorithm>

namespace zq {

// Rectangles that don't overlap give a size of 0, not a negative one: 0..10 and 20..30 give x =
// 20, w = 0.
Rect Rect::intersect(const Rect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

void Canvas::clear() {
    clips_.clear();
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    blend_ = Blend::Alpha;
}

void Canvas::pushClip(Rect r) {
    // Stores the rectangle already intersected, so popping brings back the outer clip without
    // recomputing it.
    clips_.push_back(clips_.empty() ? r : clips_.back().intersect(r));
}

void Canvas::popClip() {
    if (!clips_.empty()) clips_.pop_back();
}

Rect Canvas::clip() const {
    return clips_.empty() ? Rect{} : clips_.back();
}

Canvas::Batch& Canvas::batchFor(const std::shared_ptr<Texture>& texture) {
    Rect c = clip();
    // Only the last batch may be extended; joining an earlier one would change which item is drawn
    // on top.
    if (!batches_.empty()) {
        Batch& last = batches_.back();
        if (last.texture == texture && last.blend == blend_ && last.clip.x == c.x && last.clip.y == c.y &&
            last.clip.w == c.w && last.clip.h == c.h)
            return last;
    }
    // The batch starts at the current end of the indices, so it has to be made before the new ones
    // are appended.
    batches_.push_back({texture, c, blend_, static_cast<uint32_t>(indices_.size()), 0});
    return batches_.back();
}

void Canvas::quad(const std::shared_ptr<Texture>& texture, Rect d, Rect uv, glm::vec4 color) {
    if (!clips_.empty() && clips_.back().empty()) return;
    const Vertex2D v[4] = {{{d.x, d.y}, {uv.x, uv.y}, color},
                           {{d.x + d.w, d.y}, {uv.x + uv.w, uv.y}, color},
                           {{d.x + d.w, d.y + d.h}, {uv.x + uv.w, uv.y + uv.h}, color},
                           {{d.x, d.y + d.h}, {uv.x, uv.y + uv.h}, color}};
    const uint32_t i[6] = {0, 1, 2, 0, 2, 3};
    triangles(texture, v, i);
}

void Canvas::triangles(const std::shared_ptr<Texture>& texture, std::span<const Vertex2D> vertices,
                       std::span<const uint32_t> indices) {
    // An empty clip in a batch means no clipping, so items under a clip that hides everything must
    // be dropped here, or they would be drawn in full.
    if (!clips_.empty() && clips_.back().empty()) return;
    Batch& b = batchFor(texture ? texture : Texture::white());
    // Callers number vertices from 0 for each call. With 8 vertices already stored, index 2
    // becomes 10.
    auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (uint32_t i : indices)
        indices_.push_back(base + i);
    b.indexCount += static_cast<uint32_t>(indices.size());
}

} // namespace zq
