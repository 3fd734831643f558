/*
 * Keeps the server's state in one SQLite file: it opens the connection, creates the tables, and
 * reads and writes key/value settings and player networks. A writing connection sets up the
 * journal and schema before anything else uses it, while a read-only one expects both to exist. In
 * memory a network's edges refer to nodes by position in the list, but in the tables by row id, so
 * saving and loading translate between the two.
 */
#include "server/Store.h"

#include <SQLiteCpp/Statement.h>
#include <map>
#include <set>
#include <stdexcept>
#include <vector>

namespace zq::server {

namespace {
// Runs in full each time the file is opened for writing. IF NOT EXISTS makes that harmless on a
// filled database, but it also means that editing a column here leaves an existing table as it
// was. session_hash stays nullable because a unique index in SQLite accepts many NULLs, so any
// number of players can be without a session, whereas two empty strings would collide.
constexpr const char* schema = R"(
CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS players(
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL DEFAULT '',
    generated INTEGER NOT NULL DEFAULT 0,
    password_salt TEXT NOT NULL DEFAULT '',
    password_hash TEXT NOT NULL DEFAULT '',
    session_hash TEXT,
    tutorial INTEGER NOT NULL DEFAULT 0,
    cp_state INTEGER NOT NULL DEFAULT 0,
    country INTEGER NOT NULL DEFAULT 0,
    hq_x INTEGER NOT NULL DEFAULT 0,
    hq_y INTEGER NOT NULL DEFAULT 0,
    gold INTEGER NOT NULL DEFAULT 0,
    bitcoins INTEGER NOT NULL DEFAULT 0,
    credits INTEGER NOT NULL DEFAULT 0,
    experience INTEGER NOT NULL DEFAULT 0,
    reputation INTEGER NOT NULL DEFAULT 0,
    max_reputation INTEGER NOT NULL DEFAULT 0,
    builders INTEGER NOT NULL DEFAULT 1,
    skin INTEGER NOT NULL DEFAULT 0,
    created_at INTEGER NOT NULL DEFAULT 0);
CREATE UNIQUE INDEX IF NOT EXISTS players_session ON players(session_hash);
CREATE INDEX IF NOT EXISTS players_reputation ON players(reputation);
CREATE INDEX IF NOT EXISTS players_alias ON players(lower(name));
CREATE INDEX IF NOT EXISTS players_generated ON players(id) WHERE generated = 1;
CREATE INDEX IF NOT EXISTS players_experience ON players(experience) WHERE name != '';
CREATE TABLE IF NOT EXISTS player_passwords(
    player_id INTEGER NOT NULL,
    salt TEXT NOT NULL,
    hash TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS player_passwords_player ON player_passwords(player_id);
CREATE TABLE IF NOT EXISTS nodes(
    id INTEGER PRIMARY KEY,
    player_id INTEGER NOT NULL,
    ord INTEGER NOT NULL,
    type INTEGER NOT NULL,
    level INTEGER NOT NULL,
    ready_at INTEGER NOT NULL,
    builders INTEGER NOT NULL DEFAULT 0,
    x INTEGER NOT NULL DEFAULT 0,
    y INTEGER NOT NULL DEFAULT 0,
    z INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS nodes_player ON nodes(player_id, ord);
CREATE TABLE IF NOT EXISTS edges(player_id INTEGER NOT NULL, a INTEGER NOT NULL, b INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS edges_player ON edges(player_id);
CREATE TABLE IF NOT EXISTS programs(
    id INTEGER PRIMARY KEY,
    player_id INTEGER NOT NULL,
    type INTEGER NOT NULL,
    level INTEGER NOT NULL,
    copies INTEGER NOT NULL DEFAULT 0,
    UNIQUE(player_id, type));
CREATE TABLE IF NOT EXISTS goals(
    id INTEGER PRIMARY KEY,
    player_id INTEGER NOT NULL,
    type INTEGER NOT NULL,
    amount INTEGER NOT NULL,
    reward INTEGER NOT NULL,
    record INTEGER NOT NULL DEFAULT 0,
    finished INTEGER NOT NULL DEFAULT 0,
    day INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS goals_player ON goals(player_id, day);
CREATE TABLE IF NOT EXISTS mission_logs(
    id INTEGER PRIMARY KEY,
    player_id INTEGER NOT NULL,
    mission_id INTEGER NOT NULL,
    gold INTEGER NOT NULL DEFAULT 0,
    bitcoins INTEGER NOT NULL DEFAULT 0,
    state INTEGER NOT NULL,
    closed_at INTEGER NOT NULL,
    delivered INTEGER NOT NULL DEFAULT 0,
    node_currencies TEXT NOT NULL DEFAULT '',
    UNIQUE(player_id, mission_id));
CREATE TABLE IF NOT EXISTS shields(
    player_id INTEGER PRIMARY KEY,
    type INTEGER NOT NULL,
    bought_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS player_skins(
    player_id INTEGER NOT NULL,
    skin INTEGER NOT NULL,
    PRIMARY KEY(player_id, skin));
CREATE TABLE IF NOT EXISTS purchases(
    store TEXT NOT NULL,
    transaction_id TEXT NOT NULL,
    player_id INTEGER NOT NULL,
    product TEXT NOT NULL,
    at INTEGER NOT NULL,
    PRIMARY KEY(store, transaction_id));
CREATE TABLE IF NOT EXISTS promo_choices(
    player_id INTEGER NOT NULL,
    promo INTEGER NOT NULL,
    choice TEXT NOT NULL,
    PRIMARY KEY(player_id, promo));
CREATE TABLE IF NOT EXISTS collected_totals(
    player_id INTEGER PRIMARY KEY,
    gold INTEGER NOT NULL DEFAULT 0,
    bitcoins INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS reports(
    id INTEGER PRIMARY KEY,
    kind TEXT NOT NULL,
    player_name TEXT NOT NULL,
    text TEXT NOT NULL,
    app_version INTEGER NOT NULL DEFAULT 0,
    at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS purchases_player ON purchases(player_id, product);
CREATE INDEX IF NOT EXISTS reports_kind ON reports(kind, id);
)";
// Every connection reads the file through the one mapping of it the system keeps, instead of a page cache of its
// own: a reader opened for a moment starts warm.
constexpr const char* mapped = "PRAGMA mmap_size=268435456";
} // namespace

Store::Store(const std::string& path, Access access) {
    try {
        // A reader returns before the journal settings and the schema, since both need write
        // access. It doesn't create the file either, so opening a missing database fails here.
        if (access == Access::ReadOnly) {
            db_ = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READONLY);
            // In milliseconds: a statement that meets a lock retries for up to five seconds before
            // it fails as busy.
            db_->setBusyTimeout(5000);
            db_->exec(mapped);
            return;
        }
        db_ = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // With a write-ahead log, readers keep seeing the last committed state while one
        // connection writes. The mode is stored in the file, so read-only connections get it too.
        db_->exec("PRAGMA journal_mode=WAL");
        // In WAL mode FULL syncs the log at each commit, so a committed change survives a power
        // loss, at the price of slower writes.
        db_->exec("PRAGMA synchronous=FULL");
        db_->exec(mapped);
        db_->exec("PRAGMA foreign_keys=ON");
        db_->setBusyTimeout(5000);
        db_->exec(schema);
    } catch (const std::exception& e) {
        // Failures from any step above, the schema included, reach the caller as one exception
        // type that names the path.
        throw std::runtime_error("cannot open the server database " + path + ": " + e.what());
    }
}

std::string Store::meta(const std::string& key, const std::string& fallback) {
    SQLite::Statement q(*db_, "SELECT value FROM meta WHERE key = ?");
    q.bind(1, key);
    // The fallback stands in only for a missing row; a key stored with an empty value returns that
    // empty value.
    return q.executeStep() ? q.getColumn(0).getString() : fallback;
}

void Store::setMeta(const std::string& key, const std::string& value) {
    SQLite::Statement q(
        *db_, "INSERT INTO meta(key, value) VALUES(?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    q.bind(1, key);
    q.bind(2, value);
    q.exec();
}

// Makes the stored network equal to net: known nodes keep their row id, new ones get one, absent
// ones are deleted, and edges are rewritten whole. With rows 5, 6 and 7 stored and nodes given as
// 5, 0 and another player's 9, the 9 becomes 0, rows 6 and 7 go, 5 is updated, and two rows are
// inserted. The new ids are written back into net, so the caller's copy matches the tables. It
// opens no transaction itself.
void Store::saveNetwork(int64_t playerId, Network& net) {
    SQLite::Statement clearEdges(*db_, "DELETE FROM edges WHERE player_id = ?");
    clearEdges.bind(1, playerId);
    clearEdges.exec();
    // Ids that are not this player's own name nothing here: such nodes are stored as new ones.
    std::set<int64_t> own;
    SQLite::Statement existing(*db_, "SELECT id FROM nodes WHERE player_id = ?");
    existing.bind(1, playerId);
    while (existing.executeStep())
        own.insert(existing.getColumn(0).getInt64());
    for (auto& n : net.nodes)
        if (n.id > 0 && !own.count(n.id)) n.id = 0;
    std::set<int64_t> keep;
    for (const auto& n : net.nodes)
        if (n.id > 0) keep.insert(n.id);
    std::vector<int64_t> gone;
    for (int64_t id : own)
        if (!keep.count(id)) gone.push_back(id);
    // The player id in the condition repeats the ownership check in SQL, as in the update below.
    SQLite::Statement drop(*db_, "DELETE FROM nodes WHERE id = ? AND player_id = ?");
    for (int64_t id : gone) {
        // A prepared statement must be reset before it is bound and run again.
        drop.reset();
        drop.bind(1, id);
        drop.bind(2, playerId);
        drop.exec();
    }
    SQLite::Statement insert(*db_, "INSERT INTO nodes(player_id, ord, type, level, ready_at, builders, x, y, z) "
                                   "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)");
    SQLite::Statement update(*db_, "UPDATE nodes SET ord = ?, type = ?, level = ?, ready_at = ?, builders = ?, x = ?, "
                                   "y = ?, z = ? WHERE id = ? AND player_id = ?");
    for (size_t i = 0; i < net.nodes.size(); ++i) {
        auto& n = net.nodes[i];
        if (n.id > 0) {
            update.reset();
            // The list position is stored as ord, which lets loadNetwork restore the same order.
            update.bind(1, static_cast<int>(i));
            update.bind(2, n.typeId);
            update.bind(3, n.level);
            update.bind(4, n.readyAt);
            update.bind(5, n.builders);
            update.bind(6, n.position[0]);
            update.bind(7, n.position[1]);
            update.bind(8, n.position[2]);
            update.bind(9, n.id);
            update.bind(10, playerId);
            update.exec();
        } else {
            insert.reset();
            insert.bind(1, playerId);
            insert.bind(2, static_cast<int>(i));
            insert.bind(3, n.typeId);
            insert.bind(4, n.level);
            insert.bind(5, n.readyAt);
            insert.bind(6, n.builders);
            insert.bind(7, n.position[0]);
            insert.bind(8, n.position[1]);
            insert.bind(9, n.position[2]);
            insert.exec();
            // Must be read right after the insert, before another one on this connection changes
            // it. The edges below need this id.
            n.id = db_->getLastInsertRowid();
        }
    }
    // Edges come last because new nodes have no id until the loop above has run. Both ends must be
    // valid positions in net.nodes; they are not checked here.
    SQLite::Statement edge(*db_, "INSERT INTO edges(player_id, a, b) VALUES(?, ?, ?)");
    for (auto [a, b] : net.edges) {
        edge.reset();
        edge.bind(1, playerId);
        edge.bind(2, net.nodes[static_cast<size_t>(a)].id);
        edge.bind(3, net.nodes[static_cast<size_t>(b)].id);
        edge.exec();
    }
}

// The reverse of saveNetwork. A player without rows yields an empty network.
Network Store::loadNetwork(int64_t playerId) {
    Network net;
    // Maps a row id to its position in net.nodes. Rows 5, 10 and 11 get positions 0, 1 and 2, so a
    // stored edge (5, 11) comes back as (0, 2).
    std::map<int64_t, int> index;
    // Sorting by id as well settles the order of nodes that share an ord.
    SQLite::Statement q(
        *db_, "SELECT id, type, level, ready_at, builders, x, y, z FROM nodes WHERE player_id = ? ORDER BY ord, id");
    q.bind(1, playerId);
    while (q.executeStep()) {
        NetworkNode n;
        n.id = q.getColumn(0).getInt64();
        n.typeId = q.getColumn(1).getInt();
        n.level = q.getColumn(2).getInt();
        n.readyAt = q.getColumn(3).getInt64();
        n.builders = q.getColumn(4).getInt();
        n.position = {q.getColumn(5).getInt(), q.getColumn(6).getInt(), q.getColumn(7).getInt()};
        index[n.id] = static_cast<int>(net.nodes.size());
        net.nodes.push_back(n);
    }
    SQLite::Statement e(*db_, "SELECT a, b FROM edges WHERE player_id = ?");
    e.bind(1, playerId);
    while (e.executeStep()) {
        auto a = index.find(e.getColumn(0).getInt64()), b = index.find(e.getColumn(1).getInt64());
        // An edge with an end that is not among the loaded nodes is left out, so every returned
        // position is valid.
        if (a != index.end() && b != index.end()) net.edges.emplace_back(a->second, b->second);
    }
    return net;
}

} // namespace zq::server
