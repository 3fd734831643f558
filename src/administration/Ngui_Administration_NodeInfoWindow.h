#pragma once
// The windows that describe the selected node: its info (name, long description, level, statistics, a live 3D
// preview) and its upgrade (the gain of the next level, its price, build time and instant price, or why not).
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/scene/Ref.h"
#include "shell/ui/NguiWindowManager.h"

namespace zq {

class Camera;
class Label;
class NetNode;
class NetNodeProperties;
class Widget;
class SceneObject;
class Sprite;

// One statistics row: icon, name, value and the gain of the next level.
class Ngui_Administration_InfoItem_Stat : public Component {
public:
    Ref<Sprite> statIcon;
    // Shows the row's icon by its name where the layout draws it otherwise than as a sprite.
    std::function<void(const std::string& iconName)> showIcon;
    Ref<Label> statName, statValue, upgrade;
    // The next level's change in the colour of a gain, or of a loss (a longer time, a higher price).
    glm::vec4 gainColor{1, 1, 1, 1}, lossColor{1, 0, 0, 1};
    static constexpr float kValueGainGap = 8;
    void Show(const std::string& iconSpriteName, const std::string& name, const std::string& value,
              const std::string& upgradeText, bool upgradeIsALoss = false);
    void Hide();
};

class Ngui_Administration_NodeInfoWindow : public NguiWindow {
public:
    Ref<Label> nodeNameLabel, longDescriptionLabel, levelNumLabel;
    std::vector<Ref<Ngui_Administration_InfoItem_Stat>> stats;
    // The preview: a copy of the node that never joins the network, on the preview layer, seen by its own camera
    // through the frame's rectangle.
    Ref<Widget> nodePreviewFrame;
    Ref<SceneObject> nodePreviewCameraPivot;
    Ref<Camera> nodePreviewCamera;
    glm::vec2 nearFarOrig{1, 100};
    // The copy's object: the copy keeps no behaviour of a node, so its node component is gone once it stands.
    Ref<SceneObject> nodePreviewDuplicate;
    glm::vec3 previewScaleAsMade{1};

    void Refresh(bool calledInternally) override;

protected:
    void onCreate() override;
    void onEnable() override { Refresh(true); }
    void onDisable() override;
    void lateFrame() override;
    void MakePreview(NetNode& node);
    // The camera's view, field of view and clip planes follow the frame's rectangle on screen.
    void PlacePreviewCamera(const NetNodeProperties& props);
};

class Ngui_Administration_NodeUpgradeWindow : public Ngui_Administration_NodeInfoWindow {
public:
    Ref<SceneObject> buttonsEtc;
    Ref<Label> mainLabel, upgradeTimeLabel, finishPriceLabel;
    glm::vec4 upgradeBlockerLabelColor{1, 0, 0, 1};
    glm::vec4 defaultPriceLabelColor{1, 1, 1, 1};

    void Refresh(bool calledInternally) override;
    static void UpgradeButtonClicked();
    static void InstantUpgradeButtonClicked();
};

} // namespace zq
