// Account creation, login and the tutorial progress. Passwords and session ids are random, leave the server only
// in the reply that hands them out, and are kept as hashes.
#include <SQLiteCpp/Statement.h>

#include "server/Opponents.h"
#include "server/Secrets.h"
#include "server/Store.h"
#include "server/commands/Command.h"
#include "server/tables/GameTables.h"

namespace zq::server {

namespace {
// Issues a new session for the player; an earlier one stops being valid.
std::string startSession(Store& store, int64_t playerId) {
    std::string session = Secrets::randomAlphanumeric(Secrets::sessionIdLength);
    SQLite::Statement q(store.db(), "UPDATE players SET session_hash = ? WHERE id = ?");
    q.bind(1, Secrets::hash("", session));
    q.bind(2, playerId);
    q.exec();
    return session;
}

Network startingNetwork(const GameTables& t, int64_t now) {
    const NewAccount& a = t.newAccount();
    constexpr int spacing = 7;
    Network net;
    for (size_t i = 0; i < a.chain.size(); ++i) {
        NetworkNode n;
        n.typeId = a.chain[i];
        n.level = 1;
        n.readyAt = now - a.builtSecondsAgo;
        n.position = {static_cast<int>(i) * spacing, 0, 0};
        net.nodes.push_back(n);
        if (i > 0) net.edges.emplace_back(static_cast<int>(i - 1), static_cast<int>(i));
    }
    return net;
}

std::string createPlayer(CommandContext& c) {
    const NewAccount& a = c.tables.newAccount();
    const std::string password = Secrets::randomAlphanumeric(Secrets::passwordLength);
    const std::string salt = Secrets::randomSalt();
    SQLite::Statement q(
        c.store.db(),
        "INSERT INTO players(password_salt, password_hash, gold, bitcoins, credits, experience, reputation, "
        "max_reputation, builders, created_at) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    q.bind(1, salt);
    q.bind(2, Secrets::hash(salt, password));
    q.bind(3, a.gold);
    q.bind(4, a.bitcoins);
    q.bind(5, a.credits);
    q.bind(6, a.experience);
    q.bind(7, a.reputation);
    q.bind(8, a.reputation);
    q.bind(9, a.builders);
    q.bind(10, c.now);
    q.exec();
    const int64_t id = c.store.db().getLastInsertRowid();
    Network net = startingNetwork(c.tables, c.now);
    c.store.saveNetwork(id, net);
    SQLite::Statement program(c.store.db(), "INSERT INTO programs(player_id, type, level, copies) VALUES(?, ?, ?, ?)");
    for (const auto& p : a.programs) {
        program.reset();
        program.bind(1, id);
        program.bind(2, p.typeId);
        program.bind(3, p.level);
        program.bind(4, p.copies);
        program.exec();
    }
    return std::to_string(id) + "," + password + "," + startSession(c.store, id) + ";";
}

std::string login(CommandContext& c) {
    const int64_t id = c.request.integer("id_player");
    const std::string& password = c.request.text("password");
    SQLite::Statement q(
        c.store.db(),
        "SELECT password_salt, password_hash, tutorial, cp_state FROM players WHERE id = ? AND generated = 0");
    q.bind(1, id);
    // One answer for an unknown id and a wrong password, so that the reply tells nothing about accounts.
    const CommandError refused(ErrorKind::Unknown, "wrong player id or password");
    if (!q.executeStep()) throw refused;
    const std::string salt = q.getColumn(0).getString();
    if (!Secrets::equal(Secrets::hash(salt, password), q.getColumn(1).getString())) throw refused;
    const int tutorial = q.getColumn(2).getInt();
    const int cpState = q.getColumn(3).getInt();
    const std::string session = startSession(c.store, id);
    // Record 0 ends with ";"; daily goals and mission logs follow as their own sections.
    return std::to_string(id) + "," + password + "," + std::to_string(tutorial) + "," + session + "," +
           std::to_string(cpState) + ";@@";
}

std::string setTutorial(CommandContext& c) {
    const int64_t id = c.ownPlayer("id");
    const int phase = c.request.integer32("tutorial");
    if (phase < 0) throw CommandError(ErrorKind::Unknown, "no such tutorial phase");
    SQLite::Statement q(c.store.db(), "UPDATE players SET tutorial = ? WHERE id = ?");
    q.bind(1, phase);
    q.bind(2, id);
    q.exec();
    return "ok";
}
} // namespace

void addAccountCommands(CommandList& list) {
    list.add("player_create", {false, createPlayer});
    list.add("auth_id_password", {false, login});
    list.add("player_set_tutorial", {true, setTutorial});
}

} // namespace zq::server
