#include "scenes/SceneList.h"

#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "shell/input/ExitAppByBackButton.h"

namespace zq {
namespace {

void setUpSplash() {
    SceneObject& root = Engine::createObject("Splash");
    root.addComponent<ExitAppByBackButton>();
    Engine::createObject("Main Camera").addComponent<Camera>();
}

} // namespace

void registerScenes() {
    Engine::registerScene(kStartScene, setUpSplash);
}

} // namespace zq
