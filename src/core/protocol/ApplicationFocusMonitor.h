#pragma once
// Notices that the app was away (no frames) for longer than the game can trust its state, and then returns to
// the start scene, which logs in again and reloads everything. It keeps the screen awake during fights.
#include "platform/scene/Component.h"

namespace zq {

class ApplicationFocusMonitor : public Component {
public:
    // The longest tolerated gap between two frames, in wall-clock seconds.
    float maxTimeWithoutFocus = 15;

    static inline float maxTimeWithoutFocusStatic = 15;
    static inline double lastTimeWithFocus = 0;

    // The next frame of a monitor will return to the start scene. Without a monitor in the scene nothing
    // returns there, however long the game was away.
    static bool focusReloadInbound();
    // Whether the screen must not sleep now (a fight is on).
    static bool keepScreenAwake() { return keepScreenAwake_; }

protected:
    void onCreate() override;
    void onEnable() override { ++enabledMonitors_; }
    void onDisable() override { --enabledMonitors_; }
    void start() override;
    void frame() override;

private:
    static inline bool keepScreenAwake_ = false;
    static inline int enabledMonitors_ = 0;
};

} // namespace zq
