#pragma once
// The skin preview scene: shows one skin combination on the player's network.
#include <memory>

namespace zq {

class SkinInfo;

class SkinPreviewControls {
public:
    // The combination on show (background skin id x 100 + node skin id).
    static inline int skinId = 0;
    // The skin the shop opened the preview for.
    static inline std::shared_ptr<SkinInfo> previewingSkin;
};

} // namespace zq
