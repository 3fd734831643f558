#pragma once
// The mission editor's administration scene.
namespace zq {

class MissionEditorControls {
public:
    // The editor's switch that lifts the network's limits.
    static inline bool ignoreLimitations = false;

    // Opens the editor's dialog for the currency amount stored on the selected node.
    static void EditSelectedNodeCurrencyAmount();
};

} // namespace zq
