#include "scenes/start/StartScenes.h"

#include "core/protocol/ExceptionLogger.h"
#include "core/text/LocalizeUILabel.h"
#include "core/text/ML.h"
#include "core/util/LimitFPS.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiRoot.h"
#include "scenes/shell/ShellUi.h"
#include "scenes/theme/Parts.h"
#include "shell/input/ExitAppByBackButton.h"
#include "shell/start/SceneInfo.h"
#include "shell/start/Splash.h"
#include "shell/start/VersionCheck.h"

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
constexpr glm::vec2 actionButton{260, Shape::kButtonHeight};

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

UiRoot& uiRoot() {
    Theme::install();
    auto& root = Engine::createObject("UI").addComponent<UiRoot>();
    backdrop(root.object());
    return root;
}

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

} // namespace

void buildSplashScene() {
    SceneObject& scene = sceneInfo("Splash", SceneType::Splash);
    // The game's first scene brings the services that live for the whole run: the error reporter and the frame
    // limiter. Each keeps its first instance; the copies made when the game comes back here remove themselves.
    Engine::createObject("ExceptionLogger").addComponent<ExceptionLogger>();
    Engine::createObject("LimitFPS").addComponent<LimitFPS>();
    Engine::createObject("Main Camera").addComponent<Camera>();
    UiRoot& root = uiRoot();
    SceneObject& ui = root.object();
    // No cover: the start scene never reports itself ready.
    ShellUi::build();

    // Everything the start scene fades out before the game's first scene.
    SceneObject& panelObject = Engine::createObject("Fade", &ui);
    auto& fade = panelObject.addComponent<Widget>();
    fade.anchorFill();

    // The emblem and the name; the emblem is the maker's mark that the developer entry counts taps on.
    ButtonPart emblem = iconButton(panelObject, "Logo", "hub", "", glm::vec2(emblemSize));
    place(*emblem.object, 0, logoY + 70);
    emblem.icon->setFontSize(Type::kTimer);
    emblem.icon->setColor(Palette::kAccentLight);
    Label& name = label(panelObject, "Name", "Z E R L I N Q", TextRole::Timer);
    name.setColor(Palette::kText);
    place(name.object(), 0, logoY - 10);
    Label& tagline = termLabel(panelObject, "Tagline", "splash_tagline", TextRole::Soft);
    place(tagline.object(), 0, logoY - 52);

    ProgressBarPart progress = progressBar(panelObject, "Progress", progressWidth, Palette::kAccent);
    place(*progress.object, 0, progressY);
    Label& status = label(panelObject, "Status", "", TextRole::Body);
    status.setColor(Palette::kSoftText);
    place(status.object(), 0, statusY);

    ButtonPart retry = actionButtonAt(panelObject, "Retry", "splash_retry", "refresh");
    ButtonPart update = actionButtonAt(panelObject, "Update", "splash_update", "system_update");
    ButtonPart retryLogin = actionButtonAt(panelObject, "RetryLogin", "splash_retryLogin", "login");

    SceneObject& signIn = Engine::createObject("SigningIn", &panelObject);
    signIn.addComponent<Widget>();
    place(signIn, 0, buttonsY);
    termLabel(signIn, "Text", "splash_signingIn", TextRole::Soft);
    signIn.setActive(false);

    Widget& corner = area(panelObject, "Corner", {1, 0}, {160, 24});
    Label& version = label(corner.object(), "Version", "", TextRole::Caption);
    version.setColor(Palette::kSoftText);
    version.setPivot({1, 0.5f});
    place(version.object(), 80, 0);

    scene.addComponent<ExitAppByBackButton>();
    auto& splash = scene.addComponent<Splash>();
    splash.makerLogo = emblem.button;
    splash.retryConnectionButton = retry.button;
    splash.updateButton = update.button;
    splash.retryLoginButton = retryLogin.button;
    splash.updateProgressBar = progress.bar;
    splash.fadeUiPanel = &fade;
    splash.statusLabel = &status;
    splash.versionLabel = &version;
    splash.tryingToPlatformServiceLogInIndicator = &signIn;
}

void buildTutorialScene(SceneType tutorial) {
    sceneInfo("Tutorial", tutorial);
    Engine::createObject("Main Camera").addComponent<Camera>();
    uiRoot();
    // Every dialog, the toast, the popup messages and the waiting indicator; no cover, since nothing here says
    // the scene is ready yet.
    ShellUi::build();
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
}

} // namespace zq
