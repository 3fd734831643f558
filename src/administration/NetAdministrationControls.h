#pragma once
// The controller of the scene in which the player edits their own network.
#include "shell/start/SceneControls.h"

namespace zq {

class NetAdministrationControls : public SceneControls {
public:
    // Shows the player's current balances, experience and builders on the head-up display.
    static void RefreshPlayerInfoIndicators();
};

} // namespace zq
