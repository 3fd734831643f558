// The world scene's account windows with their layout against a scripted server: the alias rules, the language
// question (only Yes changes it), pairing codes on both devices, and the e-mail address.
#include <gtest/gtest.h>

#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "platform/net/Encoding.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/LocalisationStore.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/UiRoot.h"
#include "scenes/services/AccountWindowsLayout.h"
#include "services/NotificationManager.h"
#include "services/account/Ngui_World_CrossPlatformConnectWindows.h"
#include "services/account/Ngui_World_EmailSubscribeWindow.h"
#include "services/account/Ngui_World_OptionsWindow.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/Ngui_GenericToastMessage.h"
#include "shell/ui/Ngui_SelectLanguageWindow.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "support/CoreFixture.h"
#include "world/NetWorldControls.h"

namespace zq::test {
namespace {

using W = NguiWindowType;

class AccountWindowsTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        PlayerInfo::setPlayerId(42);
        PlayerInfo::setLogin("Marlowe");
        PlayerInfo::cpState = 0;
        ML::SetLanguage("English", "en");
        enterScene(SceneType::World);
        SceneObject& ui = Engine::createObject("WorldUI");
        ui.addComponent<UiRoot>();
        controls = &Engine::createObject("Controls").addComponent<NetWorldControls>();
        buildWorldAccountWindows(ui, *controls);
        auto& toastObject = Engine::createObject("Toast", &ui);
        auto& toast = toastObject.addComponent<Ngui_GenericToastMessage>();
        toast.textLabel = &Engine::createObject("Text", &toastObject).addComponent<Label>();
        toastLabel = toast.textLabel.get();
        NguiWindowManager::instance()->toastMessage_inspector = &toast;
        auto& input = Engine::createObject("ValueInput", &ui);
        input.setActive(false);
        NguiWindowManager::instance()->valueInputDialog_inspector = &input.addComponent<Ngui_ValueInputDialog>();
        pump();
        pump();
        // The world controller asks for the world and the mission logs as it starts: an empty world answers them,
        // and the windows' requests count from here.
        for (size_t i = 0; i < sentCount(); ++i)
            reply(i, 200, query(i).starts_with("?player_get_world") ? "@@0@0,0,0@@@@@@" : "");
        pump();
        transport->sent.clear();
    }
    template <class T> T& show(W type) {
        NguiWindowManager::ShowWindow(type, false);
        pump();
        return *dynamic_cast<T*>(NguiWindowManager::activeWindow());
    }
    std::string query(size_t i) { return request(i).url.substr(request(i).url.find('?')); }
    NetWorldControls* controls = nullptr;
    Label* toastLabel = nullptr;
};

TEST_F(AccountWindowsTest, AnAliasIsCheckedBeforeItIsSent) {
    auto& options = show<Ngui_World_OptionsWindow>(W::World_Options);
    struct Case {
        const char* alias;
        const char* refusal; // empty: accepted
    };
    const Case cases[] = {
        {"ab", "toast_selectAlias_tooShort"},
        {"abcdefghijklmnopq", "toast_selectAlias_tooLong"},
        {"ab cd", "toast_selectAlias_containsSpaces"},
        {"ab[ff]cd", "toast_selectAlias_BBCodePresent"},
        {"Bob[B]", "toast_selectAlias_BBCodePresent"},
        {"x[1a2b3c]", "toast_selectAlias_BBCodePresent"},
        {"a[gg]b", ""},
        {"abcdefghijklmnop", ""},
    };
    for (const auto& c : cases) {
        toastLabel->setText("");
        const size_t before = sentCount();
        options.NameChange_InputDialogConfirmed(c.alias);
        pump();
        if (*c.refusal) {
            EXPECT_EQ(toastLabel->text(), ML::Text(c.refusal, "")) << c.alias;
            EXPECT_EQ(sentCount(), before) << c.alias;
        } else {
            EXPECT_EQ(PlayerInfo::login(), c.alias);
            ASSERT_EQ(sentCount(), before + 1) << c.alias;
            EXPECT_EQ(query(before).substr(0, query(before).find("&app_version")),
                      "?player_set_name_once&id=42&name=" + Encoding::urlEscape(c.alias));
        }
    }
    // Emoji alone come to nothing: the dialog just closes.
    const size_t before = sentCount();
    options.NameChange_InputDialogConfirmed("😀😀😀");
    EXPECT_EQ(sentCount(), before);
}

TEST_F(AccountWindowsTest, TheLanguageChangesOnlyOnYesAndAFailedRequestGivesTheWindowBack) {
    auto& window = show<Ngui_SelectLanguageWindow>(W::World_SelectLanguage);
    ASSERT_EQ(window.languageButtons.size(), 2u);
    Ngui_Universal_DelegateButton* english = window.languageButtons[0].item3.get();
    Ngui_Universal_DelegateButton* german = window.languageButtons[1].item3.get();
    EXPECT_FALSE(english->clickDelegate);
    german->OnClick();
    EXPECT_EQ(LocalisationStore::currentLanguageCode(), "de");
    // The back key closes the question: that is a No.
    NguiWindowManager::BackKeyStep();
    EXPECT_EQ(LocalisationStore::currentLanguageCode(), "en");
    german->OnClick();
    NguiWindowManager::instance()->yesNoDialog()->ButtonPressed_No();
    EXPECT_EQ(LocalisationStore::currentLanguageCode(), "en");
    // Yes: the versions are asked for; a failure unblocks the window in the old language.
    german->OnClick();
    NguiWindowManager::instance()->yesNoDialog()->ButtonPressed_Yes();
    EXPECT_TRUE(window.alreadyChangingLanguage);
    ASSERT_EQ(sentCount(), 1u);
    EXPECT_TRUE(query(0).starts_with("?app_setting_get_list=1"));
    reply(0, 500, "InvalidTargetException");
    EXPECT_FALSE(window.alreadyChangingLanguage);
    EXPECT_EQ(LocalisationStore::currentLanguageCode(), "en");
    // With the server's version stored already, no texts are downloaded and the scene reloads.
    Persistence::SaveLanguage("de", 77, "");
    german->OnClick();
    NguiWindowManager::instance()->yesNoDialog()->ButtonPressed_Yes();
    ASSERT_EQ(sentCount(), 2u);
    std::string settings;
    for (int i = 0; i < 12; ++i)
        settings += "x;";
    reply(1, 200, settings + "en:5,de:77;@");
    EXPECT_EQ(sentCount(), 2u);
    EXPECT_EQ(LocalisationStore::currentLanguageCode(), "de");
}

TEST_F(AccountWindowsTest, TheOldDeviceShowsTheLatestCodeForFiveMinutes) {
    auto& window = show<Ngui_World_CrossPlatformConnectWindow_OldDevice>(W::World_CrossPlatformConnect_OldDevice);
    NguiWindowManager::HideWindow();
    show<Ngui_World_CrossPlatformConnectWindow_OldDevice>(W::World_CrossPlatformConnect_OldDevice);
    ASSERT_EQ(sentCount(), 2u);
    EXPECT_TRUE(query(1).starts_with("?cp_generate_code&id_player=42&platform=google"));
    reply(0, 200, "FIRSTONE;");
    EXPECT_FALSE(window.codeReady);
    reply(1, 200, "K7MPQ2XA;");
    EXPECT_TRUE(window.codeReady);
    EXPECT_EQ(window.cpCodeLabel->text(), "K7MPQ2XA");
    for (int i = 0; i < 299; ++i)
        pump(1);
    EXPECT_EQ(NguiWindowManager::GetActiveWindowType(), W::World_CrossPlatformConnect_OldDevice);
    pump(1.5);
    EXPECT_EQ(NguiWindowManager::GetActiveWindowType(), W::World_Options);
}

TEST_F(AccountWindowsTest, TheNewDeviceRefusesSamePlatformCodesAndStoresTheNetworkItReceives) {
    auto& window = show<Ngui_World_CrossPlatformConnectWindow_NewDevice>(W::World_CrossPlatformConnect_NewDevice);
    window.Confirm();
    EXPECT_EQ(sentCount(), 0u);
    window.codeInput->setValue("g1234");
    window.Confirm();
    EXPECT_EQ(sentCount(), 0u);
    EXPECT_TRUE(NguiWindowManager::SomeDialogVisible());
    NguiWindowManager::HideDialog();
    window.codeInput->setValue("K7 MP");
    window.Confirm();
    ASSERT_EQ(sentCount(), 1u);
    EXPECT_TRUE(query(0).starts_with("?cp_use_code&id_player=42&code=K7%20MP&platform=google"));
    reply(0, 200, "913,s3cretpw;");
    EXPECT_EQ(Persistence::GetPlayerId(), 913);
    EXPECT_EQ(Persistence::GetPlayerPass().value_or(""), "s3cretpw");
}

TEST_F(AccountWindowsTest, AnAddressIsTrimmedCheckedAndRegisteredForTheBonus) {
    EXPECT_TRUE(Ngui_World_EmailSubscribeWindow::IsValidEmail("a+b&c@example.com"));
    EXPECT_TRUE(Ngui_World_EmailSubscribeWindow::IsValidEmail("\"odd one\"@[192.168.0.1]"));
    EXPECT_FALSE(Ngui_World_EmailSubscribeWindow::IsValidEmail("Bob <bob@example.com>"));
    EXPECT_FALSE(Ngui_World_EmailSubscribeWindow::IsValidEmail("bob@@example.com"));
    auto& window = show<Ngui_World_EmailSubscribeWindow>(W::World_EmailSubscribeWindow);
    // Without a bonus Confirm only closes.
    window.ConfirmButtonDelegate();
    EXPECT_EQ(sentCount(), 0u);
    EXPECT_FALSE(NguiWindowManager::SomeWindowVisible());
    show<Ngui_World_EmailSubscribeWindow>(W::World_EmailSubscribeWindow);
    SceneObject& bonus = Engine::createObject("Bonus");
    window.connectedBonus = &bonus.addComponent<Widget>();
    window.input->setValue("  not an address ");
    window.ConfirmButtonDelegate();
    EXPECT_EQ(toastLabel->text(), ML::Text("email_subscribe_invalid"));
    EXPECT_EQ(Persistence::generalStore().getString(Ngui_World_EmailSubscribeWindow::prevEnteredEmailKey, ""),
              "not an address");
    window.input->setValue(" a+b@example.com ");
    window.ConfirmButtonDelegate();
    ASSERT_EQ(sentCount(), 1u);
    EXPECT_TRUE(query(0).starts_with("?email_subscribe&player_id=42&email=a%2Bb%40example.com&language=en"));
    // The server refuses the address: the window stays.
    reply(0, 500, "NetUnderAttackException");
    EXPECT_TRUE(NguiWindowManager::SomeWindowVisible());
    window.ConfirmButtonDelegate();
    reply(1, 200, "ok");
    EXPECT_TRUE(NetWorldControls::alreadyEmailSubscribed);
    EXPECT_FALSE(bonus.activeSelf());
    EXPECT_FALSE(NguiWindowManager::SomeWindowVisible());
    EXPECT_FALSE(Persistence::CanShowEmailSubscribe());
}

TEST_F(AccountWindowsTest, TheOptionsShowTheSwitchAndTheLinkStates) {
    NotificationManager::ResetRun();
    NotificationManager::setNotificationsEnabled(true);
    PlayerInfo::cpState = -1;
    auto& options = show<Ngui_World_OptionsWindow>(W::World_Options);
    EXPECT_EQ(options.notificationsEnabled->color(), glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(options.notificationsDisabled->color(), glm::vec4(0, 0, 0, 1));
    options.disableNotifications->OnClick();
    EXPECT_FALSE(NotificationManager::notificationsEnabled());
    EXPECT_EQ(options.notificationsEnabled->color(), glm::vec4(0, 0, 0, 1));
    // A login reply without the pairing state counts as paired.
    EXPECT_EQ(options.crossPlatformConnectStatusLabel->text(), ML::Text("optionsWindow_accountLinking_connected"));
    EXPECT_FALSE(options.crossPlatformConnectButton->clickDelegate);
    // The volumes are kept when the window goes.
    options.soundsVolumeSlider->setValue(0.25f);
    NguiWindowManager::HideWindow();
    EXPECT_FLOAT_EQ(Persistence::GetSoundsVolume(), 0.25f);
}

} // namespace
} // namespace zq::test
