#pragma once
// Shares of what a sender may ask for in a while: accounts made from one address, reports kept for one player.
#include <cstdint>
#include <string>

namespace zq::server {

struct CommandContext;

// Refuses (Unknown) a request of `kind` beyond `most` from `sender` within the last `windowSeconds` on the server's
// clock, and counts the one it lets through.
void admitWithin(CommandContext& c, const std::string& kind, const std::string& sender, int most,
                 int64_t windowSeconds);

} // namespace zq::server
