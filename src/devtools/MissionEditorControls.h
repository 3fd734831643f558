#pragma once
// The mission editor's administration scene.
namespace zq {

class MissionEditorControls {
public:
    // The editor's switch that lifts the network's limits.
    static inline bool ignoreLimitations = false;
};

} // namespace zq
