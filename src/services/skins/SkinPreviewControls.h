#pragma once
// The skin preview scene: shows one skin combination on the player's network.
namespace zq {

class SkinPreviewControls {
public:
    // The combination on show (background skin id x 100 + node skin id).
    static inline int skinId = 0;
};

} // namespace zq
