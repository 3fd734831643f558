#include "scenes/devtools/MakersScenes.h"

#include <cmath>

#include "administration/Ngui_Administration_BuyBuilderButton.h"
#include "administration/Ngui_Administration_FillCurrencyButton.h"
#include "administration/Ngui_Administration_ReadmeWindow.h"
#include "core/text/LocalizeUILabel.h"
#include "core/text/ML.h"
#include "core/util/BuildSettings.h"
#include "devtools/AdministrationPeekingControls.h"
#include "devtools/MissionEditorControls.h"
#include "devtools/MissionEditorCountrySelectControls.h"
#include "devtools/MissionSelectControls.h"
#include "devtools/Ngui_Administration_BetaReportWindow.h"
#include "devtools/ReplayPlayerControls.h"
#include "devtools/StartReplay.h"
#include "devtools/TrailerRecorderControls.h"
#include "fight/Ngui_Testing_FightSelfButton.h"
#include "network/model/NetNodeManager.h"
#include "platform/device/Display.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/FollowTarget.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/UiRoot.h"
#include "programs/NetProgramSettings.h"
#include "programs/NetProgramType.h"
#include "scenes/administration/AdministrationScene.h"
#include "scenes/administration/ConsoleWindows.h"
#include "scenes/models/NodeLooks.h"
#include "scenes/shell/OrbitCameraRig.h"
#include "scenes/shell/ShellUi.h"
#include "scenes/theme/Parts.h"
#include "scenes/world/Factions.h"
#include "scenes/world/GlobeModel.h"
#include "shell/input/CameraManipulation_final01.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/NguiWindowManager.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "shell/ui/ProcessingIndicator.h"
#include "shell/ui/SmallControls.h"

namespace zq {

using namespace Theme;

namespace {
constexpr const char* kTrailerRecord = "Trailer_Record";
constexpr const char* kTrailerPlayback = "Trailer_Playback";

constexpr glm::vec2 kEntryPanel{640, 420};
constexpr float kEntryInputWidth = 420;
constexpr glm::vec2 kListPanel{1120, 600};
constexpr float kRowHeight = 92;
constexpr float kRowGap = 8;
constexpr float kUsedProgramSpacing = 74;
// Where the columns of a fight's row begin, as shares of the row's width.
constexpr float kTargetColumn = 0.24f, kOutcomeColumn = 0.48f, kLootColumn = 0.6f, kBCoinsColumn = 0.68f;
constexpr glm::vec2 kToolButton{96, 80};
constexpr glm::vec2 kReportWindow{640, 400};
constexpr float kReportInputWidth = 540;
// The mission editor's globe: as the headquarters scene frames it, a little nearer.
constexpr float kGlobeRadius = 8.875f;
constexpr OrbitCameraSettings kGlobeCamera{
    .verticalRotLimits = {-70, 70}, .zoomLimits = {30, 100}, .pitch = 0, .yaw = -90, .distance = 56, .fieldOfView = 20};
constexpr glm::vec2 kMissionPlate{520, 96}, kBackButton{300, Shape::kButtonHeight}, kPin{48, 48};
// The bottom row of the administration holds rebuild and the console first; the makers' tools follow. The testers'
// test hack and report stand in the row above, beside the chat: the bottom row has no room left for them between
// the network's own actions on a 4:3 screen, nor beside rebuild mode's buttons.
constexpr int kFirstToolSlot = 2;
constexpr int kTestHackSlot = 1, kReportSlot = 2;
constexpr int kTestersRow = 1;

void place(SceneObject& o, float x, float y) {
    o.setLocalPosition({x, y, 0});
}
void onClick(Button* button, std::function<void()> action) {
    if (button) button->clicked().connectForever(std::move(action));
}
// The delegate button takes the clicks of the button on its own object.
Ngui_Universal_DelegateButton& delegateButton(ButtonPart& b) {
    return sounding(b.object->addComponent<Ngui_Universal_DelegateButton>(), b.kind());
}
Label& termLabel(SceneObject& parent, const std::string& name, const std::string& term, TextRole role) {
    return label(parent, name, ML::Text(term), role);
}

// A scene of the makers' own: the scene's identity with its cover, a camera, the UI root with the backdrop, and
// the shell's dialogs and toast.
// The scene's identity, set before its SceneInfo wakes; the scene switches it on once its cover is wired.
SceneInfo& sceneIdentity(const std::string& name, SceneType type) {
    SceneObject& scene = Engine::createObject(name);
    scene.setActive(false);
    auto& info = scene.addComponent<SceneInfo>();
    info.sceneType = type;
    return info;
}

UiRoot& flatScene(const std::string& name, SceneType type, ShellUi::Handles* handles = nullptr) {
    SceneInfo& info = sceneIdentity(name, type);
    Engine::createObject("Main Camera").addComponent<Camera>();
    Theme::install();
    auto& root = Engine::createObject("UI").addComponent<UiRoot>();
    backdrop(root.object());
    ShellUi::Handles shell = ShellUi::build(&info);
    info.object().setActive(true);
    if (handles) *handles = shell;
    return root;
}

// A tool button at the bottom left of the administration HUD: in the bottom row right of the rebuild button, or
// in a row above it.
ButtonPart toolButton(SceneObject& hud, const std::string& name, const std::string& iconName,
                      const std::string& captionTerm, int slot, int row = 0) {
    Widget& a = area(hud, name + "Area", {0, 0}, kToolButton,
                     {Space::kMargin + static_cast<float>(slot) * (kToolButton.x + Space::kSmall),
                      Space::kMargin + static_cast<float>(row) * (kToolButton.y + Space::kSmall)});
    return iconButton(a.object(), name, iconName, ML::Text(captionTerm), kToolButton);
}

// The makers' networks are not the player's to buy for: the head-up display offers no purchase there, and the
// controller's refresh never brings the builder purchase back.
void hidePurchases(NetAdministrationControls& controls) {
    controls.buyBuildersButton = {};
    // The makers' scenes have their own tools where the way to the globe stands. Gone rather than hidden, so that
    // leaving rebuild mode, which shows what it hid, does not bring it back.
    if (SceneObject* world = Engine::findObject("WorldArea")) world->destroy();
    for (auto* fill : Engine::findObjectsOfType<Ngui_Administration_FillCurrencyButton>(true))
        fill->object().setActive(false);
    for (auto* builder : Engine::findObjectsOfType<Ngui_Administration_BuyBuilderButton>(true))
        builder->object().setActive(false);
}

// Amounts longer than a player's (the tools' ten-digit balances, the editor's stored + reward sums) in the smaller
// face; with `credits`, the credits also take the room of their hidden fill button.
void fitLongAmounts(NetAdministrationControls& controls, bool credits) {
    for (const Ref<Label>& amount : {controls.currencyGoldLabel, controls.currencyBitcoinsLabel})
        if (amount) amount->setFontSize(Type::kBody);
    Label* c = controls.currencyCreditsLabel.get();
    if (!credits || !c) return;
    c->setFontSize(Type::kBody);
    for (SceneObject* o : {&c->object(), c->object().parent()->findChild("Icon")})
        if (o) o->setLocalPosition(o->localPosition() - glm::vec3(Space::kSmall, 0, 0));
}

// The city's open square and the glow under the camera follow the network once it is built: a mission's layout
// starts at its Core rather than around the middle, and would otherwise run into the blocks.
class StageUnderNetwork : public Component {
protected:
    void lateFrame() override {
        const NetAdministrationControls* controls = NetAdministrationControls::instance;
        if (!controls || !controls->netReady) return;
        setEnabled(false);
        NetNodeManager::ForceNetNodesAABBRecalc();
        const glm::vec3 lo = NetNodeManager::minNetNodesAABBCorner, hi = NetNodeManager::maxNetNodesAABBCorner;
        const glm::vec3 middle{(lo.x + hi.x) / 2, 0, (lo.z + hi.z) / 2};
        if (!std::isfinite(middle.x) || !std::isfinite(middle.z)) return;
        for (const char* name : {"city", "camera disc"})
            if (SceneObject* o = Engine::findObject(name)) o->setPosition(middle + glm::vec3(0, o->position().y, 0));
    }
};

// The administration scene with a makers' controller in place of the player's own.
NetAdministrationControls& adminScene(SceneType type, const AddAdministrationControls& addControls) {
    AdministrationSceneHandles h = buildAdministrationScene(type, addControls);
    // The tools stand in the bottom row from its third place on, where a player's friendly hack would; a code for
    // a friend to test the network is none of theirs.
    if (SceneObject* friendly = h.hud ? h.hud->findChild("FriendlyHack") : nullptr) friendly->destroy();
    return *h.controls;
}

// The camera of a whole network viewed: the administration widens its own to each network it loads, these scenes
// keep a fixed range that frames a mission's or a grown player's network.
constexpr glm::vec2 kWholeNetworkZoom{10, 75};
void frameWholeNetworks() {
    if (auto* camera = Engine::findObjectOfType<CameraManipulation_final01>())
        camera->SetSceneZoomLimits(kWholeNetworkZoom);
}

// A viewed network is framed once it stands, clear of the head-up display's bars and buttons at the edges: the
// fixed range frames a mission but not a grown player's flat network. The widest networks are framed as far as the
// city around them allows, and their rims are reached by panning.
class FrameViewedNetwork : public Component {
protected:
    void lateFrame() override {
        NetAdministrationControls* controls = NetAdministrationControls::instance;
        if (!controls || !controls->netReady || framed_.get() == controls) return;
        auto* camera = Engine::findObjectOfType<CameraManipulation_final01>();
        Camera* lens = Camera::main();
        const glm::vec2 screen = Display::screenSize();
        if (!camera || !lens || screen.y <= 0) return;
        framed_ = Ref<NetAdministrationControls>(controls);
        NetNodeManager::ForceNetNodesAABBRecalc();
        const glm::vec3 lo = NetNodeManager::minNetNodesAABBCorner, hi = NetNodeManager::maxNetNodesAABBCorner;
        if (!std::isfinite(lo.x) || !std::isfinite(hi.x)) return;
        // Half the network's width and depth with a node's plinth beyond the outer centres, and the camera's slant.
        const float halfWidth = (hi.x - lo.x) / 2 + kNodeMargin, halfDepth = (hi.z - lo.z) / 2 + kNodeMargin;
        const float pitch = glm::radians(camera->verticalRotLimits.y);
        const float tanHalf = std::tan(glm::radians(lens->fieldOfView()) / 2), aspect = screen.x / screen.y;
        // The near edge stands closer to the camera by its depth along the view.
        const float nearer = halfDepth * std::cos(pitch);
        const float distance =
            std::min(kFarthest, std::max(halfWidth / (tanHalf * aspect * kFreeWidth) + nearer,
                                         halfDepth * std::sin(pitch) / (tanHalf * kFreeHeight) + nearer));
        // The reset takes its share of the range: the range's far end is set so that the share is that distance.
        const float share = CameraManipulation_final01::kResetZoomShare;
        const float far = kWholeNetworkZoom.x + (distance - kWholeNetworkZoom.x) / share;
        camera->SetSceneZoomLimits({kWholeNetworkZoom.x, std::max(kWholeNetworkZoom.y, far)});
        camera->Reset();
    }

private:
    // The share of the screen's half width and half height that the head-up display leaves free.
    static constexpr float kFreeWidth = 0.8f, kFreeHeight = 0.6f, kNodeMargin = 3;
    // Farther out the camera would stand among the city's blocks around the network.
    static constexpr float kFarthest = 130;
    Ref<NetAdministrationControls> framed_;
};

void buildTrailerScene(TrailerRecorderControls::TrailerMode mode) {
    auto& controls = static_cast<TrailerRecorderControls&>(
        adminScene(SceneType::Trailer, [mode](SceneObject& o) -> NetAdministrationControls& {
            auto& t = o.addComponent<TrailerRecorderControls>();
            t.trailerMode = mode;
            return t;
        }));
    if (SceneObject* hud = Engine::findObject("HUD")) controls.elementsToHideDuringPlayback.emplace_back(hud);
    hidePurchases(controls);
    // Every balance here is the tool's ten-digit one.
    fitLongAmounts(controls, true);
    NodeLooks::Surroundings(SceneType::Administration);
}

void buildMissionEditorScene() {
    auto& editor = static_cast<MissionEditorControls&>(
        adminScene(SceneType::MissionEditor_Administration, [](SceneObject& o) -> NetAdministrationControls& {
            return o.addComponent<MissionEditorControls>();
        }));
    SceneObject* hud = Engine::findObject("HUD");
    if (hud) {
        ButtonPart update = toolButton(*hud, "WriteBack", "sync", "missionEditor_writeBack", kFirstToolSlot);
        editor.updateInternalMissionRepresentationButton.emplace_back(&delegateButton(update));
        ButtonPart save = toolButton(*hud, "SaveMission", "save", "missionEditor_save", kFirstToolSlot + 1);
        editor.saveMissionButton = &delegateButton(save);
        ButtonPart globe = toolButton(*hud, "PlaceOnGlobe", "public", "missionEditor_globe", kFirstToolSlot + 2);
        globe.button->object().addComponent<Ngui_SwitchSceneButton>().targetScene =
            SceneType::MissionEditor_CountrySelect;
        ButtonPart list = toolButton(*hud, "MissionList", "list", "missionEditor_missions", kFirstToolSlot + 3);
        list.button->object().addComponent<Ngui_SwitchSceneButton>().targetScene =
            SceneType::MissionEditor_MissionSelect;
    }
    editor.processingIndicator = Engine::findObjectOfType<ProcessingIndicator>(true);
    frameWholeNetworks();
    Engine::createObject("Framing").addComponent<FrameViewedNetwork>();
    fitLongAmounts(editor, false);
    hidePurchases(editor);
    NodeLooks::Surroundings(SceneType::Administration);
    Engine::createObject("Stage").addComponent<StageUnderNetwork>();
}

// The globe of pickable countries with the edited mission's headquarters pinned on it; a click on a country
// moves them there and saves. The button leads back to the mission's network.
void buildMissionEditorCountryScene() {
    SceneInfo& info = sceneIdentity("MissionEditor_CountrySelect", SceneType::MissionEditor_CountrySelect);

    CameraManipulation_final01& orbit = buildOrbitCamera(kGlobeCamera);
    buildGlobe({.radius = kGlobeRadius, .pickableCountries = true, .cameraRig = &orbit.object()});
    SceneObject& icons3D = Engine::createObject("Icons3D");
    placeMissionSettings();

    Theme::install();
    auto& hud = Engine::createObject("HUD").addComponent<UiRoot>();
    ShellUi::build(&info);
    info.object().setActive(true);

    SceneObject& controlsObject = Engine::createObject("Controls");
    controlsObject.setActive(false);
    auto& controls = controlsObject.addComponent<MissionEditorCountrySelectControls>();
    controls.mainCameraObject = &orbit;
    controls.uiRoot3D = &icons3D;
    controls.selectCountryUiRoot = &hud.object();
    controls.globeRadius = kGlobeRadius;

    Widget& plateArea = area(hud.object(), "MissionArea", {0.5f, 1}, kMissionPlate);
    PanelPart plate = panel(plateArea.object(), "Mission", kMissionPlate);
    Label& caption = termLabel(*plate.object, "Caption", "missionEditor_globeTitle", TextRole::Caption);
    caption.setColor(Palette::kSoftText);
    place(caption.object(), 0, 22);
    controls.networkNameLabel = &label(*plate.object, "Name", "", TextRole::Value);
    controls.networkNameLabel->setMarkup(false);
    place(controls.networkNameLabel->object(), 0, -14);

    Widget& backArea = area(hud.object(), "BackArea", {0.5f, 0}, kBackButton);
    ButtonPart back = button(backArea.object(), "BackToEditor", ML::Text("missionEditor_backToEditor"),
                             ButtonKind::Primary, kBackButton, "arrow_back");
    back.button->object().addComponent<Ngui_SwitchSceneButton>().targetScene = SceneType::MissionEditor_Administration;
    backArea.object().setActive(false);
    controls.confirmButton = &backArea.object();

    // The marker: a point on the globe under the 3D icons, with a pin on the HUD that follows it.
    Ref<UiRoot> hudRef(&hud);
    controls.hqIndicatorTemplate = [hudRef](SceneObject* parent) -> SceneObject& {
        SceneObject& point = Engine::createObject("Headquarters", parent);
        if (hudRef) {
            SceneObject& pin = Engine::createObject("HeadquartersPin", &hudRef->object());
            pin.addComponent<Widget>().setSize(kPin);
            auto& follow = pin.addComponent<FollowTarget>();
            follow.setTarget(&point);
            // The pin's tip, not its middle, marks the point.
            follow.setUiOffset({0, kPin.y / 2});
            icon(pin, "Glyph", "location_on", Type::kIcon, Palette::kAttacker);
        }
        return point;
    };
    controlsObject.setActive(true);
}

void buildPeekingScene() {
    auto& peeking = static_cast<AdministrationPeekingControls&>(
        adminScene(SceneType::AdministrationPeeking, [](SceneObject& o) -> NetAdministrationControls& {
            return o.addComponent<AdministrationPeekingControls>();
        }));
    if (SceneObject* hud = Engine::findObject("HUD")) {
        ButtonPart other = toolButton(*hud, "SwitchPlayer", "person_search", "peeking_switchPlayer", kFirstToolSlot);
        peeking.switchUserButton = &delegateButton(other);
    }
    frameWholeNetworks();
    Engine::createObject("Framing").addComponent<FrameViewedNetwork>();
    // A view: nothing is bought for the viewed network.
    hidePurchases(peeking);
    NodeLooks::Surroundings(SceneType::Administration);
}

void buildReplayEntryScene() {
    UiRoot& root = flatScene("StartReplay", SceneType::StartReplay);
    PanelPart p = panel(root.object(), "ReplayEntry", kEntryPanel);
    place(termLabel(*p.object, "Title", "replayEntry_title", TextRole::Title).object(), 0, 150);
    Label& idCaption = termLabel(*p.object, "FightIdCaption", "replayEntry_fightId", TextRole::Caption);
    idCaption.setColor(Palette::kSoftText);
    place(idCaption.object(), 0, 92);
    TextInputPart id = textInput(*p.object, "FightId", kEntryInputWidth, "123");
    place(*id.object, 0, 50);
    Label& versionCaption = termLabel(*p.object, "VersionCaption", "replayEntry_versions", TextRole::Caption);
    versionCaption.setColor(Palette::kSoftText);
    place(versionCaption.object(), 0, -8);
    TextInputPart versions = textInput(*p.object, "Versions", kEntryInputWidth, "1204,7,9");
    place(*versions.object, 0, -50);
    ButtonPart ok = button(*p.object, "Play", ML::Text("replayEntry_play"), ButtonKind::Primary,
                           {kEntryInputWidth, Shape::kButtonHeight});
    place(*ok.object, 0, -140);
    auto& entry = p.object->addComponent<StartReplay>();
    entry.fightId = id.input;
    entry.replayVersion = versions.input;
    entry.okButton = &delegateButton(ok);
}

// One fight of the replay list: both players, the time, the objectives, the outcome, the loot, the programs used,
// and the readme and replay buttons.
Engine::Template replayRowTemplate(float width) {
    return [width](SceneObject* parent) -> SceneObject& {
        SceneObject& o = Engine::createObject("Fight", parent);
        auto& back = o.addComponent<Sprite>();
        back.setSprite(SpriteName::kButton);
        back.setType(Sprite::Type::Sliced);
        back.setSize({width, kRowHeight});
        back.setColor(Palette::kRaised);
        back.setPivot({0.5f, 1});
        auto& row = o.addComponent<Ngui_ReplayPlayerListItem>();
        const float left = -width / 2 + Space::kMedium;
        auto text = [&](const std::string& name, TextRole role, float x, float y) -> Label& {
            Label& l = label(o, name, "", role);
            l.setPivot({0, 0.5f});
            place(l.object(), x, y);
            return l;
        };
        row.attackerName = &text("Attacker", TextRole::Body, left, -24);
        Label& versus = label(o, "Versus", ">", TextRole::Caption);
        versus.setColor(Palette::kSoftText);
        place(versus.object(), left + width * kTargetColumn - 20, -24);
        row.targetName = &text("Target", TextRole::Body, left + width * kTargetColumn, -24);
        row.dateAndTime = &text("Time", TextRole::Caption, left, -62);
        row.dateAndTime->setColor(Palette::kSoftText);
        row.outcomeLabel = &text("Outcome", TextRole::Caption, left + width * kOutcomeColumn, -24);
        Sprite* triangles[3];
        for (int i = 0; i < 3; ++i) {
            auto& t = Engine::createObject("Objective" + std::to_string(i + 1), &o).addComponent<Sprite>();
            t.setSize({22, 22});
            place(t.object(), left + width * kOutcomeColumn + 10 + static_cast<float>(i) * 28, -62);
            triangles[i] = &t;
        }
        row.triangle1 = triangles[0];
        row.triangle2 = triangles[1];
        row.triangle3 = triangles[2];
        row.reputationLabel = &text("Reputation", TextRole::Value, left + width * kLootColumn, -24);
        row.goldLoot = &text("Gold", TextRole::Caption, left + width * kLootColumn, -62);
        row.goldLoot->setColor(Palette::kGold);
        row.bitcoinsLoot = &text("BCoins", TextRole::Caption, left + width * kBCoinsColumn, -62);
        row.bitcoinsLoot->setColor(Palette::kBCoins);
        SceneObject& programs = Engine::createObject("Programs", &o);
        place(programs, left + width * kTargetColumn + 30, -62);
        row.programsParent = &programs;
        row.usedProgramsSpacing = kUsedProgramSpacing;
        row.usedProgramsItem = [](SceneObject* p) -> SceneObject& {
            SceneObject& item = Engine::createObject("UsedProgram", p);
            auto& icon = Engine::createObject("Icon", &item).addComponent<Sprite>();
            icon.setSize({28, 28});
            Label& count = label(item, "Count", "", TextRole::Caption);
            count.setPivot({0, 0.5f});
            place(count.object(), 18, 0);
            return item;
        };
        row.setUsedProgram = [](SceneObject& item, NetProgramType type, int count) {
            if (auto* icon = item.findChild("Icon"))
                if (auto* s = icon->getComponent<Sprite>())
                    if (const auto* props = NetProgramTypeMethods::GetProgramProperties(type))
                        s->setSprite(props->spriteName);
            if (auto* c = item.findChild("Count"))
                if (auto* l = c->getComponent<Label>()) l->setText("x" + std::to_string(count));
        };
        ButtonPart readme = iconButton(o, "Readme", "description", "", {72, 72});
        place(*readme.object, width / 2 - 140, -kRowHeight / 2);
        row.readmeAccessButton = readme.area;
        row.readmeAccessButtonButtonSprite = readme.face;
        ButtonPart replay = iconButton(o, "Replay", "play_arrow", "", {72, 72});
        place(*replay.object, width / 2 - 56, -kRowHeight / 2);
        row.replayButton = replay.area;
        row.replayButtonSprite = replay.face;
        Ref<Ngui_ReplayPlayerListItem> ref(&row);
        onClick(readme.button, [ref] {
            const KeyModifiers m = Input::modifiers();
            if (ref) ref->ReadmeAction(m.alt);
        });
        onClick(replay.button, [ref] {
            if (ref) ref->ReplayAction();
        });
        return o;
    };
}

void buildReplayListScene() {
    ShellUi::Handles shell;
    UiRoot& root = flatScene("ReplayPlayer", SceneType::ReplayPlayer, &shell);
    place(termLabel(root.object(), "Title", "replayList_title", TextRole::Title).object(), 0,
          kListPanel.y / 2 - Space::kSmall);
    // As wide as the screen allows.
    root.refreshSize();
    const glm::vec2 size{std::min(kListPanel.x, root.width() - 2 * Space::kMargin), kListPanel.y};
    ListPart l = list(root.object(), "Fights", size);
    place(*l.object, 0, -Space::kLarge - Space::kSmall);
    SceneObject& rows = Engine::createObject("Rows", &l.view->object());
    place(rows, 0, l.view->height() / 2);
    auto& controls = l.object->addComponent<ReplayPlayerControls>();
    controls.itemsParent = &rows;
    controls.scrollView = l.view;
    controls.itemsSpacing = kRowHeight + kRowGap;
    controls.listItem = replayRowTemplate(l.view->width());
    controls.readmeAccessWindow_inspector = &buildReadmeAccessWindow(*shell.windows);
}

void buildMissionListScene() {
    UiRoot& root = flatScene("MissionSelect", SceneType::MissionEditor_MissionSelect);
    placeMissionSettings();
    SceneObject& list = Engine::createObject("Missions", &root.object());
    auto& controls = list.addComponent<MissionSelectControls>();
    controls.uiRoot = &root;
    controls.makeButton = [&list](const std::string& caption, glm::vec2 size,
                                  std::function<void()> onPress) -> Widget& {
        ButtonPart b = button(list, "Mission", caption, ButtonKind::Normal, size);
        // A row is a fifteenth of the screen high and a third wide: the small button face, on two lines if need be.
        b.label->setFontSize(Type::kButtonSmall);
        b.label->setOverflow(Label::Overflow::Clamp);
        b.label->setMaxLines(2);
        b.label->setSize({size.x - 2 * Space::kSmall, size.y});
        b.button->clicked().connectForever(std::move(onPress));
        return *b.area;
    };
}

void buildBetaReportWindowImpl(SceneObject& windows, SceneObject& hud, NetAdministrationControls& controls) {
    WindowPart w = window(windows, "BetaReport", ML::Text("testBuild_title"), kReportWindow);
    w.close.button->object().addComponent<Ngui_HideActiveWindow>();
    auto& report = w.object->addComponent<Ngui_Administration_BetaReportWindow>();
    TextInputPart input = textInput(*w.content, "Report", kReportInputWidth, ML::Text("testBuild_placeholder"));
    place(*input.object, 0, 40);
    report.reportInput = input.input;
    ButtonPart submit = button(*w.content, "Submit", ML::Text("testBuild_submitReport_button_submit"),
                               ButtonKind::Primary, {280, Shape::kButtonHeight});
    place(*submit.object, 0, -80);
    report.submitButton = &delegateButton(submit);
    report.submitButtonLabel = submit.label;
    w.object->setActive(false);
    controls.betaReportWindow_inspector = &report;

    // Testers open it from the bottom row; other builds never show the button.
    ButtonPart open = toolButton(hud, "ReportProblem", "bug_report", "testBuild_open", kReportSlot, kTestersRow);
    open.object->parent()->addComponent<ShowOnlyInTestBuild>();
    open.button->object().addComponent<Ngui_ShowNguiWindowButton>().window = NguiWindowType::Administration_BetaReport;

    // Beside it, a test hack on the own network.
    ButtonPart self = toolButton(hud, "TestHackSelf", "gps_fixed", "testBuild_hackSelf", kTestHackSlot, kTestersRow);
    self.object->parent()->addComponent<ShowOnlyInTestBuild>();
    // A way out of the scene, as the globe's is: none in rebuild mode, with its changes unsaved.
    if (BuildSettings::testBuild) controls.uiToHideInEditMode.emplace_back(self.object->parent());
    auto& selfButton = self.object->addComponent<Ngui_Testing_FightSelfButton>();
    Ref<Ngui_Testing_FightSelfButton> selfRef(&selfButton);
    onClick(self.button, [selfRef] {
        if (selfRef) selfRef->OnClick();
    });
}
} // namespace

void buildBetaReportWindow(SceneObject& windows, SceneObject& hud, NetAdministrationControls& controls) {
    buildBetaReportWindowImpl(windows, hud, controls);
}

const std::vector<std::pair<std::string, std::string>>& makersScenes() {
    static const std::vector<std::pair<std::string, std::string>> scenes{
        {kTrailerRecord, "record a trailer of network edits (saved when the scene ends)"},
        {kTrailerPlayback, "play the last recorded trailer"},
        {SceneInfo::SceneTypeToName(SceneType::MissionEditor_MissionSelect), "choose a mission to edit"},
        {SceneInfo::SceneTypeToName(SceneType::MissionEditor_Administration), "edit the last mission's network"},
        {SceneInfo::SceneTypeToName(SceneType::MissionEditor_CountrySelect),
         "place the last mission's headquarters on the globe"},
        {SceneInfo::SceneTypeToName(SceneType::StartReplay), "watch a fight's replay by its id"},
        {SceneInfo::SceneTypeToName(SceneType::ReplayPlayer), "the list of every fight, with their replays"},
        {SceneInfo::SceneTypeToName(SceneType::AdministrationPeeking), "view any player's network"},
    };
    return scenes;
}

void registerMakersScenes() {
    Engine::registerScene(kTrailerRecord, [] { buildTrailerScene(TrailerRecorderControls::TrailerMode::Record); });
    Engine::registerScene(kTrailerPlayback, [] { buildTrailerScene(TrailerRecorderControls::TrailerMode::Playback); });
    Engine::registerScene(SceneInfo::SceneTypeToName(SceneType::MissionEditor_MissionSelect), buildMissionListScene);
    Engine::registerScene(SceneInfo::SceneTypeToName(SceneType::MissionEditor_Administration), buildMissionEditorScene);
    Engine::registerScene(SceneInfo::SceneTypeToName(SceneType::MissionEditor_CountrySelect),
                          buildMissionEditorCountryScene);
    Engine::registerScene(SceneInfo::SceneTypeToName(SceneType::StartReplay), buildReplayEntryScene);
    Engine::registerScene(SceneInfo::SceneTypeToName(SceneType::ReplayPlayer), buildReplayListScene);
    Engine::registerScene(SceneInfo::SceneTypeToName(SceneType::AdministrationPeeking), buildPeekingScene);
}

} // namespace zq
