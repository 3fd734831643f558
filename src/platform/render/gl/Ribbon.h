#pragma once
// Geometry of camera-facing ribbons through points (lines and trails); renderer-internal.
#include <functional>
#include <span>
#include <vector>

#include "platform/render/gl/GpuMesh.h"

namespace zq {

struct RibbonPoint {
    glm::vec3 position;
    float width;
    glm::vec4 color;
    float u; // texture coordinate along the ribbon
};

// Two vertices per point, widened in the vertex shader across the view; quads between neighbours.
inline void buildRibbon(std::span<const RibbonPoint> points, std::vector<GpuVertex>& vertices,
                        std::vector<uint32_t>& indices) {
    vertices.clear();
    indices.clear();
    size_t n = points.size();
    if (n < 2) return;
    for (size_t i = 0; i < n; ++i) {
        glm::vec3 prev = points[i > 0 ? i - 1 : i].position, next = points[i + 1 < n ? i + 1 : i].position;
        glm::vec3 along = next - prev;
        if (glm::length(along) < 1e-9f) along = {1, 0, 0};
        const RibbonPoint& p = points[i];
        for (float side : {0.5f, -0.5f})
            vertices.push_back({p.position, along, {p.u, side > 0 ? 1.f : 0.f}, p.color, {p.width * side, 0}});
        if (i + 1 < n) {
            auto a = static_cast<uint32_t>(2 * i);
            indices.insert(indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
        }
    }
}

} // namespace zq
