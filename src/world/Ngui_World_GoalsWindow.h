#pragma once
// The daily goals window of the world scene: one row per goal, goals the player has not seen before fade in, and a
// selected row slides up to bare its discard button.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/scene/Curve.h"
#include "platform/scene/Ref.h"
#include "shell/ui/NguiWindowManager.h"

namespace zq {

class GoalInstance;
class Label;
class Ngui_Universal_DelegateButton;
class SceneObject;
class Tween;
class Widget;

class Ngui_World_GoalsWindowItem : public Component {
public:
    Ref<Label> name, description, progress, reward;
    // Replayed from its start whenever the row is enabled.
    Ref<Tween> tween;
    // Fades in a goal shown for the first time.
    Ref<Tween> newGoalTween;
    // Hidden while the row has no goal.
    Ref<Widget> goalContent;
    Ref<Ngui_Universal_DelegateButton> clickableBody, discardButton;
    // Slides up while the row is selected.
    Ref<SceneObject> itemBody;
    Ref<Widget> discardButtonWidget;
    // Shown only while the row is selected or slides back.
    Ref<SceneObject> discardButtonObject;
    // The slide over time, 0 to 1; its last key's time is the slide's length in seconds.
    Curve selectionAnimationCurve = Curve::easeInOut(0, 0, 0.2f, 1);
    float selectTime = 0; // seconds along the curve
    glm::vec3 bodyLocPos{0};
    std::shared_ptr<GoalInstance> associatedGoal;
    bool selected = false;

    void SetGoal(std::shared_ptr<GoalInstance> goal, bool isNew);
    void ToggleSelection();
    void Select();
    void Deselect() { selected = false; }
    // Asks first; the row stays empty until the window is filled again.
    void DiscardGoal();

    // How far the selected body rises, in UI units at the curve's full value.
    static constexpr float kSlideHeight = 40;

protected:
    void onCreate() override;
    void onEnable() override;
    void frame() override;

private:
    void ApplySelection(float value);
    void SlidBack();
};

class Ngui_World_GoalsWindow : public NguiWindow {
public:
    // Their number is the number of goals shown.
    std::vector<Ref<Ngui_World_GoalsWindowItem>> goalItems;
    Ref<Ngui_Universal_DelegateButton> platformAchievementsButton;

    void Refresh(bool calledInternally) override;
    void RefreshGoals(const std::vector<std::shared_ptr<GoalInstance>>& goals);
    static void DeselectAllItems();

    // The scene's goals window.
    static Ngui_World_GoalsWindow* instance() { return instance_.get(); }

protected:
    void onCreate() override { instance_ = Ref<Ngui_World_GoalsWindow>(this); }

private:
    static inline Ref<Ngui_World_GoalsWindow> instance_;
};

} // namespace zq
