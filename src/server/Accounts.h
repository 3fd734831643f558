#pragma once
// Making accounts: the new player the tutorials expect, and a sample player well past them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/Credentials.h"
#include "server/Network.h"
#include "server/tables/GameTables.h"

namespace zq::server {

class Store;

struct PlayerSetup {
    std::string name;
    int tutorial = 0; // the tutorial progress number
    int country = 0, hqX = 0, hqY = 0;
    int gold = 0, bitcoins = 0, credits = 0, reputation = 0, builders = 1;
    int64_t experience = 0;
    Network network;
    std::vector<NewAccount::Program> programs;
};

// A player's standing as the commands read it from the players table.
struct PlayerRow {
    int64_t id = 0;
    std::string name;
    int64_t gold = 0, bitcoins = 0, credits = 0, experience = 0;
    int reputation = 0, country = 0, hqX = 0, hqY = 0, skin = 0;
};

// The tutorial progress number of a player past every tutorial.
constexpr int kTutorialsDone = 10000;
// Stores the player's tutorial progress number. Within the tutorials it moves either way (a lost mission fight
// goes back a tutorial), but once past them it stays past them: the game sends no lower number then, and the
// world's opponents hack only such a player.
void setTutorialProgress(Store& store, int64_t playerId, int progress);

// None when there is no such player.
std::optional<PlayerRow> loadPlayer(Store& store, int64_t id);

// What `player_create` makes.
PlayerSetup newAccountSetup(const GameTables& tables, int64_t now);
// Past every tutorial, with a developed network and every program the player can own.
PlayerSetup sampleSetup(const GameTables& tables, int64_t now);

Credentials insertPlayer(Store& store, PlayerSetup setup, int64_t now);
// A further password for the player, for another device; the ones issued before stay valid.
std::string issueAdditionalPassword(Store& store, int64_t playerId);
// Whether the password is the player's own or one issued beside it.
bool passwordMatches(Store& store, int64_t playerId, const std::string& password);
// An alias names the player on the globe and in every ranking: 3 to 16 characters without white space, unique
// without regard to case. Throws the command's refusal (a taken one as a duplicate); the game escapes it.
// An alias that is not UTF-8 or holds a control character is refused; the length counts UTF-16 units, as the
// game does.
void checkAlias(Store& store, int64_t playerId, const std::string& alias);
// Gives the player an alias that passes `checkAlias`: the first one chosen in the tutorial, and one change after
// it; the server changes it at most once. A request for the alias already held changes nothing.
enum class AliasStep { Choice, Change };
void setAlias(Store& store, int64_t playerId, const std::string& alias, AliasStep step);
// Issues a new session id for the player; an earlier one stops being valid.
std::string startSession(Store& store, int64_t playerId);

} // namespace zq::server
