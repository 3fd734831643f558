/*
 * Overlays saved mission records on the base missions table. Saving stores one whole record per
 * mission in mission_edits and raises a counter among the store's meta values; reading puts each
 * stored record in place of the base record with the same id and adds the counter to the base
 * version. A save starts from the overlaid table, so successive edits of one mission build on each
 * other.
 */
#include "server/MissionEdits.h"

#include <SQLiteCpp/Statement.h>
#include <limits>
#include <map>

#include "core/util/DelimitedText.h"
#include "server/ErrorKind.h"
#include "server/Store.h"
#include "server/Wire.h"

namespace zq::server {

namespace {
// Fields of a missions record that the editor writes.
constexpr size_t kId = 0, kHqX = 5, kHqY = 6, kCountry = 7, kLayout = 21, kNodes = 22, kPrograms = 23,
                 kMaxLootGold = 24, kMaxLootBcoins = 25;
constexpr const char* kSavesKey = "mission_saves";

void ensureTable(Store& store) {
    store.db().exec("CREATE TABLE IF NOT EXISTS mission_edits(mission_id INTEGER PRIMARY KEY, record TEXT NOT NULL)");
}

// Nothing is escaped here, so text that could hold a separator must be escaped before it becomes a
// field.
std::string joined(const std::vector<std::string>& fields) {
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i)
        out += (i ? "," : "") + fields[i];
    return out;
}
} // namespace

WireTable missionsTable(Store& store, const GameTables& tables) {
    const WireTable& base = tables.missionsText();
    ensureTable(store);
    std::map<int, std::string> saved;
    SQLite::Statement q(store.db(), "SELECT mission_id, record FROM mission_edits");
    while (q.executeStep())
        saved[q.getColumn(0).getInt()] = q.getColumn(1).getString();
    if (saved.empty()) return base;
    WireTable out;
    for (const auto& record : Delimited::split(base.text, ';')) {
        if (record.empty()) continue;
        // The walk follows the base table, so the mission order stays and a saved record whose id
        // the base lacks is left out. A record whose id is no number passes through unchanged.
        const auto id = Delimited::parseInt(Delimited::split(record, ',').at(kId));
        auto it = id ? saved.find(*id) : saved.end();
        out.text += (it != saved.end() ? it->second : record) + ";";
    }
    // Each save counts once, so a table edited back to an earlier text still reads as newer.
    const long long saves = std::stoll(store.meta(kSavesKey, "0"));
    const long long version = base.version + saves;
    out.version = static_cast<int>(version % std::numeric_limits<int>::max());
    return out;
}

void saveMissionEdit(Store& store, const GameTables& tables, const MissionEdit& edit) {
    ensureTable(store);
    std::vector<std::string> fields;
    for (const auto& record : Delimited::split(missionsTable(store, tables).text, ';')) {
        auto f = Delimited::split(record, ',');
        // The size check keeps the writes below, up to fields[25], in range; a shorter record
        // counts as not found.
        if (f.size() > kMaxLootBcoins && Delimited::parseInt(f[kId]) == edit.missionId) fields = std::move(f);
    }
    if (fields.empty()) throw CommandError(ErrorKind::InvalidTargetException, "no such mission");
    fields[kHqX] = std::to_string(edit.longitudeX1000);
    fields[kHqY] = std::to_string(edit.latitudeX1000);
    fields[kCountry] = std::to_string(edit.country);
    fields[kLayout] = escapeValue(edit.layout);
    fields[kNodes] = escapeValue(edit.nodes);
    fields[kPrograms] = escapeValue(edit.programs);
    fields[kMaxLootGold] = std::to_string(edit.maxLootGold);
    fields[kMaxLootBcoins] = std::to_string(edit.maxLootBcoins);
    SQLite::Statement q(store.db(),
                        "INSERT INTO mission_edits(mission_id, record) VALUES(?, ?) ON CONFLICT(mission_id) "
                        "DO UPDATE SET record = excluded.record");
    q.bind(1, edit.missionId);
    q.bind(2, joined(fields));
    q.exec();
    store.setMeta(kSavesKey, std::to_string(std::stoll(store.meta(kSavesKey, "0")) + 1));
}

} // namespace zq::server
