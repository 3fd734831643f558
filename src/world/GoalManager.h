#pragma once
// The player's daily goals.
namespace zq {

class GoalManager {
public:
    // Shows the goals finished since they were last shown, if any; every covered scene change calls it.
    static void ShowFinishedGoals();
};

} // namespace zq
