#pragma once
// Hacks: the fight request locks the target, running reports keep the latest take, the outcome or the leave
// settles the fight once and releases the lock, and replays are kept as the game sent them.
namespace zq::server {

class CommandList;

void addFightCommands(CommandList& list);

} // namespace zq::server
