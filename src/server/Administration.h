#pragma once
// The player's own network and purse as the administration scene edits them: storage limits, production, the
// program records that go with AI nodes, and the parsing of the layouts the game uploads.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "server/Network.h"

namespace zq::server {

class GameTables;
class Store;

// The purse and counters of one player, read and written as a whole inside a command.
struct Purse {
    int64_t gold = 0, bitcoins = 0, credits = 0;
    int64_t experience = 0;
    int builders = 1;

    static Purse load(Store& store, int64_t playerId);
    void save(Store& store, int64_t playerId) const;
    int64_t& amount(int currency);
};

// A node's level as the game shows it: one below the raw level while its build runs, at least 1.
int effectiveLevel(const NetworkNode& node, int64_t now);
bool building(const NetworkNode& node, int64_t now);
// The storage limit of gold (0) or B-coins (1): the Core's and every storage's capacity at its current level,
// without a storage still building its first level.
int64_t storageLimit(const Network& net, const GameTables& tables, int currency, int64_t now);
// Adds as the game does: credits without limit; other currencies up to the limit, never taking any away.
void addCapped(Purse& purse, const Network& net, const GameTables& tables, int currency, int64_t amount, int64_t now);
// Takes the amount, or throws InvalidPaymentException when the purse holds less.
void charge(Purse& purse, int currency, int64_t amount);
// Builders at work on the network's running builds.
int buildersInUse(const Network& net, int64_t now);

// Seconds left of the player's shield, 0 when none keeps attackers away now.
int64_t shieldSecondsLeft(Store& store, const GameTables& tables, int64_t playerId, int64_t now);

// What a Farm or B-coin Mine holds now: production since its build time, up to its capacity.
struct Production {
    int currency = 0;
    int64_t amount = 0;
    int capacity = 0;
    double perSecond = 0;
};
std::optional<Production> production(const NetworkNode& node, const GameTables& tables, int64_t now);
// Moves what fits into the purse; what does not fit stays in the node as production time. Returns what went into
// the purse: 0 when the node produces nothing or holds less than the share of its capacity the game collects.
int64_t collect(NetworkNode& node, Purse& purse, const Network& net, const GameTables& tables, int64_t now);
// Adds to the player's all-time total of a currency collected from their own production.
void countCollected(Store& store, int64_t playerId, int currency, int64_t amount);
// The all-time totals of gold and B-coins collected from the player's own production.
std::pair<int64_t, int64_t> collectedTotals(Store& store, int64_t playerId);

// A layout text: positions, edges by place, and per place a server id or "@" for a node not yet stored.
struct Layout {
    std::vector<std::array<int, 3>> positions;
    std::vector<std::pair<int, int>> edges;
    std::vector<std::optional<int64_t>> ids;
};
// Throws CommandError for a text that is not a layout.
Layout parseLayout(const std::string& text);

// The player's program records ("id,0,type,level,copies,-countdown;" each); an AI program's countdown is the
// revival that runs while its node builds.
std::string programRecordsText(Store& store, int64_t playerId, const Network& net, const GameTables& tables,
                               int64_t now);

} // namespace zq::server
