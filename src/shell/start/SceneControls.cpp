/*
 * Keeps SceneInfo's controller pointer current and runs tutorial waits.
 */
#include "shell/start/SceneControls.h"

#include "platform/scene/Engine.h"
#include "shell/start/SceneInfo.h"

namespace zq {

SceneControls::~SceneControls() {
    // A newer controller may have registered already; its pointer must stay.
    if (SceneInfo::actSceneConstrols == this) SceneInfo::actSceneConstrols = nullptr;
}

void SceneControls::onCreate() {
    SceneInfo::actSceneConstrols = this;
}

Routine SceneControls::TutorialWaitForSeconds(float seconds) {
    // With TUTSPEEDUP at 2, 5 seconds end after 2.5.
    tutorialWaitForSeconds_WhenToContinue = Engine::realtimeSinceStartup() + seconds / TUTSPEEDUP;
    while (Engine::realtimeSinceStartup() < tutorialWaitForSeconds_WhenToContinue)
        co_await Wait::seconds(tutorialPollInterval);
}

} // namespace zq
