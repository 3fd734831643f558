/*
 * Sells the next level of the selected program type, for bitcoins and a wait, or for bitcoins plus
 * credits without the wait. Refresh picks one of four layouts from the evolvement blocker, and
 * frame keeps countdown and finish price current while this type is evolving. The purchase
 * handlers are static and test the blocker again; they take the currency and change the local
 * record without waiting for the server. A new record has a negative serverId until the creation
 * reply supplies one, and both handlers refuse to act on it before that.
 */
#include "administration/Ngui_Administration_ProgramUpgradeWindow.h"

#include "administration/NetAdministrationControls.h"
#include "administration/Ngui_Administration_EvolverWindow.h"
#include "administration/Ngui_Administration_FillCurrencyButton.h"
#include "administration/Ngui_Administration_ProgramInfoWindow.h"
#include "core/protocol/NetRequest.h"
#include "core/state/CurrencyType.h"
#include "core/state/EconomyUtils.h"
#include "core/state/PlayerInfo.h"
#include "core/util/DelimitedText.h"
#include "network/model/NetNodeManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/text/Unicode.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "programs/NetProgramManager.h"
#include "programs/NetProgramSettings.h"
#include "programs/PlayersProgramRecord.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"

namespace zq {

namespace {

using RecordPtr = std::shared_ptr<PlayersProgramRecord>;

// A first development's announcement of newly open missions comes this long after it.
constexpr float kMissionAnnouncementDelay = 1;
// Credits below this are spent without asking.
constexpr int kConfirmFromCredits = 10;

void setText(const Ref<Label>& l, const std::string& text) {
    if (l) l->setText(text);
}
void setActive(const Ref<SceneObject>& o, bool on) {
    if (o) o->setActive(on);
}
void setLabel(const Ref<Label>& l, const std::string& text, glm::vec4 color) {
    if (!l) return;
    l->setText(text);
    l->setColor(color);
}
// Refresh reads price and time before it looks at the blocker, so at the highest level the index
// can lie past the end; that gives 0 instead of a read outside the column.
int At(const std::vector<int>& column, int index) {
    return index >= 0 && index < static_cast<int>(column.size()) ? column[static_cast<size_t>(index)] : 0;
}
std::string Upper(const std::string& term) {
    return Unicode::toUpper(ML::Text(term));
}

// A record kept across a reply that rebuilt the stock stands for its type's record now.
RecordPtr Current(const RecordPtr& record, NetProgramType type) {
    // The lookup by type can come back empty, so callers test the result before using it.
    return record && !record->invalidated ? record : NetProgramManager::GetProgramRecord(type);
}

void ShowEvolver() {
    NguiWindowManager::ShowWindow(NguiWindowType::Administration_Evolver, false);
}

} // namespace

void Ngui_Administration_ProgramUpgradeWindow::onEnable() {
    // The handlers take no window: they are static and read the static programType at the time of
    // the click.
    if (evolveButton) evolveButton->SetOnClickDelegate(EvolveProgram);
    if (instantEvolveButton) instantEvolveButton->SetOnClickDelegate(InstantEvolveProgram);
    // Finishing goes through the evolver window's own handler, so both windows share one path for
    // it.
    if (finishEvolvementButton)
        finishEvolvementButton->SetOnClickDelegate(Ngui_Administration_EvolverWindow::FinishEvolvingProgram);
    Refresh(true);
}

void Ngui_Administration_ProgramUpgradeWindow::Refresh(bool calledInternally) {
    if (ignoreExternallyCalledRefreshRequests && !calledInternally) return;
    const NetProgramType t = programType;
    NetProgramProperties* p = NetProgramTypeMethods::GetProgramProperties(t);
    if (!p) return;
    const int level = NetProgramManager::GetProgramLevel(t);
    const ProgramEvolvementBlocker b = NetProgramTypeMethods::GetEvolvementBlocker(t);
    // The columns are indexed by the level the program has now: index 0 is the price of developing
    // it, index 1 that of going from level 1 to 2.
    const int price = At(p->evolvePrice, level);
    const int seconds = At(p->evolveTime, level);

    setActive(compilerWindowButton, NetNodeManager::CompilerReady());
    if (programIco) programIco->setSprite(p->spriteName);
    setText(programNameLabel, p->name());
    setText(levelNumLabel, level > 0 ? ML::ToString(level) : "--");
    setText(evolveButtonLabel, Upper(level > 0 ? "evolveProgram_upgrade" : "evolveProgram_develop"));
    // Reset before the layout is chosen. Only the evolving layout sets the two again, so frame
    // stays idle in the other three.
    programUnderEvolvement = nullptr;
    showingInstantFinishButton = false;

    using B = ProgramEvolvementBlocker;
    // The countdown needs the record itself, not just the blocker. If none of this type is found,
    // the general blocked layout further down is used.
    auto evolving = NetProgramManager::GetProgramUnderEvolvement();
    if (b == B::NoHigherLevel) {
        // The labels and button groups are shared by the layouts, so each branch sets the ones it
        // relies on rather than trust what the previous layout left.
        if (lowerLabel) lowerLabel->object().setActive(true);
        setActive(buttonsEtc, false);
        setLabel(upperLabel, "{BC} --- ---", defaultPriceLabelColor);
        setLabel(lowerLabel, ProgramEvolvementBlockerMethods::ErrorString(b), upgradeBlockerLabelColor);
    } else if (b == B::ThisProgramAlreadyBeingEvolved && evolving && evolving->programType == t) {
        setActive(buttonsEtc, true);
        setActive(upgradeButtonGO, false);
        setActive(instantUpgradeButtonGO, false);
        setActive(finishButtonGO, true);
        if (lowerLabel) lowerLabel->object().setActive(false);
        programUnderEvolvement = evolving;
        showingInstantFinishButton = true;
        // Price and time values are stored as the baseline against which frame detects a change.
        prevInstantFinishPrice = EconomyUtils::RemainingTimeToCredits(evolving->evolveTime());
        setText(finishUpgradePriceLabel, ML::ToString(prevInstantFinishPrice));
        ML::CalculateRemainingTimeArray(evolving->evolveTime(), lastUsedRemainingTimeVals);
        setLabel(upperLabel, ML::RemainingTimeArrayToString(&lastUsedRemainingTimeVals), defaultPriceLabelColor);
    } else if (b != B::None) {
        if (lowerLabel) lowerLabel->object().setActive(true);
        // The price stays readable while blocked; only the buttons go.
        setActive(buttonsEtc, false);
        setLabel(upperLabel, "{BC} " + ML::ToString(price), defaultPriceLabelColor);
        // A low evolver level is the one reason with a figure in its text: the evolver level this
        // step needs, read from its own column.
        setLabel(lowerLabel,
                 b == B::InsufficientEvolverLevel
                     ? ML::Text("cannotEvolveProgram_lowEvolverLevel", At(p->evolverLevelPrerequisites, level))
                     : ProgramEvolvementBlockerMethods::ErrorString(b),
                 upgradeBlockerLabelColor);
    } else {
        setActive(buttonsEtc, true);
        setActive(upgradeButtonGO, true);
        setActive(instantUpgradeButtonGO, true);
        setActive(finishButtonGO, false);
        if (lowerLabel) lowerLabel->object().setActive(false);
        setText(upgradeTimeLabel, ML::TimeToShortString(static_cast<float>(seconds)));
        setLabel(upperLabel, "{BC} " + ML::ToString(price), defaultPriceLabelColor);
        // The credits replace the whole wait, so they are worked out from the full time; the
        // bitcoin price is due as well.
        setText(instantUpgradePriceLabel,
                ML::ToString(EconomyUtils::RemainingTimeToCredits(static_cast<float>(seconds))));
    }
    ProgramStatRows::Show(stats, t, true);
}

void Ngui_Administration_ProgramUpgradeWindow::frame() {
    if (!showingInstantFinishButton) return;
    if (!programUnderEvolvement || programUnderEvolvement->invalidated ||
        !programUnderEvolvement->evolvementInProgress()) {
        // Cleared here as well as in Refresh, which returns before its own reset when the type has
        // no properties; with the flag left set, this branch would then run every frame.
        programUnderEvolvement = nullptr;
        showingInstantFinishButton = false;
        Refresh(true);
        return;
    }
    const float left = programUnderEvolvement->evolveTime();
    const int price = EconomyUtils::RemainingTimeToCredits(left);
    // The price moves in whole credits and so changes less often than the time left; the label is
    // rewritten only when it does.
    if (price != prevInstantFinishPrice) {
        prevInstantFinishPrice = price;
        setText(finishUpgradePriceLabel, ML::ToString(price));
    }
    if (ML::UpdateRemainingTimeArray(left, lastUsedRemainingTimeVals))
        setText(upperLabel, ML::RemainingTimeArrayToString(&lastUsedRemainingTimeVals));
}

void Ngui_Administration_ProgramUpgradeWindow::EvolveProgram() {
    const NetProgramType t = programType;
    // Tested again at the click, since the state may have changed after the buttons were last
    // drawn.
    if (NetProgramTypeMethods::GetEvolvementBlocker(t) != ProgramEvolvementBlocker::None) return;
    NetProgramProperties* p = NetProgramTypeMethods::GetProgramProperties(t);
    auto record = NetProgramManager::GetProgramRecord(t);
    // A record whose creation the server has not confirmed has no id to name yet.
    if (record && record->serverId < 0) return;
    if (record) {
        // The price goes by the level before Upgrade is called on the record. When the subtraction
        // fails, no request is sent and the record stays as it is.
        if (PlayerInfo::SubtractAvailableCurrency(At(p->evolvePrice, record->level()), CurrencyType::Bitcoins)) {
            NetRequest::NetRequest_upgradeProgram(record->serverId, ProcessNetResult_UpgradeProgram);
            record->Upgrade();
        }
    } else if (PlayerInfo::SubtractAvailableCurrency(At(p->evolvePrice, 0), CurrencyType::Bitcoins)) {
        // The record is made before the request because it travels with it: the reply handler gets
        // it back as misc and writes the server's id into it.
        auto made = NetProgramManager::AddProgramRecord(t);
        NetRequest::NetRequest_evolveProgram(NetProgramTypeUtils::GetNetProgramTypeId(t), PlayerInfo::playerId(), made,
                                             ProcessNetResult_CreateProgram);
    }
    ShowEvolver();
}

void Ngui_Administration_ProgramUpgradeWindow::InstantEvolveProgram() {
    const NetProgramType t = programType;
    if (NetProgramTypeMethods::GetEvolvementBlocker(t) != ProgramEvolvementBlocker::None) return;
    auto record = NetProgramManager::GetProgramRecord(t);
    if (record && record->serverId < 0) return;
    NetProgramProperties* p = NetProgramTypeMethods::GetProgramProperties(t);
    const int level = NetProgramManager::GetProgramLevel(t);
    const int u = At(p->evolvePrice, level);
    const int c = EconomyUtils::RemainingTimeToCredits(static_cast<float>(At(p->evolveTime, level)));
    // Only the credits are tested at this point; the bitcoins are left to the blocker above and to
    // the balance test on confirming.
    if (PlayerInfo::GetCurrencyAmount(CurrencyType::Credits) < c) {
        Ngui_Administration_FillCurrencyButton::Highlight(static_cast<int>(CurrencyType::Credits));
        Ngui_NotEnoughCreditsDialog::Display(c);
        return;
    }
    // A price of 9 goes straight through, while 10 opens the dialog.
    if (c < kConfirmFromCredits) return ConfirmInstantEvolveProgram(u, c, record, level);
    // The callback keeps the prices worked out now, so what is charged on a yes is the amount the
    // dialog named, however long the answer takes.
    Ngui_GenericYesNoDialog::Display2(
        ML::Text("dialog_finishProgram_title"),
        ML::Text(level == 0 ? "dialog_finishProgram_text_development" : "dialog_finishProgram_text_upgrade",
                 ML::ToString(c)),
        [u, c, record, level] { ConfirmInstantEvolveProgram(u, c, record, level); }, nullptr);
}

void Ngui_Administration_ProgramUpgradeWindow::ConfirmInstantEvolveProgram(int bitcoinsPrice, int creditsPrice,
                                                                           RecordPtr record, int level) {
    const NetProgramType t = programType;
    // The stock may have been rebuilt while the dialog was open, so an old record is exchanged for
    // the current one. Null stays null here, because it stands for a first development.
    record = record ? Current(record, record->programType) : nullptr;
    // Nothing is given for what cannot be paid now.
    if (PlayerInfo::GetCurrencyAmount(CurrencyType::Bitcoins) < bitcoinsPrice ||
        PlayerInfo::GetCurrencyAmount(CurrencyType::Credits) < creditsPrice)
        return;
    // Both balances were tested before the first subtraction, so one currency is not taken while
    // the other falls short.
    PlayerInfo::SubtractAvailableCurrency(bitcoinsPrice, CurrencyType::Bitcoins);
    PlayerInfo::SubtractAvailableCurrency(creditsPrice, CurrencyType::Credits);
    // Level 0 means the program was being developed for the first time, not upgraded.
    if (level == 0)
        NetAdministrationControls::CheckNewUnlockedMissionsAndDeliverMissionMessages(kMissionAnnouncementDelay);
    if (record) {
        NetRequest::NetRequest_upgradeProgramInstant(record->serverId, ProcessNetResult_UpgradeProgram);
        record->Upgrade();
    } else {
        record = NetProgramManager::AddProgramRecord(t);
        NetRequest::NetRequest_evolveProgramInstant(NetProgramTypeUtils::GetNetProgramTypeId(t), PlayerInfo::playerId(),
                                                    record, ProcessNetResult_CreateProgram);
    }
    // Applies to both branches and has to come after Upgrade or AddProgramRecord: the local wait
    // is dropped to match the instant request. ProgramsStatusChanged follows once the record has
    // its final state.
    if (record) record->setEvolveTime(0);
    NetProgramManager::ProgramsStatusChanged();
    ShowEvolver();
}

void Ngui_Administration_ProgramUpgradeWindow::ProcessNetResult_UpgradeProgram(const std::string&,
                                                                               const NetRequestException* exc,
                                                                               const std::any&) {
    // Success needs no work, because the record was already upgraded locally when the request went
    // out.
    if (exc) NetRequest::NetRelatedError(exc);
}

void Ngui_Administration_ProgramUpgradeWindow::ProcessNetResult_CreateProgram(const std::string& res,
                                                                              const NetRequestException* exc,
                                                                              const std::any& misc) {
    if (exc) return NetRequest::NetRelatedError(exc);
    std::string text = res;
    // The id may come with a trailing "ok", which is cut before parsing: "512ok" becomes "512".
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "ok") == 0) text.resize(text.size() - 2);
    const auto id = Delimited::parseInt(text);
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The type
    // must match exactly, so the request has to carry a shared_ptr to PlayersProgramRecord.
    const auto* sent = std::any_cast<RecordPtr>(&misc);
    // An unreadable id, a foreign misc value and a null record all end as the same general error,
    // with no record touched.
    if (!id || !sent || !*sent) return NetRequest::NetRelatedError();
    // The stock may have been rebuilt since the request: the type's record now is the one that lacks the id.
    RecordPtr record = Current(*sent, (*sent)->programType);
    // Only a record still lacking an id is filled in, so one that has received its id in the
    // meantime keeps it.
    if (record && record->serverId < 0) record->serverId = *id;
}

} // namespace zq
