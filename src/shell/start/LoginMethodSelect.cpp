/*
 * Ties each of the two buttons that is present to the loading of its scene; an unset button is
 * skipped.
 */
#include "shell/start/LoginMethodSelect.h"

#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"

namespace zq {

void LoginMethodSelect::start() {
    if (existingAccountButton)
        existingClick_ = existingAccountButton->clicked().connect([] { Engine::loadScene(existingAccountScene); });
    if (newAccountButton) newClick_ = newAccountButton->clicked().connect([] { Engine::loadScene(newAccountScene); });
}

} // namespace zq
