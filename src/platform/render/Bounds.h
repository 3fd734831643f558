#pragma once
// Axis-aligned boxes and rays, in world or local units.
#include <glm/glm.hpp>
#include <optional>

namespace zq {

struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1}; // unit length
    glm::vec3 point(float distance) const { return origin + direction * distance; }
};

struct Bounds {
    glm::vec3 center{0};
    glm::vec3 extents{0}; // half the size

    static Bounds fromMinMax(glm::vec3 min, glm::vec3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.f; }
    void encapsulate(glm::vec3 p) { *this = fromMinMax(glm::min(min(), p), glm::max(max(), p)); }
    void encapsulate(const Bounds& b) { *this = fromMinMax(glm::min(min(), b.min()), glm::max(max(), b.max())); }
    bool contains(glm::vec3 p) const { return glm::all(glm::lessThanEqual(glm::abs(p - center), extents)); }
    // The box around this one after a transform.
    Bounds transformed(const glm::mat4& m) const;
    // Distance along the ray to where it enters the box (0 when it starts inside); none when it misses.
    std::optional<float> intersect(const Ray& ray) const;
};

} // namespace zq
