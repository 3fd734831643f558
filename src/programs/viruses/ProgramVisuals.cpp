/*
 * Helpers that spawn and remove pooled visuals for programs and stretch a beam between two points
 * so that it faces the camera.
 */
#include "programs/viruses/ProgramVisuals.h"

#include "network/model/NetNode.h"
#include "platform/render/Camera.h"
#include "platform/scene/Pool.h"
#include "platform/scene/SceneObject.h"

namespace zq {

namespace {
// Compared with squared lengths, so it stands for a length of about 1e-5.
constexpr float kDegenerate = 1e-10f;
}

SceneObject* ProgramVisuals::Spawn(const std::string& pool, glm::vec3 position, glm::quat rotation,
                                   SceneObject* parent) {
    // An empty or unknown pool name gives null, so callers must check the result.
    if (pool.empty() || !Pools::hasTemplate(pool)) return nullptr;
    return &Pools::spawn(pool, position, rotation, parent);
}

void ProgramVisuals::Destroy(Ref<SceneObject>& object) {
    if (SceneObject* o = object.get()) Pools::despawn(*o);
    object = nullptr;
}

glm::vec3 ProgramVisuals::NodePosition(const NetNode& node) {
    return node.object().position();
}

glm::quat ProgramVisuals::NodeRotation(const NetNode& node) {
    return node.object().rotation();
}

glm::vec3 ProgramVisuals::MainCameraPosition() {
    Camera* camera = Camera::main();
    return camera ? camera->object().position() : glm::vec3(0, 50, -50);
}

void ProgramVisuals::PlaceBeam(SceneObject& beam, glm::vec3 start, glm::vec3 end, glm::vec3 sc) {
    const glm::vec3 mid = (start + end) * 0.5f;
    beam.setPosition(mid);
    const glm::vec3 d = end - start;
    beam.setLocalScale({sc.x, glm::length(d) * sc.y, sc.z});
    if (glm::dot(d, d) < kDegenerate) return;
    const glm::vec3 v = MainCameraPosition() - mid;
    // This is perpendicular to the beam and points away from the camera, so the beam's back axis
    // turns from the viewer while its Y axis follows the line.
    const glm::vec3 forward = glm::cross(glm::cross(v, d), d);
    // With the camera on the beam's own line no direction stands out, so the old rotation is kept.
    if (glm::dot(forward, forward) < kDegenerate) return;
    beam.setRotation(glm::quatLookAtLH(glm::normalize(forward), glm::normalize(d)));
}

} // namespace zq
