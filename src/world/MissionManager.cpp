#include "world/MissionManager.h"

namespace zq {

// No mission logs are cached before the missions are loaded.
void MissionManager::InvalidateMissionLogs() {}

} // namespace zq
