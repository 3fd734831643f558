// Reports the game sends about itself: each distinct programming error once per run. They are kept for the makers.
#include <SQLiteCpp/Statement.h>

#include "server/SenderLimits.h"
#include "server/Store.h"
#include "server/commands/Command.h"

namespace zq::server {

namespace {
constexpr size_t maxReportBytes = 64 * 1024;
// An address may send this many reports of programming errors an hour (a game sends each error once a run), and
// the server keeps the newest of them up to a number.
constexpr int reportsPerSenderAnHour = 20;
constexpr int64_t hourSeconds = 3600;
constexpr int keptErrorReports = 10000;
// A tester's reports of problems kept a day.
constexpr int issuesPerPlayerADay = 20;
constexpr int64_t daySeconds = 24 * 3600;

// Refuses a report beyond its sender's hourly share, on the server's clock, and counts the one it lets through.
void admitSender(CommandContext& c) {
    c.store.db().exec("CREATE TABLE IF NOT EXISTS report_senders(sender TEXT NOT NULL, at INTEGER NOT NULL);"
                      "CREATE INDEX IF NOT EXISTS report_senders_at ON report_senders(sender, at)");
    SQLite::Statement old(c.store.db(), "DELETE FROM report_senders WHERE at <= ?");
    old.bind(1, c.now - hourSeconds);
    old.exec();
    SQLite::Statement sent(c.store.db(), "SELECT count(*) FROM report_senders WHERE sender = ?");
    sent.bind(1, c.sender);
    if (sent.executeStep() && sent.getColumn(0).getInt() >= reportsPerSenderAnHour)
        throw CommandError(ErrorKind::Unknown, "too many reports");
    SQLite::Statement add(c.store.db(), "INSERT INTO report_senders(sender, at) VALUES(?, ?)");
    add.bind(1, c.sender);
    add.bind(2, c.now);
    add.exec();
}

void keep(CommandContext& c, const char* kind, const std::string& text, int appVersion) {
    SQLite::Statement q(c.store.db(),
                        "INSERT INTO reports(kind, player_name, text, app_version, at) VALUES(?, ?, ?, ?, ?)");
    q.bind(1, kind);
    q.bind(2, c.request.textOr("player_name", "").substr(0, 200));
    q.bind(3, text.substr(0, maxReportBytes));
    q.bind(4, appVersion);
    q.bind(5, c.now);
    q.exec();
}
} // namespace

void addReportCommands(CommandList& list) {
    list.add("exception_create",
             {false, [](CommandContext& c) {
                  int version = c.request.has("app_version_number") ? c.request.integer32("app_version_number") : 0;
                  admitSender(c);
                  keep(c, "exception", c.request.text("exception"), version);
                  SQLite::Statement trim(c.store.db(), "DELETE FROM reports WHERE kind = 'exception' AND id <= "
                                                       "(SELECT id FROM reports WHERE kind = 'exception' ORDER BY id "
                                                       "DESC LIMIT 1 OFFSET ?)");
                  trim.bind(1, keptErrorReports);
                  trim.exec();
                  return std::string("ok");
              }});
    // A tester's report of a problem, with the tester's name as the game writes it.
    list.add("issue_create", {true, [](CommandContext& c) {
                                  admitWithin(c, "issue", std::to_string(c.player()), issuesPerPlayerADay, daySeconds);
                                  keep(c, "issue", c.request.text("issue"), 0);
                                  return std::string("ok");
                              }});
}

} // namespace zq::server
