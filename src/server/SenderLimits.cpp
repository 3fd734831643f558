/*
 * Keeps one row per admitted request and works in a fixed order: drop the sender's expired rows of
 * this kind, count what remains, then refuse or add a row.
 */
#include "server/SenderLimits.h"

#include <SQLiteCpp/Statement.h>

#include "server/Store.h"
#include "server/commands/Command.h"

namespace zq::server {

void admitWithin(CommandContext& c, const std::string& kind, const std::string& sender, int most,
                 int64_t windowSeconds) {
    c.store.db().exec("CREATE TABLE IF NOT EXISTS admissions(kind TEXT NOT NULL, sender TEXT NOT NULL, at INTEGER NOT "
                      "NULL); CREATE INDEX IF NOT EXISTS admissions_sender ON admissions(kind, sender, at)");
    SQLite::Statement old(c.store.db(), "DELETE FROM admissions WHERE kind = ? AND sender = ? AND at <= ?");
    old.bind(1, kind);
    old.bind(2, sender);
    // With now 1000 and a window of 60, a row from 940 goes and one from 941 still counts.
    old.bind(3, c.now - windowSeconds);
    old.exec();
    SQLite::Statement sent(c.store.db(), "SELECT count(*) FROM admissions WHERE kind = ? AND sender = ?");
    sent.bind(1, kind);
    sent.bind(2, sender);
    // The current request is not in the count yet, so with most 3 the third passes on two rows and
    // the fourth is refused, leaving no row.
    if (sent.executeStep() && sent.getColumn(0).getInt() >= most)
        throw CommandError(ErrorKind::Unknown, "too many requests of this kind; try again later");
    SQLite::Statement add(c.store.db(), "INSERT INTO admissions(kind, sender, at) VALUES(?, ?, ?)");
    add.bind(1, kind);
    add.bind(2, sender);
    add.bind(3, c.now);
    add.exec();
}

} // namespace zq::server
