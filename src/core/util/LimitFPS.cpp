/*
 * Keeps the first limiter across scene loads and publishes its frame rate for others to read.
 */
#include "core/util/LimitFPS.h"

#include "platform/device/Window.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace zq {

namespace {
Ref<LimitFPS> current;
int frameRate = 0;
} // namespace

LimitFPS* LimitFPS::instance() {
    return current.get();
}
int LimitFPS::targetFrameRate() {
    return frameRate;
}

void LimitFPS::onCreate() {
    if (current && current.get() != this) {
        object().destroy();
        return;
    }
    current = Ref<LimitFPS>(this);
    object().root()->keepAcrossLoads();
    loads_ = Engine::sceneLoaded().connect([this](const std::string&) { apply(); });
    apply();
}

void LimitFPS::apply() {
    if (Window::isOpen()) Window::setVsync(false);
    // A changed targetFPS takes effect at the next scene load, when apply runs again.
    frameRate = targetFPS;
}

} // namespace zq
