#pragma once
// The ring of round buttons that follows the selected node: finish, info, remove (or cancel the upgrade, or in
// rebuild mode cut every edge), the node's own window, and upgrade. Each button decides when it shows and hands
// every change of the network to the administration controller.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class Label;
class SceneObject;
class Sprite;

class Ngui_Administration_NodeMenuButton : public Component {
public:
    // Sprite alpha of a button whose action does not apply now.
    static constexpr float kDimmedAlpha = 0.225f;

    virtual void NodeMenuEnabled() {}
    virtual void NodeMenuDisabled() {}
    // What a tap does.
    virtual void Clicked() {}
};

class Ngui_Administration_NodeMenu : public Component {
public:
    enum class MenuState { MainMenu = 0 };

    Ref<SceneObject> mainMenu;
    std::vector<Ref<Ngui_Administration_NodeMenuButton>> nodeMenuButtons;

    static Ngui_Administration_NodeMenu* instance();
    static MenuState menuState() { return menuState_m; }
    static void setMenuState(MenuState state);

    void Show(MenuState state);
    void Hide();

protected:
    void onCreate() override;
    void onEnable() override;
    void onDestroy() override;
    void lateFrame() override;

private:
    static inline MenuState menuState_m = MenuState::MainMenu;
};

class Ngui_Administration_NodeMenu_FinishBuildingButton : public Ngui_Administration_NodeMenuButton {
public:
    Ref<Label> priceLabel;
    int prevPrice = -1;
    void NodeMenuEnabled() override;
    void Clicked() override;

protected:
    void frame() override;
};

class Ngui_Administration_NodeMenu_NodeInfoButton : public Ngui_Administration_NodeMenuButton {
public:
    void NodeMenuEnabled() override;
    void Clicked() override;
};

class Ngui_Administration_NodeMenu_RemoveNodeButton : public Ngui_Administration_NodeMenuButton {
public:
    Ref<Sprite> sprite;
    // The disc's own glyph, which gives way to the one the face's sprite bears, and its caption, which names what
    // a tap does now: remove the node, cancel its upgrade, or cut its edges in rebuild mode.
    Ref<Label> iconLabel, captionLabel;
    std::string removeNodeSprite = "button_round_no";
    std::string cancelUpgradeSprite = "button_round_cancel";
    std::string disconnectNodeInEdittModeSprite = "button_round_connect_mode";
    void NodeMenuEnabled() override;
    void Clicked() override;
};

class Ngui_Administration_NodeMenu_SpecialNodeButton : public Ngui_Administration_NodeMenuButton {
public:
    Ref<Sprite> sprite;
    Ref<Label> iconLabel;    // gives way to the glyph the face's sprite bears
    Ref<Label> captionLabel; // names the window a tap opens: the Core's is its readme board
    std::string compilerNodeSprite = "button_round_programs";
    std::string evolverNodeSprite = "button_round_programs";
    std::string coreNodeSprite = "button_round_connect";
    std::string aiNodeSprite = "button_round_ai";
    void NodeMenuEnabled() override;
    void Clicked() override;
};

class Ngui_Administration_NodeMenu_UpgradeNodeButton : public Ngui_Administration_NodeMenuButton {
public:
    void NodeMenuEnabled() override;
    void Clicked() override;
};

} // namespace zq
