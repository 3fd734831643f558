#pragma once
// The fifth tutorial, on the world's globe: one message, a pointer at the training mission, and the mission's
// details followed while they are open. Starting the mission from the target panel is the world scene's own
// work and opens the sixth tutorial's fight.
#include "world/NetWorldControls.h"
#include "world/TutorialPhases.h"

namespace zq {

class TutorialEControls : public NetWorldControls, public TutorialPhases {
public:
    TutorialEControls();

    void TutorialAdvance(int toValue = -1);
    void ShowMissionNetDetailsImpl(const std::shared_ptr<Mission>& mission) override;

protected:
    void frame() override;

private:
    Routine TutorialAction(int phase);
};

} // namespace zq
