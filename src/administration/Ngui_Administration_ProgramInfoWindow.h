#pragma once
// The program info window: one program type's icon, name, description, the player's level of it and its
// statistics, with tabs to the compiler and evolver windows (the one the player came from drawn active). Also the
// statistics rows as every program window draws them, and the head-up display's programs button.
#include <string>
#include <vector>

#include "platform/scene/Ref.h"
#include "programs/NetProgramType.h"
#include "shell/ui/NguiWindowManager.h"

namespace zq {

class Label;
class Sprite;
class Ngui_Administration_InfoItem_Stat;

namespace ProgramStatRows {
// Draws the type's statistics at the player's level into the rows; with `levelUpDifference`, beside each value
// the change the next level brings.
void Show(const std::vector<Ref<Ngui_Administration_InfoItem_Stat>>& rows, NetProgramType type, bool levelUpDifference);
} // namespace ProgramStatRows

class Ngui_Administration_ProgramInfoWindow : public NguiWindow {
public:
    Ref<SceneObject> compilerWindowButton, evolverWindowButton;
    Ref<Sprite> programIco;
    Ref<Label> programNameLabel, longDescriptionLabel, levelNumLabel;
    std::vector<Ref<Ngui_Administration_InfoItem_Stat>> stats;
    Ref<Sprite> button_compiler, button_evolver, button_ais;
    std::string activeButtonBckgSpriteName = "button_long";
    std::string inactiveButtonBckgSpriteName = "button_long_gray";

    static inline NetProgramType programType = NetProgramType::Vir_IonCannon;
    static void SetProgram(NetProgramType type) { programType = type; }

    void Refresh(bool calledInternally) override;

protected:
    void onEnable() override { Refresh(true); }
};

class Ngui_Administration_ProgramsButton : public Component {
public:
    void OnClick();
};

} // namespace zq
