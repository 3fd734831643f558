// Account creation, login and the tutorial progress. Passwords and session ids are random, leave the server only
// in the reply that hands them out, and are kept as hashes.
#include <SQLiteCpp/Statement.h>

#include "server/Accounts.h"
#include "server/Fights.h"
#include "server/SenderLimits.h"
#include "server/Store.h"
#include "server/commands/Command.h"
#include "server/tables/GameTables.h"

namespace zq::server {

namespace {
// Accounts made from one address in an hour: a device makes one, a household or a classroom a few. A sender is the
// address the HTTPS front reached us from.
constexpr int accountsPerSenderAnHour = 30;
constexpr int64_t hourSeconds = 3600;

std::string createPlayer(CommandContext& c) {
    admitWithin(c, "account", c.sender, accountsPerSenderAnHour, hourSeconds);
    Credentials account = insertPlayer(c.store, newAccountSetup(c.tables, c.now), c.now);
    return std::to_string(account.id) + "," + account.password + "," + startSession(c.store, account.id) + ";";
}

std::string login(CommandContext& c) {
    const int64_t id = c.request.integer("id_player");
    const std::string& password = c.request.text("password");
    SQLite::Statement q(c.store.db(), "SELECT tutorial, cp_state FROM players WHERE id = ? AND generated = 0");
    q.bind(1, id);
    // One answer for an unknown id and a wrong password, so that the reply tells nothing about accounts.
    const CommandError refused(ErrorKind::Unknown, "wrong player id or password");
    if (!q.executeStep()) throw refused;
    const int tutorial = q.getColumn(0).getInt();
    const int cpState = q.getColumn(1).getInt();
    if (!passwordMatches(c.store, id, password)) throw refused;
    const std::string session = startSession(c.store, id);
    // The new session ends the old one, and with it the hacks its game left open: they pay what their running
    // reports said, so that the game's first load shows them.
    settleLeftFights(c, id, true);
    // Record 0 ends with ";"; daily goals and mission logs follow as their own sections.
    return std::to_string(id) + "," + password + "," + std::to_string(tutorial) + "," + session + "," +
           std::to_string(cpState) + ";@" + dailyGoalsText(c, id) + "@" + missionLogsText(c, id);
}

std::string setTutorial(CommandContext& c) {
    const int64_t id = c.ownPlayer("id");
    const int phase = c.request.integer32("tutorial");
    if (phase < 0) throw CommandError(ErrorKind::Unknown, "no such tutorial phase");
    setTutorialProgress(c.store, id, phase);
    return "ok";
}
} // namespace

void addAccountCommands(CommandList& list) {
    list.add("player_create", {false, createPlayer});
    list.add("auth_id_password", {false, login});
    list.add("player_set_tutorial", {true, setTutorial});
}

} // namespace zq::server
