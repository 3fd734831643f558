// The administration scene's commands: the load of the player's whole state, building, upgrading, finishing,
// cancelling and removing nodes, edge uploads, builders, collection, storage filling, shields and statistics.
// Every edit checks what the game checked before it sent it; a refused edit changes nothing.
#include <SQLiteCpp/Statement.h>
#include <algorithm>
#include <any>
#include <ctime>
#include <fmt/format.h>
#include <map>
#include <set>

#include "core/state/EconomyUtils.h"
#include "core/util/DelimitedText.h"
#include "server/Accounts.h"
#include "server/Administration.h"
#include "server/Fights.h"
#include "server/Opponents.h"
#include "server/Programs.h"
#include "server/Raids.h"
#include "server/Store.h"
#include "server/Wire.h"
#include "server/commands/Command.h"
#include "server/tables/GameTables.h"

namespace zq::server {

namespace {
// The game prices a wait on its own clock, which may run a little ahead of the server's.
constexpr int64_t clockDriftSeconds = 10;
// A build with this little left can no longer be cancelled.
constexpr int64_t minCancelSeconds = 5;
// Shield types run from 1 to this count, and buyShield takes type N from the table's row N - 1.
constexpr int shieldCount = 3;
// Most edges the game lets a node have.
constexpr int maxEdges = maxNodeEdges + 1;

using Delimited::split;

// A loaded copy of the player's whole network plus the place of the node a request names. Edits
// through node() change only this copy and last once saveNetwork writes `net` back. The index
// holds as long as nothing before it is erased from net.nodes.
struct Node {
    Network net;
    size_t index = 0;
    NetworkNode& node() { return net.nodes[index]; }
    const NodeTable* table = nullptr;
};

// Searches only the network of `player`, which makes this the ownership check too: the id of
// another player's node ends in the same refusal as an id that does not exist.
Node ownNode(CommandContext& c, int64_t player, const std::string& parameter) {
    Node n;
    n.net = c.store.loadNetwork(player);
    const int64_t id = c.request.integer(parameter);
    for (size_t i = 0; i < n.net.nodes.size(); ++i)
        if (n.net.nodes[i].id == id) {
            n.index = i;
            n.table = &c.tables.node(n.net.nodes[i].typeId);
            return n;
        }
    throw CommandError(ErrorKind::Unknown, "no such node of this player");
}

// Levels count from 1 while the rows count from 0, so level 1 is levels[0]. Levels outside the
// table are refused before the cast to size_t, where a 0 would wrap to a huge index.
const NodeLevel& levelRow(const NodeTable& t, int level) {
    if (level < 1 || level > static_cast<int>(t.levels.size())) throw CommandError(ErrorKind::Unknown, "no such level");
    return t.levels[static_cast<size_t>(level - 1)];
}

bool isAiNode(int typeId) {
    return typeId == NodeId::AIOffensive || typeId == NodeId::AIDefensive || typeId == NodeId::AIStealth;
}

// 0 stands for "no program"; callers test for it before they touch the programs table.
int programOf(int nodeTypeId) {
    const auto* info = findNodeType(nodeTypeId);
    return info ? info->programId : 0;
}

// Inserts the program or overwrites its level, with copies at 1 either way. Creating, upgrading
// and cancelling an AI node call this so that the program's level follows the node's.
void setProgramLevel(CommandContext& c, int64_t player, int programType, int level) {
    SQLite::Statement q(c.store.db(), "INSERT INTO programs(player_id, type, level, copies) VALUES(?, ?, ?, 1) "
                                      "ON CONFLICT(player_id, type) DO UPDATE SET level = excluded.level, copies = 1");
    q.bind(1, player);
    q.bind(2, programType);
    q.bind(3, level);
    q.exec();
}

// Replies to edits of AI nodes carry the program records and the (here always empty) compile queue.
std::string editReply(CommandContext& c, int64_t player, const Network& net, int typeId, std::string head) {
    // Other node types get the bare head. The records are built from the store, so callers save
    // the network and the program's level before they ask for the reply.
    if (!isAiNode(typeId)) return head;
    return head + "@" + programRecordsText(c.store, player, net, c.tables, c.now) + "@";
}

// Builders are not reserved anywhere: the number in use is worked out from the network's nodes at
// `now` and compared with the number the player owns.
void requireFreeBuilder(const Network& net, const Purse& purse, int64_t now) {
    if (buildersInUse(net, now) >= purse.builders) throw CommandError(ErrorKind::Unknown, "no free builder");
}

// checkNetwork answers with an empty text for a valid network; otherwise its text becomes the
// refusal's message. Callers run this on the edited copy before saving it.
void requireValid(const Network& net, const GameTables& tables) {
    const std::string broken = checkNetwork(net, tables, maxEdges);
    if (!broken.empty()) throw CommandError(ErrorKind::Unknown, broken);
}

// The next level's prerequisite: for the Core the Connection nodes, for the others the Core's current level.
void requireUpgradable(const Node& n, int64_t now, const GameTables& tables) {
    const NetworkNode& node = n.net.nodes[n.index];
    // Without this a second upgrade could start during the first: the level is raised when a build
    // starts, not when it ends.
    if (building(node, now)) throw CommandError(ErrorKind::Unknown, "the node is building");
    // Also guarantees that the row for level + 1 exists, which the lines below and upgrade() read.
    if (node.level >= static_cast<int>(n.table->levels.size()))
        throw CommandError(ErrorKind::Unknown, "no higher level");
    const int needed = levelRow(*n.table, node.level + 1).prerequisite;
    if (node.typeId == NodeId::Core) {
        int connections = 0;
        for (const auto& m : n.net.nodes)
            connections += m.typeId == NodeId::Connection;
        if (connections < needed) throw CommandError(ErrorKind::Unknown, "more Connection nodes needed");
    } else {
        // A network without a Core gives a negative index and is refused. The Core's level is
        // asked for at `now`, because its stored level already counts a level that is still being
        // built.
        const int core = n.net.coreIndex();
        if (core < 0 || effectiveLevel(n.net.nodes[static_cast<size_t>(core)], now) < needed)
            throw CommandError(ErrorKind::Unknown, "the Core level is too low");
    }
    (void)tables;
}

// Positions and edges of a layout onto the nodes it names; "@" is the node `fresh`, if any.
void applyLayout(Network& net, const Layout& layout, const NetworkNode* fresh, bool requireAll) {
    // Works in three steps: match the layout's places to node indexes and move those nodes, check
    // that nothing required is absent, then rebuild the edge list. It edits the caller's copy as
    // it goes, so a throw halfway leaves that copy half changed; callers must save only after it
    // returns.
    std::map<int64_t, int> byId;
    for (size_t i = 0; i < net.nodes.size(); ++i)
        byId[net.nodes[i].id] = static_cast<int>(i);
    // Maps a place in the layout to an index in net.nodes, with -1 for a place whose node is gone.
    // The layout's edges refer to places, so they need this translation.
    std::vector<int> place(layout.ids.size(), -1);
    // Holds the node indexes the layout has named so far, plus the marker -2 once the new node has
    // been placed. Real indexes are never negative, so the marker cannot clash with one.
    std::set<int> named;
    for (size_t p = 0; p < layout.ids.size(); ++p) {
        const auto& id = layout.ids[p];
        int index = -1;
        if (!id) {
            // An entry without an id is the new node. It is refused when the caller offers none,
            // or when a second such entry turns up.
            if (!fresh || named.count(-2)) throw CommandError(ErrorKind::Unknown, "the layout names an unknown node");
            // Appending keeps the indexes in byId valid and leaves the new node last, where
            // createNode looks for its id.
            net.nodes.push_back(*fresh);
            index = static_cast<int>(net.nodes.size()) - 1;
            named.insert(-2);
        } else if (auto it = byId.find(*id); it != byId.end()) {
            index = it->second;
        } else if (requireAll) {
            throw CommandError(ErrorKind::Unknown, "the layout names an unknown node");
        }
        if (index < 0) continue; // a node removed since this layout was written
        // insert reports false for an index that is already there, so one node cannot be given two
        // positions.
        if (!named.insert(index).second) throw CommandError(ErrorKind::Unknown, "the layout names a node twice");
        place[p] = index;
        net.nodes[static_cast<size_t>(index)].position = layout.positions[p];
    }
    if (fresh && !named.count(-2)) throw CommandError(ErrorKind::Unknown, "the layout lacks the new node");
    if (requireAll)
        for (size_t i = 0; i < net.nodes.size(); ++i)
            if (!named.count(static_cast<int>(i))) throw CommandError(ErrorKind::Unknown, "the layout lacks a node");
    // A node the layout does not know (made after it was written) keeps its edges.
    std::vector<std::pair<int, int>> edges;
    // An edge is carried over when at least one end is unknown to the layout. Edges between two
    // named nodes are dropped here, since the layout alone decides about those.
    for (auto [a, b] : net.edges)
        if (!named.count(a) || !named.count(b)) edges.emplace_back(a, b);
    std::set<std::pair<int, int>> seen(edges.begin(), edges.end());
    for (auto [pa, pb] : layout.edges) {
        const int a = place[static_cast<size_t>(pa)], b = place[static_cast<size_t>(pb)];
        // An edge to a node that has been removed goes with it.
        if (a < 0 || b < 0) continue;
        // Puts the smaller index first, so that 3-1 and 1-3 count as the same edge and are stored
        // once. The edges carried over above cannot collide with these, since they have an end the
        // layout does not name.
        const auto e = std::minmax(a, b);
        if (seen.insert({e.first, e.second}).second) edges.emplace_back(e.first, e.second);
    }
    net.edges = std::move(edges);
}

std::string serverTime(int64_t now) {
    const std::time_t t = static_cast<std::time_t>(now);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

// Records of a downloadable table, each split into fields.
std::vector<std::vector<std::string>> tableRecords(const std::string& text) {
    std::vector<std::vector<std::string>> records;
    // Empty pieces, such as the one after a closing ";", are dropped. buyBuilder relies on this,
    // as it takes the number of records as the number of builders on sale.
    for (const auto& r : split(text, ';'))
        if (!r.empty()) records.push_back(split(r, ','));
    return records;
}

// A field that is not a number reads as 0, while a record too short for the index throws
// std::out_of_range.
int64_t field(const std::vector<std::string>& record, size_t index) {
    return Delimited::parseLong(record.at(index)).value_or(0);
}

// Only the type and the moment of purchase are kept. When the shield and its cooldown end is
// worked out from the hours in the shields table, fields 1 and 2, both counted from boughtAt.
struct Shield {
    int type = 0;
    int64_t boughtAt = 0;
};

// Returns the last shield bought even when it and its cooldown are long over; callers compare the
// times themselves.
std::optional<Shield> loadShield(CommandContext& c, int64_t player) {
    SQLite::Statement q(c.store.db(), "SELECT type, bought_at FROM shields WHERE player_id = ?");
    q.bind(1, player);
    if (!q.executeStep()) return std::nullopt;
    return Shield{q.getColumn(0).getInt(), q.getColumn(1).getInt64()};
}

// A player who comes back may find that an opponent hacked the network meanwhile: the hack is played before the
// lock (see prepareLoad) and kept here.
std::any prepareLoad(CommandContext& c) {
    // Planning a hack is optional to a load: a failure is logged and gives an empty result, so the
    // load still goes ahead without a hack.
    try {
        const int64_t player = c.player();
        // Viewing another player's state plans no hack on anyone.
        if (c.request.integer("id_player") != player) return {};
        if (auto raid = planRaid(c, player)) return *raid;
    } catch (const std::exception& e) {
        if (c.log) c.log(std::string("no hack planned: ") + e.what());
    }
    return {};
}

// A developer may load any player's state, to view it.
std::string loadReply(CommandContext& c) {
    const int64_t player = c.ownOrViewedPlayer("id_player");
    // The pointer form of any_cast gives null for an empty result instead of throwing. The target
    // is compared as well, so a plan is kept only in the load of the player it was made for.
    if (const auto* raid = std::any_cast<PlannedRaid>(&c.prepared); raid && raid->target == player) keepRaid(c, *raid);
    if (player == c.player()) scheduleRaids(c, player);
    // Before the purse is read: a hack whose lock ran out pays what its running reports said.
    settleLeftFights(c, player, false);
    SQLite::Statement q(c.store.db(), "SELECT name, gold, bitcoins, credits, experience, reputation, builders, hq_x, "
                                      "hq_y, country, skin, max_reputation FROM players WHERE id = ?");
    q.bind(1, player);
    if (!q.executeStep()) throw CommandError(ErrorKind::Unknown, "no such player");
    const int reputation = q.getColumn(5).getInt();
    const std::string record =
        fmt::format("{},{},{},{},{},{},0,0,0,{},{},{},{},{},{}", player, escapeValue(q.getColumn(0).getString()),
                    q.getColumn(1).getInt64(), q.getColumn(2).getInt64(), q.getColumn(3).getInt64(),
                    q.getColumn(4).getInt64(), reputation, q.getColumn(6).getInt(), q.getColumn(7).getInt(),
                    q.getColumn(8).getInt(), q.getColumn(9).getInt(), q.getColumn(10).getInt());
    // The stored maximum is raised to the current reputation if it lies below, so the reply never
    // shows a maximum under the present value.
    const int maxReputation = std::max(reputation, q.getColumn(11).getInt());

    const Network net = c.store.loadNetwork(player);
    // Stands for no shield at all, and also for one whose cooldown is over.
    std::string shield = "0,0";
    if (auto s = loadShield(c, player)) {
        for (const auto& r : tableRecords(c.tables.shieldsText().text))
            if (field(r, 0) == s->type) {
                // The reply carries the seconds until the shield ends, which turn negative while
                // only the cooldown is left. With 12 hours of shield and 36 of cooldown, 20 hours
                // after the purchase the value is (12 - 20) * 3600 = -28800; from hour 36 on the
                // section is "0,0".
                const int64_t cooldownEnd = s->boughtAt + field(r, 2) * 3600;
                if (cooldownEnd > c.now)
                    shield = fmt::format("{},{}", s->type, s->boughtAt + field(r, 1) * 3600 - c.now);
            }
    }
    // The rank follows the reputation; the percentile is the share of players ranked above.
    int rank = 1;
    // The last row whose threshold is reached wins, so this needs the rows in rising order of
    // reputation. With thresholds 0, 100 and 300, a reputation of 150 ends on the second row.
    for (const auto& r : tableRecords(c.tables.ranksText().text))
        if (reputation >= field(r, 1)) rank = static_cast<int>(field(r, 0));
    SQLite::Statement above(c.store.db(), "SELECT COUNT(*), (SELECT COUNT(*) FROM players) FROM players WHERE "
                                          "reputation > ?");
    above.bind(1, reputation);
    above.executeStep();
    // At least 1, so the division below cannot be by zero. The share is rounded to one decimal: 1
    // player above out of 3 gives 333.3, rounded to 333, then 33.3.
    const double total = std::max(1, above.getColumn(1).getInt());
    const std::string percentile =
        Delimited::formatDouble(std::round(1000.0 * above.getColumn(0).getInt() / total) / 10.0);

    // Copies finished since the last request are in the stock before it is shown.
    advanceCompileQueue(c.store, c.tables, player, c.now);
    // The game finds the sections by position, so the count and the indexes are fixed. Sections
    // not set below, 5 and 14, stay empty but still take their place between the "@" signs.
    std::vector<std::string> s(17);
    s[0] = networkText(net, player, c.now);
    // Only the part of the network's text before its first "@" belongs in this section; the rest
    // would shift the sections after it. A text without "@" stays whole.
    s[0] = s[0].substr(0, s[0].find('@'));
    s[1] = layoutText(net);
    s[2] = record;
    s[3] = programRecordsText(c.store, player, net, c.tables, c.now);
    s[4] = compileQueueSection(c.store, player, c.now);
    s[6] = boughtSkinsText(c, player);
    s[7] = std::to_string(maxReputation);
    s[8] = shield;
    s[9] = consoleFightRecords(c.store, c.tables, player);
    s[10] = serverTime(c.now);
    s[11] = readmeSection(c.store, player);
    s[12] = "0,0,0";
    s[13] = fmt::format("{},{}", rank, percentile);
    s[16] = pushTokensText(c, player);
    s[15] = specialOffersText(c, player);
    std::string reply;
    // The separator goes before each section but the first, so the reply does not end with an
    // extra "@".
    for (size_t i = 0; i < s.size(); ++i)
        reply += (i ? "@" : "") + s[i];
    return reply;
}

// Checks the type, the free builder and the new layout on a copy of the network, then charges the
// price, and only then writes the purse and the network.
std::string createNode(CommandContext& c) {
    const int64_t player = c.ownPlayer("id_player");
    const int typeId = c.request.integer32("id_node");
    const auto it = c.tables.nodes().find(typeId);
    if (it == c.tables.nodes().end() || typeId == NodeId::Core)
        throw CommandError(ErrorKind::Unknown, "no such node type to build");
    const NodeTable& t = it->second;
    Network net = c.store.loadNetwork(player);
    Purse purse = Purse::load(c.store, player);
    requireFreeBuilder(net, purse, c.now);
    const NodeLevel& first = levelRow(t, 1);
    NetworkNode fresh;
    fresh.typeId = typeId;
    fresh.level = 1;
    // A type with no build time is ready at once and takes no builder; otherwise one builder works
    // on it until readyAt.
    fresh.readyAt = c.now + first.buildTimeSeconds;
    fresh.builders = first.buildTimeSeconds > 0 ? 1 : 0;
    // The layout must name each node the player has and hold one entry for the new one, so a
    // layout written from an outdated view of the network is refused.
    applyLayout(net, parseLayout(c.request.text("net")), &fresh, true);
    requireValid(net, c.tables);
    charge(purse, first.currency, first.price);
    purse.experience += first.experience;
    purse.save(c.store, player);
    // Saving gives the new node its id and writes it back into `net`. The reply below reads that
    // id from the last node, so it has to come after this call.
    c.store.saveNetwork(player, net);
    if (const int program = programOf(typeId); isAiNode(typeId) && program) setProgramLevel(c, player, program, 1);
    return editReply(c, player, net, typeId, std::to_string(net.nodes.back().id));
}

// Both upgrades: the node collects what it produced, then pays the next level's price.
std::string upgrade(CommandContext& c, int64_t player, Node& n, bool instant) {
    Purse purse = Purse::load(c.store, player);
    // Runs before anything is collected or charged, and makes sure the row of the next level
    // exists.
    requireUpgradable(n, c.now, c.tables);
    if (!instant) requireFreeBuilder(n.net, purse, c.now);
    // Collecting comes first for two reasons: the node still has its old level and ready time
    // here, and what it yields lands in the purse in time to help pay for the upgrade. `produced`
    // is empty for a node that produces nothing, and then nothing is counted in the statistics.
    const auto produced = production(n.node(), c.tables, c.now);
    if (const int64_t got = collect(n.node(), purse, n.net, c.tables, c.now); got > 0 && produced)
        countCollected(c.store, player, produced->currency, got);
    const NodeLevel& next = levelRow(*n.table, n.node().level + 1);
    charge(purse, next.currency, next.price);
    if (instant) {
        // An instant upgrade costs the level's normal price and, on top of it, credits for the
        // whole build time. It needs no builder, which is why the check for a free one is skipped.
        charge(purse, static_cast<int>(Currency::Credits),
               EconomyUtils::RemainingTimeToCredits(static_cast<float>(next.buildTimeSeconds)));
        n.node().readyAt = c.now;
        n.node().builders = 0;
    } else {
        purse.experience += next.experience;
        n.node().readyAt = c.now + next.buildTimeSeconds;
        n.node().builders = next.buildTimeSeconds > 0 ? 1 : 0;
    }
    // The level goes up at the start of the build, and readyAt tells whether it is finished.
    // cancelNode relies on this when it takes the level back.
    ++n.node().level;
    purse.save(c.store, player);
    c.store.saveNetwork(player, n.net);
    if (const int program = programOf(n.node().typeId); isAiNode(n.node().typeId) && program)
        setProgramLevel(c, player, program, n.node().level);
    return editReply(c, player, n.net, n.node().typeId, "ok");
}

std::string upgradeNode(CommandContext& c) {
    const int64_t player = c.player();
    Node n = ownNode(c, player, "id");
    return upgrade(c, player, n, false);
}

// Takes the player from the caller, which has already settled whose account the request is about.
// A negative phase is refused.
std::string setTutorial(CommandContext& c, int64_t player) {
    const int phase = c.request.integer32("tutorial");
    if (phase < 0) throw CommandError(ErrorKind::Unknown, "no such tutorial phase");
    setTutorialProgress(c.store, player, phase);
    return "ok";
}

std::string tutorialUpgradeNode(CommandContext& c) {
    const int64_t player = c.ownPlayer("id_player");
    Node n = ownNode(c, player, "id_node");
    // The progress is stored after the upgrade, so a refused upgrade does not advance the
    // tutorial. A refused phase throws in turn, and the transaction takes the upgrade back with
    // it.
    std::string reply = upgrade(c, player, n, false);
    setTutorial(c, player);
    return reply;
}

std::string instantUpgradeNode(CommandContext& c) {
    const int64_t player = c.player();
    Node n = ownNode(c, player, "id");
    return upgrade(c, player, n, true);
}

std::string finishNode(CommandContext& c) {
    const int64_t player = c.player();
    Node n = ownNode(c, player, "id");
    if (!building(n.node(), c.now)) throw CommandError(ErrorKind::Unknown, "the node is not building");
    Purse purse = Purse::load(c.store, player);
    // Takes the allowed clock difference off the wait, so a game whose clock runs ahead is not
    // charged more than it showed. Waits of 10 seconds or less come to 0.
    const int64_t left = std::max<int64_t>(0, n.node().readyAt - c.now - clockDriftSeconds);
    // The price follows the work left, not the time: setBuilders shortens the wait as builders are
    // added, so the time is multiplied by their number. With 70 seconds left and 2 builders, 60 *
    // 2 = 120 seconds are priced.
    charge(purse, static_cast<int>(Currency::Credits),
           EconomyUtils::RemainingTimeToCredits(static_cast<float>(left * std::max(1, n.node().builders))));
    n.node().readyAt = c.now;
    n.node().builders = 0;
    purse.save(c.store, player);
    c.store.saveNetwork(player, n.net);
    return editReply(c, player, n.net, n.node().typeId, "ok");
}

std::string cancelNode(CommandContext& c) {
    const int64_t player = c.player();
    Node n = ownNode(c, player, "id");
    // A reference into n.net, so the changes below are already in the network that addCapped and
    // saveNetwork receive.
    NetworkNode& node = n.node();
    if (!building(node, c.now) || node.level < 2 || node.readyAt - c.now + clockDriftSeconds < minCancelSeconds)
        throw CommandError(ErrorKind::Unknown, "the build cannot be cancelled");
    Purse purse = Purse::load(c.store, player);
    // The node's level is the one being built, so this row holds the price and the experience of
    // the upgrade that is cancelled. Below level 2 there is no earlier level to return to, hence
    // the refusal above.
    const NodeLevel& cancelled = levelRow(*n.table, node.level);
    purse.experience -= cancelled.experience;
    node.readyAt = c.now;
    node.builders = 0;
    --node.level;
    // Half the price comes back, rounded down: 101 returns 50. The level is lowered first, so the
    // refund is worked out against the network as it stands after the cancelling.
    addCapped(purse, n.net, c.tables, cancelled.currency, cancelled.price / 2, c.now);
    purse.save(c.store, player);
    c.store.saveNetwork(player, n.net);
    if (const int program = programOf(node.typeId); isAiNode(node.typeId) && program)
        setProgramLevel(c, player, program, node.level);
    return editReply(c, player, n.net, node.typeId, "ok");
}

std::string deleteNode(CommandContext& c) {
    const int64_t player = c.ownPlayer("id_player");
    Node n = ownNode(c, player, "id");
    // A copy, not a reference: the node is erased from the vector below, yet its type and level
    // are still needed afterwards.
    const NetworkNode gone = n.node();
    if (gone.typeId == NodeId::Core) throw CommandError(ErrorKind::Unknown, "the Core cannot be removed");
    Purse purse = Purse::load(c.store, player);
    for (int l = 1; l <= gone.level; ++l)
        purse.experience -= levelRow(*n.table, l).experience;
    Network& net = n.net;
    std::vector<std::pair<int, int>> edges;
    const int removed = static_cast<int>(n.index);
    // Edges of the removed node are dropped, and indexes above it move down by one to match the
    // erase below. With node 2 removed, edge 2-3 disappears and 1-4 becomes 1-3.
    for (auto [a, b] : net.edges)
        if (a != removed && b != removed) edges.emplace_back(a > removed ? a - 1 : a, b > removed ? b - 1 : b);
    net.nodes.erase(net.nodes.begin() + removed);
    net.edges = std::move(edges);
    // Comes after the removal, so a layout that still names the removed node has that entry
    // skipped. Nodes the layout does not mention keep their position and edges.
    applyLayout(net, parseLayout(c.request.text("net")), nullptr, false);
    requireValid(net, c.tables);
    const NodeLevel& last = levelRow(*n.table, gone.level);
    // Refunds half the price of the last level alone, not of the levels before it. `net` no longer
    // holds the node here, so its own storage does not count for the cap.
    addCapped(purse, net, c.tables, last.currency, last.price / 2, c.now);
    purse.save(c.store, player);
    c.store.saveNetwork(player, net);
    if (isAiNode(gone.typeId)) {
        bool another = false;
        for (const auto& m : net.nodes)
            another |= m.typeId == gone.typeId;
        // The program belongs to the node type, not to one node, so it is deleted only when the
        // last node of that type is gone.
        if (!another) {
            SQLite::Statement q(c.store.db(), "DELETE FROM programs WHERE player_id = ? AND type = ?");
            q.bind(1, player);
            q.bind(2, programOf(gone.typeId));
            q.exec();
        }
    }
    return editReply(c, player, net, gone.typeId, "ok");
}

std::string updateNet(CommandContext& c) {
    const int64_t player = c.ownPlayer("id_player");
    Network net = c.store.loadNetwork(player);
    // Unlike createNode this accepts a layout that leaves out nodes or names removed ones, since
    // an upload may have been written before the latest change. The result still has to pass
    // requireValid.
    applyLayout(net, parseLayout(c.request.text("net")), nullptr, false);
    requireValid(net, c.tables);
    c.store.saveNetwork(player, net);
    return "ok";
}

std::string tutorialUpdateNet(CommandContext& c) {
    const std::string reply = updateNet(c);
    // updateNet has already checked the request's player, so the session's player can be used
    // directly.
    setTutorial(c, c.player());
    return reply;
}

std::string setBuilders(CommandContext& c) {
    const int64_t player = c.player();
    Node n = ownNode(c, player, "id_node");
    NetworkNode& node = n.node();
    if (!building(node, c.now)) throw CommandError(ErrorKind::Unknown, "the node is not building");
    const Purse purse = Purse::load(c.store, player);
    // Counts a build stored with no builders as having one, which also keeps the scaling below
    // from turning the time left into 0.
    const int current = std::max(1, node.builders);
    const int free = purse.builders - buildersInUse(n.net, c.now);
    const int wanted = c.request.integer32("builders");
    // The builders already at this node may stay, so they add to the free ones. With 4 owned, 3 in
    // use and 2 of those here, 1 is free and up to 3 may be set.
    if (wanted < 1 || wanted > free + current) throw CommandError(ErrorKind::Unknown, "not that many builders");
    // The work left stays the same: more builders finish it sooner.
    const int64_t left = node.readyAt - c.now;
    // Time times builders stays constant: 600 seconds with 1 builder become 200 with 3, and going
    // back to 1 makes them 600 again.
    node.readyAt = c.now + std::llround(static_cast<double>(left) * current / wanted);
    node.builders = wanted;
    c.store.saveNetwork(player, n.net);
    return editReply(c, player, n.net, node.typeId, "ok");
}

std::string collectCurrency(CommandContext& c) {
    const int64_t player = c.player();
    Node n = ownNode(c, player, "id_node");
    // Tells which currency the node yields, and is empty for a node that yields none. It is read
    // before collect() changes the node.
    auto p = production(n.node(), c.tables, c.now);
    if (!p) throw CommandError(ErrorKind::Unknown, "the node produces nothing");
    Purse purse = Purse::load(c.store, player);
    // The statistics count what collect() returns. The reply then names the currency and the
    // purse's new total, not the amount gained.
    countCollected(c.store, player, p->currency, collect(n.node(), purse, n.net, c.tables, c.now));
    purse.save(c.store, player);
    c.store.saveNetwork(player, n.net);
    return fmt::format("{},{};", p->currency, purse.amount(p->currency));
}

std::string buyBuilder(CommandContext& c, int64_t player) {
    Purse purse = Purse::load(c.store, player);
    const auto prices = tableRecords(c.tables.buildersText().text);
    if (purse.builders >= static_cast<int>(prices.size()))
        throw CommandError(ErrorKind::Unknown, "every builder is bought");
    // The number of builders owned is also the index of the next one's row: a player with 2 pays
    // the price in the third record. The check above keeps that index inside the table.
    charge(purse, static_cast<int>(Currency::Credits), field(prices[static_cast<size_t>(purse.builders)], 1));
    ++purse.builders;
    purse.save(c.store, player);
    return "ok";
}

std::string buyCurrency(CommandContext& c) {
    const int64_t player = c.ownPlayer("id");
    const int currency = c.request.integer32("currency");
    const int percent = c.request.integer32("max_storage_percentage");
    if (currency != 0 && currency != 1) throw CommandError(ErrorKind::Unknown, "only gold and B-coins are sold");
    if (percent < 1 || percent > 100) throw CommandError(ErrorKind::Unknown, "no such share");
    const Network net = c.store.loadNetwork(player);
    Purse purse = Purse::load(c.store, player);
    const int64_t limit = storageLimit(net, c.tables, currency, c.now);
    // The share is taken from the whole storage limit, then cut to the room left. With a limit of
    // 10000, 50 percent and 7000 in the purse, min(5000, 3000) = 3000 is sold. A limit so small
    // that the share rounds down to 0 is refused as well.
    const int64_t amount = std::min(limit * percent / 100, limit - purse.amount(currency));
    if (amount <= 0) throw CommandError(ErrorKind::Unknown, "the storages are full");
    charge(purse, static_cast<int>(Currency::Credits),
           EconomyUtils::CurrencyAmountToCredits(static_cast<int>(amount), static_cast<CurrencyType>(currency)));
    purse.amount(currency) += amount;
    purse.save(c.store, player);
    return fmt::format("{},{};", purse.credits, purse.amount(currency));
}

std::string buyShield(CommandContext& c) {
    const int64_t player = c.ownPlayer("id_player");
    const int type = c.request.integer32("id_shield_type");
    if (type < 1 || type > shieldCount) throw CommandError(ErrorKind::Unknown, "no such shield");
    const auto shields = tableRecords(c.tables.shieldsText().text);
    // at() throws when the table has fewer rows than shieldCount promises.
    const auto& row = shields.at(static_cast<size_t>(type - 1));
    if (auto s = loadShield(c, player)) {
        // The hours of the cooldown count from the purchase, and until they are over no shield of
        // any type can be bought.
        for (const auto& r : shields)
            if (field(r, 0) == s->type && s->boughtAt + field(r, 2) * 3600 > c.now)
                throw CommandError(ErrorKind::Unknown, "a shield or its cooldown is running");
    }
    Purse purse = Purse::load(c.store, player);
    charge(purse, static_cast<int>(Currency::Credits), field(row, 3));
    purse.save(c.store, player);
    // A player has one row, so a new purchase replaces the old shield and restarts both times.
    SQLite::Statement q(c.store.db(), "INSERT INTO shields(player_id, type, bought_at) VALUES(?, ?, ?) ON "
                                      "CONFLICT(player_id) DO UPDATE SET type = excluded.type, bought_at = "
                                      "excluded.bought_at");
    q.bind(1, player);
    q.bind(2, type);
    q.bind(3, c.now);
    q.exec();
    return "ok";
}

// A shield dropped early (to take revenge) ends now; its cooldown runs on from the end, as after a shield that ran
// out.
std::string removeShield(CommandContext& c) {
    const int64_t player = c.ownPlayer("id_player");
    auto s = loadShield(c, player);
    if (!s) return "ok";
    for (const auto& r : tableRecords(c.tables.shieldsText().text)) {
        if (field(r, 0) != s->type) continue;
        // Moves the purchase back so that the shield's hours end exactly now. A 12-hour shield
        // with 36 hours of cooldown, dropped after 2 hours, is stored as bought 12 hours ago,
        // which leaves 24 hours of cooldown.
        const int64_t ended = c.now - field(r, 1) * 3600;
        // The shield has already ended. Writing `ended` here would move the purchase forward and
        // lengthen the cooldown.
        if (s->boughtAt <= ended) return "ok";
        SQLite::Statement q(c.store.db(), "UPDATE shields SET bought_at = ? WHERE player_id = ?");
        q.bind(1, ended);
        q.bind(2, player);
        q.exec();
    }
    return "ok";
}

// Puts the player's row together with the totals of fights and of collected currency. A developer
// may ask for another player's numbers; an unknown player is refused.
std::string playerStats(CommandContext& c) {
    const int64_t player = c.ownOrViewedPlayer("id");
    SQLite::Statement q(c.store.db(), "SELECT reputation, experience FROM players WHERE id = ?");
    q.bind(1, player);
    if (!q.executeStep()) throw CommandError(ErrorKind::Unknown, "no such player");
    const FightTotals f = fightTotals(c.store, player);
    const auto [goldCollected, bitcoinsCollected] = collectedTotals(c.store, player);
    return fmt::format("{},{},{},{},{},{},{},{},{},{};", q.getColumn(0).getInt(), q.getColumn(1).getInt64(), f.hacksWon,
                       f.hacksLost, f.defencesWon, f.defencesLost, goldCollected, f.goldLooted, bitcoinsCollected,
                       f.bitcoinsLooted);
}
} // namespace

void addAdministrationCommands(CommandList& list) {
    // prepareLoad runs first, and what it returns reaches loadReply as c.prepared.
    list.add("net_get_for_maintenance", preparedBy(reading({true, loadReply}), prepareLoad));
    list.add("create_node_and_update_net", {true, createNode});
    list.add("upgrade_node", {true, upgradeNode});
    list.add("tutorial_upgrade_node", {true, tutorialUpgradeNode});
    list.add("node_upgrade_and_finish", {true, instantUpgradeNode});
    list.add("finish_node", {true, finishNode});
    list.add("node_cancel", {true, cancelNode});
    list.add("node_delete_net_update", {true, deleteNode});
    list.add("net_update", {true, updateNet});
    list.add("tutorial_net_update", {true, tutorialUpdateNet});
    list.add("node_set_builders", {true, setBuilders});
    list.add("collect", {true, collectCurrency});
    list.add("player_buy_builder", {true, [](CommandContext& c) { return buyBuilder(c, c.ownPlayer("id")); }});
    // The builder is bought first: if that is refused, the tutorial does not move on.
    list.add("tutorial_player_buy_builder", {true, [](CommandContext& c) {
                                                 const int64_t player = c.ownPlayer("id_player");
                                                 buyBuilder(c, player);
                                                 return setTutorial(c, player);
                                             }});
    list.add("player_buy_currency_percentage", {true, buyCurrency});
    list.add("shield_buy", {true, buyShield});
    list.add("shield_remove", {true, removeShield});
    list.add("player_get_stats", reading({true, playerStats}));
    // Only checks that the request names the session's own player; nothing is stored.
    list.add("player_mission_message_delivered", {true, [](CommandContext& c) {
                                                      c.ownPlayer("id_player");
                                                      return std::string("ok");
                                                  }});
}

} // namespace zq::server
