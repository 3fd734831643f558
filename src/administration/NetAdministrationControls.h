#pragma once
// The controller of the scene in which the player edits their own network.
#include "shell/start/SceneControls.h"

namespace zq {

class NetAdministrationControls : public SceneControls {
public:
    // Visits of the administration scene since the start scene last ran.
    static inline int numTimesAdministrationVisited = 0;
    // Shows the player's current balances, experience and builders on the head-up display.
    static void RefreshPlayerInfoIndicators();
    // Shows the head-up elements that suit the scene's state once no window covers them.
    static void UpdateUIElementsVisibility();
};

} // namespace zq
