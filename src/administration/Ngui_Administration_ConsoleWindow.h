#pragma once
// The console of the administration scene: security log, hacks, news and friends.
namespace zq {

class Ngui_Administration_ConsoleWindow {
public:
    enum class ConsoleTab { SecurityLogTab = 0, HacksTab = 1, NewsTab = 2, FriendsTab = 3, None = 4 };
    // The tab the scene's console shows when next refreshed.
    static void SetCurrentTab(ConsoleTab tab) { currentTab = tab; }
    static inline ConsoleTab currentTab = ConsoleTab::None;
};

} // namespace zq
