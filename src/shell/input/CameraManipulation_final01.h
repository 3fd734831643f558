#pragma once
// The orbit camera of the network and globe scenes. It sits on a rig that serves as the pivot; the scene's main
// camera is the rig's child on its local -z axis at the zoom distance. One finger (or the left mouse button)
// turns the rig, two fingers (or the right button) move the pivot, pinching and the wheel change the distance,
// the arrow keys turn it. Every change goes to a target; the rig follows in fixed steps with exponential
// smoothing and each frame shows the pose between the last two steps.
//
// verticalRotLimits must be set by each scene: the default (0, 0) holds the pitch level.
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class NetNode;
class SceneObject;
class Widget;

class CameraManipulation_final01 : public Component {
public:
    float panSpeedKoef = 0.06f; // world units per reference pixel
    float smoothKoefPan_ = 0.675f;
    float smoothKoefPanWhenPosSetManually_ = 0.75f;
    float panningAreaSize = 1;  // times the furthest node's distance from the origin
    float rotSpeedKoef = 0.25f; // degrees per reference pixel
    float smoothKoefRot_ = 0.675f;
    float smoothKoefRotWhenRotSetManually_ = 0.75f;
    glm::vec2 verticalRotLimits{0, 0};      // lowest and highest pitch, degrees
    float zoomSpeedKoef_scrollWheel = 0.5f; // distance factor per wheel axis unit
    float zoomSpeedKoef_pinch = 1;
    float smoothKoefZoom_ = 0.675f;
    float smoothKoefZoomWhenZoomSetManually_ = 0.75f;
    glm::vec2 zoomLimits{10, 65};
    float resetZoom_bonusWorldUnits = 6;
    float resetZoom_additionalDistMultiplier = 1.15f;
    // Where a scene's panels stand over the edges of the view, Reset can frame every node whole in the part of the
    // screen they leave clear, at the highest pitch and the present heading, rather than at a share of the range.
    struct NetworkFrame {
        float top = 0, bottom = 0, sides = 0; // kept clear, in shares of the screen's height (the panels scale so)
        glm::vec2 corners{0};                 // the panels in both top corners: how far in and down they reach
        glm::vec3 nodeCentre{0};              // the middle of a node's model and labels, from its position
        float nodeRadius = 0;                 // world units around that middle that they take
        // What one node takes, when the scene can tell it node by node (it then stands for the centre and radius):
        // the box of its model from its position, and its plate, drawn upright to the camera, by the middle of the
        // plate's top edge from the position and its size, all in world units. A plate too small to read on the
        // screen grows about its top edge to `plateLeast` of the screen's height.
        struct NodeExtent {
            glm::vec3 lo{0}, hi{0};
            glm::vec3 plateTop{0};
            glm::vec2 plateSize{0};
            float plateLeast = 0;
        };
        std::function<std::optional<NodeExtent>(const NetNode&)> nodeExtent;
        float nearest = 0;     // the framing distance at least, so a small network's nodes stay small
        float zoomOutRoom = 1; // the farthest distance, in times the framing one
        // Panels that stand into the view below the top (they move with the screen's shape): no node stands
        // under one as shown when the view is framed.
        std::vector<Ref<Widget>> panels;
    };
    std::optional<NetworkFrame> networkFrame;
    std::vector<Ref<SceneObject>> objectsMirroringCameraRotation;
    float keyboardRotSpeed = 15; // degrees per second

    // Finger travel is measured against this screen, so a gesture turns the camera alike on every screen.
    static constexpr glm::vec2 kReferenceScreen{960, 540};
    // The wheel axis moves this much per line (notch) scrolled.
    static constexpr float kWheelAxisPerLine = 0.1f;
    static constexpr float kKeyboardRotSpeedStep = 5;
    static constexpr glm::vec2 kKeyboardRotSpeedLimits{5, 90};
    // Reset puts the distance this far from the nearest to the farthest limit.
    static constexpr float kResetZoomShare = 0.8f;

    void SetTargetRot(float rotX, float rotY);
    void SetTargetZoom(float zoom);
    float GetTargetZoom() const { return targetZoom; }
    // Points the camera at the network.
    void Reset();
    // Puts the camera where its targets are at once, as when a scene opens on its network.
    void JumpToTargets();
    // Fits the farthest distance to the network's depth and, by the screen's aspect, its width.
    void RecalcMaxIngameCamZoom();

    glm::vec3 targetPos{0};
    float targetRotY = 0, targetRotX = 0, targetZoom = 0;
    bool targetPosSetManually = false, targetRotSetManually = false, targetZoomSetManually = false;
    glm::vec2 zoomLimits_private() const { return zoomLimitsPrivate_; }
    // The scene's distance range, set after the controller was made: the working range starts again from it.
    void SetSceneZoomLimits(glm::vec2 limits) { zoomLimits = zoomLimitsPrivate_ = limits; }

protected:
    void onCreate() override;
    void frame() override;
    void fixedStep() override;

private:
    void DeveloperKeys();
    void TakeInput();
    bool FrameNetwork();

    Ref<SceneObject> mainCameraTransform;
    glm::vec2 zoomLimitsPrivate_{10, 65};
    glm::vec3 prevFixedUpdatePos{0}, fixedUpdatePos{0};
    glm::quat prevFixedUpdateRot{1, 0, 0, 0}, fixedUpdateRot{1, 0, 0, 0};
    glm::vec3 prevFixedUpdateLocPos{0}, fixedUpdateLocPos{0};
    double lastRunFixedUpdateFixedTime = 0;
    float actFixedFrame = 0;
};

// Turns the orbit camera slowly for trailer shots (a developer behaviour): R starts over, Shift+U toggles the UI.
class AutoRotatingCamera : public Component {
public:
    Ref<CameraManipulation_final01> cam;
    float camRotY = 0, camRotYSpeed = 20;
    float camRotX = 20, camRotXSpeed = 1;
    float camZoom = 50;
    bool uiEnabled = true;
    // Distance change per wheel axis unit.
    static constexpr float kWheelZoomSpeed = -25;

    void MyReset();

protected:
    void start() override;
    void frame() override;
    void onEnable() override { showUi(); }
    void onDisable() override { showUi(); }

private:
    void showUi();
    glm::vec2 actCamRotDuringPlayback{0};
    float actCamZoom = 50;
};

// The main camera's object, looked up once and kept.
namespace CameraManager {
SceneObject* mainCameraTransform();
}

// The rotation of Euler angles (pitch about x, then yaw about the world's up axis), degrees.
glm::quat OrbitRotation(float pitchDegrees, float yawDegrees);

} // namespace zq
