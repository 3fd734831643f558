#include "world/Ngui_FinishedGoalsWindow.h"

#include "core/text/ML.h"
#include "platform/audio/Audio.h"
#include "platform/scene/Tween.h"
#include "platform/ui/Label.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "world/GoalManager.h"

namespace zq {

namespace {
// The pause between a confirmation and the next goal, seconds of game time.
constexpr double kStepPause = 0.1;

void setText(const Ref<Label>& l, const std::string& text) {
    if (l) l->setText(text);
}
} // namespace

void Ngui_FinishedGoalsWindow::onCreate() {
    Ref<Ngui_FinishedGoalsWindow> self(this);
    if (confirmButton)
        confirmButton->SetOnClickDelegate([self] {
            if (self) self->startRoutine(self->Next());
        });
}

void Ngui_FinishedGoalsWindow::onEnable() {
    // A routine of the last showing ended with the object; its mark goes with it.
    stepping_ = false;
    startRoutine(Next());
}

Routine Ngui_FinishedGoalsWindow::Next() {
    if (stepping_) co_return;
    stepping_ = true;
    co_await Wait::endOfFrame();
    co_await Wait::seconds(kStepPause);
    stepping_ = false;
    if (finishedGoals.empty()) {
        NguiWindowManager::HideWindow();
        co_return;
    }
    std::shared_ptr<GoalInstance> goal = finishedGoals.front();
    finishedGoals.erase(finishedGoals.begin());
    const int credits = goal->goalType->reward;
    setText(name, goal->GetName());
    setText(description, goal->GetDescription());
    setText(reward, ML::ToString(credits));
    setText(rewardLabel, "[c][ffffff]" + ML::Text("dailyGoalCompleted_rewardText", ML::ToString(credits)) + "[/c]");
    if (Tween* t = tween.get()) {
        t->resetToBeginning();
        t->play();
    }
    Audio::play(goalFinishedSound, 1);
}

} // namespace zq
