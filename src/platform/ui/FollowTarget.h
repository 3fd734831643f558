#pragma once
// A 3D overlay: keeps its UI object over a scene object as a camera sees it, every late frame, and hides it
// (no drawing, no pointer) while the point is behind the camera.
#include <glm/glm.hpp>

#include "platform/scene/Ref.h"
#include "platform/ui/Widget.h"

namespace zq {

class Camera;

class FollowTarget : public Component {
public:
    void setTarget(SceneObject* target) { target_ = target; }
    SceneObject* target() const { return target_.get(); }
    // The camera to see through; none: the main camera.
    void setCamera(Camera* camera);
    // Added to the target's position in the world, and to the screen point in root units.
    void setWorldOffset(glm::vec3 offset) { worldOffset_ = offset; }
    void setUiOffset(glm::vec2 offset) { uiOffset_ = offset; }
    // The target is in front of the camera (after the last late frame).
    bool onScreen() const { return onScreen_; }
    // Places the object now.
    void follow();
    // Keeps an overlay on its target: upright through the overlay's own FollowTarget when it has one, else at the
    // target's position and turned as the target is.
    static void place(SceneObject& overlay, SceneObject& target);

protected:
    void lateFrame() override { follow(); }

private:
    Ref<SceneObject> target_;
    Ref<Camera> camera_;
    glm::vec3 worldOffset_{0};
    glm::vec2 uiOffset_{0};
    bool onScreen_ = false;
};

} // namespace zq
