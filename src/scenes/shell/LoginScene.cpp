/*
 * Builds the login scene in one pass: camera, theme, UI root and shell first, then a single panel
 * with two login columns and a row of three tool buttons. Each login is a component that holds
 * pointers to its input fields, and a button click calls that component, which reads what it needs
 * from there. The builder itself keeps no state. Click handlers reach their components through a
 * Ref that is checked at each click. The game account button is the exception, as its clicks go
 * through a delegate button instead.
 */
#include "scenes/shell/LoginScene.h"

#include "core/text/ML.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/UiRoot.h"
#include "scenes/shell/ShellUi.h"
#include "scenes/theme/Parts.h"
#include "shell/input/SwitchSceneByBackButton.h"
#include "shell/start/SceneInfo.h"
#include "shell/start/TextValidators.h"
#include "shell/ui/Ngui_ExplicitLoginButton.h"
#include "shell/ui/Ngui_Login_ConnectButton.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"

namespace zq {

namespace {

using namespace Theme;

// Positions are measured from the panel's centre. The columns at -215 and 215, each 380 wide, span
// 25 to 405 on either side, which leaves 50 between them and 35 to the panel's edge at 440. A
// wider column or another kColumnX has to keep both gaps.
constexpr glm::vec2 kPanel{880, 500};
constexpr float kColumnX = 215;
constexpr float kColumnWidth = 380;
constexpr float kTitleY = 200;
constexpr float kCaptionY = 140;
constexpr float kFirstInputY = 90;
// The second input of a column stands one step below the first: 90 - 64 = 26.
constexpr float kInputStep = 64;
constexpr float kConnectY = -50;
constexpr float kStatusY = -100;
constexpr float kToolsY = -190;
constexpr float kToolWidth = 260;

void place(SceneObject& o, float x, float y) {
    o.setLocalPosition({x, y, 0});
}

// Returns the input component rather than its object, so that the caller can wire it straight into
// a login component. The placeholder term is looked up once, while the scene is built.
TextInput& inputAt(SceneObject& parent, const std::string& name, const std::string& placeholderTerm, float x, float y,
                   bool masked) {
    TextInputPart p = textInput(parent, name, kColumnWidth, ML::Text(placeholderTerm));
    place(*p.object, x, y);
    p.input->setMasked(masked);
    return *p.input;
}

// The handler is moved into a connection that is never undone here, so it must not rely on plain
// references to components; callers capture a Ref.
template <class F>
ButtonPart buttonAt(SceneObject& parent, const std::string& name, const std::string& term, ButtonKind kind, float width,
                    float x, float y, F onClick) {
    ButtonPart b = button(parent, name, ML::Text(term), kind, {width, Shape::kButtonHeight});
    place(*b.object, x, y);
    b.button->clicked().connectForever(std::move(onClick));
    return b;
}

} // namespace

void buildExplicitLoginScene() {
    Engine::createObject("Main Camera").addComponent<Camera>();
    Theme::install();
    auto& root = Engine::createObject("UI").addComponent<UiRoot>();
    backdrop(root.object());
    // No cover: nothing here says the scene is ready.
    ShellUi::build();

    PanelPart panelPart = panel(root.object(), "Login", kPanel);
    SceneObject& p = *panelPart.object;
    place(label(p, "Title", ML::Text("login_title"), TextRole::Title).object(), 0, kTitleY);

    // By player id and password.
    Label& byId = label(p, "ById", ML::Text("login_byId"), TextRole::Caption);
    byId.setColor(Palette::kSoftText);
    place(byId.object(), -kColumnX, kCaptionY);
    auto& idLogin = p.addComponent<Ngui_ExplicitLogin_ConnectButton>();
    idLogin.netIdInput = &inputAt(p, "PlayerId", "login_playerId", -kColumnX, kFirstInputY, false);
    idLogin.netPassInput = &inputAt(p, "IdPassword", "login_password", -kColumnX, kFirstInputY - kInputStep, true);
    // Made after the inputs are wired, and captured by value: the handler outlives this function,
    // so it cannot capture the local reference.
    Ref<Ngui_ExplicitLogin_ConnectButton> idRef(&idLogin);
    buttonAt(p, "LogInById", "login_connect", ButtonKind::Primary, kColumnWidth, -kColumnX, kConnectY, [idRef] {
        if (auto* c = idRef.get()) c->OnClick();
    });

    // By name and password.
    Label& byName = label(p, "ByName", ML::Text("login_byName"), TextRole::Caption);
    byName.setColor(Palette::kSoftText);
    place(byName.object(), kColumnX, kCaptionY);
    SceneObject& connectObject = Engine::createObject("NameLogin", &p);
    auto& nameLogin = connectObject.addComponent<Ngui_Login_ConnectButton>();
    TextInput& name = inputAt(p, "Name", "login_name", kColumnX, kFirstInputY, false);
    name.object().addComponent<CustomAliasValidation>();
    nameLogin.loginInput = &name;
    nameLogin.passwordInput = &inputAt(p, "NamePassword", "login_password", kColumnX, kFirstInputY - kInputStep, true);
    nameLogin.fadeUiPanel = panelPart.area;
    nameLogin.startGameSound = "UI_Start";
    // Starts empty, just below the right column's connect button. Only the name login is given it;
    // the id login gets no status label.
    Label& status = label(p, "Status", "", TextRole::Body);
    status.setColor(Palette::kSoftText);
    place(status.object(), kColumnX, kStatusY);
    nameLogin.statusLabel = &status;
    Ref<Ngui_Login_ConnectButton> nameRef(&nameLogin);
    buttonAt(p, "Connect", "login_connect", ButtonKind::Primary, kColumnWidth, kColumnX, kConnectY, [nameRef] {
        if (auto* c = nameRef.get()) c->ButtonClicked();
    });

    // The platform and the stores.
    ButtonPart platform =
        button(p, "GameAccount", ML::Text("login_gameAccount"), ButtonKind::Normal, {kToolWidth, Shape::kButtonHeight});
    // The row's centres lie one button width plus one gap apart, at minus that distance, 0 and
    // plus it, which keeps the row centred under both columns.
    place(*platform.object, -kToolWidth - Space::kMedium, kToolsY);
    // The delegate button takes the clicks of the button on its object.
    auto& platformDelegate = sounding(platform.object->addComponent<Ngui_Universal_DelegateButton>(), platform.kind());
    platform.object->addComponent<Ngui_LoginUsingPlatformServiceButton>().button = &platformDelegate;

    auto& linker = p.addComponent<Ngui_SendPlatformServiceToken>();
    Ref<Ngui_SendPlatformServiceToken> linkRef(&linker);
    buttonAt(p, "LinkGameAccount", "login_linkGameAccount", ButtonKind::Normal, kToolWidth, 0, kToolsY, [linkRef] {
        if (auto* l = linkRef.get()) l->OnClick();
    });
    auto& wipe = p.addComponent<Ngui_ExplicitLogin_DeleteStoresButton>();
    Ref<Ngui_ExplicitLogin_DeleteStoresButton> wipeRef(&wipe);
    buttonAt(p, "Wipe", "login_wipe", ButtonKind::Normal, kToolWidth, kToolWidth + Space::kMedium, kToolsY, [wipeRef] {
        if (auto* w = wipeRef.get()) w->OnClick();
    });

    // Created after ShellUi::build and not handed to it, so the shell sets no transition effect or
    // cover sounds on this SceneInfo.
    SceneObject& scene = Engine::createObject("ExplicitLogin");
    scene.addComponent<SceneInfo>().sceneType = SceneType::Login;
    auto& back = scene.addComponent<SwitchSceneByBackButton>();
    back.targetScene = SceneType::Splash;
}

} // namespace zq
