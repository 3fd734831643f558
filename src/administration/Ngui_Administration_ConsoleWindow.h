#pragma once
// The console of the administration scene: the security log (hacks against the player), the player's own hacks,
// the game's news, and a friends tab. The load hands it the fight records; a badge on its button tells of a
// defence or a news item not yet seen. The window owns its rows and builds a list only when its tab is shown.
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Widget.h"
#include "shell/ui/NguiWindowManager.h"

namespace zq {

class Label;
class ScrollView;
class SceneObject;
class Sprite;
class Ngui_Universal_DelegateButton;

class Ngui_Administration_ConsoleWindow : public NguiWindow {
public:
    enum class ConsoleTab { SecurityLogTab = 0, HacksTab = 1, NewsTab = 2, FriendsTab = 3, None = 4 };

    Ref<ScrollView> scrollView;
    Ref<Ngui_Universal_DelegateButton> consoleWindowButton;
    Ref<SceneObject> consoleNewsIndicator;
    std::string activeBackground = "button_long", inactiveBackground = "button_long_gray";
    // The friends button may be absent from the scene.
    Ref<Ngui_Universal_DelegateButton> securityLogTabButton, hacksTabButton, newsTabButton, friendsTabButton;
    Engine::Template securityLogItemTemplate, securityLogEmptyListTemplate;
    bool somethingNewInSecurityLog = false;
    Engine::Template hacksItemTemplate, hacksEmptyListTemplate;
    glm::vec2 hackItems_offset{0, 0}, hackItems_spacing{0, -70};
    Engine::Template newsItemTemplate;
    glm::vec2 newsItems_offset{5, 190};
    bool somethingNewInNews = false;
    // The friends tab's objects: hidden on every refresh; the plain note is what the tab shows.
    Ref<SceneObject> linkFacebookGO, loadingFriendsIndicator, friendsNote;
    ConsoleTab activeTab = ConsoleTab::None;
    std::vector<Ref<Sprite>> tabButtonSprites;
    std::string fightsInfosString;
    std::string newsString;
    ConsoleTab actShownContent = ConsoleTab::None;
    bool inited = false;

    // The scene's console; none outside the administration scenes.
    static Ngui_Administration_ConsoleWindow* instance();

    // The one-time set-up runs once the scene has wired the window, and again with every load.
    void Init();
    void AdministrationLoaded(const std::string& fightsInfos, const std::string& serverTime);
    void SetCurrentTab(ConsoleTab tab);
    bool SomethingNewInConsole() const { return somethingNewInSecurityLog || somethingNewInNews; }
    void Hide() override;
    void Refresh(bool calledInternally) override;
    void Show_SecurityLog();
    void Show_Hacks();
    void Show_News();
    void ClearContents();

protected:
    void onEnable() override { Refresh(true); }

private:
    // The fight records of the first "@" section whose target (3) or attacker (2) is the player, as fields.
    std::vector<std::vector<std::string>> OwnRecords(size_t sideField) const;
    void ShowFights(ConsoleTab tab);
    void UpdateBadge();
    static void ReadServerTime(const std::string& serverTime);
};

} // namespace zq
