/*
 * Leads the player to more of one currency: a click opens the shop for credits and the storage
 * filling window for the others, while Highlight replays a button's tweens to draw the eye to it.
 */
#include "administration/Ngui_Administration_FillCurrencyButton.h"

#include "administration/NetAdministrationControls.h"
#include "administration/Ngui_Administration_FillStoragesWindow.h"
#include "administration/Ngui_Administration_NodesShopWindow.h"
#include "core/state/CurrencyType.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "shell/ui/NguiWindowManager.h"

namespace zq {

void Ngui_Administration_FillCurrencyButton::onCreate() {
    // The button's own object is skipped, since switching it off would take the button away too.
    for (auto& t : highlightTweens)
        if (t && t.get() != &object()) t->setActive(false);
}

void Ngui_Administration_FillCurrencyButton::Highlight(int currencyType) {
    const double now = Engine::realtimeSinceStartup();
    if (now - lastHighlight < kMinHighlightSpacing) return;
    // Marked before the search, so a call that finds no button also uses up the interval shared by
    // all currencies.
    lastHighlight = now;
    Ngui_Administration_FillCurrencyButton* found = nullptr;
    for (auto* b : Engine::findObjectsOfType<Ngui_Administration_FillCurrencyButton>())
        if (b->currency == currencyType) found = b;
    if (!found) return;
    for (auto& t : found->highlightTweens) {
        if (!t) continue;
        // Off and on again, so that an object already active is enabled afresh.
        t->setActive(false);
        t->setActive(true);
    }
}

void Ngui_Administration_FillCurrencyButton::OnClick() {
    if (currency == static_cast<int>(CurrencyType::Credits)) {
        if (auto* shop = NetAdministrationControls::nodesShopWindow()) {
            // The tab is chosen before the shop is shown.
            shop->ShowTab(Ngui_Administration_NodesShopWindow::NodesShopTab::BlackMarket);
            NguiWindowManager::ShowWindow(NguiWindowType::Administration_NodesShop, false);
        }
        return;
    }
    Ngui_Administration_FillStoragesWindow::currency = static_cast<CurrencyType>(currency);
    NguiWindowManager::ShowWindow(NguiWindowType::Administration_FillStorages, false);
}

} // namespace zq
