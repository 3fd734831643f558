// The headquarters scene ("IP_Move"): the globe of pickable countries, the move price, confirm and cancel.
#include "core/text/LocalizeUILabel.h"
#include "core/text/ML.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/scene/Engine.h"
#include "platform/ui/FollowTarget.h"
#include "platform/ui/UiRoot.h"
#include "scenes/models/NodeLooks.h"
#include "scenes/shell/OrbitCameraRig.h"
#include "scenes/shell/ShellUi.h"
#include "scenes/theme/Parts.h"
#include "scenes/world/GlobeModel.h"
#include "scenes/world/WorldScene.h"
#include "shell/input/CameraManipulation_final01.h"
#include "shell/input/TouchTracker.h"
#include "shell/start/CountrySelectControls.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/NguiWindowManager.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "shell/ui/ProcessingIndicator.h"
#include "world/Ngui_World_AnotherUsersNetIcon.h"

namespace zq {

using namespace Theme;

namespace {

// The same radius goes to the globe's mesh and colliders and, as globeRadius_inspector, to the
// controls. Change it here so that the two stay equal, or the controls will reckon with a sphere
// other than the one drawn.
constexpr float globeRadius = 8.875f;
// The start distance of 68 lies within the zoom limits, and the nearest limit, 36, is well beyond
// the globe's radius of 8.875.
constexpr OrbitCameraSettings globeCamera{
    .verticalRotLimits = {-70, 70}, .zoomLimits = {36, 110}, .pitch = 0, .yaw = -90, .distance = 68, .fieldOfView = 20};
constexpr glm::vec2 pricePanel{210, 64}, countryLabelSize{260, 56}, actionButton{220, 64};
constexpr glm::vec2 titleSize{480, 48};

// Sets a position local to the parent and resets z to 0, so it suits flat HUD parts and not
// objects on the globe.
void place(SceneObject& o, float x, float y) {
    o.setLocalPosition({x, y, 0});
}
// Puts the delegate component on the button's own object and forwards each click of the themed
// button to its OnClick. The controls take this component, not the ButtonPart, as their cancel and
// confirm buttons.
Ngui_Universal_DelegateButton& delegateButton(ButtonPart& b) {
    auto& d = sounding(b.object->addComponent<Ngui_Universal_DelegateButton>(), b.kind());
    Ref<Ngui_Universal_DelegateButton> ref(&d);
    // The handler holds a Ref and tests it at each click, because the connection is not tied here
    // to the component's lifetime.
    b.button->clicked().connectForever([ref] {
        if (ref) ref->OnClick();
    });
    return d;
}

} // namespace

void buildCountrySelectScene() {
    SceneObject& scene = Engine::createObject("IP_Move");
    // Kept inactive until SceneInfo has its scene type and the shell has been built with it.
    scene.setActive(false);
    auto& info = scene.addComponent<SceneInfo>();
    info.sceneType = SceneType::CountrySelect;

    // The orbit camera comes before the globe because its object is handed on as the rig that
    // carries the halo.
    CameraManipulation_final01& orbit = buildOrbitCamera(globeCamera);
    TouchTracker::GetTrackedTouches();
    buildGlobe({.radius = globeRadius, .pickableCountries = true, .cameraRig = &orbit.object()});
    SceneObject& icons3D = Engine::createObject("Icons3D");
    SceneObject& marker = Engine::createObject("Headquarters", &icons3D);
    marker.setActive(false);

    Theme::install();
    auto& hudRoot = Engine::createObject("HUD").addComponent<UiRoot>();
    ShellUi::Handles shell = ShellUi::build(&info);
    scene.setActive(true);

    SceneObject& controlsObject = Engine::createObject("Controls");
    // Inactive while the fields are filled in. The flag, the buttons and the country label are
    // made further down, so activating the object here would start the controls with those still
    // unset.
    controlsObject.setActive(false);
    auto& controls = controlsObject.addComponent<CountrySelectControls>();
    controls.mainCameraObject = &orbit;
    controls.uiRoot3D = &icons3D;
    controls.globeRadius_inspector = globeRadius;
    controls.hqIndicator = &marker;
    controls.hqPlacementSound = "UI_Place";
    controls.waitingForServerResponseIndicator = shell.waiting;

    Widget& titleArea = area(hudRoot.object(), "TitleArea", {0.5f, 1}, titleSize);
    Label& title = label(titleArea.object(), "Title", "", TextRole::Value);
    // Title and price caption start empty and carry a term, while the two buttons below get their
    // text from ML::Text once, as they are built.
    title.object().addComponent<LocalizeUILabel>().term = "countrySelect_title";

    Widget& priceArea = area(hudRoot.object(), "PriceArea", {0, 1}, pricePanel);
    PanelPart price = panel(priceArea.object(), "Price", pricePanel);
    Label& priceTitle = label(*price.object, "Title", "", TextRole::Caption);
    priceTitle.object().addComponent<LocalizeUILabel>().term = "countrySelect_price";
    priceTitle.setColor(Palette::kSoftText);
    // Offsets run from the panel's centre. With a width of 210 the left edge is at -105, so the
    // caption sits at -49, the amount at 41 and the icon at 85.
    place(priceTitle.object(), -pricePanel.x / 2 + 56, 0);
    controls.hqMovePriceLabel = &label(*price.object, "Amount", "", TextRole::Value);
    controls.hqMovePriceLabel->setColor(Palette::kCredits);
    place(controls.hqMovePriceLabel->object(), pricePanel.x / 2 - 64, 0);
    Label& creditsIcon = icon(*price.object, "Icon", "diamond", Type::kIconSmall, Palette::kCredits);
    place(creditsIcon.object(), pricePanel.x / 2 - 20, 0);

    Widget& actions =
        area(hudRoot.object(), "Actions", {0.5f, 0}, {2 * actionButton.x + Space::kMedium, actionButton.y});
    ButtonPart cancel =
        button(actions.object(), "Cancel", ML::Text("countrySelect_cancel"), ButtonKind::Normal, actionButton, "close");
    // Each button is moved from the centre by half its width plus kSmall, which leaves a gap of
    // twice kSmall between them. The area above reckons with kMedium for that gap, so keep the two
    // in step.
    place(*cancel.object, -actionButton.x / 2 - Space::kSmall, 0);
    controls.cancelButton = &delegateButton(cancel);
    ButtonPart confirm = button(actions.object(), "Confirm", ML::Text("countrySelect_confirm"), ButtonKind::Primary,
                                actionButton, "check");
    place(*confirm.object, actionButton.x / 2 + Space::kSmall, 0);
    controls.confirmButton = &delegateButton(confirm);

    // The label of the picked country, at the screen's outer sixths, with a pin at the picked point.
    SceneObject& labelObject = Engine::createObject("CountryPoint", &icons3D);
    // The picked point exists in two spaces: this object stands among the 3D icons, while its
    // plate and pin are HUD widgets that the component is given to manage.
    auto& countryLabel = labelObject.addComponent<Ngui_CountrySelect_CountryLabel>();
    countryLabel.cosValue = 0.15f;
    auto lineMaterial = Material::create("Unlit", "country line");
    lineMaterial->setColor(Palette::kAttackerLight);
    countryLabel.lineMaterial = lineMaterial;
    SceneObject& plateObject = Engine::createObject("CountryLabel", &hudRoot.object());
    plateObject.addComponent<Widget>().setSize(countryLabelSize);
    PanelPart plate = panel(plateObject, "Plate", countryLabelSize);
    auto& details = plateObject.addComponent<Ngui_World_AnotherUsersDetails>();
    countryLabel.usersDetails = &details;
    Sprite& flag = Engine::createObject("Flag", plate.object).addComponent<Sprite>();
    flag.setSize({36, 27});
    // The flag's centre is at -130 + 34 = -96, so its 36 units span -114 to -78 and leave 16 to
    // the plate's left edge. The name is shifted right by 24 to make room for it.
    flag.object().setLocalPosition({-countryLabelSize.x / 2 + 34, 0, 0});
    controls.countryFlag = &flag;
    countryLabel.label = &label(*plate.object, "Name", "", TextRole::Value);
    countryLabel.label->object().setLocalPosition({24, 0, 0});
    // Country names are shown as plain text, so a character that means something in markup is not
    // interpreted.
    countryLabel.label->setMarkup(false);
    countryLabel.netLabelBckg = plate.background;
    SceneObject& pinObject = Engine::createObject("PickedPoint", &hudRoot.object());
    pinObject.addComponent<Widget>().setSize({40, 40});
    // The pin is a HUD widget, so it keeps its place over the 3D point by following labelObject.
    pinObject.addComponent<FollowTarget>().setTarget(&labelObject);
    icon(pinObject, "Glyph", "location_on", Type::kIcon, Palette::kAttacker);
    countryLabel.pinObject = &pinObject;
    controls.countryLabel = &countryLabel;

    // Listing the root covers the whole HUD at once: title, price, buttons, plate and pin.
    shell.manager->elementsToHide = {Ref<SceneObject>(&hudRoot.object())};
    // Comes last, when every reference assigned above is in place.
    controlsObject.setActive(true);
}

} // namespace zq
