// The compile queue's commands. The game sends absolute totals per type (compiled, queued and compiling copies),
// so a repeated request changes nothing, and a sync overtaken on the way by a later one is not applied; the server
// charges or refunds the difference and holds the libraries' capacity. AI programs are revived, never compiled: their
// types are left out of these requests.
#include "server/Programs.h"

#include <SQLiteCpp/Statement.h>
#include <algorithm>
#include <fmt/format.h>
#include <map>
#include <optional>
#include <vector>

#include "core/state/EconomyUtils.h"
#include "core/util/DelimitedText.h"
#include "server/Administration.h"
#include "server/Store.h"
#include "server/commands/Command.h"
#include "server/tables/GameTables.h"

namespace zq::server {

namespace {

constexpr const char* schema = R"(
CREATE TABLE IF NOT EXISTS compile_queue(player_id INTEGER NOT NULL, pos INTEGER NOT NULL, type INTEGER NOT NULL,
    count INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS compile_tasks(player_id INTEGER NOT NULL, thread INTEGER NOT NULL, type INTEGER NOT NULL,
    started_at INTEGER NOT NULL, duration INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS compile_queue_player ON compile_queue(player_id, pos);
CREATE INDEX IF NOT EXISTS compile_tasks_player ON compile_tasks(player_id, thread);
CREATE TABLE IF NOT EXISTS queue_sync_seq(player_id INTEGER PRIMARY KEY, session_hash TEXT NOT NULL,
    seq INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS program_timers(player_id INTEGER NOT NULL, type INTEGER NOT NULL,
    ready_at INTEGER NOT NULL, PRIMARY KEY(player_id, type));
)";

// An instant finish of less than this is not sold.
constexpr int64_t minInstantFinishSeconds = 1;

struct Owned {
    int64_t id = 0;
    int level = 0; // stored: while an evolution runs, the level being reached
    int copies = 0;
    int64_t secondsLeft = 0; // of a running evolution or revival
    bool operator==(const Owned&) const = default;
};
struct Waiting {
    int type = 0;
    int count = 0;
    bool operator==(const Waiting&) const = default;
};
struct Task {
    int type = 0;
    int64_t startedAt = 0;
    int64_t duration = 0;
    int64_t finish() const { return startedAt + duration; }
    bool operator==(const Task&) const = default;
};

struct Stock {
    std::map<int, Owned> programs; // by server type id
    std::vector<Waiting> queue;
    std::vector<Task> tasks; // position i is thread i
    bool operator==(const Stock&) const = default;
};

void ensureSchema(Store& store) {
    store.db().exec(schema);
}

Stock load(Store& store, int64_t player, int64_t now) {
    ensureSchema(store);
    Stock s;
    const auto timers = programTimers(store, player, now);
    SQLite::Statement p(store.db(), "SELECT id, type, level, copies FROM programs WHERE player_id = ?");
    p.bind(1, player);
    while (p.executeStep()) {
        const int type = p.getColumn(1).getInt();
        const auto timer = timers.find(type);
        s.programs[type] = {p.getColumn(0).getInt64(), p.getColumn(2).getInt(), p.getColumn(3).getInt(),
                            timer == timers.end() ? 0 : timer->second};
    }
    SQLite::Statement q(store.db(), "SELECT type, count FROM compile_queue WHERE player_id = ? ORDER BY pos");
    q.bind(1, player);
    while (q.executeStep())
        s.queue.push_back({q.getColumn(0).getInt(), q.getColumn(1).getInt()});
    SQLite::Statement t(store.db(),
                        "SELECT type, started_at, duration FROM compile_tasks WHERE player_id = ? ORDER BY thread");
    t.bind(1, player);
    while (t.executeStep())
        s.tasks.push_back({t.getColumn(0).getInt(), t.getColumn(1).getInt64(), t.getColumn(2).getInt64()});
    return s;
}

void save(Store& store, int64_t player, const Stock& s) {
    SQLite::Statement copies(store.db(), "UPDATE programs SET copies = ? WHERE player_id = ? AND type = ?");
    for (const auto& [type, owned] : s.programs) {
        copies.bind(1, owned.copies);
        copies.bind(2, player);
        copies.bind(3, type);
        copies.exec();
        copies.reset();
    }
    for (const char* table : {"compile_queue", "compile_tasks"}) {
        SQLite::Statement clear(store.db(), fmt::format("DELETE FROM {} WHERE player_id = ?", table));
        clear.bind(1, player);
        clear.exec();
    }
    SQLite::Statement q(store.db(), "INSERT INTO compile_queue(player_id, pos, type, count) VALUES(?, ?, ?, ?)");
    for (size_t i = 0; i < s.queue.size(); ++i) {
        if (s.queue[i].count <= 0) continue;
        q.bind(1, player);
        q.bind(2, static_cast<int>(i));
        q.bind(3, s.queue[i].type);
        q.bind(4, s.queue[i].count);
        q.exec();
        q.reset();
    }
    SQLite::Statement t(
        store.db(), "INSERT INTO compile_tasks(player_id, thread, type, started_at, duration) VALUES(?, ?, ?, ?, ?)");
    for (size_t i = 0; i < s.tasks.size(); ++i) {
        t.bind(1, player);
        t.bind(2, static_cast<int>(i));
        t.bind(3, s.tasks[i].type);
        t.bind(4, s.tasks[i].startedAt);
        t.bind(5, s.tasks[i].duration);
        t.exec();
        t.reset();
    }
}

// The Compiler's threads and whether it is past its first build; the libraries' capacity.
struct Machines {
    int threads = 0;
    bool compilerReady = false;
    int libraryCapacity = 0;
};

Machines machines(Store& store, const GameTables& tables, int64_t player, int64_t now) {
    Machines m;
    bool compilerSeen = false;
    for (const NetworkNode& n : store.loadNetwork(player).nodes) {
        bool building = n.readyAt > now;
        int level = building ? std::max(1, n.level - 1) : n.level;
        if (n.typeId == NodeId::Compiler && !compilerSeen) {
            compilerSeen = true;
            m.threads = level;
            m.compilerReady = !building || n.level > 1;
        } else if (n.typeId == NodeId::Library && !(building && n.level == 1)) {
            m.libraryCapacity += tables.node(NodeId::Library).extra(level, "capacity");
        }
    }
    return m;
}

const ProgramLevel* levelOf(const GameTables& tables, int type, int level) {
    auto it = tables.programs().find(type);
    if (it == tables.programs().end() || level < 1 || level > static_cast<int>(it->second.levels.size()))
        return nullptr;
    return &it->second.levels[static_cast<size_t>(level - 1)];
}

bool isAI(const GameTables& tables, int type) {
    auto it = tables.programs().find(type);
    return it != tables.programs().end() && it->second.info->category == ProgramCategory::AI;
}

// The level copies compile at: one below the stored level while an evolution runs.
int effective(const GameTables& tables, int type, const Owned& owned) {
    return owned.secondsLeft > 0 && !isAI(tables, type) ? owned.level - 1 : owned.level;
}

int64_t compileSeconds(const GameTables& tables, const Stock& s, int type) {
    auto owned = s.programs.find(type);
    const ProgramLevel* l =
        owned == s.programs.end() ? nullptr : levelOf(tables, type, effective(tables, type, owned->second));
    return l ? l->compileTimeSeconds : 0;
}

int copySize(const GameTables& tables, const Stock& s, int type) {
    auto owned = s.programs.find(type);
    const ProgramLevel* l = owned == s.programs.end()
                                ? nullptr
                                : levelOf(tables, type, std::max(effective(tables, type, owned->second), 1));
    return l ? l->size : 0;
}

int compilePrice(const GameTables& tables, const Stock& s, int type) {
    auto owned = s.programs.find(type);
    const ProgramLevel* l =
        owned == s.programs.end() ? nullptr : levelOf(tables, type, effective(tables, type, owned->second));
    return l ? l->compilePrice : 0;
}

int queued(const Stock& s, int type) {
    int n = 0;
    for (const auto& w : s.queue)
        if (w.type == type) n += w.count;
    return n;
}
int running(const Stock& s, int type) {
    return static_cast<int>(
        std::count_if(s.tasks.begin(), s.tasks.end(), [&](const Task& t) { return t.type == type; }));
}
int total(const Stock& s, int type) {
    auto owned = s.programs.find(type);
    return (owned == s.programs.end() ? 0 : owned->second.copies) + queued(s, type) + running(s, type);
}

// The first waiting copy, taken from its entry; none when nothing waits.
std::optional<int> takeQueuedCopy(Stock& s) {
    for (auto& w : s.queue) {
        if (w.count <= 0) continue;
        --w.count;
        int type = w.type;
        std::erase_if(s.queue, [](const Waiting& e) { return e.count <= 0; });
        return type;
    }
    return std::nullopt;
}

// The queue as the game runs it: a thread whose copy is done takes the next waiting copy from the moment it was
// done; idle threads take copies from now.
void run(Stock& s, const GameTables& tables, const Machines& m, int64_t now) {
    for (;;) {
        int earliest = -1;
        for (size_t i = 0; i < s.tasks.size(); ++i)
            if (s.tasks[i].finish() <= now &&
                (earliest < 0 || s.tasks[i].finish() < s.tasks[static_cast<size_t>(earliest)].finish()))
                earliest = static_cast<int>(i);
        if (earliest < 0) break;
        Task done = s.tasks[static_cast<size_t>(earliest)];
        s.tasks.erase(s.tasks.begin() + earliest);
        if (auto owned = s.programs.find(done.type); owned != s.programs.end()) ++owned->second.copies;
        if (auto next = takeQueuedCopy(s)) s.tasks.push_back({*next, done.finish(), compileSeconds(tables, s, *next)});
    }
    if (!m.compilerReady) return;
    while (static_cast<int>(s.tasks.size()) < m.threads) {
        auto next = takeQueuedCopy(s);
        if (!next) break;
        s.tasks.push_back({*next, now, compileSeconds(tables, s, *next)});
    }
}

// Seconds until the last thread runs out of work.
int64_t remainingSeconds(Stock s, const GameTables& tables, const Machines& m, int64_t now) {
    int64_t t = now;
    Machines always = m;
    always.compilerReady = true;
    while (!s.tasks.empty()) {
        int64_t next = s.tasks.front().finish();
        for (const auto& task : s.tasks)
            next = std::min(next, task.finish());
        t = std::max(t, next);
        run(s, tables, always, t);
    }
    return t - now;
}

int64_t bitcoins(Store& store, int64_t player) {
    SQLite::Statement q(store.db(), "SELECT bitcoins, credits FROM players WHERE id = ?");
    q.bind(1, player);
    return q.executeStep() ? q.getColumn(0).getInt64() : 0;
}
int64_t credits(Store& store, int64_t player) {
    SQLite::Statement q(store.db(), "SELECT credits FROM players WHERE id = ?");
    q.bind(1, player);
    return q.executeStep() ? q.getColumn(0).getInt64() : 0;
}
void setCurrency(Store& store, int64_t player, const char* column, int64_t value) {
    SQLite::Statement q(store.db(), fmt::format("UPDATE players SET {} = ? WHERE id = ?", column));
    q.bind(1, value);
    q.bind(2, player);
    q.exec();
}

// "type,count;" pairs of a request; a malformed list is refused whole.
std::vector<std::pair<int, int>> typeCounts(const std::string& data) {
    std::vector<std::pair<int, int>> out;
    for (auto item : Delimited::splitViews(data, ';')) {
        if (item.empty()) continue;
        auto fields = Delimited::splitViews(item, ',');
        auto type = fields.size() == 2 ? Delimited::parseInt(fields[0]) : std::nullopt;
        auto count = fields.size() == 2 ? Delimited::parseInt(fields[1]) : std::nullopt;
        if (!type || !count || *count < 0) throw CommandError(ErrorKind::Unknown, "bad program list");
        out.emplace_back(*type, *count);
    }
    return out;
}

// Brings each listed type to its total: more copies join the queue and are paid for; fewer leave the queue
// first, then the compiling copy with the most time left, and are refunded.
int64_t librariesUse(const Stock& s, const GameTables& tables) {
    int64_t size = 0;
    for (const auto& [type, owned] : s.programs)
        size += static_cast<int64_t>(total(s, type)) * copySize(tables, s, type);
    return size;
}

void applyTotals(Stock& s, Store& store, const GameTables& tables, const Machines& m, int64_t player, int64_t now,
                 const std::vector<std::pair<int, int>>& totals) {
    int64_t coins = bitcoins(store, player);
    const int64_t useBefore = librariesUse(s, tables);
    for (const auto& [type, want] : totals) {
        if (isAI(tables, type)) continue;
        auto owned = s.programs.find(type);
        if (owned == s.programs.end() || effective(tables, type, owned->second) < 1) {
            if (want == 0) continue;
            throw CommandError(ErrorKind::Unknown, "program not developed");
        }
        int diff = want - total(s, type);
        const int64_t price = compilePrice(tables, s, type);
        if (diff > 0) {
            if (!m.compilerReady) throw CommandError(ErrorKind::Unknown, "no compiler");
            // Every copy takes at least a unit of the libraries: a total beyond them is never queued, so the
            // queue (and the time it takes to run it) stays within what the rules let a player hold.
            if (static_cast<int64_t>(want) * std::max(1, copySize(tables, s, type)) > m.libraryCapacity)
                throw CommandError(ErrorKind::Unknown, "libraries full");
            if (coins < diff * price) throw CommandError(ErrorKind::Unknown, "not enough B-coins");
            coins -= diff * price;
            auto entry = std::find_if(s.queue.begin(), s.queue.end(), [&](const Waiting& w) { return w.type == type; });
            if (entry != s.queue.end())
                entry->count += diff;
            else
                s.queue.push_back({type, diff});
        }
        for (; diff < 0; ++diff) {
            auto entry = std::find_if(s.queue.rbegin(), s.queue.rend(),
                                      [&](const Waiting& w) { return w.type == type && w.count > 0; });
            if (entry != s.queue.rend()) {
                --entry->count;
                coins += price;
                continue;
            }
            int longest = -1;
            for (int i = static_cast<int>(s.tasks.size()) - 1; i >= 0; --i) {
                const Task& t = s.tasks[static_cast<size_t>(i)];
                if (t.type == type && (longest < 0 || t.finish() > s.tasks[static_cast<size_t>(longest)].finish()))
                    longest = i;
            }
            if (longest >= 0) {
                s.tasks.erase(s.tasks.begin() + longest);
                coins += price;
                continue;
            }
            // Fewer than the compiled copies: those left the stock elsewhere, and bring nothing back.
            owned->second.copies = std::max(0, owned->second.copies - 1);
        }
    }
    std::erase_if(s.queue, [](const Waiting& w) { return w.count <= 0; });
    // Libraries can shrink under copies already held (a Library removed); what frees space is still taken.
    const int64_t use = librariesUse(s, tables);
    if (use > m.libraryCapacity && use > useBefore) throw CommandError(ErrorKind::Unknown, "libraries full");
    setCurrency(store, player, "bitcoins", coins);
    run(s, tables, m, now);
}

// The game numbers its queue syncs afresh at each login. Within one session a sync whose number is not above
// the last one applied was overtaken on the way by a later one, whose totals are the newer.
std::string sessionOf(Store& store, int64_t player) {
    SQLite::Statement q(store.db(), "SELECT COALESCE(session_hash, '') FROM players WHERE id = ?");
    q.bind(1, player);
    return q.executeStep() ? q.getColumn(0).getString() : std::string();
}

bool overtaken(Store& store, int64_t player, int64_t seq) {
    SQLite::Statement q(store.db(), "SELECT session_hash, seq FROM queue_sync_seq WHERE player_id = ?");
    q.bind(1, player);
    return q.executeStep() && q.getColumn(0).getString() == sessionOf(store, player) &&
           seq <= q.getColumn(1).getInt64();
}

void rememberSeq(Store& store, int64_t player, int64_t seq) {
    SQLite::Statement q(store.db(), "INSERT INTO queue_sync_seq(player_id, session_hash, seq) VALUES(?, ?, ?) "
                                    "ON CONFLICT(player_id) DO UPDATE SET session_hash = excluded.session_hash, "
                                    "seq = excluded.seq");
    q.bind(1, player);
    q.bind(2, sessionOf(store, player));
    q.bind(3, seq);
    q.exec();
}

std::string records(const Stock& s) {
    std::string out;
    for (const auto& [type, owned] : s.programs)
        out += fmt::format("{},0,{},{},{},{};", owned.id, type, owned.level, owned.copies, -owned.secondsLeft);
    return out;
}

std::string queueEntries(const Stock& s, int64_t now) {
    std::string out;
    for (const auto& t : s.tasks)
        out += fmt::format("{},1,{};", t.type, std::max<int64_t>(0, now - t.startedAt));
    for (const auto& w : s.queue)
        if (w.count > 0) out += fmt::format("{},{},0;", w.type, w.count);
    return out;
}

// What the game reads back: the records (as every reply gives them, with the revivals of AI nodes at work), the
// queue and the B-coins. Read after the stock is saved.
std::string stockReply(CommandContext& c, const Stock& s, int64_t player) {
    return programRecordsText(c.store, player, c.store.loadNetwork(player), c.tables, c.now) + "@" +
           queueEntries(s, c.now) + "@" + std::to_string(bitcoins(c.store, player));
}

std::string queueSync(CommandContext& c, bool finish) {
    const int64_t player = c.ownPlayer("id_player");
    Machines m = machines(c.store, c.tables, player, c.now);
    // The finish request carries no number; it is always applied.
    std::optional<int64_t> seq;
    if (!finish && c.request.has("seq")) seq = c.request.integer("seq");
    Stock s = load(c.store, player, c.now);
    run(s, c.tables, m, c.now);
    // An overtaken sync changes nothing; its reply tells the game what the server holds.
    if (seq && overtaken(c.store, player, *seq)) {
        save(c.store, player, s);
        return stockReply(c, s, player);
    }
    applyTotals(s, c.store, c.tables, m, player, c.now, typeCounts(c.request.text("data")));
    if (seq) rememberSeq(c.store, player, *seq);
    if (finish) {
        int64_t left = remainingSeconds(s, c.tables, m, c.now);
        if (left >= minInstantFinishSeconds) {
            int price = EconomyUtils::RemainingTimeToCredits(static_cast<float>(left));
            const int64_t have = credits(c.store, player);
            if (have < price) throw CommandError(ErrorKind::Unknown, "not enough credits");
            setCurrency(c.store, player, "credits", have - price);
        }
        for (const auto& t : s.tasks)
            ++s.programs[t.type].copies;
        for (const auto& w : s.queue)
            s.programs[w.type].copies += w.count;
        s.tasks.clear();
        s.queue.clear();
    }
    save(c.store, player, s);
    return stockReply(c, s, player);
}

// Sets the compiled copies of the listed types, to delete copies; a count can only go down.
std::string programDelete(CommandContext& c) {
    const int64_t player = c.ownPlayer("id_player");
    Machines m = machines(c.store, c.tables, player, c.now);
    Stock s = load(c.store, player, c.now);
    run(s, c.tables, m, c.now);
    for (const auto& [type, count] : typeCounts(c.request.text("data"))) {
        auto owned = s.programs.find(type);
        if (isAI(c.tables, type) || owned == s.programs.end()) continue;
        owned->second.copies = std::min(owned->second.copies, count);
    }
    save(c.store, player, s);
    return "ok";
}

} // namespace

void advanceCompileQueue(Store& store, const GameTables& tables, int64_t playerId, int64_t now) {
    Stock s = load(store, playerId, now);
    const Stock before = s;
    run(s, tables, machines(store, tables, playerId, now), now);
    // Nothing finished: nothing to write (a load that only reads runs beside others).
    if (s != before) save(store, playerId, s);
}

std::string programRecordsSection(Store& store, int64_t playerId, int64_t now) {
    return records(load(store, playerId, now));
}

std::string compileQueueSection(Store& store, int64_t playerId, int64_t now) {
    return queueEntries(load(store, playerId, now), now);
}

std::map<int, int64_t> programTimers(Store& store, int64_t playerId, int64_t now) {
    ensureSchema(store);
    std::map<int, int64_t> left;
    SQLite::Statement q(store.db(), "SELECT type, ready_at FROM program_timers WHERE player_id = ? AND ready_at > ?");
    q.bind(1, playerId);
    q.bind(2, now);
    while (q.executeStep())
        left[q.getColumn(0).getInt()] = q.getColumn(1).getInt64() - now;
    return left;
}

void setProgramTimer(Store& store, int64_t playerId, int type, int64_t readyAt) {
    ensureSchema(store);
    SQLite::Statement q(store.db(), "INSERT INTO program_timers(player_id, type, ready_at) VALUES(?, ?, ?) "
                                    "ON CONFLICT(player_id, type) DO UPDATE SET ready_at = excluded.ready_at");
    q.bind(1, playerId);
    q.bind(2, type);
    q.bind(3, readyAt);
    q.exec();
}

void addProgramCommands(CommandList& list) {
    list.add("queue_sync_new", {true, [](CommandContext& c) { return queueSync(c, false); }});
    list.add("queue_sync_and_finish_new", {true, [](CommandContext& c) { return queueSync(c, true); }});
    list.add("program_delete", {true, programDelete});
    addProgramEvolutionCommands(list);
}

} // namespace zq::server
