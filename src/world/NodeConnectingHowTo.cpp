/*
 * Stretches a looping position tween between two nodes of the network, so that the object it sits
 * on travels from one to the other over the UI. Enabling the component finds or adds the tween,
 * sets its ends and starts it; every late frame then writes the ends again from where the nodes
 * stand on the screen.
 */
#include "world/NodeConnectingHowTo.h"

#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Tween.h"
#include "platform/ui/UiRoot.h"

namespace zq {

namespace {
constexpr float dragSeconds = 1.2f;

// Where a node is seen, in the units of the UI root the pointer is under.
bool uiPoint(const SceneObject& pointer, const NetNode* node, glm::vec3& out) {
    Camera* camera = Camera::main();
    UiRoot* root = pointer.getComponentInParent<UiRoot>();
    if (!node || !camera || !root) return false;
    const glm::vec3 screen = camera->worldToScreenPoint(node->object().position());
    // A point at or behind the near plane has no usable place on the screen.
    if (screen.z <= camera->nearClipPlane()) return false;
    const glm::vec2 ui = root->screenToUi({screen.x, screen.y});
    out = {ui.x, ui.y, pointer.position().z};
    return true;
}
} // namespace

void NodeConnectingHowTo::onEnable() {
    if (!transformTween) {
        auto* tween = object().getComponent<TweenPosition>();
        if (!tween) {
            tween = &object().addComponent<TweenPosition>();
            tween->setDuration(dragSeconds);
            tween->setStyle(Tween::Style::Loop);
        }
        transformTween = Ref<TweenPosition>(tween);
    }
    if (auto* tween = transformTween.get()) {
        tween->worldSpace = true;
        tween->setEnabled(placeEnds());
    }
    Tween::playAll(object());
    // Checked again after playAll, so that a tween without valid ends is left disabled whatever
    // playAll did to it.
    if (auto* tween = transformTween.get(); tween && !placeEnds()) tween->setEnabled(false);
}

void NodeConnectingHowTo::lateFrame() {
    placeEnds();
}

bool NodeConnectingHowTo::placeEnds() {
    auto* tween = transformTween.get();
    if (!tween) return false;
    glm::vec3 a, b;
    // Both points are found before either is written, so a failure leaves the old ends as a pair.
    if (!uiPoint(object(), NetNodeManager::GetFirstNodeOfType(fromType), a) ||
        !uiPoint(object(), NetNodeManager::GetFirstNodeOfType(toType), b))
        return false;
    tween->from = a;
    tween->to = b;
    return true;
}

} // namespace zq
