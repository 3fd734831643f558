#pragma once
// Build switches: touch or desktop controls.
namespace zq {

enum class TargetPlatform { PCDefault = 0, TouchscreenDefault = 1 };

class BuildSettings {
public:
    static inline TargetPlatform targetPlatform = TargetPlatform::TouchscreenDefault;
    static inline bool inEditor = false;
    // Desktop panning of the orbit camera.
    static inline bool pcControls = false;
};

} // namespace zq
