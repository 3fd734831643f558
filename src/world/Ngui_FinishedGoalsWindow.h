#pragma once
// The window that shows the daily goals finished since they were last shown; it opens over a closed cover
// during a scene change, which waits until it is closed. Each confirmation shows the next goal; after the last
// the window closes.
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "shell/ui/NguiWindowManager.h"

namespace zq {

class GoalInstance;
class Label;
class Ngui_Universal_DelegateButton;
class Tween;

class Ngui_FinishedGoalsWindow : public NguiWindow {
public:
    Ref<Ngui_Universal_DelegateButton> confirmButton;
    Ref<Label> name, description, reward, rewardLabel;
    // Replayed for each goal shown.
    Ref<Tween> tween;
    // Played once for each goal shown.
    std::string goalFinishedSound;

    // The goals it shows next, handed over by the goal manager.
    static inline std::vector<std::shared_ptr<GoalInstance>> finishedGoals;

    // Shows the next goal a moment later, or closes the window when none is left.
    Routine Next();

protected:
    void onCreate() override;
    void onEnable() override;

private:
    bool stepping_ = false;
};

} // namespace zq
