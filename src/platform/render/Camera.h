#pragma once
// A view of the scene from its object's position, looking along its forward axis (+z). Cameras draw in the order
// of their depth (equal depths: creation order), each into its viewport rectangle, seeing the layers in its mask.
// Screen points are pixels with the origin at the bottom left of the window.
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/Bounds.h"
#include "platform/render/Canvas.h"
#include "platform/render/Layers.h"
#include "platform/scene/Component.h"

namespace zq {

enum class CameraClear {
    Color, // background colour and depth
    Depth, // keeps what earlier cameras drew, clears depth (previews over the scene)
    Nothing,
};

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    // The enabled camera with the lowest depth; null when there is none.
    static Camera* main();
    // Enabled cameras in drawing order.
    static std::vector<Camera*> allCameras();

    float fieldOfView() const { return fov_; } // vertical, degrees
    void setFieldOfView(float degrees) { fov_ = degrees; }
    bool orthographic() const { return ortho_; }
    void setOrthographic(bool on) { ortho_ = on; }
    float orthographicSize() const { return orthoSize_; } // half the viewport's height in world units
    void setOrthographicSize(float size) { orthoSize_ = size; }
    float nearClipPlane() const { return near_; }
    void setNearClipPlane(float d) { near_ = d; }
    float farClipPlane() const { return far_; }
    void setFarClipPlane(float d) { far_ = d; }

    float depth() const { return depth_; }
    void setDepth(float depth) { depth_ = depth; }
    // Viewport as fractions of the screen (0..1, origin bottom left).
    Rect rect() const { return rect_; }
    void setRect(Rect normalized) { rect_ = normalized; }
    // Viewport in pixels.
    Rect pixelRect() const;
    uint32_t cullingMask() const { return mask_; }
    void setCullingMask(uint32_t mask) { mask_ = mask; }
    CameraClear clearFlags() const { return clear_; }
    void setClearFlags(CameraClear clear) { clear_ = clear; }
    glm::vec4 backgroundColor() const { return background_; }
    void setBackgroundColor(glm::vec4 color) { background_ = color; }
    // Draws after the 2D canvas, over the UI, where it drew something (3D previews inside windows). Overlay
    // cameras draw in their own depth order after every other camera.
    bool overlay() const { return overlay_; }
    void setOverlay(bool on) { overlay_ = on; }
    // Draws the edges of triangles only.
    bool wireframe() const { return wireframe_; }
    void setWireframe(bool on) { wireframe_ = on; }

    float aspect() const;
    glm::mat4 viewMatrix() const; // world to camera
    glm::mat4 projectionMatrix() const;

    // x and y in pixels, z the distance in front of the camera in world units (negative behind it).
    glm::vec3 worldToScreenPoint(glm::vec3 world) const;
    // x and y in 0..1 over the viewport, z as above.
    glm::vec3 worldToViewportPoint(glm::vec3 world) const;
    // The point at distance z in front of the camera under the pixel (x, y).
    glm::vec3 screenToWorldPoint(glm::vec3 screen) const;
    // From the near plane through the pixel.
    Ray screenPointToRay(glm::vec2 screen) const;

private:
    float fov_ = 60, orthoSize_ = 5, near_ = 0.3f, far_ = 1000, depth_ = 0;
    bool ortho_ = false, wireframe_ = false, overlay_ = false;
    Rect rect_{0, 0, 1, 1};
    uint32_t mask_ = Layers::kEverything;
    CameraClear clear_ = CameraClear::Color;
    glm::vec4 background_{0.027f, 0.039f, 0.094f, 1}; // the void
};

} // namespace zq
