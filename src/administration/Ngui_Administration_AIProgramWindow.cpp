/*
 * Runs one panel per AI program: its state, its revival for B-coins or credits, and a live model
 * seen by a camera of its own. Refresh picks one state from the node and the stock record, sets
 * buttons and labels to match, and leaves showingTimer for UpdateTimer, which the window calls
 * each frame to count down. The paying methods take the currency, send the request and change the
 * local record without waiting; the reply later goes through a static handler that refreshes the
 * program data. A record may be invalidated between calls, so the actions fetch theirs again
 * before use.
 */
#include "administration/Ngui_Administration_AIProgramWindow.h"

#include "administration/NetAdministrationControls.h"
#include "administration/Ngui_Administration_FillCurrencyButton.h"
#include "administration/Ngui_Administration_ProgramInfoWindow.h"
#include "administration/NodePreview.h"
#include "core/protocol/NetRequest.h"
#include "core/state/CurrencyType.h"
#include "core/state/EconomyUtils.h"
#include "core/state/PlayerInfo.h"
#include "core/util/DelimitedText.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Layers.h"
#include "platform/scene/Pool.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "programs/NetProgramManager.h"
#include "programs/NetProgramSettings.h"
#include "programs/PlayersProgramRecord.h"
#include "services/NotificationManager.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/Ngui_GenericToastMessage.h"

namespace zq {

namespace {

using RecordPtr = std::shared_ptr<PlayersProgramRecord>;

// Credit prices from this amount up need a yes first: 9 is spent at once, 10 opens the dialog.
constexpr int kConfirmFromCredits = 10;
// The far clip plane of the preview camera, in near planes.
constexpr float kFarPerNear = 100;
// The three previews stand this far apart along the world's right, so they never meet.
constexpr float kPreviewSpacing = 100;
// And far below the network, which their cameras must not see.
constexpr float kPreviewDepth = -1000;

void setText(const Ref<Label>& l, const std::string& text) {
    if (l) l->setText(text);
}
void setActive(const Ref<SceneObject>& o, bool on) {
    if (o) o->setActive(on);
}
// Levels count from 1: level 2 reads column[1]. Level 0, or a level past the end of the column,
// gives 0 and not an out-of-range read.
int At(const std::vector<int>& column, int level) {
    return level >= 1 && level <= static_cast<int>(column.size()) ? column[static_cast<size_t>(level) - 1] : 0;
}

struct Prices {
    int revive = 0;       // B-coins
    float reviveTime = 0; // seconds
    int instantRevive = 0;
};
// Costs at the program's present level. The compile columns serve as revival price and time, and
// the credit price is worked out from that full time. A type with no properties yields zeros.
Prices PricesOf(NetProgramType type) {
    Prices p;
    const auto* props = NetProgramTypeMethods::GetProgramProperties(type);
    if (!props) return p;
    const int level = NetProgramManager::GetProgramLevel(type);
    p.revive = At(props->compilePrice, level);
    p.reviveTime = static_cast<float>(At(props->compileTime, level));
    p.instantRevive = EconomyUtils::RemainingTimeToCredits(p.reviveTime);
    return p;
}
int FinishPrice(const PlayersProgramRecord& r) {
    return EconomyUtils::RemainingTimeToCredits(r.aiReviveTime());
}
std::string Credits(int amount) {
    return "{C} " + ML::ToString(amount);
}
std::string Bitcoins(int amount) {
    return "{BC} " + ML::ToString(amount);
}

const std::vector<std::string>& AvatarTemplates(NetProgramType type) {
    switch (type) {
    case NetProgramType::AI_Defensive:
        return NetProgramSettings::aiProps_Defensive().aiAvatarTemplate;
    case NetProgramType::AI_Stealth:
        return NetProgramSettings::aiProps_Stealth().aiAvatarTemplate;
    default:
        return NetProgramSettings::aiProps_Offensive().aiAvatarTemplate;
    }
}
// Slots 1 to 3 times the spacing of 100 put offensive at x 100, defensive at 200 and stealth at
// 300.
float PreviewSlot(NetProgramType type) {
    return type == NetProgramType::AI_Defensive ? 2.f : type == NetProgramType::AI_Stealth ? 3.f : 1.f;
}

void RefreshOpenWindow() {
    NguiWindowManager::RefreshActWindow();
}

} // namespace

// Swaps an invalidated record for the one the stock holds now, and treats raw level 0 as no
// program at all. A null progRecord stays null here; Refresh is what looks it up afresh.
RecordPtr Ngui_Administration_AIProgramWindow_SubView::Record() {
    if (progRecord && progRecord->invalidated) progRecord = NetProgramManager::GetProgramRecord(programType);
    if (progRecord && progRecord->levelRaw() == 0) progRecord = nullptr;
    return progRecord;
}

void Ngui_Administration_AIProgramWindow_SubView::Refresh() {
    ShowAiPreview();
    // The price label and the state labels are cleared before a state is chosen, so a branch below
    // switches on only what it needs. The buttons are not cleared, so each branch has to set all
    // three.
    if (instantFinishPriceLabel) instantFinishPriceLabel->object().setActive(false);
    setActive(nodeNotBuiltLabel, false);
    setActive(nodeUnderConstructionLabel, false);
    setActive(programReadyLabel, false);
    showingTimer = false;
    NetNode* node = NetNodeManager::GetFirstNodeOfType(NetProgramTypeMethods::AssociatedAiNodeType(programType));
    progRecord = NetProgramManager::GetProgramRecord(programType);
    if (!node || (progRecord && progRecord->levelRaw() == 0)) progRecord = nullptr;
    auto showTimer = [&](float seconds) {
        if (!remainingTimeLabel) return;
        remainingTimeLabel->object().setActive(true);
        // The split time is kept in lastUsedRemainingTimeVals, which UpdateTimer later passes on
        // to decide whether the text needs rewriting.
        ML::CalculateRemainingTimeArray(seconds, lastUsedRemainingTimeVals);
        remainingTimeLabel->setText(ML::RemainingTimeArrayToString(&lastUsedRemainingTimeVals));
    };
    auto hideTimer = [&] {
        if (remainingTimeLabel) remainingTimeLabel->object().setActive(false);
    };

    if (!node) {
        if (visual_icon) {
            const auto* props = NetProgramTypeMethods::GetProgramProperties(programType);
            visual_icon->setSprite(props ? props->spriteName : std::string());
            visual_icon->object().setActive(true);
        }
        setActive(visual_lockedIndicator, true);
        setActive(visualClickButton, true);
        for (auto& o : additionalNodePreviewObjects)
            setActive(o, false);
        setActive(reviveButton, false);
        setActive(instantReviveButton, false);
        setActive(finishReviveButton, false);
        hideTimer();
        setActive(nodeNotBuiltLabel, true);
        return;
    }
    if (visual_icon) visual_icon->object().setActive(false);
    setActive(visual_lockedIndicator, false);
    setActive(visualClickButton, false);
    for (auto& o : additionalNodePreviewObjects)
        setActive(o, true);

    const Prices prices = PricesOf(programType);
    // Construction is tested first, so a node being built hides the revival buttons whatever its
    // program's state. showingTimer follows the record because UpdateTimer reads the time from it,
    // not from the node.
    if (node->buildingInProgress) {
        setActive(reviveButton, false);
        setActive(instantReviveButton, false);
        setActive(finishReviveButton, false);
        showTimer(progRecord ? progRecord->aiReviveTime() : node->buildTime());
        showingTimer = progRecord != nullptr;
        setActive(nodeUnderConstructionLabel, true);
    } else if (!progRecord) {
        // A node whose program the stock does not hold yet: nothing to revive or to finish.
        setActive(reviveButton, false);
        setActive(instantReviveButton, false);
        setActive(finishReviveButton, false);
        hideTimer();
    } else if (progRecord->aiReady()) {
        setActive(reviveButton, false);
        setActive(instantReviveButton, false);
        setActive(finishReviveButton, false);
        hideTimer();
        setActive(programReadyLabel, true);
    } else if (progRecord->aiReviveTime() > 0) {
        setActive(reviveButton, false);
        setActive(instantReviveButton, false);
        setActive(finishReviveButton, true);
        prevInstantFinishPrice = FinishPrice(*progRecord);
        if (instantFinishPriceLabel) {
            instantFinishPriceLabel->object().setActive(true);
            instantFinishPriceLabel->setText(Credits(prevInstantFinishPrice));
        }
        showTimer(progRecord->aiReviveTime());
        showingTimer = true;
    } else {
        // The program is down and no revival runs, so both ways to start one are offered. The
        // B-coin price changes colour when the purse is short, yet the button stays, since Revive
        // checks again.
        setActive(reviveButton, true);
        setActive(instantReviveButton, true);
        setActive(finishReviveButton, false);
        if (revivePriceLabel) {
            revivePriceLabel->setText(Bitcoins(prices.revive));
            revivePriceLabel->setColor(PlayerInfo::GetCurrencyAmount(CurrencyType::Bitcoins) < prices.revive
                                           ? notEnoughResourcesColor
                                           : defaultPriceLabelColor);
        }
        setText(instantRevivePriceLabel, Credits(prices.instantRevive));
        // This is how long a revival would take, a fixed figure: showingTimer stays false, so
        // UpdateTimer leaves it alone.
        showTimer(prices.reviveTime);
    }
}

void Ngui_Administration_AIProgramWindow_SubView::UpdateTimer() {
    auto record = Record();
    if (!record || !showingTimer) return;
    // A countdown that has run out needs a different state, which Refresh picks.
    if (record->aiReviveTime() <= 0) return Refresh();
    if (ML::UpdateRemainingTimeArray(record->aiReviveTime(), lastUsedRemainingTimeVals))
        setText(remainingTimeLabel, ML::RemainingTimeArrayToString(&lastUsedRemainingTimeVals));
    const int price = FinishPrice(*record);
    if (price != prevInstantFinishPrice) {
        prevInstantFinishPrice = price;
        setText(instantFinishPriceLabel, Credits(price));
    }
}

void Ngui_Administration_AIProgramWindow_SubView::Revive() {
    auto record = Record();
    if (!record) return;
    const Prices prices = PricesOf(programType);
    // The subtraction is also the check: on false the method warns and stops before a request goes
    // out or the record changes.
    if (!PlayerInfo::SubtractAvailableCurrency(prices.revive, CurrencyType::Bitcoins)) {
        Ngui_Administration_FillCurrencyButton::Highlight(static_cast<int>(CurrencyType::Bitcoins));
        Ngui_GenericToastMessage::Display2(ML::Text("toast_notEnoughBCoins", prices.revive),
                                           Ngui_GenericToastMessage::ToastType::Error);
        return;
    }
    // The record is changed locally right after the request goes out, so the window can show the
    // revival before the reply arrives.
    NetRequest::NetRequest_reviveAiProgram(record->serverId, ProcessNetResult_AiProgramManipulation);
    record->Revive();
    RefreshOpenWindow();
}

void Ngui_Administration_AIProgramWindow_SubView::InstantRevive() {
    auto record = Record();
    if (!record) return;
    const Prices prices = PricesOf(programType);
    // An instant revival needs both currencies: the full B-coin price and credits for the skipped
    // time. Both are only compared here; ConfirmInstantRevive does the taking, so a declined
    // dialog costs nothing.
    if (PlayerInfo::GetCurrencyAmount(CurrencyType::Bitcoins) < prices.revive) {
        Ngui_Administration_FillCurrencyButton::Highlight(static_cast<int>(CurrencyType::Bitcoins));
        Ngui_GenericToastMessage::Display2(ML::Text("toast_notEnoughBCoins", prices.revive),
                                           Ngui_GenericToastMessage::ToastType::Error);
        return;
    }
    if (PlayerInfo::GetCurrencyAmount(CurrencyType::Credits) < prices.instantRevive) {
        Ngui_Administration_FillCurrencyButton::Highlight(static_cast<int>(CurrencyType::Credits));
        Ngui_NotEnoughCreditsDialog::Display(prices.instantRevive);
        return;
    }
    if (prices.instantRevive < kConfirmFromCredits)
        return ConfirmInstantRevive(prices.revive, prices.instantRevive, record);
    // The dialog's answer comes later, so the view is held by a Ref and tested then. The prices
    // are captured as quoted, so the player pays the figure that was shown.
    Ref<Ngui_Administration_AIProgramWindow_SubView> self(this);
    Ngui_GenericYesNoDialog::Display2(
        ML::Text("dialog_finishAiRevive_title"),
        ML::Text("dialog_finishAiRevive_text", ML::ToString(prices.instantRevive)),
        [self, prices, record] {
            if (self) self->ConfirmInstantRevive(prices.revive, prices.instantRevive, record);
        },
        nullptr);
}

void Ngui_Administration_AIProgramWindow_SubView::ConfirmInstantRevive(int reviveCurrencyPrice, int creditsPrice,
                                                                       RecordPtr progRec) {
    // The record passed in may have been invalidated while the dialog stood open; its replacement
    // is looked up by type.
    if (progRec && progRec->invalidated) progRec = NetProgramManager::GetProgramRecord(programType);
    if (!progRec) return;
    // Nothing is given for what cannot be paid now.
    if (PlayerInfo::GetCurrencyAmount(CurrencyType::Bitcoins) < reviveCurrencyPrice ||
        PlayerInfo::GetCurrencyAmount(CurrencyType::Credits) < creditsPrice)
        return;
    PlayerInfo::SubtractAvailableCurrency(reviveCurrencyPrice, CurrencyType::Bitcoins);
    PlayerInfo::SubtractAvailableCurrency(creditsPrice, CurrencyType::Credits);
    NetRequest::NetRequest_reviveAiProgramInstant(progRec->serverId, ProcessNetResult_AiProgramManipulation);
    progRec->Revive();
    // Set after Revive(), so that zero is the time the record is left with, whatever Revive() put
    // there.
    progRec->setAiReviveTime(0);
    NetProgramManager::ProgramsStatusChanged();
    RefreshOpenWindow();
}

void Ngui_Administration_AIProgramWindow_SubView::FinishRevive() {
    auto record = Record();
    if (!record) return;
    // The price in the dialog is only a quote: ConfirmFinishRevive takes no argument and prices
    // the time left when the player agrees. A quote of 12 may thus be charged as 11.
    if (FinishPrice(*record) < kConfirmFromCredits) return ConfirmFinishRevive();
    Ref<Ngui_Administration_AIProgramWindow_SubView> self(this);
    Ngui_GenericYesNoDialog::Display2(
        ML::Text("dialog_finishAiRevive_title"),
        ML::Text("dialog_finishAiRevive_text", ML::ToString(FinishPrice(*record))),
        [self] {
            if (self) self->ConfirmFinishRevive();
        },
        nullptr);
}

void Ngui_Administration_AIProgramWindow_SubView::ConfirmFinishRevive() {
    auto record = Record();
    if (!record) return;
    // A revival that ended while the player was asked is done: nothing to pay for and nothing to send.
    if (record->aiReviveTime() <= 0) return Refresh();
    const int price = FinishPrice(*record);
    if (!PlayerInfo::SubtractAvailableCurrency(price, CurrencyType::Credits)) {
        Ngui_Administration_FillCurrencyButton::Highlight(static_cast<int>(CurrencyType::Credits));
        Ngui_NotEnoughCreditsDialog::Display(price);
        return;
    }
    NetRequest::NetRequest_finishAiProgramRevive(record->serverId, ProcessNetResult_AiProgramManipulation);
    record->setAiReviveTime(0);
    NetProgramManager::ProgramsStatusChanged();
    Refresh();
}

void Ngui_Administration_AIProgramWindow_SubView::Info() {
    // The type is handed over through a static field, so it has to be set before the window is
    // shown.
    Ngui_Administration_ProgramInfoWindow::programType = programType;
    NguiWindowManager::ShowWindow(NguiWindowType::Administration_ProgramInfo, false);
}

void Ngui_Administration_AIProgramWindow_SubView::LockedIconClicked() {
    Ngui_GenericToastMessage::Display2(ML::Text("toast_aiWindow_aiNodeNotBuilt"),
                                       Ngui_GenericToastMessage::ToastType::Error);
}

void Ngui_Administration_AIProgramWindow_SubView::ProcessNetResult_AiProgramManipulation(const std::string& res,
                                                                                         const NetRequestException* exc,
                                                                                         const std::any&) {
    if (exc) return NetRequest::NetRelatedError(exc);
    // The reply's first two '@' sections go to the program refresh; an absent one is passed as an
    // empty string. Being static, the handler touches no view and can run after this one has
    // closed.
    const auto sections = Delimited::split(res, '@');
    NetAdministrationControls::RefreshProgramInfosOfReply(sections.empty() ? std::string() : sections[0],
                                                          sections.size() > 1 ? sections[1] : std::string());
    NotificationManager::RequestNotificationsReplanning();
    RefreshOpenWindow();
}

void Ngui_Administration_AIProgramWindow_SubView::ShowAiPreview() {
    NetNode* node = NetNodeManager::GetFirstNodeOfType(NetProgramTypeMethods::AssociatedAiNodeType(programType));
    if (!node) {
        if (aiPreview) aiPreview->destroy();
        aiPreview = {};
        aiPreviewTemplate.clear();
        if (nodePreviewCamera) nodePreviewCamera->setEnabled(false);
        return;
    }
    const auto& templates = AvatarTemplates(programType);
    // Templates are listed by node level from 1: level 3 takes index 2, and level 0 is raised to 1
    // and takes index 0. A level past the list gives an empty name, so nothing is spawned.
    const size_t index = static_cast<size_t>(std::max(node->level(), 1) - 1);
    const std::string wanted = index < templates.size() ? templates[index] : std::string();
    const glm::vec3 place{kPreviewSpacing * PreviewSlot(programType), kPreviewDepth, 0};
    // A model of the wanted template is kept across refreshes; only a changed name, as after a
    // node upgrade, or a missing model leads to a new spawn.
    if (!aiPreview || aiPreviewTemplate != wanted) {
        if (aiPreview) aiPreview->destroy();
        aiPreview = {};
        aiPreviewTemplate = wanted;
        if (wanted.empty() || !Pools::hasTemplate(wanted)) return;
        SceneObject& made = Pools::spawn(wanted, place);
        made.setLocalRotation(glm::quat(1, 0, 0, 0));
        made.setLayerRecursively(Layers::kNodePreview);
        aiPreview = &made;
    }
    // The preview only turns and glows: it never fights, and it is not selected.
    NodePreview::KeepOnlyAnimations(*aiPreview, false);
    if (!nodePreviewCamera) return;
    if (nodePreviewCameraPivot) {
        nodePreviewCameraPivot->setPosition(place);
        nodePreviewCameraPivot->setLocalRotation(glm::quat(1, 0, 0, 0));
    }
    PlacePreviewCamera();
    nodePreviewCamera->setEnabled(true);
}

// Fits the camera to the on-screen frame. It runs again each late frame while there is a model, so
// the picture follows a frame that moves or changes size. With no frame or viewport the camera
// keeps its last settings.
void Ngui_Administration_AIProgramWindow_SubView::PlacePreviewCamera() {
    Camera* camera = nodePreviewCamera.get();
    if (!camera || !nodePreviewFrame) return;
    const auto viewport = NodePreview::FrameViewport(*nodePreviewFrame);
    if (!viewport) return;
    if (camera->orthographic())
        camera->setOrthographicSize(previewCameraOrthoSize);
    else
        camera->setFieldOfView(NodePreview::FieldOfView(previewCameraFOV, camera->rect().h));
    camera->setRect(*viewport);
    // The clip planes scale with the viewport's height in a fixed ratio: a height of 0.4 gives
    // near 0.4 and far 40.
    camera->setNearClipPlane(viewport->h);
    camera->setFarClipPlane(kFarPerNear * viewport->h);
}

void Ngui_Administration_AIProgramWindow_SubView::lateFrame() {
    if (aiPreview) PlacePreviewCamera();
}

void Ngui_Administration_AIProgramWindow_SubView::onDisable() {
    // The reference and the template name are cleared along with the model, so that the next
    // Refresh spawns a new one.
    if (aiPreview) aiPreview->destroy();
    aiPreview = {};
    aiPreviewTemplate.clear();
    if (nodePreviewCamera) nodePreviewCamera->setEnabled(false);
}

void Ngui_Administration_AIProgramWindow::Refresh(bool calledInternally) {
    // While the ignore flag is set, only a call that passes true gets through; others return
    // without touching the views.
    if (ignoreExternallyCalledRefreshRequests && !calledInternally) return;
    for (auto& view : aiSubViews)
        if (view) view->Refresh();
}

void Ngui_Administration_AIProgramWindow::frame() {
    for (auto& view : aiSubViews)
        if (view) view->UpdateTimer();
}

} // namespace zq
