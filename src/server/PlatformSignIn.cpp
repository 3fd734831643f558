/*
 * Turns a short-lived code into a platform account, and that account into a player, through two
 * tables created on first use. Issuing stores a code's hash with its account and expiry; login and
 * linking both start by redeeming the code, which deletes its row. Login then follows the link to
 * the player and replies with fresh credentials, while linking and unlinking edit the link row. An
 * account has at most one player and a player at most one account.
 */
#include "server/PlatformSignIn.h"

#include <SQLiteCpp/Statement.h>
#include <optional>

#include "server/Accounts.h"
#include "server/Secrets.h"
#include "server/Store.h"
#include "server/commands/Command.h"

namespace zq::server {

namespace {

// Runs before a statement on these tables is prepared, since SQLite refuses to prepare one that
// names a missing table. Login and linking get this through redeem.
void ensureTables(Store& store) {
    store.db().exec(R"(
CREATE TABLE IF NOT EXISTS platform_codes(code_hash TEXT PRIMARY KEY, account TEXT NOT NULL, expires_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS platform_links(account TEXT PRIMARY KEY, player_id INTEGER NOT NULL UNIQUE);
)");
}

// The platform account of a code, which the command uses up; a code that is unknown, used or expired names none.
std::string redeem(CommandContext& c) {
    ensureTables(c.store);
    const std::string hash = Secrets::hash("", c.request.text("authCode"));
    SQLite::Statement q(c.store.db(), "SELECT account, expires_at FROM platform_codes WHERE code_hash = ?");
    q.bind(1, hash);
    std::optional<std::string> account;
    // The expiry second itself is too late: a code issued at 1000 expires at 1600, so it works at
    // 1599 and not at 1600. The delete below uses the same boundary and also sweeps out other
    // accounts' expired codes.
    if (q.executeStep() && q.getColumn(1).getInt64() > c.now) account = q.getColumn(0).getString();
    SQLite::Statement used(c.store.db(), "DELETE FROM platform_codes WHERE code_hash = ? OR expires_at <= ?");
    used.bind(1, hash);
    used.bind(2, c.now);
    used.exec();
    if (!account) throw CommandError(ErrorKind::Unknown, "invalid platform auth code");
    return *account;
}

std::string loginByPlatform(CommandContext& c) {
    const std::string account = redeem(c);
    SQLite::Statement q(c.store.db(), "SELECT p.id, p.tutorial FROM platform_links l JOIN players p "
                                      "ON p.id = l.player_id WHERE l.account = ?");
    q.bind(1, account);
    // The join also yields no row when the link's player no longer exists.
    if (!q.executeStep()) throw CommandError(ErrorKind::NotPairedException);
    const int64_t id = q.getColumn(0).getInt64();
    const int tutorial = q.getColumn(1).getInt();
    // The server keeps only hashes, so the device that signs in gets a password of its own beside the others.
    const std::string password = issueAdditionalPassword(c.store, id);
    return std::to_string(id) + "," + password + "," + std::to_string(tutorial) + ";";
}

std::string link(CommandContext& c) {
    const int64_t id = c.ownPlayer("id_player");
    const std::string account = redeem(c);
    SQLite::Statement q(c.store.db(), "SELECT player_id FROM platform_links WHERE account = ?");
    q.bind(1, account);
    if (q.executeStep()) {
        if (q.getColumn(0).getInt64() == id) return "ok";
        throw CommandError(ErrorKind::DbDuplicityException);
    }
    // player_id is unique, so the player's earlier link must go before the insert: player 7 moving
    // from account A to B loses A's row first.
    SQLite::Statement old(c.store.db(), "DELETE FROM platform_links WHERE player_id = ?");
    old.bind(1, id);
    old.exec();
    SQLite::Statement add(c.store.db(), "INSERT INTO platform_links(account, player_id) VALUES(?, ?)");
    add.bind(1, account);
    add.bind(2, id);
    add.exec();
    return "ok";
}

// Succeeds even when the player has no link, so a repeated request is harmless.
std::string unlink(CommandContext& c) {
    const int64_t id = c.ownPlayer("id_player");
    ensureTables(c.store);
    SQLite::Statement q(c.store.db(), "DELETE FROM platform_links WHERE player_id = ?");
    q.bind(1, id);
    q.exec();
    return "ok";
}

} // namespace

std::string issuePlatformAuthCode(Store& store, const std::string& platformAccount, int64_t now) {
    ensureTables(store);
    const std::string code = Secrets::randomAlphanumeric(platformCodeLength);
    SQLite::Statement q(store.db(), "INSERT INTO platform_codes(code_hash, account, expires_at) VALUES(?, ?, ?)");
    // Must be hashed exactly as redeem does it, or the lookup finds nothing.
    q.bind(1, Secrets::hash("", code));
    q.bind(2, platformAccount);
    q.bind(3, now + platformCodeLifetimeSeconds);
    q.exec();
    return code;
}

void addPlatformSignInCommands(CommandList& list) {
    list.add("auth_google_new", {false, loginByPlatform});
    list.add("auth_pair_google_new", {true, link});
    list.add("auth_unpair_google", {true, unlink});
}

} // namespace zq::server
