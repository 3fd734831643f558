/*
 * Fills the info and upgrade windows from the selected node and builds the 3D preview that both
 * share. Refresh writes the labels and statistics, then MakePreview replaces the old copy of the
 * node with a new one, and lateFrame keeps the camera on the window's frame. A copy lives until
 * the next refresh or until the window is disabled. While a copy is being built, two shared flags
 * hold off outside refreshes and node registration. The upgrade window adds either the next
 * level's price and times or the reason why it cannot be had.
 */
#include "administration/Ngui_Administration_NodeInfoWindow.h"

#include "administration/NetAdministrationControls.h"
#include "administration/NodePreview.h"
#include "core/state/EconomyUtils.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "network/behaviour/NetNodeAdminController.h"
#include "network/model/NetBuilder.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "network/tables/NetNodeProperties.h"
#include "network/tables/NetNodeStats.h"
#include "network/visuals/ConnectionSlotsIndicator.h"
#include "network/visuals/LevelIndicator.h"
#include "network/visuals/LibraryFillIndicatorController.h"
#include "network/visuals/NetNodeVisualProperties.h"
#include "network/visuals/StorageFillIndicatorController.h"
#include "platform/render/Camera.h"
#include "platform/render/Layers.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "programs/NetProgramManager.h"

namespace zq {

namespace {
void setText(const Ref<Label>& l, const std::string& text) {
    if (l) l->setText(text);
}
// An unknown currency gives an empty marker, which the upgrade window takes as a sign to write no
// price.
std::string marker(int currency) {
    return currency == 0 ? "{$} " : currency == 1 ? "{BC} " : currency == 2 ? "{C} " : "";
}
// An index outside the column reads as 0, so a level past the end of a table, or level 0 with its
// index of -1, needs no check by the caller.
int at(const std::vector<int>& column, int index) {
    return index >= 0 && index < static_cast<int>(column.size()) ? column[static_cast<size_t>(index)] : 0;
}
// Rows of the type's statistics; with `gains`, the change of the next level beside each value.
void showStats(const std::vector<Ref<Ngui_Administration_InfoItem_Stat>>& stats, const NetNode& node, bool gains) {
    const auto rows = NetNodeTypeMethods::GetNodeStats(node.nodeType());
    const int level = node.level();
    for (size_t i = 0; i < stats.size(); ++i) {
        if (!stats[i]) continue;
        // Rows beyond the type's statistics, or without a name or values, are hidden, since the
        // same rows serve node types with fewer statistics.
        if (i >= rows.size() || rows[i].name.empty() || !rows[i].values) {
            stats[i]->Hide();
            continue;
        }
        const auto& v = *rows[i].values;
        std::string gain;
        int d = 0;
        // Levels count from 1 and columns from 0, so the current value is at level - 1 and the
        // next at level. With values 100, 150, 225, level 2 shows 150 and "+75"; level 3 has no
        // next entry and shows no gain. A falling value brings its own minus sign and is marked as
        // a loss.
        if (gains && level < static_cast<int>(v.size())) {
            d = at(v, level) - at(v, level - 1);
            gain = d > 0 ? "+" + ML::ToString(d) : d < 0 ? ML::ToString(d) : "";
        }
        stats[i]->Show(rows[i].icon, rows[i].name, ML::ToString(at(v, level - 1)) + rows[i].suffix, gain, d < 0);
    }
}
float share(int amount, int max) {
    // A limit of 0 counts as empty instead of dividing by zero.
    return max > 0 ? static_cast<float>(amount) / static_cast<float>(max) : 0.f;
}
// The copy shows the player's stock as the network's own node does: a production node without its bar, a storage
// as full as the purse, a library as full as the compiled programs make it.
void ShowFill(NetNode& copy) {
    switch (copy.nodeType()) {
    case NetNodeType::Farm:
    case NetNodeType::BitcoinMine:
        if (copy.adminCtrl && copy.adminCtrl->specialProps) copy.adminCtrl->specialProps->NodeRemoved();
        break;
    case NetNodeType::Database:
    case NetNodeType::BitcoinMixer: {
        const bool gold = copy.nodeType() == NetNodeType::Database;
        const float fill = gold ? share(PlayerInfo::currency_gold(), PlayerInfo::currencyMax_gold)
                                : share(PlayerInfo::currency_bitcoins(), PlayerInfo::currencyMax_bitcoins);
        if (auto* indicator = copy.object().getComponentInChildren<StorageFillIndicatorController>(true))
            indicator->RefreshFillAmount(fill);
        break;
    }
    case NetNodeType::Library: {
        const int capacity = NetNodeManager::GetLibrariesCapacity();
        const int compiled = NetProgramManager::GetCompiledProgramsSize();
        // Libraries still under their first build hold nothing yet: what is compiled fills them to the brim.
        const float fill = capacity > 0 ? share(compiled, capacity) : compiled > 0 ? 1.f : 0.f;
        if (auto* indicator = copy.object().getComponentInChildren<LibraryFillIndicatorController>(true))
            indicator->UpdateVisualFillAmount(fill);
        break;
    }
    default:
        break;
    }
}
} // namespace

void Ngui_Administration_InfoItem_Stat::Show(const std::string& iconSpriteName, const std::string& name,
                                             const std::string& value, const std::string& upgradeText,
                                             bool upgradeIsALoss) {
    if (statIcon) statIcon->setSprite(iconSpriteName);
    if (showIcon) showIcon(iconSpriteName);
    setText(statName, name);
    setText(statValue, value);
    setText(upgrade, upgradeText);
    if (upgrade) upgrade->setColor(upgradeIsALoss ? lossColor : gainColor);
    // The value stands left of the gain, as wide as the gain is now.
    if (statValue && upgrade) {
        // The gain's text must be set before this, as its width is measured here. A gain 40 wide
        // at x 300 puts the value at 300 - 40 - 8 = 252; without a gain the value takes the gain's
        // own place at 300.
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
    // The clip planes are kept as the scene set them, because PlacePreviewCamera scales them again
    // on each call; scaling the camera's current planes would shrink or grow them further every
    // frame.
    if (nodePreviewCamera) nearFarOrig = {nodePreviewCamera->nearClipPlane(), nodePreviewCamera->farClipPlane()};
}

void Ngui_Administration_NodeInfoWindow::onDisable() {
    // The copy belongs to this window and goes with it; onEnable builds a new one through Refresh.
    if (nodePreviewDuplicate) nodePreviewDuplicate->destroy();
    nodePreviewDuplicate = {};
    if (nodePreviewCamera) nodePreviewCamera->setEnabled(false);
}

void Ngui_Administration_NodeInfoWindow::PlacePreviewCamera(const NetNodeProperties& p) {
    Camera* camera = nodePreviewCamera.get();
    if (!camera || !nodePreviewFrame) return;
    const auto viewport = NodePreview::FrameViewport(*nodePreviewFrame);
    // Without a viewport for the frame, the camera stays as it was last placed.
    if (!viewport) return;
    if (camera->orthographic())
        camera->setOrthographicSize(p.previewCameraOrthoSize);
    else
        camera->setFieldOfView(NodePreview::FieldOfView(p.previewCameraFOV, camera->rect().h));
    camera->setRect(*viewport);
    // Only the depth set in the scene is kept; x is centred and y comes from the node type.
    const glm::vec3 at = camera->object().localPosition();
    camera->object().setLocalPosition({0, p.previewCameraYOffset, at.z});
    // Both planes shrink with the frame: originals of 1 and 100 in a viewport 0.4 high become 0.4
    // and 40.
    camera->setNearClipPlane(nearFarOrig.x * viewport->h);
    camera->setFarClipPlane(nearFarOrig.y * viewport->h);
    // The scale passed is the one from before any fitting, so repeated calls do not build on each
    // other's result.
    if (SceneObject* model = nodePreviewDuplicate.get()) NodePreview::FitHeight(*model, previewScaleAsMade, *camera);
}

// The window may still be moving into place when it is refreshed: the camera follows its frame.
void Ngui_Administration_NodeInfoWindow::lateFrame() {
    // The selection can be gone while the copy still stands; the camera then keeps its place.
    NetNode* node = NetAdministrationControls::selectedNode.get();
    if (nodePreviewDuplicate && node) PlacePreviewCamera(NetNodeTypeMethods::GetNodeProperties(node->nodeType()));
}

void Ngui_Administration_NodeInfoWindow::Refresh(bool calledInternally) {
    // Outside requests are dropped while the flag is up, but the window's own calls always pass.
    if (ignoreExternallyCalledRefreshRequests && !calledInternally) return;
    NetNode* node = NetAdministrationControls::selectedNode.get();
    // There is nothing to describe without a selected node, so the window closes itself.
    if (!node) return NguiWindowManager::HideWindow();
    const NetNodeProperties& p = NetNodeTypeMethods::GetNodeProperties(node->nodeType());
    setText(nodeNameLabel, p.name());
    setText(longDescriptionLabel, p.longDescription());
    setText(levelNumLabel, std::to_string(node->level()));
    showStats(stats, *node, false);
    MakePreview(*node);
}

void Ngui_Administration_NodeInfoWindow::MakePreview(NetNode& node) {
    if (nodePreviewDuplicate) nodePreviewDuplicate->destroy();
    nodePreviewDuplicate = {};
    // Without a pivot there is no place for a copy: the old one is gone and the window shows its
    // texts alone.
    if (!nodePreviewCameraPivot) return;
    // An outside refresh during the build would come back into this method and start a second
    // copy. The earlier value is put back afterwards, so a caller that had already raised the flag
    // keeps it raised. No return may come between here and the two resets below, or the flags
    // would stay up.
    const bool ignoring = ignoreExternallyCalledRefreshRequests;
    ignoreExternallyCalledRefreshRequests = true;
    NetNodeManager::dontRegisterAnyNodes = true;
    // The pivot stands where the copy is made, far from the network, so the camera sees the copy alone.
    NetNode& copy = NetBuilder::CreateNode(nodePreviewCameraPivot->position());
    copy.object().setParent(nodePreviewCameraPivot.get(), true);
    // As many neighbour entries as the real node has, but all empty, so the copy points at no node
    // of the network.
    copy.neighbors.assign(node.neighbors.size(), Ref<NetNode>{});
    copy.setNodeType(node.nodeType());
    copy.setLevel(node.levelRaw());
    // Only whether the node is being built matters to the copy: 3600 seconds left become 1, while
    // zero or a negative time becomes 0.
    copy.setBuildTime(node.buildTime() <= 0 ? 0.f : 1.f);
    copy.setNumBuildersUsed(node.numBuildersUsed());
    copy.Init();
    // The copy takes the look a node has from its first frame on, before its behaviours go.
    if (copy.visualProp) copy.visualProp->RefreshVisual(NetNodeVisualIndicatorType::All);
    // Needs the copy's node component and its indicators, so it has to come before
    // KeepOnlyAnimations.
    ShowFill(copy);
    // The window names the level beside the preview; the level label and its plate, which turn to the network's
    // camera, would stand huge before the preview's.
    if (const auto& look = copy.visualProp) {
        if (look->levelIndicator) look->levelIndicator->object().setActive(false);
        if (look->connectionSlotsIndicator) look->connectionSlotsIndicator->object().setActive(false);
    }
    NetNodeManager::dontRegisterAnyNodes = false;
    ignoreExternallyCalledRefreshRequests = ignoring;
    // From here on the copy is reached through its object alone, and its type is read from the
    // real node, because the node component does not outlast the next call.
    SceneObject& model = copy.object();
    NodePreview::KeepOnlyAnimations(model, !NetNodeTypeMethods::IsAI(node.nodeType()));
    model.setLayerRecursively(Layers::kNodePreview);
    nodePreviewDuplicate = &model;
    // Must be read before PlacePreviewCamera, which fits the model's height starting from this
    // scale.
    previewScaleAsMade = model.localScale();
    if (!nodePreviewCamera) return;
    PlacePreviewCamera(NetNodeTypeMethods::GetNodeProperties(node.nodeType()));
    // Switched on last, when the copy stands and the view has been set.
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
    // The main label has two uses: the reason in the blocker colour when the upgrade is barred,
    // the price in the default colour when it is not. Each branch sets the colour, since the other
    // may have run last.
    if (b != NodeUpgradeBlocker::None) {
        if (buttonsEtc) buttonsEtc->setActive(false);
        if (mainLabel) {
            mainLabel->setColor(upgradeBlockerLabelColor);
            // A lack of money is shown as the price itself in the blocker colour, such as "{$}
            // 500", rather than as a sentence.
            if (b == NodeUpgradeBlocker::LowResources) {
                if (!marker(at(p.currency, next)).empty())
                    mainLabel->setText(marker(at(p.currency, next)) + ML::ToString(at(p.price, next)));
            } else if (b == NodeUpgradeBlocker::NeedsMoreConnectionNodes) {
                // The same column serves this blocker and the next: here the entry is a number of
                // connections, there a level of the Core.
                mainLabel->setText(
                    ML::Text("cannotUpgradeNode_needMoreNetConnections_count", at(p.mainPrerequisite, next)));
            } else if (b == NodeUpgradeBlocker::LowCoreLevel) {
                mainLabel->setText(ML::Text("cannotUpgradeNode_lowCoreLevel_level", at(p.mainPrerequisite, next)));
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
        // The instant price is that of the whole build time, as none of it has passed yet.
        setText(finishPriceLabel,
                "{C} " + ML::ToString(EconomyUtils::RemainingTimeToCredits(static_cast<float>(at(p.buildTime, next)))));
    }
    showStats(stats, *node, true);
    // A refresh builds the preview anew even when the node is unchanged.
    MakePreview(*node);
}

void Ngui_Administration_NodeUpgradeWindow::UpgradeButtonClicked() {
    NetAdministrationControls::UpgradeSelectedNode();
    NguiWindowManager::HideWindow();
}

// Unlike the ordinary upgrade, this does not hide the window itself.
void Ngui_Administration_NodeUpgradeWindow::InstantUpgradeButtonClicked() {
    NetAdministrationControls::InstantUpgradeSelectedNode();
}

} // namespace zq
