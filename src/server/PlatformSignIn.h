#pragma once
// Sign-in through the platform's game service. The platform hands the game a one-time auth code; the server
// exchanges it for the player's platform account and logs in, links or unlinks the network of that account.
// Here the server also stands in for the platform's side of the exchange: it issues the codes it later accepts.
#include <cstdint>
#include <string>

namespace zq::server {

class CommandList;
class Store;

// A code that names the platform account, valid for one command that succeeds, within platformCodeLifetimeSeconds.
std::string issuePlatformAuthCode(Store& store, const std::string& platformAccount, int64_t now);
inline constexpr int64_t platformCodeLifetimeSeconds = 600;
inline constexpr size_t platformCodeLength = 32;

void addPlatformSignInCommands(CommandList& list);

} // namespace zq::server
