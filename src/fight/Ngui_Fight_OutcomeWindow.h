#pragma once
// The three windows that show how a fight ended: the hack outcome (with the access to the target's readme
// board), the mission outcome and the training outcome.
#include <string>
#include <vector>

#include "platform/scene/Ref.h"
#include "shell/ui/NguiWindowManager.h"

namespace zq {

class Label;
class Sprite;
class Widget;
class Mission;
class Ngui_Fight_ResultsTriangle;
class Ngui_Universal_DelegateButton;

class Ngui_Fight_OutcomeWindow : public NguiWindow {
public:
    Ref<Ngui_Fight_ResultsTriangle> resultsTriangle;
    Ref<Label> titleLabel, goldLootLabel, bitcoinLootLabel, coreLabel, resourcesLabel, controlLabel, reputationLabel;
    Ref<Ngui_Universal_DelegateButton> okButton, readmeAccessButton;
    Ref<Widget> readmeAccessPanel, readmeAccessButtonBackground;
    Ref<Label> readmeAccessButtonLabel;
    std::string readmeAccessInactiveBackground = "button_long_square_black";
    std::vector<Ref<Label>> remainingEditReadmeTimeLabel;
    Ref<Widget> rankSubWindow;
    Ref<Sprite> rankIcon, rankTri1, rankTri2, rankTri3;
    std::string spriteName_triangleFull = "Triangle_full", spriteName_triangleEmpty = "Triangle_Empty";
    Ref<Label> bonusLoot_money, bonusLoot_bc;
    // The attacker may post on the target's readme board; also bit 16 of the outcome report's mask.
    bool readmeAvailable = false;
    int secsPrev = -1;
    // A hack that took the whole Core earns the readme right, once the target's board has been read.
    static bool ReadmeEarned(int corePercentage);

    void SetFightDetails(bool fightWon, int goldLoot, int bitcoinLoot, int corePercentage, int resourcesPercentage,
                         int controlPercentage, int reputation);
    void Refresh(bool calledInternally) override;
    void ReadmeAccessClicked();
    void OkClicked();

protected:
    void onCreate() override;
    void frame() override;
};

class Ngui_Fight_OutcomeWindow_Mission : public NguiWindow {
public:
    Ref<Label> titleLabel, loot_gold, loot_bcoins, reward_gold, reward_bcoins, reward_credits, reward_reputation;
    Ref<Ngui_Universal_DelegateButton> okButton;

    void SetFightDetails(bool fightWon, int goldLoot, int bitcoinLoot, const Mission& mission);

protected:
    void onCreate() override;
};

class Ngui_Fight_OutcomeWindow_Training : public NguiWindow {
public:
    Ref<Label> titleLabel;
    Ref<Label> textLabel; // what the run taught, or that it can be run again
    Ref<Ngui_Universal_DelegateButton> okButton;

    void SetFightDetails(bool fightWon, const Mission& mission);

protected:
    void onCreate() override;
};

} // namespace zq
