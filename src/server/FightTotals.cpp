/*
 * Keeps one row of running sums per player in fight_totals, so reading a player's statistics is a
 * single primary key lookup. keepFightTotals creates the table, fills it from the fights already
 * stored and installs triggers on fights; from then on SQLite itself adjusts the sums within each
 * statement that writes a fight. The triggers and the fill name columns of fights that
 * ensureTables adds, so prepareFightTables calls that first.
 */
#include "server/FightTotals.h"

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <fmt/format.h>
#include <string>

#include "server/Fights.h"
#include "server/Store.h"

namespace zq::server {

namespace {

// A fight counts once it is settled, test hacks aside; it is won when any objective (the Core, the storages, the
// network) was completed.
constexpr const char* kCounts = "settled = 1 AND test = 0";
// Masking drops the other bits of success: 8 alone gives 0 and counts as lost, while 9 gives 1 and
// counts as won.
constexpr int kObjectiveBits = 1 | 2 | 4;

// What one fight's row adds to its attacker's and its target's totals (sign 1), or takes away (sign -1).
std::string addRow(const char* row, int sign) {
    // A comparison in SQLite yields 0 or 1, so it can be multiplied by the sign. INSERT OR IGNORE
    // first makes a row of zeros where there is none, as the UPDATE would otherwise change
    // nothing.
    return fmt::format(
        "INSERT OR IGNORE INTO fight_totals(player_id) VALUES({0}.attacker);"
        "UPDATE fight_totals SET hacks_won = hacks_won + {1} * (({0}.success & {2}) != 0), hacks_lost = "
        "hacks_lost + {1} * (({0}.success & {2}) = 0), gold_looted = gold_looted + {1} * {0}.gold_taken, "
        "bitcoins_looted = bitcoins_looted + {1} * {0}.bitcoins_taken WHERE player_id = {0}.attacker;"
        "INSERT OR IGNORE INTO fight_totals(player_id) VALUES({0}.target);"
        "UPDATE fight_totals SET defences_lost = defences_lost + {1} * (({0}.success & {2}) != 0), defences_won = "
        "defences_won + {1} * (({0}.success & {2}) = 0) WHERE player_id = {0}.target;",
        row, sign, kObjectiveBits);
}

bool tableExists(Store& store, const char* name) {
    SQLite::Statement q(store.db(), "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    q.bind(1, name);
    return q.executeStep();
}

} // namespace

void keepFightTotals(Store& store) {
    // The table stands for the triggers too: a world that has it keeps the triggers it was given,
    // whatever is changed below.
    if (tableExists(store, "fight_totals")) return;
    // If a step throws, the destructor rolls everything back and the next call starts afresh.
    SQLite::Transaction t(store.db());
    store.db().exec("CREATE TABLE fight_totals(player_id INTEGER PRIMARY KEY, hacks_won INTEGER NOT NULL DEFAULT 0, "
                    "hacks_lost INTEGER NOT NULL DEFAULT 0, defences_won INTEGER NOT NULL DEFAULT 0, defences_lost "
                    "INTEGER NOT NULL DEFAULT 0, gold_looted INTEGER NOT NULL DEFAULT 0, bitcoins_looted INTEGER NOT "
                    "NULL DEFAULT 0)");
    // Values go in by position, in the order of the table's columns. UNION ALL matters, since
    // UNION would merge fights with equal figures into one.
    store.db().exec(fmt::format(
        "INSERT INTO fight_totals SELECT player, sum(won), sum(lost), sum(held), sum(fell), sum(gold), sum(bitcoins) "
        "FROM (SELECT attacker AS player, (success & {1}) != 0 AS won, (success & {1}) = 0 AS lost, 0 AS held, 0 AS "
        "fell, gold_taken AS gold, bitcoins_taken AS bitcoins FROM fights WHERE {0} UNION ALL SELECT target, 0, 0, "
        "(success & {1}) = 0, (success & {1}) != 0, 0, 0 FROM fights WHERE {0}) GROUP BY player",
        kCounts, kObjectiveBits));
    // Whatever writes a fight (its start, its settlement, a trim of test hacks) moves the totals with it.
    const char* settledColumns = "settled, test, success, gold_taken, bitcoins_taken, attacker, target";
    store.db().exec(fmt::format("CREATE TRIGGER fight_totals_insert AFTER INSERT ON fights WHEN NEW.settled = 1 AND "
                                "NEW.test = 0 BEGIN {} END",
                                addRow("NEW", 1)));
    store.db().exec(fmt::format("CREATE TRIGGER fight_totals_delete AFTER DELETE ON fights WHEN OLD.settled = 1 AND "
                                "OLD.test = 0 BEGIN {} END",
                                addRow("OLD", -1)));
    // Together with the next trigger this replaces a fight's share. settle first sets settled,
    // which adds a lost hack; recording success 1 and 500 gold then takes that back and adds a won
    // hack with 500.
    store.db().exec(fmt::format("CREATE TRIGGER fight_totals_before AFTER UPDATE OF {} ON fights WHEN OLD.settled = 1 "
                                "AND OLD.test = 0 BEGIN {} END",
                                settledColumns, addRow("OLD", -1)));
    store.db().exec(fmt::format("CREATE TRIGGER fight_totals_after AFTER UPDATE OF {} ON fights WHEN NEW.settled = 1 "
                                "AND NEW.test = 0 BEGIN {} END",
                                settledColumns, addRow("NEW", 1)));
    t.commit();
}

FightTotals fightTotals(Store& store, int64_t player) {
    FightTotals t;
    SQLite::Statement q(store.db(), "SELECT hacks_won, hacks_lost, defences_won, defences_lost, gold_looted, "
                                    "bitcoins_looted FROM fight_totals WHERE player_id = ?");
    q.bind(1, player);
    // A player without a counted fight may have no row.
    if (!q.executeStep()) return t;
    t.hacksWon = q.getColumn(0).getInt64();
    t.hacksLost = q.getColumn(1).getInt64();
    t.defencesWon = q.getColumn(2).getInt64();
    t.defencesLost = q.getColumn(3).getInt64();
    t.goldLooted = q.getColumn(4).getInt64();
    t.bitcoinsLooted = q.getColumn(5).getInt64();
    return t;
}

} // namespace zq::server
