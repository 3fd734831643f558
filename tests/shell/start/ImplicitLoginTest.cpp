// The silent login of the older login road.
#include <gtest/gtest.h>

#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Ui.h"
#include "scenes/start/StartScenes.h"
#include "shell/start/ImplicitLogin.h"
#include "shell/start/SceneInfo.h"
#include "support/CoreFixture.h"
#include "world/TutorialManager.h"

namespace zq::test {
namespace {

// Covers the login component wired by hand through build() and, in the last test, the same login
// inside its registered scene.
class ImplicitLoginTest : public CoreFixture {
protected:
    ImplicitLogin& build() {
        enterScene(SceneType::Login);
        SceneObject& o = Engine::createObject("LoginImplicit");
        auto& login = o.addComponent<ImplicitLogin>();
        login.statusLabel = &Engine::createObject("Status", &o).addComponent<Label>();
        login.versionLabel = &Engine::createObject("Version", &o).addComponent<Label>();
        login.retryLoginButton = &Engine::createObject("Retry", &o).addComponent<Button>();
        login.tempCreatePlayerButton = &Engine::createObject("Create", &o).addComponent<Button>();
        return login;
    }
    // Advances the game in frames of 0.1 s. The sum of the steps is inexact and may add one frame,
    // so leave some margin around a time limit.
    void seconds(double s) {
        for (double t = 0; t < s; t += 0.1)
            pump(0.1);
    }
};

TEST_F(ImplicitLoginTest, AStoredAccountLogsInAndGoesToItsStartingScene) {
    // The account is stored before the component exists, so the login finds it from its first
    // frame.
    Persistence::SavePlayerId(12);
    Persistence::SavePlayerPass("pass-12");
    build();
    seconds(1.2);
    ASSERT_EQ(sentCount(), 1u);
    EXPECT_NE(request(0).url.find("auth_id_password&id_player=12"), std::string::npos);
    // The fields are player id, password, tutorial phase and session id. Phase 2005 is kept as the
    // phase to jump to and leads to TUTORIAL_B here.
    reply(0, 200, "12,pass-12,2005,session-1,0;@@");
    EXPECT_EQ(TutorialManager::TutPhaseToJumpTo, 2005);
    EXPECT_EQ(PlayerInfo::sessionId, "session-1");
    seconds(0.7);
    EXPECT_EQ(Engine::currentSceneName(), "TUTORIAL_B");
}

TEST_F(ImplicitLoginTest, WithoutAnAccountItOffersOneAndANewAccountStartsTheFirstTutorial) {
    ImplicitLogin& login = build();
    seconds(1.2);
    // Without a stored account nothing is sent on its own; the first request comes from the click
    // on the create button.
    EXPECT_EQ(sentCount(), 0u);
    ASSERT_TRUE(login.tempCreatePlayerButton->object().activeSelf());
    login.tempCreatePlayerButton->click();
    pump();
    ASSERT_EQ(sentCount(), 1u);
    // This reply has no phase field: id, password, then session id. Both id and password must be
    // stored, or the next run would find no account.
    reply(0, 200, "30,new-pass,session-30;");
    EXPECT_EQ(Persistence::GetPlayerId(), 30);
    EXPECT_EQ(Persistence::GetPlayerPass().value_or(""), "new-pass");
    seconds(0.7);
    EXPECT_EQ(Engine::currentSceneName(), "TUTORIAL_A");
}

TEST_F(ImplicitLoginTest, ItsSceneShowsTheVersionAndOffersANewAccountWhenNoneIsStored) {
    Engine::registerScene("LoginImplicit", buildImplicitLoginScene);
    Engine::loadSceneNow("LoginImplicit");
    seconds(1.2);
    EXPECT_EQ(SceneInfo::GetSceneType(), SceneType::Login);
    Widget* version = Ui::find("Fade/Corner/Version");
    ASSERT_NE(version, nullptr);
    EXPECT_TRUE(version->object().getComponent<Label>()->text().starts_with("v"));
    Widget* retry = Ui::find("Fade/RetryLogin");
    // The retry button may be missing or merely hidden; either passes, as long as the player
    // cannot see it.
    EXPECT_FALSE(retry && Ui::isVisible(*retry));
    Widget* create = Ui::find("Fade/NewAccount");
    ASSERT_NE(create, nullptr);
    ASSERT_TRUE(Ui::isVisible(*create));
    // Clicking the button that the scene builder made shows that it is wired to the login, which
    // build() cannot show.
    create->object().getComponent<Button>()->click();
    pump();
    ASSERT_EQ(sentCount(), 1u);
    EXPECT_NE(request(0).url.find("player_create=1"), std::string::npos);
}

} // namespace
} // namespace zq::test
