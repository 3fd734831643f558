#pragma once
// The world's other players: generated once, with a database, so that there is always someone to hack at every
// level and in many countries.
#include <cstdint>
#include <string>
#include <vector>

#include "server/Network.h"
#include "server/tables/Catalog.h"

namespace zq::server {

class GameTables;

struct Opponent {
    std::string name;
    int country = 0;
    int longitudeX1000 = 0, latitudeX1000 = 0; // degrees x 1000
    int64_t experience = 0;
    int reputation = 0;
    int gold = 0, bitcoins = 0;
    int skin = 0; // background id x 100 + node skin id
    Network network;
};

// One step of splitmix64: the bits of x spread over the result, the same on every platform. Small deterministic
// choices (a day's bonuses, the background hacks) derive from it, so that they stay put between requests.
uint64_t splitMix(uint64_t x);

// The same seed always gives the same opponents. Node ids are left 0 for the store to assign; build times are
// relative to `now`.
std::vector<Opponent> generateOpponents(const GameTables& tables, int count, uint64_t seed, int64_t now);

// A valid network at a Core level holding the given types first (as far as the level allows), then a random mix.
Network generateNetwork(const GameTables& tables, int coreLevel, const std::vector<int>& firstTypes, uint64_t seed,
                        int64_t now);

// Most edges a node may have; the game's node types allow at least this many.
constexpr int maxNodeEdges = 3;
// The edges a generated node of a type may have, within what the game's node records allow: a Connection hangs on
// one node.
constexpr int edgeSlots(int typeId) {
    return typeId == NodeId::Connection ? 1 : maxNodeEdges;
}

} // namespace zq::server
