#pragma once
// The first mission fight, opened from the fifth tutorial. The hack's controller loads, runs, shows and reports
// it (with the progress 7000 after a win and 5000 after a loss); this one adds a hint once the player first
// selects a node, and leads the outcome window's button on to the last tutorial after a win, or back to the
// globe's tutorial after a loss.
#include <string>

#include "fight/NetFightControls.h"

namespace zq {

class TutorialFControls : public NetFightControls {
public:
    // The continue buttons of the mission's outcome windows.
    Ref<Ngui_Universal_DelegateButton> outcomeWindowButton, trainingOutcomeWindowButton;
    bool alreadyShownChatMessage = false;

protected:
    void frame() override;
    void EndFightConfirmedImpl(std::optional<bool>& fightWasWon) override;

private:
    Routine TutorialMessageRoutine();
};

} // namespace zq
