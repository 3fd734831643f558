#pragma once
// The world scene's news ticker.
#include <cstdint>
#include <string>

namespace zq {

class Ngui_World_News {
public:
    // Figures of the world's news, server settings; shown until the server names its own.
    static inline int64_t serverNewsStats_attacks = 443932;
    static inline std::string serverNewsStats_bestHacker = "an unknown hacker";
    static inline int64_t serverNewsStats_moneyLooted = 592345259;
};

} // namespace zq
