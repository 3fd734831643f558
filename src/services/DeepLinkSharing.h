#pragma once
// The links a player shares with others.
#include <cstdint>

namespace zq {

class DeepLinkSharing {
public:
    // Hands a link that starts the replay of a fight to the system share sheet; where the platform offers none,
    // nothing is shared.
    static void ShareReplayUrl(int64_t /*replayId*/) {}
};

} // namespace zq
