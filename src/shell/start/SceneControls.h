#pragma once
// Base of every scene controller: it makes itself the scene's controller when created, and gives tutorial
// scripts a wait that runs at double speed and that a tap can cut short.
#include "platform/scene/Component.h"

namespace zq {

class SceneControls : public Component {
public:
    // The scene's controller goes with its scene: nothing is left to point at it.
    ~SceneControls() override;

    // Tutorial waits last their nominal time divided by this.
    static constexpr float TUTSPEEDUP = 2;
    // Game seconds between two looks at the deadline.
    static constexpr double tutorialPollInterval = 0.1;

    Routine TutorialWaitForSeconds(float seconds);
    void SkipTutWaitForSeconds() { tutorialWaitForSeconds_WhenToContinue = 0; }

    // Real time since start at which the running tutorial wait ends.
    double tutorialWaitForSeconds_WhenToContinue = 0;

protected:
    // Derived controllers that override this call it first.
    void onCreate() override;
};

} // namespace zq
