#pragma once
// The tutorial scenes A to G: each is the scene it teaches in (the globe, the player's network, a hack) with the
// tutorial's controller in place of the usual one, its pointers and the controls that lead on.
#include "shell/start/SceneType.h"

namespace zq {

void buildTutorialScene(SceneType tutorial);

} // namespace zq
