// Hacks on the server: a target is locked while it is fought, the fight is settled once (loot, used programs,
// reputation, the rank bonus), and its replay is stored as the game sent it.
#include "server/Fights.h"

#include <SQLiteCpp/Statement.h>
#include <algorithm>
#include <any>
#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <optional>
#include <set>
#include <string_view>

#include "core/state/EconomyUtils.h"
#include "core/util/DelimitedText.h"
#include "server/Accounts.h"
#include "server/Administration.h"
#include "server/FightTotals.h"
#include "server/MissionEdits.h"
#include "server/Missions.h"
#include "server/Network.h"
#include "server/Programs.h"
#include "server/Referee.h"
#include "server/Store.h"
#include "server/Wire.h"
#include "server/commands/Command.h"
#include "server/tables/GameTables.h"

namespace zq::server {

namespace {

// A lock the game neither ends nor settles lasts this long: a fight's Viewing and Brute phases and some slack.
constexpr int64_t kLockSeconds = 30 + 181 + 120;
// One attacker holds one target locked this long a day at most, however its fights end: time for many fights,
// but no lasting shield that a friend's account gives by locking the player again and again.
constexpr int64_t kLockSecondsOnOneTargetADay = 6 * kLockSeconds, kDaySeconds = 24 * 3600;
// A readme board keeps this many posts, newest first; posts are joined by this character.
constexpr size_t kBoardPosts = 20;
constexpr char kPostSeparator = '\x04';
// Bits of a fight's success mask.
constexpr int kCoreDownloaded = 1, kEndedInStealth = 8;
// The three objectives of the success mask.
constexpr int kObjectives = 1 | 2 | 4;
// The console lists this many of a player's newest fights.
constexpr int kConsoleFights = 40;
// Fields of a mission's record in the missions table.
constexpr size_t kMissionRewardGold = 13, kMissionRewardBcoins = 14, kMissionRewardCredits = 15,
                 kMissionRewardReputation = 16, kMissionLayout = 21, kMissionNodes = 22, kMissionPrograms = 23,
                 kMissionMaxLootGold = 24, kMissionMaxLootBcoins = 25;
// A completed mission's state in the player's log.
constexpr int kMissionCompleted = 1;
// The most a loot figure of a report may say: the game keeps a purse in a 32-bit int, so no fight holds more.
constexpr int64_t kMaxLootFigure = std::numeric_limits<int32_t>::max();
// The report's figures that name loot.
constexpr const char* kLootFigures[] = {"goldMainLoot", "bcMainLoot", "nodeLootValues"};
// A replay holds the two networks and the player's actions, each a few bytes stamped with its frame: this much
// holds an action in every frame of the longest fight, many times over. A player keeps the replays of its newest
// test fights, as many as the console lists.
constexpr size_t kMaxReplayBytes = 1024 * 1024;
// A readme post: the signature and the most characters the game lets a player write, in UTF-8, with room.
constexpr size_t kMaxPostBytes = 1000;
// The replay format version the game writes and plays.
constexpr const char* kReplayFormats[] = {"1204", "1201"};
// A fight's frames a second (one frame is a fixed step of 0.04 s), and the seconds by which a game's fight may run
// ahead of the server's clock (its reply took a moment; the report too).
constexpr int64_t kFramesPerSecond = 25;
constexpr int64_t kFightClockLeadSeconds = 2;
// No fight lasts an hour.
constexpr int64_t kMaxFightFrames = 60 * 60 * kFramesPerSecond;

void ensureTables(Store& store) {
    store.db().exec(R"(
CREATE TABLE IF NOT EXISTS fights(
    id INTEGER PRIMARY KEY,
    attacker INTEGER NOT NULL,
    target INTEGER NOT NULL,
    test INTEGER NOT NULL DEFAULT 0,
    started_at INTEGER NOT NULL,
    locked_until INTEGER NOT NULL,
    settled INTEGER NOT NULL DEFAULT 0,
    last_report TEXT NOT NULL DEFAULT '',
    replay TEXT,
    replay_version TEXT NOT NULL DEFAULT '',
    readme_posted INTEGER);
CREATE INDEX IF NOT EXISTS fights_target ON fights(target, locked_until);
CREATE INDEX IF NOT EXISTS fights_attacker ON fights(attacker, target);
CREATE INDEX IF NOT EXISTS fights_started ON fights(started_at);
CREATE INDEX IF NOT EXISTS fights_attacker_newest ON fights(attacker, id);
CREATE INDEX IF NOT EXISTS fights_target_newest ON fights(target, id) WHERE test = 0;
CREATE INDEX IF NOT EXISTS fights_open_attacker ON fights(attacker) WHERE settled = 0;
CREATE INDEX IF NOT EXISTS fights_open_target ON fights(target) WHERE settled = 0;
CREATE TABLE IF NOT EXISTS readme_boards(player_id INTEGER PRIMARY KEY, board TEXT NOT NULL DEFAULT '');
)");
    // What the settlement took, for the console's records; worlds stored before these existed gain them empty.
    std::set<std::string> columns;
    SQLite::Statement info(store.db(), "PRAGMA table_info(fights)");
    while (info.executeStep())
        columns.insert(info.getColumn(1).getString());
    for (const char* column : {"gold_taken", "bitcoins_taken", "success", "reputation"})
        if (!columns.count(column))
            store.db().exec(fmt::format("ALTER TABLE fights ADD COLUMN {} INTEGER NOT NULL DEFAULT 0", column));
    if (!columns.count("used_programs"))
        store.db().exec("ALTER TABLE fights ADD COLUMN used_programs TEXT NOT NULL DEFAULT ''");
    // The replay header of what the fight request served: its replay is played against that network.
    if (!columns.count("served")) store.db().exec("ALTER TABLE fights ADD COLUMN served TEXT NOT NULL DEFAULT ''");
}

// A replay keeps an alias with "@", ";" and "," as U+0010, U+0011 and U+0012, where a reply has U+0003 to U+0001.
std::string replayAlias(std::string alias) {
    for (char& ch : alias)
        ch = ch == '\x03' ? '\x10' : ch == '\x02' ? '\x11' : ch == '\x01' ? '\x12' : ch;
    return alias;
}

// The replay header of a fight reply: its first five sections, the two player records as a replay keeps them.
std::string replayHeader(const std::string& reply) {
    auto sections = Delimited::split(reply, '@');
    if (sections.size() < 5) return "";
    sections.resize(5);
    for (size_t i : {size_t{2}, size_t{4}}) {
        auto fields = Delimited::split(Delimited::split(sections[i], ';').front(), ',');
        if (fields.size() > 1) fields[1] = replayAlias(fields[1]);
        std::string joined;
        for (size_t k = 0; k < fields.size(); ++k)
            joined += (k ? "," : "") + fields[k];
        sections[i] = joined;
    }
    std::string header;
    for (size_t i = 0; i < sections.size(); ++i)
        header += (i ? "@" : "") + sections[i];
    return header;
}

// The share of a defender's purse that a fight puts into its storages (the rest stays out of reach).
constexpr double kInFightStorageShare = 0.3;

// What the Core and the storages of a served network hold at most: (gold, B-coins), from the defender's record.
// One more than the share, for the single-precision sums of the game's downloads.
std::optional<std::pair<int64_t, int64_t>> lootAtStake(const std::string& served) {
    const auto sections = Delimited::split(served, '@');
    if (sections.size() < 3) return std::nullopt;
    const auto f = Delimited::split(sections[2], ',');
    if (f.size() < 4) return std::nullopt;
    const auto gold = Delimited::parseLong(f[2]), bitcoins = Delimited::parseLong(f[3]);
    if (!gold || !bitcoins) return std::nullopt;
    auto share = [](int64_t held) {
        return static_cast<int64_t>(std::ceil(static_cast<double>(std::max<int64_t>(0, held)) * kInFightStorageShare)) +
               1;
    };
    return std::pair{share(*gold), share(*bitcoins)};
}

// "type,count,type,count" as the reports send it, as "type:count:type:count" with whole numbers only.
std::string usedProgramsText(const std::string& reported) {
    std::string out;
    const auto used = Delimited::split(reported, ',');
    for (size_t i = 0; i + 1 < used.size(); i += 2) {
        const auto type = Delimited::parseInt(used[i]);
        const auto count = Delimited::parseInt(used[i + 1]);
        if (!type || !count || *count <= 0) continue;
        out += fmt::format("{}{}:{}", out.empty() ? "" : ":", *type, *count);
    }
    return out;
}

// The loot bonus per completed objective of the rank a reputation holds: (gold, B-coins).
std::pair<int64_t, int64_t> rankBonus(const GameTables& tables, int reputation) {
    std::pair<int64_t, int64_t> bonus{0, 0};
    for (const auto& record : Delimited::split(tables.ranksText().text, ';')) {
        const auto f = Delimited::split(record, ',');
        if (f.size() < 5) continue;
        const auto promote = Delimited::parseInt(f[1]);
        if (!promote || *promote > reputation) continue;
        bonus = {Delimited::parseLong(f[3]).value_or(0), Delimited::parseLong(f[4]).value_or(0)};
    }
    return bonus;
}

int setting(const GameTables& tables, const std::string& key, int fallback) {
    for (const auto& [k, v] : tables.settings())
        if (k == key) return Delimited::parseInt(v).value_or(fallback);
    return fallback;
}

// A player record as the fight reads it: 1 alias, 2 gold, 3 B-coins, 5 experience, 9 reputation, 13 country,
// 14 skin. It ends up in a replay others can watch, so it carries no credits and no headquarters position.
std::string playerRecord(const PlayerRow& p, bool withCurrencies) {
    std::vector<std::string> f(15, "0");
    f[0] = std::to_string(p.id);
    f[1] = escapeValue(p.name);
    if (withCurrencies) {
        f[2] = std::to_string(p.gold);
        f[3] = std::to_string(p.bitcoins);
    }
    f[5] = std::to_string(p.experience);
    f[9] = std::to_string(p.reputation);
    f[13] = std::to_string(p.country);
    f[14] = std::to_string(p.skin);
    std::string out;
    for (size_t i = 0; i < f.size(); ++i)
        out += (i ? "," : "") + f[i];
    return out;
}

std::string readmeBoard(Store& store, int64_t player) {
    SQLite::Statement q(store.db(), "SELECT board FROM readme_boards WHERE player_id = ?");
    q.bind(1, player);
    return q.executeStep() ? q.getColumn(0).getString() : std::string();
}

std::vector<std::string> boardPosts(const std::string& board) {
    std::vector<std::string> posts;
    if (board.empty()) return posts;
    for (auto& p : Delimited::split(board, kPostSeparator))
        posts.push_back(std::move(p));
    return posts;
}

// At most `bytes` bytes, cut before a character rather than inside one.
std::string cutPost(const std::string& text, size_t bytes) {
    if (text.size() <= bytes) return text;
    size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

void saveBoard(Store& store, int64_t player, const std::vector<std::string>& posts) {
    std::string joined;
    for (size_t i = 0; i < posts.size(); ++i)
        joined += (i ? std::string(1, kPostSeparator) : "") + cutPost(posts[i], kMaxPostBytes);
    SQLite::Statement save(store.db(), "INSERT INTO readme_boards(player_id, board) VALUES(?, ?) ON "
                                       "CONFLICT(player_id) DO UPDATE SET board = excluded.board");
    save.bind(1, player);
    save.bind(2, joined);
    save.exec();
}

// U+0003, U+0002, U+0001 back into "@", ";", ",".
std::string unescapeValue(std::string text) {
    for (char& ch : text)
        ch = ch == '\x03' ? '@' : ch == '\x02' ? ';' : ch == '\x01' ? ',' : ch;
    return text;
}

std::string asciiLower(std::string text) {
    for (char& ch : text)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return text;
}

// The fight the attacker runs on the target now, if any: its id.
std::optional<int64_t> runningFight(Store& store, int64_t attacker, int64_t target, int64_t now) {
    SQLite::Statement q(store.db(), "SELECT id FROM fights WHERE attacker = ? AND target = ? AND settled = 0 AND "
                                    "locked_until > ? ORDER BY id DESC LIMIT 1");
    q.bind(1, attacker);
    q.bind(2, target);
    q.bind(3, now);
    if (!q.executeStep()) return std::nullopt;
    return q.getColumn(0).getInt64();
}

// The fight reply: target nodes, layout, defender record, the attacker's program records, the attacker record
// and, in a live fight, the target's readme board.
std::string fightReply(CommandContext& c, const PlayerRow& target, const PlayerRow& attacker, bool withReadme,
                       const std::optional<std::string>& attackerPrograms = std::nullopt) {
    Network net = c.store.loadNetwork(target.id);
    if (net.coreIndex() < 0) throw CommandError(ErrorKind::InvalidTargetException, "the target has no network");
    std::string programs;
    if (attackerPrograms) {
        programs = *attackerPrograms;
    } else {
        advanceCompileQueue(c.store, c.tables, attacker.id, c.now);
        programs = programRecordsSection(c.store, attacker.id, c.now);
    }
    std::string reply = networkText(net, target.id, c.now) + "@" + playerRecord(target, true) + ";@" + programs + "@" +
                        playerRecord(attacker, false);
    if (withReadme) {
        const std::string board = readmeBoard(c.store, target.id);
        reply += "@" + (board.empty() ? std::string("ok") : escapeValue(board));
    }
    return reply;
}

std::pair<PlayerRow, PlayerRow> fightParties(CommandContext& c, const char* targetKey, const char* attackerKey) {
    const int64_t attacker = c.ownPlayer(attackerKey);
    const int64_t target = c.request.integer(targetKey);
    auto a = loadPlayer(c.store, attacker);
    auto t = loadPlayer(c.store, target);
    if (!a || !t) throw CommandError(ErrorKind::InvalidTargetException, "no such player");
    return {*t, *a};
}

void closeOpenFights(CommandContext& c, int64_t attacker, int64_t target);

std::string netGetForAttack(CommandContext& c) {
    ensureTables(c.store);
    auto [target, attacker] = fightParties(c, "id_target", "id_attacker");
    if (target.id == attacker.id) throw CommandError(ErrorKind::InvalidTargetException, "a player cannot hack itself");
    SQLite::Statement locked(c.store.db(), "SELECT attacker FROM fights WHERE target = ? AND settled = 0 AND test = 0 "
                                           "AND locked_until > ?");
    locked.bind(1, target.id);
    locked.bind(2, c.now);
    while (locked.executeStep())
        if (locked.getColumn(0).getInt64() != attacker.id)
            throw CommandError(ErrorKind::NetUnderAttackException, "the target is being hacked");
    // A shield keeps attackers away, and an attacker drops their own before hacking.
    if (shieldSecondsLeft(c.store, c.tables, target.id, c.now) > 0)
        throw CommandError(ErrorKind::NetShieldActiveException, "the target is shielded");
    if (shieldSecondsLeft(c.store, c.tables, attacker.id, c.now) > 0)
        throw CommandError(ErrorKind::SelfShieldException, "the attacker is shielded");
    SQLite::Statement held(c.store.db(), "SELECT coalesce(sum(min(locked_until, ?1) - started_at), 0) FROM fights "
                                         "WHERE attacker = ?2 AND target = ?3 AND test = 0 AND started_at > ?4");
    held.bind(1, c.now);
    held.bind(2, attacker.id);
    held.bind(3, target.id);
    held.bind(4, c.now - kDaySeconds);
    if (held.executeStep() && held.getColumn(0).getInt64() >= kLockSecondsOnOneTargetADay)
        throw CommandError(ErrorKind::NetUnderAttackException, "the attacker has held the target long enough today");
    const std::string reply = fightReply(c, target, attacker, true);
    // A fight of the same attacker that is still open (the game asks again when a reply is lost, or comes back
    // after a crash) ends here, so that one fight alone holds the target and takes the loot.
    closeOpenFights(c, attacker.id, target.id);
    SQLite::Statement add(c.store.db(), "INSERT INTO fights(attacker, target, started_at, locked_until, served) "
                                        "VALUES(?, ?, ?, ?, ?)");
    add.bind(1, attacker.id);
    add.bind(2, target.id);
    add.bind(3, c.now);
    add.bind(4, c.now + kLockSeconds);
    add.bind(5, replayHeader(reply));
    add.exec();
    return reply;
}

std::string testfightPrepare(CommandContext& c) {
    ensureTables(c.store);
    auto [target, attacker] = fightParties(c, "id_target", "id_attacker");
    return fightReply(c, target, attacker, false);
}

// Settles a fight once: the loot moves from the target to the attacker, the used programs leave the attacker's
// stock, the attacker's reputation moves by the objectives completed (the target's as much the other way), and each
// one pays the rank's bonus.
void settle(CommandContext& c, int64_t fightId, int64_t attacker, int64_t target, const std::string& report,
            const std::string& served = "") {
    SQLite::Statement done(c.store.db(), "UPDATE fights SET settled = 1 WHERE id = ? AND settled = 0");
    done.bind(1, fightId);
    if (done.exec() == 0) return;
    auto a = loadPlayer(c.store, attacker);
    auto t = loadPlayer(c.store, target);
    if (!a || !t || report.empty()) return;
    const Request r = Request::parse("/req.php?settle=1&" + report);
    auto number = [&](const char* key) {
        return std::clamp<int64_t>(Delimited::parseLong(r.textOr(key, "0")).value_or(0), 0, kMaxLootFigure);
    };
    int64_t gold = number("goldMainLoot");
    int64_t bitcoins = number("bcMainLoot");
    // The Core and the storages hold no more than the served network put at stake.
    if (const auto stake = lootAtStake(served)) {
        gold = std::min(gold, stake->first);
        bitcoins = std::min(bitcoins, stake->second);
    }
    const auto values = Delimited::split(r.textOr("nodeLootValues", ""), ',');
    const auto ids = Delimited::split(r.textOr("nodeIDsList", ""), ',');
    // A producing node gives up no more than it holds, and once, however often a report names it.
    Network net = c.store.loadNetwork(target);
    std::vector<int64_t> looted;
    for (size_t i = 0; i < ids.size() && i < values.size(); ++i) {
        const auto id = Delimited::parseLong(ids[i]);
        const auto value = Delimited::parseLong(values[i]);
        if (!id || !value || *value <= 0 || *value > kMaxLootFigure) continue;
        if (std::find(looted.begin(), looted.end(), *id) != looted.end()) continue;
        for (const auto& n : net.nodes)
            if (n.id == *id)
                if (const auto held = production(n, c.tables, c.now)) {
                    looted.push_back(*id);
                    const int64_t taken = std::min(*value, held->amount);
                    (held->currency == static_cast<int>(Currency::Bitcoins) ? bitcoins : gold) += taken;
                }
    }
    // What the target does not hold cannot be taken.
    gold = std::min(gold, t->gold);
    bitcoins = std::min(bitcoins, t->bitcoins);
    const int mask = static_cast<int>(number("attackSuccess"));
    const int objectives = (mask & 1) + ((mask >> 1) & 1) + ((mask >> 2) & 1);
    const float gain = EconomyUtils::maxPossibleReputationToGainInFight(a->reputation, t->reputation);
    const float loss = EconomyUtils::maxPossibleReputationToLooseInFight(a->reputation, t->reputation);
    int delta = objectives > 0 ? static_cast<int>(std::ceil(gain / 3.0f * static_cast<float>(objectives)))
                               : -static_cast<int>(std::ceil(loss));
    const int minimalRewardLead = setting(c.tables, "rep_diff_for_minimal_rep_reward", 5000);
    if (delta >= 2 && a->reputation - t->reputation >= minimalRewardLead) delta = 1;
    const auto bonus = rankBonus(c.tables, a->reputation);
    // The attacker keeps what its storages hold, as any income; what is beyond them is lost.
    {
        Purse purse = Purse::load(c.store, attacker);
        const Network own = c.store.loadNetwork(attacker);
        addCapped(purse, own, c.tables, static_cast<int>(Currency::Gold), gold + objectives * bonus.first, c.now);
        addCapped(purse, own, c.tables, static_cast<int>(Currency::Bitcoins), bitcoins + objectives * bonus.second,
                  c.now);
        purse.save(c.store, attacker);
    }
    SQLite::Statement pay(c.store.db(), "UPDATE players SET reputation = max(0, reputation + ?), max_reputation = "
                                        "max(max_reputation, reputation + ?) WHERE id = ?");
    pay.bind(1, delta);
    pay.bind(2, delta);
    pay.bind(3, attacker);
    pay.exec();
    // The target loses what the attacker wins, and wins what a failed attacker loses.
    SQLite::Statement take(c.store.db(), "UPDATE players SET gold = gold - ?, bitcoins = bitcoins - ?, reputation = "
                                         "max(0, reputation - ?), max_reputation = max(max_reputation, reputation - "
                                         "?) WHERE id = ?");
    // A failed attacker gives the target no more than it had to lose.
    const int targetDelta = delta >= 0 ? delta : -std::min(-delta, std::max(0, a->reputation));
    take.bind(1, gold);
    take.bind(2, bitcoins);
    take.bind(3, targetDelta);
    take.bind(4, targetDelta);
    take.bind(5, target);
    take.exec();
    SQLite::Statement record(c.store.db(), "UPDATE fights SET gold_taken = ?, bitcoins_taken = ?, success = ?, "
                                           "reputation = ?, used_programs = ? WHERE id = ?");
    record.bind(1, gold);
    record.bind(2, bitcoins);
    record.bind(3, mask);
    record.bind(4, delta);
    record.bind(5, usedProgramsText(r.textOr("usedProgramsList", "")));
    record.bind(6, fightId);
    record.exec();
    const auto used = Delimited::split(r.textOr("usedProgramsList", ""), ',');
    for (size_t i = 0; i + 1 < used.size(); i += 2) {
        const auto type = Delimited::parseInt(used[i]);
        const auto count = Delimited::parseInt(used[i + 1]);
        if (!type || !count || *count <= 0) continue;
        SQLite::Statement q(c.store.db(),
                            "UPDATE programs SET copies = max(0, copies - ?) WHERE player_id = ? AND type = ?");
        q.bind(1, *count);
        q.bind(2, attacker);
        q.bind(3, *type);
        q.exec();
    }
}

// The figures of a report as the settlement reads them: numbers and lists of numbers only, so that nothing sent
// can change what the kept text says. A loot figure beyond what a fight can hold is refused, so that no sum of
// them leaves the range of the purses.
std::string reportOf(const Request& r) {
    for (const char* key : kLootFigures) {
        const std::string figures = r.textOr(key, "");
        for (const auto& figure : Delimited::splitViews(figures, ','))
            if (auto value = Delimited::parseLong(figure); !figure.empty() && (!value || *value > kMaxLootFigure))
                throw CommandError(ErrorKind::Unknown, "loot out of range");
    }
    std::string out;
    for (const char* key :
         {"goldMainLoot", "bcMainLoot", "nodeIDsList", "nodeLootValues", "attackSuccess", "usedProgramsList"}) {
        if (!r.has(key)) continue;
        std::string value = r.text(key);
        std::erase_if(value, [](char ch) { return !(ch == ',' || ch == '-' || (ch >= '0' && ch <= '9')); });
        out += std::string(out.empty() ? "" : "&") + key + "=" + value;
    }
    return out;
}

// The events of a replay text: what follows its five header sections; none when it has fewer.
std::optional<std::string> replayEvents(const std::string& replay) {
    size_t at = 0;
    for (int i = 0; i < 5; ++i) {
        at = replay.find('@', at);
        if (at == std::string::npos) return std::nullopt;
        ++at;
    }
    return replay.substr(at);
}

// The figures a claim and a replay's report compare by: each figure as the settlement reads it.
std::string comparable(const std::string& report) {
    const auto f = FightFigures::parse(report);
    return f ? f->reportText() : report;
}

// The frame of an event: its text is a letter, its frame, then its figures. None when it has no frame.
std::optional<int> eventFrame(std::string_view piece) {
    if (piece.size() < 2) return std::nullopt;
    // Up to the first ",", or the rest when there is none (npos less one still reaches the end).
    const auto at = Delimited::parseInt(piece.substr(1, piece.find(',') - 1));
    if (!at || *at < 0) return std::nullopt;
    return at;
}

// The events of a fight so far, as a replay that ends in `frame`: the events after it, and any end it records,
// are left out, and the end is put in that frame.
std::string eventsUntil(const std::string& events, int frame) {
    std::string out;
    for (const auto& piece : Delimited::splitViews(events, ';')) {
        const auto at = eventFrame(piece);
        if (!at || piece.front() == 'e' || *at > frame) continue;
        out += std::string(piece) + ";";
    }
    return out + "e" + std::to_string(frame);
}

// The last frame a fight served at `servedAt` can be in by `now`: a game's fight runs no faster than the server's
// clock, though a little ahead of it (its reply took a moment; the report too).
int framesAllowed(int64_t servedAt, int64_t now) {
    const int64_t elapsed = std::max<int64_t>(0, now - servedAt) + kFightClockLeadSeconds;
    return static_cast<int>(std::min(elapsed * kFramesPerSecond, kMaxFightFrames));
}

// The uploaded events of a fight's outcome as they are played: as sent when none is later than the frames the
// clock allows, else only up to there (no game has fought further).
std::string eventsWithinClock(const std::string& events, int allowed) {
    for (const auto& piece : Delimited::splitViews(events, ';'))
        if (const auto at = eventFrame(piece); at && *at > allowed) return eventsUntil(events, allowed);
    return events;
}

// Whether a report claims anything for the attacker: an objective or loot.
bool claimsAnything(const std::string& report) {
    const auto f = FightFigures::parse(report);
    if (!f) return true;
    if ((f->attackSuccess & kObjectives) != 0 || f->goldMainLoot != 0 || f->bcMainLoot != 0) return true;
    return std::ranges::any_of(Delimited::splitViews(f->nodeLootValues, ','),
                               [](std::string_view v) { return Delimited::parseLong(v).value_or(0) != 0; });
}

// What the referee found of a fight so far: the figures of its events up to the report's frame.
struct RunningVerdict {
    int64_t fightId = 0;
    std::optional<FightFigures> figures; // none: the events cannot be played
};

// Before the lock: a running report that claims something is played by the referee up to the frame it was sent
// in, and no later than the server's clock allows since the fight was served, so that what a game killed in the
// middle of a fight is paid is what its fight so far shows. One report of a player at a time; one that finds the
// player's turn taken is not judged.
std::any prepareRunningReport(CommandContext& c) {
    if (!c.referee) return {};
    try {
        const int64_t attacker = c.ownPlayer("attackerID");
        const int64_t target = c.request.integer("targetID");
        const auto id = runningFight(c.store, attacker, target, c.now);
        if (!id || !claimsAnything(reportOf(c.request))) return {};
        SQLite::Statement q(c.store.db(), "SELECT served, started_at FROM fights WHERE id = ?");
        q.bind(1, *id);
        if (!q.executeStep()) return {};
        const std::string served = q.getColumn(0).getString();
        if (served.empty()) return {};
        const auto replay = c.request.formField("replayString");
        if (!replay || replay->size() > kMaxReplayBytes) return RunningVerdict{*id, std::nullopt};
        const auto events = replayEvents(*replay);
        if (!events) return RunningVerdict{*id, std::nullopt};
        const int allowed = framesAllowed(q.getColumn(1).getInt64(), c.now);
        const int64_t reported = Delimited::parseLong(c.request.textOr("replayFrame", "")).value_or(allowed);
        const int frame = static_cast<int>(std::clamp<int64_t>(reported, 0, allowed));
        const auto turn = c.referee->turnOf(attacker, Referee::Errand::Report);
        if (!turn) return {};
        return RunningVerdict{*id, c.referee->verify(c.tables, c.request.textOr("replayVersion", ""), served,
                                                     eventsUntil(*events, frame))};
    } catch (const std::exception&) {}
    return {};
}

// Keeps the fight's last report, which settles it when no outcome comes. With a referee, a report that claims
// something is kept as its events show it, and one the referee did not judge leaves the last one standing.
std::string fightUpdateRunning(CommandContext& c) {
    ensureTables(c.store);
    const int64_t attacker = c.ownPlayer("attackerID");
    const int64_t target = c.request.integer("targetID");
    const auto id = runningFight(c.store, attacker, target, c.now);
    if (!id) return "ok";
    std::string report = reportOf(c.request);
    SQLite::Statement fight(c.store.db(), "SELECT served FROM fights WHERE id = ?");
    fight.bind(1, *id);
    const bool judged = c.referee && fight.executeStep() && !fight.getColumn(0).getString().empty();
    if (judged && claimsAnything(report)) {
        const auto* v = std::any_cast<RunningVerdict>(&c.prepared);
        if (!v || v->fightId != *id) return "ok";
        if (!v->figures) {
            if (c.log) c.log(fmt::format("fight {}: a running report's events cannot be played; not kept", *id));
            return "ok";
        }
        const std::string played = v->figures->reportText();
        if (comparable(report) != played && c.log)
            c.log(fmt::format("fight {}: running claim refused, kept as its events show: claimed {} events {}", *id,
                              comparable(report).substr(0, 300), played.substr(0, 300)));
        report = played;
    }
    SQLite::Statement q(c.store.db(), "UPDATE fights SET last_report = ? WHERE id = ?");
    q.bind(1, report);
    q.bind(2, *id);
    q.exec();
    return "ok";
}

// Settles the fights a query selects (id, attacker, target, last report), each from its last running report,
// and releases their targets.
void settleFromLastReports(CommandContext& c, SQLite::Statement& select) {
    struct Open {
        int64_t id, attacker, target;
        std::string report, served;
    };
    std::vector<Open> open;
    while (select.executeStep())
        open.push_back({select.getColumn(0).getInt64(), select.getColumn(1).getInt64(), select.getColumn(2).getInt64(),
                        select.getColumn(3).getString(), select.getColumn(4).getString()});
    for (const auto& f : open) {
        settle(c, f.id, f.attacker, f.target, f.report, f.served);
        SQLite::Statement release(c.store.db(), "UPDATE fights SET locked_until = min(locked_until, ?) WHERE id = ?");
        release.bind(1, c.now);
        release.bind(2, f.id);
        release.exec();
    }
}

// Settles the attacker's open fights on the target, each from its last running report, and releases the target.
void closeOpenFights(CommandContext& c, int64_t attacker, int64_t target) {
    SQLite::Statement q(c.store.db(), "SELECT id, attacker, target, last_report, served FROM fights WHERE attacker "
                                      "= ? AND target = ? AND locked_until > ? AND test = 0");
    q.bind(1, attacker);
    q.bind(2, target);
    q.bind(3, c.now);
    settleFromLastReports(c, q);
}

// The fight an outcome names: the attacker's running fight on the target, else its newest (the lock ran out or
// the leave overtook the outcome: a settled fight keeps its settlement).
std::optional<int64_t> outcomeFight(CommandContext& c, int64_t attacker, int64_t target) {
    if (auto id = runningFight(c.store, attacker, target, c.now)) return id;
    SQLite::Statement q(c.store.db(), "SELECT id FROM fights WHERE attacker = ? AND target = ? AND test = 0 ORDER BY "
                                      "id DESC LIMIT 1");
    q.bind(1, attacker);
    q.bind(2, target);
    if (!q.executeStep()) return std::nullopt;
    return q.getColumn(0).getInt64();
}

// What the referee found of an uploaded fight.
struct Verdict {
    int64_t fightId = 0;
    std::string served;                  // the header it was played against; empty: the fight was served without one
    std::optional<FightFigures> figures; // none: the replay cannot be played
};

// Plays the uploaded replay of a fight against the network the fight request served; none when there is nothing
// to judge (no referee, no such open fight).
std::optional<Verdict> judge(CommandContext& c) {
    if (!c.referee) return std::nullopt;
    const int64_t attacker = c.ownPlayer("attackerID");
    const int64_t target = c.request.integer("targetID");
    const auto id = outcomeFight(c, attacker, target);
    if (!id) return std::nullopt;
    SQLite::Statement q(c.store.db(), "SELECT settled, served, started_at FROM fights WHERE id = ?");
    q.bind(1, *id);
    if (!q.executeStep() || q.getColumn(0).getInt() != 0) return std::nullopt;
    Verdict v{*id, q.getColumn(1).getString(), std::nullopt};
    if (v.served.empty()) return v;
    const auto replay = c.request.formField("replayString");
    // A replay too large to keep is refused unplayed.
    if (replay && replay->size() > kMaxReplayBytes) return std::nullopt;
    const auto events = replay ? replayEvents(*replay) : std::nullopt;
    if (events)
        v.figures = c.referee->verify(c.tables, c.request.textOr("replayVersion", ""), v.served,
                                      eventsWithinClock(*events, framesAllowed(q.getColumn(2).getInt64(), c.now)));
    return v;
}

// Before the lock: the referee plays the fight (about half a second), one fight of a player at a time, so that
// outcomes sent many times at once start it once. The command refuses a fight this leaves unjudged.
std::any prepareOutcome(CommandContext& c) {
    if (!c.referee) return {};
    try {
        const auto turn = c.referee->turnOf(c.ownPlayer("attackerID"));
        if (!turn) return {};
        if (auto v = judge(c)) return *v;
    } catch (const std::exception&) {}
    return {};
}

// A report that says the attack failed, keeping what it says of the programs used (they were spent either way).
std::string failedAttackReport(const std::string& claim) {
    const Request r = Request::parse("/req.php?settle=1&" + claim);
    FightFigures failed;
    failed.usedProgramsList = r.textOr("usedProgramsList", "");
    return failed.reportText();
}

std::string fightOutcome(CommandContext& c) {
    ensureTables(c.store);
    const int64_t attacker = c.ownPlayer("attackerID");
    const int64_t target = c.request.integer("targetID");
    const std::string version = c.request.textOr("replayVersion", "");
    const std::string format = Delimited::split(version, ',').front();
    if (std::none_of(std::begin(kReplayFormats), std::end(kReplayFormats), [&](const char* f) { return format == f; }))
        throw CommandError(ErrorKind::Unknown, "unknown replay version");
    const auto replay = c.request.formField("replayString");
    if (!replay) throw CommandError(ErrorKind::Unknown, "no replay");
    if (replay->size() > kMaxReplayBytes) throw CommandError(ErrorKind::Unknown, "replay too large");
    const auto id = outcomeFight(c, attacker, target);
    if (!id) throw CommandError(ErrorKind::Unknown, "no such fight");
    const std::string claim = reportOf(c.request);
    std::string report = claim;
    SQLite::Statement fight(c.store.db(), "SELECT settled, served FROM fights WHERE id = ?");
    fight.bind(1, *id);
    if (!fight.executeStep()) throw CommandError(ErrorKind::Unknown, "no such fight");
    const bool open = fight.getColumn(0).getInt() == 0;
    const std::string servedHeader = fight.getColumn(1).getString();
    // What is kept as the fight's replay: the served header with the uploaded events, so that what others watch
    // is the network that was fought, whatever header the upload carries.
    std::string kept = *replay;
    if (!servedHeader.empty()) {
        const auto events = replayEvents(*replay);
        kept = servedHeader + "@" + events.value_or("");
    }
    if (c.referee && open) {
        std::optional<Verdict> verdict;
        if (const auto* v = std::any_cast<Verdict>(&c.prepared); v && v->fightId == *id) verdict = *v;
        // The referee never runs under the lock: a fight the part before it did not judge (one of the player's
        // fights was being judged, or a fight began in between) is not settled by this request.
        else if (!servedHeader.empty())
            throw CommandError(ErrorKind::Unknown, "the fight was not judged; send its outcome again");
        if (verdict && !verdict->served.empty()) {
            if (!verdict->figures) {
                report = failedAttackReport(claim);
                if (c.log) c.log(fmt::format("fight {}: its replay cannot be played; settled as a failed attack", *id));
            } else {
                report = verdict->figures->reportText();
                if (comparable(claim) != report && c.log)
                    c.log(fmt::format("fight {}: claim refused, settled by its replay: claimed {} replay {}", *id,
                                      comparable(claim).substr(0, 300), report.substr(0, 300)));
            }
        } else if (verdict && c.log) {
            c.log(fmt::format("fight {}: served before its network was kept; settled as reported", *id));
        }
    }
    settle(c, *id, attacker, target, report, servedHeader);
    const bool keepLock = c.request.textOr("keepLock", "") == "1";
    SQLite::Statement q(c.store.db(),
                        "UPDATE fights SET replay = coalesce(replay, ?), replay_version = CASE WHEN replay "
                        "IS NULL THEN ? ELSE replay_version END, locked_until = CASE WHEN ? THEN "
                        "locked_until ELSE ? END WHERE id = ?");
    q.bind(1, kept);
    q.bind(2, version);
    q.bind(3, keepLock ? 1 : 0);
    q.bind(4, c.now);
    q.bind(5, *id);
    q.exec();
    return "ok";
}

std::string netLeave(CommandContext& c) {
    ensureTables(c.store);
    const int64_t attacker = c.ownPlayer("id_attacker");
    const int64_t target = c.request.integer("id_target");
    closeOpenFights(c, attacker, target);
    return "ok";
}

std::string testfightWrite(CommandContext& c) {
    ensureTables(c.store);
    const int64_t attacker = c.ownPlayer("id_attacker");
    const int64_t target = c.request.integer("id_target");
    if (c.request.textOr("finished", "") != "true") return "ok";
    const auto replay = c.request.formField("replay");
    if (!replay) throw CommandError(ErrorKind::Unknown, "no replay");
    if (replay->size() > kMaxReplayBytes) throw CommandError(ErrorKind::Unknown, "replay too large");
    SQLite::Statement q(c.store.db(), "INSERT INTO fights(attacker, target, test, started_at, locked_until, settled, "
                                      "replay, replay_version, success, used_programs) VALUES(?, ?, 1, ?, ?, 1, ?, ?, "
                                      "?, ?)");
    q.bind(1, attacker);
    q.bind(2, target);
    q.bind(3, c.now);
    q.bind(4, c.now);
    q.bind(5, *replay);
    q.bind(6, c.request.textOr("replay_version", ""));
    q.bind(7, std::max(0, Delimited::parseInt(c.request.textOr("attack_success", "0")).value_or(0)));
    q.bind(8, usedProgramsText(c.request.textOr("used_programs_list", "")));
    q.exec();
    SQLite::Statement trim(c.store.db(), "DELETE FROM fights WHERE attacker = ?1 AND test = 1 AND id <= (SELECT id "
                                         "FROM fights WHERE attacker = ?1 AND test = 1 ORDER BY id DESC LIMIT 1 "
                                         "OFFSET ?2)");
    trim.bind(1, attacker);
    trim.bind(2, kConsoleFights);
    trim.exec();
    return "ok";
}

std::string fightGetReplay(CommandContext& c) {
    ensureTables(c.store);
    SQLite::Statement q(c.store.db(), "SELECT replay FROM fights WHERE id = ? AND replay IS NOT NULL");
    q.bind(1, c.request.integer("id"));
    if (!q.executeStep()) throw CommandError(ErrorKind::InvalidTargetException, "no such replay");
    return escapeValue(q.getColumn(0).getString());
}

// One post on the target's board after its Core was downloaded, once per fight; the oldest beyond 20 drops. The
// post must be signed with the attacker's own alias: that signature is what later lets a player read the board.
std::string setReadmeFromFight(CommandContext& c) {
    ensureTables(c.store);
    const int64_t attacker = c.ownPlayer("id_attacker");
    const int64_t target = c.request.integer("id_target");
    SQLite::Statement q(c.store.db(),
                        "SELECT id, success FROM fights WHERE attacker = ? AND target = ? AND test = 0 AND settled "
                        "= 1 AND readme_posted IS NULL ORDER BY id DESC LIMIT 1");
    q.bind(1, attacker);
    q.bind(2, target);
    if (!q.executeStep()) throw CommandError(ErrorKind::Unknown, "no fight to post from");
    const int64_t fightId = q.getColumn(0).getInt64();
    if ((q.getColumn(1).getInt() & kCoreDownloaded) == 0)
        throw CommandError(ErrorKind::Unknown, "the fight did not download the Core");
    // Only the newest post is taken from the game's board: the rest stays as the server holds it.
    const std::string sent = unescapeValue(c.request.text("text"));
    const std::string post = sent.substr(0, sent.find(kPostSeparator));
    auto a = loadPlayer(c.store, attacker);
    if (!a) throw CommandError(ErrorKind::Unknown, "no such player");
    const std::string signature = a->name + ": ";
    if (post.size() <= signature.size() || post.compare(0, signature.size(), signature) != 0)
        throw CommandError(ErrorKind::Unknown, "a post from a fight is signed with the attacker's alias");
    std::vector<std::string> posts{post};
    for (const auto& p : boardPosts(readmeBoard(c.store, target)))
        if (posts.size() < kBoardPosts) posts.push_back(p);
    saveBoard(c.store, target, posts);
    SQLite::Statement mark(c.store.db(), "UPDATE fights SET readme_posted = 1 WHERE id = ?");
    mark.bind(1, fightId);
    mark.exec();
    return "ok";
}

// A board as the owner's game wrote it: the posts it received travel back escaped, its own new post plain.
std::string setReadme(CommandContext& c) {
    ensureTables(c.store);
    const int64_t player = c.ownPlayer("id");
    std::vector<std::string> posts = boardPosts(unescapeValue(c.request.textOr("text", "")));
    if (posts.size() > kBoardPosts) posts.resize(kBoardPosts);
    saveBoard(c.store, player, posts);
    return "ok";
}

// Whether a player may read a board: its owner, an attacker with a post of its own on it, and an attacker in a
// live fight on its owner. A post is the reader's own when the reader posted from a fight on the owner and a post
// still on the board is signed with the reader's alias (followed by ":", in any letter case): an alias alone
// could be one another player held before.
bool mayRead(CommandContext& c, int64_t reader, int64_t owner, const std::vector<std::string>& posts) {
    if (reader == owner) return true;
    if (runningFight(c.store, reader, owner, c.now)) return true;
    auto r = loadPlayer(c.store, reader);
    if (!r) return false;
    SQLite::Statement posted(c.store.db(), "SELECT 1 FROM fights WHERE attacker = ? AND target = ? AND "
                                           "readme_posted = 1 LIMIT 1");
    posted.bind(1, reader);
    posted.bind(2, owner);
    if (!posted.executeStep()) return false;
    const std::string signature = asciiLower(r->name) + ":";
    return std::any_of(posts.begin(), posts.end(), [&](const std::string& p) {
        return asciiLower(p).compare(0, signature.size(), signature) == 0;
    });
}

// Another player's board, or an empty one ("ok") to a reader without access.
std::string getReadme(CommandContext& c) {
    ensureTables(c.store);
    const int64_t owner = c.request.integer("id");
    const std::string board = readmeBoard(c.store, owner);
    if (board.empty() || !mayRead(c, c.player(), owner, boardPosts(board))) return "ok";
    return escapeValue(board);
}

// A mission of the missions table by id: its wire fields, with "@", ";" and "," turned back.
std::vector<std::string> missionFields(Store& store, const GameTables& tables, int missionId) {
    for (const auto& record : Delimited::split(missionsTable(store, tables).text, ';')) {
        auto f = Delimited::split(record, ',');
        if (f.size() <= kMissionMaxLootBcoins || Delimited::parseInt(f[0]) != missionId) continue;
        for (auto& field : f)
            field = unescapeValue(std::move(field));
        return f;
    }
    throw CommandError(ErrorKind::InvalidTargetException, "no such mission");
}

int64_t missionNumber(const std::vector<std::string>& f, size_t index) {
    return Delimited::parseLong(f.at(index)).value_or(0);
}

// A mission's network, the programs it gives, the attacker's own programs and the attacker's record.
std::string getMissionFight(CommandContext& c) {
    const int64_t attacker = c.ownPlayer("id_attacker");
    const int missionId = c.request.integer32("id_mission");
    const auto f = missionFields(c.store, c.tables, missionId);
    // Only a mission the game offers now is fought: not one still waiting, completed or declined.
    if (missionState(c, attacker, missionId) != MissionState::Opened)
        throw CommandError(ErrorKind::InvalidTargetException, "the mission is not open");
    auto a = loadPlayer(c.store, attacker);
    if (!a) throw CommandError(ErrorKind::Unknown, "no such player");
    advanceCompileQueue(c.store, c.tables, attacker, c.now);
    std::string given;
    for (const auto& program : Delimited::split(f[kMissionPrograms], ' '))
        if (!program.empty()) given += program + ";";
    return f[kMissionNodes] + "@" + f[kMissionLayout] + "@" + escapeValue(given) + "@" +
           programRecordsSection(c.store, attacker, c.now) + "@" + playerRecord(*a, false);
}

void setTutorialPhase(CommandContext& c, int64_t player) {
    setTutorialProgress(c.store, player, std::max(0, c.request.integer32("tutorial")));
}

// A mission attempt: its loot within what the mission still holds, what its storages keep for the next attempt,
// the copies left of the programs used, and the reward on the completion.
std::string missionUpdate(CommandContext& c, bool tutorial) {
    const int64_t player = c.ownPlayer("id_player");
    const int missionId = c.request.integer32("id_mission");
    const auto f = missionFields(c.store, c.tables, missionId);
    const bool finished = c.request.textOr("finished", "0") == "1";
    // A completed mission is not fought again: a report of it repeats the one that completed it (sent again when
    // its answer was lost) and changes nothing. Any other mission is reported only while it is open.
    const MissionState standing = missionState(c, player, missionId);
    if (standing == MissionState::Completed) {
        if (tutorial) setTutorialPhase(c, player);
        return "ok";
    }
    if (standing != MissionState::Opened)
        throw CommandError(ErrorKind::InvalidTargetException, "the mission is not open");
    // What earlier attempts looted; a lost attempt is logged at its own time, as is the completion.
    SQLite::Statement q(c.store.db(), "SELECT gold, bitcoins FROM mission_logs WHERE player_id = ? AND mission_id = ?");
    q.bind(1, player);
    q.bind(2, missionId);
    int64_t gold = 0, bitcoins = 0;
    if (q.executeStep()) {
        gold = q.getColumn(0).getInt64();
        bitcoins = q.getColumn(1).getInt64();
    }
    const int64_t takeGold = std::clamp<int64_t>(c.request.integer("money_looted"), 0,
                                                 std::max<int64_t>(0, missionNumber(f, kMissionMaxLootGold) - gold));
    const int64_t takeBitcoins =
        std::clamp<int64_t>(c.request.integer("bcoins_looted"), 0,
                            std::max<int64_t>(0, missionNumber(f, kMissionMaxLootBcoins) - bitcoins));
    std::string storages = c.request.textOr("nodes_currencies", "");
    std::erase_if(storages, [](char ch) { return !(ch == 'X' || ch == 'Y' || (ch >= '0' && ch <= '9')); });
    SQLite::Statement log(c.store.db(),
                          "INSERT INTO mission_logs(player_id, mission_id, gold, bitcoins, state, closed_at, "
                          "node_currencies) VALUES(?, ?, ?, ?, ?, ?, ?) ON CONFLICT(player_id, mission_id) DO "
                          "UPDATE SET gold = excluded.gold, bitcoins = excluded.bitcoins, state = "
                          "excluded.state, closed_at = excluded.closed_at, node_currencies = "
                          "excluded.node_currencies");
    log.bind(1, player);
    log.bind(2, missionId);
    log.bind(3, gold + takeGold);
    log.bind(4, bitcoins + takeBitcoins);
    log.bind(5, finished ? kMissionCompleted : 0);
    log.bind(6, c.now);
    log.bind(7, storages);
    log.exec();
    const int64_t rewardGold = finished ? missionNumber(f, kMissionRewardGold) : 0;
    const int64_t rewardBitcoins = finished ? missionNumber(f, kMissionRewardBcoins) : 0;
    const int64_t rewardCredits = finished ? missionNumber(f, kMissionRewardCredits) : 0;
    const int64_t rewardReputation = finished ? missionNumber(f, kMissionRewardReputation) : 0;
    // The loot and the reward are income as any other: the player keeps what the storages hold.
    {
        Purse purse = Purse::load(c.store, player);
        const Network own = c.store.loadNetwork(player);
        addCapped(purse, own, c.tables, static_cast<int>(Currency::Gold), takeGold + rewardGold, c.now);
        addCapped(purse, own, c.tables, static_cast<int>(Currency::Bitcoins), takeBitcoins + rewardBitcoins, c.now);
        purse.credits += rewardCredits;
        purse.save(c.store, player);
    }
    SQLite::Statement pay(c.store.db(), "UPDATE players SET reputation = reputation + ?, max_reputation = "
                                        "max(max_reputation, reputation + ?) WHERE id = ?");
    pay.bind(1, rewardReputation);
    pay.bind(2, rewardReputation);
    pay.bind(3, player);
    pay.exec();
    // The counts left after the fight, for the types the fight used.
    for (const auto& record : Delimited::split(c.request.textOr("programs_data", ""), ';')) {
        const auto p = Delimited::split(record, ',');
        if (p.size() < 2) continue;
        const auto type = Delimited::parseInt(p[0]);
        const auto left = Delimited::parseInt(p[1]);
        if (!type || !left || *left < 0) continue;
        SQLite::Statement copies(c.store.db(),
                                 "UPDATE programs SET copies = min(copies, ?) WHERE player_id = ? AND type = ?");
        copies.bind(1, *left);
        copies.bind(2, player);
        copies.bind(3, *type);
        copies.exec();
    }
    if (tutorial) setTutorialPhase(c, player);
    return "ok";
}

// A player's level: the highest whose least experience the player has.
int levelOf(const GameTables& tables, int64_t experience) {
    int level = 1;
    for (int l = 1; l <= tables.playerLevels(); ++l)
        if (tables.minExperience(l) <= experience) level = l;
    return level;
}

} // namespace

std::string consoleFightRecords(Store& store, const GameTables& tables, int64_t player) {
    ensureTables(store);
    // Settled fights only: a fight still running has no outcome yet. A test hack is the tester's own business. The
    // newest of the player's hacks and of the hacks on it are each read from an index, newest first.
    SQLite::Statement q(store.db(),
                        "SELECT f.id, f.started_at, f.attacker, f.target, f.gold_taken, f.bitcoins_taken, f.success, "
                        "f.used_programs, f.replay IS NOT NULL, f.replay_version, f.reputation, f.test, "
                        "a.name, a.country, a.experience, t.name, t.country, t.experience, "
                        "EXISTS(SELECT 1 FROM fights l WHERE l.attacker = f.target AND l.target = f.attacker AND "
                        "l.test = 0 AND l.id > f.id) "
                        "FROM (SELECT * FROM (SELECT * FROM fights WHERE attacker = ?1 AND settled = 1 ORDER BY id "
                        "DESC LIMIT ?2) UNION ALL SELECT * FROM (SELECT * FROM fights WHERE target = ?1 AND test = 0 "
                        "AND settled = 1 AND attacker != ?1 ORDER BY id DESC LIMIT ?2) ORDER BY id DESC LIMIT ?2) f "
                        "JOIN players a ON a.id = f.attacker JOIN players t ON t.id = f.target ORDER BY f.id DESC");
    q.bind(1, player);
    q.bind(2, kConsoleFights);
    std::string out;
    while (q.executeStep()) {
        const int success = q.getColumn(6).getInt();
        const bool test = q.getColumn(11).getInt() != 0;
        std::string version = q.getColumn(9).getString();
        std::replace(version.begin(), version.end(), ',', '\x01');
        // Revenge is open until the target has hacked its attacker back; a hack unseen in Stealth gives none.
        const bool revenge = !test && (success & kEndedInStealth) == 0 && q.getColumn(18).getInt() == 0;
        const std::vector<std::string> f{std::to_string(q.getColumn(0).getInt64()),
                                         formatTime(q.getColumn(1).getInt64()),
                                         std::to_string(q.getColumn(2).getInt64()),
                                         std::to_string(q.getColumn(3).getInt64()),
                                         std::to_string(q.getColumn(4).getInt64()),
                                         std::to_string(q.getColumn(5).getInt64()),
                                         std::to_string(success),
                                         q.getColumn(7).getString(),
                                         q.getColumn(8).getInt() ? "1" : "0",
                                         escapeValue(q.getColumn(12).getString()),
                                         escapeValue(q.getColumn(15).getString()),
                                         std::to_string(q.getColumn(13).getInt()),
                                         std::to_string(q.getColumn(16).getInt()),
                                         std::to_string(q.getColumn(10).getInt()),
                                         version,
                                         revenge ? "1" : "0",
                                         std::to_string(levelOf(tables, q.getColumn(14).getInt64())),
                                         std::to_string(levelOf(tables, q.getColumn(17).getInt64())),
                                         test ? "1" : "0"};
        std::string record;
        for (size_t i = 0; i < f.size(); ++i)
            record += (i ? "," : "") + f[i];
        out += record + ";";
    }
    return out;
}

void settleLeftFights(CommandContext& c, int64_t player, bool signedInAnew) {
    ensureTables(c.store);
    SQLite::Statement q(
        c.store.db(), "SELECT id, attacker, target, last_report, served FROM fights WHERE settled = 0 AND test = 0 AND "
                      "(attacker = ?1 OR target = ?1) AND (locked_until <= ?2 OR (attacker = ?1 AND ?3)) "
                      "ORDER BY id");
    q.bind(1, player);
    q.bind(2, c.now);
    q.bind(3, signedInAnew ? 1 : 0);
    settleFromLastReports(c, q);
}

void prepareFightTables(Store& store) {
    ensureTables(store);
    keepFightTotals(store);
}

std::string readmeSection(Store& store, int64_t player) {
    ensureTables(store);
    const std::string board = readmeBoard(store, player);
    return board.empty() ? std::string("ok") : escapeValue(board);
}

std::string fightReplyFor(CommandContext& c, int64_t target, int64_t attacker, const std::string& attackerPrograms) {
    auto t = loadPlayer(c.store, target);
    auto a = loadPlayer(c.store, attacker);
    if (!t || !a) throw CommandError(ErrorKind::InvalidTargetException, "no such player");
    return fightReply(c, *t, *a, false, attackerPrograms);
}

std::string replayHeaderOf(const std::string& reply) {
    return replayHeader(reply);
}

int64_t keepPlayedFight(CommandContext& c, int64_t attacker, int64_t target, int64_t at, const std::string& served,
                        const RefereeAttack& fight) {
    ensureTables(c.store);
    const auto events = replayEvents(fight.replay);
    SQLite::Statement add(c.store.db(),
                          "INSERT INTO fights(attacker, target, started_at, locked_until, served, replay, "
                          "replay_version) VALUES(?, ?, ?, ?, ?, ?, ?)");
    add.bind(1, attacker);
    add.bind(2, target);
    add.bind(3, at);
    add.bind(4, at);
    add.bind(5, served);
    // What others watch is the network the fight was played on.
    add.bind(6, events ? served + "@" + *events : fight.replay);
    add.bind(7, fight.replayVersion);
    add.exec();
    const int64_t id = c.store.db().getLastInsertRowid();
    settle(c, id, attacker, target, fight.figures.reportText(), served);
    return id;
}

void ensureFightTables(Store& store) {
    ensureTables(store);
}

bool inRunningFight(Store& store, int64_t player, int64_t now) {
    ensureTables(store);
    SQLite::Statement q(store.db(), "SELECT 1 FROM fights WHERE settled = 0 AND test = 0 AND locked_until > ?1 AND "
                                    "(attacker = ?2 OR target = ?2) LIMIT 1");
    q.bind(1, now);
    q.bind(2, player);
    return q.executeStep();
}

void addFightCommands(CommandList& list) {
    list.add("get_mission_fight", {true, getMissionFight});
    list.add("player_mission_update", {true, [](CommandContext& c) { return missionUpdate(c, false); }});
    list.add("tutorial_player_mission_update", {true, [](CommandContext& c) { return missionUpdate(c, true); }});
    list.add("net_get_for_attack", {true, netGetForAttack});
    list.add("testfight_prepare", {true, testfightPrepare});
    list.add("fight_update_running", preparedBy({true, fightUpdateRunning}, prepareRunningReport));
    list.add("fight", preparedBy({true, fightOutcome}, prepareOutcome));
    list.add("net_leave", {true, netLeave});
    list.add("testfight_write", {true, testfightWrite});
    list.add("fight_get_replay", reading({true, fightGetReplay}));
    list.add("player_set_readme_fight", {true, setReadmeFromFight});
    list.add("player_set_readme", {true, setReadme});
    list.add("player_get_readme", reading({true, getReadme}));
}

} // namespace zq::server
