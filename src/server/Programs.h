#pragma once
// The players' programs on the server: the stock of compiled copies, the compile queue and the compile threads
// of the Compiler node, run on the server's clock. Finished copies are credited before every reply that shows
// the stock.
#include <cstdint>
#include <map>
#include <string>

namespace zq::server {

class CommandList;
class GameTables;
class Store;

// Credits every copy finished by `now` and starts queued copies on idle threads.
void advanceCompileQueue(Store& store, const GameTables& tables, int64_t playerId, int64_t now);

// The reply sections the game reads: program records ("id,0,type,level,copies,-seconds left;"), then the
// queue: the running copies first, one entry each ("type,1,seconds done;"), then one entry per waiting type
// ("type,count,0;").
std::string programRecordsSection(Store& store, int64_t playerId, int64_t now);
std::string compileQueueSection(Store& store, int64_t playerId, int64_t now);

// Seconds left of each running evolution or AI revival, by server program type.
std::map<int, int64_t> programTimers(Store& store, int64_t playerId, int64_t now);
// A time at or before now ends the type's timer.
void setProgramTimer(Store& store, int64_t playerId, int type, int64_t readyAt);

void addProgramCommands(CommandList& list);
// Developing, evolving and finishing programs, and reviving AI programs (one evolution at a time).
void addProgramEvolutionCommands(CommandList& list);

} // namespace zq::server
