#include "scenes/start/StartScenes.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "core/protocol/ExceptionLogger.h"
#include "core/text/Hints.h"
#include "core/text/LocalizeUILabel.h"
#include "core/text/ML.h"
#include "core/util/LimitFPS.h"
#include "devtools/Rotate.h"
#include "devtools/SetRandomRotationWhenEnabled.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiRoot.h"
#include "scenes/shell/ShellUi.h"
#include "scenes/theme/Parts.h"
#include "scenes/theme/Theme.h"
#include "services/AdManager.h"
#include "services/DeepLinkingHandler.h"
#include "services/IAPManager.h"
#include "services/IngamePromosManager.h"
#include "services/NotificationManager.h"
#include "shell/input/ExitAppByBackButton.h"
#include "shell/start/ImplicitLogin.h"
#include "shell/start/SceneInfo.h"
#include "shell/start/Splash.h"
#include "shell/start/VersionCheck.h"
#include "shell/ui/ProcessingIndicator.h"

namespace zq {

using namespace Theme;

namespace {

// The logo's block, from the screen's centre.
constexpr float logoY = 70;
constexpr float emblemSize = 96;
constexpr float progressWidth = 480;
constexpr float progressY = -70;
constexpr float statusY = -100;
constexpr float buttonsY = -190;
constexpr float hintWidth = 900;
constexpr float hintBottom = 56;
// Wide enough for the longest of them, "Ein neues Netzwerk starten", beside its icon.
constexpr glm::vec2 actionButton{340, Shape::kButtonHeight};

void place(SceneObject& o, float x, float y) {
    o.setLocalPosition({x, y, 0});
}

// The scene's identity, made first and typed before it is created (as a scene editor sets it), so that every
// component made after it, and every one ending with the scene, can ask which scene this is.
SceneObject& sceneInfo(const std::string& name, SceneType type) {
    SceneObject& o = Engine::createObject(name);
    o.setActive(false);
    o.addComponent<SceneInfo>().sceneType = type;
    o.setActive(true);
    return o;
}

UiRoot& uiRoot(bool withBackdrop = true) {
    Theme::install();
    auto& root = Engine::createObject("UI").addComponent<UiRoot>();
    if (withBackdrop) backdrop(root.object());
    return root;
}

// The start scene's backdrop: a network of glowing nodes that slowly turns in the dark behind the logo.
namespace backdropNetwork {
constexpr int nodes = 34;
constexpr float radius = 17;
constexpr float cameraDistance = 30;
constexpr float tiltDegrees = 18;
constexpr float spinDegreesPerSecond = 4;
constexpr int neighbours = 2;
constexpr float edgeWidth = 1.6f; // pixels

void build() {
    SceneObject& cameraObject = Engine::createObject("Main Camera");
    auto& camera = cameraObject.addComponent<Camera>();
    // The dark of the theme's backdrop, a little lifted so that the bars and panels still stand out.
    glm::vec4 dark = Palette::kVoid + (Palette::kHaze - Palette::kVoid) * 0.35f;
    dark.a = 1;
    camera.setBackgroundColor(dark);
    cameraObject.setLocalPosition({0, 0, -cameraDistance});
    // Far nodes sink into the dark, so the turning shape reads in depth.
    RenderSettings::setFog(true);
    RenderSettings::setFogColor(glm::vec3(dark));
    RenderSettings::setFogStartDistance(cameraDistance - radius * 0.6f);
    RenderSettings::setFogEndDistance(cameraDistance + radius * 1.1f);

    SceneObject& tilt = Engine::createObject("Network");
    tilt.setLocalEulerAngles({tiltDegrees, 0, -tiltDegrees * 0.5f});
    SceneObject& spin = Engine::createObject("Spin", &tilt);
    spin.addComponent<Rotate>().rotateSpeed = {0, spinDegreesPerSecond, 0};

    // The nodes spread evenly over a shell (a golden-angle spiral), each pushed in or out a little.
    std::vector<glm::vec3> points;
    uint32_t seed = 0x5EED;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    const float golden = glm::pi<float>() * (3 - std::sqrt(5.0f));
    for (int i = 0; i < nodes; ++i) {
        float y = 1 - 2 * (static_cast<float>(i) + 0.5f) / nodes;
        float ring = std::sqrt(1 - y * y);
        float a = golden * static_cast<float>(i);
        float r = radius * (0.72f + 0.4f * next());
        points.push_back(glm::vec3(std::cos(a) * ring, y * 0.8f, std::sin(a) * ring) * r);
    }

    auto nodeLook = [](glm::vec4 color) {
        auto m = Material::create("Emissive");
        m->setColor(color);
        return m;
    };
    auto small = MeshBuilder().icosahedron(0.34f).build("BackdropNode");
    auto large = MeshBuilder().icosahedron(0.62f).build("BackdropHub");
    // Dimmer than the logo in front of them.
    auto nodeColor = nodeLook(glm::vec4(glm::vec3(Palette::kAccent) * 0.55f, 1));
    auto hubColor = nodeLook(glm::vec4(glm::vec3(Palette::kAccentLight) * 0.5f, 1));
    for (size_t i = 0; i < points.size(); ++i) {
        bool hub = i % 7 == 3;
        SceneObject& node = Engine::createObject("Node", &spin);
        node.setLocalPosition(points[i]);
        node.addComponent<MeshRenderer>(hub ? large : small, hub ? hubColor : nodeColor);
        // Each node turned its own way, so that their outlines differ, and differ again at every start.
        auto& turn = node.addComponent<SetRandomRotationWhenEnabled>();
        turn.yRotation = turn.zRotation = turn.xRotation;
    }

    // Each node links to its nearest others; a link already made from the other end is not drawn twice.
    auto edgeLook = Material::create("Emissive");
    edgeLook->setBlend(MaterialBlend::Additive);
    glm::vec4 edgeColor = Palette::kAccent;
    edgeColor.a = 0.22f;
    std::vector<std::pair<size_t, size_t>> edges;
    for (size_t i = 0; i < points.size(); ++i) {
        std::vector<size_t> order;
        for (size_t j = 0; j < points.size(); ++j)
            if (j != i) order.push_back(j);
        std::partial_sort(order.begin(), order.begin() + neighbours, order.end(), [&](size_t a, size_t b) {
            return glm::distance(points[i], points[a]) < glm::distance(points[i], points[b]);
        });
        for (int k = 0; k < neighbours; ++k) {
            size_t j = order[static_cast<size_t>(k)];
            std::pair<size_t, size_t> e{std::min(i, j), std::max(i, j)};
            if (std::find(edges.begin(), edges.end(), e) == edges.end()) edges.push_back(e);
        }
    }
    for (auto [a, b] : edges) {
        SceneObject& o = Engine::createObject("Link", &spin);
        auto& line = o.addComponent<LineRenderer>();
        line.setUseWorldSpace(false);
        line.setWidthInPixels(true);
        line.setWidth(edgeWidth);
        line.setColor(edgeColor);
        line.setSharedMaterial(edgeLook);
        line.setPositions({points[a], points[b]});
    }
}
} // namespace backdropNetwork

// A label that shows the translation of a term.
Label& termLabel(SceneObject& parent, const std::string& name, const std::string& term, TextRole role) {
    Label& l = label(parent, name, "", role);
    l.object().addComponent<LocalizeUILabel>().term = term;
    return l;
}

ButtonPart actionButtonAt(SceneObject& parent, const std::string& name, const std::string& term,
                          const std::string& iconName) {
    ButtonPart b = button(parent, name, ML::Text(term), ButtonKind::Primary, actionButton, iconName);
    place(*b.object, 0, buttonsY);
    b.object->setActive(false);
    return b;
}

// A plate that follows its label's text, hidden while the label is empty.
class PlateAroundText : public Component {
public:
    PlateAroundText(PanelPart plate, Label& text)
        : plate_(plate)
        , text_(&text) {}

protected:
    void lateFrame() override {
        Label* text = text_.get();
        if (!text || !plate_.object) return;
        plate_.object->setActive(!text->text().empty());
        glm::vec2 want = text->textSize() + glm::vec2(2 * Space::kLarge, 2 * Space::kSmall);
        if (plate_.area->size() != want) plate_.area->setSize(want);
    }

private:
    PanelPart plate_;
    Ref<Label> text_;
};

// The parts both start screens show: the panel they fade out before the game's first scene, the name and tagline,
// the status line and the version in the corner.
struct StartScreen {
    Widget* fade = nullptr;
    SceneObject* panel = nullptr;
    Label* status = nullptr;
    Label* version = nullptr;
};

StartScreen startScreen(SceneObject& ui) {
    StartScreen s;
    s.panel = &Engine::createObject("Fade", &ui);
    s.fade = &s.panel->addComponent<Widget>();
    s.fade->anchorFill();
    Label& name = label(*s.panel, "Name", "Z E R L I N Q", TextRole::Timer);
    name.setColor(Palette::kText);
    place(name.object(), 0, logoY - 10);
    Label& tagline = termLabel(*s.panel, "Tagline", "splash_tagline", TextRole::Soft);
    place(tagline.object(), 0, logoY - 52);
    s.status = &label(*s.panel, "Status", "", TextRole::Body);
    s.status->setColor(Palette::kSoftText);
    place(s.status->object(), 0, statusY);
    // A gameplay hint for the player's Core level, under the buttons, on a plate that keeps it readable over the
    // turning network.
    Widget& hintArea = area(*s.panel, "HintArea", {0.5f, 0}, {hintWidth, Type::kBody * 3}, {0, hintBottom});
    PanelPart plate = panel(hintArea.object(), "Plate", {hintWidth, Type::kBody * 3});
    plate.area->setRaycastTarget(false);
    Label& hint = label(hintArea.object(), "Hint", "", TextRole::Body);
    hint.setColor(Palette::kSoftText);
    hint.setOverflow(Label::Overflow::ResizeHeight);
    hint.setSize({hintWidth - 2 * Space::kLarge, 0});
    hintArea.object().addComponent<Hints>().hintLabel = &hint;
    hintArea.object().addComponent<PlateAroundText>(plate, hint);
    Widget& corner = area(*s.panel, "Corner", {1, 0}, {160, 24});
    s.version = &label(corner.object(), "Version", "", TextRole::Caption);
    s.version->setColor(Palette::kSoftText);
    s.version->setPivot({1, 0.5f});
    place(s.version->object(), 80, 0);
    return s;
}
} // namespace

void buildSplashScene() {
    SceneObject& scene = sceneInfo("Splash", SceneType::Splash);
    // The game's first scene brings the services that live for the whole run: the error reporter, the frame
    // limiter, the store's services, the notifications and the links that open the game. Each keeps its first
    // instance; the copies made when the game comes back here remove themselves.
    Engine::createObject("ExceptionLogger").addComponent<ExceptionLogger>();
    Engine::createObject("LimitFPS").addComponent<LimitFPS>();
    // The store's services: purchases, rewarded ads and the in-game promo.
    auto& store = Engine::createObject("IAPManager").addComponent<IAPManager>();
    store.creditsPurchasedSound = "Credits_Purchased";
    store.creditsPurchasedSound2 = "Credits_Purchased_Echo";
    Engine::createObject("AdManager").addComponent<AdManager>();
    Engine::createObject("IngamePromosManager").addComponent<IngamePromosManager>();
    Engine::createObject("NotificationManager").addComponent<NotificationManager>();
    Engine::createObject("DeepLinkingHandler").addComponent<DeepLinkingHandler>();
    backdropNetwork::build();
    UiRoot& root = uiRoot(false);
    SceneObject& ui = root.object();
    // No cover: the start scene never reports itself ready.
    ShellUi::build();

    StartScreen screen = startScreen(ui);
    SceneObject& panelObject = *screen.panel;

    // The emblem is the maker's mark that the developer entry counts taps on.
    ButtonPart emblem = iconButton(panelObject, "Logo", "hub", "", glm::vec2(emblemSize));
    place(*emblem.object, 0, logoY + 70);
    emblem.icon->setFontSize(Type::kTimer);
    emblem.icon->setColor(Palette::kAccentLight);

    ProgressBarPart progress = progressBar(panelObject, "Progress", progressWidth, Palette::kAccent);
    place(*progress.object, 0, progressY);

    ButtonPart retry = actionButtonAt(panelObject, "Retry", "splash_retry", "refresh");
    ButtonPart update = actionButtonAt(panelObject, "Update", "splash_update", "system_update");
    ButtonPart retryLogin = actionButtonAt(panelObject, "RetryLogin", "splash_retryLogin", "login");

    // The platform sign-in's waiting indicator: showing it shows its one child.
    SceneObject& signIn = Engine::createObject("SigningIn", &panelObject);
    signIn.addComponent<Widget>();
    place(signIn, 0, buttonsY);
    auto& signInIndicator = signIn.addComponent<ProcessingIndicator>();
    SceneObject& signInShown = Engine::createObject("Shown", &signIn);
    signInShown.addComponent<Widget>();
    termLabel(signInShown, "Text", "splash_signingIn", TextRole::Soft);
    signInIndicator.HideIndicator();

    scene.addComponent<ExitAppByBackButton>();
    auto& splash = scene.addComponent<Splash>();
    splash.makerLogo = emblem.button;
    splash.retryConnectionButton = retry.button;
    splash.updateButton = update.button;
    update.button->object().addComponent<Ngui_VersionCheck_UpdateButton>();
    splash.retryLoginButton = retryLogin.button;
    splash.updateProgressBar = progress.bar;
    splash.fadeUiPanel = screen.fade;
    splash.statusLabel = screen.status;
    splash.versionLabel = screen.version;
    splash.tryingToPlatformServiceLogInIndicator = &signInIndicator;
}

void buildVersionCheckScene() {
    SceneObject& scene = sceneInfo("VersionCheck", SceneType::VersionCheck);
    Engine::createObject("Main Camera").addComponent<Camera>();
    UiRoot& root = uiRoot();
    SceneObject& ui = root.object();
    ShellUi::build();
    Label& name = label(ui, "Name", "Z E R L I N Q", TextRole::Timer);
    place(name.object(), 0, logoY);
    Label& status = label(ui, "Status", "", TextRole::Body);
    status.setColor(Palette::kSoftText);
    place(status.object(), 0, statusY);
    Label& message = label(ui, "Message", "", TextRole::Body);
    message.setColor(Palette::kSoftText);
    place(message.object(), 0, statusY);
    ButtonPart retry = actionButtonAt(ui, "Retry", "splash_retry", "refresh");
    ButtonPart update = actionButtonAt(ui, "Update", "splash_update", "system_update");

    scene.addComponent<ExitAppByBackButton>();
    auto& check = scene.addComponent<VersionCheck>();
    check.statusLabel_inspector = &status;
    check.messageLabel_inspector = &message;
    check.retryConnectionButton = retry.button;
    check.updateButton = update.button;
    retry.button->object().addComponent<Ngui_VersionCheck_RetryConnection>().versionCheck = &check;
    update.button->object().addComponent<Ngui_VersionCheck_UpdateButton>();
}

void buildImplicitLoginScene() {
    // A login scene: the scene after it opens behind the after-login cover, as after the start scene.
    SceneObject& scene = sceneInfo("LoginImplicit", SceneType::Login);
    backdropNetwork::build();
    UiRoot& root = uiRoot(false);
    SceneObject& ui = root.object();
    ShellUi::build();

    StartScreen screen = startScreen(ui);
    ButtonPart retryLogin = actionButtonAt(*screen.panel, "RetryLogin", "splash_retryLogin", "login");
    ButtonPart create = actionButtonAt(*screen.panel, "NewAccount", "splash_newAccount", "add");

    scene.addComponent<ExitAppByBackButton>();
    auto& login = scene.addComponent<ImplicitLogin>();
    login.fadeUiPanel = screen.fade;
    login.statusLabel = screen.status;
    login.versionLabel = screen.version;
    login.retryLoginButton = retryLogin.button;
    login.tempCreatePlayerButton = create.button;
}

} // namespace zq
