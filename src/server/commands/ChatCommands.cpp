// The chat rooms and the reports of players' posts. A room is the global one (999) or a country's; a player
// posts in the global room and in the room of their own country. Each room keeps its posts with times that rise
// strictly, since the game asks for what is newer than the newest post it holds.
#include <SQLiteCpp/Statement.h>
#include <algorithm>
#include <fmt/format.h>

#include "core/util/DelimitedText.h"
#include "server/Store.h"
#include "server/Wire.h"
#include "server/commands/Command.h"
#include "server/tables/GameTables.h"

namespace zq::server {

namespace {
constexpr int globalRoom = 999;
// The newest posts of a room that one reply carries; the game shows no more.
constexpr int postsPerReply = 100;
constexpr size_t maxMessageBytes = 1000;
constexpr size_t maxReportBytes = 4000;
// A player posts at most this many times a minute, and a room keeps a player's newest posts up to the number one
// reply carries: older ones could never show.
constexpr int postsPerMinute = 10;
// A player reports at most this many posts a day, and the server keeps the newest reports up to a number.
constexpr int reportsPerDay = 20;
constexpr int keptReports = 10000;
constexpr int64_t minuteSeconds = 60, daySeconds = 86400;

// Refuses a request beyond `most` rows of the player's own in the table since `since`.
void withinShare(CommandContext& c, const char* table, const char* player, int64_t since, int most) {
    SQLite::Statement q(c.store.db(), fmt::format("SELECT count(*) FROM {} WHERE {} = ? AND at > ?", table, player));
    q.bind(1, c.player());
    q.bind(2, since);
    if (q.executeStep() && q.getColumn(0).getInt() >= most) throw CommandError(ErrorKind::Unknown, "too many posts");
}

// At most `bytes` bytes, cut before a character rather than inside one.
std::string cut(std::string text, size_t bytes) {
    if (text.size() <= bytes) return text;
    size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
    return text;
}

void ensureSchema(Store& store) {
    store.db().exec(R"(
CREATE TABLE IF NOT EXISTS chat_posts(
    id INTEGER PRIMARY KEY,
    room INTEGER NOT NULL,
    player_id INTEGER NOT NULL,
    at INTEGER NOT NULL,
    text TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS chat_posts_room ON chat_posts(room, at);
CREATE INDEX IF NOT EXISTS chat_posts_sender ON chat_posts(room, player_id, id);
CREATE TABLE IF NOT EXISTS chat_sends(player_id INTEGER NOT NULL, at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS chat_sends_player ON chat_sends(player_id, at);
CREATE TABLE IF NOT EXISTS player_reports(
    id INTEGER PRIMARY KEY,
    reporter INTEGER NOT NULL,
    reported INTEGER NOT NULL,
    text TEXT NOT NULL,
    at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS player_reports_reporter ON player_reports(reporter, at);
)");
}

int rankOf(const GameTables& tables, int reputation) {
    int rank = 1;
    for (const auto& record : Delimited::split(tables.ranksText().text, ';')) {
        if (record.empty()) continue;
        DelimitedText f(record, ',', "rank");
        if (reputation >= f.intOr(1, 0)) rank = f.intOr(0, rank);
    }
    return rank;
}

int playerCountry(CommandContext& c, int64_t player) {
    SQLite::Statement q(c.store.db(), "SELECT country FROM players WHERE id = ?");
    q.bind(1, player);
    return q.executeStep() ? q.getColumn(0).getInt() : 0;
}

// The room's posts newer than `after` ("yyyy-MM-dd HH:mm:ss"), newest first, in the extended row form.
std::string roomRows(CommandContext& c, int room, const std::string& after) {
    SQLite::Statement q(c.store.db(),
                        "SELECT p.at, pl.name, p.text, p.player_id, pl.experience, pl.reputation, pl.country "
                        "FROM chat_posts p JOIN players pl ON pl.id = p.player_id WHERE p.room = ? "
                        "ORDER BY p.at DESC LIMIT ?");
    q.bind(1, room);
    q.bind(2, postsPerReply);
    std::string out;
    while (q.executeStep()) {
        const std::string at = formatTime(q.getColumn(0).getInt64());
        if (at <= after) break;
        out += at + "," + escapeValue(q.getColumn(1).getString()) + "," + escapeValue(q.getColumn(2).getString()) +
               "," + std::to_string(q.getColumn(3).getInt64()) + "," + std::to_string(q.getColumn(4).getInt()) + "," +
               std::to_string(rankOf(c.tables, q.getColumn(5).getInt())) + "," +
               std::to_string(q.getColumn(6).getInt()) + ";";
    }
    return out;
}

int room(CommandContext& c) {
    const int r = c.request.integer32("room");
    if (r <= 0) throw CommandError(ErrorKind::Unknown, "no such chat room");
    return r;
}

std::string display(CommandContext& c) {
    c.player();
    ensureSchema(c.store);
    return roomRows(c, room(c), c.request.textOr("last_message", ""));
}

std::string send(CommandContext& c) {
    const int64_t player = c.ownPlayer("id_player");
    ensureSchema(c.store);
    const int r = room(c);
    if (r != globalRoom && r != playerCountry(c, player))
        throw CommandError(ErrorKind::Unknown, "players post in the global room and their own country's");
    const std::string text = cut(c.request.text("message"), maxMessageBytes);
    // A room's times run ahead of the clock when it is busy: the share counts the times the posts were sent.
    SQLite::Statement old(c.store.db(), "DELETE FROM chat_sends WHERE at <= ?");
    old.bind(1, c.now - minuteSeconds);
    old.exec();
    withinShare(c, "chat_sends", "player_id", c.now - minuteSeconds, postsPerMinute);
    SQLite::Statement sent(c.store.db(), "INSERT INTO chat_sends(player_id, at) VALUES(?, ?)");
    sent.bind(1, player);
    sent.bind(2, c.now);
    sent.exec();
    SQLite::Statement last(c.store.db(), "SELECT MAX(at) FROM chat_posts WHERE room = ?");
    last.bind(1, r);
    int64_t at = c.now;
    if (last.executeStep() && !last.getColumn(0).isNull()) at = std::max(at, last.getColumn(0).getInt64() + 1);
    SQLite::Statement insert(c.store.db(), "INSERT INTO chat_posts(room, player_id, at, text) VALUES(?, ?, ?, ?)");
    insert.bind(1, r);
    insert.bind(2, player);
    insert.bind(3, at);
    insert.bind(4, text);
    insert.exec();
    SQLite::Statement trim(c.store.db(), "DELETE FROM chat_posts WHERE room = ?1 AND player_id = ?2 AND id <= (SELECT "
                                         "id FROM chat_posts WHERE room = ?1 AND player_id = ?2 ORDER BY id DESC "
                                         "LIMIT 1 OFFSET ?3)");
    trim.bind(1, r);
    trim.bind(2, player);
    trim.bind(3, postsPerReply);
    trim.exec();
    return roomRows(c, r, c.request.textOr("last_message", ""));
}

std::string report(CommandContext& c) {
    const int64_t reporter = c.ownPlayer("id_reporter");
    ensureSchema(c.store);
    withinShare(c, "player_reports", "reporter", c.now - daySeconds, reportsPerDay);
    SQLite::Statement q(c.store.db(), "INSERT INTO player_reports(reporter, reported, text, at) VALUES(?, ?, ?, ?)");
    q.bind(1, reporter);
    q.bind(2, c.request.integer("id_reported"));
    q.bind(3, cut(c.request.textOr("message", ""), maxReportBytes));
    q.bind(4, c.now);
    q.exec();
    SQLite::Statement trim(c.store.db(), "DELETE FROM player_reports WHERE id <= (SELECT id FROM player_reports ORDER "
                                         "BY id DESC LIMIT 1 OFFSET ?)");
    trim.bind(1, keptReports);
    trim.exec();
    return "ok";
}
} // namespace

void addChatCommands(CommandList& list) {
    list.add("chat_display", reading({true, display}));
    list.add("chat_send", {true, send});
    list.add("report_create", {true, report});
}

} // namespace zq::server
