/*
 * Shows the Evolver's current work and lets the player pay credits to end it at once. A window
 * refresh redraws the progress indicator and the program rows; after that the indicator counts
 * down by itself each frame and refreshes itself when the work it follows ends. The finish button
 * sends an Evolver build to the administration controls and a program to this window, which asks
 * first when the price is high, then charges, ends the evolution locally and tells the server.
 */
#include "administration/Ngui_Administration_EvolverWindow.h"

#include "administration/NetAdministrationControls.h"
#include "administration/Ngui_Administration_FillCurrencyButton.h"
#include "administration/Ngui_Administration_ProgramInfoWindow.h"
#include "administration/Ngui_Administration_ProgramUpgradeWindow.h"
#include "core/protocol/NetRequest.h"
#include "core/state/CurrencyType.h"
#include "core/state/EconomyUtils.h"
#include "core/state/PlayerInfo.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/text/Unicode.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Sprite.h"
#include "programs/NetProgramManager.h"
#include "programs/NetProgramSettings.h"
#include "programs/PlayersProgramRecord.h"
#include "shell/ui/GenericDialogs.h"

namespace zq {

namespace {

constexpr float kDimmedIconAlpha = 0.2f;
constexpr float kMissionAnnouncementDelay = 1;
// Lower prices are charged without asking: 9 goes straight through, 10 opens the dialog.
constexpr int kConfirmFromCredits = 10;
constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kRed{1, 0, 0, 1};

void setText(const Ref<Label>& l, const std::string& text) {
    if (l) l->setText(text);
}
// An index outside the column gives 0 instead of reading past its end.
int At(const std::vector<int>& column, int index) {
    return index >= 0 && index < static_cast<int>(column.size()) ? column[static_cast<size_t>(index)] : 0;
}
std::string Action(const std::string& term) {
    return Unicode::toUpper(ML::Text(term)) + ":";
}
// Null both when there is no Evolver and when it is not being built, so callers need one test
// only.
NetNode* UpgradingEvolver() {
    NetNode* evolver = NetNodeManager::evolverNode();
    return evolver && evolver->buildingInProgress ? evolver : nullptr;
}
// The credits that finish the Evolver's own build: its time, paid for every builder at work, as the finish charges.
float EvolverFinishSeconds(const NetNode& evolver) {
    // With 60 seconds left and 2 builders, 120 seconds are priced, while the countdown still shows
    // 60.
    return evolver.buildTime() * static_cast<float>(evolver.numBuildersUsed());
}
// The evolution that may be finished now: one the server knows.
std::shared_ptr<PlayersProgramRecord> Finishable() {
    auto r = NetProgramManager::GetProgramUnderEvolvement();
    return r && r->serverId >= 0 ? r : nullptr;
}

} // namespace

// Redraws a row from the player's level, the next price, the prerequisites and the Evolver's
// state. A type without properties leaves the row as it was.
void Ngui_Administration_Evolver_ProgramsListItem::RefreshVisual() {
    NetProgramProperties* p = NetProgramTypeMethods::GetProgramProperties(programType);
    if (!p) return;
    const int level = NetProgramManager::GetProgramLevel(programType);
    NetNode* evolver = NetNodeManager::evolverNode();
    // Idle means only that the Evolver exists and is not being built; a program evolving in it
    // does not count.
    const bool idle = evolver && !evolver->buildingInProgress;
    // The lock is for programs the player does not have yet. One already owned whose next level is
    // blocked is only dimmed further down.
    if (lockIco) lockIco->setActive(level == 0 && !p->PrerequisitesMetForLevel(1));
    if (priceLabel) {
        if (level >= p->levelCount()) {
            priceLabel->setText("---");
            priceLabel->setColor(kWhite);
        } else {
            // The column is indexed by the present level: entry 0 is the price of level 1, and at
            // level 2 entry 2 is the price of level 3.
            const int price = At(p->evolvePrice, level);
            priceLabel->setText(ML::ToString(price));
            priceLabel->setColor(PlayerInfo::currency_bitcoins() < price ? kRed : kWhite);
        }
    }
    setText(levelLabel, level == 0 ? "-" : ML::ToString(level));
    if (programIco) programIco->setSprite(p->spriteName);
    if (idle && p->PrerequisitesMetForLevel(level + 1)) {
        if (programIco) programIco->setAlpha(1);
    } else {
        // Overrides the red set above, so this must come after the price block; red remains only
        // on rows whose icon is at full strength.
        if (priceLabel) priceLabel->setColor(kWhite);
        if (programIco) programIco->setAlpha(kDimmedIconAlpha);
    }
}

void Ngui_Administration_Evolver_ProgramsListItem::OnClick() {
    // The choice travels through a static field, set before the window is shown. The info window
    // gets its program the same way.
    Ngui_Administration_ProgramUpgradeWindow::programType = programType;
    NguiWindowManager::ShowWindow(NguiWindowType::Administration_ProgramUpgrade, false);
}

void Ngui_Administration_Evolver_ProgramsListItem::ShowProgramInfo() {
    Ngui_Administration_ProgramInfoWindow::programType = programType;
    NguiWindowManager::ShowWindow(NguiWindowType::Administration_ProgramInfo, false);
}

// Settles on one of three states: a program evolving, an Evolver build, or idle. The first two
// draw everything once and set running_, which lets frame() carry on from there; idle clears it,
// and frame() then does nothing.
void Ngui_Administration_Evolver_ProgressIndicator::Refresh() {
    programInProgress = NetProgramManager::GetProgramUnderEvolvement();
    evolverBeingUpgraded = false;
    setText(actionLabel, Action("evolver_activity_developingProgram"));
    if (programInProgress) {
        const auto* p = NetProgramTypeMethods::GetProgramProperties(programInProgress->programType);
        if (programIcon) {
            programIcon->setSprite(p ? p->spriteName : std::string());
            programIcon->setEnabled(true);
        }
        // The units on display are kept, so that frame() can compare them with the new time and
        // leave the label alone when nothing visible changed.
        ML::CalculateRemainingTimeArray(programInProgress->evolveTime(), lastUsedRemainingTimeVals);
        setText(remainingTimeLabel, ML::RemainingTimeArrayToString(&lastUsedRemainingTimeVals));
        prevInstantFinishPrice = EconomyUtils::RemainingTimeToCredits(programInProgress->evolveTime());
        setText(instantFinishPriceLabel, ML::ToString(prevInstantFinishPrice));
        if (progressBar) progressBar->setValue(programInProgress->evolvementProgress());
        running_ = true;
        return;
    }
    if (NetNode* evolver = UpgradingEvolver()) {
        evolverBeingUpgraded = true;
        if (programIcon) {
            programIcon->setSprite(cannotEvolveSpriteName);
            programIcon->setEnabled(false);
        }
        setText(actionLabel, Action("evolver_activity_upgradingEvolver"));
        ML::CalculateRemainingTimeArray(evolver->buildTime(), lastUsedRemainingTimeVals);
        setText(remainingTimeLabel, ML::RemainingTimeArrayToString(&lastUsedRemainingTimeVals));
        prevInstantFinishPrice = EconomyUtils::RemainingTimeToCredits(EvolverFinishSeconds(*evolver));
        setText(instantFinishPriceLabel, ML::ToString(prevInstantFinishPrice));
        if (progressBar) progressBar->setValue(evolver->buildingProgressValue());
        running_ = true;
        return;
    }
    if (programIcon) {
        programIcon->setEnabled(false);
        programIcon->setSprite("");
    }
    setText(remainingTimeLabel, ML::RemainingTimeArrayToString(nullptr));
    if (progressBar) progressBar->setValue(0);
    setText(instantFinishPriceLabel, "--");
    prevInstantFinishPrice = -1;
    running_ = false;
}

// Keeps the bar, the countdown and the price current between refreshes. When the followed work has
// ended it hands over to Refresh, which chooses the state anew.
void Ngui_Administration_Evolver_ProgressIndicator::frame() {
    if (!running_) return;
    float left = 0;
    if (evolverBeingUpgraded) {
        NetNode* evolver = UpgradingEvolver();
        if (!evolver) return Refresh();
        if (progressBar) progressBar->setValue(evolver->buildingProgressValue());
        if (ML::UpdateRemainingTimeArray(evolver->buildTime(), lastUsedRemainingTimeVals))
            setText(remainingTimeLabel, ML::RemainingTimeArrayToString(&lastUsedRemainingTimeVals));
        left = EvolverFinishSeconds(*evolver);
    } else {
        // The shared pointer keeps the record in memory but not current, so it is tested on each
        // frame before its time is read.
        if (!programInProgress || programInProgress->invalidated || !programInProgress->evolvementInProgress())
            return Refresh();
        if (progressBar) progressBar->setValue(programInProgress->evolvementProgress());
        left = programInProgress->evolveTime();
        if (ML::UpdateRemainingTimeArray(left, lastUsedRemainingTimeVals))
            setText(remainingTimeLabel, ML::RemainingTimeArrayToString(&lastUsedRemainingTimeVals));
    }
    const int price = EconomyUtils::RemainingTimeToCredits(left);
    // The time changes on each frame, the whole number of credits far less often, so the label is
    // rewritten only when that number differs.
    if (price != prevInstantFinishPrice) {
        prevInstantFinishPrice = price;
        setText(instantFinishPriceLabel, ML::ToString(price));
    }
}

// An Evolver build is looked for first; only without one does the click go to the evolving
// program.
void Ngui_Administration_Evolver_FinishEvolvingButton::OnClick() {
    if (NetNode* evolver = UpgradingEvolver())
        NetAdministrationControls::FinishBuildingNode(evolver);
    else
        Ngui_Administration_EvolverWindow::FinishEvolvingProgram();
}

void Ngui_Administration_EvolverWindow::onDestroy() {
    // Cleared only while it still points here, so destroying an older window does not unset a
    // newer one.
    if (instance == this) instance = nullptr;
}

void Ngui_Administration_EvolverWindow::Show() {
    instance = this;
    NguiWindow::Show();
    Refresh(true);
}

// Requests from outside are dropped while the window ignores them; Show passes true to get past
// that.
void Ngui_Administration_EvolverWindow::Refresh(bool calledInternally) {
    if (ignoreExternallyCalledRefreshRequests && !calledInternally) return;
    if (progressIndicator) progressIndicator->Refresh();
    for (auto& item : evolvablePrograms)
        if (item) item->RefreshVisual();
    if (compilerWindowButton) compilerWindowButton->setActive(NetNodeManager::CompilerReady());
}

// The first of two steps: it prices the time left, then asks or goes straight on. Nothing is
// charged here, and nothing happens without an evolution that can be finished.
void Ngui_Administration_EvolverWindow::FinishEvolvingProgram() {
    auto r = Finishable();
    if (!r) return;
    const int c = EconomyUtils::RemainingTimeToCredits(r->evolveTime());
    if (c < kConfirmFromCredits) return ConfirmFinishEvolvingProgram();
    Ngui_GenericYesNoDialog::Display2(
        ML::Text("dialog_finishProgram_title"),
        ML::Text(r->levelRaw() == 1 ? "dialog_finishProgram_text_development" : "dialog_finishProgram_text_upgrade",
                 ML::ToString(c)),
        [] { ConfirmFinishEvolvingProgram(); }, nullptr);
}

void Ngui_Administration_EvolverWindow::ConfirmFinishEvolvingProgram() {
    // The record and its price are fetched again because time runs on while the dialog is open.
    // The evolution may have ended by itself, or a price asked at 12 may have dropped to 11.
    auto r = Finishable();
    if (!r) return;
    const int c = EconomyUtils::RemainingTimeToCredits(r->evolveTime());
    // Payment comes before any change to the record, so when the credits do not suffice the
    // evolution simply goes on, and the player is shown the button for getting more.
    if (!PlayerInfo::SubtractAvailableCurrency(c, CurrencyType::Credits)) {
        Ngui_Administration_FillCurrencyButton::Highlight(static_cast<int>(CurrencyType::Credits));
        Ngui_NotEnoughCreditsDialog::Display(c);
        return;
    }
    // Only a first development runs the mission check; upgrades from level 2 on skip it.
    if (r->levelRaw() <= 1)
        NetAdministrationControls::CheckNewUnlockedMissionsAndDeliverMissionMessages_programEvolvement(
            kMissionAnnouncementDelay);
    // The evolution ends locally without waiting for the server: the time must be zero before the
    // status change is announced, and the request goes out last.
    r->setEvolveTime(0);
    NetProgramManager::ProgramsStatusChanged();
    NguiWindowManager::HideWindow();
    NetRequest::NetRequest_finishEvolvingProgram(
        r, [](const std::string&, const NetRequestException* exc, const std::any&) {
            if (exc) NetRequest::NetRelatedError(exc);
        });
}

} // namespace zq
