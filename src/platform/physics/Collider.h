#pragma once
// Shapes that ray casts hit, in their object's space (so they move, turn and scale with it).
#include <glm/glm.hpp>
#include <optional>

#include "platform/render/Bounds.h"
#include "platform/scene/Component.h"

namespace zq {

struct RaycastHit;

class Collider : public Component {
public:
    // Where a world-space ray first meets the shape, within maxDistance; none when it misses.
    virtual std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance) const = 0;
    virtual Bounds worldBounds() const = 0;
};

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(glm::vec3 center, glm::vec3 size)
        : center_(center)
        , size_(size) {}
    glm::vec3 center() const { return center_; }
    void setCenter(glm::vec3 c) { center_ = c; }
    glm::vec3 size() const { return size_; }
    void setSize(glm::vec3 s) { size_ = s; }
    // Encloses the meshes drawn by this object and those under it (the whole model); false when there are none.
    bool fitToMeshes();

    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance) const override;
    Bounds worldBounds() const override;

private:
    glm::vec3 center_{0}, size_{1};
};

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(glm::vec3 center, float radius)
        : center_(center)
        , radius_(radius) {}
    glm::vec3 center() const { return center_; }
    void setCenter(glm::vec3 c) { center_ = c; }
    float radius() const { return radius_; }
    void setRadius(float r) { radius_ = r; }

    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance) const override;
    Bounds worldBounds() const override;

private:
    glm::vec3 center_{0};
    float radius_ = 0.5f;
};

} // namespace zq
