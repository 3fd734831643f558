// Developing and evolving programs in the Evolver, and reviving AI programs. At most one program evolves at a time;
// its stored level is raised when the evolution starts, and the record's countdown tells the game how long the new
// level still takes. The checks are the game's own, in the game's order, so that what the game offers is what the
// server accepts.
#include <SQLiteCpp/Statement.h>
#include <algorithm>
#include <optional>

#include "core/state/EconomyUtils.h"
#include "server/Administration.h"
#include "server/Programs.h"
#include "server/Store.h"
#include "server/commands/Command.h"
#include "server/tables/Catalog.h"
#include "server/tables/GameTables.h"

namespace zq::server {

namespace {

struct Record {
    int64_t id = 0;
    int type = 0;
    int level = 0; // stored
    int copies = 0;
};

std::optional<Record> recordById(CommandContext& c, int64_t player, int64_t id) {
    SQLite::Statement q(c.store.db(), "SELECT id, type, level, copies FROM programs WHERE id = ? AND player_id = ?");
    q.bind(1, id);
    q.bind(2, player);
    if (!q.executeStep()) return std::nullopt;
    return Record{q.getColumn(0).getInt64(), q.getColumn(1).getInt(), q.getColumn(2).getInt(), q.getColumn(3).getInt()};
}

std::optional<Record> recordByType(CommandContext& c, int64_t player, int type) {
    SQLite::Statement q(c.store.db(), "SELECT id FROM programs WHERE type = ? AND player_id = ?");
    q.bind(1, type);
    q.bind(2, player);
    if (!q.executeStep()) return std::nullopt;
    return recordById(c, player, q.getColumn(0).getInt64());
}

const ProgramTable& table(CommandContext& c, int type) {
    auto it = c.tables.programs().find(type);
    if (it == c.tables.programs().end()) throw CommandError(ErrorKind::Unknown, "no such program type");
    return it->second;
}

bool isAI(const ProgramTable& t) {
    return t.info->category == ProgramCategory::AI;
}

// The level the player has now: a type still evolving counts one lower; a type not owned is 0.
int currentLevel(CommandContext& c, int64_t player, int type, const std::map<int, int64_t>& timers) {
    auto r = recordByType(c, player, type);
    if (!r) return 0;
    return timers.count(type) && !isAI(table(c, type)) ? r->level - 1 : r->level;
}

void pay(Purse& purse, int currency, int64_t price) {
    if (purse.amount(currency) < price) throw CommandError(ErrorKind::Unknown, "not enough to pay");
    purse.amount(currency) -= price;
}

int64_t creditsFor(int64_t seconds) {
    return EconomyUtils::RemainingTimeToCredits(static_cast<float>(seconds));
}

constexpr int bitcoinsCurrency = 1, creditsCurrency = 2;

// Refuses an evolution of `type` to the level after `level` unless the Evolver can take it now.
void requireEvolvable(CommandContext& c, int64_t player, int type, int level) {
    const ProgramTable& t = table(c, type);
    if (isAI(t)) throw CommandError(ErrorKind::Unknown, "AI programs are revived, not evolved");
    const Network net = c.store.loadNetwork(player);
    const NetworkNode* evolver = nullptr;
    for (const auto& n : net.nodes)
        if (!evolver && n.typeId == NodeId::Evolver) evolver = &n;
    if (!evolver) throw CommandError(ErrorKind::Unknown, "no Evolver");
    if (level >= static_cast<int>(t.levels.size())) throw CommandError(ErrorKind::Unknown, "no higher level");
    const auto timers = programTimers(c.store, player, c.now);
    for (const auto& [timerType, left] : timers)
        if (!isAI(table(c, timerType))) throw CommandError(ErrorKind::Unknown, "a program is already evolving");
    const ProgramLevel& next = t.levels[static_cast<size_t>(level)];
    if (effectiveLevel(*evolver, c.now) < next.evolverLevel)
        throw CommandError(ErrorKind::Unknown, "the Evolver level is too low");
    for (int required : t.required)
        if (c.tables.programs().count(required) && currentLevel(c, player, required, timers) < 1)
            throw CommandError(ErrorKind::Unknown, "a required program is not developed");
    if (building(*evolver, c.now)) throw CommandError(ErrorKind::Unknown, "the Evolver is being upgraded");
}

// First development: a record at level 1, counting down unless bought outright.
std::string createProgram(CommandContext& c, bool instant) {
    const int64_t player = c.ownPlayer("id_player");
    const int type = c.request.integer32("id_program");
    if (auto owned = recordByType(c, player, type); owned && owned->level > 0)
        throw CommandError(ErrorKind::Unknown, "the program is already developed");
    requireEvolvable(c, player, type, 0);
    const ProgramLevel& first = table(c, type).levels.front();
    Purse purse = Purse::load(c.store, player);
    pay(purse, bitcoinsCurrency, first.evolvePrice);
    if (instant) pay(purse, creditsCurrency, creditsFor(first.evolveTimeSeconds));
    purse.save(c.store, player);
    SQLite::Statement q(c.store.db(), "INSERT INTO programs(player_id, type, level, copies) VALUES(?, ?, 1, 0) "
                                      "ON CONFLICT(player_id, type) DO UPDATE SET level = 1, copies = 0");
    q.bind(1, player);
    q.bind(2, type);
    q.exec();
    setProgramTimer(c.store, player, type, instant ? c.now : c.now + first.evolveTimeSeconds);
    return std::to_string(recordByType(c, player, type)->id);
}

std::string upgradeProgram(CommandContext& c, bool instant) {
    const int64_t player = c.player();
    const auto r = recordById(c, player, c.request.integer("id"));
    if (!r || r->level < 1) throw CommandError(ErrorKind::Unknown, "no such program of this player");
    requireEvolvable(c, player, r->type, r->level);
    const ProgramLevel& next = table(c, r->type).levels[static_cast<size_t>(r->level)];
    Purse purse = Purse::load(c.store, player);
    pay(purse, bitcoinsCurrency, next.evolvePrice);
    if (instant) pay(purse, creditsCurrency, creditsFor(next.evolveTimeSeconds));
    purse.experience += next.experience;
    purse.save(c.store, player);
    SQLite::Statement q(c.store.db(), "UPDATE programs SET level = level + 1 WHERE id = ?");
    q.bind(1, r->id);
    q.exec();
    setProgramTimer(c.store, player, r->type, instant ? c.now : c.now + next.evolveTimeSeconds);
    return "ok";
}

// Ends a running evolution for the credits of the time left; one that has already ended costs nothing.
std::string finishProgram(CommandContext& c) {
    const int64_t player = c.player();
    const auto r = recordById(c, player, c.request.integer("id"));
    if (!r || isAI(table(c, r->type))) throw CommandError(ErrorKind::Unknown, "no such program of this player");
    const auto timers = programTimers(c.store, player, c.now);
    if (auto left = timers.find(r->type); left != timers.end()) {
        Purse purse = Purse::load(c.store, player);
        pay(purse, creditsCurrency, creditsFor(left->second));
        purse.save(c.store, player);
        setProgramTimer(c.store, player, r->type, c.now);
    }
    return "ok";
}

// The AI replies carry the program records and the compile queue, as the load gives them.
std::string aiReply(CommandContext& c, int64_t player) {
    advanceCompileQueue(c.store, c.tables, player, c.now);
    const Network net = c.store.loadNetwork(player);
    return programRecordsText(c.store, player, net, c.tables, c.now) + "@" +
           compileQueueSection(c.store, player, c.now);
}

Record ownAiRecord(CommandContext& c, int64_t player) {
    const auto r = recordById(c, player, c.request.integer("id"));
    if (!r || !isAI(table(c, r->type))) throw CommandError(ErrorKind::Unknown, "no such AI program of this player");
    return *r;
}

// A lost AI program (no copy, no countdown) is made again in the time and for the price of one compiled copy.
std::string reviveAi(CommandContext& c, bool instant) {
    const int64_t player = c.player();
    const Record r = ownAiRecord(c, player);
    if (r.copies > 0 || programTimers(c.store, player, c.now).count(r.type))
        throw CommandError(ErrorKind::Unknown, "the AI program is not lost");
    // The program lives in its node, whose work must be done first.
    const Network net = c.store.loadNetwork(player);
    for (const auto& n : net.nodes) {
        const auto* info = findNodeType(n.typeId);
        if (info && info->programId == r.type && building(n, c.now))
            throw CommandError(ErrorKind::Unknown, "the AI node is building");
    }
    const auto& levels = table(c, r.type).levels;
    if (r.level < 1 || r.level > static_cast<int>(levels.size())) throw CommandError(ErrorKind::Unknown, "bad level");
    const ProgramLevel& l = levels[static_cast<size_t>(r.level - 1)];
    Purse purse = Purse::load(c.store, player);
    pay(purse, bitcoinsCurrency, l.compilePrice);
    if (instant) pay(purse, creditsCurrency, creditsFor(l.compileTimeSeconds));
    purse.save(c.store, player);
    SQLite::Statement q(c.store.db(), "UPDATE programs SET copies = 1 WHERE id = ?");
    q.bind(1, r.id);
    q.exec();
    setProgramTimer(c.store, player, r.type, instant ? c.now : c.now + l.compileTimeSeconds);
    return aiReply(c, player);
}

// Ends a running revival for the credits of the time left; one that has already ended costs nothing.
std::string finishAiRevive(CommandContext& c) {
    const int64_t player = c.player();
    const Record r = ownAiRecord(c, player);
    const auto timers = programTimers(c.store, player, c.now);
    if (auto left = timers.find(r.type); left != timers.end()) {
        Purse purse = Purse::load(c.store, player);
        pay(purse, creditsCurrency, creditsFor(left->second));
        purse.save(c.store, player);
        setProgramTimer(c.store, player, r.type, c.now);
    }
    return aiReply(c, player);
}

} // namespace

void addProgramEvolutionCommands(CommandList& list) {
    list.add("create_program", {true, [](CommandContext& c) { return createProgram(c, false); }});
    list.add("program_create_and_finish", {true, [](CommandContext& c) { return createProgram(c, true); }});
    list.add("upgrade_program", {true, [](CommandContext& c) { return upgradeProgram(c, false); }});
    list.add("program_upgrade_and_finish", {true, [](CommandContext& c) { return upgradeProgram(c, true); }});
    list.add("finish_program", {true, finishProgram});
    list.add("ai_program_revive", {true, [](CommandContext& c) { return reviveAi(c, false); }});
    list.add("ai_program_revive_and_finish", {true, [](CommandContext& c) { return reviveAi(c, true); }});
    list.add("ai_program_finish_revive", {true, finishAiRevive});
}

} // namespace zq::server
