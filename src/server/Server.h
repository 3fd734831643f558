#pragma once
// The local game server: real HTTP on a loopback port, real state in SQLite, the game's tables, and the rules the
// game relies on. It runs on threads of its own: `start` returns once it listens, `stop` (or the destructor) ends
// it. The game runs it inside itself; `zerlinq-server` runs it alone.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/Credentials.h"
#include "server/ErrorKind.h"
#include "server/ServerClock.h"

namespace zq::server {

class GameTables;

class ServerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ServerOptions {
    uint16_t port = 0;                  // 0: any free port
    std::string databasePath;           // created when missing; required
    std::string secret;                 // the 8-character signing secret; empty: a random one
    std::string tablesDir;              // the tables' folder; empty: the built-in assets
    std::shared_ptr<ServerClock> clock; // empty: the system clock
    // The time of connection deadlines: real time, never the game's (a test that moves the game's clock by an
    // hour must not end a request in flight); empty: the system clock.
    std::shared_ptr<ServerClock> connectionClock;
    int opponents = 300; // generated players of a new world
    // The sample account starts with a few hacks on it by opponents, each played by the referee.
    bool sampleHacks = true;
    // Accounts with the developer right (the makers' tools: saving a mission, the list of every fight, the view
    // of another player's network), by player id; with everyAccountDevelops, every account has it.
    std::vector<int64_t> developers;
    bool everyAccountDevelops = false;
    // The fight referee program: with one, a fight's outcome is settled by what its replay shows, and the
    // generated opponents hack players now and then; empty: outcomes are settled as reported, within the rules.
    std::string referee;
    double refereeSeconds = 20; // wall-clock limit of one run; past it the program is killed
    int refereeRunsAtOnce = 2;
    // One line per request (command and outcome, never a credential) and per problem; empty: silent. Called on the
    // server's own threads, possibly on several at once.
    std::function<void(const std::string&)> log;
    // The request bodies held at once, over every connection: a body that would go beyond is refused.
    size_t bodyBudgetBytes = 256 * 1024 * 1024;
};

// Test controls: each fault applies to the next requests of one command ("" for any), `times` times.
enum class FaultKind {
    Delay,  // the command runs, its reply waits `delaySeconds` on the server's clock
    Drop,   // the command runs, the connection closes without a reply
    Garble, // the command runs, the reply's text is mangled
    Cut,    // the command runs, the reply ends halfway through its text
    Error,  // the command does not run; the reply is the error `error`
};

struct Fault {
    FaultKind kind = FaultKind::Error;
    std::string command;
    int times = 1;
    double delaySeconds = 0;
    ErrorKind error = ErrorKind::Unknown;
};

class Server {
public:
    Server();
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Opens the database (creating the world on first use), reads the tables and listens on 127.0.0.1. Returns
    // the port. Throws ServerError with the reason (bad tables name the file and line).
    uint16_t start(ServerOptions options);
    void stop();
    bool running() const;
    uint16_t port() const;
    // The origin to send requests to: "http://127.0.0.1:PORT".
    std::string origin() const;
    const std::string& secret() const;

    void addFault(const Fault& fault);
    void clearFaults();
    // Every reply carries "X-Zerlinq-Maintenance" with the whole seconds left until then; nullopt ends it.
    void announceMaintenance(std::optional<double> secondsFromNow);
    // Reads the tables again (a changed table gets a new version); throws ServerError and keeps the old ones.
    void reloadTables(const std::string& dir = "");
    // Adds a player past every tutorial, with a developed network and every program a player can own.
    Credentials createSampleAccount();
    // The platform's side of a sign-in: a one-time auth code for the platform account, as the platform's game
    // service would hand it to the game.
    std::string issuePlatformAuthCode(const std::string& platformAccount);
    // Replies that a Delay fault holds back and whose time on the server's clock has not come yet (one whose time has
    // come counts as on its way).
    int heldReplies() const;
    // Connections open now, those being ended left out.
    int openConnections() const;
    // Bytes of the request bodies being received now, as the budget counts them.
    size_t heldBodyBytes() const;
    // Requests answered per command since the start (any outcome).
    std::map<std::string, int> commandCounts() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The folder of the built-in tables.
std::string defaultTablesDir();

} // namespace zq::server
