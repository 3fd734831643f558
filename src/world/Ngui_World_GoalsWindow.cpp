/*
 * Fills the window's rows with the current daily goals and animates their selection. Goals arrive
 * through a callback, are matched to the rows by position and compared with the ids saved at the
 * previous fill, so that unseen ones fade in. Selecting and deselecting mainly change a flag on
 * the row; the row's frame step then moves its clock along the curve towards the state the flag
 * asks for. A discard passes through a confirmation dialog and then empties the row.
 */
#include "world/Ngui_World_GoalsWindow.h"

#include <algorithm>

#include "core/protocol/NetRequest.h"
#include "core/state/Persistence.h"
#include "core/text/ML.h"
#include "core/util/DelimitedText.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Tween.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widget.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "world/GoalManager.h"

namespace zq {

namespace {
void setText(const Ref<Label>& l, const std::string& text) {
    if (l) l->setText(text);
}
} // namespace

void Ngui_World_GoalsWindowItem::onCreate() {
    // The resting position must be taken before any slide, because ApplySelection sets the body's
    // place as an offset from it.
    if (itemBody) bodyLocPos = itemBody->localPosition();
    Ref<Ngui_World_GoalsWindowItem> self(this);
    if (clickableBody)
        clickableBody->SetOnClickDelegate([self] {
            if (self) self->ToggleSelection();
        });
    if (discardButton)
        discardButton->SetOnClickDelegate([self] {
            if (self) self->DiscardGoal();
        });
    if (discardButtonObject) discardButtonObject->setActive(false);
}

void Ngui_World_GoalsWindowItem::onEnable() {
    // The slide clock is kept, so a row disabled while raised slides back from there in the next
    // frames.
    selected = false;
    if (Tween* t = tween.get()) {
        t->resetToBeginning();
        t->play();
    }
}

void Ngui_World_GoalsWindowItem::SetGoal(std::shared_ptr<GoalInstance> goal, bool isNew) {
    associatedGoal = std::move(goal);
    Widget* content = goalContent.get();
    if (!associatedGoal) {
        if (content) content->object().setActive(false);
        return;
    }
    if (content) content->object().setActive(true);
    setText(name, associatedGoal->GetName());
    setText(description, associatedGoal->GetDescription());
    setText(progress,
            ML::ToString(associatedGoal->record()) + "/" + ML::ToString(associatedGoal->goalType->amountNeeded));
    setText(reward, ML::ToString(associatedGoal->goalType->reward));
    Tween* fade = newGoalTween.get();
    if (isNew) {
        // Hidden before the fade starts, so the content does not flash at full strength.
        if (content) content->setAlpha(0);
        if (fade) {
            fade->resetToBeginning();
            fade->play();
        }
    } else {
        // A fade still running would go on changing the alpha, so it is stopped before the content
        // is made opaque.
        if (fade) fade->setEnabled(false);
        if (content) content->setAlpha(1);
    }
}

void Ngui_World_GoalsWindowItem::ToggleSelection() {
    if (selected)
        Deselect();
    else
        Select();
}

void Ngui_World_GoalsWindowItem::Select() {
    if (selected) return;
    // This clears the flag of this row as well, so it has to run before the flag is set.
    Ngui_World_GoalsWindow::DeselectAllItems();
    selected = true;
    if (discardButtonObject) discardButtonObject->setActive(true);
}

void Ngui_World_GoalsWindowItem::ApplySelection(float value) {
    if (Widget* w = discardButtonWidget.get()) w->setAlpha(value);
    // The offset starts from the resting position, not the current one, so repeated calls do not
    // add up: a value of 0.5 puts the body 20 units up with the button half opaque.
    if (SceneObject* body = itemBody.get())
        body->setLocalPosition(bodyLocPos + glm::vec3(0, 1, 0) * kSlideHeight * value);
}

void Ngui_World_GoalsWindowItem::SlidBack() {
    selectTime = 0;
    // frame() applies nothing once the clock is at 0, so the resting state is set here.
    ApplySelection(selectionAnimationCurve.evaluate(0));
    if (discardButtonObject) discardButtonObject->setActive(false);
}

void Ngui_World_GoalsWindowItem::frame() {
    const float length = selectionAnimationCurve.lastTime();
    const auto dt = static_cast<float>(Engine::deltaTime());
    if (selected && selectTime < length) {
        // The clock stops at the curve's end. A row deselected halfway returns from where it is:
        // after 0.1 seconds of sliding up, it needs 0.1 seconds to come down.
        selectTime = std::min(length, selectTime + dt);
    } else if (!selected && selectTime > 0) {
        selectTime -= dt;
        if (selectTime <= 0) SlidBack();
    } else if (!selected && discardButtonObject && discardButtonObject->activeSelf()) {
        // Deselected before it began to slide: nothing to slide back, but the discard button goes too.
        SlidBack();
    }
    if (selectTime != 0) ApplySelection(selectionAnimationCurve.evaluate(selectTime));
}

void Ngui_World_GoalsWindowItem::DiscardGoal() {
    if (!associatedGoal) return;
    Ref<Ngui_World_GoalsWindowItem> self(this);
    Ngui_GenericYesNoDialog::Display(
        ML::Text("dialog_discardDailyChallenge_title"), ML::Text("dialog_discardDailyChallenge_text"),
        [self] {
            auto* row = self.get();
            // The answer comes later, when the row may be gone or already emptied.
            if (!row || !row->associatedGoal) return;
            // Copied first, because SetGoal(nullptr) below drops the row's hold on the goal.
            const int id = row->associatedGoal->serverId;
            NetRequest::DiscardGoal(id, nullptr);
            GoalManager::DiscardGoal(id);
            row->SetGoal(nullptr, false);
            row->selected = false;
        },
        [] {});
}

void Ngui_World_GoalsWindow::Refresh(bool calledInternally) {
    if (ignoreExternallyCalledRefreshRequests && !calledInternally) return;
    if (platformAchievementsButton) platformAchievementsButton->object().setActive(false);
    Ref<Ngui_World_GoalsWindow> self(this);
    GoalManager::GetCurrentGoalInstances([self](const std::vector<std::shared_ptr<GoalInstance>>& goals) {
        if (self) self->RefreshGoals(goals);
    });
}

void Ngui_World_GoalsWindow::RefreshGoals(const std::vector<std::shared_ptr<GoalInstance>>& goals) {
    // Read before the list is overwritten below. With "4,7" saved and goals 7 and 9 current, 7
    // appears at once, 9 fades in, and "7,9" is saved.
    const auto known = Delimited::split(Persistence::GetLastAvailableGoalIds(), ',');
    std::vector<std::string> shown;
    for (size_t i = 0; i < goalItems.size(); ++i) {
        Ngui_World_GoalsWindowItem* row = goalItems[i].get();
        // Surplus rows are emptied. Goals beyond the last row are neither shown nor saved, so they
        // still count as new when a row is free for them.
        if (i >= goals.size()) {
            if (row) row->SetGoal(nullptr, false);
            continue;
        }
        const std::string id = std::to_string(goals[i]->serverId);
        const bool isNew = std::find(known.begin(), known.end(), id) == known.end();
        if (row) row->SetGoal(goals[i], isNew);
        shown.push_back(id);
    }
    std::string joined;
    for (const auto& id : shown)
        joined += (joined.empty() ? "" : ",") + id;
    Persistence::SetLastAvailableGoalIds(joined);
}

void Ngui_World_GoalsWindow::DeselectAllItems() {
    if (Ngui_World_GoalsWindow* w = instance())
        for (auto& row : w->goalItems)
            if (row) row->selected = false;
}

} // namespace zq
