#pragma once
// What a command handler sees, and the list of commands the server answers.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/ErrorKind.h"
#include "server/Request.h"

namespace zq::server {

class GameTables;
class Presence;
class Referee;
class Store;

struct CommandContext {
    const Request& request;
    Store& store; // inside this command's transaction
    const GameTables& tables;
    int64_t now; // unix seconds, from the server's clock
    std::optional<int64_t> sessionPlayer;
    // Where this server is reached ("http://127.0.0.1:PORT"), for addresses of its own pages.
    std::string origin = "";
    // The logged-in account holds the developer right (the server's command line grants it).
    bool developerRight = false;
    // What leaves the server only once the command's changes are stored (a mail naming a stored code): run in
    // order after the commit, and dropped when the command fails or its commit does.
    std::vector<std::function<void()>> afterCommit = {};
    // The address the request came from, for the limits of what needs no session.
    std::string sender = "";
    // The server's log (a line per problem worth a look); empty: silent.
    std::function<void(const std::string&)> log = {};
    // The program that plays fights for the server; none when the server has none.
    const Referee* referee = nullptr;
    // When the players were last heard from; none outside a running server.
    Presence* presence = nullptr;
    // What the command's slow part found before the lock (see Command::prepare); empty without one.
    std::any prepared = {};

    // The logged-in player; throws WrongSessionIdException when the request carries no valid session.
    int64_t player() const;
    // The player that the parameter names, which must be the logged-in one.
    int64_t ownPlayer(const std::string& parameter) const;
    // The logged-in player, who must hold the developer right; refused as an invalid target otherwise.
    int64_t developer() const;
    // The player that the parameter names: the logged-in one, or any player for a developer.
    int64_t ownOrViewedPlayer(const std::string& parameter) const;
};

struct Command {
    // Commands before the login (settings, tables, account creation and login) need no session.
    bool needsSession = true;
    std::function<std::string(CommandContext&)> run;
    // Commands that mostly only read run beside each other on a reader; one that turns out to write is run again
    // under the lock that writers take in turn.
    bool mostlyReads = false;
    // Slow work that must not hold the writers' lock (playing a fight takes the referee half a second): run first
    // on a reader, outside any transaction; what it gives reaches `run` as CommandContext::prepared. `run` checks
    // again what it relies on, since others may have written in between.
    std::function<std::any(CommandContext&)> prepare = {};
};

// The command with the slow part that runs before it.
inline Command preparedBy(Command command, std::function<std::any(CommandContext&)> prepare) {
    command.prepare = std::move(prepare);
    return command;
}

// The command as one that mostly only reads.
inline Command reading(Command command) {
    command.mostlyReads = true;
    return command;
}

class CommandList {
public:
    // One command a name: a second registration of a name is a programming error.
    void add(const std::string& name, Command command) {
        if (!commands_.emplace(name, std::move(command)).second)
            throw std::logic_error("the command " + name + " is registered twice");
    }
    const Command* find(const std::string& name) const {
        auto it = commands_.find(name);
        return it == commands_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Command> commands_;
};

// Each area adds its commands.
void addStartupCommands(CommandList& list);
void addAccountCommands(CommandList& list);
void addReportCommands(CommandList& list);
void addWorldCommands(CommandList& list);
void addTutorialCommands(CommandList& list);
void addDeveloperCommands(CommandList& list);

// The player's daily goals of the server's current day as the game reads them (made when the day has none yet),
// and the player's mission logs; the login reply carries both.
std::string dailyGoalsText(CommandContext& c, int64_t player);
std::string missionLogsText(CommandContext& c, int64_t player);
void addAdministrationCommands(CommandList& list);
void addChatCommands(CommandList& list);
void addAccountLinkCommands(CommandList& list);
void addLinkCommands(CommandList& list);
// The push tokens the server holds for the player, joined by ","; the administration load carries them.
std::string pushTokensText(CommandContext& c, int64_t player);
void addGlobeCommands(CommandList& list);
void addStoreCommands(CommandList& list);
// The server ids of the skins the player has bought, each followed by ";"; the load reply carries it.
std::string boughtSkinsText(CommandContext& c, int64_t player);
// The special offers running for the player, "product,seconds left;" each; the load reply carries it.
std::string specialOffersText(CommandContext& c, int64_t player);
void addRankingCommands(CommandList& list);
// The four ladders as the game reads them: the best players of the area around the player's headquarters (its cell
// of the globe's 20-degree grid and the cells around it), of the country, of the world, and the best countries;
// the world reply carries them too.
std::string rankingsText(CommandContext& c, int64_t player, int country);
// Makes the ladders' indexes and the countries' scores when the world opens.
void prepareLadders(Store& store);

} // namespace zq::server
