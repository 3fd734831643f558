/*
 * Keeps the outcome of a fight in a table of its own and builds the replay list from it. A result
 * is stored under the fight's id, and the list joins it with the fight and both players, so a
 * fight without a stored result does not appear. Writing and listing both create the table first,
 * so neither depends on the other having run.
 */
#include "server/FightResults.h"

#include <SQLiteCpp/Statement.h>
#include <algorithm>

#include "server/Store.h"
#include "server/Wire.h"

namespace zq::server {

namespace {
// Does nothing when the table exists, so it can run before each use. It must come before a
// statement on fight_results is prepared, because SQLite checks table names at that point.
void ensureTable(Store& store) {
    store.db().exec(
        "CREATE TABLE IF NOT EXISTS fight_results(fight_id INTEGER PRIMARY KEY, gold INTEGER NOT NULL, "
        "bitcoins INTEGER NOT NULL, delta_rep INTEGER NOT NULL, success INTEGER NOT NULL, used_programs TEXT NOT "
        "NULL)");
}

// Lists inside a field are joined by the character 1, which the game reads as an in-data ",".
std::string innerList(std::string text) {
    std::replace(text.begin(), text.end(), ',', '\x01');
    return text;
}
} // namespace

// The fight id is the primary key, so storing a result again replaces the whole earlier row and
// the list never shows a fight twice. The programs are stored with their commas, which are
// exchanged only when the list is written.
void keepFightResult(Store& store, int64_t fightId, int64_t gold, int64_t bitcoins, int deltaReputation,
                     int successMask, const std::string& usedPrograms) {
    ensureTable(store);
    SQLite::Statement q(store.db(), "INSERT OR REPLACE INTO fight_results(fight_id, gold, bitcoins, delta_rep, "
                                    "success, used_programs) VALUES(?, ?, ?, ?, ?, ?)");
    q.bind(1, fightId);
    q.bind(2, gold);
    q.bind(3, bitcoins);
    q.bind(4, deltaReputation);
    q.bind(5, successMask);
    q.bind(6, usedPrograms);
    q.exec();
}

std::string fightListText(Store& store, int limit) {
    ensureTable(store);
    // A world in which nobody has fought yet has no fights at all.
    SQLite::Statement fights(store.db(), "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'fights'");
    // Unlike fight_results, the fights table is not created here, so its absence has to be caught
    // before the join below is prepared.
    if (!fights.executeStep()) return "";
    SQLite::Statement q(
        store.db(),
        "SELECT f.id, f.started_at, a.name, t.name, r.gold, r.bitcoins, r.success, r.delta_rep, "
        "f.replay_version, f.attacker, f.target, a.experience, t.experience, a.reputation, "
        "t.reputation, f.replay IS NOT NULL, r.used_programs FROM fights f JOIN fight_results r ON r.fight_id = f.id "
        "JOIN players a ON a.id = f.attacker JOIN players t ON t.id = f.target ORDER BY f.id DESC "
        "LIMIT ?");
    q.bind(1, limit);
    std::string out;
    while (q.executeStep()) {
        const bool hasReplay = q.getColumn(15).getInt() != 0;
        // The fields follow the wire order, not the order of the query: the used programs, column
        // 16, come tenth, ahead of the two ids in columns 9 and 10. A change to the selected
        // columns means renumbering these reads.
        const std::string fields[] = {
            std::to_string(q.getColumn(0).getInt64()),
            formatTime(q.getColumn(1).getInt64()),
            escapeValue(q.getColumn(2).getString()),
            escapeValue(q.getColumn(3).getString()),
            std::to_string(q.getColumn(4).getInt64()),
            std::to_string(q.getColumn(5).getInt64()),
            std::to_string(q.getColumn(6).getInt()),
            std::to_string(q.getColumn(7).getInt()),
            hasReplay ? innerList(q.getColumn(8).getString()) : "",
            innerList(q.getColumn(16).getString()),
            std::to_string(q.getColumn(9).getInt64()),
            std::to_string(q.getColumn(10).getInt64()),
            std::to_string(q.getColumn(11).getInt64()),
            std::to_string(q.getColumn(12).getInt64()),
            std::to_string(q.getColumn(13).getInt64()),
            std::to_string(q.getColumn(14).getInt64()),
        };
        // Commas go between fields and a ";" after each record, the last one included.
        for (size_t i = 0; i < std::size(fields); ++i)
            out += (i ? "," : "") + fields[i];
        out += ";";
    }
    return out;
}

} // namespace zq::server
