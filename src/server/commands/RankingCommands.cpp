// The ladders: the best players of the world, of a country and of the area around a headquarters, and the best
// countries by the reputation of their players. Each is read from an index in ladder order, so that a ladder costs
// its own rows however many players the world holds.
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <algorithm>
#include <fmt/format.h>
#include <optional>
#include <vector>

#include "server/Store.h"
#include "server/Wire.h"
#include "server/commands/Command.h"

namespace zq::server {

namespace {

// Rows of each ladder.
constexpr int kLadderLength = 20;
// The globe in cells of 20 by 20 degrees, 9 bands of latitude from the south and 18 columns of longitude from the
// date line; a player's area is the cell of its headquarters and the cells around it.
constexpr int kCellDegrees = 20, kBands = 180 / kCellDegrees, kColumns = 360 / kCellDegrees;
constexpr const char* kAreaColumn = "min(8, max(0, (hq_y + 90000) / 20000)) * 18 + "
                                    "(((hq_x + 180000) / 20000) % 18 + 18) % 18";
// Only players with an alias are ranked; equal reputations keep the older account first.
constexpr const char* kRanked = "name != ''";
constexpr const char* kColumnsRead = "id, name, experience, country, reputation";

struct Ranked {
    int64_t id = 0;
    std::string name;
    int64_t experience = 0;
    int country = 0;
    int reputation = 0;
};

bool better(const Ranked& a, const Ranked& b) {
    return a.reputation != b.reputation ? a.reputation > b.reputation : a.id < b.id;
}

// The best ranked players that `where` keeps (with one parameter, `value`, unless it is empty).
std::vector<Ranked> best(Store& store, const std::string& where, std::optional<int64_t> value) {
    SQLite::Statement q(store.db(),
                        fmt::format("SELECT {} FROM players WHERE {}{}{} ORDER BY reputation DESC, id "
                                    "LIMIT {}",
                                    kColumnsRead, kRanked, where.empty() ? "" : " AND ", where, kLadderLength));
    if (value) q.bind(1, *value);
    std::vector<Ranked> out;
    while (q.executeStep())
        out.push_back({q.getColumn(0).getInt64(), q.getColumn(1).getString(), q.getColumn(2).getInt64(),
                       q.getColumn(3).getInt(), q.getColumn(4).getInt()});
    return out;
}

std::vector<Ranked> areaBest(Store& store, int64_t player) {
    SQLite::Statement q(store.db(), "SELECT area FROM players WHERE id = ?");
    q.bind(1, player);
    if (!q.executeStep()) return {};
    const int cell = q.getColumn(0).getInt();
    const int band = cell / kColumns, column = cell % kColumns;
    std::vector<Ranked> all;
    for (int b = std::max(0, band - 1); b <= std::min(kBands - 1, band + 1); ++b)
        for (int dc = -1; dc <= 1; ++dc) {
            auto some = best(store, "area = ?", b * kColumns + (column + dc + kColumns) % kColumns);
            all.insert(all.end(), some.begin(), some.end());
        }
    std::sort(all.begin(), all.end(), better);
    if (all.size() > static_cast<size_t>(kLadderLength)) all.resize(kLadderLength);
    return all;
}

std::string ladderText(const std::vector<Ranked>& players) {
    std::string text;
    for (const Ranked& p : players)
        text += std::to_string(p.id) + "," + escapeValue(p.name) + "," + std::to_string(p.experience) + "," +
                std::to_string(p.country) + "," + std::to_string(p.reputation) + ";";
    return text;
}

// The countries that still hold a ranked player: one whose last player moved away keeps its row, at 0.
std::string countriesLadder(Store& store) {
    SQLite::Statement q(store.db(), fmt::format("SELECT country, score FROM country_scores s WHERE EXISTS(SELECT 1 "
                                                "FROM players p WHERE p.country = s.country AND p.{}) ORDER BY "
                                                "score DESC, country LIMIT {}",
                                                kRanked, kLadderLength));
    std::string text;
    while (q.executeStep())
        text += std::to_string(q.getColumn(0).getInt()) + "," + std::to_string(q.getColumn(1).getInt64()) + ";";
    return text;
}

std::string rankingsAll(CommandContext& c) {
    return rankingsText(c, c.ownPlayer("id_player"), c.request.integer32("id_country"));
}

// What a player's row adds to its country's score (sign 1), or takes away (sign -1).
std::string addToCountry(const char* row, int sign) {
    return fmt::format("INSERT OR IGNORE INTO country_scores(country) VALUES({0}.country);"
                       "UPDATE country_scores SET score = score + {1} * {0}.reputation WHERE country = {0}.country;",
                       row, sign);
}

bool exists(Store& store, const char* type, const char* name) {
    SQLite::Statement q(store.db(), "SELECT 1 FROM sqlite_master WHERE type = ? AND name = ?");
    q.bind(1, type);
    q.bind(2, name);
    return q.executeStep();
}

} // namespace

void prepareLadders(Store& store) {
    SQLite::Transaction t(store.db());
    if (!exists(store, "table", "country_scores")) {
        // Every country's score moves with its players' reputations; a world stored before it counts them here.
        store.db().exec("CREATE TABLE country_scores(country INTEGER PRIMARY KEY, score INTEGER NOT NULL DEFAULT 0)");
        store.db().exec(fmt::format("INSERT INTO country_scores SELECT country, sum(reputation) FROM players WHERE {} "
                                    "AND country > 0 GROUP BY country",
                                    kRanked));
        const char* counted = "{0}.name != '' AND {0}.country > 0";
        const auto when = [&](const char* row) { return fmt::format(fmt::runtime(counted), row); };
        store.db().exec(fmt::format("CREATE TRIGGER country_scores_insert AFTER INSERT ON players WHEN {} BEGIN {} END",
                                    when("NEW"), addToCountry("NEW", 1)));
        store.db().exec(fmt::format("CREATE TRIGGER country_scores_delete AFTER DELETE ON players WHEN {} BEGIN {} END",
                                    when("OLD"), addToCountry("OLD", -1)));
        store.db().exec(fmt::format("CREATE TRIGGER country_scores_before AFTER UPDATE OF name, country, reputation ON "
                                    "players WHEN {} BEGIN {} END",
                                    when("OLD"), addToCountry("OLD", -1)));
        store.db().exec(fmt::format("CREATE TRIGGER country_scores_after AFTER UPDATE OF name, country, reputation ON "
                                    "players WHEN {} BEGIN {} END",
                                    when("NEW"), addToCountry("NEW", 1)));
    }
    SQLite::Statement area(store.db(), "SELECT 1 FROM pragma_table_xinfo('players') WHERE name = 'area'");
    if (!area.executeStep())
        store.db().exec(
            fmt::format("ALTER TABLE players ADD COLUMN area INTEGER GENERATED ALWAYS AS ({}) VIRTUAL", kAreaColumn));
    store.db().exec(fmt::format(
        "CREATE INDEX IF NOT EXISTS players_ladder ON players(reputation DESC, id) WHERE {0};"
        "CREATE INDEX IF NOT EXISTS players_country_ladder ON players(country, reputation DESC, id) WHERE {0};"
        "CREATE INDEX IF NOT EXISTS players_area_ladder ON players(area, reputation DESC, id) WHERE {0};"
        "CREATE INDEX IF NOT EXISTS country_scores_ladder ON country_scores(score DESC, country)",
        kRanked));
    t.commit();
}

std::string rankingsText(CommandContext& c, int64_t player, int country) {
    return ladderText(areaBest(c.store, player)) + "@" + ladderText(best(c.store, "country = ?", country)) + "@" +
           ladderText(best(c.store, "", std::nullopt)) + "@" + countriesLadder(c.store);
}

void addRankingCommands(CommandList& list) {
    list.add("ranking_get_all", reading({true, rankingsAll}));
}

} // namespace zq::server
