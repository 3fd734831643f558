/*
 * Writes the figures of a finished fight into labels and, for a hack, also drives the results
 * triangle, the rank bonus and the timed access to the readme board. SetFightDetails is the entry
 * point of each window. In the hack window it decides readmeAvailable, starts the readme timer and
 * ends in Refresh; frame then follows the countdown and greys the access button when it reaches
 * zero. Widgets the scene left unset are skipped. The OK buttons lead to the Administration scene,
 * and the hack window sends a leave request first.
 */
#include "fight/Ngui_Fight_OutcomeWindow.h"

#include "core/protocol/NetRequest.h"
#include "core/state/PlayerInfo.h"
#include "core/state/Rank.h"
#include "core/text/ML.h"
#include "fight/AttackInfo.h"
#include "fight/NetFightControls.h"
#include "fight/Ngui_Fight_ReadmeWindow.h"
#include "fight/Ngui_Fight_ResultsTriangle.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "world/Mission.h"

namespace zq {

namespace {
constexpr glm::vec4 kGreyedOut{0.25f, 0.25f, 0.25f, 1};

void setText(const Ref<Label>& l, const std::string& text) {
    if (auto* p = l.get()) p->setText(text);
}

// A bonus of 50 per objective with two completed gives 100 after the icon. "---" means that the
// rank pays no such bonus, while a paying rank with nothing completed shows 0.
std::string bonusText(const char* icon, int perObjective, int completed) {
    return std::string(icon) + (perObjective <= 0 ? "---" : ML::ToString(completed * perObjective));
}

void toAdministration() {
    SceneInfo::GoToScene(SceneType::Administration, true);
}
} // namespace

void Ngui_Fight_OutcomeWindow::onCreate() {
    if (auto* b = okButton.get()) b->SetOnClickDelegate([this] { OkClicked(); });
    if (auto* b = readmeAccessButton.get()) b->SetOnClickDelegate([this] { ReadmeAccessClicked(); });
}

// Compares whole percent, so 99 does not earn it; a mission never does, whatever the percentage.
bool Ngui_Fight_OutcomeWindow::ReadmeEarned(int corePercentage) {
    return !AttackInfo::isMission && corePercentage >= 100;
}

// The order matters: the triangle must have its three values before the rank part counts completed
// objectives, and readmeAvailable must be settled before the closing Refresh reads it.
void Ngui_Fight_OutcomeWindow::SetFightDetails(bool fightWon, int goldLoot, int bitcoinLoot, int corePercentage,
                                               int resourcesPercentage, int controlPercentage, int reputation) {
    setText(titleLabel, ML::Text(fightWon ? "hack_outcomeWindow_success" : "hack_outcomeWindow_fail"));
    setText(goldLootLabel, "{$} " + ML::ToString(goldLoot));
    setText(bitcoinLootLabel, "{BC} " + ML::ToString(bitcoinLoot));
    setText(coreLabel, ML::Text("hackObjective_core") + " " + std::to_string(corePercentage) + "%");
    setText(resourcesLabel, ML::Text("hackObjective_resources") + " " + std::to_string(resourcesPercentage) + "%");
    setText(controlLabel, ML::Text("hackObjective_control") + " " + std::to_string(controlPercentage) + "%");
    // Only a gain needs a sign added: 12 shows "+12", -5 brings its own minus, and 0 stays bare.
    setText(reputationLabel, (reputation > 0 ? "+" : "") + std::to_string(reputation));
    if (auto* tri = resultsTriangle.get()) {
        // Percent becomes a fraction, so 100 gives 1.0 and completes the corner, while 99 gives
        // 0.99 and does not. The updates pass false so that the single Redraw below paints all
        // three at once.
        tri->UpdateCoreDBDownload(static_cast<float>(corePercentage) / 100.0f, false);
        tri->UpdateStoragesDownloads(static_cast<float>(resourcesPercentage) / 100.0f, false);
        tri->UpdateNetworkOccupation(static_cast<float>(controlPercentage) / 100.0f, false);
        tri->Redraw();
    }
    Ngui_Fight_ReadmeWindow* readme =
        NetFightControls::instance ? NetFightControls::instance->fightReadmeWindow.get() : nullptr;
    // The board must have been read already, because a post is sent as a whole new board built on
    // top of the loaded one. The posting time starts here, with the outcome, and not when the
    // readme window is opened.
    readmeAvailable = ReadmeEarned(corePercentage) && readme && readme->IsReady();
    if (readmeAvailable) readme->StartTimer();

    auto rank = PlayerInfo::rank();
    // Test hacks, a missing rank and rank 1 show no bonus part at all.
    if (AttackInfo::isTestHack || !rank || rank->id == 1) {
        if (auto* w = rankSubWindow.get()) w->setShown(false);
    } else {
        if (auto* w = rankSubWindow.get()) w->setShown(true);
        if (auto* icon = rankIcon.get()) icon->setSprite(rank->GetSpriteName().value_or(""));
        // Counts objectives that were completed at some time in this triangle's life, so one that
        // later fell back still counts. Without a triangle the count is 0.
        const int c = resultsTriangle ? resultsTriangle->NumObjectiveCompleted() : 0;
        if (rankTri1 && rankTri2 && rankTri3) {
            Sprite* tris[] = {rankTri1.get(), rankTri2.get(), rankTri3.get()};
            // The small triangles show how many objectives were completed, not which: a count of 2
            // fills the first two and leaves the third empty.
            for (int i = 0; i < 3; ++i)
                tris[i]->setSprite(i < c ? spriteName_triangleFull : spriteName_triangleEmpty);
        }
        setText(bonusLoot_money, bonusText("{$} ", rank->bonusMoney, c));
        setText(bonusLoot_bc, bonusText("{BC} ", rank->bonusBC, c));
    }
    // Passes true so that the update goes through even when the window ignores refreshes from
    // outside.
    Refresh(true);
}

void Ngui_Fight_OutcomeWindow::Refresh(bool calledInternally) {
    if (ignoreExternallyCalledRefreshRequests && !calledInternally) return;
    if (auto* p = readmeAccessPanel.get()) p->setShown(readmeAvailable);
    if (!readmeAvailable) return;
    Ngui_Fight_ReadmeWindow* readme =
        NetFightControls::instance ? NetFightControls::instance->fightReadmeWindow.get() : nullptr;
    // Reached from SetFightDetails and again from frame when the time runs out; the panel stays
    // visible and only its button changes its look.
    if (readme && readme->GetRemainingEditTime() <= 0) {
        if (auto* bg = readmeAccessButtonBackground.get()) {
            if (auto* s = dynamic_cast<Sprite*>(bg)) s->setSprite(readmeAccessInactiveBackground);
            bg->setColor(kGreyedOut);
        }
        if (auto* l = readmeAccessButtonLabel.get()) l->setColor(kGreyedOut);
    }
}

// Rewrites the time labels only when the whole second changes. secsPrev starts at -1, which no
// remaining time equals, so the first pass with an available readme always writes them.
void Ngui_Fight_OutcomeWindow::frame() {
    if (!readmeAvailable) return;
    Ngui_Fight_ReadmeWindow* readme =
        NetFightControls::instance ? NetFightControls::instance->fightReadmeWindow.get() : nullptr;
    if (!readme) return;
    const int secs = readme->GetRemainingEditTime();
    if (secs == secsPrev) return;
    for (auto& l : remainingEditReadmeTimeLabel)
        setText(l, ML::TimeToMinsAndSecsFloor(static_cast<float>(secs), false));
    secsPrev = secs;
    if (secs <= 0) Refresh(true);
}

void Ngui_Fight_OutcomeWindow::ReadmeAccessClicked() {
    Ngui_Fight_ReadmeWindow* readme =
        NetFightControls::instance ? NetFightControls::instance->fightReadmeWindow.get() : nullptr;
    // Greying changes only the button's look and leaves its click handler in place, so the time is
    // checked again here.
    if (readme && readme->GetRemainingEditTime() > 0)
        NguiWindowManager::ShowWindow(NguiWindowType::Fight_Readme, false);
}

// The request gets no callback: the scene changes without waiting for the server's answer.
void Ngui_Fight_OutcomeWindow::OkClicked() {
    NetRequest::NetRequest_leaveFight(PlayerInfo::playerId(), AttackInfo::targetPlayerId, nullptr);
    toAdministration();
}

void Ngui_Fight_OutcomeWindow_Mission::onCreate() {
    if (auto* b = okButton.get()) b->SetOnClickDelegate(toAdministration);
}

void Ngui_Fight_OutcomeWindow_Mission::SetFightDetails(bool fightWon, int goldLoot, int bitcoinLoot,
                                                       const Mission& mission) {
    setText(titleLabel, ML::Text(fightWon ? "mission_outcomeWindow_success" : "mission_outcomeWindow_fail"));
    setText(loot_gold, "{$} " + ML::ToString(goldLoot));
    setText(loot_bcoins, "{BC} " + ML::ToString(bitcoinLoot));
    if (fightWon) {
        setText(reward_gold, "{$} " + ML::ToString(mission.rewardCurrency0));
        setText(reward_bcoins, "{BC} " + ML::ToString(mission.rewardCurrency1));
        // Credits appear only when the mission grants some; otherwise the label is blanked so that
        // it shows no zero or earlier text.
        setText(reward_credits, mission.rewardCurrency2 > 0 ? "{C} " + ML::ToString(mission.rewardCurrency2) : "");
        setText(reward_reputation,
                ML::Text("fight_outcome_reputation") + " +" + ML::ToString(mission.rewardReputation));
    } else {
        // A failed mission pays nothing: the row says so in words.
        setText(reward_gold, ML::Text("mission_outcome_noReward"));
        setText(reward_bcoins, "");
        setText(reward_credits, "");
        setText(reward_reputation, "");
    }
    Refresh(true);
}

void Ngui_Fight_OutcomeWindow_Training::onCreate() {
    if (auto* b = okButton.get()) b->SetOnClickDelegate(toAdministration);
}

void Ngui_Fight_OutcomeWindow_Training::SetFightDetails(bool fightWon, const Mission&) {
    setText(titleLabel, ML::Text(fightWon ? "training_outcomeWindow_success" : "training_outcomeWindow_fail"));
    setText(textLabel, ML::Text(fightWon ? "training_outcomeWindow_successText" : "training_outcomeWindow_failText"));
}

} // namespace zq
