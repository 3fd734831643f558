#pragma once
// The chat panel of the administration scene.
namespace zq {

class Ngui_Administration_ChatPanel {
public:
    // True while the panel is open; the popup messages stay hidden meanwhile.
    static inline bool isOpened = false;
    // Seconds between two refreshes of the chat; a server setting.
    static inline float REFRESH_INTERVAL = 15;

    static void Show() { isOpened = true; }
    static void Hide() { isOpened = false; }
};

} // namespace zq
