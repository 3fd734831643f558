/*
 * Runs the buy and equip steps of the skin preview. Buying takes the credits locally, sends the
 * request and, once it succeeds, goes straight on to equipping; equipping sends the whole
 * combination and then returns to the administration scene. The processing flag is shared by both
 * requests and by leaving, so one step runs at a time. Answers come back through callbacks that do
 * nothing once the component is gone.
 */
#include "services/skins/SkinPreviewControls.h"

#include "core/protocol/NetRequest.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "services/skins/SkinInfo.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/NguiWindowManager.h"
#include "shell/ui/Ngui_GenericToastMessage.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "shell/ui/ProcessingIndicator.h"

namespace zq {

void SkinPreviewControls::start() {
    NetAdministrationControls::start();
    ShowProcessing(false);
    const std::shared_ptr<SkinInfo> skin = previewingSkin;
    if (skinPrice) skinPrice->setText(skin ? ML::ToString(skin->price) : "");
    // With no skin to preview the price stays empty and the purchase side is shown, but its button
    // does nothing.
    const bool owned = skin && skin->AlreadyOwned();
    if (equipGO) equipGO->setActive(owned);
    if (purchaseGO) purchaseGO->setActive(!owned);
    Ref<SkinPreviewControls> self(this);
    if (equipButton)
        equipButton->SetOnClickDelegate([self] {
            if (self) self->EquipPreviewingSkin();
        });
    if (purchaseButton)
        purchaseButton->SetOnClickDelegate([self, skin] {
            if (!self || !skin) return;
            Ngui_GenericYesNoDialog::Display2(
                ML::Text("dialog_purchaseSkin_confirmation_title"),
                ML::Text("dialog_purchaseSkin_confirmation_text", ML::ToString(skin->price)),
                [self] {
                    if (self) self->PurchasePreviewingSkin();
                },
                [] { NguiWindowManager::HideDialog(); });
        });
}

void SkinPreviewControls::frame() {
    // BackKeyStep is called only on a key press, and the scene is left only when it reports that
    // it had nothing to step back from.
    if (Input::keyDown(Key::Escape) && !NguiWindowManager::BackKeyStep()) LeavePreview();
}

void SkinPreviewControls::ShowProcessing(bool on) {
    if (!processingIndicator) return;
    if (on)
        processingIndicator->ShowIndicator();
    else
        processingIndicator->HideIndicator();
}

void SkinPreviewControls::PurchasePreviewingSkin() {
    const std::shared_ptr<SkinInfo> skin = previewingSkin;
    if (processing || !skin) return;
    // This both tests and takes the credits. A failure returns before processing is set, so the
    // buttons keep working.
    if (!PlayerInfo::SubtractAvailableCurrency(skin->price, CurrencyType::Credits)) {
        Ngui_GenericToastMessage::Display2(ML::Text("toast_notEnoughCredits", ML::ToString(skin->price)),
                                           Ngui_GenericToastMessage::ToastType::Error);
        return;
    }
    RefreshPlayerInfoIndicators();
    processing = true;
    ShowProcessing(true);
    Ref<SkinPreviewControls> self(this);
    NetRequest::NetRequest_buySkin(PlayerInfo::playerId(), skin->serverId,
                                   [self](const std::string& res, const NetRequestException* exc, const std::any& m) {
                                       if (self) self->ProcessNetResult_buySkin(res, exc, m);
                                   });
}

void SkinPreviewControls::ProcessNetResult_buySkin(const std::string&, const NetRequestException* exc,
                                                   const std::any&) {
    // A refused purchase has taken the credits here only: the start scene's reload brings back the server's state.
    if (exc) return NetRequest::NetRelatedError(exc);
    ShowProcessing(false);
    // Must be cleared before the next call, because EquipPreviewingSkin returns at once while
    // processing is set.
    processing = false;
    EquipPreviewingSkin();
}

void SkinPreviewControls::EquipPreviewingSkin() {
    if (processing) return;
    processing = true;
    ShowProcessing(true);
    Ref<SkinPreviewControls> self(this);
    // Sends the combination, not the skin's server id as the purchase does: background skin 3 with
    // node skin 5 goes out as 305.
    NetRequest::NetRequest_setPlayersSkin(
        PlayerInfo::playerId(), skinId,
        [self](const std::string& res, const NetRequestException* exc, const std::any& m) {
            if (self) self->ProcessNetResult_setPlayersSkin(res, exc, m);
        });
}

void SkinPreviewControls::ProcessNetResult_setPlayersSkin(const std::string&, const NetRequestException* exc,
                                                          const std::any&) {
    if (exc) return NetRequest::NetRelatedError(exc);
    // The flag stays set on purpose of the scene change: presses made until the new scene takes
    // over are ignored.
    ShowProcessing(false);
    SceneInfo::GoToScene(SceneType::Administration, true);
}

void SkinPreviewControls::LeavePreview() {
    // Leaving during a request would lose the step its answer triggers, such as equipping a skin
    // just bought.
    if (processing) return;
    SceneInfo::GoToScene(SceneType::Administration, true);
}

} // namespace zq
