// A new player's first quarter of an hour: from an empty data folder through the tutorials A to G and the last
// step on the globe, by taps and drags on what the pointers show, against the built-in server; and the same
// journey with the game killed and started again at every progress it stores and after every purchase.
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>

#include "FightJourney.h"
#include "RawClient.h"
#include "TutorialPlayer.h"
#include "administration/NetAdministrationControls.h"
#include "administration/Ngui_Administration_NodesShopWindow.h"
#include "administration/Ngui_Administration_SpecialOffer01Window.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "core/util/DelimitedText.h"
#include "fight/AttackInfo.h"
#include "fight/NetFightControls.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/behaviour/NetNodeSpecialFightProperties.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "network/visuals/FirewallIndicator.h"
#include "network/visuals/LevelIndicator.h"
#include "network/visuals/NetNodeVisualProperties.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/net/Encoding.h"
#include "platform/net/Http.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/LocalisationStore.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/Widget.h"
#include "server/Network.h"
#include "server/Server.h"
#include "server/Store.h"
#include "server/tables/Catalog.h"
#include "services/IAPManager.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/NguiWindowManager.h"
#include "shell/ui/Ngui_PopupMessage.h"
#include "shell/ui/Ngui_TransparentPopupPanel.h"
#include "support/GameTest.h"
#include "world/Mission.h"
#include "world/NetWorldControls.h"
#include "world/Ngui_World_FullNetInfo.h"
#include "world/TutorialManager.h"

namespace zq::test {
namespace {

// The keys go into the text field at the path: it holds the focus and shows its caret.
bool typingInto(const std::string& path) {
    SceneObject* o = Ui::findObject(path);
    auto* input = o ? o->getComponent<TextInput>() : nullptr;
    SceneObject* caret = o ? o->findDescendant("Caret") : nullptr;
    return input && input->focused() && caret && caret->activeInHierarchy();
}

// The scene a stored progress starts in.
std::string startingScene(int storedProgress) {
    if (storedProgress >= TutorialManager::FinalInWorldTutorialPhaseId) return "WORLD";
    return std::string("TUTORIAL_") + static_cast<char>('A' + storedProgress / 1000 - 1);
}

// The nodes of the second tutorial's network whose firewall bar shows, and those whose level label does.
struct NodeLabels {
    std::vector<NetNodeType> withBar, withLevel;
};
NodeLabels nodeLabels() {
    NodeLabels shown;
    for (auto& ref : NetNodeManager::allNodes)
        if (NetNode* n = ref.get(); n && n->visualProp) {
            if (FirewallIndicator* bar = n->visualProp->firewallIndicator.get();
                bar && bar->object().activeInHierarchy())
                shown.withBar.push_back(n->nodeType());
            if (LevelIndicator* level = n->visualProp->levelIndicator.get(); level && level->setLevel > 0)
                shown.withLevel.push_back(n->nodeType());
        }
    return shown;
}

class TutorialJourneyTest : public GameTest {
protected:
    // A place the server has just stored: the scene and the phase a new start must come back to, at the least.
    struct Stored {
        std::string scene;
        int phase = 0;
        std::string what;
    };
    void SetUp() override {
        GameTest::SetUp();
        requestWatch_ = Log::messages().connect([this](LogLevel, const std::string& line) {
            static const std::regex progress(R"(RequestUrl: .*[?&]tutorial=(\d+))");
            static const std::regex purchase(R"(RequestUrl: .*\?create_node)");
            std::smatch m;
            if (std::regex_search(line, m, progress)) {
                const int number = std::stoi(m[1]);
                stored.push_back(
                    {startingScene(number), number >= 8000 ? -1 : number % 1000, "progress " + std::to_string(number)});
            } else if (std::regex_search(line, purchase)) {
                stored.push_back({Engine::currentSceneName(), TutorialPlayer::phase(), "a purchase"});
            }
        });
    }
    std::vector<Stored> stored;

    // Taps the button of a dialog's component (the Yes or No of a question, ...), failing when none shows.
    template <class Button> void tapDialogButton(const std::string& what) {
        auto* b = Engine::findObjectOfType<Button>();
        Widget* w = b && b->object().activeInHierarchy() ? b->object().template getComponent<Widget>() : nullptr;
        ASSERT_TRUE(w) << "no " << what;
        tap(*w, what);
    }

    // A step that spends gold, tried with none: the tutorial stays in its phase with the window open (the toast
    // says why), and the next try, with the gold back, goes on.
    // An upgrade window that closes on the refusal sends the player back to select the node again.
    void refusedOnceThenDone(TutorialPlayer& player, int phase, const std::string& window, bool windowStays = true) {
        ASSERT_TRUE(player.playUntilPhase(phase));
        ASSERT_TRUE(waitUntil([&] { return isShown(window); }, window));
        const int gold = PlayerInfo::currency_gold();
        PlayerInfo::setCurrency_gold(0);
        player.act();
        EXPECT_LE(TutorialPlayer::phase(), phase) << "a refused step leads on";
        if (windowStays) {
            EXPECT_EQ(TutorialPlayer::phase(), phase);
            EXPECT_TRUE(isShown(window)) << "the window for another try";
        }
        PlayerInfo::setCurrency_gold(gold);
        ASSERT_TRUE(player.playUntilPhase(phase + 1, 60));
    }

    // With nothing open, the back key asks about leaving, and a second press closes the question.
    void backKeyAsksAboutLeavingAndClosesTheQuestion() {
        press(Key::Escape);
        ASSERT_TRUE(waitUntil(
            [this] {
                return isShown("YesNoDialog") &&
                       visibleText("YesNoDialog").find(ML::Text("dialog_exitApp_title")) != std::string::npos;
            },
            "the question about leaving, with nothing open"));
        press(Key::Escape);
        EXPECT_TRUE(waitUntil([] { return !NguiWindowManager::SomeDialogVisible(); }, "the question to close"));
    }

private:
    Connection requestWatch_;
};

TEST_F(TutorialJourneyTest, ANewPlayerFollowsThePointersThroughEveryTutorial) {
    startGame();
    TutorialPlayer player(*this);
    ASSERT_TRUE(waitForScene("TUTORIAL_A", 60));
    for (const char* scene :
         {"TUTORIAL_B", "TUTORIAL_C", "TUTORIAL_D", "TUTORIAL_E", "TUTORIAL_F", "TUTORIAL_G", "WORLD"})
        ASSERT_TRUE(player.playUntil(scene));
    EXPECT_EQ(TutorialManager::TutPhaseToJumpTo, TutorialManager::FinalInWorldTutorialPhaseId);
    // The last step on the globe: the search for targets that the arrow points at.
    ASSERT_TRUE(waitUntil([&] { return isShown("SearchArea/NewTargets") && isShown("SearchArea/TutorialArrow"); },
                          "the search's arrow", 60));
    // Quit there, the game comes back to the same step, with the player's panel.
    const std::string alias = PlayerInfo::login();
    waitUntil([] { return Http::activeCount() == 0; }, "the step stored");
    restartGame();
    ASSERT_TRUE(waitForScene("WORLD", 60));
    ASSERT_TRUE(waitUntil([] { return NetWorldControls::instance() && NetWorldControls::instance()->sceneReady; },
                          "the world reply", 60));
    ASSERT_TRUE(waitUntil([&] { return isShown("SearchArea/NewTargets") && isShown("SearchArea/TutorialArrow"); },
                          "the search's arrow again", 60));
    EXPECT_EQ(visibleText("PlayerArea/Player/Name"), alias);
    tap("SearchArea/NewTargets");
    ASSERT_TRUE(waitUntil([] { return TutorialManager::TutPhaseToJumpTo == 10000; }, "the tutorials done"));
    wait(2);
    restartGame();
    ASSERT_TRUE(waitForScene("MAIN_SCENE_administration", 60)) << "the next start opens the player's network";
    // The special offer, held back through the tutorials, comes now.
    EXPECT_TRUE(waitUntil(
        [] { return NguiWindowManager::GetActiveWindowType() == NguiWindowType::Administration_SpecialOffer01; },
        "the special offer"));
}

// The fifth tutorial's globe is the world's: quit there and come back, it still shows the player's panel with the
// alias and the home button, though the game went there straight from its start.
TEST_F(TutorialJourneyTest, TheTutorialsGlobeKeepsThePlayersPanelAfterARestart) {
    startGame();
    TutorialPlayer player(*this);
    ASSERT_TRUE(waitForScene("TUTORIAL_A", 60));
    ASSERT_TRUE(player.playUntil("TUTORIAL_B"));
    const std::string alias = PlayerInfo::login();
    ASSERT_FALSE(alias.empty());
    TutorialPlayer::enterTutorial(5000);
    ASSERT_TRUE(player.playUntil("TUTORIAL_E"));
    for (const bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "after a restart" : "the first visit");
        if (restarted) {
            waitUntil([] { return Http::activeCount() == 0; }, "the requests answered");
            restartGame();
            ASSERT_TRUE(waitForScene("TUTORIAL_E", 60));
        }
        ASSERT_TRUE(player.playUntilPhase(10));
        EXPECT_TRUE(isShown("PlayerArea/Player/Headquarters")) << "the home button";
        EXPECT_EQ(visibleText("PlayerArea/Player/Name"), alias);
    }
}

TEST_F(TutorialJourneyTest, ATakenAliasIsRefusedAndAskedForAgain) {
    GameOptions options;
    options.serverFaults = {
        {server::FaultKind::Error, "tutorial_player_set_name", 1, 0, server::ErrorKind::DbDuplicityException}};
    startGame(options);
    TutorialPlayer player(*this);
    ASSERT_TRUE(waitForScene("TUTORIAL_A", 60));
    ASSERT_TRUE(player.playUntilPhase(100));
    ASSERT_TRUE(waitUntil([&] { return isShown("ChooseAlias/Confirm"); }, "the alias window"));
    // The guide's messages, which the window partly covers, step back behind it.
    const auto* messages = Engine::findObjectOfType<Ngui_TransparentPopupPanel>()->object().getComponent<Widget>();
    EXPECT_LT(messages->finalAlpha(), 0.5f);
    tap("ChooseAlias/Alias");
    type("Nightowl");
    tap("ChooseAlias/Confirm");
    ASSERT_TRUE(waitUntil([&] { return isShown("Toast"); }, "the refusal's toast"));
    EXPECT_EQ(TutorialPlayer::phase(), 100) << "a refused alias is not taken";
    EXPECT_TRUE(isShown("ChooseAlias/Confirm")) << "the window asks again";
    EXPECT_NE(visibleText("Toast"), "");
    tap("ChooseAlias/Confirm");
    EXPECT_TRUE(waitUntil([] { return TutorialPlayer::phase() >= 110; }, "the alias taken the second time"));
    EXPECT_FLOAT_EQ(messages->finalAlpha(), 1.f) << "the messages come back with the window closed";
}

// The back key in the first tutorial: it closes the headquarters question as No would, asks about leaving only with
// nothing open, and the question answered then still leads on.
TEST_F(TutorialJourneyTest, TheBackKeyClosesTheHeadquartersQuestionAndAsksAboutLeavingOnlyWhenNothingIsOpen) {
    startGame();
    TutorialPlayer player(*this);
    ASSERT_TRUE(waitForScene("TUTORIAL_A", 60));
    ASSERT_TRUE(player.playUntilPhase(60));
    ASSERT_TRUE(waitUntil(
        [&] {
            if (!isShown("Confirm/Button")) player.act();
            return isShown("Confirm/Button");
        },
        "a headquarters picked", 120));
    tap("Confirm/Button");
    ASSERT_TRUE(waitUntil([&] { return isShown("YesNoDialog"); }, "the headquarters question"));
    const std::string question = visibleText("YesNoDialog");
    press(Key::Escape);
    ASSERT_TRUE(waitUntil([&] { return !isShown("YesNoDialog"); }, "the question to close"));
    EXPECT_LT(TutorialPlayer::phase(), 90) << "closing the question is no answer";
    EXPECT_TRUE(isShown("Confirm/Button")) << "the headquarters can still be confirmed";

    press(Key::Escape);
    ASSERT_TRUE(waitUntil([&] { return isShown("YesNoDialog"); }, "the question about leaving"));
    EXPECT_NE(visibleText("YesNoDialog"), question);
    EXPECT_NE(visibleText("YesNoDialog").find(ML::Text("dialog_exitApp_title")), std::string::npos);
    press(Key::Escape);
    ASSERT_TRUE(waitUntil([&] { return !isShown("YesNoDialog"); }, "the question about leaving to close"));
    EXPECT_FALSE(gameEnded());

    tap("Confirm/Button");
    ASSERT_TRUE(waitUntil([&] { return isShown("YesNoDialog"); }, "the headquarters question again"));
    tap("YesNoDialog/OK");
    EXPECT_TRUE(waitUntil([] { return TutorialPlayer::phase() >= 90; }, "the headquarters confirmed"));
}

// The back key on a tutorial's own network closes what is open, as outside the tutorials, and asks about leaving only
// with nothing open: a node's ring menu, and a window that has a close button. A window without one (the tutorial's
// shop, which the step leads through) stays open for the step to go on.
TEST_F(TutorialJourneyTest, TheBackKeyClosesAMenuOrAClosableWindowInATutorialsNetworkBeforeAskingAboutLeaving) {
    startGame();
    ASSERT_TRUE(waitForScene("TUTORIAL_A", 60));
    wait(1);
    TutorialPlayer player(*this);
    TutorialPlayer::enterTutorial(2000);
    ASSERT_TRUE(player.playUntil("TUTORIAL_D"));
    ASSERT_TRUE(player.playUntilPhase(30));
    ASSERT_TRUE(waitUntil([&] { return isShown("TutorialShop"); }, "the shop's button"));
    tap("TutorialShop");
    ASSERT_TRUE(waitUntil([&] { return isShown("NodesShop"); }, "the tutorial's shop"));
    ASSERT_FALSE(isShown("NodesShop/Close"));
    press(Key::Escape);
    wait(1);
    EXPECT_TRUE(isShown("NodesShop")) << "the shop has no close button: it stays";
    EXPECT_FALSE(NguiWindowManager::SomeDialogVisible());
    ASSERT_TRUE(player.playUntilPhase(34)) << "the step goes on from the open shop";

    ASSERT_TRUE(player.playUntilPhase(70));
    wait(2);
    using C = NetAdministrationControls;
    NetNode* core = NetNodeManager::coreNode();
    ASSERT_NE(core, nullptr);
    tapObject(core->object());
    ASSERT_TRUE(waitUntil([this] { return C::selectedNode && isShown("NodeMenu"); }, "the Core's ring menu"));
    press(Key::Escape);
    ASSERT_TRUE(waitUntil([this] { return !C::selectedNode && !isShown("NodeMenu"); }, "the ring menu to close"));
    wait(0.5);
    EXPECT_FALSE(NguiWindowManager::SomeDialogVisible()) << "no question while the menu was open";
    ASSERT_NO_FATAL_FAILURE(backKeyAsksAboutLeavingAndClosesTheQuestion());

    tapObject(core->object());
    ASSERT_TRUE(waitUntil([&] { return isShown("NodeMenu/Info"); }, "the Core's menu again"));
    wait(0.5);
    tap("NodeMenu/Info");
    ASSERT_TRUE(
        waitUntil([] { return NguiWindowManager::GetActiveWindowType() == NguiWindowType::Administration_NodeInfo; },
                  "the Core's info"));
    ASSERT_TRUE(isShown("NodeInfo/Close"));
    press(Key::Escape);
    ASSERT_TRUE(waitUntil([] { return !NguiWindowManager::SomeWindowVisible(); }, "the info window to close"));
    EXPECT_FALSE(NguiWindowManager::SomeDialogVisible()) << "no question while the window was open";
    EXPECT_EQ(TutorialPlayer::phase(), 70) << "the steps back do not move the tutorial on";
    EXPECT_FALSE(gameEnded());
}

// On the fifth tutorial's globe the back key closes the mission's panel, and with nothing open asks about leaving:
// it never takes the player out of the tutorials onto the network, past the mission and the last tutorial.
TEST_F(TutorialJourneyTest, TheBackKeyOnTheTutorialsGlobeClosesTheMissionsPanelAndStaysInTheTutorial) {
    startGame();
    ASSERT_TRUE(waitForScene("TUTORIAL_A", 60));
    TutorialPlayer player(*this);
    TutorialPlayer::enterTutorial(5000);
    ASSERT_TRUE(player.playUntil("TUTORIAL_E"));
    ASSERT_TRUE(player.playUntilPhase(20));
    auto panelOpen = [] {
        auto* info = Engine::findObjectOfType<Ngui_World_FullNetInfo>();
        return info && info->object().activeInHierarchy();
    };
    ASSERT_TRUE(waitUntil(panelOpen, "the mission's panel"));
    press(Key::Escape);
    ASSERT_TRUE(waitUntil([&] { return !panelOpen(); }, "the panel to close"));
    EXPECT_TRUE(waitUntil([] { return TutorialPlayer::phase() == 10; }, "the pointer at the mission again"));
    EXPECT_FALSE(NguiWindowManager::SomeDialogVisible()) << "no question while the panel was open";
    ASSERT_NO_FATAL_FAILURE(backKeyAsksAboutLeavingAndClosesTheQuestion());
    wait(3);
    EXPECT_EQ(Engine::currentSceneName(), "TUTORIAL_E");
    EXPECT_FALSE(gameEnded());
}

// The last tutorial teaches the Core's upgrade and upgrades nothing else: the other nodes' menus hold no upgrade
// disc, which would open a window whose button does nothing (and whose disc lands on the neighbours' labels).
TEST_F(TutorialJourneyTest, TheLastTutorialOffersTheUpgradeOnTheCoreAlone) {
    startGame();
    ASSERT_TRUE(waitForScene("TUTORIAL_A", 60));
    TutorialPlayer player(*this);
    TutorialPlayer::enterTutorial(2000);
    ASSERT_TRUE(player.playUntil("TUTORIAL_E"));
    TutorialPlayer::enterTutorial(7000);
    ASSERT_TRUE(player.playUntil("TUTORIAL_G"));
    auto upgradeDisc = [] {
        SceneObject* menu = Engine::findObject("NodeMenu");
        SceneObject* disc = menu ? menu->findDescendant("Upgrade") : nullptr;
        return disc && disc->activeInHierarchy();
    };
    ASSERT_TRUE(player.playUntilPhase(50));
    ASSERT_TRUE(waitUntil(upgradeDisc, "the Core's upgrade disc"));
    ASSERT_TRUE(player.playUntilPhase(140));
    for (NetNodeType type : {NetNodeType::Database, NetNodeType::Farm, NetNodeType::Compiler}) {
        NetNode* node = NetNodeManager::GetFirstNodeOfType(type);
        ASSERT_NE(node, nullptr);
        tapObject(node->object());
        ASSERT_TRUE(
            waitUntil([&] { return NetAdministrationControls::selectedNode.get() == node && isShown("NodeMenu"); },
                      "the node's menu"));
        wait(0.5);
        EXPECT_FALSE(upgradeDisc()) << "node type " << static_cast<int>(type);
    }
}

// The alias window of the first tutorial takes typing at once with its caret in the field, which still says, dimmed,
// what it wants until the first character; Enter confirms, an empty confirm puts the caret back into the field, and a
// refusal's toast stands over the window's veil.
TEST_F(TutorialJourneyTest, TheAliasIsTypedAtOnceAndEnterConfirmsIt) {
    startGame();
    TutorialPlayer player(*this);
    ASSERT_TRUE(waitForScene("TUTORIAL_A", 60));
    ASSERT_TRUE(player.playUntilPhase(100));
    ASSERT_TRUE(waitUntil([&] { return isShown("ChooseAlias/Alias"); }, "the alias window"));
    wait(1);
    EXPECT_TRUE(typingInto("ChooseAlias/Alias")) << "the caret stands in the field";
    const std::string placeholder = ML::Text("selectAlias_placeholder");
    EXPECT_EQ(visibleText("ChooseAlias/Alias"), placeholder) << "the empty field says what it is for";
    const glm::vec4 dimmed = widget("ChooseAlias/Alias/Clip/Text")->color();
    tap("ChooseAlias/Confirm");
    wait(1);
    EXPECT_TRUE(typingInto("ChooseAlias/Alias")) << "an empty confirm shows where to type";
    EXPECT_EQ(visibleText("ChooseAlias/Alias"), placeholder);
    EXPECT_FALSE(isShown("Toast")) << "an empty confirm is no refusal";
    EXPECT_EQ(TutorialPlayer::phase(), 100);
    type("An_Alias_Far_Too_Long");
    EXPECT_EQ(visibleText("ChooseAlias/Alias"), "An_Alias_Far_Too_Long") << "typing replaces the placeholder";
    EXPECT_NE(widget("ChooseAlias/Alias/Clip/Text")->color(), dimmed) << "the placeholder was dimmed";
    press(Key::Enter);
    ASSERT_TRUE(waitUntil([&] { return isShown("Toast"); }, "the refusal"));
    EXPECT_EQ(visibleText("Toast"), ML::Text("toast_selectAlias_tooLong"));
    EXPECT_TRUE(Ui::isReachable(*widget("Toast"))) << "the toast stands over the window's veil";
    // Five presses quicker than the frames, as from a fast typist or in a slow frame: each deletes a character.
    for (int i = 0; i < 5; ++i) {
        Input::pushKey(Key::Backspace, true, {});
        Input::pushKey(Key::Backspace, false, {});
    }
    frame();
    frame();
    EXPECT_EQ(visibleText("ChooseAlias/Alias"), "An_Alias_Far_Too");
    for (int i = 0; i < 30; ++i)
        press(Key::Backspace);
    type("Nightowl");
    press(Key::Enter);
    EXPECT_TRUE(waitUntil([] { return TutorialPlayer::phase() >= 110; }, "the alias taken"));
    EXPECT_EQ(PlayerInfo::login(), "Nightowl");
}

TEST_F(TutorialJourneyTest, AGameStartedAfreshAfterAnotherInOneProcessKeepsNothingOfItsTutorialOrShield) {
    startGame();
    TutorialPlayer player(*this);
    ASSERT_TRUE(waitForScene("TUTORIAL_A", 60));
    ASSERT_TRUE(player.playUntilPhase(95));
    // A shield as a network's load gives it, on this run's clock.
    PlayerInfo::setRemainingShieldTime(3600);
    stopGame();
    std::filesystem::remove_all(dataDir);
    startGame();
    ASSERT_TRUE(waitForScene("TUTORIAL_A", 60));
    EXPECT_TRUE(waitUntil([&] { return isShown("NewAccount/New"); }, "the first choice of a new player", 60));
    EXPECT_EQ(PlayerInfo::remainingShieldTime(), 0);
}

TEST_F(TutorialJourneyTest, TheFirstTutorialIgnoresButtonTapsAndLateZoomsAndForgetsItsResumePointOnLeaving) {
    startGame();
    TutorialPlayer player(*this);
    ASSERT_TRUE(waitForScene("TUTORIAL_A", 60));
    // The zoom hint of phase 70 has been up; the player picks a country without zooming.
    ASSERT_TRUE(player.playUntilPhase(70));
    // The hint tells what the mouse does, and nothing of fingers.
    std::string hint;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (const Ref<Ngui_PopupMessage>& message : Ngui_TransparentPopupPanel::instance()->allMessages)
                if (message && message->text.find("mouse wheel") != std::string::npos) hint = message->text;
            return !hint.empty();
        },
        "the zoom hint"));
    EXPECT_EQ(hint.find("pinch"), std::string::npos) << hint;
    for (int look = 0; look < 60 && !isShown("Confirm/Button"); ++look)
        player.act();
    ASSERT_TRUE(isShown("Confirm/Button"));
    const glm::vec2 picked = PlayerInfo::hqLocation;
    const int country = PlayerInfo::countryId();
    // The question and its No stand over the globe: neither tap moves the headquarters.
    tap("Confirm/Button");
    ASSERT_TRUE(waitUntil(
        [] {
            return Engine::findObjectOfType<Ngui_GenericYesNoDialogButton_No>() &&
                   Engine::findObjectOfType<Ngui_GenericYesNoDialogButton_No>()->object().activeInHierarchy();
        },
        "the question"));
    tapDialogButton<Ngui_GenericYesNoDialogButton_No>("the No");
    wait(1);
    EXPECT_EQ(PlayerInfo::countryId(), country);
    EXPECT_EQ(PlayerInfo::hqLocation, picked);
    EXPECT_EQ(TutorialPlayer::phase(), 70);
    // Much later a turn of the wheel leaves the way on where it is.
    ASSERT_TRUE(player.playUntilPhase(130));
    ASSERT_TRUE(waitUntil([&] { return isShown("Continue/Button"); }, "the way on"));
    wheelAt({640, 360}, 2);
    frames(3);
    EXPECT_TRUE(isShown("Continue/Button")) << "a zoom hid the only way on";
    tap("Continue/Button");
    ASSERT_TRUE(waitForScene("TUTORIAL_B", 60));
    // A network that starts on this device later (paired, say) begins the first tutorial at its own progress.
    TutorialPlayer::enterTutorial(0);
    ASSERT_TRUE(waitForScene("TUTORIAL_A", 60));
    EXPECT_TRUE(waitUntil([&] { return isShown("NewAccount/New"); }, "the first choice", 60));
}

TEST_F(TutorialJourneyTest, AnExistingNetworkIsPairedFromTheFirstTutorial) {
    startGame();
    ASSERT_TRUE(waitForScene("TUTORIAL_A", 60));
    // A network played on another device gives a pairing code there.
    auto sample = server().createSampleAccount();
    server::test::RawClient old(server().port(), server().secret());
    auto login = old.get("?auth_id_password&id_player=" + std::to_string(sample.id) +
                         "&password=" + Encoding::urlEscape(sample.password));
    ASSERT_EQ(login.status, 200) << login.body;
    old.sessionId = Delimited::split(login.body, ',').at(3);
    auto generated = old.get("?cp_generate_code&id_player=" + std::to_string(sample.id) + "&platform=google");
    ASSERT_EQ(generated.status, 200) << generated.body;
    const std::string code = Delimited::split(generated.body, ';').at(0);

    ASSERT_TRUE(waitUntil([&] { return isShown("NewAccount/Existing"); }, "the way to an existing network", 60));
    EXPECT_TRUE(isShown("NewAccount/New"));
    tap("NewAccount/Existing");
    // Played on the other platform: the code, not the platform's sign-in.
    ASSERT_TRUE(waitUntil([] { return Engine::findObjectOfType<Ngui_Generic2WayCancelableDialog>() != nullptr; },
                          "the platform question"));
    auto* question = Engine::findObjectOfType<Ngui_Generic2WayCancelableDialog>();
    ASSERT_TRUE(question && question->button2);
    tap(*question->button2->object().getComponent<Widget>(), "the other platform");
    ASSERT_TRUE(waitUntil([&] { return isShown("CrossPlatformNew/Code"); }, "the pairing window"));
    wait(1); // the player reads the window, whose field stands where the answer was
    tap("CrossPlatformNew/Code");
    type(code);
    tap("CrossPlatformNew/Confirm");
    ASSERT_TRUE(waitForScene("MAIN_SCENE_administration", 60)) << "the paired network opens";
    EXPECT_EQ(PlayerInfo::playerId(), static_cast<int>(sample.id));
}

TEST_F(TutorialJourneyTest, TheLanguageChangesInTheFirstTutorialWhichResumesWhereThePlayerWas) {
    startGame();
    TutorialPlayer player(*this);
    ASSERT_TRUE(waitForScene("TUTORIAL_A", 60));
    ASSERT_TRUE(player.playUntilPhase(60));
    tap("Language/Button");
    ASSERT_TRUE(waitUntil([&] { return isShown("SelectLanguage/Deutsch"); }, "the language window"));
    tap("SelectLanguage/Deutsch");
    ASSERT_TRUE(waitUntil(
        [] {
            return Engine::findObjectOfType<Ngui_GenericYesNoDialogButton_Yes>() &&
                   Engine::findObjectOfType<Ngui_GenericYesNoDialogButton_Yes>()->object().activeInHierarchy();
        },
        "the question in both languages"));
    tapDialogButton<Ngui_GenericYesNoDialogButton_Yes>("the Yes");
    // The scene reloads in German and passes what the player has seen: no new-account choice again.
    ASSERT_TRUE(
        waitUntil([] { return LocalisationStore::currentLanguageCode() == "de" && TutorialPlayer::phase() >= 25; },
                  "the reloaded scene", 60));
    EXPECT_FALSE(isShown("NewAccount/New"));
    ASSERT_TRUE(player.playUntil("TUTORIAL_B"));
}

TEST_F(TutorialJourneyTest, TheLastTutorialGrowsTheNetworkAndLeadsToTheGlobe) {
    startGame();
    TutorialPlayer player(*this);
    ASSERT_TRUE(waitForScene("TUTORIAL_A", 60));
    TutorialPlayer::enterTutorial(2000);
    ASSERT_TRUE(player.playUntil("TUTORIAL_B"));
    // Firewall bars belong to the staged fight; in it no node shows a level.
    ASSERT_TRUE(player.playUntilPhase(60));
    EXPECT_TRUE(nodeLabels().withBar.empty());
    EXPECT_FALSE(nodeLabels().withLevel.empty());
    refusedOnceThenDone(player, 70, "NodesShop");
    ASSERT_TRUE(player.playUntilPhase(100));
    EXPECT_TRUE(nodeLabels().withBar.empty()) << "the bought Sentry has no bar before the fight either";
    ASSERT_TRUE(player.playUntilPhase(120));
    EXPECT_EQ(nodeLabels().withBar.size(), NetNodeManager::allNodes.size() - 1);
    for (NetNodeType type : nodeLabels().withBar)
        EXPECT_NE(type, NetNodeType::Connection);
    EXPECT_TRUE(nodeLabels().withLevel.empty());
    // A hack that ended elsewhere leaves its kind behind; the built-in one of the third tutorial reads its own.
    ASSERT_TRUE(player.playUntilPhase(170));
    AttackInfo::isMission = AttackInfo::isReplay = true;
    ASSERT_TRUE(player.playUntil("TUTORIAL_D"));
    ASSERT_TRUE(player.playUntilPhase(140));
    wait(1);
    EXPECT_FALSE(isShown("PointerCompileIon")) << "the Ion Cannon hint waits for the compiler window it points into";
    ASSERT_TRUE(player.playUntilPhase(180));
    EXPECT_FALSE(isShown("PointerCompileIon"));
    EXPECT_FALSE(isShown("PointerFinishNow")) << "the compile hints go with the compiler window";
    TutorialPlayer::enterTutorial(7000);
    ASSERT_TRUE(player.playUntil("TUTORIAL_G"));
    refusedOnceThenDone(player, 60, "NodeUpgrade", false);
    refusedOnceThenDone(player, 124, "NodesShop");
    // The second shop step, like the first (and the third, by the same step), points at the shop button a moment
    // after it begins.
    ASSERT_TRUE(player.playUntilPhase(130));
    ASSERT_LT(TutorialPlayer::phase(), 140);
    ASSERT_TRUE(waitUntil([] { return TutorialPlayer::phase() >= 140; }, "the second shop step"));
    EXPECT_FALSE(isShown("PointerShop140"));
    wait(0.2);
    EXPECT_TRUE(isShown("PointerShop140"));
    ASSERT_TRUE(player.playUntilPhase(180));
}

// A player whose Library has no free slot (here the Farm and a B-coin Mine hang on it) buys the Sentry of the
// second tutorial: it hangs on the Core, and the server takes it. Coming back, the tutorial resumes after the
// purchase with the shop on its security tab, as if the player had passed its first step again.
TEST_F(TutorialJourneyTest, TheSecondTutorialsSentryHangsOnTheCoreWhenTheLibraryIsFull) {
    startGame();
    ASSERT_TRUE(waitForScene("TUTORIAL_A", 60));
    {
        server::Store store((std::filesystem::path(dataDir) / "local-server.sqlite").string());
        server::Network net = store.loadNetwork(PlayerInfo::playerId());
        const auto index = [&](int type) {
            for (size_t i = 0; i < net.nodes.size(); ++i)
                if (net.nodes[i].typeId == type) return static_cast<int>(i);
            return -1;
        };
        const int library = index(server::NodeId::Library), farm = index(server::NodeId::Farm);
        ASSERT_GE(library, 0);
        ASSERT_GE(farm, 0);
        for (auto& [a, b] : net.edges)
            if (a == farm || b == farm) (a == farm ? b : a) = library;
        net.nodes.push_back({0, server::NodeId::BitcoinMine, 1, 0, 0, {-6, 0, 6}});
        net.edges.emplace_back(library, static_cast<int>(net.nodes.size()) - 1);
        store.saveNetwork(PlayerInfo::playerId(), net);
    }
    TutorialPlayer player(*this);
    TutorialPlayer::enterTutorial(2000);
    ASSERT_TRUE(player.playUntil("TUTORIAL_B"));
    ASSERT_TRUE(player.playUntilPhase(60));
    NetNode* library = NetNodeManager::GetFirstNodeOfType(NetNodeType::Library);
    ASSERT_NE(library, nullptr);
    ASSERT_EQ(library->NeighborCount(), library->maxNeighbors()) << "the Library is full";
    ASSERT_TRUE(player.playUntilPhase(110)) << "the Sentry is bought and built";
    NetNode* sentry = NetNodeManager::GetFirstNodeOfType(NetNodeType::SecurityUnit1);
    ASSERT_NE(sentry, nullptr);
    EXPECT_TRUE(sentry->HasNeighbor(NetNodeManager::coreNode()));
    EXPECT_GT(sentry->serverId, 0) << "the server took the purchase";

    restartGame();
    ASSERT_TRUE(waitForScene("TUTORIAL_B", 60));
    ASSERT_TRUE(waitUntil([] { return TutorialPlayer::phase() >= 100; }, "the resumed tutorial"));
    ASSERT_NE(NetAdministrationControls::nodesShopWindow(), nullptr);
    EXPECT_EQ(NetAdministrationControls::nodesShopWindow()->activeTab,
              Ngui_Administration_NodesShopWindow::NodesShopTab::SecurityNodes);
}

// Where an object comes in the UI's draw order: its root's place among the roots, then its place in that tree.
std::vector<size_t> drawPlace(const SceneObject& o) {
    std::vector<size_t> place;
    const SceneObject* at = &o;
    for (; at->parent(); at = at->parent()) {
        const auto& siblings = at->parent()->children();
        place.insert(place.begin(),
                     static_cast<size_t>(std::find(siblings.begin(), siblings.end(), at) - siblings.begin()));
    }
    const auto roots = Ui::roots();
    size_t root = 0;
    while (root < roots.size() && &roots[root]->object() != at)
        ++root;
    place.insert(place.begin(), root);
    return place;
}

// The last tutorial's pointers at the Farm and the Mine stand on the network: a window opened over it covers them.
TEST_F(TutorialJourneyTest, AWindowCoversTheLastTutorialsPointersOnTheNetwork) {
    startGame();
    TutorialPlayer player(*this);
    ASSERT_TRUE(waitForScene("TUTORIAL_A", 60));
    for (const char* scene : {"TUTORIAL_B", "TUTORIAL_C", "TUTORIAL_D", "TUTORIAL_E", "TUTORIAL_F", "TUTORIAL_G"})
        ASSERT_TRUE(player.playUntil(scene));
    ASSERT_TRUE(player.playUntilPhase(150));
    ASSERT_TRUE(waitUntil([&] { return isShown("PointerFarm") || isShown("PointerMine"); }, "the collect pointers"));
    tapObject(NetNodeManager::coreNode()->object());
    ASSERT_TRUE(waitUntil([&] { return isShown("NodeMenu/Info"); }, "the Core's menu"));
    wait(0.5);
    tap("NodeMenu/Info");
    ASSERT_TRUE(
        waitUntil([] { return NguiWindowManager::GetActiveWindowType() == NguiWindowType::Administration_NodeInfo; },
                  "the Core's info"));
    frames(3);
    const std::vector<size_t> window = drawPlace(*Ui::findObject("NodeInfo"));
    for (const char* pointer : {"PointerFarm", "PointerMine"})
        if (isShown(pointer)) EXPECT_LT(drawPlace(*Ui::findObject(pointer)), window) << pointer << " over the window";
    // Closed, it gives them back.
    tap("NodeInfo/Close");
    EXPECT_TRUE(waitUntil([&] { return isShown("PointerFarm") || isShown("PointerMine"); }, "the pointers back"));
}

// A new account's special offer runs from the start, but it waits until the tutorials are done: the second
// tutorial's network opens on the guide's words, not on the offer.
TEST_F(TutorialJourneyTest, TheSpecialOfferDoesNotInterruptATutorial) {
    startGame();
    ASSERT_TRUE(waitForScene("TUTORIAL_A", 60));
    TutorialPlayer player(*this);
    TutorialPlayer::enterTutorial(2000);
    ASSERT_TRUE(player.playUntil("TUTORIAL_B"));
    bool offered = false;
    ASSERT_TRUE(waitUntil(
        [&] {
            offered |= NguiWindowManager::GetActiveWindowType() == NguiWindowType::Administration_SpecialOffer01;
            return TutorialPlayer::phase() >= 50;
        },
        "the guide's pointer at the shop", 120));
    EXPECT_TRUE(IAPManager::isReady());
    EXPECT_GT(Ngui_Administration_SpecialOffer01Window::remainingSecs(), 0) << "the offer runs";
    EXPECT_FALSE(offered) << "the offer opened over the tutorial";
}

TEST_F(TutorialJourneyTest, LosingTheFirstMissionLeadsBackToItsBriefingAndAWinOn) {
    startGame();
    TutorialPlayer player(*this);
    ASSERT_TRUE(waitForScene("TUTORIAL_A", 60));
    TutorialPlayer::enterTutorial(5000);
    ASSERT_TRUE(player.playUntil("TUTORIAL_F"));
    // The player starts the hack with one program, then disconnects: the mission is lost.
    for (int look = 0; look < 240 && NetFightControls::fightPhase() == NetFightPhase::Viewing; ++look)
        player.act();
    ASSERT_NE(NetFightControls::fightPhase(), NetFightPhase::Viewing) << "the hack started";
    ASSERT_TRUE(waitUntil(
        [] {
            Widget* w = Ui::find("Leave/Disconnect");
            return w && Ui::isReachable(*w);
        },
        "the way out", 60));
    tap("Leave/Disconnect");
    ASSERT_TRUE(waitUntil(
        [] {
            return Engine::findObjectOfType<Ngui_GenericYesNoDialogButton_Yes>() &&
                   Engine::findObjectOfType<Ngui_GenericYesNoDialogButton_Yes>()->object().activeInHierarchy();
        },
        "the question"));
    tapDialogButton<Ngui_GenericYesNoDialogButton_Yes>("the Yes");
    // The first mission is a training run: its own outcome window.
    ASSERT_TRUE(waitUntil([&] { return isShown("TrainingOutcome/OK"); }, "the outcome", 60));
    tap("TrainingOutcome/OK");
    ASSERT_TRUE(waitForScene("TUTORIAL_E", 60)) << "a lost mission is offered again";
    EXPECT_EQ(TutorialManager::TutPhaseToJumpTo, 5000);
    waitUntil([] { return Http::activeCount() == 0; }, "the outcome stored");
    restartGame();
    ASSERT_TRUE(waitForScene("TUTORIAL_E", 60)) << "the loss is stored as the mission's briefing";
    ASSERT_TRUE(player.playUntil("TUTORIAL_F"));
    EXPECT_TRUE(player.playUntil("TUTORIAL_G")) << "the second try can be won";
}

// What the storages of the fight's network hold, or what has been downloaded of it: gold, then B-coins.
std::pair<float, float> storagesHolding(bool downloaded) {
    float gold = 0, bcoins = 0;
    for (auto& ref : NetNodeManager::allNodes) {
        NetNode* nn = ref.get();
        auto* s = nn && nn->fightCtrl ? dynamic_cast<NetNodeSpecialFightProperties_NodeWithDownloadableStorage*>(
                                            nn->fightCtrl->specialProps.get())
                                      : nullptr;
        if (!s) continue;
        if (auto* core = dynamic_cast<NetNodeSpecialFightProperties_Core*>(s)) {
            gold += downloaded ? core->GetAmountOfDataDownloaded_Gold() : core->startCapacityGold;
            bcoins += downloaded ? core->GetAmountOfDataDownloaded_Bitcoin() : core->startCapacityBC;
        } else {
            const NetNodeType t = nn->nodeType();
            const bool holdsBcoins = t == NetNodeType::BitcoinMine || t == NetNodeType::BitcoinMixer;
            (holdsBcoins ? bcoins : gold) += downloaded ? s->GetAmountOfDataDownloaded() : s->usedAtStart;
        }
    }
    return {gold, bcoins};
}

// The training run holds what it pays, in storages on the way to its Core, so a player who drains it is paid for all
// of it; once the Core is down the fight ends by itself, without a disconnect or the clock running out.
TEST_F(TutorialJourneyTest, TheTrainingRunHoldsWhatItPaysAndEndsOnceItsCoreIsDownloaded) {
    startGame();
    TutorialPlayer player(*this);
    ASSERT_TRUE(waitForScene("TUTORIAL_A", 60));
    TutorialPlayer::enterTutorial(5000);
    ASSERT_TRUE(player.playUntil("TUTORIAL_F"));
    ASSERT_TRUE(waitUntil([] { return NetFightControls::instance && NetFightControls::instance->sceneReady; },
                          "the training network", 60));
    ASSERT_TRUE(AttackInfo::mission);
    const float paysGold = static_cast<float>(AttackInfo::mission->maxLoot_money);
    const float paysBcoins = static_cast<float>(AttackInfo::mission->maxLoot_bcoins);
    const auto [gold, bcoins] = storagesHolding(false);
    EXPECT_GT(gold, 0);
    EXPECT_EQ(gold, paysGold) << "the run's gold";
    EXPECT_EQ(bcoins, paysBcoins) << "the run's B-coins";
    for (int look = 0; look < 2000 && !FightJourney::coreDownloaded(); ++look)
        player.act();
    ASSERT_TRUE(FightJourney::coreDownloaded());
    // On the way to the Core every storage has been drained: what it held is what the run pays.
    const auto [goldTaken, bcoinsTaken] = storagesHolding(true);
    EXPECT_EQ(goldTaken, paysGold);
    EXPECT_EQ(bcoinsTaken, paysBcoins);
    EXPECT_TRUE(waitUntil([&] { return isShown("TrainingOutcome/OK"); }, "the outcome", 5))
        << "the fight ends with its objective";
    EXPECT_EQ(visibleText("TrainingOutcome/Title"), ML::Text("training_outcomeWindow_success"));
    EXPECT_EQ(visibleText("TrainingOutcome/Content/Text"), ML::Text("training_outcomeWindow_successText"));
}

TEST_F(TutorialJourneyTest, KilledAfterEveryStoredStepTheGameResumesThereAndCanFinish) {
    startGame();
    TutorialPlayer player(*this);
    ASSERT_TRUE(waitForScene("TUTORIAL_A", 60));
    std::vector<std::string> restarts;
    size_t seen = 0;
    for (int look = 0; look < 4000; ++look) {
        if (Engine::currentSceneName() == "WORLD") break;
        player.act();
        if (stored.size() == seen) continue;
        seen = stored.size();
        const Stored at = stored.back();
        // A resumed phase may store its progress again: that is no new place to quit at.
        if (!restarts.empty() && restarts.back() == at.what) continue;
        // The server has it: the player quits as soon as the request is answered, and starts again.
        waitUntil([] { return Http::activeCount() == 0; }, "the request answered");
        restartGame();
        ASSERT_TRUE(
            waitUntil([&] { return Engine::currentSceneName() == at.scene && TutorialPlayer::phase() >= at.phase; },
                      "the scene resumed", 60))
            << "after " << at.what << " in " << Engine::currentSceneName() << " at phase " << TutorialPlayer::phase();
        restarts.push_back(at.what);
        EXPECT_EQ(Engine::currentSceneName(), at.scene) << "after " << at.what;
        EXPECT_GE(TutorialPlayer::phase(), at.phase) << "after " << at.what;
    }
    EXPECT_EQ(Engine::currentSceneName(), "WORLD") << "at phase " << TutorialPlayer::phase();
    EXPECT_GE(restarts.size(), 15u) << "the journey stores its progress along the way";
}

} // namespace
} // namespace zq::test
