/*
 * Transforms boxes and intersects them with rays, working on one axis at a time.
 */
#include "platform/render/Bounds.h"

#include <algorithm>
#include <limits>

namespace zq {

Bounds Bounds::transformed(const glm::mat4& m) const {
    glm::vec3 c = glm::vec3(m * glm::vec4(center, 1));
    glm::vec3 e(0);
    // m[j][i] is column j, row i. Absolute values stop rotated or mirrored axes from cancelling
    // each other out.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            e[i] += std::abs(m[j][i]) * extents[j];
    return {c, e};
}

std::optional<float> Bounds::intersect(const Ray& ray) const {
    float tmin = 0, tmax = std::numeric_limits<float>::max();
    glm::vec3 lo = min(), hi = max();
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of planes can't be divided by its direction; it misses
        // unless its origin lies between them.
        if (std::abs(ray.direction[i]) < 1e-12f) {
            if (ray.origin[i] < lo[i] || ray.origin[i] > hi[i]) return std::nullopt;
            continue;
        }
        float inv = 1.f / ray.direction[i];
        float t0 = (lo[i] - ray.origin[i]) * inv, t1 = (hi[i] - ray.origin[i]) * inv;
        if (t0 > t1) std::swap(t0, t1);
        // Keeps the overlap of the axes' intervals. As tmin starts at 0, a box wholly behind the
        // origin ends with tmax below tmin.
        tmin = std::max(tmin, t0);
        tmax = std::min(tmax, t1);
        if (tmin > tmax) return std::nullopt;
    }
    return tmin;
}

} // namespace zq
