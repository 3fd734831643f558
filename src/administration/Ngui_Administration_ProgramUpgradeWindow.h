#pragma once
// The program upgrade window: where a program type is developed for the first time or evolved to its next level,
// for B-coins and time or for credits at once, with what the level brings and what stands in the way; while the
// type evolves, its running evolution can be finished here.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/text/ML.h"
#include "platform/scene/Ref.h"
#include "programs/NetProgramType.h"
#include "shell/ui/NguiWindowManager.h"

namespace zq {

class Label;
class NetRequestException;
class PlayersProgramRecord;
class Sprite;
class Ngui_Administration_InfoItem_Stat;
class Ngui_Universal_DelegateButton;

class Ngui_Administration_ProgramUpgradeWindow : public NguiWindow {
public:
    Ref<SceneObject> compilerWindowButton;
    Ref<Sprite> programIco;
    Ref<Label> programNameLabel, levelNumLabel;
    Ref<SceneObject> buttonsEtc, upgradeButtonGO, instantUpgradeButtonGO, finishButtonGO;
    Ref<Label> upperLabel, lowerLabel, upgradeTimeLabel, instantUpgradePriceLabel, finishUpgradePriceLabel,
        evolveButtonLabel;
    Ref<Ngui_Universal_DelegateButton> evolveButton, instantEvolveButton, finishEvolvementButton;
    std::vector<Ref<Ngui_Administration_InfoItem_Stat>> stats;
    glm::vec4 upgradeBlockerLabelColor{1, 0, 0, 1};
    glm::vec4 defaultPriceLabelColor{1, 1, 1, 1};

    static inline NetProgramType programType = NetProgramType::Vir_IonCannon;
    static void SetProgram(NetProgramType type) { programType = type; }

    void Refresh(bool calledInternally) override;
    static void EvolveProgram();
    static void InstantEvolveProgram();
    static void ConfirmInstantEvolveProgram(int bitcoinsPrice, int creditsPrice,
                                            std::shared_ptr<PlayersProgramRecord> record, int level);
    static void ProcessNetResult_UpgradeProgram(const std::string& res, const NetRequestException* exc,
                                                const std::any& misc);
    static void ProcessNetResult_CreateProgram(const std::string& res, const NetRequestException* exc,
                                               const std::any& misc);

protected:
    void onEnable() override;
    void frame() override;

private:
    int prevInstantFinishPrice = -1;
    bool showingInstantFinishButton = false;
    std::shared_ptr<PlayersProgramRecord> programUnderEvolvement;
    ML::TimeUnits lastUsedRemainingTimeVals{};
};

} // namespace zq
