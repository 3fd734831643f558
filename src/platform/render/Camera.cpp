/*
 * Tracks the existing cameras and converts points between world, viewport and screen. Cameras
 * enter a shared list on construction and leave it on destruction, and lookups filter that list by
 * state. The conversions all build on pixelRect and aspect, so a viewport that runs off the screen
 * changes the projection as well as the drawing area. In camera space z grows along the view
 * direction, and it is passed on unprojected as the distance.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/device/Display.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace zq {

namespace {
// Every camera that exists, in no particular order: looking a camera up walks these, not every component. Never
// freed, so that cameras destroyed at exit still find it.
std::vector<Camera*>& existingCameras() {
    static auto* cameras = new std::vector<Camera*>;
    return *cameras;
}

// Creation order settles equal depths, so the result doesn't depend on the list's arbitrary order.
bool drawsBefore(const Camera* a, const Camera* b) {
    if (a->depth() != b->depth()) return a->depth() < b->depth();
    return a->creationOrder() < b->creationOrder();
}
} // namespace

Camera::Camera() {
    existingCameras().push_back(this);
}

Camera::~Camera() {
    std::erase(existingCameras(), this);
}

Camera* Camera::main() {
    Camera* first = nullptr;
    // Cameras stay listed until their destructor runs, so their state has to be checked on every
    // lookup. One pass finds the minimum without sorting.
    for (Camera* c : existingCameras())
        if (c->alive() && c->activeAndEnabled() && (!first || drawsBefore(c, first))) first = c;
    return first;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras;
    for (Camera* c : existingCameras())
        if (c->alive() && c->activeAndEnabled()) cameras.push_back(c);
    std::sort(cameras.begin(), cameras.end(), drawsBefore);
    return cameras;
}

// The part outside the screen is cut off: x = -0.5 and w = 1 on a 1000 pixel wide screen covers
// -500 to 500 and gives 0 to 500.
Rect Camera::pixelRect() const {
    glm::vec2 screen(Display::screenSize());
    Rect r{rect_.x * screen.x, rect_.y * screen.y, rect_.w * screen.x, rect_.h * screen.y};
    return r.intersect({0, 0, screen.x, screen.y});
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.h > 0 ? r.w / r.h : 1.f;
}

glm::mat4 Camera::viewMatrix() const {
    // Only position and rotation enter the pose, so the object's scale doesn't distort the view.
    glm::mat4 pose = glm::translate(glm::mat4(1), object().position()) * glm::mat4_cast(object().rotation());
    return glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix() const {
    float a = aspect();
    if (ortho_) return glm::ortho(-orthoSize_ * a, orthoSize_ * a, -orthoSize_, orthoSize_, near_, far_);
    return glm::perspective(glm::radians(fov_), a, near_, far_);
}

glm::vec3 Camera::worldToViewportPoint(glm::vec3 world) const {
    glm::vec4 view = viewMatrix() * glm::vec4(world, 1);
    glm::vec4 clip = projectionMatrix() * view;
    // Keeps the division finite for points in the camera's own plane, where w is 0 under
    // perspective.
    float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    glm::vec2 ndc = glm::vec2(clip) / w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::worldToScreenPoint(glm::vec3 world) const {
    glm::vec3 v = worldToViewportPoint(world);
    Rect r = pixelRect();
    return {r.x + v.x * r.w, r.y + v.y * r.h, v.z};
}

// Undoes worldToScreenPoint from the camera's parameters instead of inverting matrices. At 60
// degrees and z = 10, a pixel on the top edge has ndc.y = 1 and lands tan(30°) * 10 = 5.77 units
// above the axis. An empty viewport maps to the centre.
glm::vec3 Camera::screenToWorldPoint(glm::vec3 screen) const {
    Rect r = pixelRect();
    glm::vec2 ndc{r.w > 0 ? (screen.x - r.x) / r.w * 2 - 1 : 0, r.h > 0 ? (screen.y - r.y) / r.h * 2 - 1 : 0};
    float a = aspect();
    glm::vec3 view;
    if (ortho_) {
        view = {ndc.x * orthoSize_ * a, ndc.y * orthoSize_, screen.z};
    } else {
        float t = std::tan(glm::radians(fov_) * 0.5f);
        view = glm::vec3(ndc.x * t * a, ndc.y * t, 1) * screen.z;
    }
    return object().position() + object().rotation() * view;
}

Ray Camera::screenPointToRay(glm::vec2 screen) const {
    glm::vec3 start = screenToWorldPoint({screen, near_});
    if (ortho_) return {start, object().forward()};
    // Perspective rays spread out, so the direction comes from two points under the same pixel,
    // one unit of depth apart. Orthographic rays are all parallel to the forward axis.
    glm::vec3 end = screenToWorldPoint({screen, near_ + 1});
    return {start, glm::normalize(end - start)};
}

} // namespace zq
