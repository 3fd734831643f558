/*
 * Projects the bounds of the object's renderer through the cameras once per frame and hands the
 * owner's callback the answer only when it changes.
 */
#include "devtools/VisibilityWatcher.h"

#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace zq {

bool VisibilityWatcher::Visible(const Drawable& renderer) {
    if (!renderer.activeAndEnabled()) return false;
    Bounds b = renderer.worldBounds();
    for (Camera* camera : Engine::findObjectsOfType<Camera>()) {
        if ((camera->cullingMask() & (1u << renderer.object().layer())) == 0) continue;
        // Starts inverted and outside the 0 to 1 viewport: a lone corner at x = 3 leaves lo.x at
        // 2, still a miss.
        glm::vec3 lo{2}, hi{-2};
        bool inFront = false;
        for (int i = 0; i < 8; ++i) {
            glm::vec3 corner = b.center + b.extents * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
            glm::vec3 v = camera->worldToViewportPoint(corner);
            if (v.z <= 0) continue;
            inFront = true;
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
        if (inFront && hi.x >= 0 && lo.x <= 1 && hi.y >= 0 && lo.y <= 1) return true;
    }
    return false;
}

VisibilityWatcher& VisibilityWatcher::Watch(Component& owner, std::function<void(bool)> changed) {
    auto& w = owner.object().addComponent<VisibilityWatcher>();
    w.owner_ = &owner;
    w.changed_ = std::move(changed);
    return w;
}

void VisibilityWatcher::lateFrame() {
    // A component of its own, so it must remove itself once the owner is gone.
    if (!owner_) {
        destroy();
        return;
    }
    auto* r = object().getComponent<Drawable>();
    int shown = r && Visible(*r) ? 1 : 0;
    // shown_ starts at -1, so the first pass reports even a hidden renderer.
    if (shown == shown_) return;
    shown_ = shown;
    // The copy keeps the function alive if the call destroys this watcher.
    auto changed = changed_;
    if (changed) changed(shown == 1);
}

} // namespace zq
