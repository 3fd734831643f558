/*
 * Guides the player through buying one given node in the shop. ShopButtonPhase arms the button
 * that opens the window, OfferPhase then limits the items to one purchase and ties selection to
 * the tutorial's phases, and PointAtBuyButton marks the button for the purchase itself. The item
 * functions work on the items the shop window holds at the time of the call, so they find nothing
 * when there is no window.
 */
#include "world/TutorialShopSteps.h"

#include "administration/NetAdministrationControls.h"
#include "administration/Ngui_Administration_NodesShopWindow.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "shell/ui/NguiWindowManager.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "world/TutorialPhases.h"

namespace zq::TutorialShopSteps {

namespace {
using C = NetAdministrationControls;

// The items are rebuilt by every refresh of the shop; those in the open window.
std::vector<Ngui_Administration_NodesShopItem*> shopItems() {
    std::vector<Ngui_Administration_NodesShopItem*> items;
    if (auto* shop = C::nodesShopWindow())
        for (auto& ref : shop->allNodesInventoryItems)
            if (auto* item = ref.get(); item && !item->isIAPItem && !item->isShieldInfoItem && !item->isSkinInfoItem)
                items.push_back(item);
    return items;
}
} // namespace

NetNode* FirstNodeUnderConstruction() {
    for (auto& ref : NetNodeManager::allNodes)
        if (NetNode* nn = ref.get(); nn && nn->buildingInProgress) return nn;
    return nullptr;
}

bool NodeIsFinishedBuilding(NetNodeType type) {
    // Only the first node of the type counts: if that one is finished the result is true even
    // while a second is being built.
    NetNode* nn = NetNodeManager::GetFirstNodeOfType(type);
    return nn && !nn->buildingInProgress;
}

void OpenShop(Ngui_Universal_DelegateButton* shopButton) {
    NguiWindowManager::ShowWindow(NguiWindowType::Administration_NodesShop, false);
    if (shopButton) shopButton->SetOnClickDelegate(nullptr);
    if (C::instance)
        if (SceneObject* badge = C::instance->somethingNewInNodesInventoryIndicator.get()) badge->setActive(true);
}

void ShopButtonPhase(Ngui_Universal_DelegateButton* shopButton, Ngui_Administration_NodesShopWindow::NodesShopTab tab,
                     bool skipping, Advance advance) {
    // With no button nothing is armed, and the phase does not move on from here.
    if (!shopButton) return;
    if (!skipping) {
        Ref<Ngui_Universal_DelegateButton> button(shopButton);
        shopButton->SetOnClickDelegate([button, advance] {
            OpenShop(button.get());
            advance(-1);
        });
        // The tab is chosen now, ahead of the tap, because OpenShop itself picks none.
        if (auto* shop = C::nodesShopWindow()) shop->ShowTab(tab);
    }
    shopButton->object().setActive(true);
}

void OfferPhase(NetNodeType offered, int phase, int next, const Advance& advance, SceneObject* pointer) {
    // Both callbacks hold their own copy of advance, since they run after this call has returned.
    OfferOnly(offered, [advance, next] { advance(next); }, [advance, phase] { advance(phase); }, pointer);
}

Ngui_Administration_NodesShopItem* ShopItem(NetNodeType type) {
    for (auto* item : shopItems())
        if (item->nodeType == type) return item;
    return nullptr;
}

void OfferOnly(NetNodeType offered, std::function<void()> selected, std::function<void()> deselected,
               SceneObject* pointer) {
    for (auto* item : shopItems()) {
        const int used = NetNodeManager::GetNodeTypeCount(item->nodeType);
        // With two of the offered type counted, the pair is 2 and 3, which leaves one to buy; a
        // type with four gets 4 and 4, which leaves none.
        item->UpdateInstancesAvailable_Tutorial(used, item->nodeType == offered ? used + 1 : used);
    }
    Ngui_Administration_NodesShopItem* item = ShopItem(offered);
    // The limits above are applied even when the offered type has no item.
    if (!item) return;
    item->itemSelectedDelegate = std::move(selected);
    item->itemDeselectedDelegate = std::move(deselected);
    if (!pointer) return;
    pointer->setActive(true);
    // On the foot of the card's picture: the arrow above it stays clear of the title, the ring of the figures.
    if (SceneObject* body = item->itemBody.get()) TutorialPhases::PinTo(*pointer, *body, {0, 20});
}

void PointAtBuyButton(NetNodeType offered, SceneObject* pointer) {
    if (!pointer) return;
    pointer->setActive(true);
    if (auto* item = ShopItem(offered))
        if (SceneObject* buy = item->buyButton.get()) TutorialPhases::PinTo(*pointer, *buy, {0, 0});
}

} // namespace zq::TutorialShopSteps
