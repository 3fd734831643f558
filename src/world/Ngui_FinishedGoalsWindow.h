#pragma once
// The window that shows the daily goals finished since they were last shown; it opens over a closed cover
// during a scene change, which waits until it is closed.
#include <memory>
#include <vector>

#include "shell/ui/NguiWindowManager.h"

namespace zq {

class GoalInstance;

class Ngui_FinishedGoalsWindow : public NguiWindow {
public:
    // The goals it shows next, handed over by the goal manager.
    static inline std::vector<std::shared_ptr<GoalInstance>> finishedGoals;
};

} // namespace zq
