#include "administration/Ngui_Administration_NodeInfoWindow.h"

#include "administration/NetAdministrationControls.h"
#include "core/state/EconomyUtils.h"
#include "core/text/ML.h"
#include "network/behaviour/NetNodeAdminController.h"
#include "network/model/NetBuilder.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "network/tables/NetNodeProperties.h"
#include "network/tables/NetNodeStats.h"
#include "network/visuals/LevelIndicator.h"
#include "network/visuals/NetNodeVisualProperties.h"
#include "platform/device/Display.h"
#include "platform/render/Camera.h"
#include "platform/render/Layers.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

namespace zq {

namespace {
// The share of the type's preview field of view the window's camera takes.
constexpr float kPreviewFovShare = 0.71f;

void setText(const Ref<Label>& l, const std::string& text) {
    if (l) l->setText(text);
}
std::string marker(int currency) {
    return currency == 0 ? "{$} " : currency == 1 ? "{BC} " : currency == 2 ? "{C} " : "";
}
int at(const std::vector<int>& column, int index) {
    return index >= 0 && index < static_cast<int>(column.size()) ? column[static_cast<size_t>(index)] : 0;
}
// Rows of the type's statistics; with `gains`, the change of the next level beside each value.
void showStats(const std::vector<Ref<Ngui_Administration_InfoItem_Stat>>& stats, const NetNode& node, bool gains) {
    const auto rows = NetNodeTypeMethods::GetNodeStats(node.nodeType());
    const int level = node.level();
    for (size_t i = 0; i < stats.size(); ++i) {
        if (!stats[i]) continue;
        if (i >= rows.size() || rows[i].name.empty() || !rows[i].values) {
            stats[i]->Hide();
            continue;
        }
        const auto& v = *rows[i].values;
        std::string gain;
        if (gains && level < static_cast<int>(v.size())) {
            const int d = at(v, level) - at(v, level - 1);
            gain = d > 0 ? "+" + ML::ToString(d) : d < 0 ? ML::ToString(d) : "";
        }
        stats[i]->Show(rows[i].icon, rows[i].name, ML::ToString(at(v, level - 1)) + rows[i].suffix, gain);
    }
}
} // namespace

void Ngui_Administration_InfoItem_Stat::Show(const std::string& iconSpriteName, const std::string& name,
                                             const std::string& value, const std::string& upgradeText) {
    if (statIcon) statIcon->setSprite(iconSpriteName);
    if (showIcon) showIcon(iconSpriteName);
    setText(statName, name);
    setText(statValue, value);
    setText(upgrade, upgradeText);
    // The value stands left of the gain, as wide as the gain is now.
    if (statValue && upgrade) {
        const glm::vec3 at = upgrade->object().localPosition();
        const float gap = upgradeText.empty() ? 0.f : upgrade->width() + kValueGainGap;
        statValue->object().setLocalPosition({at.x - gap, at.y, at.z});
    }
    object().setActive(true);
}

void Ngui_Administration_InfoItem_Stat::Hide() {
    object().setActive(false);
}

void Ngui_Administration_NodeInfoWindow::onCreate() {
    if (nodePreviewCamera) nearFarOrig = {nodePreviewCamera->nearClipPlane(), nodePreviewCamera->farClipPlane()};
}

void Ngui_Administration_NodeInfoWindow::onDisable() {
    if (nodePreviewDuplicate) nodePreviewDuplicate->object().destroy();
    nodePreviewDuplicate = {};
    if (nodePreviewCamera) nodePreviewCamera->setEnabled(false);
}

void Ngui_Administration_NodeInfoWindow::PlacePreviewCamera() {
    if (!nodePreviewCamera || !nodePreviewFrame) return;
    // The camera sees the copy through the frame's rectangle of the screen, wherever the window stands now.
    const glm::vec2 screen = Display::screenSize();
    const Rect frame = nodePreviewFrame->screenRect();
    if (screen.x <= 0 || screen.y <= 0 || frame.empty()) return;
    nodePreviewCamera->setRect({frame.x / screen.x, frame.y / screen.y, frame.w / screen.x, frame.h / screen.y});
}

void Ngui_Administration_NodeInfoWindow::lateFrame() {
    if (nodePreviewDuplicate) PlacePreviewCamera();
}

void Ngui_Administration_NodeInfoWindow::Refresh(bool calledInternally) {
    if (ignoreExternallyCalledRefreshRequests && !calledInternally) return;
    NetNode* node = NetAdministrationControls::selectedNode.get();
    if (!node) return NguiWindowManager::HideWindow();
    const NetNodeProperties& p = NetNodeTypeMethods::GetNodeProperties(node->nodeType());
    setText(nodeNameLabel, p.name());
    setText(longDescriptionLabel, p.longDescription());
    setText(levelNumLabel, std::to_string(node->level()));
    showStats(stats, *node, false);
    MakePreview(*node);
}

void Ngui_Administration_NodeInfoWindow::MakePreview(NetNode& node) {
    if (nodePreviewDuplicate) nodePreviewDuplicate->object().destroy();
    nodePreviewDuplicate = {};
    if (!nodePreviewCameraPivot) return;
    const bool ignoring = ignoreExternallyCalledRefreshRequests;
    ignoreExternallyCalledRefreshRequests = true;
    NetNodeManager::dontRegisterAnyNodes = true;
    NetNode& copy = NetBuilder::CreateNode(nodePreviewCameraPivot->position());
    copy.object().setParent(nodePreviewCameraPivot.get(), true);
    copy.neighbors.assign(node.neighbors.size(), Ref<NetNode>{});
    copy.setNodeType(node.nodeType());
    copy.setLevel(node.levelRaw());
    copy.setBuildTime(node.buildTime() <= 0 ? 0.f : 1.f);
    copy.setNumBuildersUsed(node.numBuildersUsed());
    copy.Init();
    // The preview shows the model; its production bar belongs to the real node.
    if (copy.adminCtrl && copy.adminCtrl->specialProps) copy.adminCtrl->specialProps->NodeRemoved();
    // The window names the level beside the preview; the level label would stand huge before its camera.
    if (copy.visualProp && copy.visualProp->levelIndicator) copy.visualProp->levelIndicator->object().setActive(false);
    nodePreviewDuplicate = Ref<NetNode>(&copy);
    NetNodeManager::dontRegisterAnyNodes = false;
    ignoreExternallyCalledRefreshRequests = ignoring;
    copy.object().setLayerRecursively(Layers::kNodePreview);
    if (!nodePreviewCamera) return;
    const NetNodeProperties& p = NetNodeTypeMethods::GetNodeProperties(node.nodeType());
    if (nodePreviewCamera->orthographic())
        nodePreviewCamera->setOrthographicSize(p.previewCameraOrthoSize);
    else
        nodePreviewCamera->setFieldOfView(p.previewCameraFOV * kPreviewFovShare);
    nodePreviewCamera->setNearClipPlane(nearFarOrig.x);
    nodePreviewCamera->setFarClipPlane(nearFarOrig.y);
    PlacePreviewCamera();
    nodePreviewCamera->setEnabled(true);
}

void Ngui_Administration_NodeUpgradeWindow::Refresh(bool calledInternally) {
    if (ignoreExternallyCalledRefreshRequests && !calledInternally) return;
    NetNode* node = NetAdministrationControls::selectedNode.get();
    if (!node) return NguiWindowManager::HideWindow();
    const NetNodeProperties& p = NetNodeTypeMethods::GetNodeProperties(node->nodeType());
    setText(nodeNameLabel, p.name());
    setText(levelNumLabel, std::to_string(node->level()));
    const int next = node->level(); // index of the next level's entries
    const NodeUpgradeBlocker b = node->GetUpgradeBlocker();
    if (b != NodeUpgradeBlocker::None) {
        if (buttonsEtc) buttonsEtc->setActive(false);
        if (mainLabel) {
            mainLabel->setColor(upgradeBlockerLabelColor);
            if (b == NodeUpgradeBlocker::LowResources) {
                if (!marker(at(p.currency, next)).empty())
                    mainLabel->setText(marker(at(p.currency, next)) + ML::ToString(at(p.price, next)));
            } else if (b == NodeUpgradeBlocker::NeedsMoreConnectionNodes) {
                mainLabel->setText(ML::Text("cannotUpgradeNode_needMoreNetConnections", at(p.mainPrerequisite, next)));
            } else if (b == NodeUpgradeBlocker::LowCoreLevel) {
                mainLabel->setText(ML::Text("cannotUpgradeNode_lowCoreLevel", at(p.mainPrerequisite, next)));
            } else {
                mainLabel->setText(NodeUpgradeBlockerMethods::ErrorString(b));
            }
        }
    } else {
        if (buttonsEtc) buttonsEtc->setActive(true);
        setText(upgradeTimeLabel, ML::TimeToShortString(static_cast<float>(at(p.buildTime, next))));
        if (mainLabel) {
            mainLabel->setColor(defaultPriceLabelColor);
            if (!marker(at(p.currency, next)).empty())
                mainLabel->setText(marker(at(p.currency, next)) + ML::ToString(at(p.price, next)));
        }
        setText(finishPriceLabel,
                ML::ToString(EconomyUtils::RemainingTimeToCredits(static_cast<float>(at(p.buildTime, next)))));
    }
    showStats(stats, *node, true);
    MakePreview(*node);
}

void Ngui_Administration_NodeUpgradeWindow::UpgradeButtonClicked() {
    NetAdministrationControls::UpgradeSelectedNode();
    NguiWindowManager::HideWindow();
}

void Ngui_Administration_NodeUpgradeWindow::InstantUpgradeButtonClicked() {
    NetAdministrationControls::InstantUpgradeSelectedNode();
}

} // namespace zq
