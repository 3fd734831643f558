/*
 * Fades a panel out as a coroutine that yields once per frame.
 */
#include "shell/start/StartFade.h"

#include "platform/scene/Engine.h"
#include "platform/ui/Widget.h"

namespace zq {

Routine FadeOutForGame(Ref<Widget> panel, float seconds) {
    float remaining = seconds;
    while (remaining > 0) {
        co_await Wait::endOfFrame();
        if (panel) panel->setAlpha(remaining / seconds);
        remaining -= static_cast<float>(Engine::deltaTime());
    }
    // The loop stops without writing zero, so the last alpha is set here.
    if (panel) panel->setAlpha(0);
}

} // namespace zq
