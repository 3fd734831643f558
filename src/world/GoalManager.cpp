#include "world/GoalManager.h"

namespace zq {

// No goal instances are held yet, so none can have been finished or progress.
void GoalManager::ShowFinishedGoals() {}
void GoalManager::IncrementGoalOfCategory(GoalCategory, int) {}

} // namespace zq
