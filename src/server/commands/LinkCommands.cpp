// What a shared replay link asks before the game opens it: whether the fight's replay is kept, the versions of the
// tables it was recorded with, and whether it was a test hack.
#include <SQLiteCpp/Statement.h>

#include "server/Store.h"
#include "server/Wire.h"
#include "server/commands/Command.h"

namespace zq::server {

namespace {
constexpr size_t infoFields = 19;
constexpr size_t idField = 0, attackerField = 1, targetField = 2, startedField = 3, availableField = 8,
                 versionsField = 14, kindField = 18;

std::string replayInfo(CommandContext& c) {
    c.player();
    const int64_t id = c.request.integer("replay_id");
    SQLite::Statement exists(c.store.db(), "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'fights'");
    if (!exists.executeStep()) throw CommandError(ErrorKind::InvalidTargetException, "no such replay");
    SQLite::Statement q(c.store.db(), "SELECT attacker, target, started_at, test, replay IS NOT NULL, replay_version "
                                      "FROM fights WHERE id = ?");
    q.bind(1, id);
    if (!q.executeStep()) throw CommandError(ErrorKind::InvalidTargetException, "no such replay");
    std::vector<std::string> f(infoFields, "0");
    f[idField] = std::to_string(id);
    f[attackerField] = std::to_string(q.getColumn(0).getInt64());
    f[targetField] = std::to_string(q.getColumn(1).getInt64());
    f[startedField] = formatTime(q.getColumn(2).getInt64());
    f[availableField] = q.getColumn(4).getInt() ? "1" : "0";
    // "format,nodes,programs" as the game reported it, its commas carried as code 1.
    f[versionsField] = escapeValue(q.getColumn(5).getString());
    f[kindField] = q.getColumn(3).getInt() ? "1" : "0";
    std::string record;
    for (size_t i = 0; i < f.size(); ++i)
        record += (i ? "," : "") + f[i];
    return "1@" + record + ";";
}
} // namespace

void addLinkCommands(CommandList& list) {
    list.add("fight_get_replay_info", reading({true, replayInfo}));
}

} // namespace zq::server
