// The world globe: the world reply with its targets, bonuses, goals, the hack feed and the targets' details; a new
// set of targets for gold; a target's details; collecting a bonus; the hack feed alone; and the headquarters: the
// player's info, the price of a move and the move itself.
#include <SQLiteCpp/Statement.h>
#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "core/util/DelimitedText.h"
#include "server/Accounts.h"
#include "server/Administration.h"
#include "server/Network.h"
#include "server/Opponents.h"
#include "server/Store.h"
#include "server/Wire.h"
#include "server/commands/Command.h"
#include "server/tables/GameTables.h"

namespace zq::server {

namespace {

constexpr size_t targetsPerSet = 8;
// A set is chosen among this many players nearest the player's experience above it, and as many below.
constexpr int targetCandidates = 200;
// Targets of a set keep at least 25 degrees apart where the world has enough players for it.
const double minTargetsApartCos = std::cos(glm::radians(25.0));
constexpr int64_t secondsPerDay = 24 * 3600;
// Bonuses a day brings to each player: (category, credits). Category 3 is the video ad: the client shows it only
// while an ad is ready, and pays it once the ad has been watched to the end.
constexpr std::pair<int, int> dailyBonuses[] = {{1, 10}, {1, 15}, {2, 40}, {3, 25}};
// Background hacks among the world's other players that the feed shows besides the real ones, and their mean gap.
constexpr int backgroundHacks = 40;
constexpr int64_t backgroundHackGap = 90;
constexpr size_t realHacks = 40;
constexpr int hqMovePrice = 250;
// The world reply's sections: targets, bonuses, gold, flags, goals, four rankings, the hack feed, then details.
constexpr size_t firstLadder = 5, rankingSections = 4;
constexpr int firstCountryId = 2, lastCountryId = 172;
constexpr int unassignedCountries[] = {26, 27};

void ensureTables(Store& store) {
    store.db().exec(R"(
CREATE TABLE IF NOT EXISTS bonuses(
    id INTEGER PRIMARY KEY,
    player_id INTEGER NOT NULL,
    day INTEGER NOT NULL,
    category INTEGER NOT NULL,
    credits INTEGER NOT NULL,
    longitude_x10 INTEGER NOT NULL,
    latitude_x10 INTEGER NOT NULL,
    collected INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS bonuses_player ON bonuses(player_id, day);
CREATE TABLE IF NOT EXISTS world_targets(player_id INTEGER NOT NULL, target INTEGER NOT NULL, ord INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS world_targets_player ON world_targets(player_id, ord);
)");
}

PlayerRow requirePlayer(CommandContext& c, int64_t id) {
    auto p = loadPlayer(c.store, id);
    if (!p) throw CommandError(ErrorKind::Unknown, "no such player");
    return *p;
}

// The level table's rows: (experience from which a level starts, the price of a new set of targets).
std::vector<std::pair<int64_t, int>> levelRows(const GameTables& tables) {
    std::vector<std::pair<int64_t, int>> rows;
    for (const auto& record : Delimited::split(tables.levelsText().text, ';')) {
        if (record.empty()) continue;
        const DelimitedText f(record, ',', "level record");
        rows.emplace_back(f.longOr(2, 0), f.intOr(3, 0));
    }
    return rows;
}

int searchPrice(const GameTables& tables, int64_t experience) {
    int price = 0;
    for (const auto& [from, p] : levelRows(tables))
        if (experience >= from) price = p;
    return price;
}

bool linkedToPlatform(CommandContext& c, int64_t player) {
    SQLite::Statement known(c.store.db(),
                            "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'platform_links'");
    if (!known.executeStep()) return false;
    SQLite::Statement q(c.store.db(), "SELECT 1 FROM platform_links WHERE player_id = ?");
    q.bind(1, player);
    return q.executeStep();
}

// A new set of targets near the player's experience, spread over the world: the closest in experience first, as
// far as each keeps apart from those chosen before it.
std::vector<int64_t> chooseTargets(CommandContext& c, int64_t player, int64_t experience, uint64_t salt) {
    struct Candidate {
        double score;
        int64_t id;
        glm::dvec3 at; // on the unit sphere
    };
    std::vector<Candidate> candidates;
    for (const char* side : {"experience >= ?2 ORDER BY experience", "experience < ?2 ORDER BY experience DESC"}) {
        SQLite::Statement q(c.store.db(), std::string("SELECT id, experience, hq_x, hq_y FROM players WHERE name != '' "
                                                      "AND id != ?1 AND EXISTS(SELECT 1 FROM nodes WHERE "
                                                      "nodes.player_id = players.id) AND ") +
                                              side + " LIMIT ?3");
        q.bind(1, player);
        q.bind(2, experience);
        q.bind(3, targetCandidates);
        while (q.executeStep()) {
            const int64_t id = q.getColumn(0).getInt64();
            const double gap = std::abs(static_cast<double>(q.getColumn(1).getInt64() - experience));
            // A little chance in the order, so that two sets are rarely the same.
            const double jitter = static_cast<double>(splitMix(static_cast<uint64_t>(id) ^ salt) % 1000) / 1000.0;
            const double lon = glm::radians(q.getColumn(2).getInt() / 1000.0),
                         lat = glm::radians(q.getColumn(3).getInt() / 1000.0);
            candidates.push_back({gap * (0.6 + 0.8 * jitter) + jitter * 200,
                                  id,
                                  {std::cos(lon) * std::cos(lat), std::sin(lat), std::sin(lon) * std::cos(lat)}});
        }
    }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.score != b.score ? a.score < b.score : a.id < b.id;
    });
    std::vector<const Candidate*> chosen;
    for (const Candidate& k : candidates) {
        if (chosen.size() == targetsPerSet) break;
        bool apart = true;
        for (const Candidate* other : chosen)
            if (glm::dot(k.at, other->at) > minTargetsApartCos) apart = false;
        if (apart) chosen.push_back(&k);
    }
    for (const Candidate& k : candidates) {
        if (chosen.size() == targetsPerSet) break;
        if (std::find(chosen.begin(), chosen.end(), &k) == chosen.end()) chosen.push_back(&k);
    }
    std::vector<int64_t> ids;
    ids.reserve(chosen.size());
    for (const Candidate* k : chosen)
        ids.push_back(k->id);
    return ids;
}

void storeTargets(CommandContext& c, int64_t player, const std::vector<int64_t>& targets) {
    SQLite::Statement clear(c.store.db(), "DELETE FROM world_targets WHERE player_id = ?");
    clear.bind(1, player);
    clear.exec();
    SQLite::Statement add(c.store.db(), "INSERT INTO world_targets(player_id, target, ord) VALUES(?, ?, ?)");
    for (size_t i = 0; i < targets.size(); ++i) {
        add.reset();
        add.bind(1, player);
        add.bind(2, targets[i]);
        add.bind(3, static_cast<int64_t>(i));
        add.exec();
    }
}

// The player's current set, chosen when there is none yet.
std::vector<int64_t> currentTargets(CommandContext& c, const PlayerRow& player) {
    std::vector<int64_t> targets;
    SQLite::Statement q(c.store.db(), "SELECT target FROM world_targets WHERE player_id = ? AND EXISTS(SELECT 1 "
                                      "FROM players WHERE players.id = target) ORDER BY ord");
    q.bind(1, player.id);
    while (q.executeStep())
        targets.push_back(q.getColumn(0).getInt64());
    if (targets.empty()) {
        targets = chooseTargets(c, player.id, player.experience, static_cast<uint64_t>(c.now / secondsPerDay));
        storeTargets(c, player.id, targets);
    }
    return targets;
}

std::string targetsSection(CommandContext& c, const std::vector<int64_t>& targets) {
    std::string text;
    for (int64_t id : targets) {
        auto t = loadPlayer(c.store, id);
        if (!t) continue;
        text += std::to_string(t->id) + "," + escapeValue(t->name) + "," + std::to_string(t->experience) + "," +
                std::to_string(t->hqX) + "," + std::to_string(t->hqY) + "," + std::to_string(t->country) + "," +
                std::to_string(shieldSecondsLeft(c.store, c.tables, id, c.now)) + ";";
    }
    return text;
}

// A target as the details text gives it: the player record (1 name, 2 gold, 3 B-coins, 5 experience,
// 9 reputation, 13 country), then the node records of its network.
std::string detailsText(CommandContext& c, const PlayerRow& t) {
    std::vector<std::string> f(15, "0");
    f[0] = std::to_string(t.id);
    f[1] = escapeValue(t.name);
    f[2] = std::to_string(t.gold);
    f[3] = std::to_string(t.bitcoins);
    f[5] = std::to_string(t.experience);
    f[9] = std::to_string(t.reputation);
    f[13] = std::to_string(t.country);
    f[14] = std::to_string(t.skin);
    std::string info;
    for (size_t i = 0; i < f.size(); ++i)
        info += (i ? "," : "") + f[i];
    const std::string net = networkText(c.store.loadNetwork(t.id), t.id, c.now);
    return info + "@" + net.substr(0, net.find('@'));
}

std::string bonusesSection(CommandContext& c, int64_t player) {
    const int64_t day = c.now / secondsPerDay;
    SQLite::Statement any(c.store.db(), "SELECT COUNT(*) FROM bonuses WHERE player_id = ? AND day = ?");
    any.bind(1, player);
    any.bind(2, day);
    if (any.executeStep() && any.getColumn(0).getInt() == 0) {
        SQLite::Statement add(c.store.db(), "INSERT INTO bonuses(player_id, day, category, credits, longitude_x10, "
                                            "latitude_x10) VALUES(?, ?, ?, ?, ?, ?)");
        uint64_t seed = splitMix(static_cast<uint64_t>(player) * 131 + static_cast<uint64_t>(day));
        for (const auto& [category, credits] : dailyBonuses) {
            seed = splitMix(seed);
            add.reset();
            add.bind(1, player);
            add.bind(2, day);
            add.bind(3, category);
            add.bind(4, credits);
            add.bind(5, static_cast<int>(seed % 3600) - 1800);
            add.bind(6, static_cast<int>((seed >> 20) % 1200) - 600);
            add.exec();
        }
    }
    SQLite::Statement q(c.store.db(), "SELECT id, category, credits, longitude_x10, latitude_x10 FROM bonuses "
                                      "WHERE player_id = ? AND day = ? AND collected = 0 ORDER BY id");
    q.bind(1, player);
    q.bind(2, day);
    std::string text;
    while (q.executeStep())
        text += std::to_string(q.getColumn(0).getInt64()) + "," + std::to_string(q.getColumn(1).getInt()) + "," +
                std::to_string(q.getColumn(2).getInt()) + "," + std::to_string(q.getColumn(3).getInt()) + "," +
                std::to_string(q.getColumn(4).getInt()) + ";";
    return text;
}

// Recent hacks, newest first: "time,attacker lon,lat,defender lon,lat" (thousandths of a degree). The real ones
// are mixed with a steady background of hacks among the world's generated players.
std::string hacksFeed(CommandContext& c) {
    struct Hack {
        int64_t time;
        int ax, ay, dx, dy;
    };
    std::vector<Hack> hacks;
    // The fights are kept once the first one is fought.
    SQLite::Statement fought(c.store.db(), "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'fights'");
    if (fought.executeStep()) {
        SQLite::Statement real(c.store.db(),
                               "SELECT f.started_at, a.hq_x, a.hq_y, d.hq_x, d.hq_y FROM fights f JOIN players a ON "
                               "a.id = f.attacker JOIN players d ON d.id = f.target WHERE f.test = 0 ORDER BY "
                               "f.started_at DESC LIMIT ?");
        real.bind(1, static_cast<int64_t>(realHacks));
        while (real.executeStep())
            hacks.push_back({real.getColumn(0).getInt64(), real.getColumn(1).getInt(), real.getColumn(2).getInt(),
                             real.getColumn(3).getInt(), real.getColumn(4).getInt()});
    }
    std::vector<std::pair<int, int>> places;
    SQLite::Statement generated(c.store.db(), "SELECT hq_x, hq_y FROM players WHERE generated = 1 ORDER BY id");
    while (generated.executeStep())
        places.emplace_back(generated.getColumn(0).getInt(), generated.getColumn(1).getInt());
    if (places.size() >= 2) {
        // The background moves on with the clock, a hack every gap or so.
        const int64_t slot = c.now / backgroundHackGap;
        for (int i = 0; i < backgroundHacks; ++i) {
            const uint64_t r = splitMix(static_cast<uint64_t>(slot - i));
            const size_t a = r % places.size(), d = (a + 1 + (r >> 16) % (places.size() - 1)) % places.size();
            const int64_t time = (slot - i) * backgroundHackGap + static_cast<int64_t>((r >> 32) % backgroundHackGap);
            hacks.push_back({time, places[a].first, places[a].second, places[d].first, places[d].second});
        }
    }
    std::sort(hacks.begin(), hacks.end(), [](const Hack& a, const Hack& b) { return a.time > b.time; });
    std::string text;
    for (const Hack& h : hacks)
        text += std::to_string(h.time) + "," + std::to_string(h.ax) + "," + std::to_string(h.ay) + "," +
                std::to_string(h.dx) + "," + std::to_string(h.dy) + ";";
    return text;
}

std::string playerGetWorld(CommandContext& c) {
    ensureTables(c.store);
    const PlayerRow player = requirePlayer(c, c.ownPlayer("id"));
    const std::vector<int64_t> targets = currentTargets(c, player);
    std::vector<std::string> s;
    s.push_back(targetsSection(c, targets));
    s.push_back(bonusesSection(c, player.id));
    s.push_back(std::to_string(player.gold));
    // Linked to the platform's game service; the local server takes no e-mail subscriptions.
    s.push_back(std::string(linkedToPlatform(c, player.id) ? "1" : "0") + ",0,0");
    s.push_back(dailyGoalsText(c, player.id));
    for (const std::string& ladder : Delimited::split(rankingsText(c, player.id, player.country), '@'))
        s.push_back(ladder);
    s.resize(std::max(s.size(), firstLadder + rankingSections));
    s.push_back(hacksFeed(c));
    for (int64_t id : targets)
        if (auto t = loadPlayer(c.store, id)) {
            const std::string details = detailsText(c, *t);
            s.push_back(details.substr(0, details.find('@')));
            s.push_back(details.substr(details.find('@') + 1));
        }
    std::string reply;
    for (size_t i = 0; i < s.size(); ++i)
        reply += (i ? "@" : "") + s[i];
    return reply;
}

std::string playerGetNewTargets(CommandContext& c) {
    ensureTables(c.store);
    PlayerRow player = requirePlayer(c, c.ownPlayer("id"));
    const int price = searchPrice(c.tables, player.experience);
    if (player.gold < price) throw CommandError(ErrorKind::Unknown, "not enough gold for new targets");
    SQLite::Statement pay(c.store.db(), "UPDATE players SET gold = gold - ? WHERE id = ?");
    pay.bind(1, price);
    pay.bind(2, player.id);
    pay.exec();
    player.gold -= price;
    const auto targets = chooseTargets(c, player.id, player.experience, splitMix(static_cast<uint64_t>(c.now)));
    storeTargets(c, player.id, targets);
    return targetsSection(c, targets) + "@@" + std::to_string(player.gold);
}

std::string netDetailsWorld(CommandContext& c) {
    c.player();
    const auto target = loadPlayer(c.store, c.request.integer("id_player"));
    if (!target) throw CommandError(ErrorKind::InvalidTargetException, "no such target");
    return detailsText(c, *target);
}

std::string collectBonus(CommandContext& c) {
    ensureTables(c.store);
    const int64_t player = c.player();
    SQLite::Statement q(c.store.db(), "UPDATE bonuses SET collected = 1 WHERE id = ? AND player_id = ? AND "
                                      "collected = 0 RETURNING credits");
    q.bind(1, c.request.integer("id"));
    q.bind(2, player);
    // A bonus pays once: a second collection of it finds nothing to pay.
    if (!q.executeStep()) return "0";
    const int credits = q.getColumn(0).getInt();
    q.reset();
    SQLite::Statement pay(c.store.db(), "UPDATE players SET credits = credits + ? WHERE id = ?");
    pay.bind(1, credits);
    pay.bind(2, player);
    pay.exec();
    return std::to_string(credits);
}

std::string fightGetMap(CommandContext& c) {
    c.player();
    return hacksFeed(c);
}

// 4 credits, 11 and 12 the headquarters in thousandths of a degree, 13 the country.
std::string playerGetInfo(CommandContext& c) {
    const PlayerRow p = requirePlayer(c, c.ownPlayer("id"));
    std::vector<std::string> f(15, "0");
    f[0] = std::to_string(p.id);
    f[1] = escapeValue(p.name);
    f[2] = std::to_string(p.gold);
    f[3] = std::to_string(p.bitcoins);
    f[4] = std::to_string(p.credits);
    f[5] = std::to_string(p.experience);
    f[9] = std::to_string(p.reputation);
    f[11] = std::to_string(p.hqX);
    f[12] = std::to_string(p.hqY);
    f[13] = std::to_string(p.country);
    std::string out;
    for (size_t i = 0; i < f.size(); ++i)
        out += (i ? "," : "") + f[i];
    return out;
}

std::string hqMovePriceReply(CommandContext& c) {
    c.player();
    return std::to_string(hqMovePrice);
}

bool countryExists(int id) {
    return id >= firstCountryId && id <= lastCountryId &&
           std::find(std::begin(unassignedCountries), std::end(unassignedCountries), id) ==
               std::end(unassignedCountries);
}

std::string moveHq(CommandContext& c) {
    const int64_t player = c.ownPlayer("id");
    const int x = c.request.integer32("hq_location_x"), y = c.request.integer32("hq_location_y");
    const int country = c.request.integer32("country");
    if (x < -180000 || x > 180000 || y < -90000 || y > 90000 || !countryExists(country))
        throw CommandError(ErrorKind::Unknown, "no such place for the headquarters");
    SQLite::Statement q(c.store.db(), "UPDATE players SET credits = credits - ?, hq_x = ?, hq_y = ?, country = ? "
                                      "WHERE id = ? AND credits >= ?");
    q.bind(1, hqMovePrice);
    q.bind(2, x);
    q.bind(3, y);
    q.bind(4, country);
    q.bind(5, player);
    q.bind(6, hqMovePrice);
    if (q.exec() == 0) throw CommandError(ErrorKind::Unknown, "not enough credits to move the headquarters");
    return "ok";
}

} // namespace

void addGlobeCommands(CommandList& list) {
    list.add("player_get_world", reading({true, playerGetWorld}));
    list.add("player_get_new_targets", {true, playerGetNewTargets});
    list.add("get_net_details_world", reading({true, netDetailsWorld}));
    list.add("bonus_collect", {true, collectBonus});
    list.add("fight_get_map", reading({true, fightGetMap}));
    list.add("player_get_info", reading({true, playerGetInfo}));
    list.add("hq_move_get_price", reading({true, hqMovePriceReply}));
    list.add("player_hq_move", {true, moveHq});
}

} // namespace zq::server
