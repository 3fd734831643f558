/*
 * Answers ray casts for one country by first meeting the ray with the globe's sphere and then
 * asking GlobeMap which country lies at the point reached. The map must be loaded before, since
 * without areas a collider for a country is never hit.
 */
#include "world/GlobeCountryCollider.h"

#include <cmath>

#include "platform/physics/Physics.h"
#include "platform/scene/SceneObject.h"
#include "world/GlobeMap.h"

namespace zq {

std::optional<RaycastHit> GlobeCountryCollider::raycast(const Ray& ray, float maxDistance) const {
    const glm::vec3 centre = object().position();
    if (glm::length(ray.direction) < 1e-12f) return std::nullopt;
    const glm::vec3 d = glm::normalize(ray.direction);
    const glm::vec3 oc = ray.origin - centre;
    const float b = glm::dot(oc, d), k = glm::dot(oc, oc) - radius_ * radius_;
    const float disc = b * b - k;
    if (disc < 0) return std::nullopt;
    // Only the nearer crossing counts: a ray that starts inside the sphere has a negative value
    // here and misses.
    const float t = -b - std::sqrt(disc);
    if (t < 0 || t > maxDistance) return std::nullopt;
    const glm::vec3 p = ray.origin + d * t - centre;
    // Y points north, longitude 0 lies on +X and 90 on +Z.
    const glm::vec2 lonLat(glm::degrees(std::atan2(p.z, p.x)), glm::degrees(std::asin(p.y / glm::length(p))));
    if (GlobeMap::CountryAt(lonLat) != countryId_) return std::nullopt;
    RaycastHit hit;
    hit.collider = Ref<Collider>(const_cast<GlobeCountryCollider*>(this));
    hit.object = Ref<SceneObject>(&object());
    hit.point = ray.origin + d * t;
    hit.normal = glm::normalize(p);
    hit.distance = t;
    return hit;
}

Bounds GlobeCountryCollider::worldBounds() const {
    const glm::vec3 c = object().position();
    return Bounds::fromMinMax(c - glm::vec3(radius_), c + glm::vec3(radius_));
}

} // namespace zq
