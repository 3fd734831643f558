#pragma once
// Links that open the game.
namespace zq {

class DeepLinkingHandler {
public:
    // Hours for which a simulation link stays valid; a server setting.
    static inline int SIMLINK_MAX_HOURS = 12;
};

} // namespace zq
