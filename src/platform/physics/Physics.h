#pragma once
// Ray casts against the colliders of active objects, for picking what lies under a pointer.
#include <optional>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/render/Layers.h"
#include "platform/scene/Ref.h"

namespace zq {

class SceneObject;

struct RaycastHit {
    Ref<Collider> collider;
    Ref<SceneObject> object; // the collider's object
    glm::vec3 point{0};
    glm::vec3 normal{0};
    float distance = 0;
};

namespace Physics {

constexpr float kDefaultMaxDistance = 500;

// The nearest hit on a layer of the mask; ties go to the collider made first.
std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = kDefaultMaxDistance,
                                  uint32_t layerMask = Layers::kDefaultRaycastLayers);
// Every hit, nearest first.
std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance = kDefaultMaxDistance,
                                   uint32_t layerMask = Layers::kDefaultRaycastLayers);

} // namespace Physics
} // namespace zq
