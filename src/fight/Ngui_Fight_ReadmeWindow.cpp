/*
 * Loads the target's board, shows it and lets a post be put on top while time remains. FightLoaded
 * takes the board from the fight reply or requests it; both ways end in
 * ProcessNetResult_GetReadme, which marks it ready. StartTimer opens the posting time and frame
 * shows the countdown. Submit builds the new board from readmeContent, sends it whole and ends the
 * posting time, so the board has to be loaded before anyone posts.
 */
#include "fight/Ngui_Fight_ReadmeWindow.h"

#include <cmath>

#include "administration/Ngui_Administration_ReadmeWindow.h"
#include "core/protocol/NetRequest.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "fight/AttackInfo.h"
#include "platform/core/Clock.h"
#include "platform/net/Encoding.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextInput.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "world/GoalManager.h"

namespace zq {

namespace {
// Stands between posts in the raw board; Submit splits the old board at it and joins the new one
// with it.
constexpr char kPostSeparator = '\x04';
constexpr glm::vec4 kGreyedOut{0.25f, 0.25f, 0.25f, 1};
} // namespace

void Ngui_Fight_ReadmeWindow::onCreate() {
    if (auto* b = submitButton.get()) b->SetOnClickDelegate([this] { Submit(); });
}

// The layout hands over the field after the window is made: it gets its hint here, and Enter in it posts as Post
// does.
void Ngui_Fight_ReadmeWindow::start() {
    TextInput* in = readmeInput.get();
    if (!in) return;
    in->setPlaceholder(ML::Text("readMe_inputTooltipText"));
    // The connection is never undone here, so the handler holds a Ref and tests it in case the
    // window is gone. The active check keeps Enter from posting while the window is hidden.
    in->submitted().connectForever([self = Ref<Ngui_Fight_ReadmeWindow>(this)](const std::string&) {
        if (self && self->object().activeInHierarchy()) self->Submit();
    });
}

void Ngui_Fight_ReadmeWindow::Show() {
    NguiWindow::Show();
    if (auto* in = readmeInput.get()) in->focus();
}

void Ngui_Fight_ReadmeWindow::FightLoaded(const std::string* content) {
    // A replay loads no board, so this call does not make the readme ready.
    if (AttackInfo::isReplay) return;
    if (content) {
        ProcessNetResult_GetReadme(*content, nullptr);
        return;
    }
    // One request at a time: a second call while one is running changes nothing.
    if (readmeDownloadingInProgress) return;
    readmeDownloadingInProgress = true;
    readmeReady = false;
    NetRequest::NetRequest_getReadme(AttackInfo::targetPlayerId,
                                     [ref = Ref<Ngui_Fight_ReadmeWindow>(this)](
                                         const std::string& res, const NetRequestException* exc, const std::any&) {
                                         if (auto* w = ref.get()) w->ProcessNetResult_GetReadme(res, exc);
                                     });
}

void Ngui_Fight_ReadmeWindow::ProcessNetResult_GetReadme(const std::string& res, const NetRequestException* exc) {
    if (exc) return;
    // A bare "ok" stands for an empty board. Otherwise a single closing ';' is dropped, so "ann:
    // hi;" is kept as "ann: hi".
    std::string board = res == "ok" ? std::string() : res;
    if (!board.empty() && board.back() == ';') board.pop_back();
    readmeContent = board;
    if (auto* l = readmeContentLabel.get()) l->setText(DisplayForm(readmeContent));
    readmeDownloadingInProgress = false;
    readmeReady = true;
}

std::string Ngui_Fight_ReadmeWindow::DisplayForm(const std::string& board) {
    return ReadmeBoard::DisplayForm(board);
}

void Ngui_Fight_ReadmeWindow::StartTimer() {
    availableSince = Engine::realtimeSinceStartup();
}

// Rounds down: half a second after StartTimer 120.5 s are left and 120 is returned. Below one
// second it returns 0, which already closes posting. The test for negative values must come before
// the cast, since availableSince may be minus infinity and that cannot be converted to int.
int Ngui_Fight_ReadmeWindow::GetRemainingEditTime() const {
    const double left = availableSince + kPostingSeconds - Engine::realtimeSinceStartup();
    return left < 0 ? 0 : static_cast<int>(left);
}

void Ngui_Fight_ReadmeWindow::frame() {
    const int secs = GetRemainingEditTime();
    if (secs == secsPrev) return;
    for (auto& l : remainingEditReadmeTimeLabel)
        if (auto* p = l.get()) p->setText(ML::TimeToMinsAndSecsFloor(static_cast<float>(secs), false));
    secsPrev = secs;
    if (secs <= 0) {
        if (auto* bg = submitButtonBackground.get()) {
            if (auto* s = dynamic_cast<Sprite*>(bg)) s->setSprite(submitInactiveBackground);
            bg->setColor(kGreyedOut);
        }
        if (auto* l = submitButtonLabel.get()) l->setColor(kGreyedOut);
    }
}

void Ngui_Fight_ReadmeWindow::Submit() {
    auto* input = readmeInput.get();
    // The button and the Enter key both end here, so the field and the time are checked in this
    // one place.
    if (!input || input->value().empty() || GetRemainingEditTime() <= 0) return;
    const std::string text = ReadmeBoard::CleanPostText(input->value());
    std::string board = PlayerInfo::login() + ": " + text;
    size_t kept = 0, start = 0;
    // Copies older posts behind the new one, newest first, and stops after kKeptPosts. With 25 old
    // posts the first 19 are kept and the last 6 dropped, which makes a board of 20.
    while (!readmeContent.empty() && kept < kKeptPosts) {
        const size_t end = readmeContent.find(kPostSeparator, start);
        board += kPostSeparator;
        board += readmeContent.substr(start, end == std::string::npos ? std::string::npos : end - start);
        ++kept;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // The board holds typed text and control characters, so it is escaped for sending; the copy
    // kept below stays raw, because DisplayForm and the splitting above work on that form.
    NetRequest::NetRequest_setReadmeFromFight(PlayerInfo::playerId(), AttackInfo::targetPlayerId,
                                              Encoding::urlEscape(board), nullptr);
    input->setPlaceholder("");
    input->setValue("");
    readmeContent = board;
    if (auto* l = readmeContentLabel.get()) l->setText(DisplayForm(board));
    GoalManager::IncrementGoalOfCategory(GoalCategory::write_readmes, 1);
    // Minus infinity makes the remaining time 0, so a second Submit is refused until StartTimer
    // runs again.
    availableSince = -std::numeric_limits<double>::infinity();
}

} // namespace zq
