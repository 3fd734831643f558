#include "shell/input/SwitchSceneByTapping.h"

#include "shell/input/TouchTracker.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/NguiWindowManager.h"

namespace zq {

void SwitchSceneByTapping::frame() {
    if (TouchTracker::clickJustOccured) ++tapCount;
    if (tapCount < tapsRequired) return;
    if (hideActiveWindowFirst && NguiWindowManager::SomeWindowVisible()) {
        NguiWindowManager::HideWindow();
        return;
    }
    // Asked every frame from now on; a change under way ignores the repeats.
    SceneInfo::GoToScene(targetScene, true);
}

} // namespace zq
