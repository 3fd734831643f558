/*
 * Does the arithmetic of a player's economy on a network and purse held in memory, and reads and
 * writes the database rows around it. A purse is loaded, changed through a reference to one of its
 * currencies, and saved back whole. Node figures rest on one timestamp, readyAt: in the future it
 * marks a running build, in the past it is the moment production counts from. Collecting ties
 * these together, as it computes the production, caps it by the storage limit and moves readyAt.
 * Input that cannot be used is refused by throwing CommandError.
 */
#include "server/Administration.h"

#include <SQLiteCpp/Statement.h>
#include <algorithm>
#include <cmath>
#include <map>

#include "core/util/DelimitedText.h"
#include "server/ErrorKind.h"
#include "server/Programs.h"
#include "server/Store.h"
#include "server/tables/GameTables.h"

namespace zq::server {

namespace {
// A Farm's or Mine's production is collected once it reaches this share of the node's capacity.
constexpr double collectableShare = 0.005;
// Being a double, it keeps the fraction of a rate: 1800 an hour becomes 0.5 a second.
constexpr double secondsPerHour = 3600.0;

// Zero, negative and unreadable ids are refused, so an empty result can come only from "@".
std::optional<int64_t> readId(std::string_view field) {
    if (field == "@") return std::nullopt;
    auto id = Delimited::parseLong(field);
    if (!id || *id <= 0) throw CommandError(ErrorKind::Unknown, "a layout id is not a node id");
    return id;
}

int readInt(std::string_view field) {
    auto v = Delimited::parseInt(field);
    if (!v) throw CommandError(ErrorKind::Unknown, "a layout number is not a whole number");
    return *v;
}

// Fields of "a_b_c_" without the empty field after the last "_".
std::vector<std::string_view> entries(std::string_view list) {
    auto parts = Delimited::splitViews(list, '_');
    if (!parts.empty() && parts.back().empty()) parts.pop_back();
    return parts;
}
} // namespace

// Throws for an unknown player, so a purse of default values is never mistaken for a stored one.
Purse Purse::load(Store& store, int64_t playerId) {
    SQLite::Statement q(store.db(), "SELECT gold, bitcoins, credits, experience, builders FROM players WHERE id = ?");
    q.bind(1, playerId);
    if (!q.executeStep()) throw CommandError(ErrorKind::Unknown, "no such player");
    Purse p;
    p.gold = q.getColumn(0).getInt64();
    p.bitcoins = q.getColumn(1).getInt64();
    p.credits = q.getColumn(2).getInt64();
    p.experience = q.getColumn(3).getInt64();
    p.builders = q.getColumn(4).getInt();
    return p;
}

// Writes absolute values, not differences. A change made to these columns between load and save is
// overwritten, so both belong in the same transaction.
void Purse::save(Store& store, int64_t playerId) const {
    SQLite::Statement q(
        store.db(),
        "UPDATE players SET gold = ?, bitcoins = ?, credits = ?, experience = ?, builders = ? WHERE id = ?");
    q.bind(1, gold);
    q.bind(2, bitcoins);
    q.bind(3, credits);
    q.bind(4, experience);
    q.bind(5, builders);
    q.bind(6, playerId);
    q.exec();
}

// Returns a reference into the purse, through which addCapped and charge change the balance in
// place. An unknown currency throws before anything has changed.
int64_t& Purse::amount(int currency) {
    switch (currency) {
    case static_cast<int>(Currency::Gold):
        return gold;
    case static_cast<int>(Currency::Bitcoins):
        return bitcoins;
    case static_cast<int>(Currency::Credits):
        return credits;
    default:
        throw CommandError(ErrorKind::Unknown, "no such currency");
    }
}

// The comparison is strict: a build whose readyAt equals now is already finished.
bool building(const NetworkNode& node, int64_t now) {
    return node.readyAt > now;
}

int effectiveLevel(const NetworkNode& node, int64_t now) {
    return std::max(1, building(node, now) ? node.level - 1 : node.level);
}

// Credits must not be asked for here: any currency but 0 reads the Core's B-coin capacity.
// addCapped deals with credits before it calls this.
int64_t storageLimit(const Network& net, const GameTables& tables, int currency, int64_t now) {
    int64_t limit = 0;
    for (const auto& n : net.nodes) {
        const int level = effectiveLevel(n, now);
        if (n.typeId == NodeId::Core) {
            limit += tables.node(n.typeId).extra(level, currency == 0 ? "capacity_gold" : "capacity_bcoins");
        } else if ((n.typeId == NodeId::Database && currency == 0) ||
                   (n.typeId == NodeId::BitcoinMixer && currency == 1)) {
            // effectiveLevel never goes below 1, so without this check a storage still building
            // its first level would already add the capacity of level 1.
            if (n.level == 1 && building(n, now)) continue;
            limit += tables.node(n.typeId).extra(level, "capacity");
        }
    }
    return limit;
}

void addCapped(Purse& purse, const Network& net, const GameTables& tables, int currency, int64_t amount, int64_t now) {
    int64_t& have = purse.amount(currency);
    if (currency == static_cast<int>(Currency::Credits)) {
        have += amount;
        return;
    }
    const int64_t limit = storageLimit(net, tables, currency, now);
    // With a limit of 1000, adding 100 to 950 gives 1000, while a purse already at 1200 stays at
    // 1200 because the larger of balance and limit is kept.
    have = have + amount <= limit ? have + amount : std::max(have, limit);
}

void charge(Purse& purse, int currency, int64_t amount) {
    int64_t& have = purse.amount(currency);
    if (have < amount) throw CommandError(ErrorKind::InvalidPaymentException, "not enough to pay");
    have -= amount;
}

int buildersInUse(const Network& net, int64_t now) {
    int used = 0;
    // A running build occupies at least one builder, even when the node records none.
    for (const auto& n : net.nodes)
        if (building(n, now)) used += std::max(1, n.builders);
    return used;
}

int64_t shieldSecondsLeft(Store& store, const GameTables& tables, int64_t playerId, int64_t now) {
    SQLite::Statement q(store.db(), "SELECT type, bought_at FROM shields WHERE player_id = ?");
    q.bind(1, playerId);
    if (!q.executeStep()) return 0;
    const int type = q.getColumn(0).getInt();
    const int64_t boughtAt = q.getColumn(1).getInt64();
    // The first field of a record is the shield type and the second its length in hours. A shield
    // of 2 hours bought at 1000 has 1000 + 7200 - 5000 = 3200 seconds left at 5000. An expired
    // shield gives 0, as does a type that the table does not list.
    for (const auto& record : Delimited::split(tables.shieldsText().text, ';')) {
        const auto fields = Delimited::split(record, ',');
        if (fields.size() < 2 || Delimited::parseInt(fields[0]).value_or(0) != type) continue;
        return std::max<int64_t>(0, boughtAt + Delimited::parseLong(fields[1]).value_or(0) * 3600 - now);
    }
    return 0;
}

std::optional<Production> production(const NetworkNode& node, const GameTables& tables, int64_t now) {
    if (node.typeId != NodeId::Farm && node.typeId != NodeId::BitcoinMine) return std::nullopt;
    const NodeTable& t = tables.node(node.typeId);
    const int level = effectiveLevel(node, now);
    Production p;
    p.currency = t.extra(level, "currency_produced");
    p.capacity = t.extra(level, "capacity");
    p.perSecond = t.extra(level, "production_per_h") / secondsPerHour;
    // Zero or negative while a build runs, so a node under construction holds nothing and starts
    // from empty when the build ends.
    const int64_t since = now - node.readyAt;
    // The fraction is cut off: at 0.5 a second, 601 seconds give 300. Time beyond a full node adds
    // nothing.
    p.amount = since <= 0 ? 0 : std::min<int64_t>(p.capacity, static_cast<int64_t>(since * p.perSecond));
    return p;
}

int64_t collect(NetworkNode& node, Purse& purse, const Network& net, const GameTables& tables, int64_t now) {
    auto p = production(node, tables, now);
    // The share alone would let an empty node of capacity 0 pass, hence the separate test for at
    // least 1. A node of capacity 1000 is left alone until it holds 5.
    if (!p || p->amount < 1 || static_cast<double>(p->amount) < p->capacity * collectableShare) return 0;
    // Must be measured before addCapped changes the balance. A purse above its limit has no room,
    // not a negative one.
    const int64_t room = std::max<int64_t>(0, storageLimit(net, tables, p->currency, now) - purse.amount(p->currency));
    const int64_t before = purse.amount(p->currency);
    addCapped(purse, net, tables, p->currency, p->amount, now);
    const int64_t left = std::max<int64_t>(0, p->amount - room);
    // Turns the remainder back into production time. With 900 held, room for 600 and 0.5 a second,
    // 300 are left, so readyAt becomes now - 600 and production again finds 300. When everything
    // fits, readyAt is now.
    node.readyAt = now - (p->perSecond > 0 ? std::llround(static_cast<double>(left) / p->perSecond) : 0);
    return purse.amount(p->currency) - before;
}

void countCollected(Store& store, int64_t playerId, int currency, int64_t amount) {
    // Callers may pass the result of collect directly, since a 0 writes nothing. Currencies other
    // than gold and B-coins are ignored.
    if (amount <= 0) return;
    const bool gold = currency == static_cast<int>(Currency::Gold);
    if (!gold && currency != static_cast<int>(Currency::Bitcoins)) return;
    // The first collection inserts the player's row and later ones add to it, which needs
    // player_id to be unique in the table. Each statement touches one currency and leaves the
    // other total as it is.
    SQLite::Statement q(store.db(), gold ? "INSERT INTO collected_totals(player_id, gold) VALUES(?, ?) ON CONFLICT("
                                           "player_id) DO UPDATE SET gold = gold + excluded.gold"
                                         : "INSERT INTO collected_totals(player_id, bitcoins) VALUES(?, ?) ON "
                                           "CONFLICT(player_id) DO UPDATE SET bitcoins = bitcoins + excluded.bitcoins");
    q.bind(1, playerId);
    q.bind(2, amount);
    q.exec();
}

std::pair<int64_t, int64_t> collectedTotals(Store& store, int64_t playerId) {
    SQLite::Statement q(store.db(), "SELECT gold, bitcoins FROM collected_totals WHERE player_id = ?");
    q.bind(1, playerId);
    // A player who has collected nothing yet has no row, which counts as zero totals.
    if (!q.executeStep()) return {0, 0};
    return {q.getColumn(0).getInt64(), q.getColumn(1).getInt64()};
}

// "0*0*0_5*0*2_|0*1_|17_@_" gives two positions, one edge joining places 0 and 1, and the ids 17
// and none. The pieces are views into the text, but the returned layout holds numbers and does not
// depend on it.
Layout parseLayout(const std::string& text) {
    auto parts = Delimited::splitViews(text, '|');
    if (parts.size() != 3) throw CommandError(ErrorKind::Unknown, "a layout has three parts");
    Layout l;
    for (auto entry : entries(parts[0])) {
        auto xyz = Delimited::splitViews(entry, '*');
        if (xyz.size() != 3) throw CommandError(ErrorKind::Unknown, "a layout position has three numbers");
        l.positions.push_back({readInt(xyz[0]), readInt(xyz[1]), readInt(xyz[2])});
    }
    for (auto entry : entries(parts[1])) {
        auto ab = Delimited::splitViews(entry, '*');
        if (ab.size() != 2) throw CommandError(ErrorKind::Unknown, "a layout edge has two ends");
        l.edges.emplace_back(readInt(ab[0]), readInt(ab[1]));
    }
    for (auto entry : entries(parts[2]))
        l.ids.push_back(readId(entry));
    if (l.ids.size() != l.positions.size()) throw CommandError(ErrorKind::Unknown, "a layout names every node once");
    // Edge ends are places in the lists, not node ids, so they can be checked only once the number
    // of nodes is known. After this they can index positions and ids directly.
    for (auto [a, b] : l.edges)
        if (a < 0 || b < 0 || a == b || a >= static_cast<int>(l.ids.size()) || b >= static_cast<int>(l.ids.size()))
            throw CommandError(ErrorKind::Unknown, "a layout edge names no pair of nodes");
    return l;
}

std::string programRecordsText(Store& store, int64_t playerId, const Network& net, const GameTables& tables,
                               int64_t now) {
    // Evolutions and revivals; an AI program also revives while its node builds.
    std::map<int, int64_t> revival = programTimers(store, playerId, now);
    for (const auto& n : net.nodes) {
        const auto* info = findNodeType(n.typeId);
        if (!info || info->programId == 0) continue;
        // The program is looked up in the table only after count has confirmed that it is there.
        // When a program already has a timer, the longer of the two waits counts.
        if (tables.programs().count(info->programId) &&
            tables.program(info->programId).info->category == ProgramCategory::AI && building(n, now))
            revival[info->programId] = std::max(revival[info->programId], n.readyAt - now);
    }
    SQLite::Statement q(store.db(), "SELECT id, type, level, copies FROM programs WHERE player_id = ? ORDER BY id");
    q.bind(1, playerId);
    std::string text;
    while (q.executeStep()) {
        const int type = q.getColumn(1).getInt();
        const auto r = revival.find(type);
        // The countdown is written negated: a program of type 12 with 90 seconds left ends in
        // ",-90;", and one without a timer in ",0;".
        text += std::to_string(q.getColumn(0).getInt64()) + ",0," + std::to_string(type) + "," +
                std::to_string(q.getColumn(2).getInt()) + "," + std::to_string(q.getColumn(3).getInt()) + "," +
                std::to_string(r == revival.end() ? 0 : -r->second) + ";";
    }
    return text;
}

} // namespace zq::server
