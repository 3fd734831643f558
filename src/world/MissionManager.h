#pragma once
// The mission table, the player's mission logs and the evaluated state of each mission.
namespace zq {

class MissionManager {
public:
    // Forgets the player's mission logs, so that they are fetched again when next needed; called whenever the
    // player id changes.
    static void InvalidateMissionLogs();
};

} // namespace zq
