#pragma once
// Where each mission of the missions table stands for one player, by the rules the game offers missions by: what
// the player's log says of it, the missions it waits for and those that close it, the level, the highest
// reputation, the Core and the programs it asks for, and the time it waits after the missions before it were
// closed, on the server's clock. A mission is fought, paid and declined only while it is open.
#include <cstdint>

namespace zq::server {

struct CommandContext;

enum class MissionState { Unknown = -1, Opened = 0, Completed = 1, Declined = 2, Reachable = 3, Unreachable = 4 };

// The mission's state for the player now: Unknown for a mission the table lacks.
MissionState missionState(CommandContext& c, int64_t player, int missionId);

} // namespace zq::server
