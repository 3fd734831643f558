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

void addFightCommands(CommandList& list);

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
// The player's readme board as the administration load carries it: escaped posts, or "ok" for an empty board.
std::string readmeSection(Store& store, int64_t player);

} // namespace zq::server
