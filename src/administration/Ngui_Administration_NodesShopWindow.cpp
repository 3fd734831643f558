/*
 * Builds the node shop's row of items and carries each one from display to purchase. Refresh()
 * makes an item per offer of the active tab, an Init call fixes its kind and draws it, and node
 * items then receive their real counts. A tap goes through ToggleSelection(), which asks
 * GetConstructionBlocker() before raising the item, and ConfirmButtonDelegate() then starts the
 * purchase, preview or build. RefreshVisual() relies on the same blocker for node items, so their
 * price row and their response to taps agree. Window and shield items share a static cooldown text
 * with a flag that marks a fresh value, so the text must exist before shield items are drawn.
 */
#include "administration/Ngui_Administration_NodesShopWindow.h"

#include <algorithm>

#include "administration/NetAdministrationControls.h"
#include "core/protocol/NetRequest.h"
#include "core/state/PlayerInfo.h"
#include "core/state/PlayerLevelSystem.h"
#include "core/state/ShieldInfo.h"
#include "devtools/MissionEditorControls.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "network/tables/NetNodeProperties.h"
#include "network/tables/NetNodeSettings.h"
#include "platform/device/Analytics.h"
#include "platform/scene/SceneObject.h"
#include "platform/text/Unicode.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"
#include "services/IAPManager.h"
#include "services/chat/Ngui_Administration_ChatPanel.h"
#include "services/skins/SkinInfo.h"
#include "services/skins/SkinManager.h"
#include "services/skins/SkinPreviewControls.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/Ngui_GenericToastMessage.h"
#include "world/Globe_Country.h"

namespace zq {

namespace {
using B = NodeConstructionBlocker;
constexpr float hiddenIconAlpha = 0.01f;
// The Core level at which a second Database becomes a need the player is warned about.
constexpr int secondDatabaseCoreLevel = 7;
// A skin combination: background skin id x this + node skin id.
constexpr int kSkinCombination = 100;

// Maps the currency number of a price table to the inline marker put before the price: 0 and 1
// have their own markers, any other number gets the credits marker. A price of 500 in currency 1
// therefore reads "{BC} 500".
std::string currencyMarker(int currency) {
    return currency == 0 ? "{$} " : currency == 1 ? "{BC} " : "{C} ";
}
const NetNodeProperties& props(NetNodeType t) {
    return NetNodeTypeMethods::GetNodeProperties(t);
}
// Takes the entry for level 1 from a per-level column, since the shop sells nodes at their first
// level. An empty column counts as 0, which also makes a price of 0.
int first(const std::vector<int>& column) {
    return column.empty() ? 0 : column[0];
}
void setText(const Ref<Label>& l, const std::string& text) {
    if (l) l->setText(text);
}
// The number of nodes, connections not counted, that the Core's level allows. Levels start at 1
// and the table at 0, so level 3 reads totals[2]. With no Core, or a level outside the table, the
// limit is 0, and every node type except connections is then reported as too many.
int coreNodeLimit() {
    NetNode* core = NetNodeManager::coreNode();
    const auto& totals = NetNodeSettings::nodeProps_Core().totalNodes;
    const int level = core ? core->level() : 0;
    return level >= 1 && level <= static_cast<int>(totals.size()) ? totals[static_cast<size_t>(level - 1)] : 0;
}
} // namespace

void Ngui_Administration_NodesShopItem::Init(NetNodeType type) {
    isShieldInfoItem = false;
    isIAPItem = false;
    isSkinInfoItem = false;
    nodeType = type;
    // Nothing is counted as used on a new item, so the label first reads "0/max". Outside the
    // tutorial Refresh() follows with the real count through UpdateInstancesAvailable().
    numInstancesAvailable = props(type).GetMaxInstancesForCurrentCoreLevel();
    RefreshVisual();
    inited = true;
}

void Ngui_Administration_NodesShopItem::InitBlackMarket(std::shared_ptr<IAPItem> item) {
    isShieldInfoItem = false;
    isSkinInfoItem = false;
    isIAPItem = true;
    iapItem = std::move(item);
    RefreshVisual();
    inited = true;
}

void Ngui_Administration_NodesShopItem::InitBlackMarket(std::shared_ptr<SkinInfo> skin) {
    isIAPItem = false;
    isShieldInfoItem = false;
    isSkinInfoItem = true;
    skinInfoItem = std::move(skin);
    RefreshVisual();
    inited = true;
}

void Ngui_Administration_NodesShopItem::InitBlackMarket(std::shared_ptr<ShieldInfo> shield) {
    isIAPItem = false;
    isSkinInfoItem = false;
    isShieldInfoItem = true;
    shieldInfoItem = std::move(shield);
    RefreshVisual();
    inited = true;
}

// The first failing check wins, so the order decides which reason the player sees. With a full
// Core and 300 in hand for a price of 500, the answer is LowResources and not TooManyNodes. Black
// market items use NoInstancesLeft as a general "not now", whatever the actual cause.
NodeConstructionBlocker Ngui_Administration_NodesShopItem::GetConstructionBlocker() const {
    if (isIAPItem) return IAPManager::isReady() ? B::None : B::NoInstancesLeft;
    if (isSkinInfoItem) {
        if (!skinInfoItem || skinInfoItem->CurrentlyInUse()) return B::NoInstancesLeft;
        // Credits are not compared here, nor for shields below. An item whose price is drawn in
        // the low resources colour can still be selected.
        return skinInfoItem->Unlocked() ? B::None : B::NoInstancesLeft;
    }
    if (isShieldInfoItem) return shieldInfoItem && shieldInfoItem->Purchasable() ? B::None : B::NoInstancesLeft;
    // In the mission editor this switch lifts the limits for node items alone, because the black
    // market kinds have already returned above.
    if (SceneInfo::GetSceneType() == SceneType::MissionEditor_Administration &&
        MissionEditorControls::ignoreLimitations)
        return B::None;
    const NetNodeProperties& p = props(nodeType);
    if (!p.MainPrerequisiteMetForLevel(1)) return B::LowCoreLevel;
    // The count can go below zero when more nodes exist than the Core's level now allows, hence
    // the test for zero or less.
    if (numInstancesAvailable <= 0) return B::NoInstancesLeft;
    if (PlayerInfo::GetCurrencyAmount(first(p.currency)) < first(p.price)) return B::LowResources;
    // Connections are left out of NonConnectionNodesCount(), so the Core's node limit does not
    // apply to them.
    if (nodeType == NetNodeType::Connection) return B::None;
    if (NetNodeManager::NonConnectionNodesCount() >= coreNodeLimit()) return B::TooManyNodes;
    return B::None;
}

// Redraws the whole item from its current state, and can be called again whenever that state
// changes. The black market kinds return early with their own layout; the rest below is for nodes.
// Each path ends by reporting to availabilityShown through showAvailability().
void Ngui_Administration_NodesShopItem::RefreshVisual() {
    const B b = GetConstructionBlocker();
    if (isIAPItem && iapItem) {
        const bool ready = IAPManager::isReady();
        setText(nameLabel, iapItem->title());
        setText(descriptionLabel, iapItem->description());
        setText(numInstancesAvailableLabel, "");
        setText(timeLabel, "");
        if (iconSprite) {
            iconSprite->setSprite(iapItem->spriteName);
            iconSprite->setAlpha(ready ? 1.f : hiddenIconAlpha);
        }
        if (priceBlockerLabel) {
            priceBlockerLabel->setText(iapItem->localizedPrice);
            priceBlockerLabel->setColor(ready ? allOkLabelColor : tooManyNodesLabelColor);
        }
        showAvailability(iapItem->spriteName, ready, true);
        return;
    }
    if (isSkinInfoItem && skinInfoItem) {
        const SkinInfo& skin = *skinInfoItem;
        setText(nameLabel, skin.skinName());
        setText(descriptionLabel, skin.Unlocked()
                                      ? ML::Text("shop_skinStatus_unlocked")
                                      : ML::Text("shop_skinStatus_reputationNeeded", ML::ToString(skin.repNeeded)));
        setText(numInstancesAvailableLabel, "");
        setText(timeLabel, "");
        if (iconSprite) {
            iconSprite->setSprite(skin.skinIconSprite);
            iconSprite->setAlpha(skin.Unlocked() ? 1.f : hiddenIconAlpha);
        }
        if (priceBlockerLabel) {
            // In use is tested before owned when the text is chosen, so a skin that is both reads
            // as in use. Either way no price is shown.
            if (skin.CurrentlyInUse() || skin.AlreadyOwned()) {
                priceBlockerLabel->setText(
                    ML::Text(skin.CurrentlyInUse() ? "shop_skinStatus_inUse" : "shop_skinStatus_owned"));
                priceBlockerLabel->setColor(allOkLabelColor);
            } else {
                priceBlockerLabel->setText("{C} " + std::to_string(skin.price));
                priceBlockerLabel->setColor(PlayerInfo::currency_credits() < skin.price ? lowResourcesLabelColor
                                                                                        : allOkLabelColor);
            }
        }
        showAvailability(skin.skinIconSprite, skin.Unlocked(), true);
        return;
    }
    if (isShieldInfoItem && shieldInfoItem) {
        const ShieldInfo& s = *shieldInfoItem;
        // In capitals, as the packs and skins beside it in the black market's row.
        setText(nameLabel, Unicode::toUpper(s.name()));
        setText(descriptionLabel, s.description());
        setText(numInstancesAvailableLabel, "");
        if (iconSprite) {
            iconSprite->setSprite(s.spriteName());
            iconSprite->setAlpha(s.Purchasable() ? 1.f : hiddenIconAlpha);
        }
        if (priceBlockerLabel) {
            // Remembered so that frame() can notice the moment the cooldown ends and redraw the
            // price once. Both branches set the alignment, because the same label switches between
            // countdown and price.
            showsCooldown_ = !s.Purchasable();
            if (showsCooldown_) {
                priceBlockerLabel->setText(Ngui_Administration_NodesShopWindow::remainingShieldCooldownStr);
                priceBlockerLabel->setAlign(TextAlign::Left);
                priceBlockerLabel->setColor(lowResourcesLabelColor);
            } else {
                priceBlockerLabel->setText("{C} " + std::to_string(s.price));
                priceBlockerLabel->setAlign(TextAlign::Right);
                priceBlockerLabel->setColor(PlayerInfo::currency_credits() < s.price ? lowResourcesLabelColor
                                                                                     : allOkLabelColor);
            }
        }
        // The cooldown is kept in hours while the formatter takes seconds: 12 hours become 43200.
        setText(timeLabel, ML::Text("shop_shield_cooldown") + ": " +
                               ML::TimeToShortString(static_cast<float>(s.cooldown) * 3600.f));
        showAvailability(s.spriteName(), s.Purchasable(), s.Purchasable());
        return;
    }
    const NetNodeProperties& p = props(nodeType);
    setText(nameLabel, p.name());
    setText(descriptionLabel, p.description());
    // The second number is the maximum, rebuilt from its parts. With 2 used and 3 available the
    // label reads "2/5"; with 5 used and a maximum of 3, available is -2 and it reads "5/3".
    setText(numInstancesAvailableLabel,
            std::to_string(instancesAlreadyUsed) + "/" + std::to_string(instancesAlreadyUsed + numInstancesAvailable));
    if (iconSprite) {
        iconSprite->setSprite(p.spriteName);
        iconSprite->setAlpha(numInstancesAvailable > 0 ? 1.f : hiddenIconAlpha);
    }
    // A full Core or a Core level that is too low replaces the price with the reason. In the other
    // cases the price stays visible and only its colour tells whether the node can be bought.
    if (priceBlockerLabel) {
        if (b == B::TooManyNodes) {
            priceBlockerLabel->setText(NodeConstructionBlockerMethods::ErrorString(b));
            priceBlockerLabel->setColor(tooManyNodesLabelColor);
        } else if (b == B::LowCoreLevel) {
            priceBlockerLabel->setText(ML::Text("cannotBuildNode_lowCoreLevel_level", first(p.mainPrerequisite)));
            priceBlockerLabel->setColor(lowCoreLevelLabelColor);
        } else {
            priceBlockerLabel->setText(currencyMarker(first(p.currency)) + ML::ToString(first(p.price)));
            priceBlockerLabel->setColor(b == B::NoInstancesLeft ? noInstancesLeftLabelColor
                                        : b == B::LowResources  ? lowResourcesLabelColor
                                                                : allOkLabelColor);
        }
    }
    setText(timeLabel, ML::TimeToShortString(static_cast<float>(first(p.buildTime))));
    // Passes priced as false for exactly the two blockers whose text took the place of the price
    // above. A node with no instances left is unavailable but still priced.
    showAvailability(p.spriteName, numInstancesAvailable > 0, b != B::TooManyNodes && b != B::LowCoreLevel);
}

void Ngui_Administration_NodesShopItem::showAvailability(const std::string& sprite, bool available, bool priced) {
    if (availabilityShown) availabilityShown(sprite, available, priced);
}

void Ngui_Administration_NodesShopItem::UpdateInstancesAvailable(int alreadyUsed) {
    // In tutorial scenes an item that is already initialised keeps its numbers, so the count pass
    // at the end of Refresh() does not overwrite them. UpdateInstancesAvailable_Tutorial() is the
    // way to change them there.
    if (SceneTypeMethods::IsTutorial(SceneInfo::GetSceneType()) && inited) return;
    instancesAlreadyUsed = alreadyUsed;
    const int max = props(nodeType).GetMaxInstancesForCurrentCoreLevel();
    numInstancesAvailable = max - alreadyUsed;
    RefreshVisual();
    if (isShieldInfoItem) setText(numInstancesAvailableLabel, "");
}

// Lets a tutorial set its own maximum. A negative value means "use the Core level's maximum",
// while 0 is a real limit and leaves nothing to buy.
void Ngui_Administration_NodesShopItem::UpdateInstancesAvailable_Tutorial(int alreadyUsed, int maxInstancesAvailable) {
    instancesAlreadyUsed = alreadyUsed;
    const int max =
        maxInstancesAvailable >= 0 ? maxInstancesAvailable : props(nodeType).GetMaxInstancesForCurrentCoreLevel();
    numInstancesAvailable = max - alreadyUsed;
    RefreshVisual();
    setText(numInstancesAvailableLabel, std::to_string(alreadyUsed) + "/" + std::to_string(max));
}

void Ngui_Administration_NodesShopItem::Select() {
    if (selected) return;
    // This item is not marked selected yet, so its own Deselect() does nothing here, and the
    // delegate of the previously selected item runs before this item's.
    if (nodesShopWindow) nodesShopWindow->DeselectAllItems();
    if (itemSelectedDelegate) {
        // The call goes through a copy, so a handler may replace or clear the delegate without
        // destroying the function that is still running.
        auto d = itemSelectedDelegate;
        d();
    }
    selected = true;
    if (buyButton) buyButton->setActive(true);
}

void Ngui_Administration_NodesShopItem::Deselect() {
    if (!selected) return;
    if (itemDeselectedDelegate) {
        auto d = itemDeselectedDelegate;
        d();
    }
    // The buy button is left active here so that it can fade out; frame() switches it off once
    // selectTime has run back to 0.
    selected = false;
}

// A tap on an item half out of the list scrolls it in: an item cut at the left comes to the list's left edge, one
// whose buy button is cut at the right comes in until the button ends at the right edge.
void Ngui_Administration_NodesShopItem::BringBuyButtonIntoView() {
    ScrollView* view = nodesShopWindow ? nodesShopWindow->inventoryScrollView.get() : nullptr;
    auto* button = buyButton ? buyButton->getComponent<Widget>() : nullptr;
    auto* item = object().getComponent<Widget>();
    if (!view || !button || !item) return;
    const Rect shown = view->viewBounds();
    const Rect b = button->rectIn(view->object());
    // A larger offset moves the row to the right. If the list spans 0 to 600 and the button ends
    // at 650, the target drops by 50. If the button starts at -10 and its item at -70, the target
    // rises by 70, which shows the whole item and not just the button.
    glm::vec2 target = view->offset();
    if (b.x < shown.x)
        target.x += shown.x - item->rectIn(view->object()).x;
    else if (b.x + b.w > shown.x + shown.w)
        target.x -= b.x + b.w - (shown.x + shown.w);
    else
        return;
    view->springTo(target, kBringIntoViewSpring);
}

void Ngui_Administration_NodesShopItem::ToggleSelection() {
    BringBuyButtonIntoView();
    // Read before everything is deselected, since that clears the flag. It is what makes a second
    // tap close the item instead of selecting it again.
    const bool was = selected;
    if (nodesShopWindow) nodesShopWindow->DeselectAllItems();
    // A blocked item ends up unselected and its buy button is not offered. Skins and shields
    // explain themselves with a toast, whereas node items already carry the reason in the text or
    // colour of their price row.
    if (GetConstructionBlocker() != B::None) {
        if (isSkinInfoItem && skinInfoItem) {
            if (PlayerInfo::maxReputation < skinInfoItem->repNeeded)
                Ngui_GenericToastMessage::Display(ML::Text("toast_viewSkin_reputationTooLow"),
                                                  Ngui_GenericToastMessage::ToastType::Error);
            else if (skinInfoItem->CurrentlyInUse())
                Ngui_GenericToastMessage::Display(ML::Text("toast_viewSkin_alreadyActiveSkin"),
                                                  Ngui_GenericToastMessage::ToastType::Error);
        }
        if (isShieldInfoItem)
            Ngui_GenericToastMessage::Display(ML::Text("toast_activateShield_shieldNotAvailable"),
                                              Ngui_GenericToastMessage::ToastType::Error);
        return;
    }
    if (!was) Select();
}

void Ngui_Administration_NodesShopItem::ConfirmButtonDelegate() {
    if (isIAPItem) {
        if (iapItem) IAPManager::PurchaseProduct(iapItem->associatedProduct);
        return;
    }
    if (isSkinInfoItem) {
        if (!skinInfoItem) return;
        // The preview shows this skin with the other half of the player's combination.
        const int active = PlayerInfo::skinId;
        // The combination holds the background skin in the hundreds and the node skin in the last
        // two digits, and server ids below kFirstNodesSkinServerId are backgrounds. With 305
        // active, background 4 gives 4 * 100 + 5 = 405, and node skin 7 gives 300 + 7 = 307. Both
        // preview fields are set before the scene changes.
        SkinPreviewControls::previewingSkin = skinInfoItem;
        SkinPreviewControls::skinId = skinInfoItem->serverId < SkinInfo::kFirstNodesSkinServerId
                                          ? skinInfoItem->SkinId() * kSkinCombination + active % kSkinCombination
                                          : active / kSkinCombination * kSkinCombination + skinInfoItem->SkinId();
        SceneInfo::GoToScene(SceneType::SkinPreview, true);
        return;
    }
    if (isShieldInfoItem) {
        std::shared_ptr<ShieldInfo> shield = shieldInfoItem;
        if (!shield) return;
        Ref<Ngui_Administration_NodesShopItem> self(this);
        // The callback holds its own shared pointer to the shield, so the shield outlives this
        // item if a refresh destroys it while the dialog is open.
        Ngui_GenericYesNoDialog::Display(
            ML::Text("dialog_activateShield_title"), shield->shieldPurchaseDialogText(),
            [shield] {
                // The credits are checked and taken in one step. On failure the callback leaves
                // before the shield time, the cooldown or the server request is touched.
                if (!PlayerInfo::SubtractAvailableCurrency(shield->price, CurrencyType::Credits)) {
                    Ngui_GenericToastMessage::Display(ML::Text("notEnoughCredits_raw"),
                                                      Ngui_GenericToastMessage::ToastType::Error);
                    return;
                }
                // Both times are converted from hours to seconds and set at once, without waiting
                // for the server's answer. A duration of 8 hours is stored as 28800.
                PlayerInfo::setRemainingShieldTime(static_cast<float>(shield->duration) * 3600.f);
                PlayerInfo::setRemainingShieldCooldown(static_cast<float>(shield->cooldown) * 3600.f);
                NetRequest::NetRequest_purchaseShield(
                    PlayerInfo::playerId(), shield->serverId,
                    [](const std::string&, const NetRequestException* exc, const std::any&) {
                        if (exc) NetRequest::NetRelatedError(exc);
                    });
                // Sent after the credits were taken, so creditsAfterPurchase is the reduced
                // balance.
                Analytics::event(
                    "Shield purchased",
                    {{"playerId", std::to_string(PlayerInfo::playerId())},
                     {"shieldId", std::to_string(shield->serverId)},
                     {"from", Globe_Country::GetCountryName(PlayerInfo::countryId())},
                     {"playerRep", std::to_string(PlayerInfo::reputation())},
                     {"playerLevel", std::to_string(PlayerLevelSystem::GetLevelFromExp(PlayerInfo::experience()))},
                     {"creditsAfterPurchase", std::to_string(PlayerInfo::currency_credits())}});
                NguiWindowManager::HideWindow();
            },
            nullptr);
        return;
    }
    const NetNodeType type = nodeType;
    NetNode* core = NetNodeManager::coreNode();
    // Warns when this purchase would take the last free place at that Core level while the player
    // has at most one Database. With a limit of 20 and 19 nodes placed, 19 + 1 == 20 triggers it,
    // unless the node being bought is itself a Database.
    const bool warn = core && core->level() == secondDatabaseCoreLevel &&
                      NetNodeManager::NonConnectionNodesCount() + 1 == coreNodeLimit() &&
                      NetNodeManager::GetNodeTypeCount(NetNodeType::Database) <= 1 && type != NetNodeType::Database;
    Ref<Ngui_Administration_NodesShopItem> self(this);
    auto buy = [self, type] {
        // The blocker is worked out when the purchase goes ahead, not when the dialog opens, so
        // currency spent or nodes added in between are taken into account. If self is empty by
        // then, the purchase is passed on as having no instances left.
        NetAdministrationControls::BuyAndBuildNewNode(type, self ? self->GetConstructionBlocker() : B::NoInstancesLeft);
    };
    if (!warn) return buy();
    Ngui_GenericYesNoDialog::Display(ML::Text("dialog_2ndDatabaseNeededWarning_title"),
                                     ML::Text("dialog_2ndDatabaseNeededWarning_text", props(type).name()), buy,
                                     nullptr);
}

void Ngui_Administration_NodesShopItem::frame() {
    // The body's place when the item is first seen is where it rests.
    if (!restTaken_ && itemBody) {
        restPosition_ = itemBody->localPosition();
        restTaken_ = true;
    }
    const float dt = static_cast<float>(Engine::deltaTime());
    const float end = selectionAnimationCurve.lastTime();
    // selectTime runs up to the curve's last key while selected and back down otherwise, so a
    // selection undone halfway returns from where it stands instead of jumping.
    if (selected && selectTime < end) selectTime = std::min(selectTime + dt, end);
    if (!selected && selectTime > 0) {
        selectTime -= dt;
        if (selectTime <= 0) {
            selectTime = 0;
            // The resting pose has to be applied here, as the general call below skips a
            // selectTime of 0. Without it the item would stop slightly raised, at the height of
            // the frame before.
            ApplySelectionCurve();
            if (buyButton) buyButton->setActive(false);
        }
    }
    if (selectTime != 0) ApplySelectionCurve();
    if (isShieldInfoItem && shieldInfoItem) {
        if (!shieldInfoItem->Purchasable()) {
            if (Ngui_Administration_NodesShopWindow::remainingShieldCooldownStrJustUpdated && priceBlockerLabel)
                priceBlockerLabel->setText(Ngui_Administration_NodesShopWindow::remainingShieldCooldownStr);
        } else if (showsCooldown_) {
            // The shield has become purchasable while the label still shows the countdown.
            // RefreshVisual() clears showsCooldown_, so this redraw happens once and not every
            // frame.
            RefreshVisual();
        }
    }
}

void Ngui_Administration_NodesShopItem::ApplySelectionCurve() {
    // Position is computed from the resting place each time and does not add up over frames. With
    // the default linear curve, 0.125 of 0.25 seconds gives a lift of 0.5: the button is half
    // opaque and the body 20 units up.
    const float lift = selectionAnimationCurve(selectTime);
    if (auto* button = buyButton ? buyButton->getComponent<Widget>() : nullptr) button->setAlpha(lift);
    if (itemBody) itemBody->setLocalPosition(restPosition_ + glm::vec3(0, kLift * lift, 0));
}

void Ngui_Administration_NodesShopWindow::ShowBlackMarketTab() {
    if (auto* shop = NetAdministrationControls::nodesShopWindow()) shop->ShowTab(NodesShopTab::BlackMarket);
}

void Ngui_Administration_NodesShopWindow::ScrollToSkins() {
    ScrollView* view = inventoryScrollView.get();
    if (!view || activeTab != NodesShopTab::BlackMarket) return;
    // Refresh() adds packs and shields before skins, so the first match is the leftmost skin. With
    // the list's edge at 0 and that card at 800, the row moves by -800, and constrained() is
    // applied to the result before the spring gets it.
    for (const auto& item : allNodesInventoryItems)
        if (item && item->isSkinInfoItem)
            if (auto* card = item->object().getComponent<Widget>()) {
                const float by = view->viewBounds().x - card->rectIn(view->object()).x;
                view->springTo(view->constrained(view->offset() + glm::vec2(by, 0)),
                               Ngui_Administration_NodesShopItem::kBringIntoViewSpring);
                return;
            }
}

void Ngui_Administration_NodesShopWindow::ShowTab(NodesShopTab tab) {
    if (tab == activeTab) return;
    activeTab = tab;
    // If another window is in front, only the tab is remembered; onEnable() builds its items when
    // the shop opens.
    if (NguiWindowManager::GetActiveWindowType() == NguiWindowType::Administration_NodesShop) Refresh(true);
    if (inventoryScrollView) inventoryScrollView->resetPosition();
}

void Ngui_Administration_NodesShopWindow::onEnable() {
    NetAdministrationControls::NodesInventoryViewed();
    Refresh(true);
    if (inventoryScrollView) inventoryScrollView->resetPosition();
}

void Ngui_Administration_NodesShopWindow::DeselectAllItems() {
    for (auto& item : allNodesInventoryItems)
        if (item) item->Deselect();
}

void Ngui_Administration_NodesShopWindow::Refresh(bool calledInternally) {
    // Calls from outside can be muted by this flag, while the shop's own calls from ShowTab() and
    // onEnable() pass true and still get through.
    if (ignoreExternallyCalledRefreshRequests && !calledInternally) return;
    if (editModeButton) editModeButton->setActive(!Ngui_Administration_ChatPanel::isOpened);
    if (!itemsParent) return;
    for (SceneObject* child : itemsParent->children())
        child->destroy();
    allNodesInventoryItems.clear();
    for (size_t i = 0; i < tabSprites.size(); ++i)
        if (tabSprites[i])
            tabSprites[i]->setSprite(static_cast<int>(i) == static_cast<int>(activeTab) ? activeBackground
                                                                                        : inactiveBackground);
    // Creates an item from a template at the next free place in the row. The list's size is read
    // before the item is added, so with a spacing of 160 the first stands at 0 and the third at
    // 320. Returns null when the template is empty or has no item component, and callers must then
    // skip their Init.
    auto place = [this](const Engine::Template& make) -> Ngui_Administration_NodesShopItem* {
        if (!make) return nullptr;
        SceneObject& o = make(itemsParent.get());
        o.setLocalPosition({static_cast<float>(allNodesInventoryItems.size()) * itemsSpacing, 0, 0});
        o.setLocalScale({1, 1, 1});
        o.setLocalRotation({1, 0, 0, 0});
        auto* item = o.getComponent<Ngui_Administration_NodesShopItem>();
        if (!item) return nullptr;
        // Set before the caller runs Init, and needed later for deselecting the other items and
        // for scrolling.
        item->nodesShopWindow = this;
        allNodesInventoryItems.emplace_back(item);
        return item;
    };
    const std::vector<NetNodeType>* list = activeTab == NodesShopTab::BusinessNodes   ? &businessTabNodes
                                           : activeTab == NodesShopTab::SecurityNodes ? &securityTabNodes
                                           : activeTab == NodesShopTab::HackingNodes  ? &hackingTabNodes
                                                                                      : nullptr;
    if (list) {
        for (NetNodeType t : *list)
            if (auto* item = place(itemTemplate)) {
                item->Init(t);
                // Found by its type (tutorial pointers, the test driver).
                item->object().setName("Item_" + std::to_string(static_cast<int>(t)));
            }
    } else if (activeTab == NodesShopTab::BlackMarket) {
        // The text has to be ready before the shield items are created below, because their first
        // RefreshVisual() copies it into the price label.
        if (PlayerInfo::remainingShieldCooldown() > 0) {
            ML::CalculateRemainingTimeArray(PlayerInfo::remainingShieldCooldown(), remainingShieldCooldownTime);
            remainingShieldCooldownStr = ML::RemainingTimeArrayToString(&remainingShieldCooldownTime);
            remainingShieldCooldownStrJustUpdated = true;
        }
        // Each found by what it sells (the test driver).
        auto named = [](Ngui_Administration_NodesShopItem* item, const std::string& name) {
            if (item) item->object().setName(name);
            return item;
        };
        for (const auto& offer : IAPManager::iapItems())
            if (offer->availableInBlackMarket)
                if (auto* item = named(place(itemTemplate), "Pack_" + offer->productIdentifier))
                    item->InitBlackMarket(offer);
        if (const auto* shields = ShieldInfo::GetShields())
            for (const auto& s : *shields)
                if (auto* item = named(place(shieldTemplate), "Shield_" + std::to_string(s->serverId)))
                    item->InitBlackMarket(s);
        for (const auto& skin : SkinManager::bckgSkins())
            if (auto* item = named(place(skinTemplate), "Skin_" + std::to_string(skin->serverId)))
                item->InitBlackMarket(std::shared_ptr<SkinInfo>(skin));
        for (const auto& skin : SkinManager::nodesSkins())
            if (auto* item = named(place(skinTemplate), "Skin_" + std::to_string(skin->serverId)))
                item->InitBlackMarket(std::shared_ptr<SkinInfo>(skin));
    }
    // The counts are applied after all items exist and are indexed by the node type's number; a
    // type beyond the end of the list counts as 0.
    const std::vector<int> counts = NetNodeManager::GetNodeTypesCount();
    for (auto& item : allNodesInventoryItems) {
        if (!item) continue;
        const size_t index = static_cast<size_t>(item->nodeType);
        // Black market items keep the default nodeType, Farm, and without this test would be
        // handed the Farm count.
        if (item->isIAPItem || item->isShieldInfoItem || item->isSkinInfoItem) continue;
        item->UpdateInstancesAvailable(index < counts.size() ? counts[index] : 0);
    }
}

void Ngui_Administration_NodesShopWindow::frame() {
    // The flag lasts from one run of this method to the next, which gives each shield item's
    // frame() a chance to copy the new text without rewriting its label every frame.
    remainingShieldCooldownStrJustUpdated = false;
    if (activeTab != NodesShopTab::BlackMarket || PlayerInfo::remainingShieldCooldown() <= 0) return;
    if (ML::UpdateRemainingTimeArray(PlayerInfo::remainingShieldCooldown(), remainingShieldCooldownTime)) {
        remainingShieldCooldownStr = ML::RemainingTimeArrayToString(&remainingShieldCooldownTime);
        remainingShieldCooldownStrJustUpdated = true;
    }
}

} // namespace zq
