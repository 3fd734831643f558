/*
 * Polls Escape in frame() and asks the engine to quit.
 */
#include "shell/input/ExitAppByBackButton.h"

#include "platform/input/Input.h"
#include "platform/scene/Engine.h"

namespace zq {

void ExitAppByBackButton::frame() {
    if (Input::keyDown(Key::Escape)) Engine::quit();
}

} // namespace zq
