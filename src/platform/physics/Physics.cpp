/*
 * Intersects rays with box and sphere colliders and gathers the hits across the scene. Boxes are
 * tested in the object's local space and the result is carried back to world units, while spheres
 * are tested directly in world space. Both normalize the ray's direction first, so distances are
 * world units whatever length the caller passes. raycastAll filters colliders by layer, asks them
 * one by one and sorts the answers, and raycast returns the first of those.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace zq {
namespace {

// The ray in the object's space; its direction keeps the object's scale so that distances convert back.
Ray toLocal(const SceneObject& o, const Ray& ray) {
    // The origin is a point (w = 1) and takes the translation; the direction (w = 0) takes only
    // rotation and scale. On an object scaled by 2, a unit direction comes back with length 0.5.
    glm::mat4 inv = o.worldToLocal();
    return {glm::vec3(inv * glm::vec4(ray.origin, 1)), glm::vec3(inv * glm::vec4(ray.direction, 0))};
}

} // namespace

std::optional<RaycastHit> BoxCollider::raycast(const Ray& ray, float maxDistance) const {
    if (glm::length(ray.direction) < 1e-12f) return std::nullopt;
    Ray world{ray.origin, glm::normalize(ray.direction)};
    Ray local = toLocal(object(), world);
    // A box scaled to nothing (a model growing from zero) has no inverse and is not hit.
    float scale = glm::length(local.direction);
    // The negated comparison also turns away NaN, which a plain "scale <= 1e-12f" would let
    // through.
    if (!(scale > 1e-12f) || !std::isfinite(scale)) return std::nullopt;
    Ray unit{local.origin, local.direction / scale};
    // The absolute value keeps the extents non-negative for a negative size, so that the box's
    // min() stays below its max().
    Bounds box{center_, glm::abs(size_) * 0.5f};
    auto t = box.intersect(unit);
    if (!t) return std::nullopt;
    glm::vec3 localPoint = unit.point(*t);
    glm::vec3 point = glm::vec3(object().localToWorld() * glm::vec4(localPoint, 1));
    // The local distance can't be compared with maxDistance, because the object's scale stretches
    // it: 3 local units are 6 world units at scale 2. The distance is therefore measured again
    // between world points.
    float distance = glm::distance(world.origin, point);
    if (!(distance <= maxDistance)) return std::nullopt;
    // The face hit is the axis on which the point lies farthest out, relative to the box's half size.
    glm::vec3 rel = (localPoint - center_) / glm::max(box.extents, glm::vec3(1e-9f));
    // Dividing by the half size makes the axes comparable. With half sizes (1, 2, 1), the point
    // (1, 1.5, 0) gives (1, 0.75, 0) and so the x face, although its y is larger.
    int axis = 0;
    for (int i = 1; i < 3; ++i)
        if (std::abs(rel[i]) > std::abs(rel[axis])) axis = i;
    glm::vec3 n(0);
    n[axis] = rel[axis] < 0 ? -1.f : 1.f;
    // Normals go through the transposed inverse, which keeps them perpendicular to the face under
    // non-uniform scale; the plain matrix would tilt them.
    glm::vec3 worldNormal = glm::normalize(glm::mat3(glm::transpose(object().worldToLocal())) * n);
    RaycastHit hit;
    hit.collider = Ref<Collider>(const_cast<BoxCollider*>(this));
    hit.object = Ref<SceneObject>(&object());
    hit.point = point;
    hit.normal = worldNormal;
    hit.distance = distance;
    return hit;
}

// The result is axis-aligned, so it is larger than a rotated box: a unit cube turned 45 degrees
// about y gets extents of about 0.707 in x and z.
Bounds BoxCollider::worldBounds() const {
    return Bounds{center_, glm::abs(size_) * 0.5f}.transformed(object().localToWorld());
}

// Sets the box to enclose the meshes found on this object and below it. Returns false and keeps
// the old centre and size when none of them has vertices.
bool BoxCollider::fitToMeshes() {
    std::vector<MeshRenderer*> renderers;
    object().getComponentsInChildren(renderers, true);
    glm::mat4 toLocal = object().worldToLocal();
    std::optional<Bounds> all;
    for (MeshRenderer* r : renderers) {
        if (!r->mesh() || r->mesh()->positions().empty()) continue;
        // Goes from the mesh's space through world space into this object's, so that boxes from
        // differently placed children can be merged.
        Bounds b = r->mesh()->bounds().transformed(toLocal * r->object().localToWorld());
        if (all)
            all->encapsulate(b);
        else
            all = b;
    }
    if (!all) return false;
    center_ = all->center;
    size_ = all->size();
    return true;
}

// Solves |origin + d * t - c| = r for t, which with a unit d is t = -b ± sqrt(b * b - k). For
// radius 1 at the origin and a ray from (0, 0, -5) along +z, b = -5 and k = 24, so t = 5 - 1 = 4.
std::optional<RaycastHit> SphereCollider::raycast(const Ray& ray, float maxDistance) const {
    if (glm::length(ray.direction) < 1e-12f) return std::nullopt;
    glm::vec3 d = glm::normalize(ray.direction);
    glm::vec3 c = glm::vec3(object().localToWorld() * glm::vec4(center_, 1));
    glm::vec3 s = glm::abs(object().lossyScale());
    // The largest axis scale applies to the whole radius, so the shape stays a sphere: scale (1,
    // 3, 2) triples it.
    float r = radius_ * std::max({s.x, s.y, s.z});
    if (!(r > 0)) return std::nullopt;
    glm::vec3 oc = ray.origin - c;
    float b = glm::dot(oc, d), k = glm::dot(oc, oc) - r * r;
    float disc = b * b - k;
    if (disc < 0) return std::nullopt;
    float t = -b - std::sqrt(disc);
    // A positive k means the origin is outside, where both roots have the same sign. A sphere
    // behind the ray therefore stays negative here and is dropped below.
    if (t < 0) t = k <= 0 ? 0 : -b + std::sqrt(disc); // starts inside: hit at once
    if (t < 0 || t > maxDistance) return std::nullopt;
    RaycastHit hit;
    hit.collider = Ref<Collider>(const_cast<SphereCollider*>(this));
    hit.object = Ref<SceneObject>(&object());
    hit.point = ray.origin + d * t;
    // A ray that starts exactly at the centre has no outward direction, so the normal faces back
    // along the ray.
    hit.normal = glm::length(hit.point - c) > 0 ? glm::normalize(hit.point - c) : -d;
    hit.distance = t;
    return hit;
}

Bounds SphereCollider::worldBounds() const {
    glm::vec3 c = glm::vec3(object().localToWorld() * glm::vec4(center_, 1));
    glm::vec3 s = glm::abs(object().lossyScale());
    return {c, glm::vec3(radius_ * std::max({s.x, s.y, s.z}))};
}

std::vector<RaycastHit> Physics::raycastAll(const Ray& ray, float maxDistance, uint32_t layerMask) {
    std::vector<RaycastHit> hits;
    // Rejects a negative or NaN limit; zero is allowed and still finds shapes that contain the
    // origin.
    if (!(maxDistance >= 0)) return hits;
    for (Collider* c : Engine::findObjectsOfType<Collider>()) {
        if (!(layerMask & Layers::bit(c->object().layer()))) continue;
        if (auto hit = c->raycast(ray, maxDistance)) hits.push_back(*hit);
    }
    // Colliders come in creation order; sorting by distance with that order kept for ties.
    std::vector<size_t> order(hits.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // std::sort is not stable, so the index decides between equal distances: 5, 2, 5 gives the
    // order 1, 0, 2.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return hits[a].distance != hits[b].distance ? hits[a].distance < hits[b].distance : a < b;
    });
    std::vector<RaycastHit> sorted;
    sorted.reserve(order.size());
    for (size_t i : order)
        sorted.push_back(hits[i]);
    return sorted;
}

std::optional<RaycastHit> Physics::raycast(const Ray& ray, float maxDistance, uint32_t layerMask) {
    auto hits = raycastAll(ray, maxDistance, layerMask);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

} // namespace zq
