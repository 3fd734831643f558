/*
 * start() launches a routine that waits for the end of the frame, then enables a non-null target.
 */
#include "shell/input/DelayedComponentActivation.h"

namespace zq {

void DelayedComponentActivation::start() {
    startRoutine(Activate());
}

Routine DelayedComponentActivation::Activate() {
    co_await Wait::endOfFrame();
    if (Component* c = targetComponent.get()) c->setEnabled(true);
}

} // namespace zq
