#include "scenes/shell/OrbitCameraRig.h"

#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "shell/input/CameraManipulation_final01.h"

namespace zq {

CameraManipulation_final01& buildOrbitCamera(const OrbitCameraSettings& settings) {
    SceneObject& rig = Engine::createObject("CameraRig");
    rig.setRotation(OrbitRotation(settings.pitch, settings.yaw));
    SceneObject& cameraObject = Engine::createObject("Main Camera", &rig);
    cameraObject.addComponent<Camera>().setFieldOfView(settings.fieldOfView);
    cameraObject.setLocalPosition({0, 0, -settings.distance});
    // The controller takes its targets from the rig and the camera as they stand now.
    auto& orbit = rig.addComponent<CameraManipulation_final01>();
    orbit.verticalRotLimits = settings.verticalRotLimits;
    orbit.SetSceneZoomLimits(settings.zoomLimits);
    return orbit;
}

} // namespace zq
