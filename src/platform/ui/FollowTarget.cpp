/*
 * Projects a target's world position through a camera into root units and moves the widget's
 * object there. The result is recomputed on each follow(), so nothing carries over but the
 * visibility flag.
 */
#include "platform/ui/FollowTarget.h"

#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiRoot.h"

namespace zq {

void FollowTarget::setCamera(Camera* camera) {
    camera_ = camera;
}

void FollowTarget::place(SceneObject& overlay, SceneObject& target) {
    if (auto* follow = overlay.getComponent<FollowTarget>()) {
        overlay.setRotation(glm::quat(1, 0, 0, 0));
        follow->setTarget(&target);
        return;
    }
    overlay.setPosition(target.position());
    overlay.setRotation(target.rotation());
}

void FollowTarget::follow() {
    auto* widget = object().getComponent<Widget>();
    Camera* camera = camera_ ? camera_.get() : Camera::main();
    UiRoot* root = object().getComponentInParent<UiRoot>();
    // Stays false without a target, camera or root, which hides the widget below.
    onScreen_ = false;
    if (target_ && camera && root) {
        glm::vec3 screen = camera->worldToScreenPoint(target_->position() + worldOffset_);
        // Only depth is tested: a point past the screen's sides still counts as on screen. The
        // object keeps its own z.
        if (screen.z > camera->nearClipPlane()) {
            glm::vec2 ui = root->screenToUi({screen.x, screen.y}) + uiOffset_;
            glm::vec3 p = object().position();
            object().setPosition({ui.x, ui.y, p.z});
            onScreen_ = true;
        }
    }
    if (widget) widget->setShown(onScreen_);
}

} // namespace zq
