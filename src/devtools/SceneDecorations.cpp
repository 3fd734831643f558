/*
 * Gives small, mutually independent scene components their behaviour. The spinning ones take their
 * starting angles in start() and then advance by Engine::deltaTime(), so their speed does not
 * depend on the frame rate. The overlay measures in frame() and draws in lateFrame(). Two things
 * are shared between instances: the billboards' camera reference and the overlay's switches. Fog,
 * light and mesh bounds are applied once in start().
 */
#include "devtools/CameraFacingBillboard.h"
#include "devtools/Camera_WireframeRendering.h"
#include "devtools/RecalcSharedMeshBounds.h"
#include "devtools/Rotate.h"
#include "devtools/RotateCS.h"
#include "devtools/SceneRenderSettings.h"
#include "devtools/SetRandomRotationWhenEnabled.h"
#include "devtools/ShowBasicInfo.h"

#include <fmt/format.h>

#include "platform/core/Random.h"
#include "platform/device/Display.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiRoot.h"

namespace zq {

// --- billboards and turns ---------------------------------------------------------------------------------------

void CameraFacingBillboard::setUp() {
    // onEnable() and start() both come here, and the first call does the work. The camera
    // reference is static: the first billboard to find a main camera sets it for the rest.
    if (inited) return;
    inited = true;
    myTransform = &object();
    if (!mainCameraTransform)
        if (Camera* c = Camera::main()) mainCameraTransform = &c->object();
}

void CameraFacingBillboard::onEnable() {
    setUp();
    face();
}

void CameraFacingBillboard::face() {
    if (!myTransform || !mainCameraTransform) return;
    // Looks along the camera's forward direction instead of at the camera, so billboards stay
    // parallel to the screen, also at its edges.
    myTransform->lookAt(myTransform->position() + mainCameraTransform->forward(), mainCameraTransform->up());
}

void Rotate::setUp() {
    myTransform = &object();
    RotateBy(*myTransform, rotateOffset, rotateSpace);
}

void Rotate::step() {
    if (myTransform) RotateBy(*myTransform, rotateSpeed * static_cast<float>(Engine::deltaTime()), rotateSpace);
}

namespace {
constexpr float kRotateCSSpeed = 100; // degrees per second

glm::quat euler(glm::vec3 degrees) {
    return glm::angleAxis(glm::radians(degrees.y), glm::vec3(0, 1, 0)) *
           glm::angleAxis(glm::radians(degrees.x), glm::vec3(1, 0, 0)) *
           glm::angleAxis(glm::radians(degrees.z), glm::vec3(0, 0, 1));
}
} // namespace

void RotateCS::start() {
    // The world angles as the engine composes them (z, then x, then y).
    glm::mat3 m = glm::mat3_cast(object().rotation());
    // glm indexes the column first, so m[2][1] is -sin(x). Rounding can carry it just past 1,
    // where asin gives NaN, hence the clamp.
    float x = std::asin(std::clamp(-m[2][1], -1.f, 1.f));
    float y = std::atan2(m[2][0], m[2][2]);
    float z = std::atan2(m[0][1], m[1][1]);
    angle = glm::degrees(glm::vec3(x, y, z));
}

void RotateCS::frame() {
    // The rotation is rebuilt from the stored angles, with y applied last, so the tilt found at
    // start is kept and a turn made by others in between is overwritten.
    angle.y += kRotateCSSpeed * static_cast<float>(Engine::deltaTime());
    object().setRotation(euler(angle));
}

void SetRandomRotationWhenEnabled::onEnable() {
    if (!myTransform) myTransform = &object();
    myTransform->setLocalEulerAngles({Random::range(xRotation.x, xRotation.y), Random::range(yRotation.x, yRotation.y),
                                      Random::range(zRotation.x, zRotation.y)});
}

// --- developer overlay ------------------------------------------------------------------------------------------

namespace {
constexpr float kLineX = 10, kLineY = 10, kLineStep = 30, kLineWidth = 150, kLineHeight = 30;
}

void ShowBasicInfo::start() {
    // The statics are ANDed: one overlay that does not want a line turns it off for the others,
    // and nothing here turns it on again.
    showFPSStatic = showFPSStatic && showFPS;
    showResolutionStatic = showResolutionStatic && showResolution;
    supportedResolutionsStatic = supportedResolutionsStatic && supportedResolutions;
    showLevelIDStatic = showLevelIDStatic && showLevelID;
}

void ShowBasicInfo::frame() {
    frames += 1;
    auto now = static_cast<float>(Engine::realtimeSinceStartup());
    if (now > lastInterval + updateInterval) {
        // An average over the interval: 31 frames in 0.51 s give about 60.8. It reads 0 until the
        // first interval has passed.
        fps = frames / (now - lastInterval);
        frames = 0;
        lastInterval = now;
    }
}

std::vector<std::string> ShowBasicInfo::Lines() const {
    std::vector<std::string> lines;
    glm::ivec2 screen = Display::screenSize();
    if (showFPSStatic) lines.push_back(fmt::format("fps: {}", fps));
    if (showResolutionStatic) lines.push_back(fmt::format("actW: {}, actH: {}", screen.x, screen.y));
    // The one resolution a window offers is its own.
    if (supportedResolutionsStatic) lines.push_back(fmt::format("res 0 - w: {}, h: {}", screen.x, screen.y));
    if (showLevelIDStatic) lines.push_back(fmt::format("levelID: {}", Engine::currentSceneIndex()));
    return lines;
}

void ShowBasicInfo::lateFrame() {
    std::vector<std::string> lines = Lines();
    if (labels_.empty() && !lines.empty()) {
        auto& root = Engine::createObject("ShowBasicInfo", &object()).addComponent<UiRoot>();
        // Lines() returns at most four lines. Labels are filled by position, so a line that is off
        // leaves no gap.
        for (int i = 0; i < 4; ++i) {
            auto& o = Engine::createObject("line", &root.object());
            auto& l = o.addComponent<Label>();
            l.setPivot({0, 1});
            l.setSize({kLineWidth, kLineHeight});
            labels_.push_back(&l);
        }
    }
    for (size_t i = 0; i < labels_.size(); ++i) {
        Label* l = labels_[i].get();
        if (!l) continue;
        bool shown = i < lines.size();
        l->object().setActive(shown);
        if (!shown) continue;
        auto* root = l->object().parent()->getComponent<UiRoot>();
        // Local positions are taken from the screen's centre: on an 800 by 600 screen at scale 1
        // the second line sits at (-390, 260).
        glm::vec2 size = root ? root->screenSize() / root->scale() : glm::vec2(0);
        l->object().setLocalPosition(
            {-size.x * 0.5f + kLineX, size.y * 0.5f - kLineY - kLineStep * static_cast<float>(i), 0});
        l->setColor(guiColor);
        l->setText(lines[i]);
    }
}

// --- rendering --------------------------------------------------------------------------------------------------

void Camera_WireframeRendering::onEnable() {
    if (auto* c = object().getComponent<Camera>()) c->setWireframe(true);
}

void Camera_WireframeRendering::onDisable() {
    if (auto* c = object().getComponent<Camera>()) c->setWireframe(false);
}

void SceneRenderSettings::start() {
    // The renderer's fog is linear: the exponential modes end where their fog is nearly whole (95 %).
    RenderSettings::setFog(fog);
    RenderSettings::setFogColor(glm::vec3(fogColor));
    float start = linearFogStart, end = linearFogEnd;
    if (fogMode != FogMode::Linear && fogDensity > 0) {
        start = 0;
        // exp(-3) and exp(-1.73 squared) are both about 0.05. With a density of 0.01 the fog ends
        // at 300 or 173.
        end = fogMode == FogMode::Exponential ? 3.f / fogDensity : 1.73f / fogDensity;
    }
    RenderSettings::setFogStartDistance(start);
    RenderSettings::setFogEndDistance(end);
    RenderSettings::setAmbientLight(glm::vec3(ambientLight));
}

void RecalcSharedMeshBounds::start() {
    auto* r = object().getComponent<MeshRenderer>();
    if (!r || !r->mesh()) return;
    // Setting the mesh's own positions again makes it work out its bounds anew; the mesh is
    // shared, so other objects using it get them too.
    std::vector<glm::vec3> positions = r->mesh()->positions();
    r->mesh()->setPositions(std::move(positions));
}

} // namespace zq
