#pragma once
// The Evolver's window: what the Evolver is doing (developing or evolving one program, being upgraded itself, or
// idle) with a countdown and the credits to finish at once, and the evolvable programs with the player's level of
// each and the price of its next level. At most one program evolves at a time.
#include <memory>
#include <string>
#include <vector>

#include "core/text/ML.h"
#include "platform/scene/Ref.h"
#include "programs/NetProgramType.h"
#include "shell/ui/NguiWindowManager.h"

namespace zq {

class Label;
class PlayersProgramRecord;
class ProgressBar;
class Sprite;

class Ngui_Administration_Evolver_ProgramsListItem : public Component {
public:
    NetProgramType programType = NetProgramType::Vir_IonCannon;
    Ref<Sprite> programIco;
    Ref<Label> levelLabel, priceLabel;
    Ref<SceneObject> lockIco;

    void RefreshVisual();
    // A tap: the upgrade window for this type.
    void OnClick();
    void ShowProgramInfo();
};

class Ngui_Administration_Evolver_ProgressIndicator : public Component {
public:
    Ref<Sprite> programIcon;
    Ref<Label> actionLabel, remainingTimeLabel, instantFinishPriceLabel;
    Ref<ProgressBar> progressBar;
    std::string cannotEvolveSpriteName = "lock";

    void Refresh();
    // A program evolves, or the Evolver is being built: there is something to finish.
    bool running() const { return running_; }

protected:
    void frame() override;

private:
    int prevInstantFinishPrice = -1;
    ML::TimeUnits lastUsedRemainingTimeVals{};
    std::shared_ptr<PlayersProgramRecord> programInProgress;
    bool evolverBeingUpgraded = false;
    bool running_ = false;
};

class Ngui_Administration_Evolver_FinishEvolvingButton : public Component {
public:
    void OnClick();
};

class Ngui_Administration_EvolverWindow : public NguiWindow {
public:
    Ref<SceneObject> compilerWindowButton;
    Ref<Ngui_Administration_Evolver_ProgressIndicator> progressIndicator;
    std::vector<Ref<Ngui_Administration_Evolver_ProgramsListItem>> evolvablePrograms;

    static inline Ngui_Administration_EvolverWindow* instance = nullptr;

    void Show() override;
    void Refresh(bool calledInternally) override;
    static void FinishEvolvingProgram();
    static void ConfirmFinishEvolvingProgram();

protected:
    void onCreate() override { instance = this; }
    void onDestroy() override;
};

} // namespace zq
