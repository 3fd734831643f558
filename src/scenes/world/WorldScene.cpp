#include "scenes/world/WorldScene.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "core/state/PlayerInfo.h"
#include "core/text/LocalizeUILabel.h"
#include "core/text/ML.h"
#include "core/util/MyMath.h"
#include "network/visuals/NetEdgeVisualManager.h"
#include "platform/device/Display.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/ui/FollowTarget.h"
#include "platform/ui/KeepClear.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiRoot.h"
#include "scenes/models/NodeEffects.h"
#include "scenes/models/NodeLooks.h"
#include "scenes/services/AccountWindowsLayout.h"
#include "scenes/services/StoreWindows.h"
#include "scenes/shell/OrbitCameraRig.h"
#include "scenes/shell/ShellUi.h"
#include "scenes/theme/Parts.h"
#include "scenes/world/Factions.h"
#include "scenes/world/GlobeModel.h"
#include "scenes/world/WorldWindows.h"
#include "shell/input/CameraManipulation_final01.h"
#include "shell/input/SwitchSceneByBackButton.h"
#include "shell/input/TouchTracker.h"
#include "shell/input/TutorialBackButton.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "shell/ui/SmallControls.h"
#include "world/Mission.h"
#include "world/NetWorldControls.h"
#include "world/Ngui_World_AnotherUsersNetIcon.h"
#include "world/Ngui_World_ConsoleWindow.h"
#include "world/Ngui_World_CreditsBonus.h"
#include "world/Ngui_World_FullNetInfo.h"
#include "world/Ngui_World_GoalsWindow.h"
#include "world/Ngui_World_IngamePromoWindow.h"
#include "world/Ngui_World_NewTargetsButton.h"
#include "world/Ngui_World_VideoAdWindow.h"
#include "world/RealtimeWorldHacksVisualization.h"

namespace zq {

using namespace Theme;

namespace {

constexpr float globeRadius = 8.875f;
// The globe fills about three quarters of the screen's height at the start, seen through a narrow lens.
constexpr OrbitCameraSettings globeCamera{.verticalRotLimits = {-70, 70},
                                          .zoomLimits = {36, 110},
                                          .pitch = 20,
                                          .yaw = -90,
                                          .distance = 66,
                                          .fieldOfView = 20};
// On a screen narrower than the wide one the globe stands farther off, so that it keeps its share of the width and
// the label columns at the sides leave it clear.
OrbitCameraSettings globeCameraFor(glm::ivec2 screen) {
    OrbitCameraSettings settings = globeCamera;
    if (screen.x <= 0 || screen.y <= 0) return settings;
    const float aspect = static_cast<float>(screen.x) / static_cast<float>(screen.y);
    if (aspect < kWideScreenAspect)
        settings.distance = std::min(settings.distance * kWideScreenAspect / aspect, settings.zoomLimits.y);
    return settings;
}
// When the window changes its size or shape, the globe moves to the distance of the new one; a distance the player
// zoomed to moves by the same factor, so that the globe keeps the share of the width it had.
class GlobeDistanceFitsTheScreen : public Component {
public:
    explicit GlobeDistanceFitsTheScreen(glm::ivec2 screen)
        : screen_(screen) {}

protected:
    void lateFrame() override {
        const glm::ivec2 screen = Display::screenSize();
        if (screen == screen_) return;
        const float factor = globeCameraFor(screen).distance / globeCameraFor(screen_).distance;
        screen_ = screen;
        auto* orbit = object().getComponent<CameraManipulation_final01>();
        if (!orbit) return;
        const glm::vec2 limits = orbit->zoomLimits_private();
        orbit->targetZoom = std::clamp(orbit->targetZoom * factor, limits.x, limits.y);
    }

private:
    glm::ivec2 screen_;
};
constexpr glm::vec2 playerPanel{240, 64}, searchPanel{220, 64}, goalsPanel{112, 64};
// Narrow enough that a column clears the menu bar on a 4:3 screen.
constexpr glm::vec2 labelSize{232, 58}, pinSize{44, 44}, bonusSize{44, 44};
constexpr float levelRing = 40;
constexpr glm::vec2 targetPanel{960, 118};
constexpr glm::vec2 connectButton{210, 76};
// As high as the player's panel, whose row the bar shares; narrow enough to leave the goals and the search
// their place on a 4:3 screen.
constexpr glm::vec2 menuButton{76, 64};
constexpr glm::vec2 flagSize{28, 21};
// The news ticker runs along the bottom edge; the menu and the panel stand above it.
constexpr float tickerHeight = 40;
constexpr float labelsBottom = 0.25f, labelsTop = 0.87f;
// Far-side threshold of an icon's line: the icon's normal against the camera's forward direction.
constexpr float farSideCos = 0.15f;
constexpr float labelSizeVariance = 0;
// Arcs: a comet over the globe.
constexpr float arcTrailTime = 0.6f, arcWidth = 0.09f;
constexpr glm::vec4 missionColor = Palette::kGold, hqColor = Palette::kAttacker;

// The diamond plate of missions and the headquarters, white so that each tints it; drawn once per run.
constexpr const char* diamondSprite = "globe_diamond";
// The round plate of a target's level pin: dark, in a light ring.
constexpr const char* pinSprite = "globe_pin";
// The stalk a target's pin stands on, and its foot on the globe.
constexpr const char* stalkSprite = "globe_stalk";
constexpr glm::vec2 stalkSize{3, 12}, footSize{14, 6};
constexpr int diamondPixels = 96;
void addGlobeSprites() {
    if (Sprites::has(diamondSprite)) return;
    const float half = diamondPixels / 2.f;
    auto diamond = [half](glm::vec2 p) {
        const glm::vec2 q = glm::abs(p - glm::vec2(half));
        // Distance to the square turned by 45 degrees, in pixels.
        return (q.x + q.y - (half - 3)) * 0.7071f;
    };
    Sprites::add(diamondSprite,
                 Paint::shape({diamondPixels, diamondPixels}, diamond, glm::vec4(0.86f, 0.86f, 0.86f, 1), glm::vec4(1),
                              glm::vec4(1, 1, 1, 1), 4),
                 diamondPixels / pinSize.x);
    auto disc = [half](glm::vec2 p) { return glm::length(p - glm::vec2(half)) - (half - 3); };
    Sprites::add(
        pinSprite,
        Paint::shape({diamondPixels, diamondPixels}, disc, Palette::kPanel, Palette::kRaised, Palette::kText, 6),
        diamondPixels / pinSize.x);
    constexpr glm::ivec2 stalkPixels{8, 32};
    Sprites::add(stalkSprite,
                 Paint::shape(stalkPixels, Paint::roundRect(stalkPixels, stalkPixels, 3), glm::vec4(1), glm::vec4(1)),
                 stalkPixels.x / stalkSize.x);
}

void place(SceneObject& o, float x, float y) {
    o.setLocalPosition({x, y, 0});
}
// Raises a target's pin on a stalk whose foot marks the point on the globe.
void standOnStalk(SceneObject& pin) {
    const float rise = pinSize.y / 2 + stalkSize.y;
    pin.getComponent<FollowTarget>()->setUiOffset({0, rise});
    Sprite& foot = Engine::createObject("Foot", &pin).addComponent<Sprite>();
    foot.setSprite(SpriteName::kDisc);
    foot.setSize(footSize);
    foot.setColor(Palette::kSoftText);
    place(foot.object(), 0, -rise);
    Sprite& stalk = Engine::createObject("Stalk", &pin).addComponent<Sprite>();
    stalk.setSprite(stalkSprite);
    stalk.setSize(stalkSize);
    stalk.setColor(Palette::kText);
    place(stalk.object(), 0, -rise + stalkSize.y / 2);
}

void onClick(Button* button, std::function<void()> action) {
    if (button) button->clicked().connectForever(std::move(action));
}
Ngui_Universal_DelegateButton& delegateButton(ButtonPart& b) {
    auto& d = sounding(b.object->addComponent<Ngui_Universal_DelegateButton>(), b.kind());
    Ref<Ngui_Universal_DelegateButton> ref(&d);
    onClick(b.button, [ref] {
        if (ref) ref->OnClick();
    });
    return d;
}
Label& termLabel(SceneObject& parent, const std::string& name, const std::string& term, TextRole role) {
    Label& l = label(parent, name, "", role);
    l.object().addComponent<LocalizeUILabel>().term = term;
    return l;
}
Label& leftLabel(SceneObject& parent, const std::string& name, const std::string& text, TextRole role, float x,
                 float y) {
    Label& l = label(parent, name, text, role);
    l.setPivot({0, 0.5f});
    l.setAlign(TextAlign::Left);
    place(l.object(), x, y);
    return l;
}

// A pin over a point of the globe: a round plate with a glyph or a number. Pins overlap where targets lie close
// together, so only the labels beside them take taps, and bonus pins, which lie apart.
struct Pin {
    SceneObject* object = nullptr;
    Sprite* plate = nullptr;
    Label* text = nullptr;
    Button* button = nullptr;
};
Pin pin(SceneObject& layer, SceneObject& target, const std::string& name, glm::vec4 plateColor, bool tappable) {
    Pin p;
    p.object = &Engine::createObject(name, &layer);
    p.plate = &p.object->addComponent<Sprite>();
    p.plate->setSprite(SpriteName::kDisc);
    p.plate->setSize(tappable ? glm::vec2(Shape::kTouchTarget * 0.75f) : pinSize);
    p.plate->setColor(plateColor);
    p.plate->setRaycastTarget(tappable);
    auto& follow = p.object->addComponent<FollowTarget>();
    follow.setTarget(&target);
    if (tappable) p.button = &p.object->addComponent<Button>();
    return p;
}

// Pins, markers and bonuses first, then every name label above them all, so that a pin near the edge of the globe
// never hides a label's name.
SceneObject& iconsLayer(SceneObject& hud) {
    SceneObject& layer = Engine::createObject("GlobeIcons", &hud);
    layer.addComponent<Widget>();
    Engine::createObject("Pins", &layer).addComponent<Widget>();
    Engine::createObject("Labels", &layer).addComponent<Widget>();
    return layer;
}
SceneObject& pinsOf(SceneObject& layer) {
    return *layer.findChild("Pins");
}
SceneObject& labelsOf(SceneObject& layer) {
    return *layer.findChild("Labels");
}

// A floating name label: a panel with the level ring (or the faction's mark) and the name.
struct NameLabel {
    SceneObject* object = nullptr;
    Ngui_World_AnotherUsersDetails* details = nullptr;
    Sprite* background = nullptr;
    Sprite* ring = nullptr;
    Label* name = nullptr;
    Label* level = nullptr;
    SceneObject* markParent = nullptr;
};
NameLabel nameLabel(SceneObject& layer, const std::string& name) {
    NameLabel n;
    n.object = &Engine::createObject(name, &layer);
    n.object->addComponent<Widget>().setSize(labelSize);
    PanelPart plate = panel(*n.object, "Plate", labelSize);
    n.background = plate.background;
    n.details = &n.object->addComponent<Ngui_World_AnotherUsersDetails>();
    n.details->sizeVariance = labelSizeVariance;
    auto& button = n.object->addComponent<Button>();
    Ref<Ngui_World_AnotherUsersDetails> ref(n.details);
    onClick(&button, [ref] {
        if (ref) ref->Clicked();
    });
    Sprite& ring = Engine::createObject("Ring", plate.object).addComponent<Sprite>();
    ring.setSprite(SpriteName::kRing);
    ring.setSize(glm::vec2(levelRing));
    place(ring.object(), -labelSize.x / 2 + 34, 0);
    n.ring = &ring;
    n.level = &label(*plate.object, "Level", "", TextRole::Body);
    place(n.level->object(), -labelSize.x / 2 + 34, 0);
    n.markParent = &Engine::createObject("Mark", plate.object);
    place(*n.markParent, -labelSize.x / 2 + 34, 0);
    n.name = &leftLabel(*plate.object, "Name", "", TextRole::Value, -labelSize.x / 2 + 64, 0);
    n.name->setFontSize(Type::kButton);
    // Names such as "[12] name" are shown as they stand.
    n.name->setMarkup(false);
    n.name->setOverflow(Label::Overflow::Clamp);
    n.name->setSize({labelSize.x - 76, labelSize.y - 12});
    n.name->setMaxLines(1);
    return n;
}

// The label of the network or mission on the target panel takes the primary face, as an active tab does.
void chooseLikeAnActiveTab(Ngui_World_AnotherUsersNetIcon& icon) {
    icon.chosenLabelSprite = SpriteName::kButtonPrimary;
    icon.chosenTextColor = Palette::kVoid;
}

std::shared_ptr<Material> labelLineMaterial(glm::vec4 color) {
    auto m = Material::create("Unlit", "label line");
    m->setColor(color);
    return m;
}

// The pins over the globe, by kind.
constexpr const char* targetPinName = "TargetPin";
constexpr const char* missionPinName = "MissionPin";
constexpr const char* hqPinName = "HeadquartersPin";

// A mark over the globe keeps clear of the pins it names (a target's with its stalk, a mission's or the
// headquarters' diamond, a bonus's disc), whose figures must stay readable and whose discs must stay in reach:
// where it would lie over one it steps beside, over or under it, where it fits, and keeps that place until it
// covers one again. On a pin it runs after the pin's FollowTarget; a mark that follows nothing steps from where it
// was laid out.
class KeepsClearOfThePins : public Component {
public:
    // The layer of pins; none: the mark's own.
    Ref<SceneObject> pins;
    // A layer of labels that the mark keeps clear of as well, each once it stands still at its place (one that glides
    // past, or follows the turning globe, would push the mark aside for good); none: no labels.
    Ref<SceneObject> labels;
    // Other marks that the mark keeps clear of while they show (the tutorial's arrow at the search).
    std::vector<Ref<SceneObject>> marks;
    // Whether the mark keeps clear of a pin, given whether the pin comes before the mark in the layer.
    std::function<bool(const SceneObject& pin, bool before)> keepsClearOf;
    // Where the mark may stand, in root units; none: within the screen's safe area.
    std::function<bool(const Rect&)> fits;
    glm::vec2 reach{1.5f, 1.5f};

protected:
    void start() override { home_ = object().localPosition(); }
    void lateFrame() override {
        auto* w = object().getComponent<Widget>();
        const UiRoot* root = w ? w->root() : nullptr;
        const SceneObject* layer = pins ? pins.get() : object().parent();
        if (!root || !layer || !Ui::isVisible(*w)) return;
        if (!object().getComponent<FollowTarget>()) object().setLocalPosition(home_);
        KeepClear clear;
        clear.gap = Space::kSmall;
        clear.reach = reach;
        bool before = true;
        for (SceneObject* other : layer->children()) {
            if (other == &object()) before = false;
            if (other == &object() || !other->activeInHierarchy() || (keepsClearOf && !keepsClearOf(*other, before)))
                continue;
            const auto* plate = other->getComponent<Widget>();
            if (!plate || !Ui::isVisible(*plate)) continue;
            Rect whole = plate->rect();
            parts_.clear();
            other->getComponentsInChildren(parts_);
            for (const Widget* part : parts_)
                if (Ui::isVisible(*part)) {
                    const Rect r = part->rect();
                    whole = Rect::fromMinMax(glm::min(whole.min(), r.min()), glm::max(whole.max(), r.max()));
                }
            clear.inTheWay.push_back({whole});
        }
        if (const SceneObject* more = labels.get())
            for (const SceneObject* other : more->children())
                if (const auto* label = other->getComponent<Widget>();
                    label && other->activeInHierarchy() && Ui::isVisible(*label)) {
                    const auto* details = other->getComponent<Ngui_World_AnotherUsersDetails>();
                    if (!details || details->atItsPlace()) clear.inTheWay.push_back({label->rect()});
                }
        for (const Ref<SceneObject>& mark : marks)
            if (const auto* m = mark ? mark->getComponent<Widget>() : nullptr;
                m && mark->activeInHierarchy() && Ui::isVisible(*m))
                clear.inTheWay.push_back({m->rect()});
        const Rect screen = root->safeRect();
        clear.fits = fits ? fits : [&](const Rect& r) {
            return r.min().x >= screen.min().x && r.max().x <= screen.max().x && r.min().y >= screen.min().y &&
                   r.max().y <= screen.max().y;
        };
        shift_ = clear.shift(w->rect(), shift_);
        const glm::vec3 p = object().position();
        object().setPosition({p.x + shift_.x, p.y + shift_.y, p.z});
    }

private:
    glm::vec3 home_{0};
    glm::vec2 shift_{0};
    std::vector<Widget*> parts_;
};

// A mission's diamond keeps clear of the targets' pins, the headquarters and the missions before it; the
// headquarters keep clear of the targets' pins. Both keep clear of the labels and the tutorial's arrow.
void diamondKeepsClear(SceneObject& pin, bool mission, SceneObject& labels) {
    auto& clear = pin.addComponent<KeepsClearOfThePins>();
    clear.labels = &labels;
    if (const NetWorldControls* w = NetWorldControls::instance()) clear.marks = {w->searchButtonTutArrow};
    clear.keepsClearOf = [mission](const SceneObject& other, bool before) {
        return other.name() == targetPinName ||
               (mission && (other.name() == hqPinName || (before && other.name() == missionPinName)));
    };
    clear.reach = glm::vec2(2);
}

Engine::Template targetIconTemplate(Ref<SceneObject> layer) {
    return [layer](SceneObject* parent) -> SceneObject& {
        SceneObject& o = Engine::createObject("Target", parent);
        auto& icon = o.addComponent<Ngui_World_AnotherUsersNetIcon>();
        icon.cosValue = farSideCos;
        icon.lineMaterial = labelLineMaterial(Palette::kSoftText);
        if (!layer) return o;
        Pin p = pin(pinsOf(*layer), o, targetPinName, Palette::kText, false);
        p.plate->setSprite(pinSprite);
        standOnStalk(*p.object);
        p.text = &label(*p.object, "Level", "", TextRole::Body);
        p.text->setColor(Palette::kText);
        NameLabel n = nameLabel(labelsOf(*layer), "TargetLabel");
        n.markParent->setActive(false);
        icon.sprite = p.plate;
        icon.spriteNameForLevels = SpriteName::kDiscPrimary;
        icon.netNameLabel = n.name;
        icon.netLevelLabel = n.level;
        icon.pinLevelLabel = p.text;
        icon.usersDetails = n.details;
        icon.levelRingBckg = n.ring;
        icon.netLabelBckg = n.background;
        icon.pinObject = p.object;
        chooseLikeAnActiveTab(icon);
        return o;
    };
}

Engine::Template missionIconTemplate(Ref<SceneObject> layer) {
    return [layer](SceneObject* parent) -> SceneObject& {
        SceneObject& o = Engine::createObject("Mission", parent);
        auto& icon = o.addComponent<Ngui_World_MissionNetIcon>();
        icon.cosValue = farSideCos;
        icon.lineMaterial = labelLineMaterial(missionColor);
        if (!layer) return o;
        Pin p = pin(pinsOf(*layer), o, missionPinName, missionColor, false);
        // Missions are gold diamonds.
        p.plate->setSprite(diamondSprite);
        Theme::icon(*p.object, "Flag", "flag", Type::kIconSmall, Palette::kVoid);
        diamondKeepsClear(*p.object, true, labelsOf(*layer));
        icon.lineEndsAtThePin = true;
        NameLabel n = nameLabel(labelsOf(*layer), "MissionLabel");
        n.ring->setShown(false);
        n.level->setShown(false);
        n.name->setColor(missionColor);
        icon.sprite = p.plate;
        icon.netNameLabel = n.name;
        icon.usersDetails = n.details;
        icon.iconParent = n.markParent;
        icon.netLabelBckg = n.background;
        icon.pinObject = p.object;
        chooseLikeAnActiveTab(icon);
        return o;
    };
}

// The headquarters' pin hides while the globe stands between it and the camera, as the targets' pins do: drawn
// over the globe, it would mark a place on the near side.
class PinHidesOnTheFarSide : public Component {
public:
    Ref<SceneObject> pin;

protected:
    void lateFrame() override {
        Camera* camera = Camera::main();
        if (!camera || !pin) return;
        const bool far = glm::dot(camera->object().forward(), glm::normalize(object().position())) > farSideCos;
        if (pin->activeSelf() == far) pin->setActive(!far);
    }
};

Engine::Template hqTemplate(Ref<SceneObject> layer) {
    return [layer](SceneObject* parent) -> SceneObject& {
        SceneObject& o = Engine::createObject("Headquarters", parent);
        if (!layer) return o;
        Pin p = pin(pinsOf(*layer), o, hqPinName, hqColor, false);
        o.addComponent<PinHidesOnTheFarSide>().pin = p.object;
        p.plate->setSprite(diamondSprite);
        icon(*p.object, "Home", "home", Type::kIconSmall, Palette::kVoid);
        diamondKeepsClear(*p.object, false, labelsOf(*layer));
        // The marker's action; the player panel's home button runs it too.
        sounding(o.addComponent<Ngui_Universal_DelegateButton>());
        return o;
    };
}

// A bonus: a small glowing gem on the globe, and a disc with its glyph to tap.
template <class B>
Engine::Template bonusTemplate(Ref<SceneObject> layer, const std::string& name, const std::string& glyph,
                               glm::vec4 color) {
    return [layer, name, glyph, color](SceneObject* parent) -> SceneObject& {
        SceneObject& o = Engine::createObject(name, parent);
        auto& bonus = o.addComponent<B>();
        MeshBuilder gem;
        gem.octahedron(0.28f);
        auto body = Material::create("Emissive", name);
        body->setColor(color);
        SceneObject& bodyObject = Engine::createObject("Body", &o);
        bodyObject.setLocalPosition({0, 0, -0.35f});
        auto& renderer = bodyObject.addComponent<MeshRenderer>(gem.build(name), body);
        bonus.bonusRenderer = &renderer;
        bonus.propertiesByBonusType.emplace_back(0, body, body, body);
        bonus.collectEffect = NodeEffects::Burst(name + "Collected", color);
        if (!layer) return o;
        Pin p = pin(pinsOf(*layer), o, name + "Pin", glm::mix(Palette::kPanel, color, 0.35f), true);
        p.plate->setSize(bonusSize);
        icon(*p.object, "Glyph", glyph, Type::kIconSmall, color);
        // The bonuses, which lie apart, are the pins that take taps; they keep clear of the labels and the tutorial's
        // arrow too.
        auto& clear = p.object->addComponent<KeepsClearOfThePins>();
        clear.keepsClearOf = [](const SceneObject& other, bool) { return !other.getComponent<Button>(); };
        clear.labels = &labelsOf(*layer);
        if (const NetWorldControls* w = NetWorldControls::instance()) clear.marks = {w->searchButtonTutArrow};
        bonus.tapTarget = p.object;
        Ref<Ngui_World_CreditsBonus> ref(&bonus);
        onClick(p.button, [ref] {
            if (ref) ref->Tapped();
        });
        return o;
    };
}

Engine::Template arcTemplate() {
    return [](SceneObject* parent) -> SceneObject& {
        SceneObject& o = Engine::createObject("HackArc", parent);
        auto& trail = o.addComponent<TrailRenderer>();
        trail.setTime(arcTrailTime);
        trail.setWidth(arcWidth, 0);
        trail.setColors(Palette::kAttackerLight, glm::vec4(glm::vec3(Palette::kAttacker), 0));
        trail.setMinVertexDistance(0.08f);
        auto material = Material::create("Emissive", "hack arc");
        material->setBlend(MaterialBlend::Additive);
        trail.setSharedMaterial(material);
        auto& arc = o.addComponent<WorldHackVisualization>();
        arc.trailRenderer = &trail;
        // The arc rises to its peak halfway and comes down on the defender.
        arc.altitudeProgression = Curve({{0, 0, 0, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, 0}});
        arc.speedOverTime = Curve::easeInOut(0, 0, 1, 1);
        return o;
    };
}

void buildTopBar(SceneObject& hud, NetWorldControls& c, SceneObject& pins) {
    Widget& playerArea = area(hud, "PlayerArea", {0, 1}, playerPanel);
    PanelPart player = panel(playerArea.object(), "Player", playerPanel);
    ButtonPart home = iconButton(*player.object, "Headquarters", "home", "", {48, 48});
    place(*home.object, -playerPanel.x / 2 + 34, 0);
    onClick(home.button, [] { NetWorldControls::CenterToPlayersHq(); });
    constexpr float nameLeft = -playerPanel.x / 2 + 68;
    c.networkNameLabel = &leftLabel(*player.object, "Name", "", TextRole::Title, nameLeft, 0);
    c.networkNameLabel->setFontSize(Type::kValue);
    // The longest alias stands whole in the panel, out from under the menu beside it.
    fitWidth(*c.networkNameLabel, playerPanel.x / 2 - Space::kSmall - nameLeft);

    Widget& searchArea = area(hud, "SearchArea", {1, 1}, searchPanel);
    ButtonPart search = button(searchArea.object(), "NewTargets", ML::Text("world_newTargets"), ButtonKind::Normal,
                               searchPanel, "travel_explore");
    search.label->setFontSize(Type::kButtonSmall);
    place(search.label->object(), 18, 12);
    if (search.icon) place(search.icon->object(), -searchPanel.x / 2 + 34, 0);
    c.newSearchPriceLabel = &label(*search.object, "Price", "", TextRole::Body);
    c.newSearchPriceLabel->setColor(Palette::kGold);
    place(c.newSearchPriceLabel->object(), 18, -14);
    auto& searchDelegate = sounding(search.object->addComponent<Ngui_Universal_DelegateButton>(), search.kind());
    c.searchButton = &searchDelegate;
    Ref<Ngui_Universal_DelegateButton> searchRef(&searchDelegate);
    Ref<Ngui_World_NewTargetsButton> newTargets(&search.object->addComponent<Ngui_World_NewTargetsButton>());
    // One control: the in-world tutorial's step (when set), then the search itself.
    onClick(search.button, [searchRef, newTargets] {
        if (searchRef) searchRef->OnClick();
        if (newTargets) newTargets->OnClick();
    });
    // The tutorial's arrow under the button points up at it. Where a pin of the globe comes under it, the arrow
    // slides aside, still under the button; the targets' labels keep below it (NetWorldControls).
    Label& arrow = icon(searchArea.object(), "TutorialArrow", "arrow_upward", Type::kTimer, Palette::kAccentLight);
    place(arrow.object(), 0, -searchPanel.y / 2 - 40);
    c.searchButtonTutArrow = &arrow.object();
    auto& arrowClear = arrow.object().addComponent<KeepsClearOfThePins>();
    arrowClear.pins = &pins;
    // The arrow is as wide as its glyph; it may slide as far as the button reaches, and no higher or lower.
    arrowClear.reach = {searchPanel.x / Type::kTimer, 0};
    Ref<Widget> under(&searchArea);
    arrowClear.fits = [under](const Rect& r) {
        return under && r.min().x >= under->rect().min().x && r.max().x <= under->rect().max().x;
    };
    Label& searching = termLabel(searchArea.object(), "Searching", "world_searching", TextRole::Caption);
    searching.setColor(Palette::kSoftText);
    place(searching.object(), 0, -searchPanel.y / 2 - 16);
    c.searchingInProgress = &searching.object();

    Widget& goalsArea =
        area(hud, "GoalsArea", {1, 1}, goalsPanel, {Space::kMargin + searchPanel.x + Space::kSmall, Space::kMargin});
    ButtonPart goals = iconButton(goalsArea.object(), "Goals", "task_alt", ML::Text("world_goals"), goalsPanel);
    c.goalsButton = &delegateButton(goals);
    goals.button->object().addComponent<Ngui_ShowNguiWindowButton>().window = NguiWindowType::World_Goals;
    Label& marker = icon(*goals.object, "New", "error", Type::kIconSmall, Palette::kRefused);
    place(marker.object(), goalsPanel.x / 2 - 10, goalsPanel.y / 2 - 10);
    c.somethingNewInGoalsIndicator = &marker.object();
}

// Out of the target panel's way, the menu stays while a target is shown.
void buildMenu(SceneObject& hud) {
    constexpr int buttons = 4;
    // The menu bar stands in the top row beside the player's panel, clear of the globe, so that no pin at the
    // globe's foot hides under it and the target panel takes the bottom alone.
    Widget& menu = area(hud, "Menu", {0, 1}, {buttons * menuButton.x + (buttons - 1) * Space::kSmall, menuButton.y},
                        {Space::kMargin + playerPanel.x + Space::kSmall, Space::kMargin});
    auto at = [](int i) { return (static_cast<float>(i) - (buttons - 1) / 2.f) * (menuButton.x + Space::kSmall); };
    ButtonPart network = iconButton(menu.object(), "Network", "hub", ML::Text("world_network"), menuButton);
    place(*network.object, at(0), 0);
    network.button->object().addComponent<Ngui_SwitchSceneButton>().targetScene = SceneType::Administration;
    ButtonPart rankings =
        iconButton(menu.object(), "Rankings", "leaderboard", ML::Text("world_rankingsTitle"), menuButton);
    place(*rankings.object, at(1), 0);
    rankings.button->object().addComponent<Ngui_ShowNguiWindowButton>().window = NguiWindowType::World_Console;
    ButtonPart move =
        iconButton(menu.object(), "MoveHeadquarters", "edit_location_alt", ML::Text("world_moveHq"), menuButton);
    place(*move.object, at(2), 0);
    move.button->object().addComponent<Ngui_SwitchSceneButton>().targetScene = SceneType::CountrySelect;
    ButtonPart options = iconButton(menu.object(), "Options", "settings", ML::Text("ui_options_title"), menuButton);
    place(*options.object, at(3), 0);
    options.button->object().addComponent<Ngui_ShowNguiWindowButton>().window = NguiWindowType::World_Options;
    // The row keeps its width on a 4:3 screen, so a longer caption (German) is set smaller to stay inside its button.
    for (const ButtonPart* b : {&network, &rankings, &move, &options})
        if (b->label) fitWidth(*b->label, menuButton.x - Space::kSmall);
}

// On a screen narrower than the target panel and its margins (4:3), the whole panel is set a little smaller, so that
// its cut corners and the connect button stay clear of the screen's edges.
class FitPanelToScreen : public Component {
public:
    FitPanelToScreen(UiRoot& root, SceneObject& panel)
        : root_(&root)
        , panel_(&panel) {}

protected:
    void lateFrame() override {
        if (!root_ || !panel_) return;
        const float room = root_->safeRect().w - 2 * Space::kMargin;
        const float scale = room > 0 ? std::min(1.f, room / targetPanel.x) : 1.f;
        if (scale == scale_) return;
        scale_ = scale;
        panel_->setLocalScale(glm::vec3(scale, scale, 1));
    }

private:
    Ref<UiRoot> root_;
    Ref<SceneObject> panel_;
    float scale_ = 1;
};

void buildTargetPanel(SceneObject& hud, NetWorldControls& c) {
    Widget& a = area(hud, "TargetPanelArea", {0.5f, 0}, targetPanel, {Space::kMargin, Space::kMargin + tickerHeight});
    if (auto* root = hud.getComponent<UiRoot>()) a.object().addComponent<FitPanelToScreen>(*root, a.object());
    PanelPart p = panel(a.object(), "TargetPanel", targetPanel);
    auto& info = p.object->addComponent<Ngui_World_FullNetInfo>();
    const float left = -targetPanel.x / 2 + Space::kLarge;
    const float loot = -targetPanel.x / 2 + 290;
    info.levelAndNameLabel = &leftLabel(*p.object, "Name", "", TextRole::Title, left, 16);
    info.levelAndNameLabel->setMarkup(false);
    // "[level] name" stays on one line before the loot column; a long name is set smaller rather than cut.
    info.levelAndNameLabel->setMaxLines(1);
    fitWidth(*info.levelAndNameLabel, loot - Space::kMedium - left);
    Sprite& flag = Engine::createObject("Flag", p.object).addComponent<Sprite>();
    flag.setSize(flagSize);
    place(flag.object(), left + flagSize.x / 2, -22);
    info.countryFlag = &flag;
    info.countryNameLabel = &leftLabel(*p.object, "Country", "", TextRole::Body, left + flagSize.x + 8, -22);
    info.countryNameLabel->setColor(Palette::kSoftText);

    // A player's network: the loot and the reputation at stake.
    SceneObject& user = Engine::createObject("User", p.object);
    user.addComponent<Widget>();
    info.UserGO = &user;
    Label& lootTitle = termLabel(user, "LootTitle", "targetInfo_loot", TextRole::Caption);
    lootTitle.setPivot({0, 0.5f});
    lootTitle.setColor(Palette::kSoftText);
    place(lootTitle.object(), loot, 34);
    info.availableGoldLabel = &leftLabel(user, "Gold", "", TextRole::Value, loot, 6);
    info.availableBitcoinsLabel = &leftLabel(user, "BCoins", "", TextRole::Value, loot, -26);
    const float rep = -targetPanel.x / 2 + 450;
    Label& repTitle = termLabel(user, "ReputationTitle", "targetInfo_reputation", TextRole::Caption);
    repTitle.setPivot({0, 0.5f});
    repTitle.setColor(Palette::kSoftText);
    place(repTitle.object(), rep, 34);
    Label& repIcon = icon(user, "ReputationIcon", "military_tech", Type::kIconSmall, Palette::kAccentLight);
    place(repIcon.object(), rep + 10, 4);
    info.usersReputationLabel = &leftLabel(user, "Reputation", "", TextRole::Body, rep + 28, 4);
    info.usersReputationLabel->setMarkup(false);
    info.usersReputationLabel->setMaxLines(1);
    // The reputation and what a win or a loss would change stay on one line clear of the connect button; longer
    // words (German) are set smaller.
    const float connectLeft = targetPanel.x / 2 - Space::kMedium - connectButton.x;
    fitWidth(*info.usersReputationLabel, connectLeft - Space::kMedium - (rep + 28));

    // A mission: its rewards and its message.
    SceneObject& missionPart = Engine::createObject("MissionInfo", p.object);
    missionPart.addComponent<Widget>();
    info.MissionGO = &missionPart;
    // The message takes the loot's place, up to the decline button beside the connect button.
    constexpr glm::vec2 declineButton{80, 80};
    const float declineX = targetPanel.x / 2 - connectButton.x - Space::kMedium - Space::kMedium - declineButton.x / 2;
    info.missionDescription = &leftLabel(missionPart, "Description", "", TextRole::Caption, loot, 0);
    info.missionDescription->setMarkup(false);
    info.missionDescription->setOverflow(Label::Overflow::Clamp);
    info.missionDescription->setMaxLines(4);
    info.missionDescription->setSize({declineX - declineButton.x / 2 - Space::kMedium - loot, targetPanel.y - 20});
    ButtonPart decline = iconButton(missionPart, "Decline", "close", ML::Text("world_declineMission"), declineButton);
    place(*decline.object, declineX, 0);
    info.declineMissionButton = &delegateButton(decline);
    // The mission's rewards stand where a player's loot does.
    SceneObject& rewards = Engine::createObject("Rewards", &missionPart);
    rewards.addComponent<Widget>();
    (void)rewards;

    ButtonPart connect =
        button(*p.object, "Connect", ML::Text("targetInfo_connect"), ButtonKind::Primary, connectButton, "cable");
    place(*connect.object, targetPanel.x / 2 - connectButton.x / 2 - Space::kMedium, 0);
    info.connectButton = &delegateButton(connect);

    SceneObject& shield = Engine::createObject("Shield", p.object);
    shield.addComponent<Widget>();
    place(shield, targetPanel.x / 2 - connectButton.x / 2 - Space::kMedium, 0);
    Label& shieldIcon = icon(shield, "Icon", "shield", Type::kIcon, Palette::kAccentLight);
    place(shieldIcon.object(), -70, 0);
    Label& shieldTitle = termLabel(shield, "Title", "targetInfo_shielded", TextRole::Caption);
    shieldTitle.setColor(Palette::kSoftText);
    place(shieldTitle.object(), 10, 16);
    info.shieldTimeLabel = &label(shield, "Time", "", TextRole::Value);
    place(info.shieldTimeLabel->object(), 10, -10);
    info.shieldProtection = &shield;
    c.fullNetInfo = &info;
}

} // namespace

RealtimeWorldHacksVisualization& buildHackArcs(float globeRadius) {
    SceneObject& arcs = Engine::createObject("HackArcs");
    arcs.setActive(false);
    auto& hacks = arcs.addComponent<RealtimeWorldHacksVisualization>();
    hacks.worldHackVisualizationTemplate = arcTemplate();
    hacks.globeRadius = globeRadius;
    arcs.setActive(true);
    return hacks;
}

// Once the globe is built it faces the headquarters, unless it is not known yet: a player who comes back to a step on
// the globe after a restart has not loaded their network. Then no home marker stands in the sea, no home button turns
// the globe to it, and the globe faces the first mission, or else the first target, rather than the pole. The fifth
// tutorial, which asks the player to tap the mission, faces the mission first anyway, and the headquarters with it
// where both stand in one view.
class FacesWhatIsKnown : public Component {
public:
    Ref<NetWorldControls> world;
    bool missionFirst = false;

protected:
    void frame() override {
        NetWorldControls* w = world.get();
        if (faced || !w || !w->sceneReady) return;
        faced = true;
        const bool home = PlayerInfo::HQLocationSet();
        if (!home) {
            SceneObject* player = Engine::findObject("PlayerArea");
            for (SceneObject* marker : {w->hqMarker.get(), Engine::findObject(hqPinName),
                                        player ? player->findDescendant("Headquarters") : nullptr})
                if (marker) marker->setActive(false);
            // Nor a player's panel with nothing in it.
            if (Label* name = w->networkNameLabel.get(); player && name && name->text().empty())
                player->setActive(false);
        }
        if (home && !missionFirst) return;
        std::optional<glm::vec2> place;
        for (const Ref<Ngui_World_MissionNetIcon>& icon : w->missionNets)
            if (icon && icon->mission()) {
                place = icon->mission()->hqPos;
                break;
            }
        if (!place && !missionFirst)
            for (const Ref<Ngui_World_AnotherUsersNetIcon>& icon : w->usersNets)
                if (icon) {
                    place = icon->playerHqPos;
                    break;
                }
        if (!place) return;
        glm::vec3 at = MyMath::PolarTo3DCoords(*place, 1);
        if (home) {
            const glm::vec3 hq = MyMath::PolarTo3DCoords(PlayerInfo::hqLocation, 1);
            if (glm::dot(at, hq) > bothInViewCos) at = glm::normalize(at + hq);
        }
        constexpr float radToDeg = 180 / std::numbers::pi_v<float>;
        NetWorldControls::CenterTo(
            {std::atan2(at.z, at.x) * radToDeg, std::asin(std::clamp(at.y, -1.f, 1.f)) * radToDeg});
    }

private:
    // Two places less than this far apart on the globe (cosine of the angle between them) are faced together.
    static constexpr float bothInViewCos = 0.5f;
    bool faced = false;
};

void buildWorldScene(SceneType type, const std::function<NetWorldControls&(SceneObject&)>& addControls) {
    SceneObject& scene = Engine::createObject(SceneTypeMethods::SceneTypeToName(type));
    scene.setActive(false);
    auto& info = scene.addComponent<SceneInfo>();
    info.sceneType = type;
    // The back key steps back through the dialog and the window, then goes home to the network; in the tutorial on
    // the globe it stays in the tutorial, whose network is not yet the player's to roam.
    if (SceneTypeMethods::IsTutorial(type))
        scene.addComponent<TutorialBackButton>();
    else
        scene.addComponent<SwitchSceneByBackButton>().targetScene = SceneType::Administration;

    const glm::ivec2 screen = Display::screenSize();
    CameraManipulation_final01& orbit = buildOrbitCamera(globeCameraFor(screen));
    orbit.object().addComponent<GlobeDistanceFitsTheScreen>(screen);
    orbit.SetTargetRot(globeCamera.pitch, globeCamera.yaw);
    Camera* camera = orbit.object().getComponentInChildren<Camera>();
    TouchTracker::GetTrackedTouches();
    buildGlobe({.radius = globeRadius, .cameraRig = &orbit.object()});
    placeMissionSettings();
    SceneObject& icons3D = Engine::createObject("Icons3D");

    Theme::install();
    addGlobeSprites();
    auto& hudRoot = Engine::createObject("HUD").addComponent<UiRoot>();
    SceneObject& layer = iconsLayer(hudRoot.object());
    ShellUi::Handles shell = ShellUi::build(&info);
    scene.setActive(true);

    auto& hacks = buildHackArcs(globeRadius);

    SceneObject& controlsObject = Engine::createObject("Controls");
    controlsObject.setActive(false);
    auto& controls = addControls ? addControls(controlsObject) : controlsObject.addComponent<NetWorldControls>();
    controls.relaxCamInspector = camera;
    controls.mainCameraObject = &orbit;
    controls.uiRoot3D = &icons3D;
    controls.globeRadius_inspector = globeRadius;
    // Labels keep clear of the target panel at the bottom and of the buttons at the top.
    controls.labelsBottomBorder = labelsBottom;
    controls.labelsTopBorder = labelsTop;
    controls.labelsSideMargin = Space::kMargin;
    controls.labelsClearOfTheRim = pinSize.x / 2 + Space::kSmall;
    Ref<SceneObject> layerRef(&layer);
    controls.anotherUsersNetIconTemplate = targetIconTemplate(layerRef);
    controls.missionNetIconTemplate = missionIconTemplate(layerRef);
    controls.hqIndicator = hqTemplate(layerRef);
    controls.creditsBonusTemplate =
        bonusTemplate<Ngui_World_CreditsBonus>(layerRef, "CreditsBonus", "diamond", Palette::kCredits);
    controls.videoAdBonusTemplate =
        bonusTemplate<Ngui_World_VideoAdBonus>(layerRef, "VideoAdBonus", "smart_display", Palette::kCredits);
    controls.emailBonusTemplate =
        bonusTemplate<Ngui_World_EmailBonus>(layerRef, "EmailBonus", "mail", Palette::kCredits);
    controls.ingamePromoBonusTemplate =
        bonusTemplate<Ngui_World_IngamePromoBonus>(layerRef, "PromoBonus", "redeem", Palette::kCredits);
    controls.hacksVisualization = &hacks;
    controls.creditsCollectSound = "UI_Credits";
    buildTopBar(hudRoot.object(), controls, pinsOf(layer));
    buildMenu(hudRoot.object());
    buildTargetPanel(hudRoot.object(), controls);
    // The world's own strip and windows; a tutorial on the globe keeps to its script.
    if (type == SceneType::World) {
        WorldWindows::buildNewsTicker(hudRoot.object());
        controls.goalsWindow = &WorldWindows::buildGoals(*shell.windows);
        controls.consoleWindow = &WorldWindows::buildRankings(*shell.windows);
        controls.videoAdWindow = &buildVideoAdWindow(*shell.windows);
        controls.ingamePromoWindow = &buildIngamePromoWindow(*shell.windows);
        buildWorldAccountWindows(*shell.windows, controls);
    }
    shell.manager->elementsToHide = {Ref<SceneObject>(&hudRoot.object())};
    auto& facing = controlsObject.addComponent<FacesWhatIsKnown>();
    facing.world = &controls;
    facing.missionFirst = type == SceneType::Tutorial_E;
    controlsObject.setActive(true);
}

} // namespace zq
