#pragma once
// The AI program window: the player's three AI programs, one sub-view each, with a 3D preview of the AI's avatar,
// whether its AI node is built, under construction, its program ready, reviving or lost, and the buttons that
// revive it for B-coins, revive it at once for B-coins and credits, or finish a running revival for credits.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/text/ML.h"
#include "platform/scene/Ref.h"
#include "programs/NetProgramType.h"
#include "shell/ui/NguiWindowManager.h"

namespace zq {

class Camera;
class Label;
class NetRequestException;
class PlayersProgramRecord;
class Sprite;
class Widget;

class Ngui_Administration_AIProgramWindow_SubView : public Component {
public:
    NetProgramType programType = NetProgramType::AI_Offensive;
    Ref<Sprite> visual_icon;
    Ref<SceneObject> visual_lockedIndicator, visualClickButton;
    Ref<Widget> nodePreviewFrame;
    Ref<SceneObject> nodePreviewCameraPivot;
    Ref<Camera> nodePreviewCamera;
    std::vector<Ref<SceneObject>> additionalNodePreviewObjects;
    float previewCameraFOV = 30, previewCameraOrthoSize = 7, previewCameraYOffset = 0;
    Ref<SceneObject> reviveButton, instantReviveButton, finishReviveButton, infoButton;
    Ref<Label> revivePriceLabel, instantRevivePriceLabel, instantFinishPriceLabel, remainingTimeLabel;
    Ref<SceneObject> nodeNotBuiltLabel, nodeUnderConstructionLabel, programReadyLabel;
    glm::vec4 notEnoughResourcesColor{1, 0, 0, 1};
    glm::vec4 defaultPriceLabelColor{1, 1, 1, 1};
    // The avatar shown while the AI node stands.
    Ref<SceneObject> aiPreview;

    void Refresh();
    void ShowAiPreview();
    void Revive();
    void InstantRevive();
    void ConfirmInstantRevive(int reviveCurrencyPrice, int creditsPrice, std::shared_ptr<PlayersProgramRecord> progRec);
    void FinishRevive();
    void ConfirmFinishRevive();
    void Info();
    // The icon's click while the AI node is missing.
    void LockedIconClicked();
    static void ProcessNetResult_AiProgramManipulation(const std::string& res, const NetRequestException* exc,
                                                       const std::any& misc);
    void UpdateTimer();

protected:
    void onDisable() override;
    void lateFrame() override;

private:
    std::shared_ptr<PlayersProgramRecord> Record();
    void PlacePreviewCamera();
    std::shared_ptr<PlayersProgramRecord> progRecord;
    bool showingTimer = false;
    int prevInstantFinishPrice = -1;
    ML::TimeUnits lastUsedRemainingTimeVals{};
    std::string aiPreviewTemplate;
};

class Ngui_Administration_AIProgramWindow : public NguiWindow {
public:
    std::vector<Ref<Ngui_Administration_AIProgramWindow_SubView>> aiSubViews;

    void Refresh(bool calledInternally) override;

protected:
    void onEnable() override { Refresh(true); }
    void frame() override;
};

} // namespace zq
