#pragma once
// The controller of the hack scene.
#include "shell/start/SceneControls.h"

namespace zq {

class NetFightControls : public SceneControls {
public:
    // The reputation difference from which a won fight pays only the minimal reward; a server setting.
    static inline int REP_DIFF_FOR_MINIMAL_REP_REWARD = 5000;
};

} // namespace zq
