#pragma once
// The node shop: one item per offer of the active tab in a horizontally scrolled list. Node items decide whether
// they can be bought now and hand a confirmed purchase to the administration controller; the black market sells
// the store's credit packs, shields and skins. Every refresh destroys the items and builds them anew.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/text/ML.h"
#include "network/model/NodeBlockers.h"
#include "network/tables/NetNodeType.h"
#include "platform/scene/Curve.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"
#include "shell/ui/NguiWindowManager.h"

namespace zq {

class Label;
class ScrollView;
class SceneObject;
class IAPItem;
class ShieldInfo;
class SkinInfo;
class Sprite;
class Widget;
class Ngui_Administration_NodesShopWindow;

class Ngui_Administration_NodesShopItem : public Component {
public:
    using ItemSelectedDelegate = std::function<void()>;
    using ItemDeselectedDelegate = std::function<void()>;

    NetNodeType nodeType = NetNodeType::Farm;
    bool isIAPItem = false;
    std::shared_ptr<IAPItem> iapItem;
    bool isShieldInfoItem = false;
    std::shared_ptr<ShieldInfo> shieldInfoItem;
    bool isSkinInfoItem = false;
    std::shared_ptr<SkinInfo> skinInfoItem;
    int instancesAlreadyUsed = 0;
    int numInstancesAvailable = 2;
    bool selected = false;
    float selectTime = 0;
    // The lift of a selected item over time (0 resting, 1 fully raised), which also fades its buy button in; its
    // last key ends the animation.
    Curve selectionAnimationCurve = Curve::linear(0, 0, kDefaultSelectionSeconds, 1);
    bool inited = false;
    glm::vec4 allOkLabelColor{1, 1, 1, 1};
    glm::vec4 lowResourcesLabelColor{1, 0, 0, 1};
    glm::vec4 tooManyNodesLabelColor{0.5f, 0.5f, 0.5f, 1};
    glm::vec4 noInstancesLeftLabelColor{0.5f, 0.5f, 0.5f, 1};
    glm::vec4 lowCoreLevelLabelColor{0.5f, 0.5f, 0.5f, 1};
    Ref<Label> nameLabel, descriptionLabel, numInstancesAvailableLabel, timeLabel, priceBlockerLabel;
    Ref<Sprite> iconSprite;
    Ref<SceneObject> buyButton, itemBody;
    ItemSelectedDelegate itemSelectedDelegate;
    ItemDeselectedDelegate itemDeselectedDelegate;
    // How the item looks when what it offers can or cannot be had (its icon hidden), told the icon's sprite, and
    // whether the price row holds a price (or a reason it cannot be bought).
    std::function<void(const std::string& iconSprite, bool available, bool priced)> availabilityShown;
    Ngui_Administration_NodesShopWindow* nodesShopWindow = nullptr;

    void Init(NetNodeType type);
    void InitBlackMarket(std::shared_ptr<IAPItem> item);
    void InitBlackMarket(std::shared_ptr<ShieldInfo> shield);
    void InitBlackMarket(std::shared_ptr<SkinInfo> skin);
    NodeConstructionBlocker GetConstructionBlocker() const;
    void RefreshVisual();
    void UpdateInstancesAvailable(int alreadyUsed);
    void UpdateInstancesAvailable_Tutorial(int alreadyUsed, int maxInstancesAvailable);
    void Select();
    void Deselect();
    void ToggleSelection();
    void ConfirmButtonDelegate();
    // Lift in root units of a fully selected item.
    static constexpr float kLift = 40;
    static constexpr float kDefaultSelectionSeconds = 0.25f;
    // The strength of the scroll view's spring that brings a tapped item's buy button into view.
    static constexpr float kBringIntoViewSpring = 8;

protected:
    void frame() override;

private:
    void showAvailability(const std::string& sprite, bool available, bool priced);
    void BringBuyButtonIntoView();
    void ApplySelectionCurve();
    glm::vec3 restPosition_{0};
    bool restTaken_ = false;
    bool showsCooldown_ = false;
};

class Ngui_Administration_NodesShopWindow : public NguiWindow {
public:
    enum class NodesShopTab { BusinessNodes = 0, SecurityNodes = 1, HackingNodes = 2, BlackMarket = 3, None = 4 };

    std::vector<NetNodeType> businessTabNodes{NetNodeType::Farm, NetNodeType::Database, NetNodeType::BitcoinMine,
                                              NetNodeType::BitcoinMixer};
    std::vector<NetNodeType> securityTabNodes{NetNodeType::SecurityUnit1, NetNodeType::SecurityUnit4,
                                              NetNodeType::SecurityUnit2, NetNodeType::SecurityUnit3,
                                              NetNodeType::CodeGate,      NetNodeType::Scanner};
    std::vector<NetNodeType> hackingTabNodes{NetNodeType::Compiler, NetNodeType::Evolver, NetNodeType::Library};
    NodesShopTab activeTab = NodesShopTab::BusinessNodes;
    float itemsSpacing = 160;
    std::string activeBackground = "button_long";
    std::string inactiveBackground = "button_long_gray";
    std::vector<Ref<Sprite>> tabSprites; // one per tab, in tab order
    Ref<SceneObject> itemsParent, editModeButton;
    Ref<ScrollView> inventoryScrollView;
    Engine::Template itemTemplate, shieldTemplate, skinTemplate;
    std::vector<Ref<Ngui_Administration_NodesShopItem>> allNodesInventoryItems;

    static inline ML::TimeUnits remainingShieldCooldownTime{};
    static inline std::string remainingShieldCooldownStr;
    static inline bool remainingShieldCooldownStrJustUpdated = false;

    void ShowBusinessTab() { ShowTab(NodesShopTab::BusinessNodes); }
    void ShowSecurityTab() { ShowTab(NodesShopTab::SecurityNodes); }
    void ShowHackingTab() { ShowTab(NodesShopTab::HackingNodes); }
    // Called from outside the administration scene's objects too: the scene's shop, if any.
    static void ShowBlackMarketTab();
    // Scrolls the black market's row until its first skin stands at the row's left edge (a message about new skins
    // opens the shop there, past the credit packs and shields).
    void ScrollToSkins();
    void ShowTab(NodesShopTab tab);
    void Refresh(bool calledInternally) override;
    void DeselectAllItems();

protected:
    void onEnable() override;
    void frame() override;
};

} // namespace zq
