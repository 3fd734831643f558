/*
 * Builds the replay list as one text from the fights table alone, which also holds the settled
 * figures. It first checks that the table has the columns it needs, then joins each settled fight
 * to its two players and writes one record per row. Names are escaped and inner lists re-joined,
 * so that their separators do not split a record.
 */
#include "server/FightList.h"

#include <SQLiteCpp/Statement.h>
#include <algorithm>
#include <iterator>

#include "server/Store.h"
#include "server/Wire.h"

namespace zq::server {

namespace {
// Lists inside a field are joined by the character 1, which the game reads as an in-data ",".
std::string innerList(std::string text, char delimiter) {
    std::replace(text.begin(), text.end(), delimiter, '\x01');
    return text;
}

// A world in which nobody has fought yet has no fights, nor their settled figures.
bool haveFights(Store& store) {
    SQLite::Statement q(store.db(), "SELECT 1 FROM pragma_table_info('fights') WHERE name = 'used_programs'");
    return q.executeStep();
}
} // namespace

std::string fightListText(Store& store, int limit) {
    if (!haveFights(store)) return "";
    // The inner joins leave out a fight when either player's row is gone. The replay itself is not
    // fetched, just whether there is one.
    SQLite::Statement q(store.db(),
                        "SELECT f.id, f.started_at, a.name, t.name, f.gold_taken, f.bitcoins_taken, f.success, "
                        "f.reputation, f.replay_version, f.used_programs, f.attacker, f.target, a.experience, "
                        "t.experience, a.reputation, t.reputation, f.replay IS NOT NULL FROM fights f JOIN players a "
                        "ON a.id = f.attacker JOIN players t ON t.id = f.target WHERE f.settled = 1 ORDER BY f.id DESC "
                        "LIMIT ?");
    q.bind(1, limit);
    std::string out;
    while (q.executeStep()) {
        const bool hasReplay = q.getColumn(16).getInt() != 0;
        // The order here is the wire order. A fight without a replay still writes an empty
        // versions field, so the fields after it keep their places.
        const std::string fields[] = {
            std::to_string(q.getColumn(0).getInt64()),
            formatTime(q.getColumn(1).getInt64()),
            escapeValue(q.getColumn(2).getString()),
            escapeValue(q.getColumn(3).getString()),
            std::to_string(q.getColumn(4).getInt64()),
            std::to_string(q.getColumn(5).getInt64()),
            std::to_string(q.getColumn(6).getInt()),
            std::to_string(q.getColumn(7).getInt()),
            hasReplay ? innerList(q.getColumn(8).getString(), ',') : "",
            innerList(q.getColumn(9).getString(), ':'),
            std::to_string(q.getColumn(10).getInt64()),
            std::to_string(q.getColumn(11).getInt64()),
            std::to_string(q.getColumn(12).getInt64()),
            std::to_string(q.getColumn(13).getInt64()),
            std::to_string(q.getColumn(14).getInt64()),
            std::to_string(q.getColumn(15).getInt64()),
        };
        for (size_t i = 0; i < std::size(fields); ++i)
            out += (i ? "," : "") + fields[i];
        out += ";";
    }
    return out;
}

} // namespace zq::server
