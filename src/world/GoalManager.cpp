#include "world/GoalManager.h"

namespace zq {

// No goal instances are held yet, so none can have been finished.
void GoalManager::ShowFinishedGoals() {}

} // namespace zq
