#include "shell/start/SceneTransitionEffect.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Widget.h"

namespace zq {

void SceneTransitionEffect::apply() {
    opacity_ = transitionCurve ? transitionCurve(transitionValue_) : transitionValue_;
    if (Widget* w = targetWidget.get()) {
        w->object().setActive(shown_);
        w->setAlpha(opacity_);
        w->setRaycastTarget(shown_);
    }
}

// The cover's panel is anchored over the whole screen: laid out again from its anchors, it takes the UI root's
// current size (the root's width and active height), where a quad of its own would be scaled to it.
void SceneTransitionEffect::Rescale() {
    if (Widget* w = targetWidget.get(); w && w->anchored()) w->updateAnchors();
}

void SceneTransitionEffect::Init() {
    if (inited_) return;
    inited_ = true;
    Rescale();
}

void SceneTransitionEffect::HideSceneInstant() {
    Init();
    Rescale();
    object().setActive(true);
    shown_ = true;
    transitionValue_ = targetTransitionValue_ = 1;
    apply();
}

void SceneTransitionEffect::RevealSceneInstant() {
    Init();
    Rescale();
    object().setActive(true);
    shown_ = false;
    transitionValue_ = targetTransitionValue_ = 0;
    apply();
}

void SceneTransitionEffect::HideScene() {
    Init();
    Rescale();
    object().setActive(true);
    shown_ = true;
    targetTransitionValue_ = 1;
    apply();
    startRoutine(Controlling());
}

void SceneTransitionEffect::RevealScene() {
    Init();
    Rescale();
    object().setActive(true);
    shown_ = transitionValue_ > 0;
    targetTransitionValue_ = 0;
    apply();
    startRoutine(Controlling());
}

Routine SceneTransitionEffect::Controlling() {
    // One routine per cover: a later call only changes the target that the running one follows.
    if (controllingRoutineRunning_) co_return;
    controllingRoutineRunning_ = true;
    for (;;) {
        bool opening = targetTransitionValue_ <= 0;
        if (opening ? transitionValue_ <= 0 : transitionValue_ >= 1) break;
        co_await Wait::nextFrame();
        float step = std::min(static_cast<float>(Engine::deltaTime()), maxStep) / transitionDuration;
        transitionValue_ += targetTransitionValue_ <= 0 ? -step : step;
        apply();
    }
    if (targetTransitionValue_ <= 0) {
        shown_ = false;
        apply();
    }
    controllingRoutineRunning_ = false;
}

} // namespace zq
