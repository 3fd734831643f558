#include "scenes/administration/AdministrationScene.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "administration/NetAdministrationControls.h"
#include "administration/Ngui_Administration_BuildProgressIndicator.h"
#include "administration/Ngui_Administration_BuyBuilderButton.h"
#include "administration/Ngui_Administration_FillCurrencyButton.h"
#include "administration/Ngui_Administration_FillStoragesWindow.h"
#include "administration/Ngui_Administration_NodeInfoWindow.h"
#include "administration/Ngui_Administration_NodeMenu.h"
#include "administration/Ngui_Administration_NodesShopWindow.h"
#include "administration/Ngui_Administration_PlayerStatsWindow.h"
#include "administration/Ngui_Administration_ProductionIndicator.h"
#include "administration/Ngui_Administration_RemainingShieldIndicator.h"
#include "core/text/LocalizeUILabel.h"
#include "core/text/ML.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "network/tables/NetNodeSettings.h"
#include "network/visuals/LevelIndicator.h"
#include "network/visuals/NetNodeVisualProperties.h"
#include "platform/device/Display.h"
#include "platform/render/Camera.h"
#include "platform/render/Layers.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Curve.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Pool.h"
#include "platform/ui/Button.h"
#include "platform/ui/FollowTarget.h"
#include "platform/ui/KeepClear.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiRoot.h"
#include "scenes/administration/ConsoleWindows.h"
#include "scenes/administration/ProgramWindows.h"
#include "scenes/devtools/MakersScenes.h"
#include "scenes/models/NodeEffects.h"
#include "scenes/models/NodeIcons.h"
#include "scenes/models/NodeLooks.h"
#include "scenes/services/ChatPanelLayout.h"
#include "scenes/services/PatternWindowsLayout.h"
#include "scenes/services/StoreWindows.h"
#include "scenes/shell/FrameBesideMessages.h"
#include "scenes/shell/OrbitCameraRig.h"
#include "scenes/shell/ShellUi.h"
#include "scenes/theme/Glint.h"
#include "scenes/theme/Parts.h"
#include "scenes/world/Factions.h"
#include "services/DeepLinkSharing.h"
#include "shell/input/AdministrationBackButton.h"
#include "shell/input/CameraManipulation_final01.h"
#include "shell/input/TouchTracker.h"
#include "shell/input/TutorialBackButton.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/Ngui_TransparentPopupPanel.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "shell/ui/SmallControls.h"

namespace zq {

using namespace Theme;

namespace {
constexpr float hudHeight = 64;
constexpr float topPanelGap = 8;
// The top row holds the player and the builders at the left, the currencies at the right, and fits a 4:3 screen
// (960 wide) with a gap between the two groups; the node count and the shield stand in the row beneath.
constexpr float playerLevelRing = 40;
constexpr glm::vec2 playerPanel{172, hudHeight}, buildersPanel{200, hudHeight}, nodesPanel{110, 40},
    currencyPanel{184, hudHeight}, creditsPanel{156, hudHeight}, shieldPanelSize{180, 36};
constexpr float boxSize = 22;
constexpr int builderSlots = 5;
constexpr glm::vec2 bottomButton{96, 80};
constexpr glm::vec2 shopWindow{1060, 540}, infoWindow{760, 520}, smallWindow{620, 430};
// A shop item: the card, the lift it takes when selected and the buy button it bares then.
constexpr float shopItemWidth = 158, shopItemGap = 8, shopCardHeight = 330, shopIconSide = 132, shopBuyHeight = 64,
                shopItemHeight = shopCardHeight + 90, shopLiftSeconds = 0.25f;
constexpr float statRowWidth = 420;
constexpr float rankMedal = 96;
constexpr int statRows = 4;
constexpr glm::vec2 previewFrame{260, 260};
constexpr glm::vec3 previewPlace{0, -1000, 0};
constexpr float previewCameraHeight = 3, previewCameraDistance = 8;
// The types' preview values of the field of view: the camera's view widens as its viewport narrows, to about 50
// degrees through the frame on a 720-line screen; the Core's tall tower takes a wider one.
constexpr float previewTypeFov = 26, previewCoreFov = 32;
// The orbit camera looks down at a low slant from far away through a long lens, so the models show their sides,
// the far nodes stand nearly as large as the near ones and the network fills the screen; it comes back to its
// highest pitch whenever it frames the network.
constexpr OrbitCameraSettings orbitCamera{
    .verticalRotLimits = {15, 29}, .zoomLimits = {25, 100}, .pitch = 29, .distance = 150, .fieldOfView = 20};
// At that slant the network's depth stands foreshortened to half on the screen, so framing it needs less room
// than its full depth.
constexpr float resetZoomMultiplier = 0.95f;
// The nodes stand larger than the layout's spacing alone would make them, so their models and level labels read
// at the distance that frames the whole network.
constexpr float nodeScale = 2.0f;
// The level label stands on the front edge of each node's plinth, turned to the camera, clear of the firewall's
// figures further out; in node units.
constexpr glm::vec3 levelLabelPlace{0, 0.1f, -1.45f};
constexpr float levelLabelPixels = 28, levelLabelScale = 0.024f;
// The layout lays the network flat on the ground, where the default pull to the plane leaves a loose ball of
// nodes above and below it, and lets a node cross the network in a few seconds, so that a network arriving in
// the server's arrangement settles soon after it is shown and a dragged node keeps up with the finger.
constexpr float layoutFlatness = 4, layoutNodeSpeed = 8;

// The content area of a window of the given size: under the title, inset by the large spacing.
constexpr glm::vec2 windowContent(glm::vec2 size) {
    return {size.x - 2 * Space::kLarge, size.y - 96 - Space::kLarge};
}
void place(SceneObject& o, float x, float y) {
    o.setLocalPosition({x, y, 0});
}
Label& termLabel(SceneObject& parent, const std::string& name, const std::string& term, TextRole role) {
    Label& l = label(parent, name, "", role);
    l.object().addComponent<LocalizeUILabel>().term = term;
    return l;
}
// A panel held at a corner of the screen, its widget's pivot on the corner.
PanelPart cornerPanel(SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size, float x,
                      float y = 0) {
    Widget& a = area(parent, name + "Area", anchor, size, {Space::kMargin + x, Space::kMargin + y});
    return panel(a.object(), name, size);
}
void onClick(Button* button, std::function<void()> action) {
    if (button) button->clicked().connectForever(std::move(action));
}
// The delegate button takes the clicks of the button on its object.
Ngui_Universal_DelegateButton& delegateButton(ButtonPart& b) {
    return sounding(b.object->addComponent<Ngui_Universal_DelegateButton>(), b.kind());
}
// A window under the shell's window layer, closed by its own button.
WindowPart adminWindow(SceneObject& windows, const std::string& name, const std::string& titleTerm, glm::vec2 size) {
    WindowPart w = window(windows, name, "", size);
    w.title->object().addComponent<LocalizeUILabel>().term = titleTerm;
    w.close.button->object().addComponent<Ngui_HideActiveWindow>();
    return w;
}

// One currency counter: amount, limit, bar and the fill button.
struct Counter {
    Label* amount = nullptr;
    Label* max = nullptr;
    ProgressBar* bar = nullptr;
    SceneObject* area = nullptr;
};
Counter currencyCounter(SceneObject& hud, const std::string& name, const std::string& iconName, glm::vec4 color,
                        float x, int currency, bool withMax) {
    PanelPart p = cornerPanel(hud, name, {1, 1}, withMax ? currencyPanel : creditsPanel, x);
    Counter c;
    c.area = p.object->parent();
    Label& glyph = icon(*p.object, "Icon", iconName, Type::kIcon, color);
    place(glyph.object(), -(withMax ? currencyPanel.x : creditsPanel.x) / 2 + 28, 0);
    // B-coins: a hexagon with a dark B, as everywhere else they are counted.
    if (iconName == "hexagon") label(glyph.object(), "B", "B", TextRole::Caption).setColor(Palette::kVoid);
    const float panelWidth = withMax ? currencyPanel.x : creditsPanel.x;
    const float textLeft = -panelWidth / 2 + 48;
    // The figures end a little short of the fill button at the right (its 40 wide at 30 from the edge).
    const float textWidth = panelWidth / 2 - 30 - 20 - Space::kSmall / 2 - textLeft;
    c.amount = &label(*p.object, "Amount", "0", TextRole::Value);
    c.amount->setPivot({0, 0.5f});
    c.amount->setFontSize(Type::kButton);
    fitWidth(*c.amount, textWidth);
    place(c.amount->object(), textLeft, withMax ? 10 : 0);
    if (withMax) {
        c.max = &label(*p.object, "Max", "", TextRole::Caption);
        c.max->setColor(Palette::kSoftText);
        c.max->setPivot({0, 0.5f});
        fitWidth(*c.max, textWidth);
        place(c.max->object(), textLeft, -12);
        ProgressBarPart b = progressBar(*p.object, "Bar", currencyPanel.x - 80, color);
        place(*b.object, -10, -26);
        c.bar = b.bar;
    }
    ButtonPart fill = iconButton(*p.object, "Add", "add", "", {40, 40});
    place(*fill.object, (withMax ? currencyPanel.x : creditsPanel.x) / 2 - 30, 0);
    auto& button = fill.object->addComponent<Ngui_Administration_FillCurrencyButton>();
    button.currency = currency;
    Ref<Ngui_Administration_FillCurrencyButton> ref(&button);
    onClick(fill.button, [ref] {
        if (ref) ref->OnClick();
    });
    return c;
}

// The wallet (the currencies at the top right) goes under `wallet`, the rest under `hud`.
void buildHud(SceneObject& hud, SceneObject& wallet, NetAdministrationControls& c) {
    PanelPart player = cornerPanel(hud, "Player", {0, 1}, playerPanel, 0);
    // The level in a ring that fills with the experience towards the next; the name and the reputation, with its
    // medal, beside it.
    SceneObject& level = Engine::createObject("Level", player.object);
    level.addComponent<Widget>();
    place(level, -playerPanel.x / 2 + Space::kMedium + playerLevelRing / 2, 0);
    auto& track = Engine::createObject("Experience", &level).addComponent<Sprite>();
    track.setSprite(SpriteName::kLevelRing);
    track.setSize({playerLevelRing, playerLevelRing});
    track.setColor(Palette::kLine);
    auto& fill = Engine::createObject("Fill", &track.object()).addComponent<Sprite>();
    fill.setSprite(SpriteName::kLevelRing);
    fill.anchorFill(0);
    fill.setColor(Palette::kAccent);
    fill.setFill(Sprite::Fill::Radial);
    auto& xp = track.object().addComponent<ProgressBar>();
    xp.setForeground(&fill);
    c.playerExpBar = &xp;
    c.playerLevelLabel = &label(level, "Value", "1", TextRole::Value);
    const float textLeft = -playerPanel.x / 2 + Space::kMedium + playerLevelRing + Space::kSmall + 2;
    const float textWidth = playerPanel.x / 2 - Space::kSmall - textLeft;
    c.networkNameLabel = &label(*player.object, "Name", "", TextRole::Title);
    c.networkNameLabel->setFontSize(Type::kValue);
    c.networkNameLabel->setPivot({0, 0.5f});
    c.networkNameLabel->setAlign(TextAlign::Left);
    place(c.networkNameLabel->object(), textLeft, 10);
    fitWidth(*c.networkNameLabel, textWidth);
    Label& medal = icon(*player.object, "ReputationIcon", "military_tech", Type::kIconSmall, Palette::kAccentLight);
    place(medal.object(), textLeft + 7, -15);
    c.playerReputationLabel = &label(*player.object, "Reputation", "0", TextRole::Caption);
    c.playerReputationLabel->setColor(Palette::kSoftText);
    c.playerReputationLabel->setPivot({0, 0.5f});
    c.playerReputationLabel->setAlign(TextAlign::Left);
    place(c.playerReputationLabel->object(), textLeft + 18, -15);

    PanelPart builders = cornerPanel(hud, "Builders", {0, 1}, buildersPanel, playerPanel.x + topPanelGap);
    Label& buildersTitle = termLabel(*builders.object, "Title", "administration_builders", TextRole::Caption);
    buildersTitle.setColor(Palette::kSoftText);
    place(buildersTitle.object(), -40, 16);
    for (int i = 0; i < builderSlots; ++i) {
        Sprite& box = Engine::createObject("Box" + std::to_string(i), builders.object).addComponent<Sprite>();
        box.setSprite(c.lockerBuilderSpriteName);
        box.setSize({boxSize, boxSize});
        place(box.object(), -buildersPanel.x / 2 + 26 + static_cast<float>(i) * (boxSize + 6), -8);
        c.buildersIndicators.emplace_back(&box);
    }
    ButtonPart buy = iconButton(*builders.object, "Buy", "add", "", {40, 40});
    place(*buy.object, buildersPanel.x / 2 - 30, 0);
    auto& buyButton = buy.object->addComponent<Ngui_Administration_BuyBuilderButton>();
    // A new builder lights up in its box.
    buyButton.newBuilderEffect = glint("newBuilder", Palette::kAccentLight, boxSize * 2);
    for (auto& box : c.buildersIndicators)
        buyButton.whereToPlaceEffect.emplace_back(&box->object());
    c.buyBuildersButton = &buyButton;
    Ref<Ngui_Administration_BuyBuilderButton> buyRef(&buyButton);
    onClick(buy.button, [buyRef] {
        if (buyRef) buyRef->OnClick();
    });

    PanelPart nodes = cornerPanel(hud, "Nodes", {0, 1}, nodesPanel, 0, hudHeight + topPanelGap);
    Label& nodesTitle = termLabel(*nodes.object, "Title", "administration_nodes", TextRole::Caption);
    nodesTitle.setColor(Palette::kSoftText);
    place(nodesTitle.object(), 0, 16);
    c.numNodesLabel = &label(*nodes.object, "Count", "", TextRole::Value);
    place(c.numNodesLabel->object(), 0, -8);

    Counter credits = currencyCounter(wallet, "Credits", "diamond", Palette::kCredits, 0, 2, false);
    c.currencyCreditsLabel = credits.amount;
    c.creditsPurchasedEffect = glint("creditsPurchased", Palette::kCredits, 72);
    // Its fill button leads into the shop, which rebuild mode keeps closed.
    c.uiToHideInEditMode.emplace_back(credits.area);
    Counter bitcoins =
        currencyCounter(wallet, "Bitcoins", "hexagon", Palette::kBCoins, creditsPanel.x + topPanelGap, 1, true);
    c.currencyBitcoinsLabel = bitcoins.amount;
    c.currencyBitcoinsMaxLabel = bitcoins.max;
    c.currencyBitcoinsPerc = bitcoins.bar;
    Counter gold = currencyCounter(wallet, "Gold", "paid", Palette::kGold,
                                   creditsPanel.x + currencyPanel.x + 2 * topPanelGap, 0, true);
    c.currencyGoldLabel = gold.amount;
    c.currencyGoldMaxLabel = gold.max;
    c.currencyGoldPerc = gold.bar;
    // The counters run to a new amount quickly at first and settle on it.
    c.currencyUIUpdateAnimCurve = Curve({{.time = 0, .value = 0, .outTangent = 2}, {.time = 1, .value = 1}});
    c.currencyUIUpdateDuration = Motion::kCounter;

    PanelPart shieldPanel =
        cornerPanel(hud, "Shield", {0, 1}, shieldPanelSize, nodesPanel.x + topPanelGap, hudHeight + topPanelGap);
    SceneObject& shieldArea = shieldPanel.area->object();
    auto& shield = shieldArea.addComponent<Ngui_Administration_RemainingShieldIndicator>();
    shield.child = shieldPanel.object;
    Label& shieldIcon = icon(*shieldPanel.object, "Icon", "shield", Type::kIconSmall, Palette::kAccentLight);
    place(shieldIcon.object(), -66, 0);
    shield.label = &label(*shieldPanel.object, "Time", "", TextRole::Body);
    place(shield.label->object(), 12, 0);
    c.remainingShieldIndicator = &shield;

    Label& selected = label(hud, "SelectedNode", "", TextRole::Title);
    selected.setColor(Palette::kText);
    selected.setAnchors({0.5f, -300}, {0.5f, 300}, {0, 40}, {0, 80});
    c.selectedNodeLabel = &selected;
}

// Places a callout over its node as its own steps do at the end of a frame.
void settleCallout(SceneObject& callout);

// A selected node's ring menu keeps its discs and their captions on the screen and clear of the head-up display's
// rows: when they would reach under the top row, the bottom row or off a side, the discs turn together about the node
// by the smallest step that brings them all into the free part (or nearest to it), and turn back where they fit. The
// selected node's own callout, which tells what the buttons act on, stays clear before all: the menu rather reaches
// into a row (where the node's name makes way) than covers it. Next come the other nodes, which the player taps
// and reads: among the turns that keep the menu whole on the screen, one that keeps the discs and captions off their
// tap areas and their callouts goes first, and where no turn of the whole ring does, each disc slides along the ring
// into the gaps between the neighbours, keeping its order and clear of the other discs.
class RingMenuKeepsClear : public Component {
public:
    // The rows of the head-up display, in units of the reference height.
    float topRoom = 140, bottomRoom = 96;

protected:
    void start() override {
        if (UiRoot* hud = object().getComponentInParent<UiRoot>()) callouts = hud->object().findChild("Callouts");
        for (SceneObject* disc : object().children())
            if (SceneObject* caption = disc->findChild(disc->name() + "Caption")) {
                const glm::vec3 at = disc->localPosition();
                const float angle = std::atan2(at.x, at.y);
                discs.push_back({disc, caption, angle, angle});
            }
    }

    void lateFrame() override {
        auto* menu = object().getComponent<Widget>();
        UiRoot* root = object().getComponentInParent<UiRoot>();
        if (!menu || !root) return;
        view = {root->scale(), Display::screenSize(), menu->screenRect().center()};
        ownCallout = ownCalloutRect();
        othersSeen();
        // Once no turn does better, the discs stay while the menu rests on its node, or while the pointer is on
        // one: a search run again for every pixel the network drifts would now and then find another turn and move
        // a disc from under the pointer that aimed at it.
        const bool rests = target() == restsOn.get() && shown() == restsWith &&
                           glm::distance(view.centre, restsAt) < restPixels * view.scale;
        if (rests || held()) return;
        std::vector<float> made;
        for (const Disc& d : discs)
            made.push_back(d.angle);
        // As made wherever that fits, so that a menu opened on another node starts from its own order.
        if (overflow(made) <= 0) {
            if (placed() != made) return place(made);
            return rest();
        }
        const float now = overflow(placed());
        if (now <= 0) return rest();
        std::vector<float> best = placed();
        float least = INFINITY;
        for (int step = 0; step <= steps; ++step)
            for (float sign : {1.f, -1.f}) {
                std::vector<float> turned = made;
                for (float& a : turned)
                    a += sign * static_cast<float>(step) * stepAngle;
                const float over = overflow(turned);
                if (over < least - 0.5f) {
                    least = over;
                    best = turned;
                }
            }
        if (least >= coveringAnotherNode) {
            // A disc that slides makes room for the next one, and that one for the one before: a few rounds.
            std::vector<float> slid = best;
            for (int round = 0; round < slideRounds; ++round)
                slid = slide(slid);
            if (const float over = overflow(slid); over < least - 0.5f) {
                least = over;
                best = slid;
            }
        }
        if (least < now - 0.5f) return place(best);
        rest();
    }

private:
    struct Disc {
        Ref<SceneObject> disc, caption;
        float angle;  // as the ring menu made it, radians clockwise from the top
        float placed; // where it stands now
    };
    // The menu as it stands on the screen this frame: the UI's scale, the screen and the ring's middle.
    struct View {
        float scale = 1;
        glm::vec2 screen{0}, centre{0};
    };
    static constexpr float stepAngle = std::numbers::pi_v<float> / 12;
    // Pixels of reach past the rows that covering the callout at all weighs more than.
    static constexpr float coveringTheCallout = 1e4f;
    // What a disc or caption reaching past the rows at all, and one covering another node's tap area or callout,
    // weigh before the pixels they reach over: a disc stays whole on the screen first, clear of the other nodes next.
    static constexpr float leavingTheScreen = 2e3f, coveringAnotherNode = 1e3f;
    static constexpr int steps = 12;
    // How far a disc may slide from its place in the turned ring, and in what steps, radians.
    static constexpr float slideReach = std::numbers::pi_v<float> / 3, slideStep = std::numbers::pi_v<float> / 36;
    static constexpr int slideRounds = 3;
    // How far the ring's middle may move on the screen, pixels of the reference height, before a ring at rest
    // looks again for a better turn.
    static constexpr float restPixels = 24;
    // Room kept between two discs' (and captions') boxes, pixels of the reference height.
    static constexpr float discGap = Space::kSmall;
    // A caption's tag stands this far beyond its disc's middle, as the ring menu places it, and is about this high.
    static constexpr float captionLift = Shape::kRingDisc / 2 + Space::kMedium, captionHeight = 24;
    std::vector<Disc> discs;
    // The node, the discs shown and where the ring's middle stood when no turn did better.
    Ref<SceneObject> restsOn;
    std::vector<bool> restsWith;
    glm::vec2 restsAt{0};
    Ref<SceneObject> callouts;
    std::optional<Rect> ownCallout;
    View view;
    // The other nodes' tap areas (centre and radius, pixels) and callouts, as they stand this frame.
    std::vector<std::pair<glm::vec2, float>> otherNodes;
    std::vector<Rect> otherCallouts;

    SceneObject* target() const {
        const auto* follow = object().getComponent<FollowTarget>();
        return follow ? follow->target() : nullptr;
    }

    void rest() {
        restsOn = Ref<SceneObject>(target());
        restsWith = shown();
        restsAt = view.centre;
    }

    std::vector<bool> shown() const {
        std::vector<bool> out;
        for (const Disc& d : discs)
            out.push_back(d.disc && d.disc->activeSelf());
        return out;
    }

    // A disc under the pointer (aimed at or pressed) holds the ring still: a tap lands where it was aimed.
    bool held() const {
        for (const Disc& d : discs)
            if (const SceneObject* disc = d.disc.get(); disc && disc->activeInHierarchy())
                if (const auto* b = disc->getComponent<Button>())
                    if (b->state() == Button::State::Hover || b->state() == Button::State::Pressed) return true;
        return false;
    }

    std::vector<float> placed() const {
        std::vector<float> out;
        for (const Disc& d : discs)
            out.push_back(d.placed);
        return out;
    }

    void othersSeen() {
        otherNodes.clear();
        otherCallouts.clear();
        const auto* follow = object().getComponent<FollowTarget>();
        const SceneObject* selected = follow ? follow->target() : nullptr;
        for (const Ref<NetNode>& n : NetNodeManager::allNodes)
            if (n && &n->object() != selected)
                if (const auto area = NetNodeManager::SeenTapArea(*n))
                    otherNodes.emplace_back(glm::vec2(area->centre), area->radius);
        if (!callouts) return;
        for (SceneObject* callout : callouts->children()) {
            const auto* w = callout->getComponent<Widget>();
            const auto* f = callout->getComponent<FollowTarget>();
            if (w && f && f->target() != selected && Ui::isVisible(*w)) otherCallouts.push_back(w->screenRect());
        }
    }

    // Where the selected node's callout stands on the screen, if it shows one.
    std::optional<Rect> ownCalloutRect() const {
        const auto* follow = object().getComponent<FollowTarget>();
        const SceneObject* selected = follow ? follow->target() : nullptr;
        if (!selected || !callouts) return std::nullopt;
        for (SceneObject* callout : callouts->children()) {
            const auto* w = callout->getComponent<Widget>();
            auto* f = callout->getComponent<FollowTarget>();
            if (!w || !f || f->target() != selected || !Ui::isVisible(*w)) continue;
            // Where the node is now, not where it stood at the last frame; a caption may touch the rim.
            f->follow();
            settleCallout(*callout);
            const Rect r = w->screenRect();
            const float rim = Space::kSmall * object().getComponentInParent<UiRoot>()->scale();
            return Rect{r.x + rim, r.y + rim, r.w - 2 * rim, r.h - 2 * rim};
        }
        return std::nullopt;
    }

    // The boxes of a disc and of its caption on the screen at an angle.
    std::pair<Rect, Rect> boxes(const Disc& d, float a) const {
        const glm::vec2 at = view.centre + glm::vec2(std::sin(a), std::cos(a)) * (Shape::kRingRadius * view.scale);
        const float half = Shape::kRingDisc / 2 * view.scale;
        const Widget* tag = d.caption ? d.caption->getComponent<Widget>() : nullptr;
        const glm::vec2 tagHalf = glm::vec2(tag ? tag->size().x : Shape::kRingDisc, captionHeight) * (view.scale / 2);
        const glm::vec2 tagAt = at + glm::vec2(0, (std::cos(a) >= 0 ? 1.f : -1.f) * captionLift * view.scale);
        return {Rect{at.x - half, at.y - half, 2 * half, 2 * half}, Rect::fromMinMax(tagAt - tagHalf, tagAt + tagHalf)};
    }

    // How far a disc and its caption reach past the free part of the screen, in pixels, and what they cover.
    float discOverflow(const Disc& d, float a) const {
        const float left = Space::kMargin * view.scale, right = view.screen.x - left;
        const float bottom = bottomRoom * view.scale, top = view.screen.y - topRoom * view.scale;
        float over = 0;
        auto [disc, caption] = boxes(d, a);
        for (const Rect& box : {disc, caption}) {
            const float out = std::max(0.f, left - box.x) + std::max(0.f, box.max().x - right) +
                              std::max(0.f, bottom - box.y) + std::max(0.f, box.max().y - top);
            if (out > 0) over += leavingTheScreen + out;
            if (ownCallout) {
                const Rect covered = ownCallout->intersect(box);
                if (!covered.empty()) over += coveringTheCallout + covered.w + covered.h;
            }
            for (const auto& [at, radius] : otherNodes) {
                const glm::vec2 nearest = glm::clamp(at, box.min(), box.max());
                const float into = radius - glm::distance(nearest, at);
                if (into > 0) over += coveringAnotherNode + into;
            }
            for (const Rect& callout : otherCallouts)
                if (const Rect covered = callout.intersect(box); !covered.empty())
                    over += coveringAnotherNode + covered.w + covered.h;
        }
        return over;
    }

    float overflow(const std::vector<float>& angles) const {
        float over = 0;
        for (size_t i = 0; i < discs.size(); ++i)
            if (SceneObject* disc = discs[i].disc.get(); disc && disc->activeSelf())
                over += discOverflow(discs[i], angles[i]);
        return over;
    }

    // Whether two discs' boxes (with their captions) stand clear of each other.
    bool apart(const Disc& a, float angleA, const Disc& b, float angleB) const {
        const auto [discA, captionA] = boxes(a, angleA);
        const auto [discB, captionB] = boxes(b, angleB);
        const float gap = discGap * view.scale;
        auto grown = [gap](Rect r) { return Rect{r.x - gap, r.y - gap, r.w + 2 * gap, r.h + 2 * gap}; };
        for (const Rect& p : {discA, captionA})
            for (const Rect& q : {discB, captionB})
                if (!grown(p).intersect(q).empty()) return false;
        return true;
    }

    // Each shown disc in turn moves along the ring, within its reach, to where it covers least, clear of the discs
    // already placed and without passing its neighbours in the ring's order.
    std::vector<float> slide(std::vector<float> angles) const {
        std::vector<size_t> shown;
        for (size_t i = 0; i < discs.size(); ++i)
            if (SceneObject* disc = discs[i].disc.get(); disc && disc->activeSelf()) shown.push_back(i);
        std::ranges::sort(shown, {}, [&](size_t i) { return angles[i]; });
        const auto slides = static_cast<int>(slideReach / slideStep);
        for (size_t k = 0; k < shown.size(); ++k) {
            const size_t i = shown[k];
            const float home = angles[i];
            // Between the discs before and after it in the ring's order.
            const float low = k > 0 ? angles[shown[k - 1]] : -INFINITY;
            const float high = k + 1 < shown.size() ? angles[shown[k + 1]] : INFINITY;
            float best = home, least = INFINITY;
            for (int step = 0; step <= slides; ++step)
                for (float sign : {1.f, -1.f}) {
                    const float a = home + sign * static_cast<float>(step) * slideStep;
                    if (a <= low || a >= high) continue;
                    bool clear = true;
                    for (size_t j : shown)
                        if (j != i && !apart(discs[i], a, discs[j], angles[j])) clear = false;
                    if (!clear) continue;
                    const float over = discOverflow(discs[i], a);
                    if (over < least - 0.5f) {
                        least = over;
                        best = a;
                    }
                }
            angles[i] = best;
        }
        return angles;
    }

    void place(const std::vector<float>& angles) {
        for (size_t i = 0; i < discs.size(); ++i) {
            Disc& d = discs[i];
            d.placed = angles[i];
            SceneObject* disc = d.disc.get();
            if (!disc) continue;
            const float a = d.placed;
            const glm::vec2 at = glm::vec2(std::sin(a), std::cos(a)) * Shape::kRingRadius;
            disc->setLocalPosition({at.x, at.y, disc->localPosition().z});
            // Captions above their discs in the upper half, below them in the lower.
            if (SceneObject* caption = d.caption.get())
                caption->setLocalPosition({0, (std::cos(a) >= 0 ? 1.f : -1.f) * captionLift, 0});
        }
    }
};

// In the finish disc (68 across) the icon rises and the price sits beneath it, within the disc's rim.
constexpr float ringPriceIconLift = 10, ringPriceY = -15, ringPriceWidth = 48;

void buildNodeMenu(SceneObject& hud, NetAdministrationControls& c) {
    RingMenuPart ring =
        ringMenu(hud, "NodeMenu",
                 {{"Info", "info", ML::Text("administration_menuInfo"), false, true, -60},
                  {"Upgrade", "keyboard_double_arrow_up", ML::Text("administration_menuUpgrade"), true, true, 60},
                  {"Special", "hub", ML::Text("administration_menuSpecial"), false, true, 120},
                  {"Remove", "delete", ML::Text("administration_menuRemove"), false, true, -120},
                  {"Finish", "bolt", ML::Text("administration_menuFinish"), false, true, 180}});
    // A caption goes with its disc when the disc hides.
    for (size_t i = 0; i < ring.discs.size(); ++i)
        ring.captions[i]->object().parent()->setParent(ring.discs[i].object, true);
    auto& menu = ring.object->addComponent<Ngui_Administration_NodeMenu>();
    ring.object->addComponent<FollowTarget>();
    ring.object->addComponent<RingMenuKeepsClear>();
    menu.mainMenu = ring.object;
    auto add = [&](size_t i, auto& button) {
        Ngui_Administration_NodeMenuButton* b = &button;
        menu.nodeMenuButtons.emplace_back(b);
        Ref<Ngui_Administration_NodeMenuButton> ref(b);
        onClick(ring.discs[i].button, [ref] {
            if (ref) ref->Clicked();
        });
    };
    add(0, ring.discs[0].object->addComponent<Ngui_Administration_NodeMenu_NodeInfoButton>());
    add(1, ring.discs[1].object->addComponent<Ngui_Administration_NodeMenu_UpgradeNodeButton>());
    auto& special = ring.discs[2].object->addComponent<Ngui_Administration_NodeMenu_SpecialNodeButton>();
    special.sprite = ring.discs[2].face;
    special.iconLabel = ring.discs[2].icon;
    special.captionLabel = ring.captions[2];
    add(2, special);
    auto& remove = ring.discs[3].object->addComponent<Ngui_Administration_NodeMenu_RemoveNodeButton>();
    remove.sprite = ring.discs[3].face;
    remove.iconLabel = ring.discs[3].icon;
    remove.captionLabel = ring.captions[3];
    add(3, remove);
    // The finish price stands in the disc under its icon, clear of the caption beneath the disc, in the
    // credits' colour.
    ButtonPart& finishDisc = ring.discs[4];
    auto& finish = finishDisc.object->addComponent<Ngui_Administration_NodeMenu_FinishBuildingButton>();
    if (finishDisc.icon) place(finishDisc.icon->object(), 0, ringPriceIconLift);
    finish.priceLabel = &label(finishDisc.face->object(), "Price", "", TextRole::Caption);
    finish.priceLabel->setColor(Palette::kCredits);
    place(finish.priceLabel->object(), 0, ringPriceY);
    fitWidth(*finish.priceLabel, ringPriceWidth);
    add(4, finish);
    ring.object->setActive(false);
    c.nodeMenu = &menu;
}

// The callouts over nodes: a build's remaining time, progress and builders, and what a Farm or Mine holds. They
// stand in a layer under the rest of the HUD and follow their node; a tap on one acts on it.
constexpr glm::vec2 buildCallout{150, 56};
constexpr glm::vec2 productionCallout{112, 44};
constexpr float calloutLift = 84; // clear of the tallest models at the framing distance
// A build's callout stands over the top of its node's cage, at any distance: its point is where the far edge of
// the cage's top ring is seen from the camera's steepest slant, raised in the world over the node; the callout's
// foot stands a small gap above it on the screen.
glm::vec3 buildCalloutPoint() {
    const float farEdge = NodeLooks::kBuildingCageRadius * std::tan(glm::radians(orbitCamera.verticalRotLimits.y));
    return {0, (NodeLooks::kBuildingCageTop + farEdge) * nodeScale, 0};
}
constexpr float buildCalloutLift = buildCallout.y / 2 + Space::kSmall;

// A model taller than the cage (the Core's and the Evolver's at their high levels) takes the build's callout higher:
// to where the highest of the node's parts is seen from the camera's steepest slant, a part standing farther out
// from the node's axis seen higher.
class CalloutOverTheModel : public Component {
protected:
    void lateFrame() override {
        auto* follow = object().getComponent<FollowTarget>();
        SceneObject* node = follow ? follow->target() : nullptr;
        if (!node) return;
        const float slant = std::tan(glm::radians(orbitCamera.verticalRotLimits.y));
        const glm::vec3 at = node->position();
        float top = buildCalloutPoint().y;
        node->getComponentsInChildren(renderers_);
        for (const MeshRenderer* r : renderers_) {
            if (!r->object().activeInHierarchy()) continue;
            const Bounds b = r->worldBounds();
            const glm::vec3 out = glm::max(glm::abs(b.min() - at), glm::abs(b.max() - at));
            top = std::max(top, b.max().y - at.y + std::max(out.x, out.z) * slant);
        }
        follow->setWorldOffset({0, top, 0});
    }

private:
    std::vector<MeshRenderer*> renderers_;
};

// The room that the HUD leaves the callouts at the top of the screen: under its top row and the shade beneath it,
// and under the plates shown below that row (the network's count, a running shield, an offer's countdown) where a
// callout stands beside them; in root units.
class RoomUnderTheTopRow {
public:
    explicit RoomUnderTheTopRow(const UiRoot& root)
        : top_(root.safeRect().max().y - kTopRow) {
        for (const char* name : kPlates) {
            // An area shows its plate while the plate in it is shown (a shield's hides when none runs).
            const SceneObject* area = root.object().findChild(name);
            const Widget* p = area && area->activeInHierarchy() ? area->getComponent<Widget>() : nullptr;
            if (p && std::any_of(area->children().begin(), area->children().end(),
                                 [](const SceneObject* o) { return o->activeSelf(); }))
                plates_.push_back(p->rect());
        }
    }
    // The highest that the top of a callout standing at `r` may reach.
    float ceiling(const Rect& r) const {
        float top = top_;
        for (const Rect& b : plates_)
            if (b.min().x < r.max().x && r.min().x < b.max().x) top = std::min(top, b.min().y - Space::kSmall);
        return top;
    }

private:
    static constexpr float kTopRow = Space::kMargin + hudHeight + Space::kSmall;
    static constexpr const char* kPlates[] = {"NodesArea", "ShieldArea", "SpecialOfferArea"};
    float top_;
    std::vector<Rect> plates_;
};

// The part of the screen that the view shows beside a panel standing over it at one side (the chat's), in root
// units: a callout stands there whole or not at all.
Rect viewBesideThePanels(const UiRoot& root) {
    static constexpr const char* kPanels[] = {"ChatPanel"};
    Rect view = root.safeRect();
    for (const char* name : kPanels) {
        const SceneObject* o = root.object().findChild(name);
        const Widget* panel = o && o->activeInHierarchy() ? o->getComponent<Widget>() : nullptr;
        if (!panel) continue;
        const Rect p = panel->rect();
        if (p.center().x < view.center().x)
            view = Rect::fromMinMax({std::max(view.min().x, p.max().x), view.min().y}, view.max());
        else
            view = Rect::fromMinMax(view.min(), {std::min(view.max().x, p.min().x), view.max().y});
    }
    return view;
}

// A callout of a node high on the screen stays in the room under the top row, where it can be read, even if it
// comes down over its node; it runs after the callout's FollowTarget.
class CalloutStaysUnderTheTopRow : public Component {
public:
    void settle() {
        auto* w = object().getComponent<Widget>();
        const UiRoot* root = w ? w->root() : nullptr;
        if (!root) return;
        const Rect r = w->rect();
        const float over = r.max().y - RoomUnderTheTopRow(*root).ceiling(r);
        if (over <= 0) return;
        glm::vec3 p = object().position();
        object().setPosition({p.x, p.y - over, p.z});
    }

protected:
    void lateFrame() override { settle(); }
};

// A callout keeps clear of what the player reads and taps on the nodes, its own among them: their level plates and
// tap areas, a plate weighing more. Where it stands over one, it lifts, steps sideways or down, or comes down under
// its node, by as little as clears them, within the view beside a panel and the room under the top row and out of an
// open menu's ring; failing that it takes the place that covers least. It keeps the place it took, beside where it
// follows its node, until that place covers something again or leaves the view, so that it does not hop from frame to
// frame; one that cannot stand whole in the view within its reach (its node lies beyond the view's edge) hides. It
// runs after the callout's other placement steps.
class CalloutKeepsClearOfTheNodes : public Component {
public:
    void settle() {
        auto* w = object().getComponent<Widget>();
        const auto* follow = object().getComponent<FollowTarget>();
        const UiRoot* root = w ? w->root() : nullptr;
        const SceneObject* own = follow ? follow->target() : nullptr;
        if (!root || !own || !Ui::isVisible(*w)) return;
        const Rect homeRect = w->rect();
        const RoomUnderTheTopRow room(*root);
        const Rect screen = viewBesideThePanels(*root);
        // An open menu turns its discs off the callouts about it: a callout does not step into its ring.
        std::optional<Rect> ring;
        if (const auto* c = NetAdministrationControls::instance; c && c->nodeMenu && c->nodeMenu->mainMenu)
            if (const SceneObject* menu = c->nodeMenu->mainMenu.get(); menu->activeInHierarchy())
                if (const auto* area = menu->getComponent<Widget>()) ring = area->rect();
        KeepClear clear;
        clear.gap = Space::kSmall;
        clear.fits = [&](const Rect& r) {
            const bool home = r.x == homeRect.x && r.y == homeRect.y;
            return r.min().x >= screen.min().x && r.max().x <= screen.max().x && r.min().y >= screen.min().y &&
                   r.max().y <= room.ceiling(r) && (home || !ring || ring->intersect(r).empty());
        };
        clear.room = Rect::fromMinMax(screen.min(), {screen.max().x, room.ceiling(homeRect)});
        // Under its own node, its plate included.
        if (const auto foot = seeTheNodes(*root, *own, clear.inTheWay))
            clear.moreShifts.push_back(*foot - clear.gap - homeRect.max().y);
        shift_ = clear.shift(homeRect, shift_);
        const Rect placed{homeRect.x + shift_.x, homeRect.y + shift_.y, homeRect.w, homeRect.h};
        if (placed.min().x < screen.min().x || placed.max().x > screen.max().x || placed.min().y < screen.min().y ||
            placed.max().y > screen.max().y) {
            w->setShown(false);
            return;
        }
        if (shift_ == glm::vec2(0)) return;
        const glm::vec3 p = object().position();
        object().setPosition({p.x + shift_.x, p.y + shift_.y, p.z});
    }

protected:
    void lateFrame() override { settle(); }

private:
    glm::vec2 shift_{0};

    // A plate, which holds what the player reads in a small space, weighs more than a tap area's edge.
    static constexpr float kPlateWeight = 10;

    // Gathers, in root units, the level plates and the tap areas, each as the square around its circle; gives where
    // the callout's own node ends at the bottom, its plate included.
    static std::optional<float> seeTheNodes(const UiRoot& root, const SceneObject& own,
                                            std::vector<KeepClear::Thing>& inTheWay) {
        std::optional<float> foot;
        auto inRoot = [&](const Rect& pixels) {
            return Rect::fromMinMax(root.screenToUi(pixels.min()), root.screenToUi(pixels.max()));
        };
        for (const Ref<NetNode>& n : NetNodeManager::allNodes) {
            if (!n) continue;
            const auto plate = NodeLooks::SeenLevelPlate(*n);
            if (plate) inTheWay.push_back({inRoot(*plate), kPlateWeight});
            const auto area = NetNodeManager::SeenTapArea(*n);
            if (!area) continue;
            const glm::vec2 at = root.screenToUi(glm::vec2(area->centre));
            const float half = area->radius / root.scale();
            if (&n->object() == &own) foot = std::min(at.y - half, plate ? inRoot(*plate).min().y : INFINITY);
            inTheWay.push_back({Rect{at.x - half, at.y - half, 2 * half, 2 * half}});
        }
        return foot;
    }
};

void settleCallout(SceneObject& callout) {
    if (auto* top = callout.getComponent<CalloutStaysUnderTheTopRow>()) top->settle();
    if (auto* clear = callout.getComponent<CalloutKeepsClearOfTheNodes>()) clear->settle();
}

template <typename T>
T& callout(SceneObject& layer, const std::string& name, glm::vec2 size, PanelPart& body, glm::vec3 worldPoint,
           float lift) {
    SceneObject& o = Engine::createObject(name, &layer);
    o.addComponent<Widget>().setSize(size);
    auto& follow = o.addComponent<FollowTarget>();
    follow.setWorldOffset(worldPoint);
    follow.setUiOffset({0, lift});
    o.addComponent<CalloutStaysUnderTheTopRow>();
    o.addComponent<CalloutKeepsClearOfTheNodes>();
    body = panel(o, "Bckg", size);
    auto& indicator = o.addComponent<T>();
    Ref<T> ref(&indicator);
    body.object->addComponent<Button>().clicked().connectForever([ref] {
        if (ref) ref->OnClick();
    });
    return indicator;
}

Engine::Template buildProgressTemplate(SceneObject& layer) {
    return [layer = Ref<SceneObject>(&layer)](SceneObject*) -> SceneObject& {
        PanelPart body;
        auto& b = callout<Ngui_Administration_BuildProgressIndicator>(*layer, "BuildProgress", buildCallout, body,
                                                                      buildCalloutPoint(), buildCalloutLift);
        b.object().addComponent<CalloutOverTheModel>();
        b.label = &label(*body.object, "Time", "", TextRole::Body);
        place(b.label->object(), 0, 14);
        ProgressBarPart bar = progressBar(*body.object, "Bar", buildCallout.x - 24, Palette::kAccent);
        place(*bar.object, 0, -1);
        b.progressBar = bar.bar;
        for (int i = 0; i < builderSlots; ++i) {
            Sprite& box = Engine::createObject("Box" + std::to_string(i), body.object).addComponent<Sprite>();
            box.setSprite(b.lockerBuilderSpriteName);
            box.setSize({boxSize * 0.7f, boxSize * 0.7f});
            place(box.object(), (static_cast<float>(i) - (builderSlots - 1) / 2.0f) * (boxSize * 0.7f + 4), -15);
            b.buildersIndicators.emplace_back(&box);
        }
        return b.object();
    };
}

Engine::Template productionTemplate(SceneObject& layer, const std::string& iconName, glm::vec4 color) {
    return [layer = Ref<SceneObject>(&layer), iconName, color](SceneObject*) -> SceneObject& {
        PanelPart body;
        auto& p = callout<Ngui_Administration_ProductionIndicator>(*layer, "Production", productionCallout, body,
                                                                   glm::vec3(0), calloutLift);
        Label& glyph = icon(*body.object, "Icon", iconName, Type::kIconSmall, color);
        place(glyph.object(), -productionCallout.x / 2 + 20, 5);
        p.label = &label(*body.object, "Amount", "", TextRole::Body);
        p.label->setPivot({0, 0.5f});
        place(p.label->object(), -productionCallout.x / 2 + 36, 5);
        ProgressBarPart bar = progressBar(*body.object, "Bar", productionCallout.x - 20, color);
        place(*bar.object, 0, -12);
        p.bar = bar.bar;
        p.object().setActive(false);
        return p.object();
    };
}

// The callouts of other nodes near an open node menu fade, so that the menu's captions read clear of them; the
// selected node's own callout stays bright, for it tells what the menu's buttons act on.
class CalloutsMakeWayForTheMenu : public Component {
public:
    explicit CalloutsMakeWayForTheMenu(Ref<SceneObject> menu)
        : menu_(std::move(menu)) {}

protected:
    void lateFrame() override {
        const Widget* ring = menu_ && menu_->activeInHierarchy() ? menu_->getComponent<Widget>() : nullptr;
        const auto* menuFollow = ring ? menu_->getComponent<FollowTarget>() : nullptr;
        const SceneObject* selected = menuFollow ? menuFollow->target() : nullptr;
        for (SceneObject* callout : object().children()) {
            auto* w = callout->getComponent<Widget>();
            if (!w) continue;
            const auto* follow = callout->getComponent<FollowTarget>();
            const bool own = selected && follow && follow->target() == selected;
            w->setAlpha(ring && !own && !w->screenRect().intersect(ring->screenRect()).empty() ? kFaded : 1.f);
        }
    }

private:
    static constexpr float kFaded = 0.2f;
    Ref<SceneObject> menu_;
};

// The selected node's name at the bottom of the screen steps sideways, by as little as it takes, out of the way of
// the menu's buttons and their captions when the menu of a node low on the screen comes down to it; it comes back
// when they leave.
class NameMakesWayForTheMenu : public Component {
public:
    NameMakesWayForTheMenu(Ref<Label> name, Ref<SceneObject> menu)
        : name_(std::move(name))
        , menu_(std::move(menu)) {}

protected:
    void lateFrame() override {
        Label* name = name_.get();
        if (!name) return;
        if (!based_) {
            left_ = name->leftAnchor();
            right_ = name->rightAnchor();
            based_ = true;
        }
        const float shift = menu_ && menu_->activeInHierarchy() ? clearShift(*name) : 0.f;
        if (shift == shift_) return;
        shift_ = shift;
        Anchor left = left_, right = right_;
        left.absolute += shift;
        right.absolute += shift;
        name->setAnchors(left, right, name->bottomAnchor(), name->topAnchor());
    }

private:
    static constexpr float kGap = Space::kSmall;

    // The shift from the name's own place that keeps its text clear of every shown button of the menu and on the
    // screen, in root units; none when no place does.
    float clearShift(const Label& name) const {
        const Rect box = name.rect();
        const float half = name.textSize().x / 2 + kGap;
        const float home = box.center().x - shift_;
        std::vector<Rect> inTheWay;
        for (SceneObject* disc : menu_->children()) {
            if (!disc->activeInHierarchy() || !disc->getComponent<Button>()) continue;
            std::vector<Widget*> parts;
            disc->getComponentsInChildren(parts);
            for (Widget* w : parts)
                if (Ui::isVisible(*w) && w->rect().y < box.max().y + kGap && w->rect().max().y > box.y - kGap)
                    inTheWay.push_back(w->rect());
        }
        const UiRoot* root = name.root();
        const Rect screen = root ? root->safeRect() : Rect{-1e9f, 0, 2e9f, 0};
        auto clear = [&](float x) {
            return x - half >= screen.x && x + half <= screen.max().x &&
                   std::ranges::none_of(inTheWay,
                                        [&](const Rect& r) { return x + half > r.x && x - half < r.max().x; });
        };
        float best = home;
        bool found = clear(home);
        for (const Rect& r : inTheWay)
            for (float x : {r.x - half, r.max().x + half})
                if (clear(x) && (!found || std::abs(x - home) < std::abs(best - home))) {
                    best = x;
                    found = true;
                }
        return found ? best - home : 0.f;
    }

    Ref<Label> name_;
    Ref<SceneObject> menu_;
    Anchor left_, right_; // the name's own place
    bool based_ = false;
    float shift_ = 0;
};

void buildCallouts(SceneObject& hud) {
    SceneObject& layer = Engine::createObject("Callouts", &hud);
    layer.addComponent<Widget>();
    auto& settings = NetNodeSettings::CheckInstance();
    settings.buildProgressIndicator_Inspector = buildProgressTemplate(layer);
    settings.nodeProps_Farm_Inspector->productionIndicator = productionTemplate(layer, "paid", Palette::kGold);
    settings.nodeProps_BitcoinMine_Inspector->productionIndicator =
        productionTemplate(layer, "hexagon", Palette::kBCoins);
}

// The bottom row: the shop, the statistics, and rebuild mode with its own buttons.
void buildActions(SceneObject& hud, NetAdministrationControls& c) {
    Widget& right = area(hud, "Actions", {1, 0}, {2 * bottomButton.x + topPanelGap, bottomButton.y});
    ButtonPart stats =
        iconButton(right.object(), "Stats", "military_tech", ML::Text("administration_stats"), bottomButton);
    place(*stats.object, -bottomButton.x / 2 - topPanelGap / 2, 0);
    stats.button->object().addComponent<Ngui_ShowNguiWindowButton>().window =
        NguiWindowType::Administration_PlayerStats;
    ButtonPart shop = iconButton(right.object(), "Shop", "store", ML::Text("administration_shop"), bottomButton);
    place(*shop.object, bottomButton.x / 2 + topPanelGap / 2, 0);
    shop.button->object().addComponent<Ngui_ShowNguiWindowButton>().window = NguiWindowType::Administration_NodesShop;
    Label& marker = icon(*shop.object, "New", "error", Type::kIconSmall, Palette::kRefused);
    place(marker.object(), bottomButton.x / 2 - 8, bottomButton.y / 2 - 8);
    c.somethingNewInNodesInventoryIndicator = &marker.object();

    // The way out to the world's globe, beside the network's own actions.
    Widget& worldArea = area(hud, "WorldArea", {1, 0}, bottomButton,
                             {Space::kMargin + 3 * (bottomButton.x + topPanelGap), Space::kMargin});
    ButtonPart world =
        iconButton(worldArea.object(), "World", "public", ML::Text("administration_world"), bottomButton);
    world.button->object().addComponent<Ngui_SwitchSceneButton>().targetScene = SceneType::World;
    c.uiToHideInEditMode.emplace_back(&worldArea.object());

    Widget& left = area(hud, "Rebuild", {0, 0}, bottomButton);
    ButtonPart edit = iconButton(left.object(), "Edit", "share", ML::Text("administration_rebuild"), bottomButton);
    c.editModeButton_edit = &delegateButton(edit);
    // Every way into the shop goes away in rebuild mode.
    buildProgramsButton(hud, c, bottomButton, right.size().x + topPanelGap);
    c.uiToHideInEditMode.emplace_back(&right.object());
    c.uiToHideInEditMode.emplace_back(&left.object());
    c.uiToHideInEditMode.emplace_back(c.nguiProgramsButton.get());

    Widget& editing = area(hud, "EditModeButtons", {0.5f, 0}, {3 * 200 + 2 * topPanelGap, Shape::kButtonHeight});
    ButtonPart save = button(editing.object(), "Save", "");
    save.label->object().addComponent<LocalizeUILabel>().term = "administration_rebuildSave";
    place(*save.object, 200 + topPanelGap, 0);
    c.editModeButton_save = &delegateButton(save);
    c.saveButtonBackground = save.face;
    c.saveButtonEnabledBackground = "button_long";
    c.saveButtonDisabledBackground = "button_long_gray";
    ButtonPart cancel = button(editing.object(), "Cancel", "");
    cancel.label->object().addComponent<LocalizeUILabel>().term = "administration_rebuildDiscard";
    c.editModeButton_cancel = &delegateButton(cancel);
    ButtonPart detach = button(editing.object(), "DetachAll", "");
    detach.label->object().addComponent<LocalizeUILabel>().term = "administration_rebuildDetachAll";
    place(*detach.object, -200 - topPanelGap, 0);
    c.editModeButton_disconnectAll = &delegateButton(detach);
    c.inEditModeButtons = &editing.object();
}

// A shop item: a card with the name, picture, description, build time and count and, under a line, the price;
// the card rests low in the item, and lifts when selected to bare the buy button beneath it. Shields show their
// cooldown alone in the time row; nodes show the build time beside their count.
Engine::Template shopItemTemplate(bool timeAlone = false) {
    return [timeAlone](SceneObject* parent) -> SceneObject& {
        SceneObject& o = Engine::createObject("Item", parent);
        o.addComponent<Widget>().setSize({shopItemWidth, shopItemHeight});
        auto& item = o.addComponent<Ngui_Administration_NodesShopItem>();
        // The card rises quickly and settles; the buy button fades in with it.
        item.selectionAnimationCurve = Curve({{0, 0, 0, 6}, {shopLiftSeconds, 1, 0, 0}});
        PanelPart body = panel(o, "Bckg", {shopItemWidth, shopCardHeight});
        item.itemBody = body.object;
        place(*body.object, 0, shopItemHeight / 2 - Ngui_Administration_NodesShopItem::kLift - shopCardHeight / 2);
        const float top = shopCardHeight / 2;
        item.nameLabel = &label(*body.object, "Name", "", TextRole::Button);
        place(item.nameLabel->object(), 0, top - 28);
        fitWidth(*item.nameLabel, shopItemWidth - 2 * Space::kSmall);
        // The node's picture (or the pack's, shield's or skin's icon); what cannot be had leaves its wire picture
        // on a card of outline alone.
        const float iconY = top - 50 - shopIconSide / 2;
        Sprite& outline = Engine::createObject("Outline", body.object).addComponent<Sprite>();
        outline.setSize({shopIconSide, shopIconSide});
        place(outline.object(), 0, iconY);
        outline.object().setActive(false);
        Sprite& iconSprite = Engine::createObject("Icon", body.object).addComponent<Sprite>();
        iconSprite.setSize({shopIconSide, shopIconSide});
        place(iconSprite.object(), 0, iconY);
        item.iconSprite = &iconSprite;
        const float bottom = -shopCardHeight / 2;
        item.descriptionLabel = &label(*body.object, "Description", "", TextRole::Caption);
        item.descriptionLabel->setColor(Palette::kSoftText);
        item.descriptionLabel->setOverflow(Label::Overflow::Clamp);
        item.descriptionLabel->setMaxLines(3);
        // Three lines of it stay clear of the picture's keel above and of the time row below.
        item.descriptionLabel->setSize({shopItemWidth - 2 * Space::kSmall, 58});
        place(item.descriptionLabel->object(), 0, bottom + 121);
        item.timeLabel = &label(*body.object, "Time", "", TextRole::Caption);
        item.timeLabel->setColor(Palette::kSoftText);
        place(item.timeLabel->object(), timeAlone ? 0 : -36, bottom + 80);
        item.numInstancesAvailableLabel = &label(*body.object, "Count", "", TextRole::Caption);
        place(item.numInstancesAvailableLabel->object(), 48, bottom + 80);
        Sprite& rule = Engine::createObject("Rule", body.object).addComponent<Sprite>();
        rule.setSprite(SpriteName::kWhite);
        rule.setColor(Palette::kLine);
        rule.setSize({shopItemWidth - 2 * Space::kMedium, 1.5f});
        place(rule.object(), 0, bottom + 60);
        item.priceBlockerLabel = &label(*body.object, "Price", "", TextRole::Button);
        item.priceBlockerLabel->setOverflow(Label::Overflow::Clamp);
        item.priceBlockerLabel->setMaxLines(2);
        item.priceBlockerLabel->setSize({shopItemWidth - 2 * Space::kSmall, 48});
        place(item.priceBlockerLabel->object(), 0, bottom + 30);
        // A price reads in the display face; a reason it cannot be bought, in the body's.
        item.availabilityShown = [body, outline = Ref<Sprite>(&outline), name = item.nameLabel,
                                  price = item.priceBlockerLabel](const std::string& sprite, bool available,
                                                                  bool priced) mutable {
            setWireOutline(body, !available);
            const std::string wire = NodeIcons::WireSpriteName(sprite);
            const bool drawn = !available && Sprites::has(wire);
            if (outline) {
                if (drawn) outline->setSprite(wire);
                outline->object().setActive(drawn);
            }
            if (name) name->setColor(available ? Palette::kText : Palette::kSoftText);
            if (price) {
                price->setFace(priced ? Type::kDisplayFace : Type::kBodyFace);
                price->setFontSize(priced ? Type::kButton : Type::kBody);
            }
        };
        auto& clickable = body.object->addComponent<Button>();
        Ref<Ngui_Administration_NodesShopItem> ref(&item);
        onClick(&clickable, [ref] {
            if (!ref) return;
            const SceneType scene = SceneInfo::GetSceneType();
            if (scene == SceneType::MissionEditor_Administration || scene == SceneType::Trailer)
                ref->ConfirmButtonDelegate();
            else
                ref->ToggleSelection();
        });
        // The scene is built again when the language changes, so the button takes its text once.
        ButtonPart buy = button(o, "Buy", ML::Text("administration_shopBuy"), ButtonKind::Primary,
                                {shopItemWidth - Space::kMedium, shopBuyHeight}, "construction");
        // Its lip hangs under it, inside the list's clip.
        place(*buy.object, 0, -shopItemHeight / 2 + shopBuyHeight / 2 + Space::kSmall);
        onClick(buy.button, [ref] {
            if (ref) ref->ConfirmButtonDelegate();
        });
        item.buyButton = buy.object;
        buy.object->setActive(false);
        return o;
    };
}

// Lays a button's icon and text out again when something else writes its text.
class ButtonFollowsItsText : public Component {
public:
    explicit ButtonFollowsItsText(ButtonPart part)
        : part_(part) {}

protected:
    void lateFrame() override {
        if (!part_.label || part_.label->text() == shown_) return;
        shown_ = part_.label->text();
        part_.setText(shown_);
    }

private:
    ButtonPart part_;
    std::string shown_;
};

// Scales a window down where the screen is narrower than the window and its margins (a 4:3 tablet).
class FitWidthToScreen : public Component {
public:
    explicit FitWidthToScreen(float width)
        : width_(width) {}

protected:
    void onEnable() override { fit(); }
    void lateFrame() override { fit(); }

private:
    void fit() {
        auto* area = object().getComponent<Widget>();
        UiRoot* root = area ? area->root() : nullptr;
        if (!root) return;
        const float s = std::min(1.f, (root->safeRect().w - 2 * Space::kMargin) / width_);
        if (object().localScale().x != s) object().setLocalScale({s, s, 1});
    }
    float width_;
};

void buildShop(SceneObject& windows, NetAdministrationControls& c) {
    WindowPart w = adminWindow(windows, "NodesShop", "administration_shopTitle", shopWindow);
    w.object->addComponent<FitWidthToScreen>(shopWindow.x);
    auto& shop = w.object->addComponent<Ngui_Administration_NodesShopWindow>();
    // The scene lists the Connection and the AI nodes beside the default tabs.
    shop.businessTabNodes = {NetNodeType::Connection, NetNodeType::Farm, NetNodeType::Database,
                             NetNodeType::BitcoinMine, NetNodeType::BitcoinMixer};
    shop.securityTabNodes = {NetNodeType::SecurityUnit1, NetNodeType::SecurityUnit4, NetNodeType::SecurityUnit2,
                             NetNodeType::SecurityUnit3, NetNodeType::CodeGate,      NetNodeType::Scanner,
                             NetNodeType::AIOffensive,   NetNodeType::AIDefensive,   NetNodeType::AIStealth};
    // The tabs, in the title's row between the title and the close button: the shop marks the active one with
    // its own sprites.
    SceneObject& tabs = Engine::createObject("Tabs", w.content);
    tabs.addComponent<Widget>();
    place(tabs, 45, shopWindow.y / 2 - 12);
    const char* tabTerms[] = {"administration_shopBusiness", "administration_shopSecurity",
                              "administration_shopHacking", "administration_shopBlackMarket"};
    const char* tabIcons[] = {"dns", "shield", "code", "diamond"};
    shop.activeBackground = SpriteName::kButtonPrimary;
    shop.inactiveBackground = SpriteName::kButton;
    Ref<Ngui_Administration_NodesShopWindow> ref(&shop);
    constexpr float tabWidth = 186;
    std::vector<ButtonPart> tabParts;
    for (int i = 0; i < 4; ++i) {
        const std::string text = ML::Text(tabTerms[i]);
        ButtonPart tab = button(tabs, text, text, ButtonKind::Normal, {tabWidth, Shape::kButtonHeight}, tabIcons[i]);
        place(*tab.object, (static_cast<float>(i) - 1.5f) * (tabWidth + Space::kSmall), 0);
        shop.tabSprites.emplace_back(tab.face);
        onClick(tab.button, [ref, i] {
            if (ref) ref->ShowTab(static_cast<Ngui_Administration_NodesShopWindow::NodesShopTab>(i));
        });
        tabParts.push_back(tab);
    }
    followTabFaces(tabs, std::move(tabParts), shop.activeBackground);
    auto& view = Engine::createObject("Items", w.content).addComponent<ScrollView>();
    // The items fill the content under the tabs; each holds its own lift and buy button.
    const glm::vec2 listSize{windowContent(shopWindow).x, shopItemHeight};
    view.setSize(listSize);
    view.setMovement(ScrollView::Movement::Horizontal);
    // A tab of few cards shows them in the middle.
    view.setCentreShortContent(true);
    // A drag that starts in the gap between two cards moves the strip as well.
    view.setRaycastTarget(true);
    place(view.object(), 0, 0);
    SceneObject& items = Engine::createObject("List", &view.object());
    items.addComponent<Widget>();
    place(items, -listSize.x / 2 + shopItemWidth / 2, 0);
    shop.itemsParent = &items;
    shop.inventoryScrollView = &view;
    scrollHints(view);
    shop.itemsSpacing = shopItemWidth + shopItemGap;
    shop.itemTemplate = shopItemTemplate();
    shop.shieldTemplate = shopItemTemplate(true);
    shop.skinTemplate = shopItemTemplate();
    w.object->setActive(false);
    c.nodesShopWindow_inspector = &shop;
}

template <class W>
W& nodeWindow(SceneObject& windows, const std::string& name, const std::string& title, SceneObject*& content) {
    WindowPart w = adminWindow(windows, name, title, infoWindow);
    content = w.content;
    auto& win = w.object->addComponent<W>();
    win.nodeNameLabel = &label(*w.content, "NodeName", "", TextRole::Title);
    place(win.nodeNameLabel->object(), -infoWindow.x / 4, infoWindow.y / 2 - 110);
    win.levelNumLabel = &label(*w.content, "Level", "", TextRole::Value);
    place(win.levelNumLabel->object(), infoWindow.x / 2 - 90, infoWindow.y / 2 - 110);
    Label& levelName = termLabel(*w.content, "LevelName", "administration_statsLevel", TextRole::Caption);
    levelName.setColor(Palette::kSoftText);
    levelName.setPivot({1, 0.5f});
    place(levelName.object(), infoWindow.x / 2 - 110, infoWindow.y / 2 - 110);
    for (int i = 0; i < statRows; ++i) {
        StatRowPart row = statRow(*w.content, "Stat" + std::to_string(i), "", "", "", "", statRowWidth);
        place(*row.object, -infoWindow.x / 2 + statRowWidth / 2 + 30, 60 - static_cast<float>(i) * 44);
        auto& stat = row.object->addComponent<Ngui_Administration_InfoItem_Stat>();
        stat.showIcon = [icon = Ref<Label>(row.icon)](const std::string& name) {
            if (icon) showStatIcon(*icon, name);
        };
        stat.statName = row.name;
        stat.statValue = row.value;
        stat.upgrade = row.gain;
        stat.gainColor = Palette::kAttackerLight;
        stat.lossColor = Palette::kDefenderLight;
        win.stats.emplace_back(&stat);
    }
    // The preview frame on the window; the copy and its camera stand far below the network.
    Widget& frame = Engine::createObject("PreviewFrame", w.content).addComponent<Widget>();
    frame.setSize(previewFrame);
    frame.object().setLocalPosition({infoWindow.x / 4 + 20, 0, 0});
    win.nodePreviewFrame = &frame;
    SceneObject& pivot = Engine::createObject(name + "Preview");
    pivot.setPosition(previewPlace);
    auto& camera = Engine::createObject("PreviewCamera", &pivot).addComponent<Camera>();
    camera.object().setLocalPosition({0, previewCameraHeight, -previewCameraDistance});
    camera.object().lookAt(previewPlace);
    camera.setOverlay(true);
    camera.setClearFlags(CameraClear::Depth);
    camera.setCullingMask(Layers::bit(Layers::kNodePreview));
    camera.setEnabled(false);
    win.nodePreviewCameraPivot = &pivot;
    win.nodePreviewCamera = &camera;
    w.object->setActive(false);
    return win;
}

void buildNodeWindows(SceneObject& windows, NetAdministrationControls& c) {
    SceneObject* infoContent = nullptr;
    auto& info = nodeWindow<Ngui_Administration_NodeInfoWindow>(windows, "NodeInfo", "administration_nodeInfoTitle",
                                                                infoContent);
    info.longDescriptionLabel = &label(*infoContent, "Description", "", TextRole::Body);
    info.longDescriptionLabel->setOverflow(Label::Overflow::ResizeHeight);
    info.longDescriptionLabel->setMaxLines(6);
    info.longDescriptionLabel->setSize({infoWindow.x - 80, 120});
    place(info.longDescriptionLabel->object(), 0, -infoWindow.y / 2 + 110);
    c.nodeInfoWindow_inspector = &info;

    SceneObject* upgradeContent = nullptr;
    auto& up = nodeWindow<Ngui_Administration_NodeUpgradeWindow>(windows, "NodeUpgrade",
                                                                 "administration_nodeUpgradeTitle", upgradeContent);
    SceneObject& content = *upgradeContent;
    // Under the preview: the price, and the time the upgrade takes beside a clock.
    // The same label says why there is no upgrade: it wraps within the preview's column.
    up.mainLabel = &label(content, "Price", "", TextRole::Value);
    up.mainLabel->setOverflow(Label::Overflow::ResizeHeight);
    up.mainLabel->setMaxLines(4);
    up.mainLabel->setSize({previewFrame.x, 40});
    up.mainLabel->setPivot({0.5f, 1});
    place(up.mainLabel->object(), infoWindow.x / 4, -40);
    SceneObject& buttons = Engine::createObject("Buttons", &content);
    buttons.addComponent<Widget>();
    const float buttonsY = -infoWindow.y / 2 + 90;
    place(buttons, 0, buttonsY);
    up.buttonsEtc = &buttons;
    Label& clock = icon(buttons, "Clock", "schedule", Type::kIconSmall, Palette::kSoftText);
    place(clock.object(), infoWindow.x / 4 - 30, -96 - buttonsY);
    up.upgradeTimeLabel = &label(buttons, "Time", "", TextRole::Body);
    up.upgradeTimeLabel->setColor(Palette::kSoftText);
    up.upgradeTimeLabel->setPivot({0, 0.5f});
    place(up.upgradeTimeLabel->object(), infoWindow.x / 4 - 14, -96 - buttonsY);
    ButtonPart upgrade = button(buttons, "Upgrade", "", ButtonKind::Primary, {220, Shape::kButtonHeight});
    upgrade.label->object().addComponent<LocalizeUILabel>().term = "administration_upgrade";
    place(*upgrade.object, -130, 0);
    onClick(upgrade.button, [] { Ngui_Administration_NodeUpgradeWindow::UpgradeButtonClicked(); });
    ButtonPart instant = button(buttons, "Instant", "", ButtonKind::Normal, {220, Shape::kButtonHeight}, "bolt");
    place(*instant.object, 130, 0);
    up.finishPriceLabel = instant.label;
    // The window writes the price into the label: the bolt makes room for it.
    instant.object->addComponent<ButtonFollowsItsText>(instant);
    onClick(instant.button, [] { Ngui_Administration_NodeUpgradeWindow::InstantUpgradeButtonClicked(); });
    c.nodeUpgradeWindow_inspector = &up;
}

void buildFillStorages(SceneObject& windows, NetAdministrationControls& c) {
    WindowPart w = adminWindow(windows, "FillStorages", "administration_fillTitle", smallWindow);
    auto& win = w.object->addComponent<Ngui_Administration_FillStoragesWindow>();
    for (size_t i = 0; i < win.offers.size(); ++i) {
        SceneObject& row = Engine::createObject("Offer" + std::to_string(i), w.content);
        Widget& widget = row.addComponent<Widget>();
        widget.setSize({smallWindow.x - 60, 64});
        // The offers share the content's height evenly.
        const float pitch = windowContent(smallWindow).y / static_cast<float>(win.offers.size());
        place(row, 0, windowContent(smallWindow).y / 2 - pitch * (static_cast<float>(i) + 0.5f));
        auto& o = win.offers[i];
        o.widget = &widget;
        o.amount = &label(row, "Amount", "", TextRole::Value);
        place(o.amount->object(), -120, 0);
        ButtonPart buy = button(row, "Buy", "", ButtonKind::Normal, {180, 56});
        place(*buy.object, 150, 0);
        o.credits = buy.label;
        o.button = &delegateButton(buy);
    }
    w.object->setActive(false);
    c.fillStoragesWindow_inspector = &win;
}

void buildStats(SceneObject& windows, NetAdministrationControls& c) {
    WindowPart w = adminWindow(windows, "PlayerStats", "administration_statsTitle", infoWindow);
    auto& win = w.object->addComponent<Ngui_Administration_PlayerStatsWindow>();
    struct Row {
        Ref<Label>* label;
        const char* term;
    };
    const Row rows[] = {{&win.alias, "administration_statsAlias"},
                        {&win.level, "administration_statsLevel"},
                        {&win.experience, "administration_statsExperience"},
                        {&win.rankName, "playerStats_rank"},
                        {&win.reputation, "administration_statsReputation"},
                        {&win.hacks_won, "administration_statsHacksWon"},
                        {&win.hacks_lost, "administration_statsHacksLost"},
                        {&win.hacks_winRate, "administration_statsHacksRate"},
                        {&win.defenses_won, "administration_statsDefensesWon"},
                        {&win.defenses_lost, "administration_statsDefensesLost"},
                        {&win.defenses_winRate, "administration_statsDefensesRate"},
                        {&win.lootedMoney, "administration_statsLootedGold"},
                        {&win.lootedBitcoins, "administration_statsLootedBCoins"},
                        {&win.collectedMoney, "administration_statsCollectedGold"},
                        {&win.collectedBitcoins, "administration_statsCollectedBCoins"}};
    constexpr int perColumn = 8;
    for (size_t i = 0; i < std::size(rows); ++i) {
        const float x = i < perColumn ? -infoWindow.x / 4 : infoWindow.x / 4;
        const float y = 150 - static_cast<float>(i % perColumn) * 40;
        Label& name = termLabel(*w.content, std::string("Name") + std::to_string(i), rows[i].term, TextRole::Caption);
        name.setColor(Palette::kSoftText);
        name.setPivot({0, 0.5f});
        place(name.object(), x - 160, y);
        Label& value = label(*w.content, std::string("Value") + std::to_string(i), "", TextRole::Body);
        value.setPivot({1, 0.5f});
        place(value.object(), x + 160, y);
        *rows[i].label = &value;
    }
    win.rankedPercentile = &label(*w.content, "Percentile", "", TextRole::Caption);
    place(win.rankedPercentile->object(), 0, -infoWindow.y / 2 + 90);
    // The reputation the rank is held between: in the free row at the foot of the right-hand column.
    {
        const float x = infoWindow.x / 4, y = 150 - static_cast<float>(perColumn - 1) * 40;
        Label& name = termLabel(*w.content, "RankRangeName", "administration_statsRankRange", TextRole::Caption);
        name.setColor(Palette::kSoftText);
        name.setPivot({0, 0.5f});
        place(name.object(), x - 160, y);
        win.rankRange = &label(*w.content, "RankRange", "", TextRole::Body);
        win.rankRange->setPivot({1, 0.5f});
        place(win.rankRange->object(), x + 160, y);
    }
    // In the title bar, left of the close button.
    ButtonPart share = button(*w.content, "ShareSimulation", ML::Text("administration_shareSimulationLink"),
                              ButtonKind::Normal, {240, 56}, "share");
    place(*share.object, infoWindow.x / 2 - 216, infoWindow.y / 2 - 12);
    win.shareSimulationLinkButton = &delegateButton(share);
    win.shareSimulationLinkButton->SetOnClickDelegate([] { DeepLinkSharing::ShareSimulationLinkUrl(); });
    w.object->setActive(false);
    c.playerStatsWindow_inspector = &win;

    // The rank's medal over the news and the new rank, the loot bonus the rank brings, and OK at the lower right.
    WindowPart r = adminWindow(windows, "RankChange", "administration_rankChangeTitle", smallWindow);
    auto& rank = r.object->addComponent<Ngui_Administration_PromotedDemotedWindow>();
    Sprite& medal = Engine::createObject("RankIcon", r.content).addComponent<Sprite>();
    medal.setSize({rankMedal, rankMedal});
    place(medal.object(), 0, 100);
    rank.rankIcon = &medal;
    rank.promotedDemotedLabel = &label(*r.content, "Outcome", "", TextRole::Title);
    place(rank.promotedDemotedLabel->object(), 0, 34);
    rank.rankName = &label(*r.content, "Rank", "", TextRole::Value);
    place(rank.rankName->object(), 0, -6);
    Label& bonusTitle = termLabel(*r.content, "BonusTitle", "world_rankingsLootBonus", TextRole::Caption);
    bonusTitle.setColor(Palette::kSoftText);
    place(bonusTitle.object(), 0, -42);
    rank.bonusLootMoney = &label(*r.content, "BonusGold", "", TextRole::Body);
    place(rank.bonusLootMoney->object(), -80, -68);
    rank.bonusLootBC = &label(*r.content, "BonusBCoins", "", TextRole::Body);
    place(rank.bonusLootBC->object(), 80, -68);
    ButtonPart ok = button(*r.content, "OK", "", ButtonKind::Primary, {180, Shape::kButtonHeight});
    ok.label->object().addComponent<LocalizeUILabel>().term = "dialogChoice_ok";
    place(*ok.object, windowContent(smallWindow).x / 2 - 90,
          -windowContent(smallWindow).y / 2 + Shape::kButtonHeight / 2);
    ok.button->object().addComponent<Ngui_HideActiveWindow>();
    r.object->setActive(false);
    c.promotedDemotedWindow_inspector = &rank;
}
// The level of a node in the display face, large enough to read from where the camera frames the whole network.
SceneObject& levelLabel(SceneObject* parent) {
    SceneObject& o = Engine::createObject("level", parent);
    auto& indicator = o.addComponent<LevelIndicator>();
    auto& text = Engine::createObject("label", &o).addComponent<TextMesh>();
    text.object().setLocalPosition(levelLabelPlace);
    TextStyle style;
    style.face = Type::kDisplayFace;
    style.size = levelLabelPixels;
    text.setStyle(style);
    text.setCharacterSize(levelLabelScale);
    text.setAnchor({0.5f, 0.5f});
    text.setFaceCamera(true);
    indicator.label = &text;
    return o;
}
} // namespace

namespace {
// The wallet over the window veil gives way to a window tall enough to reach it.
class WalletBesideWindows : public Component {
protected:
    void lateFrame() override {
        auto* wallet = object().getComponent<Widget>();
        if (!wallet) return;
        bool clear = true;
        if (NguiWindow* window = NguiWindowManager::activeWindow())
            if (auto* shown = window->object().getComponent<Widget>())
                for (SceneObject* part : object().children())
                    if (auto* counter = part->getComponent<Widget>())
                        clear = clear && counter->screenRect().intersect(shown->screenRect()).empty();
        wallet->setShown(clear);
    }
};

// In the administration the wallet stays in sight, undimmed, while a window is open: it stands in the window layer
// over the veil and under the windows. The tutorials and the makers' scenes keep it in their head-up display,
// which they arrange and hide themselves.
SceneObject& walletLayer(SceneType type, const ShellUi::Handles& shell, SceneObject& hud) {
    if (type != SceneType::Administration || !shell.manager || !shell.manager->outerWindowClickArea) return hud;
    SceneObject& veil = *shell.manager->outerWindowClickArea;
    SceneObject& wallet = Engine::createObject("Wallet", veil.parent());
    auto& area = wallet.addComponent<Widget>();
    area.anchorFill();
    area.setRaycastTarget(false);
    // Drawn and hit in the order of depth: the veil, the wallet, then the rest of the layer.
    if (auto* veilArea = veil.getComponent<Widget>()) veilArea->setDepth(-2);
    area.setDepth(-1);
    wallet.addComponent<WalletBesideWindows>();
    return wallet;
}

// The camera frames the network by its depth, which holds its width on a wide screen; a narrower one stands
// farther off by as much as it is narrower, so the network's sides stay on it.
class FramingAsWideAsTheScreen : public Component {
protected:
    void lateFrame() override {
        const glm::vec2 screen = Display::screenSize();
        auto* orbit = object().getComponent<CameraManipulation_final01>();
        if (!orbit || screen.x <= 0 || screen.y <= 0) return;
        orbit->resetZoom_additionalDistMultiplier =
            resetZoomMultiplier * std::max(1.f, kWideScreenAspect * screen.y / screen.x);
    }
};
} // namespace

void administrationSounds(NetAdministrationControls& c) {
    c.buildNodeSound = "Node_Build";
    c.upgradeNodeSound = "Node_Upgrade";
    c.nodeBuilding_oneBuilderSound = "Builder_One";
    c.nodeBuilding_moreBuildersSound = "Builder_More";
    c.connectionEditSound_start = "Connection_Start";
    c.connectionEditSound_cancel = "Connection_Cancel";
    c.connectionEditSound_create = "Connection_Create";
    c.connectionEditSound_remove = "Connection_Remove";
    c.connectionEditSound_error = "UI_Refusal";
    c.currencyCollectSound_gold = "Gold_Collect";
    c.currencyCollectSound_bitcoins = "BCoins_Collect";
    c.nodeSelectedEffect = [](SceneObject*) -> SceneObject& { return Pools::spawn(NodeEffects::kSelectedPool); };
}

SceneInfo& buildNetworkStage(SceneType sceneType) {
    SceneObject& scene = Engine::createObject(SceneInfo::SceneTypeToName(sceneType));
    scene.setActive(false);
    auto& info = scene.addComponent<SceneInfo>();
    info.sceneType = sceneType;

    // The orbit camera: a rig at the network's centre, the camera on its arm looking in.
    CameraManipulation_final01& orbit = buildOrbitCamera(orbitCamera);
    orbit.object().getComponentInChildren<Camera>()->setCullingMask(Layers::kEverything &
                                                                    ~Layers::bit(Layers::kNodePreview));
    orbit.SetTargetRot(orbitCamera.pitch, orbitCamera.yaw);
    orbit.resetZoom_additionalDistMultiplier = resetZoomMultiplier;
    TouchTracker::GetTrackedTouches();
    NodeLooks::Install();
    for (int type = 0; type < kNetNodeTypesWithRecords; ++type) {
        NetNodeProperties& props = NetNodeSettings::nodeProps(static_cast<NetNodeType>(type));
        props.previewCameraFOV = type == static_cast<int>(NetNodeType::Core) ? previewCoreFov : previewTypeFov;
        props.previewCameraYOffset = previewCameraHeight;
    }
    NetNodeVisualProperties::defaultVisualProps->levelIndicator_Prefab = levelLabel;
    NodeLooks::PlaceEdgeManager();
    NodeLooks::PlaceSkinManager(true);
    NetNodeSettings::CheckInstance().netNodePrefab_Inspector = [](SceneObject* parent) -> SceneObject& {
        return NodeLooks::MakeNode(parent, nodeScale);
    };
    auto& layout = Engine::createObject("Zzz_NetNodeManager").addComponent<NetNodeManager>();
    layout.flatness = layoutFlatness;
    layout.maxNodeSpeed = layoutNodeSpeed;
    // The missions' factions: their reaction messages arrive here.
    placeMissionSettings();
    Theme::install();
    return info;
}

// The characters' messages at the left give way to the network: while the player works on a node, and once every
// message has been on screen long enough to be read, they fade to the dimmed alpha and let taps through to the nodes
// and the menu's buttons under them. Read messages that would still lie over a node (a grown network reaches under
// them) fade out altogether and leave the view's framing to the network. They stay in the list, each where it stood;
// a new message brings them back at full strength, and a tap then takes one away as ever.
class MessagesGiveWayToTheMenu : public Component {
public:
    // Time to read a message: a moment to notice it, then an unhurried reader's pace.
    static double readingTime(const Ngui_PopupMessage& m) {
        constexpr double kNotice = 4, kPerCharacter = 0.06;
        return kNotice + kPerCharacter * static_cast<double>(m.author.size() + m.text.size());
    }
    static bool allRead(const Ngui_TransparentPopupPanel& panel) {
        for (const Ref<Ngui_PopupMessage>& m : panel.allMessages)
            if (m && m->durationDisplayed() < readingTime(*m)) return false;
        return true;
    }

protected:
    void lateFrame() override {
        Ngui_TransparentPopupPanel* panel = Ngui_TransparentPopupPanel::instance();
        ScrollView* list = panel ? panel->scrollView.get() : nullptr;
        auto* w = list ? list->object().getComponent<Widget>() : nullptr;
        if (!w) return;
        const bool menuOpen = static_cast<bool>(NetAdministrationControls::selectedNode);
        const bool read = allRead(*panel);
        // Once out of the way they stay out until a new message comes, however the view turns meanwhile.
        if (!read)
            outOfTheWay_ = false;
        else if (!outOfTheWay_ && w->alpha() > 0 && overANode(*panel))
            outOfTheWay_ = true;
        const bool giveWay = menuOpen || read;
        if (giveWay && !menuOpen && !outOfTheWay_) passTapOnBareGround(*panel);
        const float wanted = outOfTheWay_ ? 0.f : giveWay ? Palette::kDimmedAlpha : 1.f;
        // Out of the way at the pace of a window's fade; back, and dimmed, at once.
        const auto fade = static_cast<float>(Engine::deltaTime() / kFadeSeconds);
        w->setAlpha(wanted < w->alpha() && outOfTheWay_ ? std::max(wanted, w->alpha() - fade) : wanted);
        if (giveWay) {
            // Messages that arrive meanwhile give way too.
            std::vector<Widget*> parts;
            list->object().getComponentsInChildren(parts);
            for (Widget* part : parts)
                if (part != w && part->raycastTarget()) {
                    part->setRaycastTarget(false);
                    passedThrough_.emplace_back(part);
                }
        } else {
            for (const Ref<Widget>& part : passedThrough_)
                if (part) part->setRaycastTarget(true);
            passedThrough_.clear();
        }
    }

private:
    static constexpr double kFadeSeconds = 0.2;

    // Some message shown lies over a node's tap area.
    static bool overANode(const Ngui_TransparentPopupPanel& panel) {
        for (const Ref<Ngui_PopupMessage>& m : panel.allMessages) {
            const Widget* bg = m ? m->bg.get() : nullptr;
            if (!bg || !bg->object().activeInHierarchy()) continue;
            const Rect r = bg->screenRect();
            for (const Ref<NetNode>& n : NetNodeManager::allNodes)
                if (const auto area = n ? NetNodeManager::SeenTapArea(*n) : std::nullopt) {
                    const glm::vec2 at(area->centre);
                    if (glm::distance(glm::clamp(at, r.min(), r.max()), at) < area->radius) return true;
                }
        }
        return false;
    }

    // A read message gives way only to what lies beneath it: a tap on it where neither a node nor a button stands
    // is still the message's own.
    static void passTapOnBareGround(Ngui_TransparentPopupPanel& panel) {
        if (!TouchTracker::clickJustOccured || TouchTracker::trackedTouchesCount != 0) return;
        constexpr int kEverySide = 7;
        const glm::vec2 at = TouchTracker::lastClickPosition;
        if (Ui::hitTest(at) || NetNodeManager::GetNetNodeSeenNearestToScreenPosition(at, kEverySide)) return;
        for (const Ref<Ngui_PopupMessage>& m : panel.allMessages)
            if (m && m->bg && m->bg->object().activeInHierarchy() && m->bg->screenRect().contains(at)) {
                Ref<Ngui_PopupMessage> tapped = m;
                tapped->ClickFunc();
                return;
            }
    }

    std::vector<Ref<Widget>> passedThrough_;
    bool outOfTheWay_ = false;
};

void buildAdministrationScene() {
    AdministrationSceneHandles h = buildAdministrationScene(SceneType::Administration, {});
    if (auto* orbit = Engine::findObjectOfType<CameraManipulation_final01>())
        orbit->object().addComponent<FramingAsWideAsTheScreen>();
    // The missions' people and the player's friends speak at the left; the nodes level with their messages
    // stand beside them.
    FrameBesideMessages::PlaceInAdministration(h.windows);
    Engine::createObject("MessagesGiveWay").addComponent<MessagesGiveWayToTheMenu>();
}

AdministrationSceneHandles buildAdministrationScene(SceneType type, const AddAdministrationControls& addControls) {
    SceneInfo& info = buildNetworkStage(type);
    // The back key steps back through the dialog and the window, then asks whether to leave; a tutorial's
    // windows close only by the steps it leads through.
    if (SceneTypeMethods::IsTutorial(type))
        info.object().addComponent<TutorialBackButton>();
    else
        info.object().addComponent<AdministrationBackButton>();
    auto& hudRoot = Engine::createObject("HUD").addComponent<UiRoot>();
    ShellUi::Handles shell = ShellUi::build(&info);
    info.object().setActive(true);

    SceneObject& controlsObject = Engine::createObject("Controls");
    controlsObject.setActive(false);
    auto& controls =
        addControls ? addControls(controlsObject) : controlsObject.addComponent<NetAdministrationControls>();
    administrationSounds(controls);
    buildCallouts(hudRoot.object());
    buildHud(hudRoot.object(), walletLayer(type, shell, hudRoot.object()), controls);
    buildNodeMenu(hudRoot.object(), controls);
    if (SceneObject* callouts = hudRoot.object().findChild("Callouts"); callouts && controls.nodeMenu)
        callouts->addComponent<CalloutsMakeWayForTheMenu>(controls.nodeMenu->mainMenu);
    if (controls.nodeMenu && controls.selectedNodeLabel)
        controls.selectedNodeLabel->object().addComponent<NameMakesWayForTheMenu>(controls.selectedNodeLabel,
                                                                                  controls.nodeMenu->mainMenu);
    buildActions(hudRoot.object(), controls);
    buildOpenChatButton(hudRoot.object(), controls, buildChatPanel(hudRoot.object(), Camera::main()));
    buildShop(*shell.windows, controls);
    buildNodeWindows(*shell.windows, controls);
    buildFillStorages(*shell.windows, controls);
    buildStats(*shell.windows, controls);
    buildPatternWindows(*shell.windows, hudRoot.object(), controls);
    buildSpecialOfferWindow(*shell.windows, hudRoot.object(), controls);
    buildProgramWindows(*shell.windows, hudRoot.object(), controls);
    buildConsoleWindows(hudRoot.object(), *shell.windows, controls);
    buildBetaReportWindow(*shell.windows, hudRoot.object(), controls);
    shell.manager->elementsToHide = {Ref<SceneObject>(&hudRoot.object())};
    controlsObject.setActive(true);
    return {&hudRoot.object(), shell.windows, &controls};
}

} // namespace zq
