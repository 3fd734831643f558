#pragma once
// Shared pieces of the programs' pictures: making a visual from a template, and laying a beam along an edge.
// Nothing here is read by the fight simulation.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>

#include "platform/scene/Ref.h"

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
// Puts a beam object between two points: at the midpoint, its long (y) axis along the segment scaled by
// `scaleYMultiplier` per unit, its face turned toward the camera about that axis.
void PlaceBeam(SceneObject& beam, glm::vec3 start, glm::vec3 end, glm::vec3 sc);
} // namespace ProgramVisuals

} // namespace zq
