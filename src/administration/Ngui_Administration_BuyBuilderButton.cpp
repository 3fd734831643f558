/*
 * Sells one builder at a time in a chain of steps: OnClick asks, BuyNewBuilder takes the credits
 * and sends the request, ProcessNetResult_BuyNewBuilder reads the reply, and NumBuildersAltered
 * updates the scene. The local builder count rises after an "ok" reply, not at payment. The
 * processing flag spans the time from request to reply and keeps OnClick from opening another
 * purchase.
 */
#include "administration/Ngui_Administration_BuyBuilderButton.h"

#include "administration/NetAdministrationControls.h"
#include "administration/Ngui_Administration_FillCurrencyButton.h"
#include "core/protocol/NetRequest.h"
#include "core/state/BuildersPrices.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "platform/scene/SceneObject.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/NguiWindowManager.h"
#include "world/TutorialGControls.h"
#include "world/TutorialManager.h"

namespace zq {

void Ngui_Administration_BuyBuilderButton::Refresh() {
    // In a tutorial scene the price table does not decide visibility here.
    if (SceneTypeMethods::IsTutorial(SceneInfo::GetSceneType())) return;
    object().setActive(PlayerInfo::numBuilders() < BuildersPrices::maxBuilders());
}

void Ngui_Administration_BuyBuilderButton::OnClick() {
    if (processing) return;
    Ref<Ngui_Administration_BuyBuilderButton> self(this);
    // Prices are looked up by the number the new builder will have: with two owned, this asks for
    // builder 3.
    const int price = BuildersPrices::GetPriceForBuilder(PlayerInfo::numBuilders() + 1);
    Ngui_GenericYesNoDialog::Display(
        ML::Text("dialog_purchaseNewBuildingThread_title"),
        ML::Text("dialog_purchaseNewBuildingThread_text", ML::ToString(price)),
        [self] {
            // The dialog may outlive the button, so the reference is tested before use.
            if (self) self->BuyNewBuilder();
        },
        nullptr);
}

void Ngui_Administration_BuyBuilderButton::BuyNewBuilder() {
    // Count and price are read again, since either may have changed while the dialog was open.
    const int owned = PlayerInfo::numBuilders();
    if (owned >= BuildersPrices::maxBuilders()) return;
    NguiWindowManager::HideDialog();
    const int price = BuildersPrices::GetPriceForBuilder(owned + 1);
    // A negative price is caught before the subtraction is tried; a successful subtraction has
    // already taken the credits.
    if (price < 0 || !PlayerInfo::SubtractAvailableCurrency(price, CurrencyType::Credits)) {
        Ngui_Administration_FillCurrencyButton::Highlight(static_cast<int>(CurrencyType::Credits));
        Ngui_NotEnoughCreditsDialog::Display(price);
        return;
    }
    processing = true;
    Ref<Ngui_Administration_BuyBuilderButton> self(this);
    auto reply = [self](const std::string& res, const NetRequestException* exc, const std::any& misc) {
        if (self) self->ProcessNetResult_BuyNewBuilder(res, exc, misc);
    };
    if (SceneInfo::GetSceneType() == SceneType::Tutorial_G)
        NetRequest::NetRequest_setTutorialBuyNewBuilder(
            PlayerInfo::playerId(),
            TutorialManager::GetGlobalTutorialPhaseIdentifier(TutorialGControls::savePointPhaseId_builderBought,
                                                              SceneType::Unknown),
            reply);
    else
        NetRequest::NetRequest_buyNewBuilder(PlayerInfo::playerId(), reply);
}

void Ngui_Administration_BuyBuilderButton::ProcessNetResult_BuyNewBuilder(const std::string& res,
                                                                          const NetRequestException* exc,
                                                                          const std::any&) {
    // Cleared ahead of the error returns, so a failed request does not leave the button dead.
    processing = false;
    if (exc) return NetRequest::NetRelatedError_Dialog(res, exc);
    if (res != "ok") return NetRequest::NetRelatedError_Dialog(res, static_cast<const std::string*>(nullptr));
    PlayerInfo::setNumBuilders(PlayerInfo::numBuilders() + 1);
    NumBuildersAltered();
}

void Ngui_Administration_BuyBuilderButton::NumBuildersAltered() {
    const int owned = PlayerInfo::numBuilders();
    // For owned 3 the index is 2; for 0 the cast wraps, which the owned >= 1 test keeps from being
    // used.
    const size_t place = static_cast<size_t>(owned - 1);
    if (newBuilderEffect && owned >= 1 && place < whereToPlaceEffect.size() && whereToPlaceEffect[place]) {
        SceneObject& fx = newBuilderEffect(whereToPlaceEffect[place].get());
        fx.setLocalPosition({0, 0, 0});
        fx.setLocalRotation({1, 0, 0, 0});
        fx.setLocalScale({1, 1, 1});
    }
    if (owned >= BuildersPrices::maxBuilders()) object().setActive(false);
    NetAdministrationControls::RefreshPlayerInfoIndicators();
}

} // namespace zq
