// The login screens' connect button, the alias window and the developer gesture.
#include <gtest/gtest.h>

#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "platform/device/Display.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextInput.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/NguiWindowManager.h"
#include "shell/ui/Ngui_ExplicitLoginButton.h"
#include "shell/ui/Ngui_GenericToastMessage.h"
#include "shell/ui/Ngui_Login_ConnectButton.h"
#include "shell/ui/Ngui_TutorialA_ChooseAliasWindow.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "support/CoreFixture.h"
#include "world/TutorialManager.h"

namespace zq {
namespace {

// Drives the login controls without a mouse or a server: the fixture enters the login scene and
// wires a connect button to two inputs and a status label, `click` fills the inputs and presses,
// and the tests read the label. Requests are numbered in the order they are sent and `reply`
// answers one by its index, so a test can walk through the login exchange step by step. The alias
// and gesture tests leave that button alone and set up what they need themselves.
class LoginControlsTest : public test::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        enterScene(SceneType::Login);
        SceneObject& o = Engine::createObject("Connect");
        button = &o.addComponent<Ngui_Login_ConnectButton>();
        button->loginInput = &Engine::createObject("Login", &o).addComponent<TextInput>();
        button->passwordInput = &Engine::createObject("Password", &o).addComponent<TextInput>();
        button->statusLabel = &Engine::createObject("Status", &o).addComponent<Label>();
        // The status label doubles as the panel to fade, so a login can run through to its scene
        // change without another widget.
        button->fadeUiPanel = button->statusLabel.get();
        pump();
    }
    std::string status() const { return button->statusLabel->text(); }
    void click(const std::string& login, const std::string& password) {
        button->loginInput->setValue(login);
        button->passwordInput->setValue(password);
        button->ButtonClicked();
    }
    Ngui_Login_ConnectButton* button = nullptr;
};

TEST_F(LoginControlsTest, TheFirstFailingRuleIsShownAndNothingIsSent) {
    // The first row breaks two rules, as "x" is too short as well, and the login's rule wins. In
    // "ab;c@" the refusal names '@' although ';' stands before it, so the character shown is not
    // simply the first punctuation mark typed.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"abc", "x", "Login too short"},
        {"abcd", "abcd", "Password too short"},
        {"abcdefghijklmnop", "secret", "Login too long"},
        {"ab cd", "secret", "Spaces not allowed in login"},
        {"ab_cd", "secret", "Character '_' is not allowed in login"},
        {"ab;c@", "secret", "Character '@' is not allowed in login"},
        {"abcd", "abcdefghijklmnop", "Password too long"},
        {"abcd", "sec ret", "Spaces not allowed in password"},
    };
    for (const auto& [login, password, refusal] : cases) {
        click(login, password);
        EXPECT_EQ(status(), refusal) << login << " / " << password;
    }
    EXPECT_EQ(sentCount(), 0u);
    click("abcd", "se_cret");
    EXPECT_EQ(status(), "Connecting...") << "passwords may hold delimiters";
}

TEST_F(LoginControlsTest, AnUnknownNameEndsThereAndAKnownOneLogsInFadesAndMovesOn) {
    click("nobody", "secret");
    reply(0, 200, "0");
    EXPECT_EQ(status(), "Invalid login!");
    EXPECT_EQ(sentCount(), 1u);
    // The name is remembered even though the server did not know it.
    EXPECT_EQ(Persistence::secondStore().getString("lastLogin"), "nobody");

    click("marlowe", "secret");
    reply(1, 200, "1");
    // The answer "1" sends the login request at once. ASSERT ends the test if it is absent,
    // because the next reply needs index 2.
    ASSERT_EQ(sentCount(), 3u);
    EXPECT_NE(request(2).url.find("name=marlowe"), std::string::npos);
    reply(2, 200, "42;");
    EXPECT_EQ(status(), "Loading administration...");
    ASSERT_EQ(sentCount(), 4u);
    // The fields checked below are, in order, the player id, a password that replaces the typed
    // one, the tutorial phase and the session.
    reply(3, 200, "42,newpass,8000,sess,0;@@");
    EXPECT_EQ(PlayerInfo::playerId(), 42);
    EXPECT_EQ(Persistence::GetPlayerPass(), "newpass");
    EXPECT_EQ(PlayerInfo::sessionId, "sess");
    EXPECT_EQ(TutorialManager::TutPhaseToJumpTo, 8000);
    click("marlowe", "secret");
    EXPECT_EQ(sentCount(), 4u) << "clicks during the fade are ignored";
    // At most 30 steps of 0.05 s, so a fade that does not end within 1.5 s fails the check below
    // instead of looping for ever.
    for (int i = 0; i < 30 && SceneInfo::GetSceneType() == SceneType::Login; ++i)
        pump(0.05);
    EXPECT_EQ(SceneInfo::GetSceneType(), SceneType::World);
}

TEST_F(LoginControlsTest, AnAliasIsCheckedToastByToastAndHandedOnOnce) {
    SceneObject& toastObject = Engine::createObject("Toast");
    auto& toast = toastObject.addComponent<Ngui_GenericToastMessage>();
    toast.textLabel = &Engine::createObject("Text", &toastObject).addComponent<Label>();
    // The window's refusals appear in the manager's toast, so this one has to be registered before
    // the first confirm.
    NguiWindowManager::instance()->toastMessage_inspector = &toast;

    SceneObject& o = Engine::createObject("AliasWindow");
    auto& window = o.addComponent<Ngui_TutorialA_ChooseAliasWindow>();
    window.reportInput = &Engine::createObject("Input", &o).addComponent<TextInput>();
    window.confirmButtonLabel = &Engine::createObject("Label", &o).addComponent<Label>();
    int accepted = 0;
    window.SetAliasAcceptedDelegate([&] { ++accepted; });

    window.reportInput->setValue("\xF0\x9F\x98\x80\xF0\x9F\x98\x80");
    window.ConfirmButton();
    EXPECT_EQ(window.reportInput->value(), "");
    EXPECT_EQ(toast.textLabel->text(), "") << "only emoji: nothing happens";

    // The literal is split because "\x80b" would be read as one hex escape. Without the emoji two
    // letters remain, which is too short.
    window.reportInput->setValue("a\xF0\x9F\x98\x80"
                                 "b");
    window.ConfirmButton();
    EXPECT_EQ(toast.textLabel->text(), ML::Text("toast_selectAlias_tooShort"));
    window.reportInput->setValue("Neo[ff]");
    window.ConfirmButton();
    EXPECT_EQ(toast.textLabel->text(), ML::Text("toast_selectAlias_BBCodePresent"));
    EXPECT_EQ(accepted, 0);

    // Unlike in a login, an underscore is accepted here.
    window.reportInput->setValue("Neo_7");
    window.ConfirmButton();
    EXPECT_EQ(accepted, 1);
    EXPECT_TRUE(window.sendingAlias);
    EXPECT_EQ(window.confirmButtonLabel->text(), ML::Text("selectingAlias_verifying"));
    EXPECT_EQ(window.GetChosenAlias(), "Neo_7");
}

TEST_F(LoginControlsTest, TheDeveloperGestureNeedsAFingerInEveryQuarter) {
    Display::setScreen({1280, 720}, Display::kDefaultDpi);
    // The reset drops the fingers of the previous call, which would otherwise count towards this
    // one.
    auto fingers = [&](std::vector<glm::vec2> at) {
        Input::reset();
        for (size_t i = 0; i < at.size(); ++i)
            Input::pushTouch(static_cast<int>(i + 1), TouchPhase::Began, at[i]);
        Input::beginFrame();
        return Ngui_ExplicitLoginButton::EnterExplicitLogin();
    };
    EXPECT_TRUE(fingers({{100, 100}, {1200, 100}, {100, 600}, {1200, 600}}));
    // Four fingers are not enough: all have x of 200 or less, left of the middle at 640.
    EXPECT_FALSE(fingers({{100, 100}, {200, 100}, {100, 600}, {200, 600}}));
    EXPECT_FALSE(fingers({{100, 100}, {1200, 100}, {100, 600}}));
    // Holding E and G together is accepted in place of the four fingers.
    Input::reset();
    Input::pushKey(Key::E, true);
    Input::pushKey(Key::G, true);
    Input::beginFrame();
    EXPECT_TRUE(Ngui_ExplicitLoginButton::EnterExplicitLogin());
    // Input is shared state, so the held keys are dropped before another test runs.
    Input::reset();
}

} // namespace
} // namespace zq
