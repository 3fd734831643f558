/*
 * Turns a click on the globe into the edited mission's headquarters position and country, and
 * shows that position with a marker. frame() casts a ray from the camera, writes the result
 * straight into the mission held by MissionEditInfo, then moves the marker and saves.
 * HqPositionOfPoint and PointOfHqPosition convert in opposite directions and must keep the same
 * axes: y through the poles, longitude 0 along +x and 90 along +z. Both measure from the world
 * origin, so the globe has to be centred there.
 */
#include "devtools/MissionEditorCountrySelectControls.h"

#include <cmath>

#include "devtools/MissionEditInfo.h"
#include <glm/gtx/quaternion.hpp>

#include "platform/core/Random.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "shell/input/CameraManipulation_final01.h"
#include "shell/input/TouchTracker.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/Ngui_GenericToastMessage.h"
#include "world/Globe_Country.h"
#include "world/Mission.h"

namespace zq {

namespace {
constexpr double kThousandths = 1000;
constexpr float kFullTurn = 360;

// Scales up, rounds to a whole number and scales back: 12.34567 becomes 12345.67, then 12346, then
// 12.346.
double thousandths(double degrees) {
    return std::nearbyint(degrees * kThousandths) / kThousandths;
}
} // namespace

Mission* MissionEditorCountrySelectControls::mission() {
    return MissionEditInfo::Get();
}

void MissionEditorCountrySelectControls::onCreate() {
    SceneControls::onCreate();
    instance = this;
}

void MissionEditorCountrySelectControls::onDestroy() {
    // A newer scene object may already have registered itself; its pointer must survive the end of
    // this one.
    if (instance == this) instance = nullptr;
}

glm::vec2 MissionEditorCountrySelectControls::HqPositionOfPoint(glm::vec3 p) {
    const double length = glm::length(glm::dvec3(p));
    const double longitude = glm::degrees(std::atan2(static_cast<double>(p.z), static_cast<double>(p.x)));
    // Dividing by the length makes the latitude independent of the radius, and a point at the
    // origin gets 0 instead of a division by zero. The point (0, 0, 8.875) gives longitude 90 and
    // latitude 0.
    const double latitude = length > 0 ? glm::degrees(std::asin(static_cast<double>(p.y) / length)) : 0;
    return {static_cast<float>(thousandths(longitude)), static_cast<float>(thousandths(latitude))};
}

glm::vec3 MissionEditorCountrySelectControls::PointOfHqPosition(glm::vec2 lonLat) const {
    const float lon = glm::radians(lonLat.x), lat = glm::radians(lonLat.y);
    return {std::cos(lon) * globeRadius * std::cos(lat), globeRadius * std::sin(lat),
            std::sin(lon) * globeRadius * std::cos(lat)};
}

void MissionEditorCountrySelectControls::start() {
    Mission* m = mission();
    if (networkNameLabel && m) networkNameLabel->setText(m->missionName());
    PlaceMarker();
    if (confirmButton) confirmButton->setActive(true);
    // The second angle falls as the longitude grows: longitude 30 gives -120.
    if (mainCameraObject && m) mainCameraObject->SetTargetRot(m->hqPos.y, -90 - m->hqPos.x);
    SceneInfo::SceneReady();
}

void MissionEditorCountrySelectControls::PlaceMarker() {
    Mission* m = mission();
    if (!m) return;
    // The marker is made once and then reused, since this runs at the start and again after each
    // accepted click.
    if (!hqIndicator && hqIndicatorTemplate) hqIndicator = &hqIndicatorTemplate(uiRoot3D.get());
    if (!hqIndicator) return;
    const glm::vec3 at = PointOfHqPosition(m->hqPos);
    hqIndicator->setPosition(at);
    // A random turn about its own up, which then points away from the globe's centre.
    hqIndicator->setRotation(glm::angleAxis(glm::radians(Random::range(0, kFullTurn)), glm::vec3(0, 1, 0)));
    // The direction from the origin is the surface normal here; glm::rotation below needs unit
    // vectors.
    const glm::vec3 up = glm::normalize(at);
    hqIndicator->setRotation(glm::rotation(hqIndicator->up(), up) * hqIndicator->rotation());
}

void MissionEditorCountrySelectControls::frame() {
    if (!TouchTracker::clickJustOccured) return;
    Camera* camera = Camera::main();
    Mission* m = mission();
    if (!camera || !m) return;
    const float cameraDistance = glm::length(camera->object().position());
    auto hit = Physics::raycast(camera->screenPointToRay(TouchTracker::lastClickPosition), cameraDistance);
    // The camera's distance to the origin is the limit, so a country on the far side is not picked
    // through the globe.
    if (!hit || !hit->object || hit->distance >= cameraDistance) return;
    auto* country = hit->object->getComponent<Globe_Country>();
    if (!country) return;
    m->hqPos = HqPositionOfPoint(hit->point);
    m->countryId = country->countryServerId;
    Ngui_GenericToastMessage::Display("Selected: " + country->countryName, Ngui_GenericToastMessage::ToastType::Error);
    // Reads the new hqPos, so it has to follow the assignment above.
    PlaceMarker();
    MissionEditInfo::SaveActMissionStateToServer(nullptr);
}

} // namespace zq
