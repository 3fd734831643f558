#include "scenes/tutorials/TutorialScenes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "administration/Ngui_Administration_NodesShopWindow.h"
#include "core/state/PlayerInfo.h"
#include "core/text/LocalizeUILabel.h"
#include "core/text/ML.h"
#include "core/util/MyMath.h"
#include "devtools/DelayedDeactivate.h"
#include "fight/NetFightControls.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "platform/device/Display.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiRoot.h"
#include "scenes/administration/AdministrationScene.h"
#include "scenes/fight/FightScene.h"
#include "scenes/models/NodeLooks.h"
#include "scenes/programs/ProgramLooks.h"
#include "scenes/services/AccountWindowsLayout.h"
#include "scenes/shell/ChooseAliasWindow.h"
#include "scenes/shell/FrameBesideMessages.h"
#include "scenes/shell/OrbitCameraRig.h"
#include "scenes/shell/ShellUi.h"
#include "scenes/theme/Parts.h"
#include "scenes/tutorials/TutorialPointer.h"
#include "scenes/world/GlobeModel.h"
#include "scenes/world/WorldScene.h"
#include "services/account/Ngui_World_CrossPlatformConnectWindows.h"
#include "shell/input/CameraManipulation_final01.h"
#include "shell/input/TouchTracker.h"
#include "shell/input/TutorialBackButton.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/NguiWindowManager.h"
#include "shell/ui/Ngui_Login_ConnectButton.h"
#include "shell/ui/Ngui_SelectLanguageWindow.h"
#include "shell/ui/Ngui_TransparentPopupPanel.h"
#include "shell/ui/Ngui_TutorialA_ChooseAliasWindow.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "shell/ui/ProcessingIndicator.h"
#include "shell/ui/SmallControls.h"
#include "world/NodeConnectingHowTo.h"
#include "world/RealtimeWorldHacksVisualization.h"
#include "world/TutorialAControls.h"
#include "world/TutorialBControls.h"
#include "world/TutorialCControls.h"
#include "world/TutorialDControls.h"
#include "world/TutorialEControls.h"
#include "world/TutorialFControls.h"
#include "world/TutorialGControls.h"

namespace zq {

using namespace Theme;

namespace {
constexpr glm::vec2 continueButton{260, Shape::kButtonHeight};
// In a hack the way on takes the corner of the way out, which the tutorial hides: beside the program strip.
constexpr glm::vec2 continueCorner{130, 104};
constexpr float cornerPointerLift = 20;
// Elsewhere it stands in the middle of the bottom row, level with the row's buttons and clear of the network.
constexpr float bottomRowHeight = 80;
constexpr glm::vec2 continueInset{0, Space::kMargin + (bottomRowHeight - Shape::kButtonHeight) / 2};

// Shows an object while another one is active, and hides it with it; or, opposite, hides it while the other one
// shows.
class ShownWith : public Component {
public:
    Ref<SceneObject> leader, follower;
    bool opposite = false;

protected:
    void lateFrame() override {
        SceneObject* l = leader.get();
        SceneObject* f = follower.get();
        if (l && f && f->activeSelf() != (l->activeSelf() != opposite)) f->setActive(l->activeSelf() != opposite);
    }
};

enum class ContinuePlace { BottomRow, HackCorner };

// The control that ends a tutorial scene: a primary button that goes on to the next scene. It is the phase's
// indicator, so it shows only when its phase comes; a pointer sits on it.
SceneObject& continueControl(SceneObject& ui, SceneType next, ContinuePlace place = ContinuePlace::BottomRow) {
    const bool corner = place == ContinuePlace::HackCorner;
    const glm::vec2 size = corner ? continueCorner : continueButton;
    Widget& box = corner ? area(ui, "Continue", {1, 0}, size) : area(ui, "Continue", {0.5f, 0}, size, continueInset);
    ButtonPart b = corner ? iconButton(box.object(), "Button", "arrow_forward", ML::Text("tutorial_continue"), size)
                          : button(box.object(), "Button", "", ButtonKind::Primary, size);
    if (corner) b.setKind(ButtonKind::Primary);
    b.label->object().addComponent<LocalizeUILabel>().term = "tutorial_continue";
    // What the tutorial reports on the way runs first.
    auto& report = sounding(b.object->addComponent<Ngui_Universal_DelegateButton>(), b.kind());
    Ref<Ngui_Universal_DelegateButton> ref(&report);
    b.button->clicked().connectForever([next, ref] {
        if (ref) ref->OnClick();
        SceneInfo::GoToScene(next, true);
    });
    SceneObject& pointer = tutorialPointer(*b.object, "Pointer", PointerArrow::Above, PointerFace::Light);
    // On the wide button at its left end, the ring on the button and clear of its label; on the corner's, its icon,
    // clear of the program strip beside it, with the arrow above the button's light face.
    pointer.setLocalPosition(corner ? glm::vec3(0, cornerPointerLift, 0)
                                    : glm::vec3(-size.x / 2 + tutorialPointerReach(), 0, 0));
    pointer.setActive(true);
    box.object().setActive(false);
    // The selected node's name stands in the middle of the bottom row too; the way on takes its place.
    if (SceneObject* name = place == ContinuePlace::BottomRow ? ui.findChild("SelectedNode") : nullptr) {
        auto& swap = ui.addComponent<ShownWith>();
        swap.leader = &box.object();
        swap.follower = name;
        swap.opposite = true;
    }
    return box.object();
}

// Lights the country of the headquarters on the globe while one is picked, and follows a new pick.
class ChosenCountryView : public Component {
public:
    float radius = 0;

protected:
    void frame() override {
        const int country = PlayerInfo::HQLocationSet() ? PlayerInfo::countryId() : -1;
        if (country == shown) return;
        if (SceneObject* old = highlight.get()) old->destroy();
        highlight = {};
        if (country > 0) highlight = &buildCountryHighlight(object(), radius, country);
        shown = country;
    }

private:
    int shown = -1;
    Ref<SceneObject> highlight;
};

// Places well inside large countries all round the globe (longitude, latitude in degrees): whichever side the globe
// first turns to, the pointer to tap a country stands on the nearest of them, never on the sea, and at the first
// zoom a tap anywhere in its ring hits that country (a small or narrow one would leave the ring over the sea or a
// neighbour).
const std::vector<glm::vec2> landSpots = {{22.5f, -2}, {-53, -9},  {79, 22},  {141, -26},  {-100, 39}, {-108, 38},
                                          {-105, 58},  {-65, -35}, {3, 28},   {45.5f, 23}, {45, 56},   {67, 48},
                                          {104, 35},   {130, 62},  {138, 36}, {-152, 64},  {18, 62},   {-4, 40}};

// Keeps the pointer to tap a country on the land nearest to where the globe first turned, as the camera turns and
// comes closer, and hides its ring and arrow while that land is on the far side.
class PointsAtFirstLand : public Component {
public:
    Ref<TutorialAControls> controls;

protected:
    void lateFrame() override {
        TutorialAControls* c = controls.get();
        Camera* camera = Camera::main();
        UiRoot* root = object().getComponentInParent<UiRoot>();
        if (!c || !camera || !root) return;
        const glm::vec3 spot = MyMath::PolarTo3DCoords(c->landToPick(), c->globeRadius_inspector);
        const bool near = glm::dot(spot, camera->object().position() - spot) > 0;
        for (SceneObject* part : object().children())
            if (part->activeSelf() != near) part->setActive(near);
        const glm::vec2 at = root->screenToUi(glm::vec2(camera->worldToScreenPoint(spot)));
        object().setPosition({at.x, at.y, object().position().z});
    }
};

// The ring on the globe marks a spot the size of a country at the first zoom, not a button.
constexpr float globePointerRing = 40;

// The globe seen from afar: the camera orbits its centre; a pinch or the wheel brings it closer.
constexpr OrbitCameraSettings globeCamera{
    .verticalRotLimits = {-70, 70}, .zoomLimits = {36, 110}, .pitch = 0, .yaw = -90, .distance = 68, .fieldOfView = 20};
constexpr glm::vec2 accountButton{300, Shape::kButtonHeight};
constexpr float titleShade = 24;
constexpr glm::vec2 newAccountPanel{2 * accountButton.x + Space::kMedium, Shape::kButtonHeight};
constexpr glm::vec2 languageButton{96, 80};
constexpr float newAccountInset = 56;

void buildTutorialA() {
    SceneObject& scene = Engine::createObject("Tutorial");
    scene.setActive(false);
    auto& info = scene.addComponent<SceneInfo>();
    info.sceneType = SceneType::Tutorial_A;
    scene.addComponent<TutorialBackButton>();
    CameraManipulation_final01& orbit = buildOrbitCamera(globeCamera);
    TouchTracker::GetTrackedTouches();
    Theme::install();
    auto& root = Engine::createObject("UI").addComponent<UiRoot>();
    SceneObject& ui = root.object();
    ShellUi::Handles shell = ShellUi::build(&info);
    scene.setActive(true);

    SceneObject& controlsObject = Engine::createObject("Controls");
    controlsObject.setActive(false);
    auto& c = controlsObject.addComponent<TutorialAControls>();
    c.mainCameraObject = &orbit;
    c.waitingForServerResponseIndicator = shell.waiting;
    c.hqPlacementSound = "UI_Place";
    c.globeObject =
        &buildGlobe({.radius = c.globeRadius_inspector, .pickableCountries = true, .cameraRig = &orbit.object()});
    c.globeObject->addComponent<ChosenCountryView>().radius = c.globeRadius_inspector;
    // The halo stands on the camera's rig; it comes and goes with the globe.
    auto& halo = controlsObject.addComponent<ShownWith>();
    halo.leader = c.globeObject;
    halo.follower = orbit.object().findChild("Halo");
    c.worldHacksVisualization = &buildHackArcs(c.globeRadius_inspector).object();

    // The title comes down from above as the cover lifts.
    Widget& titleBox = area(ui, "Title", {0.5f, 1}, {600, 60});
    Label& title = label(titleBox.object(), "Name", "Z E R L I N Q", TextRole::Title);
    // A soft shade behind it while the globe shows, under which the hacks' arcs that rise over the globe's top fade.
    auto& shade = Engine::createObject("Shade", &title.object()).addComponent<Sprite>();
    shade.setSprite(SpriteName::kPanelShadow);
    shade.setType(Sprite::Type::Sliced);
    shade.setDepth(-1);
    shade.setAnchors({0, -titleShade}, {1, titleShade}, {0, -titleShade}, {1, titleShade});
    auto& shadeWithGlobe = controlsObject.addComponent<ShownWith>();
    shadeWithGlobe.leader = c.globeObject;
    shadeWithGlobe.follower = &shade.object();
    auto& drop = title.object().addComponent<TweenPosition>();
    drop.from = {0, 80, 0};
    drop.to = {0, 0, 0};
    drop.setDuration(Motion::kWindow * 3);
    drop.setEnabled(false);
    c.networkNameLabel = &title;
    c.networkNameTween = &drop;

    // New account or an existing one.
    // Below the middle, where the globe will show, clear of the dialogs in the middle.
    Widget& panelBox = area(ui, "NewAccount", {0.5f, 0}, newAccountPanel, {0, newAccountInset});
    const float side = (accountButton.x + Space::kMedium) / 2;
    ButtonPart fresh = button(panelBox.object(), "New", "", ButtonKind::Primary, accountButton);
    fresh.object->setLocalPosition({-side, 0, 0});
    fresh.label->object().addComponent<LocalizeUILabel>().term = "tutorial_newAccount";
    auto& freshButton = sounding(fresh.object->addComponent<Ngui_Universal_DelegateButton>(), fresh.kind());
    Ref<Ngui_Universal_DelegateButton> freshRef(&freshButton);
    fresh.button->clicked().connectForever([freshRef] {
        if (freshRef) freshRef->OnClick();
    });
    SceneObject& freshPointer = tutorialPointer(*fresh.object, "Pointer", PointerArrow::Above, PointerFace::Light);
    freshPointer.setLocalPosition({-accountButton.x / 2 + tutorialPointerReach(), 0, 0});
    freshPointer.setActive(true);
    c.AddTutIndicator(20, *fresh.object);
    fresh.object->setActive(false);
    // An existing network: signed in through the platform's game service, or paired with a code from the
    // device it is played on.
    ButtonPart existing = button(panelBox.object(), "Existing", "", ButtonKind::Normal, accountButton);
    existing.object->setLocalPosition({side, 0, 0});
    existing.label->object().addComponent<LocalizeUILabel>().term = "tutorial_existingAccount";
    auto& existingButton = sounding(existing.object->addComponent<Ngui_Universal_DelegateButton>(), existing.kind());
    Ref<Ngui_Universal_DelegateButton> existingRef(&existingButton);
    existing.button->clicked().connectForever([existingRef] {
        if (existingRef) existingRef->OnClick();
    });
    existing.object->addComponent<Ngui_LoginUsingPlatformServiceButton>().button = &existingButton;
    c.loginUsingPlatformServiceButton = existing.object;
    c.newAccountObject = &panelBox.object();

    // Confirming the country.
    Widget& confirmBox = area(ui, "Confirm", {0.5f, 0}, continueButton, {0, 40});
    ButtonPart confirm = button(confirmBox.object(), "Button", "", ButtonKind::Primary, continueButton);
    confirm.label->object().addComponent<LocalizeUILabel>().term = "tutorial_confirmCountry";
    c.confirmButton = &sounding(confirm.object->addComponent<Ngui_Universal_DelegateButton>(), confirm.kind());
    Ref<Ngui_Universal_DelegateButton> confirmRef(c.confirmButton.get());
    confirm.button->clicked().connectForever([confirmRef] {
        if (confirmRef) confirmRef->OnClick();
    });

    Label& country = label(ui, "CountryLabel", "", TextRole::Title);
    c.countryLabel = &country;
    c.messagesArea = shell.popups->object().getComponent<Widget>();

    // The hint to pick a country, and the one to zoom.
    Widget& pickBox = area(ui, "PickCountry", {0.5f, 0}, {600, 48}, {0, 120});
    Label& pick = label(pickBox.object(), "Text", "", TextRole::Value);
    pick.object().addComponent<LocalizeUILabel>().term = "tutorial_pickCountry";
    c.AddTutIndicator(60, pickBox.object());
    c.AddTutIndicator(70, pickBox.object());
    c.hintArea = &pickBox;
    c.hintGap = Space::kMedium;
    c.landSpots = landSpots;
    SceneObject& onLand = tutorialPointer(ui, "PointerGlobe", PointerArrow::Above, PointerFace::Dark, globePointerRing);
    onLand.addComponent<PointsAtFirstLand>().controls = &c;
    c.AddTutIndicator(60, onLand);
    c.AddTutIndicator(70, onLand);

    // The language, at any time; a change reloads the scene, which resumes where the player was.
    Widget& languageBox = area(ui, "Language", {1, 1}, languageButton, {Space::kMargin, Space::kMargin});
    ButtonPart language =
        iconButton(languageBox.object(), "Button", "translate", ML::Text("ui_options_language"), languageButton);
    language.button->clicked().connectForever(
        [] { NguiWindowManager::ShowWindow(NguiWindowType::World_SelectLanguage, false); });

    c.chooseAliasWindow_inspector = &buildChooseAliasWindow(*shell.windows);
    c.crossPlatformConnectWindow_NewDevice_inspector = &buildCrossPlatformNewDeviceWindow(*shell.windows);
    c.selectLanguageWindow_inspector = &buildSelectLanguageWindow(*shell.windows);
    c.AddTutIndicator(130, continueControl(ui, SceneType::Tutorial_B));
    controlsObject.setActive(true);
}

constexpr float programPointerRing = 40;
constexpr glm::vec2 programPointerPlace{-4, 2};

void buildTutorialC() {
    FightSceneHandles h = buildFightScene(SceneType::Tutorial_C, [](SceneObject& scene) -> NetFightControls& {
        return scene.addComponent<TutorialCControls>();
    });
    auto& c = static_cast<TutorialCControls&>(*h.controls);
    FrameBesideMessages::PlaceInFight(h.windows);
    // Nothing ends this hack but taking the network, and no clock runs in it: its countdown would stand empty.
    for (const char* name : {"Leave", "Phase"})
        if (SceneObject* o = h.ui->findChild(name)) o->setActive(false);
    c.AddTutIndicator(30, tutorialPointer(*h.ui, "PointerConnection"));
    // On the program's icon, a small ring, clear of the count above it at the right and of the name under it.
    c.AddTutIndicator(
        50, tutorialPointer(*h.ui, "PointerProgram", PointerArrow::Above, PointerFace::Dark, programPointerRing));
    c.programPointerPlace = programPointerPlace;
    c.AddTutIndicator(75, tutorialPointer(*h.ui, "PointerLibrary"));
    c.AddTutIndicator(120, continueControl(*h.ui, SceneType::Tutorial_D, ContinuePlace::HackCorner));
    if (c.fightWonSound.empty()) c.fightWonSound = "Fight_Victory";
}

// Hides every object of a name under a root.
void hideAll(SceneObject& root, const std::string& name) {
    for (SceneObject* child : root.children()) {
        if (child->name() == name) child->setActive(false);
        hideAll(*child, name);
    }
}

// A pointer that stands on a control and, while it shows, hands the control's clicks to its own delegate
// button: the tutorial sets what a click on the control does in the pointer's phase.
SceneObject& relayPointer(SceneObject& layer, const std::string& name, SceneObject* control,
                          PointerArrow from = PointerArrow::Above) {
    SceneObject& pointer = tutorialPointer(layer, name, from);
    auto& relay = pointer.addComponent<Ngui_Universal_DelegateButton>();
    Ref<Ngui_Universal_DelegateButton> ref(&relay);
    if (Button* b = control ? control->getComponent<Button>() : nullptr)
        b->clicked().connectForever([ref] {
            if (ref && ref->object().activeInHierarchy()) ref->OnClick();
        });
    if (control) TutorialPhases::PinTo(pointer, *control, {0, 0});
    return pointer;
}

// A pointer pinned on a control found by name under a root; unpinned when there is none.
SceneObject& pointerOn(SceneObject& layer, const std::string& name, SceneObject* root, const std::string& control) {
    SceneObject& pointer = tutorialPointer(layer, name);
    if (SceneObject* c = root ? root->findDescendant(control) : nullptr) TutorialPhases::PinTo(pointer, *c, {0, 0});
    return pointer;
}

// The tutorial's own button of the head-up display; its click runs what the tutorial sets.
Ngui_Universal_DelegateButton& hudButton(SceneObject& hud, const std::string& name, const std::string& iconName,
                                         const std::string& term, glm::vec2 anchor, float x,
                                         ButtonPart* part = nullptr) {
    constexpr glm::vec2 size{96, 80};
    Widget& box = area(hud, name, anchor, size, {Space::kMargin + x, Space::kMargin});
    ButtonPart b = iconButton(box.object(), "Button", iconName, ML::Text(term), size);
    auto& d = sounding(b.object->addComponent<Ngui_Universal_DelegateButton>(), b.kind());
    Ref<Ngui_Universal_DelegateButton> ref(&d);
    b.button->clicked().connectForever([ref] {
        if (ref) ref->OnClick();
    });
    if (part) *part = b;
    return d;
}

// The tutorials' shop shows one tab and no tab row: its window narrows to the cards of that tab (never below a
// width that holds its title), so that a tab of three cards does not stand in a window made for nine.
class ShopFitsItsCards : public Component {
public:
    Ref<Ngui_Administration_NodesShopWindow> shop;
    Ref<Label> title;

protected:
    void start() override {
        auto* area = object().getComponent<Widget>();
        auto* view = shop ? shop->inventoryScrollView.get() : nullptr;
        SceneObject* list = shop ? shop->itemsParent.get() : nullptr;
        if (!area || !view || !list) return;
        fullWidth = area->size().x;
        if (Label* t = title.get()) titleFromLeft = t->object().localPosition().x + fullWidth / 2;
        viewMargin = fullWidth - view->size().x;
        cardFromLeft = list->localPosition().x + view->size().x / 2;
    }

    void lateFrame() override {
        auto* area = object().getComponent<Widget>();
        Ngui_Administration_NodesShopWindow* s = shop.get();
        ScrollView* view = s ? s->inventoryScrollView.get() : nullptr;
        SceneObject* list = s ? s->itemsParent.get() : nullptr;
        if (!area || !view || !list || fullWidth <= 0) return;
        const auto cards = std::count_if(s->allNodesInventoryItems.begin(), s->allNodesInventoryItems.end(),
                                         [](const auto& item) { return static_cast<bool>(item); });
        if (cards == 0 || cards == fitted) return;
        fitted = cards;
        // The cards stand one spacing apart, the last without the gap after it.
        const float cardsWidth = static_cast<float>(cards) * s->itemsSpacing - (s->itemsSpacing - 2 * cardFromLeft);
        const float width = std::clamp(cardsWidth + viewMargin, narrowest, fullWidth);
        area->setSize({width, area->size().y});
        if (Label* t = title.get()) {
            const glm::vec3 at = t->object().localPosition();
            t->object().setLocalPosition({titleFromLeft - width / 2, at.y, at.z});
        }
        const float viewWidth = width - viewMargin;
        view->setSize({viewWidth, view->size().y});
        const glm::vec3 at = list->localPosition();
        // Cards too few for the narrowest window stand in its middle.
        list->setLocalPosition({cardFromLeft - viewWidth / 2 + std::max(0.f, viewWidth - cardsWidth) / 2, at.y, at.z});
        view->resetPosition();
    }

private:
    static constexpr float narrowest = 560;
    float fullWidth = 0, titleFromLeft = 0, viewMargin = 0, cardFromLeft = 0;
    std::ptrdiff_t fitted = 0;
};

// Tunes the framing beside the messages for the tutorials on the player's own network.
// The nodes find new places as connections change (the tutorials ask for a new edge and take one away): the
// network's box is measured again every frame, so that the framing sees the network move and follows it.
// On a screen narrower than the wide one the column of messages leaves less of it free. There the framing keeps
// less room beside the network (down to a third of it on a 4:3 screen at the messages, where a ring menu may reach
// under them, and to two thirds at the other side), and may back off as much further as the free part is narrower
// than on the wide screen, up to a limit past which the network would fade into the haze.
class TutorialFraming : public Component {
public:
    Ref<FrameBesideMessages> framing;
    float wideBackOff = 1, wideMessagesRoom = 0, wideSideRoom = 0;

protected:
    void frame() override {
        NetNodeManager::ForceNetNodesAABBRecalc();
        FrameBesideMessages* f = framing.get();
        Widget* messages = f ? f->messages.get() : nullptr;
        const glm::vec2 screen = Display::screenSize();
        if (!messages || screen.x <= 0 || screen.y <= 0) return;
        const float aspect = screen.x / screen.y;
        const float wide = std::clamp((aspect - narrowAspect) / (kWideScreenAspect - narrowAspect), 0.f, 1.f);
        const float roomShare = narrowRoomShare + (1 - narrowRoomShare) * wide;
        f->messagesRoom = wideMessagesRoom * roomShare;
        f->sideRoom = wideSideRoom * (1 + roomShare) / 2;
        // In units of the reference height, as the framing measures its rooms.
        const float unit = UiRoot::kDefaultHeight / screen.y, column = messages->screenRect().max().x * unit;
        const float rooms = wideMessagesRoom + wideSideRoom;
        const float freeHere = screen.x * unit - column - rooms;
        const float freeWide = UiRoot::kDefaultHeight * kWideScreenAspect - column - rooms;
        const float narrower = freeHere > 0 ? freeWide / freeHere : farthest;
        f->farthestBackOff = wideBackOff * std::clamp(narrower, 1.f, farthest);
    }

private:
    static constexpr float narrowAspect = 4.f / 3.f;
    static constexpr float narrowRoomShare = 0.35f, farthest = 1.55f;
};

// The administration scene as a tutorial holds it: the player's own HUD without the ways out of the script
// (rebuild mode, statistics, the friendly hack, the fill buttons, the shop's tabs and close button, removal), and
// a layer for the pointers above the windows.
constexpr float kTutorialBackOff = 1.5f;
struct AdminTutorial {
    AdministrationSceneHandles h;
    SceneObject* pointers = nullptr;
    FrameBesideMessages* framing = nullptr;
};
AdminTutorial adminTutorial(SceneType type, const AddAdministrationControls& add, bool withUpgrades) {
    AdminTutorial t;
    t.h = buildAdministrationScene(type, add);
    SceneObject& hud = *t.h.hud;
    for (const char* name : {"Actions", "Rebuild", "EditModeButtons", "WorldArea", "ProgramsArea", "FriendlyHack"})
        if (SceneObject* o = hud.findChild(name)) o->setActive(false);
    hideAll(hud, "Fill");
    if (SceneObject* menu = hud.findChild("NodeMenu")) {
        hideAll(*menu, "Remove");
        hideAll(*menu, "Special");
        if (!withUpgrades) hideAll(*menu, "Upgrade");
    }
    if (SceneObject* shop = t.h.windows->findChild("NodesShop")) {
        hideAll(*shop, "Tabs");
        hideAll(*shop, "Close");
        auto& fit = shop->addComponent<ShopFitsItsCards>();
        fit.shop = shop->getComponent<Ngui_Administration_NodesShopWindow>();
        if (SceneObject* title = shop->findChild("Title")) fit.title = title->getComponent<Label>();
    }
    t.framing = FrameBesideMessages::Place(t.h.windows);
    if (FrameBesideMessages* framing = t.framing) {
        // The last tutorials' network grows to eight nodes, laid out anew each time: a wide one backs off this
        // far to stand whole beside the messages.
        framing->farthestBackOff = kTutorialBackOff;
        auto& narrow = framing->object().addComponent<TutorialFraming>();
        narrow.framing = framing;
        narrow.wideBackOff = framing->farthestBackOff;
        narrow.wideMessagesRoom = framing->messagesRoom;
        narrow.wideSideRoom = framing->sideRoom;
    }
    SceneObject& pointers = Engine::createObject("TutorialPointers", t.h.windows);
    pointers.addComponent<Widget>().anchorFill();
    t.pointers = &pointers;
    return t;
}

// The drag a connection takes, shown by a pointer that moves from one node to the other and again.
SceneObject& connectingHowTo(SceneObject& layer, const std::string& name, NetNodeType from, NetNodeType to) {
    SceneObject& pointer = tutorialPointer(layer, name);
    auto& howTo = pointer.addComponent<NodeConnectingHowTo>();
    howTo.fromType = from;
    howTo.toType = to;
    return pointer;
}

// Shop pointers: on the shop button, then on the offered item and on its buy button, whose price stands right
// above it.
void shopPointers(TutorialPhases& c, SceneObject& layer, ButtonPart& shop, std::initializer_list<int> onButton,
                  std::initializer_list<int> onItems, std::initializer_list<int> onBuy) {
    for (int phase : onButton) {
        SceneObject& p = tutorialPointer(layer, "PointerShop" + std::to_string(phase));
        TutorialPhases::PinTo(p, *shop.object, {0, 0});
        c.AddTutIndicator(phase, p);
    }
    for (int phase : onItems)
        c.AddTutIndicator(phase, tutorialPointer(layer, "PointerShopItem" + std::to_string(phase)));
    for (int phase : onBuy)
        c.AddTutIndicator(phase,
                          tutorialPointer(layer, "PointerShopItem" + std::to_string(phase), PointerArrow::Right));
}

void buildTutorialB() {
    AdminTutorial t = adminTutorial(
        SceneType::Tutorial_B,
        [](SceneObject& o) -> NetAdministrationControls& { return o.addComponent<TutorialBControls>(); }, false);
    auto& c = static_cast<TutorialBControls&>(*t.h.controls);
    SceneObject& hud = *t.h.hud;
    // The staged fight uses the hack's packets and the attacker's look.
    ProgramLooks::Build();
    c.attackerNodeMaterial = NetFightControls::attackerNodeMaterial;
    c.affiliationChangedSound_ToAttacker = "Fight_ToAttacker";
    c.affiliationChangedSound_ToDefender = "Fight_ToDefender";
    c.bruteForceStartSound = "Fight_BruteStart";
    c.fightWonSound = "Fight_Victory";
    ButtonPart shop;
    c.nodesShopButton = &hudButton(hud, "TutorialShop", "store", "tutorial_shop", {1, 0}, 0, &shop);
    shopPointers(c, *t.pointers, shop, {50}, {60}, {70});
    // The alarm of the staged attack: a banner that goes by itself.
    Widget& alarmBox = area(hud, "Alarm", {0.5f, 1}, {520, 56}, {0, 150});
    PanelPart alarm = panel(alarmBox.object(), "Panel", {520, 56});
    Label& alarmText = label(*alarm.object, "Text", "", TextRole::Title);
    alarmText.object().addComponent<LocalizeUILabel>().term = "tutorial_alarm";
    alarmText.setColor(Palette::kDefenderLight);
    alarmBox.object().addComponent<DelayedDeactivate>().delay = 3;
    alarmBox.object().setActive(false);
    c.brutePhaseBeginAlarm = &alarmBox.object();
    c.AddTutIndicator(170, continueControl(hud, SceneType::Tutorial_C));
}

constexpr int dragTheViewPhase = 70;

void buildTutorialD() {
    AdminTutorial t = adminTutorial(
        SceneType::Tutorial_D,
        [](SceneObject& o) -> NetAdministrationControls& { return o.addComponent<TutorialDControls>(); }, false);
    auto& c = static_cast<TutorialDControls&>(*t.h.controls);
    SceneObject& hud = *t.h.hud;
    SceneObject& layer = *t.pointers;
    ButtonPart shop, programs, reset;
    c.nodesShopButton = &hudButton(hud, "TutorialShop", "store", "tutorial_shop", {1, 0}, 0, &shop);
    c.programsButton = &hudButton(hud, "TutorialPrograms", "memory", "tutorial_programs", {1, 0}, 104, &programs);
    Ngui_Universal_DelegateButton& resetButton =
        hudButton(hud, "TutorialCameraReset", "center_focus_strong", "tutorial_resetCamera", {0, 0}, 0, &reset);
    c.cameraResetButton = &resetButton;
    // The reset button always puts the view back; the tutorial adds what its phase needs.
    reset.button->object().addComponent<Ngui_CameraResetButton>();
    shopPointers(c, layer, shop, {30, 111}, {33, 113}, {34, 114});
    for (int phase : {44, 48, 56, 58})
        c.AddTutIndicator(phase, tutorialPointer(layer, "PointerNode" + std::to_string(phase)));
    c.connectingHowTo = &connectingHowTo(layer, "ConnectingHowTo", NetNodeType::BitcoinMine, NetNodeType::Library);
    c.disconnectingHowTo =
        &connectingHowTo(layer, "DisconnectingHowTo", NetNodeType::Library, NetNodeType::BitcoinMine);
    // The drag that moves the view: a pointer sweeping across the middle of the screen.
    SceneObject& sweep = tutorialPointer(layer, "PointerSweep");
    auto& move = sweep.addComponent<TweenPosition>();
    move.from = {-200, 0, 0};
    move.to = {200, 0, 0};
    move.setDuration(1.5f);
    move.setStyle(Tween::Style::Loop);
    c.AddTutIndicator(dragTheViewPhase, sweep);
    // That step goes on once the view has moved: the framing holds still meanwhile, so that the player moves it.
    if (t.framing) {
        Ref<TutorialDControls> self(&c);
        t.framing->speaks = [self] { return !self || self->actTutPhase() != dragTheViewPhase; };
    }
    // The chat's button stands right above the reset button.
    SceneObject& resetPointer = tutorialPointer(layer, "PointerCameraReset", PointerArrow::AboveRight);
    TutorialPhases::PinTo(resetPointer, *reset.object, {0, 0});
    c.AddTutIndicator(78, resetPointer);
    SceneObject& programsPointer = tutorialPointer(layer, "PointerPrograms");
    TutorialPhases::PinTo(programsPointer, *programs.object, {0, 0});
    c.AddTutIndicator(140, programsPointer);
    c.ionArrow = &tutorialPointer(layer, "PointerCompileIon");
    c.instantFinishCompile = &tutorialPointer(layer, "PointerFinishNow");
    c.AddTutIndicator(180, continueControl(hud, SceneType::Tutorial_E));
}

void buildTutorialG() {
    AdminTutorial t = adminTutorial(
        SceneType::Tutorial_G,
        [](SceneObject& o) -> NetAdministrationControls& { return o.addComponent<TutorialGControls>(); }, true);
    auto& c = static_cast<TutorialGControls&>(*t.h.controls);
    SceneObject& hud = *t.h.hud;
    SceneObject& layer = *t.pointers;
    SceneObject& windows = *t.h.windows;
    // The upgrade is waited out or hurried by a builder, never bought outright here.
    if (SceneObject* upgrade = windows.findChild("NodeUpgrade")) hideAll(*upgrade, "Instant");
    ButtonPart shop, programs;
    c.nodesShopButton = &hudButton(hud, "TutorialShop", "store", "tutorial_shop", {1, 0}, 0, &shop);
    c.programsButton = &hudButton(hud, "TutorialPrograms", "memory", "tutorial_programs", {1, 0}, 104, &programs);
    SceneObject* builders = hud.findDescendant("Builders");
    // The builders' button stands in the top row: the arrow comes from its right, where the screen has room.
    c.AddTutIndicator(20, relayPointer(layer, "PointerBuyBuilder", builders ? builders->findChild("Buy") : nullptr,
                                       PointerArrow::Right));
    // The Yes of the builder's question: the pointer stands in the dialog itself, above the window layer.
    if (auto* yes = Engine::findObjectOfType<Ngui_GenericYesNoDialogButton_Yes>()) {
        SceneObject& p = tutorialPointer(yes->object(), "PointerYes");
        c.AddTutIndicator(25, p);
    }
    c.AddTutIndicator(40, tutorialPointer(layer, "PointerCore"));
    SceneObject* menu = hud.findChild("NodeMenu");
    c.AddTutIndicator(50, relayPointer(layer, "PointerUpgradeMenu", menu ? menu->findDescendant("Upgrade") : nullptr));
    c.AddTutIndicator(60, pointerOn(layer, "PointerUpgrade", windows.findChild("NodeUpgrade"), "Upgrade"));
    c.AddTutIndicator(80, tutorialPointer(layer, "PointerCoreBuilders"));
    shopPointers(c, layer, shop, {120, 140, 160}, {123, 143, 163}, {124, 144, 164});
    // The pointers at what to collect stand on the network, as its callouts do: under the windows.
    SceneObject& onNetwork = Engine::createObject("TutorialNetworkPointers", &hud);
    onNetwork.addComponent<Widget>().anchorFill();
    c.AddTutIndicator(150, tutorialPointer(onNetwork, "PointerFarm"));
    c.AddTutIndicator(150, tutorialPointer(onNetwork, "PointerMine"));
    SceneObject& programsPointer = tutorialPointer(layer, "PointerPrograms");
    TutorialPhases::PinTo(programsPointer, *programs.object, {0, 0});
    c.AddTutIndicator(180, programsPointer);
    c.AddTutIndicator(200, pointerOn(layer, "PointerEvolverTab", &windows, "EvolverTab"));
    c.AddTutIndicator(220, pointerOn(layer, "PointerEvolverClose", windows.findChild("Evolver"), "Close"));
    c.AddTutIndicator(250, continueControl(hud, SceneType::World));
}

void buildTutorialE() {
    NetWorldControls* controls = nullptr;
    buildWorldScene(SceneType::Tutorial_E, [&controls](SceneObject& o) -> NetWorldControls& {
        auto& c = o.addComponent<TutorialEControls>();
        controls = &c;
        return c;
    });
    auto& c = static_cast<TutorialEControls&>(*controls);
    SceneObject* hud = Engine::findObject("HUD");
    if (!hud) return;
    // The globe's own ways elsewhere wait until the tutorials are done.
    for (const char* name : {"SearchArea", "GoalsArea", "Menu"})
        if (SceneObject* o = hud->findChild(name)) o->setActive(false);
    c.menuButtons = {};
    c.AddTutIndicator(10, tutorialPointer(*hud, "PointerMission"));
}

void buildTutorialF() {
    FightSceneHandles h = buildFightScene(SceneType::Tutorial_F, [](SceneObject& scene) -> NetFightControls& {
        return scene.addComponent<TutorialFControls>();
    });
    auto& c = static_cast<TutorialFControls&>(*h.controls);
    FrameBesideMessages::PlaceInFight(h.windows);
    auto okOf = [&](const char* window) -> Ngui_Universal_DelegateButton* {
        SceneObject* w = h.windows->findChild(window);
        SceneObject* ok = w ? w->findDescendant("OK") : nullptr;
        return ok ? ok->getComponent<Ngui_Universal_DelegateButton>() : nullptr;
    };
    c.outcomeWindowButton = okOf("MissionOutcome");
    c.trainingOutcomeWindowButton = okOf("TrainingOutcome");
}

} // namespace

void buildTutorialScene(SceneType tutorial) {
    switch (tutorial) {
    case SceneType::Tutorial_A:
        buildTutorialA();
        break;
    case SceneType::Tutorial_B:
        buildTutorialB();
        break;
    case SceneType::Tutorial_C:
        buildTutorialC();
        break;
    case SceneType::Tutorial_D:
        buildTutorialD();
        break;
    case SceneType::Tutorial_E:
        buildTutorialE();
        break;
    case SceneType::Tutorial_F:
        buildTutorialF();
        break;
    case SceneType::Tutorial_G:
        buildTutorialG();
        break;
    default:
        break;
    }
    // The scenes built on the administration's and the world's hold their looks already; the others take the
    // stage of their kind, as the hack scene does.
    const bool onAdministration =
        tutorial == SceneType::Tutorial_B || tutorial == SceneType::Tutorial_D || tutorial == SceneType::Tutorial_G;
    if (onAdministration || tutorial == SceneType::Tutorial_E)
        NodeLooks::Surroundings(tutorial);
    else
        NodeLooks::Stage(tutorial);
}

} // namespace zq
