#pragma once
// A player's network as the server keeps it, the network text the game reads, and the rules a network must keep.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zq::server {

class GameTables;

struct NetworkNode {
    int64_t id = 0;      // server id, unique over all players
    int typeId = 0;      // server node-type id
    int level = 1;       // raw level: while a build runs, the level being built
    int64_t readyAt = 0; // unix seconds at which the current build ends (or ended)
    int builders = 0;    // builders at work on it
    std::array<int, 3> position{0, 0, 0};
};

struct Network {
    std::vector<NetworkNode> nodes;
    std::vector<std::pair<int, int>> edges; // indexes into nodes

    int coreIndex() const; // -1 without a Core
    int coreLevel() const; // the Core's raw level, 0 without one
};

// Node records and layout: "id,owner,type,level,seconds since built (negative: seconds left),builders;...@
// positions|edges|ids". The layout names the nodes in their list order.
std::string networkText(const Network& net, int64_t ownerId, int64_t now);

// The layout part alone, as the game uploads it.
std::string layoutText(const Network& net);

// The first rule the network breaks, or "" when it keeps all: one Core; every node connected to it and within
// reach of a Connection; at most `maxEdges` edges per node and one Connection neighbour; node counts within the
// Core level's limits; levels that exist and that the Core level allows.
std::string checkNetwork(const Network& net, const GameTables& tables, int maxEdges);

} // namespace zq::server
