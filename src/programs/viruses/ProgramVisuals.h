#pragma once
// Shared pieces of the programs' pictures: making a visual from a template, and laying a beam along an edge.
// Nothing here is read by the fight simulation.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>

#include "platform/scene/Pool.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace zq {

class NetNode;
class SceneObject;

namespace ProgramVisuals {
// Takes an object from the named pool at a placement; none when the name is empty or has no template.
SceneObject* Spawn(const std::string& pool, glm::vec3 position, glm::quat rotation, SceneObject* parent = nullptr);
// Returns an object made by Spawn to its pool, if it still exists.
void Destroy(Ref<SceneObject>& object);
glm::vec3 NodePosition(const NetNode& node);
glm::quat NodeRotation(const NetNode& node);
glm::vec3 MainCameraPosition();
// The pool of a packet template whose packet class the simulation relies on: the named pool, or `fallback` for
// an empty name; a pool without a template gets a bare packet of that class, so that a scene without pictures
// still fights by the same rules.
template <class Packet> std::string PacketPool(const std::string& name, const std::string& fallback);
// Puts a beam object between two points: at the midpoint, its long (y) axis along the segment scaled by
// `scaleYMultiplier` per unit, its face turned toward the camera about that axis.
void PlaceBeam(SceneObject& beam, glm::vec3 start, glm::vec3 end, glm::vec3 sc);
} // namespace ProgramVisuals

template <class Packet> std::string ProgramVisuals::PacketPool(const std::string& name, const std::string& fallback) {
    const std::string pool = name.empty() ? fallback : name;
    if (!Pools::hasTemplate(pool)) {
        Pools::registerTemplate(pool, [pool](SceneObject* parent) -> SceneObject& {
            SceneObject& object = Engine::createObject(pool, parent);
            object.addComponent<Packet>();
            return object;
        });
    }
    return pool;
}

} // namespace zq
