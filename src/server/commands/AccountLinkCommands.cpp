// The account's links beyond the password: the alias, pairing a second device by a one-time code, the e-mail
// address for mailings (confirmed by a link the server mails), and the push tokens of the player's devices.
#include <SQLiteCpp/Statement.h>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <map>
#include <mutex>
#include <vector>

#include "core/util/DelimitedText.h"
#include "server/Accounts.h"
#include "server/Secrets.h"
#include "server/SenderLimits.h"
#include "server/Store.h"
#include "server/Wire.h"
#include "server/commands/Command.h"
#include "server/tables/GameTables.h"

namespace zq::server {

namespace {
constexpr int64_t pairingCodeSeconds = 300;
constexpr size_t pairingCodeLength = 8;
// Letters and digits that read unambiguously; no G, since a code beginning with it belongs to the other platform.
constexpr std::string_view pairingAlphabet = "ABCDEFHJKLMNPQRSTUVWXYZ23456789";
// Wrong codes a player may try within the window before the server stops listening to them for it.
constexpr int maxFailedGuesses = 5;
constexpr int64_t failedGuessWindowSeconds = 600;
constexpr size_t maxEmailBytes = 254;
constexpr size_t maxTokenBytes = 512;
// Verification mails a player may have sent in a day.
constexpr int mailsPerPlayerADay = 5;
constexpr int64_t daySeconds = 24 * 3600;
// A player's devices that receive notifications.
constexpr int tokensPerPlayer = 10;
// Credits for the first confirmation of an address.
constexpr int emailConfirmationCredits = 25;

void ensureSchema(Store& store) {
    store.db().exec(R"(
CREATE TABLE IF NOT EXISTS pairing_codes(
    code TEXT PRIMARY KEY,
    player_id INTEGER NOT NULL,
    expires_at INTEGER NOT NULL,
    used INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS emails(
    player_id INTEGER PRIMARY KEY,
    address TEXT NOT NULL,
    language TEXT NOT NULL,
    code TEXT NOT NULL,
    verified INTEGER NOT NULL DEFAULT 0,
    rewarded INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS push_tokens(
    player_id INTEGER NOT NULL,
    token TEXT NOT NULL,
    language TEXT NOT NULL DEFAULT '',
    UNIQUE(player_id, token));
)");
}

bool hasDelimiter(std::string_view text) {
    return text.find_first_of("@;,|_*\x01\x02\x03") != std::string_view::npos;
}

std::string changeAlias(CommandContext& c) {
    const int64_t player = c.ownPlayer("id");
    const std::string& name = c.request.text("name");
    zq::server::setAlias(c.store, player, name, AliasStep::Change);
    return "ok";
}

std::string generatePairingCode(CommandContext& c) {
    const int64_t player = c.ownPlayer("id_player");
    ensureSchema(c.store);
    SQLite::Statement drop(c.store.db(), "DELETE FROM pairing_codes WHERE player_id = ? OR expires_at < ?");
    drop.bind(1, player);
    drop.bind(2, c.now);
    drop.exec();
    std::string code;
    for (int tries = 0; tries < 8; ++tries) {
        code = Secrets::randomFrom(pairingAlphabet, pairingCodeLength);
        SQLite::Statement taken(c.store.db(), "SELECT 1 FROM pairing_codes WHERE code = ?");
        taken.bind(1, code);
        if (!taken.executeStep()) break;
    }
    SQLite::Statement q(c.store.db(), "INSERT INTO pairing_codes(code, player_id, expires_at) VALUES(?, ?, ?)");
    q.bind(1, code);
    q.bind(2, player);
    q.bind(3, c.now + pairingCodeSeconds);
    q.exec();
    return code + ";";
}

// Wrong codes per player, kept apart from the store: a refusal rolls the command's transaction back. Commands run
// on the server's connection threads.
std::mutex failuresMutex;
// Keyed by the database and the player, so that two servers in one process keep their own.
std::map<std::pair<std::string, int64_t>, std::vector<int64_t>> failedGuesses;

std::string usePairingCode(CommandContext& c) {
    const int64_t player = c.ownPlayer("id_player");
    ensureSchema(c.store);
    {
        std::lock_guard lock(failuresMutex);
        auto& times = failedGuesses[{c.store.db().getFilename(), player}];
        std::erase_if(times, [&](int64_t t) { return t <= c.now - failedGuessWindowSeconds; });
        if (static_cast<int>(times.size()) >= maxFailedGuesses)
            throw CommandError(ErrorKind::WrongCpCodeException, "too many wrong codes; try again later");
    }
    std::string code = c.request.text("code");
    for (char& ch : code)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    SQLite::Statement q(c.store.db(), "SELECT player_id, expires_at, used FROM pairing_codes WHERE code = ?");
    q.bind(1, code);
    auto fail = [&](ErrorKind kind, const char* why) {
        std::lock_guard lock(failuresMutex);
        failedGuesses[{c.store.db().getFilename(), player}].push_back(c.now);
        throw CommandError(kind, why);
    };
    if (!q.executeStep()) fail(ErrorKind::WrongCpCodeException, "no such code");
    const int64_t target = q.getColumn(0).getInt64();
    if (q.getColumn(2).getInt() != 0) throw CommandError(ErrorKind::AlreadyCpAcceptedException, "code used");
    if (q.getColumn(1).getInt64() < c.now) throw CommandError(ErrorKind::CpCodeExpiredException, "code expired");
    if (target == player) throw CommandError(ErrorKind::AlreadyCpPairedException, "the code is this network's own");
    SQLite::Statement used(c.store.db(), "UPDATE pairing_codes SET used = 1 WHERE code = ?");
    used.bind(1, code);
    used.exec();
    SQLite::Statement paired(c.store.db(), "UPDATE players SET cp_state = 1 WHERE id = ?");
    paired.bind(1, target);
    paired.exec();
    return std::to_string(target) + "," + issueAdditionalPassword(c.store, target) + ";";
}

// The address form of RFC 5322 without comments or folding: a dot-atom or quoted local part, "@", and a dot-atom
// domain or an address literal.
bool validAddress(std::string_view a) {
    if (a.empty() || a.size() > maxEmailBytes) return false;
    const size_t at = a.rfind('@');
    if (at == std::string_view::npos || at == 0 || at + 1 >= a.size()) return false;
    const std::string_view local = a.substr(0, at), domain = a.substr(at + 1);
    auto atext = [](char ch) {
        return std::isalnum(static_cast<unsigned char>(ch)) ||
               std::string_view("!#$%&'*+-/=?^_`{|}~").find(ch) != std::string_view::npos;
    };
    auto dotAtom = [&](std::string_view s) {
        if (s.empty() || s.front() == '.' || s.back() == '.') return false;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '.') {
                if (s[i + 1] == '.') return false;
            } else if (!atext(s[i])) {
                return false;
            }
        }
        return true;
    };
    bool localOk = dotAtom(local);
    if (!localOk && local.size() >= 2 && local.front() == '"' && local.back() == '"') {
        localOk = true;
        for (size_t i = 1; i + 1 < local.size(); ++i) {
            const auto ch = static_cast<unsigned char>(local[i]);
            if (ch == '\\') {
                ++i;
                if (i + 1 >= local.size()) localOk = false;
            } else if (ch == '"' || ch < 32 || ch == 127) {
                localOk = false;
            }
        }
    }
    if (!localOk) return false;
    if (domain.front() == '[' && domain.back() == ']') {
        for (char ch : domain.substr(1, domain.size() - 2))
            if (ch == '[' || ch == ']' || ch == '\\' || static_cast<unsigned char>(ch) < 33) return false;
        return true;
    }
    return dotAtom(domain);
}

// The mail the player receives, kept as a file in the outbox folder beside the database.
void sendVerificationMail(Store& store, int64_t now, int64_t player, const std::string& address,
                          const std::string& code) {
    const std::filesystem::path outbox = std::filesystem::path(store.db().getFilename()).parent_path() / "outbox";
    std::error_code ec;
    std::filesystem::create_directories(outbox, ec);
    std::ofstream mail(outbox / fmt::format("{}-{}.eml", now, player), std::ios::binary);
    mail << "To: " << address << "\r\nSubject: Confirm your address for Zerlinq\r\n"
         << "Content-Type: text/plain; charset=utf-8\r\n\r\n"
         << "Open this link on the device you play on to confirm your address:\r\n"
         << fmt::format("zerlinq://verify?p={}&c={}\r\n", player, code);
}

std::string emailSubscribe(CommandContext& c) {
    const int64_t player = c.ownPlayer("player_id");
    ensureSchema(c.store);
    const std::string& address = c.request.text("email");
    // The server's refusal of an address is the kind the game reads as one.
    if (!validAddress(address)) throw CommandError(ErrorKind::NetUnderAttackException, "not an e-mail address");
    // Each subscription mails the address it names: a player sends a few a day, not a stream to anyone's.
    admitWithin(c, "verification mail", std::to_string(player), mailsPerPlayerADay, daySeconds);
    const std::string code = Secrets::randomFrom("abcdefghijkmnopqrstuvwxyz23456789", 12);
    SQLite::Statement q(c.store.db(), "INSERT INTO emails(player_id, address, language, code) VALUES(?, ?, ?, ?) "
                                      "ON CONFLICT(player_id) DO UPDATE SET address = excluded.address, "
                                      "language = excluded.language, code = excluded.code, verified = 0");
    q.bind(1, player);
    q.bind(2, address);
    q.bind(3, c.request.textOr("language", "en").substr(0, 8));
    q.bind(4, code);
    q.exec();
    // A mail sent before the commit would name a code the server may never have stored.
    c.afterCommit.push_back([&store = c.store, now = c.now, player, address, code] {
        sendVerificationMail(store, now, player, address, code);
    });
    return "ok";
}

// "x" is the code of a link that follows a confirmation already made on the web page: it confirms nothing itself.
std::string emailVerify(CommandContext& c) {
    const int64_t player = c.ownPlayer("p");
    ensureSchema(c.store);
    const std::string& code = c.request.text("vc");
    SQLite::Statement q(c.store.db(), "SELECT code, verified, rewarded FROM emails WHERE player_id = ?");
    q.bind(1, player);
    if (!q.executeStep()) throw CommandError(ErrorKind::Unknown, "no address to confirm");
    const bool verified = q.getColumn(1).getInt() != 0;
    if (!verified && (code == "x" || code != q.getColumn(0).getString()))
        throw CommandError(ErrorKind::Unknown, "wrong confirmation code");
    if (q.getColumn(2).getInt() == 0) {
        SQLite::Statement pay(c.store.db(), "UPDATE players SET credits = credits + ? WHERE id = ?");
        pay.bind(1, emailConfirmationCredits);
        pay.bind(2, player);
        pay.exec();
    }
    SQLite::Statement done(c.store.db(), "UPDATE emails SET verified = 1, rewarded = 1 WHERE player_id = ?");
    done.bind(1, player);
    done.exec();
    SQLite::Statement credits(c.store.db(), "SELECT credits FROM players WHERE id = ?");
    credits.bind(1, player);
    credits.executeStep();
    return std::to_string(credits.getColumn(0).getInt64()) + ";";
}

std::string token(CommandContext& c, const std::string& key) {
    const std::string& t = c.request.text(key);
    if (t.empty() || t.size() > maxTokenBytes || hasDelimiter(t)) throw CommandError(ErrorKind::Unknown, "not a token");
    return t;
}

void removeToken(CommandContext& c, int64_t player, const std::string& t) {
    SQLite::Statement q(c.store.db(), "DELETE FROM push_tokens WHERE player_id = ? AND token = ?");
    q.bind(1, player);
    q.bind(2, t);
    q.exec();
}

// A player keeps the tokens of its newest devices: the load reply carries them all.
void addToken(CommandContext& c, int64_t player, const std::string& t) {
    removeToken(c, player, t);
    SQLite::Statement q(c.store.db(), "INSERT INTO push_tokens(player_id, token, language) VALUES(?, ?, ?)");
    q.bind(1, player);
    q.bind(2, t);
    q.bind(3, c.request.textOr("language", "").substr(0, 8));
    q.exec();
    SQLite::Statement trim(c.store.db(), "DELETE FROM push_tokens WHERE player_id = ?1 AND rowid NOT IN (SELECT rowid "
                                         "FROM push_tokens WHERE player_id = ?1 ORDER BY rowid DESC LIMIT ?2)");
    trim.bind(1, player);
    trim.bind(2, tokensPerPlayer);
    trim.exec();
}
} // namespace

std::string pushTokensText(CommandContext& c, int64_t player) {
    ensureSchema(c.store);
    SQLite::Statement q(c.store.db(), "SELECT token FROM push_tokens WHERE player_id = ? ORDER BY rowid");
    q.bind(1, player);
    std::string out;
    while (q.executeStep())
        out += (out.empty() ? "" : ",") + q.getColumn(0).getString();
    return out;
}

void addAccountLinkCommands(CommandList& list) {
    list.add("player_set_name_once", {true, changeAlias});
    list.add("cp_generate_code", {true, generatePairingCode});
    list.add("cp_use_code", {true, usePairingCode});
    list.add("email_subscribe", {true, emailSubscribe});
    list.add("email_verify", {true, emailVerify});
    list.add("push_notif_token_register", {true, [](CommandContext& c) {
                                               const int64_t player = c.ownPlayer("player_id");
                                               ensureSchema(c.store);
                                               addToken(c, player, token(c, "token"));
                                               return std::string("ok");
                                           }});
    list.add("push_notif_token_replace", {true, [](CommandContext& c) {
                                              const int64_t player = c.ownPlayer("player_id");
                                              ensureSchema(c.store);
                                              removeToken(c, player, token(c, "old_token"));
                                              addToken(c, player, token(c, "token"));
                                              return std::string("ok");
                                          }});
    list.add("push_notif_token_remove", {true, [](CommandContext& c) {
                                             const int64_t player = c.ownPlayer("player_id");
                                             ensureSchema(c.store);
                                             removeToken(c, player, token(c, "token"));
                                             return std::string("ok");
                                         }});
}

} // namespace zq::server
