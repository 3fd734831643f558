#pragma once
// Steps that the tutorials in the player's own network share: the shop opened by the tutorial's own button,
// an offer of exactly one node of one type, the pointer on its buy button, and the rule that a node under
// construction keeps the selection.
#include <functional>

#include "administration/Ngui_Administration_NodesShopWindow.h"
#include "network/tables/NetNodeType.h"
#include "platform/scene/Ref.h"

namespace zq {

class NetNode;
class SceneObject;
class Ngui_Administration_NodesShopItem;
class Ngui_Universal_DelegateButton;

namespace TutorialShopSteps {

// The first node of the list that a build or upgrade runs on; none.
NetNode* FirstNodeUnderConstruction();
// The first node of the type exists and is not being built.
bool NodeIsFinishedBuilding(NetNodeType type);
// Opens the shop, takes the action off the button that opened it and marks the shop's news.
void OpenShop(Ngui_Universal_DelegateButton* shopButton);
// Each shop item offers no more nodes of its type than the network holds, the offered type one more. The offered
// item calls back when it is selected and deselected; the pointer sits on it.
void OfferOnly(NetNodeType offered, std::function<void()> selected, std::function<void()> deselected,
               SceneObject* pointer);
// The pointer on the offered item's buy button.
void PointAtBuyButton(NetNodeType offered, SceneObject* pointer);
// How a tutorial goes on: to the named phase, or the next one for -1.
using Advance = std::function<void(int phase)>;
// The phase of the tutorial's shop button: the button shows and, unless the phase is skipped, a tap on it opens
// the shop at the tab and goes on to the next phase.
void ShopButtonPhase(Ngui_Universal_DelegateButton* shopButton, Ngui_Administration_NodesShopWindow::NodesShopTab tab,
                     bool skipping, Advance advance);
// The phase of the offer (OfferOnly): selecting the item goes on to `next`, deselecting it comes back to `phase`.
void OfferPhase(NetNodeType offered, int phase, int next, const Advance& advance, SceneObject* pointer);
// The first shop item of a type in the scene; none.
Ngui_Administration_NodesShopItem* ShopItem(NetNodeType type);

} // namespace TutorialShopSteps

} // namespace zq
