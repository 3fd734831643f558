/*
 * Shows a ring of buttons at the selected node and turns taps into calls to the administration
 * controller or into windows. Show places the menu, activates it and then lets each button choose
 * its visibility and face through NodeMenuEnabled; lateFrame keeps the menu at the node. The
 * buttons hold no node of their own: they read the shared selection each time, so they must cope
 * with none. Rebuild mode, tutorials, the mission editor and the trailer scene each change what a
 * button shows or does, and NodeMenuEnabled and Clicked have to agree on it.
 */
#include "administration/Ngui_Administration_NodeMenu.h"

#include "administration/NetAdministrationControls.h"
#include "core/state/EconomyUtils.h"
#include "core/text/ML.h"
#include "devtools/MissionEditorControls.h"
#include "devtools/TrailerRecorderControls.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/FollowTarget.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Ui.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/NguiWindowManager.h"
#include "shell/ui/Ngui_GenericToastMessage.h"

namespace zq {

namespace {
Ref<Ngui_Administration_NodeMenu> current;

NetNode* selected() {
    return NetAdministrationControls::selectedNode.get();
}
bool tutorialScene() {
    return SceneTypeMethods::IsTutorial(SceneInfo::GetSceneType());
}
void show(Component& c, bool shown) {
    c.object().setActive(shown);
}
// The face takes a round button's sprite, which bears its own glyph: the disc's glyph steps aside for it.
void look(const Ref<Sprite>& sprite, const std::string& name, bool dimmed, const Ref<Label>& glyph = {}) {
    // Without a sprite the disc keeps its own glyph, since no face would replace it.
    if (!sprite) return;
    sprite->setSprite(name);
    sprite->setAlpha(dimmed ? Ngui_Administration_NodeMenuButton::kDimmedAlpha : 1.f);
    if (auto* g = glyph.get()) g->object().setActive(false);
}
void caption(const Ref<Label>& label, const char* term) {
    if (auto* l = label.get()) l->setText(ML::Text(term));
}
// A build with less than this left cannot be cancelled, and its remove button ignores taps.
constexpr float minCancelSeconds = 5;
// A tap on a greyed button, whose action does not apply, made where another node shows under it is meant for that
// node, which the ring could not keep clear of: the network takes the tap. True when it did.
bool passedToTheNodeBeneath() {
    const glm::vec2 at = Ui::lastPointerPosition();
    NetNode* beneath = NetAdministrationControls::NodeTappedAt(at);
    // The selected node under the pointer does not count, so a tap over it stays with the button.
    if (!beneath || beneath == selected() || !NetAdministrationControls::instance) return false;
    NetAdministrationControls::instance->TappedOnTheNetwork(at);
    return true;
}
bool builtOnce(const NetNode& n) {
    // Tells a node under its first build from one being upgraded: raw level 1 with 90 seconds left
    // is false, raw level 2 with 90 seconds left is true. A negative build time is true at any
    // level.
    return n.buildTime() < 0 || n.levelRaw() > 1;
}
} // namespace

Ngui_Administration_NodeMenu* Ngui_Administration_NodeMenu::instance() {
    return current.get();
}

void Ngui_Administration_NodeMenu::setMenuState(MenuState state) {
    if (state == menuState_m) return;
    menuState_m = state;
    if (auto* menu = instance(); menu && menu->mainMenu) {
        // Off and on again, so that the main menu is enabled afresh even if it was already
        // showing.
        menu->mainMenu->setActive(false);
        menu->mainMenu->setActive(state == MenuState::MainMenu);
    }
}

void Ngui_Administration_NodeMenu::onCreate() {
    current = Ref<Ngui_Administration_NodeMenu>(this);
}

void Ngui_Administration_NodeMenu::onDestroy() {
    // Another menu may have taken the place by now; its entry must survive the end of this one.
    if (current.get() == this) current = {};
}

void Ngui_Administration_NodeMenu::onEnable() {
    // A menu enabled without a selection, as when the scene starts with it active, hides itself.
    if (!selected()) object().setActive(false);
}

// A menu drawn as an overlay follows the node on screen; one in the world stands at the node.
static void place(SceneObject& menu, NetNode& node) {
    if (auto* follow = menu.getComponent<FollowTarget>())
        follow->setTarget(&node.object());
    else
        menu.setPosition(node.object().position());
}

void Ngui_Administration_NodeMenu::Show(MenuState state) {
    setMenuState(state);
    // Placed before it is activated, so that it does not appear at the previous node first.
    if (NetNode* n = selected()) place(object(), *n);
    object().setActive(true);
    // The buttons come last, as they judge the node that is selected now.
    for (auto& b : nodeMenuButtons)
        if (b) b->NodeMenuEnabled();
}

void Ngui_Administration_NodeMenu::Hide() {
    // The buttons are told while the menu is still active.
    for (auto& b : nodeMenuButtons)
        if (b) b->NodeMenuDisabled();
    object().setActive(false);
}

void Ngui_Administration_NodeMenu::lateFrame() {
    // Run every frame, so the menu follows a node that moves and a selection that changes while it
    // is open.
    if (NetNode* n = selected()) place(object(), *n);
}

void Ngui_Administration_NodeMenu_FinishBuildingButton::NodeMenuEnabled() {
    if (NetAdministrationControls::editModeActive()) return show(*this, false);
    if (NetNode* n = selected()) show(*this, n->buildTime() > 0);
    // No price is negative one, so the next frame writes the label even if the new node costs the
    // same as the last.
    prevPrice = -1;
}

void Ngui_Administration_NodeMenu_FinishBuildingButton::frame() {
    NetNode* n = selected();
    if (!n) return;
    // The build can end while the menu is open; the button then goes away by itself.
    if (n->buildTime() <= 0) return show(*this, false);
    // Time is weighted by the builders at work: 60 seconds left with 3 builders are priced as 180
    // seconds.
    const int price = EconomyUtils::RemainingTimeToCredits(n->buildTime() * static_cast<float>(n->numBuildersUsed()));
    // The label is written only when the price changes, not every frame.
    if (price == prevPrice) return;
    prevPrice = price;
    if (priceLabel) priceLabel->setText("{C} " + ML::ToString(price));
}

void Ngui_Administration_NodeMenu_FinishBuildingButton::Clicked() {
    NetAdministrationControls::FinishBuildingSelectedNode();
}

void Ngui_Administration_NodeMenu_NodeInfoButton::NodeMenuEnabled() {
    show(*this, true);
}

void Ngui_Administration_NodeMenu_NodeInfoButton::Clicked() {
    NguiWindowManager::ShowWindow(NguiWindowType::Administration_NodeInfo, false);
}

void Ngui_Administration_NodeMenu_RemoveNodeButton::NodeMenuEnabled() {
    NetNode* n = selected();
    // Rebuild mode comes first and holds in tutorials too. The button stays visible on a node
    // without edges, only dimmed.
    if (NetAdministrationControls::editModeActive()) {
        show(*this, true);
        caption(captionLabel, "administration_menuDisconnect");
        return look(sprite, disconnectNodeInEdittModeSprite, !n || n->NeighborCount() == 0, iconLabel);
    }
    // Leaves the button's visibility as it is, so in a tutorial the scene decides whether it
    // shows.
    if (tutorialScene() || !n || !sprite) return;
    show(*this, true);
    // Cancelling goes before removing, here as in Clicked, so the face matches what the tap will
    // do.
    if (NetNodeManager::CanCancelNodeUpgrade(n)) {
        caption(captionLabel, "administration_menuCancelUpgrade");
        return look(sprite, cancelUpgradeSprite, false, iconLabel);
    }
    caption(captionLabel, "administration_menuRemove");
    look(sprite, removeNodeSprite, !NetNodeManager::CanRemoveNode(*n), iconLabel);
}

void Ngui_Administration_NodeMenu_RemoveNodeButton::Clicked() {
    NetNode* n = selected();
    if (NetAdministrationControls::editModeActive()) {
        // Only a greyed button passes its tap on; with edges to cut, the tap belongs to this node.
        if ((!n || n->NeighborCount() == 0) && passedToTheNodeBeneath()) return;
        NetAdministrationControls::EditMode_DisconnectSelectedNode();
        // NodeMenuEnabled does not run again after the cut, so the button is greyed here.
        if (sprite) sprite->setAlpha(kDimmedAlpha);
        return;
    }
    if (!n) return;
    // At 4.9 seconds left the tap is ignored, at 5 it still counts. A node with no build time left
    // goes on to the checks below.
    if (n->buildTime() > 0 && n->buildTime() < minCancelSeconds) return;
    if (NetNodeManager::CanCancelNodeUpgrade(n)) return NetAdministrationControls::CancelNodeUpgrade();
    // The blocker is asked for at the tap, not taken from the dimmed face, as the network may have
    // changed since the menu opened. A blocker without a text stops the removal silently.
    const NodeRemovalBlocker blocker = NetNodeManager::GetNodeRemovalBlocker(*n);
    if (blocker != NodeRemovalBlocker::None) {
        if (passedToTheNodeBeneath()) return;
        const std::string text = NodeRemovalBlockerMethods::ErrorString(blocker);
        if (!text.empty()) Ngui_GenericToastMessage::Display(text, Ngui_GenericToastMessage::ToastType::Error);
        return;
    }
    NetAdministrationControls::RemoveSelectedNode();
}

void Ngui_Administration_NodeMenu_SpecialNodeButton::NodeMenuEnabled() {
    if (NetAdministrationControls::editModeActive()) return show(*this, false);
    if (tutorialScene()) return;
    const SceneType scene = SceneInfo::GetSceneType();
    NetNode* n = selected();
    if (scene == SceneType::MissionEditor_Administration) {
        // No selection reads as Nonexistent, which matches none of the types below and so hides
        // the button. Clicked repeats this list of types, and the two must change together.
        const NetNodeType t = n ? n->nodeType() : NetNodeType::Nonexistent;
        return show(*this, t == NetNodeType::Core || t == NetNodeType::Farm || t == NetNodeType::Database ||
                               t == NetNodeType::BitcoinMine || t == NetNodeType::BitcoinMixer);
    }
    // The trailer scene shows the button for every node, since a tap there plays an animation
    // instead of opening a window.
    if (scene == SceneType::Trailer) return show(*this, true);
    if (!n || !sprite) return;
    const NetNodeType t = n->nodeType();
    // The caption names the window that the disc opens.
    std::string name;
    const char* term = nullptr;
    // A Compiler or Evolver under its first build matches no branch; its name stays empty and the
    // button is hidden.
    if (t == NetNodeType::Compiler && builtOnce(*n)) {
        name = compilerNodeSprite;
        term = "administration_menuCompiler";
    } else if (t == NetNodeType::Evolver && builtOnce(*n)) {
        name = evolverNodeSprite;
        term = "administration_menuEvolver";
    } else if (t == NetNodeType::Core) {
        name = coreNodeSprite;
        term = "administration_menuReadme";
    } else if (NetNodeTypeMethods::IsAI(t)) {
        name = aiNodeSprite;
        term = "administration_menuAIPrograms";
    }
    show(*this, !name.empty());
    if (name.empty()) return;
    look(sprite, name, false, iconLabel);
    caption(captionLabel, term);
}

void Ngui_Administration_NodeMenu_SpecialNodeButton::Clicked() {
    NetNode* n = selected();
    if (!n) return;
    const NetNodeType t = n->nodeType();
    const SceneType scene = SceneInfo::GetSceneType();
    if (scene == SceneType::MissionEditor_Administration) {
        if (t == NetNodeType::Core || t == NetNodeType::Farm || t == NetNodeType::Database ||
            t == NetNodeType::BitcoinMine || t == NetNodeType::BitcoinMixer)
            MissionEditorControls::EditSelectedNodeCurrencyAmount();
        return;
    }
    if (scene == SceneType::Trailer) return TrailerRecorderControls::PlayNodeAnim(NetNodeAnimGroup::select);
    using W = NguiWindowType;
    // The same tests as in NodeMenuEnabled, made again on the node as it is now. A type that gains
    // a window needs a branch in both, or its button shows without effect or never shows.
    if (t == NetNodeType::Compiler && builtOnce(*n))
        NguiWindowManager::ShowWindow(W::Administration_Compiler, false);
    else if (t == NetNodeType::Evolver && builtOnce(*n))
        NguiWindowManager::ShowWindow(W::Administration_Evolver, false);
    else if (t == NetNodeType::Core)
        NguiWindowManager::ShowWindow(W::Administration_Readme, false);
    else if (NetNodeTypeMethods::IsAI(t))
        NguiWindowManager::ShowWindow(W::Administration_AIProgram, false);
}

void Ngui_Administration_NodeMenu_UpgradeNodeButton::NodeMenuEnabled() {
    if (NetAdministrationControls::editModeActive()) return show(*this, false);
    NetNode* n = selected();
    if (!n) return;
    const NodeUpgradeBlocker b = n->GetUpgradeBlocker();
    // Only these two blockers hide the button. With others, such as too few resources or a low
    // Core level, it stays, because the upgrade window is where the player reads the reason.
    const bool upgradable = b != NodeUpgradeBlocker::NoHigherLevel && b != NodeUpgradeBlocker::IsBeingUpgraded;
    // The tutorials hide the disc, but for the last, which teaches the Core's upgrade and upgrades nothing else.
    if (tutorialScene()) {
        if (SceneInfo::GetSceneType() == SceneType::Tutorial_G)
            show(*this, upgradable && n->nodeType() == NetNodeType::Core);
        return;
    }
    show(*this, upgradable);
}

void Ngui_Administration_NodeMenu_UpgradeNodeButton::Clicked() {
    const SceneType scene = SceneInfo::GetSceneType();
    // The mission editor and the trailer scene skip the upgrade window, with its price and build
    // time, and upgrade at once.
    if (scene == SceneType::MissionEditor_Administration || scene == SceneType::Trailer)
        return NetAdministrationControls::InstantUpgradeSelectedNode();
    NguiWindowManager::ShowWindow(NguiWindowType::Administration_NodeUpgrade, false);
}

} // namespace zq
