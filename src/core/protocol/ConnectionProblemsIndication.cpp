/*
 * Asks each frame whether the front entry of NetRequest's tracked requests has waited too long,
 * switches the children when the answer changes, and moves the alpha towards 1 or 0 by frame time.
 */
#include "core/protocol/ConnectionProblemsIndication.h"

#include <algorithm>

#include "core/protocol/NetRequest.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Widget.h"

namespace zq {

bool ConnectionProblemsIndication::Wanted() {
    const auto& tracked = NetRequest::currentlyActiveRequests;
    if (tracked.empty()) return false;
    // Deadline minus half the timeout: a first try sent at 100 s with 12 s gives 112 - 6, so it
    // shows after 106.
    return Engine::realtimeSinceStartup() > tracked.front().item1 - tracked.front().item2;
}

void ConnectionProblemsIndication::onCreate() {
    switchChildren();
}

void ConnectionProblemsIndication::switchChildren() {
    for (auto& child : children)
        if (SceneObject* o = child.get()) o->setActive(showing);
}

void ConnectionProblemsIndication::frame() {
    bool wanted = Wanted();
    if (wanted != showing) {
        showing = wanted;
        switchChildren();
    }
    float step = fadeSpeed * static_cast<float>(Engine::deltaTime());
    if (showing && alpha_ < 1) alpha_ = std::min(alpha_ + step, 1.0f);
    if (!showing && alpha_ > 0) alpha_ = std::max(alpha_ - step, 0.0f);
    if (Widget* w = alphaControlledWidget.get()) w->setAlpha(alpha_);
}

} // namespace zq
