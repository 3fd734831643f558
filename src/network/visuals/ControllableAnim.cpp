/*
 * Starts a piece by enabling it and notes that it was asked to play.
 */
#include "network/visuals/ControllableAnim.h"

namespace zq {

void ControllableAnim::PlayAnim() {
    playAnimAlreadyCalled = true;
    if (!enabled()) setEnabled(true);
}

} // namespace zq
