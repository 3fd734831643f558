// The account as the globe's options show it: a code that the old device shows, typed on a new device in its
// first scene, makes the new device sign in as the old one's network; the volumes, the alias, the language and the
// notifications switch that a player changes are the same after the game starts again.
#include <gtest/gtest.h>

#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/LocalisationStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Ui.h"
#include "platform/ui/Widget.h"
#include "server/Server.h"
#include "services/NotificationManager.h"
#include "shell/ui/NguiWindowManager.h"
#include "support/GameTest.h"
#include "world/NetWorldControls.h"

namespace zq::test {
namespace {

// The keys go into the text field at the path: it holds the focus and shows its caret.
bool typingInto(const std::string& path) {
    SceneObject* o = Ui::findObject(path);
    auto* input = o ? o->getComponent<TextInput>() : nullptr;
    SceneObject* caret = o ? o->findDescendant("Caret") : nullptr;
    return input && input->focused() && caret && caret->activeInHierarchy();
}

class AccountJourneyTest : public GameTest {
protected:
    // The player signs in on the device and goes from administration to the globe.
    void playAs(const server::Credentials& player, const std::string& device) {
        switchDevice(device);
        startGame();
        Persistence::SavePlayerId(static_cast<int>(player.id));
        Persistence::SavePlayerPass(player.password);
        restartGame();
        ASSERT_NO_FATAL_FAILURE(toTheGlobe());
    }
    void toTheGlobe() {
        ASSERT_TRUE(waitForAdministration());
        tap("WorldArea/World");
        ASSERT_TRUE(waitForScene("WORLD", 60));
        ASSERT_TRUE(waitUntil([] { return NetWorldControls::instance() && NetWorldControls::instance()->sceneReady; },
                              "the world reply", 60));
        wait(2);
        // After a run whose platform sign-in failed, the globe asks once to link the network: put off.
        if (NguiWindowManager::SomeDialogVisible()) tap("YesNoDialog/Cancel");
        for (int i = 0; i < 3 && NguiWindowManager::SomeWindowVisible(); ++i) {
            press(Key::Escape);
            wait(0.5);
        }
    }
    void openOptions() {
        tap("Menu/Options");
        ASSERT_TRUE(waitUntil([] { return NguiWindowManager::GetActiveWindowType() == NguiWindowType::World_Options; },
                              "the options"));
        wait(0.5);
    }
    // Sets a slider by tapping it at a share of its length.
    void slide(const std::string& path, float share) {
        const Rect r = widget(path)->screenRect();
        tapAt({r.x + share * r.w, r.y + r.h / 2});
        wait(0.2);
    }
};

TEST_F(AccountJourneyTest, ACodeFromTheOldDeviceTypedOnTheNewOneSignsItInAsTheOldNetwork) {
    startGame();
    const server::Credentials a = server().createSampleAccount();

    // A's device shows a code.
    ASSERT_NO_FATAL_FAILURE(playAs(a, "A"));
    ASSERT_NO_FATAL_FAILURE(openOptions());
    tap("Options/Content/CrossPlatform");
    ASSERT_TRUE(waitUntil([&] { return isShown("CrossPlatformSelect/Content/OldDevice"); }, "the choice of device"));
    tap("CrossPlatformSelect/Content/OldDevice");
    ASSERT_TRUE(waitUntil([&] { return server().commandCounts()["cp_generate_code"] == 1; }, "the code asked for"));
    wait(1);
    const std::string code = widget("CrossPlatformOld/Content/Code")->object().getComponent<Label>()->text();
    ASSERT_EQ(code.size(), 8u) << code;

    // Typed on the device that shows it (at once, confirmed by Enter), the code is refused under a title that says
    // why, and the field stays.
    tap("CrossPlatformOld/Close");
    wait(0.5);
    ASSERT_NO_FATAL_FAILURE(openOptions());
    tap("Options/Content/CrossPlatform");
    ASSERT_TRUE(waitUntil([&] { return isShown("CrossPlatformSelect/Content/NewDevice"); }, "the choice of device"));
    tap("CrossPlatformSelect/Content/NewDevice");
    ASSERT_TRUE(waitUntil([&] { return isShown("CrossPlatformNew/Content/Code"); }, "the code field"));
    wait(1);
    EXPECT_TRUE(typingInto("CrossPlatformNew/Content/Code")) << "the caret stands in the field";
    type(code);
    press(Key::Enter);
    ASSERT_TRUE(waitUntil([&] { return isShown("OKDialog/OK"); }, "the refusal"));
    EXPECT_EQ(visibleText("OKDialog/Title"), ML::Text("crossPlatform_newDevice_refused_title"));
    EXPECT_EQ(visibleText("OKDialog/Body"), ML::Text("crossPlatform_newDevice_ownCode"));
    tap("OKDialog/OK");
    wait(0.5);
    EXPECT_TRUE(isShown("CrossPlatformNew/Content/Code")) << "the field stays for another code";
    EXPECT_EQ(PlayerInfo::playerId(), a.id);

    // A new device, in the first tutorial: the player already plays elsewhere, on the other platform, and types
    // the code there. The device starts again as A's network.
    switchDevice("B");
    startGame();
    ASSERT_TRUE(waitForScene("TUTORIAL_A", 60));
    ASSERT_TRUE(waitUntil([&] { return isShown("NewAccount/Existing"); }, "the way in for an existing network"));
    tap("NewAccount/Existing");
    ASSERT_TRUE(waitUntil([&] { return isShown("TwoWayCancelableDialog/Cancel"); }, "the choice of platform"));
    tap("TwoWayCancelableDialog/Cancel");
    ASSERT_TRUE(waitUntil([&] { return isShown("CrossPlatformNew/Content/Code"); }, "the code field"));
    wait(1); // the player reads the window, whose field stands where the answer was
    tap("CrossPlatformNew/Content/Code");
    type(code);
    tap("CrossPlatformNew/Content/Confirm");
    ASSERT_TRUE(waitForScene("Splash", 60));
    ASSERT_TRUE(waitForAdministration());
    EXPECT_EQ(PlayerInfo::playerId(), a.id);
    EXPECT_NE(Persistence::GetPlayerPass().value_or(""), a.password) << "the new device has a password of its own";

    // And keeps it when the game starts again.
    restartGame();
    ASSERT_TRUE(waitForAdministration());
    EXPECT_EQ(PlayerInfo::playerId(), a.id);
}

// The desktop has no game service: the globe does not ask to link the network to one, and the options' link
// button says that linking is not available here rather than that a sign-in failed.
TEST_F(AccountJourneyTest, LinkingAGameAccountIsNotOfferedAndSaysItIsNotAvailableHere) {
    startGame();
    const server::Credentials player = server().createSampleAccount();
    switchDevice("device");
    startGame();
    Persistence::SavePlayerId(static_cast<int>(player.id));
    Persistence::SavePlayerPass(player.password);
    restartGame();
    ASSERT_TRUE(waitForAdministration());
    tap("WorldArea/World");
    ASSERT_TRUE(waitForScene("WORLD", 60));
    ASSERT_TRUE(waitUntil([] { return NetWorldControls::instance() && NetWorldControls::instance()->sceneReady; },
                          "the world reply", 60));
    wait(3);
    EXPECT_FALSE(NguiWindowManager::SomeDialogVisible()) << "no invitation to link the network";
    ASSERT_NO_FATAL_FAILURE(openOptions());
    tap("Options/Content/Link");
    ASSERT_TRUE(waitUntil([&] { return isShown("OKDialog/OK"); }, "the answer"));
    EXPECT_EQ(visibleText("OKDialog/Title"), ML::Text("dialog_platformService_unavailable_title"));
}

TEST_F(AccountJourneyTest, TheVolumesAliasLanguageAndNotificationsSwitchStayChanged) {
    startGame();
    const server::Credentials player = server().createSampleAccount();
    ASSERT_NO_FATAL_FAILURE(playAs(player, "device"));
    ASSERT_TRUE(NotificationManager::notificationsEnabled());
    ASSERT_NO_FATAL_FAILURE(openOptions());
    slide("Options/Content/Sounds", 0.2f);
    slide("Options/Content/Music", 0.9f);
    auto value = [&](const std::string& path) { return widget(path)->object().getComponent<Slider>()->value(); };
    const float sounds = value("Options/Content/Sounds"), music = value("Options/Content/Music");
    tap("Options/Content/NotificationsOff");
    EXPECT_FALSE(NotificationManager::notificationsEnabled());

    const std::string alias = "Night_Owl_42";
    tap("Options/Content/Alias");
    ASSERT_TRUE(waitUntil([&] { return isShown("ValueInputDialog/Body/Input"); }, "the alias field"));
    tap("ValueInputDialog/Body/Input");
    type(alias);
    tap("ValueInputDialog/OK");
    ASSERT_TRUE(waitUntil([&] { return server().commandCounts()["player_set_name_once"] == 1; }, "the alias sent"));
    wait(1);

    tap("Options/Content/Language");
    ASSERT_TRUE(waitUntil([&] { return isShown("SelectLanguage/Content/Deutsch"); }, "the languages"));
    tap("SelectLanguage/Content/Deutsch");
    ASSERT_TRUE(waitUntil([&] { return isShown("YesNoDialog/OK"); }, "the question whether to change"));
    tap("YesNoDialog/OK");
    ASSERT_TRUE(waitUntil([] { return LocalisationStore::currentLanguageCode() == "de"; }, "the German texts", 60));
    wait(2);

    // The alias comes back from the server's login reply.
    PlayerInfo::setLogin("");
    restartGame();
    ASSERT_TRUE(waitForAdministration());
    EXPECT_EQ(LocalisationStore::currentLanguageCode(), "de");
    EXPECT_EQ(ML::Text("ui_options_title"), "Optionen");
    EXPECT_EQ(PlayerInfo::login(), alias);
    EXPECT_FALSE(NotificationManager::notificationsEnabled());
    EXPECT_FLOAT_EQ(Persistence::GetSoundsVolume(), sounds);
    EXPECT_FLOAT_EQ(Persistence::GetMusicVolume(), music);
    EXPECT_NEAR(sounds, 0.2f, 0.05f);
    EXPECT_NEAR(music, 0.9f, 0.05f);
    ASSERT_NO_FATAL_FAILURE(toTheGlobe());
    ASSERT_NO_FATAL_FAILURE(openOptions());
    EXPECT_FLOAT_EQ(value("Options/Content/Sounds"), sounds);
}

// The alias is typed into the question's field at once and Enter answers; a refusal shows over the question, which
// stays for a better alias.
TEST_F(AccountJourneyTest, TheAliasIsTypedAtOnceConfirmedByEnterAndARefusalShowsOverTheQuestion) {
    startGame();
    const server::Credentials player = server().createSampleAccount();
    ASSERT_NO_FATAL_FAILURE(playAs(player, "device"));
    ASSERT_NO_FATAL_FAILURE(openOptions());
    tap("Options/Content/Alias");
    ASSERT_TRUE(waitUntil([&] { return isShown("ValueInputDialog/Body/Input"); }, "the alias field"));
    wait(1);
    EXPECT_TRUE(typingInto("ValueInputDialog/Body/Input")) << "the caret stands in the field";
    type("A_Name_Far_Too_Long_For_It");
    press(Key::Enter);
    ASSERT_TRUE(waitUntil([&] { return isShown("Toast"); }, "the refusal"));
    EXPECT_EQ(visibleText("Toast"), ML::Text("toast_selectAlias_tooLong"));
    EXPECT_TRUE(Ui::isReachable(*widget("Toast"))) << "the toast stands over the question's veil";
    EXPECT_TRUE(isShown("ValueInputDialog/Body/Input")) << "the question stays for a better alias";
    EXPECT_EQ(server().commandCounts()["player_set_name_once"], 0);

    for (int i = 0; i < 30; ++i)
        press(Key::Backspace);
    type("Night_Owl_42");
    press(Key::Enter);
    ASSERT_TRUE(waitUntil([&] { return server().commandCounts()["player_set_name_once"] == 1; }, "the alias sent"));
    EXPECT_TRUE(waitUntil([] { return PlayerInfo::login() == "Night_Owl_42"; }, "the new alias"));
}

} // namespace
} // namespace zq::test
