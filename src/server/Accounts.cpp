/*
 * Creates accounts and keeps their names, passwords and sessions in the SQLite store. The two
 * setup functions only fill a PlayerSetup in memory; insertPlayer writes one to the database and
 * returns the new id with its password. Passwords and session ids leave in plain form once, as
 * return values, and only their hashes are stored. Refused aliases are reported by throwing
 * CommandError. Functions that run several statements open no transaction themselves, so grouping
 * them is up to the caller.
 */
#include "server/Accounts.h"

#include <SQLiteCpp/Statement.h>
#include <algorithm>
#include <optional>
#include <string_view>

#include "server/Opponents.h"
#include "server/Secrets.h"
#include "server/Store.h"
#include "server/commands/Command.h"

namespace zq::server {

namespace {
constexpr int sampleCoreLevel = 6;
constexpr uint64_t sampleSeed = 0x53414D504C45ull;
// A second cap beside the Evolver's: sample programs stay at level 4 or below even where the
// Evolver would allow more.
constexpr int sampleTopProgramLevel = 4;
} // namespace

// Once the stored progress has reached kTutorialsDone, a value below it is ignored, so a late
// report cannot reopen the tutorials. Before that any value is written, even a smaller one. The
// numbered parameters let each value be bound once though it is used more than once.
void setTutorialProgress(Store& store, int64_t playerId, int progress) {
    SQLite::Statement q(store.db(), "UPDATE players SET tutorial = CASE WHEN tutorial >= ?1 AND ?2 < ?1 THEN "
                                    "tutorial ELSE ?2 END WHERE id = ?3");
    q.bind(1, kTutorialsDone);
    q.bind(2, progress);
    q.bind(3, playerId);
    q.exec();
}

std::optional<PlayerRow> loadPlayer(Store& store, int64_t id) {
    // The column numbers below follow this list, so a column added in the middle shifts all those
    // after it.
    SQLite::Statement q(store.db(), "SELECT name, gold, bitcoins, credits, experience, reputation, country, hq_x, "
                                    "hq_y, skin FROM players WHERE id = ?");
    q.bind(1, id);
    if (!q.executeStep()) return std::nullopt;
    PlayerRow p;
    p.id = id;
    p.name = q.getColumn(0).getString();
    p.gold = q.getColumn(1).getInt64();
    p.bitcoins = q.getColumn(2).getInt64();
    p.credits = q.getColumn(3).getInt64();
    p.experience = q.getColumn(4).getInt64();
    p.reputation = q.getColumn(5).getInt();
    p.country = q.getColumn(6).getInt();
    p.hqX = q.getColumn(7).getInt();
    p.hqY = q.getColumn(8).getInt();
    p.skin = q.getColumn(9).getInt();
    return p;
}

// The name and the tutorial progress keep PlayerSetup's defaults. The chain becomes a straight
// line of level 1 nodes: four types give x = 0, 7, 14 and 21, with the edges 0-1, 1-2 and 2-3.
PlayerSetup newAccountSetup(const GameTables& tables, int64_t now) {
    const NewAccount& a = tables.newAccount();
    PlayerSetup s;
    s.gold = a.gold;
    s.bitcoins = a.bitcoins;
    s.credits = a.credits;
    s.experience = a.experience;
    s.reputation = a.reputation;
    s.builders = a.builders;
    s.programs = a.programs;
    constexpr int spacing = 7;
    for (size_t i = 0; i < a.chain.size(); ++i) {
        NetworkNode n;
        n.typeId = a.chain[i];
        n.level = 1;
        // Counted back from now, so with a positive builtSecondsAgo the node is already finished
        // when the account begins.
        n.readyAt = now - a.builtSecondsAgo;
        n.position = {static_cast<int>(i) * spacing, 0, 0};
        s.network.nodes.push_back(n);
        // Edges name nodes by their index in the list, so the order of nodes must not change after
        // this.
        if (i > 0) s.network.edges.emplace_back(static_cast<int>(i - 1), static_cast<int>(i));
    }
    return s;
}

PlayerSetup sampleSetup(const GameTables& tables, int64_t now) {
    PlayerSetup s;
    s.name = "Sample";
    s.tutorial = kTutorialsDone;
    // Dnipro: on the globe clear of the first missions' pins and of the places where opponents live.
    s.country = 160;
    s.hqX = 35050;
    s.hqY = 48460;
    const NodeTable& core = tables.node(NodeId::Core);
    // Half of what the core alone can hold, so the sample has funds and still room to collect
    // more.
    s.gold = core.extra(sampleCoreLevel, "capacity_gold") / 2;
    s.bitcoins = core.extra(sampleCoreLevel, "capacity_bcoins") / 2;
    // Enough for a builder, a shield and some hurrying.
    s.credits = 1500;
    s.builders = 2;
    s.reputation = 1500;
    // Tables with fewer than 12 player levels give their highest level instead of a lookup past
    // the end.
    s.experience = tables.minExperience(std::min(12, tables.playerLevels()));
    s.network =
        generateNetwork(tables, sampleCoreLevel,
                        {NodeId::Farm, NodeId::Farm, NodeId::BitcoinMine, NodeId::Database, NodeId::BitcoinMixer,
                         NodeId::Library, NodeId::Compiler, NodeId::Evolver, NodeId::Sentry, NodeId::CodeGate,
                         NodeId::BlackIce, NodeId::Scanner, NodeId::Guardian, NodeId::Turret},
                        sampleSeed, now);
    // Read back from the generated network, since the generator sets the levels. Each stays 1 if
    // no such node is there.
    int evolverLevel = 1, libraryLevel = 1;
    for (const auto& n : s.network.nodes) {
        if (n.typeId == NodeId::Evolver) evolverLevel = n.level;
        if (n.typeId == NodeId::Library) libraryLevel = n.level;
    }
    // Every program a player can own, at the highest level the Evolver allows, with copies the Library can hold.
    int space = tables.node(NodeId::Library).extra(libraryLevel, "capacity");
    // The space left is shared out in table order, so early programs take theirs first. A program
    // for which nothing is left is still added, with 0 copies.
    for (const auto& [id, program] : tables.programs()) {
        if (program.info->category == ProgramCategory::Security) continue;
        int level = 1;
        // Keeps the highest level that the Evolver allows, and level 1 if it allows none. A
        // program with six levels is tried up to 4, one with three up to 3.
        for (int l = 1; l <= std::min<int>(sampleTopProgramLevel, static_cast<int>(program.levels.size())); ++l)
            if (program.levels[static_cast<size_t>(l - 1)].evolverLevel <= evolverLevel) level = l;
        // At least 1, because the next line divides by it.
        const int size = std::max(1, program.levels[static_cast<size_t>(level - 1)].size);
        // With 5 units left, size 2 gives 2 copies, size 3 gives 1 and size 6 gives 0. An AI
        // program gets one copy at most.
        const int copies = std::clamp(space / size, 0, program.info->category == ProgramCategory::AI ? 1 : 2);
        space -= copies * size;
        s.programs.push_back({id, level, copies});
    }
    return s;
}

Credentials insertPlayer(Store& store, PlayerSetup setup, int64_t now) {
    Credentials c;
    c.password = Secrets::randomAlphanumeric(Secrets::passwordLength);
    const std::string salt = Secrets::randomSalt();
    SQLite::Statement q(store.db(),
                        "INSERT INTO players(name, password_salt, password_hash, tutorial, country, hq_x, hq_y, gold, "
                        "bitcoins, credits, experience, reputation, max_reputation, builders, created_at) "
                        "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    q.bind(1, setup.name);
    q.bind(2, salt);
    q.bind(3, Secrets::hash(salt, c.password));
    q.bind(4, setup.tutorial);
    q.bind(5, setup.country);
    q.bind(6, setup.hqX);
    q.bind(7, setup.hqY);
    q.bind(8, setup.gold);
    q.bind(9, setup.bitcoins);
    q.bind(10, setup.credits);
    q.bind(11, setup.experience);
    q.bind(12, setup.reputation);
    // The same value again, for max_reputation: the highest reputation starts equal to the current
    // one.
    q.bind(13, setup.reputation);
    q.bind(14, setup.builders);
    q.bind(15, now);
    q.exec();
    // Read before anything else is inserted, since any later insert on this connection would
    // replace the last row id.
    c.id = store.db().getLastInsertRowid();
    store.saveNetwork(c.id, setup.network);
    SQLite::Statement program(store.db(), "INSERT INTO programs(player_id, type, level, copies) VALUES(?, ?, ?, ?)");
    for (const auto& p : setup.programs) {
        // An executed statement must be reset before new values can be bound; on the first pass
        // this does nothing.
        program.reset();
        program.bind(1, c.id);
        program.bind(2, p.typeId);
        program.bind(3, p.level);
        program.bind(4, p.copies);
        program.exec();
    }
    return c;
}

namespace {

// The alias's length as the game counts it, in UTF-16 units; none for bytes that are not UTF-8 (an overlong
// form, a surrogate, beyond U+10FFFF, a cut sequence) or that hold a control character.
std::optional<size_t> aliasUnits(std::string_view text) {
    size_t units = 0;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the first byte give the length of the sequence. A continuation byte in
        // this place, or 0xF8 and above, fits no case and gives 0, which is refused below.
        const size_t length = lead < 0x80           ? 1
                              : (lead >> 5) == 0x6  ? 2
                              : (lead >> 4) == 0xE  ? 3
                              : (lead >> 3) == 0x1E ? 4
                                                    : 0;
        if (length == 0 || i + length > text.size()) return std::nullopt;
        // Drops the length bits of the first byte: the mask is 0x1F for two bytes, 0x0F for three
        // and 0x07 for four.
        uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            code = (code << 6) | (next & 0x3F);
        }
        // The smallest code that needs each length. The bytes C0 AF decode to 0x2F, which is below
        // 0x80 and would fit one byte, so they are refused.
        constexpr uint32_t leastOf[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < leastOf[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
        if (code < 0x20 || (code >= 0x7F && code < 0xA0)) return std::nullopt;
        // Codes from 0x10000 up take a surrogate pair in UTF-16, so one emoji and one letter
        // already count as 3.
        units += code >= 0x10000 ? 2 : 1;
        i += length;
    }
    return units;
}

void ensureAliasSchema(Store& store) {
    store.db().exec("CREATE TABLE IF NOT EXISTS alias_choices(player_id INTEGER PRIMARY KEY, chosen INTEGER NOT "
                    "NULL DEFAULT 0, changed INTEGER NOT NULL DEFAULT 0)");
}

} // namespace

// The form is checked before the database is asked. The player's own row is left out of the
// search, so a player can change just the case of the letters in their name.
void checkAlias(Store& store, int64_t playerId, const std::string& alias) {
    constexpr size_t minAliasLength = 3, maxAliasLength = 16;
    const auto length = aliasUnits(alias);
    if (!length || *length < minAliasLength || *length > maxAliasLength || alias.find(' ') != std::string::npos)
        throw CommandError(ErrorKind::Unknown, "no such alias");
    SQLite::Statement taken(store.db(), "SELECT 1 FROM players WHERE lower(name) = lower(?) AND id != ?");
    taken.bind(1, alias);
    taken.bind(2, playerId);
    if (taken.executeStep()) throw CommandError(ErrorKind::DbDuplicityException, "alias taken");
}

// Each step can be taken once. An account that has a name but no log is refused a Choice, yet may
// make one Change.
void setAlias(Store& store, int64_t playerId, const std::string& alias, AliasStep step) {
    ensureAliasSchema(store);
    auto player = loadPlayer(store, playerId);
    if (!player) throw CommandError(ErrorKind::Unknown, "no such player");
    // The alias already held: a repeated request (its reply lost on the way) changes nothing.
    if (player->name == alias) return;
    SQLite::Statement q(store.db(), "SELECT chosen, changed FROM alias_choices WHERE player_id = ?");
    q.bind(1, playerId);
    // Without a row there are no columns to read, so both reads below are guarded by this flag.
    const bool logged = q.executeStep();
    // A new account has no alias; one without a log was named before aliases were logged.
    const bool chosen = !player->name.empty() || (logged && q.getColumn(0).getInt() != 0);
    const bool changed = logged && q.getColumn(1).getInt() != 0;
    if (step == AliasStep::Choice ? chosen : changed)
        throw CommandError(ErrorKind::Unknown,
                           step == AliasStep::Choice ? "alias chosen before" : "alias changed before");
    checkAlias(store, playerId, alias);
    SQLite::Statement name(store.db(), "UPDATE players SET name = ? WHERE id = ?");
    name.bind(1, alias);
    name.bind(2, playerId);
    name.exec();
    // In the update, excluded.changed is the value this call tried to insert. The OR keeps an
    // earlier change on record, and chosen is set by a Change too, which closes the Choice for
    // good.
    SQLite::Statement mark(store.db(),
                           "INSERT INTO alias_choices(player_id, chosen, changed) VALUES(?, 1, ?) ON "
                           "CONFLICT(player_id) DO UPDATE SET chosen = 1, changed = changed OR excluded.changed");
    mark.bind(1, playerId);
    mark.bind(2, step == AliasStep::Change ? 1 : 0);
    mark.exec();
}

// Adds a row and replaces nothing: the password in players and those issued earlier go on working.
std::string issueAdditionalPassword(Store& store, int64_t playerId) {
    const std::string password = Secrets::randomAlphanumeric(Secrets::passwordLength);
    const std::string salt = Secrets::randomSalt();
    SQLite::Statement q(store.db(), "INSERT INTO player_passwords(player_id, salt, hash) VALUES(?, ?, ?)");
    q.bind(1, playerId);
    q.bind(2, salt);
    q.bind(3, Secrets::hash(salt, password));
    q.exec();
    return password;
}

// An unknown player gives no rows and so false.
bool passwordMatches(Store& store, int64_t playerId, const std::string& password) {
    SQLite::Statement q(store.db(), "SELECT password_salt, password_hash FROM players WHERE id = ? UNION ALL "
                                    "SELECT salt, hash FROM player_passwords WHERE player_id = ?");
    q.bind(1, playerId);
    q.bind(2, playerId);
    // Stands on the right of the || below on purpose: on the left, a match would skip the
    // remaining comparisons.
    bool found = false;
    // Every stored hash is compared, so the time taken tells nothing about which one matched.
    while (q.executeStep())
        found =
            Secrets::equal(Secrets::hash(q.getColumn(0).getString(), password), q.getColumn(1).getString()) || found;
    return found;
}

// A player has one session_hash, so a new session takes the place of the one before.
std::string startSession(Store& store, int64_t playerId) {
    std::string session = Secrets::randomAlphanumeric(Secrets::sessionIdLength);
    SQLite::Statement q(store.db(), "UPDATE players SET session_hash = ? WHERE id = ?");
    q.bind(1, Secrets::hash("", session));
    q.bind(2, playerId);
    q.exec();
    return session;
}

} // namespace zq::server
