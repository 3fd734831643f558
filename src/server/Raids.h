#pragma once
// The world's generated opponents hack the players now and then, while they are away: an opponent of similar
// reputation attacks the player's network through the fight referee, by the fight's own rules, and the fight is
// kept settled with its replay, so that the player's security log lists it, its replay plays and revenge works.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/Referee.h"

namespace zq::server {

class CommandList;
struct CommandContext;
class Store;

// When each player was last heard from (a request with the player's session), kept in memory: the server hears a
// game that runs at least every minute (its connection check), so a long silence means the player was away.
class Presence {
public:
    // A request of the player arrived at `now`.
    void heard(int64_t player, int64_t now);
    // When the player left, if the player has come back from an absence since the last time this was asked: 0 when
    // the server has not heard from the player since it started. None while the player has been here all along.
    std::optional<int64_t> takeAbsence(int64_t player);

private:
    std::mutex mutex_;
    std::map<int64_t, int64_t> lastHeard_;
    std::map<int64_t, int64_t> awayFrom_;
};

// A hack worked out before the lock: who attacked whom and when, the header it was played on and the fight.
struct PlannedRaid {
    int64_t attacker = 0, target = 0, at = 0;
    std::optional<int64_t> expectedNextAt; // the stored time of the next hack when it was planned
    std::string served;
    RefereeAttack fight;
};

// Works out, for a player who has come back, the hack that happened while the player was away (none when none is
// due, the player was shielded or is fighting, or there is no referee). Runs the referee: call it outside the lock.
std::optional<PlannedRaid> planRaid(CommandContext& c, int64_t player);
// Keeps a planned hack, unless another request kept the same one meanwhile; sets the time of the next one.
void keepRaid(CommandContext& c, const PlannedRaid& raid);
// Creates the tables of hacks and fights where they are missing (before a reader plans a hack).
void ensureRaidTables(Store& store);
// Sets the time of a player's first hack, once the player is past the tutorials.
void scheduleRaids(CommandContext& c, int64_t player);
// A hack on the player at `at` by an opponent of similar reputation, played now (for the sample account's log).
std::optional<PlannedRaid> playRaidAt(CommandContext& c, int64_t player, int64_t at);

} // namespace zq::server
