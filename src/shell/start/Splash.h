#pragma once
// The start scene: brings the server's tables up to date and logs the player in.
#include "shell/start/SceneControls.h"

namespace zq {

class Splash : public SceneControls {
public:
    // Set when the server refused the session; the start scene then tells the player the connection was
    // interrupted.
    static inline bool wrongSessionId = false;
};

} // namespace zq
