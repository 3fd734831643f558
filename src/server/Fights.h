#pragma once
// Hacks: the fight request locks the target, running reports keep the latest take, the outcome or the leave
// settles the fight once and releases the lock, and replays are kept as the game sent them.
#include <cstdint>
#include <string>

namespace zq::server {

class CommandList;
struct CommandContext;
class GameTables;
class Store;
struct RefereeAttack;

void addFightCommands(CommandList& list);
// Makes the fights' tables when the world opens, with the running totals of every player's settled fights.
void prepareFightTables(Store& store);
// Creates the fights' tables where they are missing (a reader cannot).
void ensureFightTables(Store& store);

// Settles, each from its last running report as a leave would, the fights of a player that no game will end any
// more: every hack on or by the player whose lock has run out, and with `signedInAnew` every open hack of the
// player's own (a sign-in ends the session of the game that fought it: that game quit, was killed or was cut off).
void settleLeftFights(CommandContext& c, int64_t player, bool signedInAnew);
// The console's records of a player's newest settled fights, as the administration load carries them: ";"
// records of 19 "," fields, newest first.
std::string consoleFightRecords(Store& store, const GameTables& tables, int64_t player);
// A player's settled hacks (test hacks aside): won when any objective was completed, as the console tells them,
// and what the won and lost hacks took from their targets.
struct FightTotals {
    int64_t hacksWon = 0, hacksLost = 0, defencesWon = 0, defencesLost = 0;
    int64_t goldLooted = 0, bitcoinsLooted = 0;
};
FightTotals fightTotals(Store& store, int64_t player);
// The fight reply a fight request of `attacker` on `target` would get now (its five sections, without the readme),
// with the attacker's program records given.
std::string fightReplyFor(CommandContext& c, int64_t target, int64_t attacker, const std::string& attackerPrograms);
// The replay header of a fight reply: its five sections, the player records as a replay keeps them.
std::string replayHeaderOf(const std::string& reply);
// Keeps a fight that was played elsewhere (a generated opponent's, by the referee) at `at`, settled by its figures
// as any fight is, with its replay; returns its id.
int64_t keepPlayedFight(CommandContext& c, int64_t attacker, int64_t target, int64_t at, const std::string& served,
                        const RefereeAttack& fight);
// Whether the player takes part in a fight that runs now.
bool inRunningFight(Store& store, int64_t player, int64_t now);
// The player's readme board as the administration load carries it: escaped posts, or "ok" for an empty board.
std::string readmeSection(Store& store, int64_t player);

} // namespace zq::server
