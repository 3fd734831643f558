#pragma once
// The rig of the orbit camera as a network or globe scene holds it: the pivot object with the controller, and
// the scene's main camera as its child on the local -z axis. The scene names its pitch limits: there is no
// default, since the controller's own holds the pitch level.
#include <glm/glm.hpp>

namespace zq {

class CameraManipulation_final01;

// The screen's shape, width over height, that the scenes' camera settings and framings are chosen for; on a
// narrower screen a scene stands its camera farther off or keeps less room beside what it frames.
constexpr float kWideScreenAspect = 16.f / 9;

struct OrbitCameraSettings {
    glm::vec2 verticalRotLimits;  // lowest and highest pitch, degrees
    glm::vec2 zoomLimits{10, 65}; // nearest and farthest distance
    float pitch = 0, yaw = 0;     // degrees, at the start
    float distance = 40;          // at the start
    float fieldOfView = 30;       // vertical, degrees
};

CameraManipulation_final01& buildOrbitCamera(const OrbitCameraSettings& settings);

} // namespace zq
