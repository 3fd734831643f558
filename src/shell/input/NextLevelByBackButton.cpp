/*
 * Escape loads the next scene, wrapping round; the count check comes first because modulo zero is
 * undefined.
 */
#include "shell/input/NextLevelByBackButton.h"

#include "platform/input/Input.h"
#include "platform/scene/Engine.h"

namespace zq {

void NextLevelByBackButton::frame() {
    if (!Input::keyDown(Key::Escape) || Engine::sceneCount() == 0) return;
    Engine::loadScene((Engine::currentSceneIndex() + 1) % Engine::sceneCount());
}

} // namespace zq
