#include "server/Raids.h"

#include <SQLiteCpp/Statement.h>
#include <algorithm>
#include <fmt/format.h>

#include "server/Accounts.h"
#include "server/Administration.h"
#include "server/Fights.h"
#include "server/Network.h"
#include "server/Opponents.h"
#include "server/Store.h"
#include "server/commands/Command.h"
#include "server/tables/GameTables.h"

namespace zq::server {

namespace {

// A player not heard from for this long was away; a hack falls at least this long after the player's last request.
constexpr int64_t kAwaySeconds = 15 * 60;
// How stale the stored time of the player's last load may be; well within an absence.
constexpr int64_t kSeenEvery = 5 * 60;
// At most one hack per return, and the next one no sooner than this many hours after it (the hours past the
// first drawn for each player and hack).
constexpr int64_t kRaidEveryHours = 8, kRaidSpreadHours = 4;
constexpr int64_t kSecondsPerHour = 3600;
// The opponent comes from this many generated players nearest to the player in reputation.
constexpr int kNearestOpponents = 5;
// An opponent brings this many kinds of attack virus, and this many copies of each.
constexpr size_t kOpponentVirusKinds = 3;
constexpr int kVirusCopies = 4;

void ensureTable(Store& store) {
    // seen_at: the player's last administration load, so that a player a restarted server has not heard from yet
    // is not taken for one who was away all the time before.
    store.db().exec("CREATE TABLE IF NOT EXISTS raids(player_id INTEGER PRIMARY KEY, next_at INTEGER NOT NULL, "
                    "seen_at INTEGER)");
}

int64_t raidGap(int64_t player, int64_t at) {
    const uint64_t draw = splitMix(static_cast<uint64_t>(player) * 7919u ^ static_cast<uint64_t>(at));
    return (kRaidEveryHours + static_cast<int64_t>(draw % (kRaidSpreadHours + 1))) * kSecondsPerHour;
}

std::optional<int64_t> nextRaidAt(Store& store, int64_t player) {
    ensureTable(store);
    SQLite::Statement q(store.db(), "SELECT next_at FROM raids WHERE player_id = ?");
    q.bind(1, player);
    if (!q.executeStep()) return std::nullopt;
    return q.getColumn(0).getInt64();
}

void setNextRaidAt(Store& store, int64_t player, int64_t at) {
    SQLite::Statement q(store.db(), "INSERT INTO raids(player_id, next_at) VALUES(?, ?) ON CONFLICT(player_id) DO "
                                    "UPDATE SET next_at = excluded.next_at");
    q.bind(1, player);
    q.bind(2, at);
    q.exec();
}

std::optional<int64_t> seenAt(Store& store, int64_t player) {
    ensureTable(store);
    SQLite::Statement q(store.db(), "SELECT seen_at FROM raids WHERE player_id = ? AND seen_at IS NOT NULL");
    q.bind(1, player);
    if (!q.executeStep()) return std::nullopt;
    return q.getColumn(0).getInt64();
}

// A player that opponents hack: a real one, past the tutorials.
bool hackable(Store& store, int64_t player) {
    SQLite::Statement q(store.db(), "SELECT generated, tutorial FROM players WHERE id = ?");
    q.bind(1, player);
    return q.executeStep() && q.getColumn(0).getInt() == 0 && q.getColumn(1).getInt() >= kTutorialsDone;
}

// A generated opponent of similar reputation, drawn for the player and the time; none in a world without them.
std::optional<int64_t> opponentFor(Store& store, int64_t player, int64_t at) {
    SQLite::Statement q(store.db(), "SELECT o.id FROM players o, players p WHERE p.id = ? AND o.generated = 1 ORDER "
                                    "BY abs(o.reputation - p.reputation), o.id LIMIT ?");
    q.bind(1, player);
    q.bind(2, kNearestOpponents);
    std::vector<int64_t> near;
    while (q.executeStep())
        near.push_back(q.getColumn(0).getInt64());
    if (near.empty()) return std::nullopt;
    const uint64_t draw = splitMix(static_cast<uint64_t>(player) ^ (static_cast<uint64_t>(at) << 20));
    return near[static_cast<size_t>(draw % near.size())];
}

// What a generated opponent attacks with: the cheapest attack viruses, at the level a player of its Core level
// would have evolved them, a few copies each, as program records of the fight reply (it keeps no stock of its own).
std::string opponentPrograms(const GameTables& tables, int coreLevel) {
    std::vector<std::pair<int, int>> viruses; // (compile price, type)
    for (const auto& [type, program] : tables.programs())
        if (program.info->category == ProgramCategory::Virus && !program.levels.empty())
            viruses.emplace_back(program.levels.front().compilePrice, type);
    std::sort(viruses.begin(), viruses.end());
    if (viruses.size() > kOpponentVirusKinds) viruses.resize(kOpponentVirusKinds);
    std::string out;
    for (const auto& [price, type] : viruses) {
        const auto& levels = tables.programs().at(type).levels;
        const int level = std::clamp(1 + coreLevel / 3, 1, static_cast<int>(levels.size()));
        out += fmt::format("0,0,{},{},{},0;", type, level, kVirusCopies);
    }
    return out;
}

std::optional<PlannedRaid> play(CommandContext& c, int64_t player, int64_t at) {
    if (!c.referee) return std::nullopt;
    const auto opponent = opponentFor(c.store, player, at);
    if (!opponent) return std::nullopt;
    PlannedRaid raid;
    raid.attacker = *opponent;
    raid.target = player;
    raid.at = at;
    const std::string reply =
        fightReplyFor(c, player, *opponent, opponentPrograms(c.tables, c.store.loadNetwork(*opponent).coreLevel()));
    raid.served = replayHeaderOf(reply);
    // The referee takes a seed of 31 bits.
    const uint64_t seed = splitMix(static_cast<uint64_t>(player) * 31u + static_cast<uint64_t>(at)) % 2147483647u;
    std::optional<RefereeAttack> fight;
    try {
        fight = c.referee->attack(c.tables, reply, seed);
    } catch (const Referee::Busy&) {
        // Every place was taken: the hack waits for the player's next return.
    }
    if (!fight) {
        if (c.log) c.log(fmt::format("no hack on player {}: the referee could not play it", player));
        return std::nullopt;
    }
    raid.fight = std::move(*fight);
    return raid;
}

} // namespace

void Presence::heard(int64_t player, int64_t now) {
    std::lock_guard lock(mutex_);
    auto [it, first] = lastHeard_.try_emplace(player, now);
    if (first)
        awayFrom_[player] = 0;
    else if (now - it->second >= kAwaySeconds)
        awayFrom_[player] = it->second;
    it->second = std::max(it->second, now);
}

std::optional<int64_t> Presence::takeAbsence(int64_t player) {
    std::lock_guard lock(mutex_);
    auto it = awayFrom_.find(player);
    if (it == awayFrom_.end()) return std::nullopt;
    const int64_t from = it->second;
    awayFrom_.erase(it);
    return from;
}

std::optional<PlannedRaid> planRaid(CommandContext& c, int64_t player) {
    if (!c.referee || !c.presence) return std::nullopt;
    auto awayFrom = c.presence->takeAbsence(player);
    if (!awayFrom) return std::nullopt;
    if (*awayFrom == 0)
        if (const auto seen = seenAt(c.store, player)) {
            if (c.now - *seen < kAwaySeconds) return std::nullopt;
            awayFrom = *seen;
        }
    const auto next = nextRaidAt(c.store, player);
    if (!next || !hackable(c.store, player) || inRunningFight(c.store, player, c.now)) return std::nullopt;
    // The hack falls while the player was away, and not while a shield was up.
    int64_t at = std::max(*next, *awayFrom + kAwaySeconds);
    at += shieldSecondsLeft(c.store, c.tables, player, at);
    if (at > c.now - kAwaySeconds) return std::nullopt;
    auto raid = play(c, player, at);
    if (raid) raid->expectedNextAt = *next;
    return raid;
}

void keepRaid(CommandContext& c, const PlannedRaid& raid) {
    ensureTable(c.store);
    if (raid.expectedNextAt && nextRaidAt(c.store, raid.target) != raid.expectedNextAt) return;
    const int64_t id = keepPlayedFight(c, raid.attacker, raid.target, raid.at, raid.served, raid.fight);
    setNextRaidAt(c.store, raid.target, raid.at + raidGap(raid.target, raid.at));
    if (c.log)
        c.log(fmt::format("opponent {} hacked player {} (fight {}, success {})", raid.attacker, raid.target, id,
                          raid.fight.figures.attackSuccess));
}

std::optional<PlannedRaid> playRaidAt(CommandContext& c, int64_t player, int64_t at) {
    return play(c, player, at);
}

void ensureRaidTables(Store& store) {
    ensureTable(store);
    ensureFightTables(store);
}

void scheduleRaids(CommandContext& c, int64_t player) {
    ensureTable(c.store);
    if (!nextRaidAt(c.store, player)) {
        if (!hackable(c.store, player)) return;
        setNextRaidAt(c.store, player, c.now + raidGap(player, c.now));
    }
    // Written again only now and then: the load mostly reads, and a write sends it to the lock.
    if (const auto seen = seenAt(c.store, player); seen && c.now - *seen < kSeenEvery) return;
    SQLite::Statement mark(c.store.db(), "UPDATE raids SET seen_at = max(coalesce(seen_at, 0), ?) WHERE player_id = ?");
    mark.bind(1, c.now);
    mark.bind(2, player);
    mark.exec();
}

} // namespace zq::server
