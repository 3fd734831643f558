// The ladders: the best players of the world, of a country and of the area around a headquarters, and the best
// countries by the reputation of their players.
#include <SQLiteCpp/Statement.h>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "server/Store.h"
#include "server/Wire.h"
#include "server/commands/Command.h"

namespace zq::server {

namespace {

// Rows of each ladder.
constexpr size_t kLadderLength = 20;
// A player's area: the headquarters within this angle of theirs on the globe, in degrees.
constexpr double kAreaDegrees = 30;

struct Ranked {
    int64_t id = 0;
    std::string name;
    int64_t experience = 0;
    int country = 0;
    int reputation = 0;
    double longitude = 0, latitude = 0; // degrees
};

// Every named player, best first; equal reputations keep the older account first.
std::vector<Ranked> rankedPlayers(Store& store) {
    SQLite::Statement q(store.db(), "SELECT id, name, experience, country, reputation, hq_x, hq_y FROM players "
                                    "WHERE name != '' ORDER BY reputation DESC, id");
    std::vector<Ranked> out;
    while (q.executeStep())
        out.push_back({q.getColumn(0).getInt64(), q.getColumn(1).getString(), q.getColumn(2).getInt64(),
                       q.getColumn(3).getInt(), q.getColumn(4).getInt(), q.getColumn(5).getInt() / 1000.0,
                       q.getColumn(6).getInt() / 1000.0});
    return out;
}

double angleBetween(const Ranked& a, const Ranked& b) {
    constexpr double toRadians = std::numbers::pi / 180;
    const double la = a.latitude * toRadians, lb = b.latitude * toRadians;
    const double dl = (a.longitude - b.longitude) * toRadians;
    const double c = std::sin(la) * std::sin(lb) + std::cos(la) * std::cos(lb) * std::cos(dl);
    return std::acos(std::clamp(c, -1.0, 1.0)) / toRadians;
}

template <class Keep> std::string ladder(const std::vector<Ranked>& players, Keep keep) {
    std::string text;
    size_t n = 0;
    for (const Ranked& p : players) {
        if (n == kLadderLength) break;
        if (!keep(p)) continue;
        text += std::to_string(p.id) + "," + escapeValue(p.name) + "," + std::to_string(p.experience) + "," +
                std::to_string(p.country) + "," + std::to_string(p.reputation) + ";";
        ++n;
    }
    return text;
}

std::string countriesLadder(const std::vector<Ranked>& players) {
    std::vector<std::pair<int, int64_t>> scores; // country, summed reputation
    for (const Ranked& p : players) {
        if (p.country <= 0) continue;
        auto it = std::find_if(scores.begin(), scores.end(), [&](const auto& s) { return s.first == p.country; });
        if (it == scores.end())
            scores.emplace_back(p.country, p.reputation);
        else
            it->second += p.reputation;
    }
    std::sort(scores.begin(), scores.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    std::string text;
    for (size_t i = 0; i < std::min(kLadderLength, scores.size()); ++i)
        text += std::to_string(scores[i].first) + "," + std::to_string(scores[i].second) + ";";
    return text;
}

std::string rankingsAll(CommandContext& c) {
    return rankingsText(c, c.ownPlayer("id_player"), c.request.integer32("id_country"));
}

} // namespace

std::string rankingsText(CommandContext& c, int64_t player, int country) {
    const std::vector<Ranked> players = rankedPlayers(c.store);
    Ranked self;
    SQLite::Statement q(c.store.db(), "SELECT hq_x, hq_y FROM players WHERE id = ?");
    q.bind(1, player);
    if (q.executeStep()) {
        self.longitude = q.getColumn(0).getInt() / 1000.0;
        self.latitude = q.getColumn(1).getInt() / 1000.0;
    }
    return ladder(players, [&](const Ranked& p) { return angleBetween(p, self) <= kAreaDegrees; }) + "@" +
           ladder(players, [&](const Ranked& p) { return p.country == country; }) + "@" +
           ladder(players, [](const Ranked&) { return true; }) + "@" + countriesLadder(players);
}

void addRankingCommands(CommandList& list) {
    list.add("ranking_get_all", reading({true, rankingsAll}));
}

} // namespace zq::server
