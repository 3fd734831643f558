// The screen tour: every scene and window of the game at three screens, checked and saved as
// build/screens/NAME-WxH.png (scripts/screens runs it). Each screen is one row of kScreens: a name and the way a
// player gets there.
#include <SQLiteCpp/Statement.h>
#include <chrono>
#include <filesystem>
#include <fmt/chrono.h>
#include <gtest/gtest.h>

#include "FightJourney.h"
#include "StoreJourney.h"
#include "TutorialPlayer.h"
#include "YoungNetwork.h"
#include "administration/NetAdministrationControls.h"
#include "administration/Ngui_Administration_ConsoleWindow.h"
#include "administration/Ngui_Administration_NodesShopWindow.h"
#include "administration/Ngui_Administration_ProgramInfoWindow.h"
#include "administration/Ngui_Administration_ProgramUpgradeWindow.h"
#include "administration/Ngui_Administration_ReadmeWindow.h"
#include "app/App.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/state/Rank.h"
#include "core/text/ML.h"
#include "devtools/ReplayPlayerControls.h"
#include "fight/AttackInfo.h"
#include "fight/NetFightControls.h"
#include "fight/Ngui_Fight_OutcomeWindow.h"
#include "fight/Ngui_Fight_ReadmeWindow.h"
#include "fight/Ngui_Fight_VirusesInventory.h"
#include "fight/ReplayRecorder.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "platform/device/Files.h"
#include "platform/net/Http.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/LocalisationStore.h"
#include "programs/NetProgramFactory.h"
#include "programs/NetProgramManager.h"
#include "scenes/shell/ChooseAliasWindow.h"
#include "server/Server.h"
#include "server/Store.h"
#include "server/tables/Catalog.h"
#include "services/IAPManager.h"
#include "services/IngamePromosManager.h"
#include "services/chat/ChatGame_Dejavu.h"
#include "services/skins/SkinManager.h"
#include "services/skins/SkinPreviewControls.h"
#include "shell/start/CountrySelectControls.h"
#include "shell/start/SceneInfo.h"
#include "shell/start/SceneTransitionEffect.h"
#include "shell/start/ServerDateTime.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/NguiWindowManager.h"
#include "shell/ui/Ngui_GenericToastMessage.h"
#include "shell/ui/Ngui_TransparentPopupPanel.h"
#include "shell/ui/Ngui_TutorialA_ChooseAliasWindow.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "shell/ui/ProcessingIndicator.h"
#include "support/GameTest.h"
#include "world/GoalManager.h"
#include "world/MissionManager.h"
#include "world/NetWorldControls.h"
#include "world/Ngui_FinishedGoalsWindow.h"
#include "world/Ngui_World_AnotherUsersNetIcon.h"
#include "world/TutorialManager.h"

namespace zq::test {
namespace {

// The player taps a node, by default the attacker's entry node (a Connection node), which brings up the program strip
// and the node's installed-program slots.
void selectEntryNode(GameTest& t, NetNode* entry = nullptr) {
    for (const Ref<NetNode>& node : NetNodeManager::allNodes)
        if (!entry && node && node->nodeType() == NetNodeType::Connection) entry = node.get();
    ASSERT_NE(entry, nullptr);
    t.waitUntil(
        [] {
            auto* cover = Engine::findObjectOfType<SceneTransitionEffect>();
            return cover && !cover->shown();
        },
        "the fight revealed");
    // The camera glides onto the network first; a tap while it moves may miss, so the player taps again.
    for (int tries = 0; tries < 5 && NetFightControls::selectedNode != entry; ++tries) {
        t.wait(0.5);
        t.tapObject(entry->object());
        t.wait(0.5);
    }
    EXPECT_EQ(NetFightControls::selectedNode, entry) << "the entry node selected";
}

struct TourScreen {
    const char* name;
    std::function<void(GameTest&)> show;
    // Faults of the built-in server from its first request on.
    std::vector<server::Fault> faults = {};
    // More command-line arguments of the game.
    std::vector<std::string> args = {};
    // The sample account starts with its opponents' hacks.
    bool sampleHacks = false;
};

struct TourDisplay {
    const char* name;
    glm::ivec2 size;
    float dpi;
    std::optional<Rect> safeArea;
    std::vector<Rect> cutouts;
};

// A desktop window, a tablet, and a phone held sideways with its camera hole on the left.
const TourDisplay kDisplays[] = {
    {"desktop", {1280, 720}, 96, std::nullopt, {}},
    {"tablet", {1024, 768}, 132, std::nullopt, {}},
    {"phone", {2400, 1080}, 400, Rect{110, 0, 2290, 1080}, {Rect{0, 480, 90, 120}}},
};

// A new player's first scene, which carries the shell's dialogs, toast, messages and waiting indicator.
void firstScene(GameTest& t) {
    t.waitForScene("TUTORIAL_A");
    t.wait(1);
}

// A tutorial played from a stored progress by following its pointers, up to a phase of a scene.
void tutorialFrom(GameTest& t, int storedProgress, const std::string& scene, int phase) {
    firstScene(t);
    TutorialPlayer player(t);
    TutorialPlayer::enterTutorial(storedProgress);
    player.playUntil(scene);
    player.playUntilPhase(phase);
}

// The last tutorial on the network the fourth one built, up to a phase.
void lastTutorial(GameTest& t, int phase) {
    tutorialFrom(t, 2000, "TUTORIAL_D", 140);
    TutorialPlayer player(t);
    TutorialPlayer::enterTutorial(7000);
    player.playUntil("TUTORIAL_G");
    player.playUntilPhase(phase);
}

// The globe's last tutorial step, on the sample player's network: the search for targets, Ada's word for it and
// the arrow at it; with `restarted`, after the game was quit there.
void lastTutorialStep(GameTest& t, bool restarted) {
    auto sample = t.server().createSampleAccount();
    {
        server::Store store((std::filesystem::path(t.dataDir) / "local-server.sqlite").string());
        SQLite::Statement q(store.db(), "UPDATE players SET tutorial = ? WHERE id = ?");
        q.bind(1, TutorialManager::FinalInWorldTutorialPhaseId);
        q.bind(2, sample.id);
        q.exec();
    }
    Persistence::SavePlayerId(static_cast<int>(sample.id));
    Persistence::SavePlayerPass(sample.password);
    for (int run = 0; run < (restarted ? 2 : 1); ++run) {
        t.restartGame();
        t.waitForScene("WORLD", 60);
        t.waitUntil([] { return NetWorldControls::instance() && NetWorldControls::instance()->sceneReady; },
                    "the world reply", 60);
        // The button and its arrow come after Ada's word.
        t.waitUntil([&] { return t.isShown("SearchArea/NewTargets") && t.isShown("SearchArea/TutorialArrow"); },
                    "the search's arrow", 60);
    }
    t.wait(1);
}

// The sample player's administration scene once loaded, with no window open; `prepare` changes the player's
// stored state first.
void administration(GameTest& t, const std::function<void(server::Store&, int64_t)>& prepare = {}) {
    auto sample = t.server().createSampleAccount();
    if (prepare) {
        server::Store store((std::filesystem::path(t.dataDir) / "local-server.sqlite").string());
        prepare(store, sample.id);
    }
    Persistence::SavePlayerId(static_cast<int>(sample.id));
    Persistence::SavePlayerPass(sample.password);
    t.restartGame();
    t.waitForScene("MAIN_SCENE_administration", 60);
    t.waitUntil([] { return NetAdministrationControls::instance && NetAdministrationControls::instance->netReady; },
                "the administration load");
    NguiWindowManager::HideWindow();
    t.wait(1);
}
// The administration scene on a later run than the first login: the hints that run downloaded are shown now.
void administrationAgain(GameTest& t) {
    administration(t);
    t.restartGame();
    t.waitForScene("MAIN_SCENE_administration", 60);
    t.waitUntil([] { return NetAdministrationControls::instance && NetAdministrationControls::instance->netReady; },
                "the administration load");
    NguiWindowManager::HideWindow();
    t.wait(1);
}
// The world scene reached from administration, built, with the camera settled on the headquarters.
void worldFromAdministration(GameTest& t) {
    t.tap("WorldArea/World");
    t.waitForScene("WORLD", 60);
    t.waitUntil([] { return NetWorldControls::instance() && NetWorldControls::instance()->sceneReady; },
                "the world reply");
    t.wait(2);
}
void world(GameTest& t) {
    administration(t);
    worldFromAdministration(t);
}
// The target panel of the target nearest the middle of the screen, so that the globe turns little.
void showTargetNearTheMiddle(GameTest& t) {
    Ngui_World_AnotherUsersNetIcon* icon = nullptr;
    float best = 1e9f;
    for (auto& i : NetWorldControls::instance()->usersNets) {
        const glm::vec3 s = NetWorldControls::relaxCam()->worldToScreenPoint(i->object().position());
        const glm::vec2 mid = NetWorldControls::relaxCam()->pixelRect().center();
        if (const float d = glm::length(glm::vec2(s) - mid); d < best) {
            best = d;
            icon = i.get();
        }
    }
    ASSERT_TRUE(icon);
    icon->Clicked();
    t.waitUntil([icon] { return NetWorldControls::usersNetDetails.count(icon->playerId) > 0; }, "the details");
    // The globe turns to the target and the labels glide to their new places.
    t.wait(4);
}
// A makers' scene entered with --scene, once it has uncovered itself.
void makersScene(GameTest& t, const char* scene) {
    t.waitForScene(scene, 60);
    t.waitUntil([] { return SceneInfo::actSceneReady; }, "the scene ready", 60);
    t.wait(1.5);
}
// The sample player signs in and opens a makers' scene.
void makersSceneAsSample(GameTest& t, const char* scene) {
    auto sample = t.server().createSampleAccount();
    Persistence::SavePlayerId(static_cast<int>(sample.id));
    Persistence::SavePlayerPass(sample.password);
    t.restartGame();
    makersScene(t, scene);
}
// A few fights of the list of every fight, as the server sends them (names and figures are samples).
constexpr const char* kSampleFights = "412,2026-12-28 21:14:05,Vesper_9,Marlowe,1840,96,7,14,1204\x01"
                                      "7\x01"
                                      "9,3\x01"
                                      "2\x01"
                                      "12\x01"
                                      "1,8,1,4200,3900,2310,2150;"
                                      "409,2026-12-28 19:02:41,Neo_7,Kestrel,0,0,0,-9,1204\x01"
                                      "7\x01"
                                      "9,3\x01"
                                      "1,11,4,900,5200,610,2980;"
                                      "401,2026-12-27 08:47:13,Marlowe,Vesper_9,620,0,17,6,,5\x01"
                                      "2,1,8,3900,4200,2150,2310;";

// Fight records as the load hands them to the console: two defences and a test hack against the player, and two
// hacks of its own, one of them with readme access.
void consoleWithFights() {
    const std::string me = std::to_string(PlayerInfo::playerId());
    const std::string version =
        fmt::format("1204\x01{}\x01{}", Persistence::GetNodeTypesVersion(), Persistence::GetProgramTypesVersion());
    auto record = [&](int id, const std::string& date, const std::string& attacker, const std::string& target, int gold,
                      int bcoins, int mask, const std::string& programs, const std::string& attackerAlias,
                      const std::string& targetAlias, int reputation, int revenge, const std::string& test) {
        return fmt::format("{},{},{},{},{},{},{},{},1,{},{},64,250,{},{},{},14,12,{};", id, date, attacker, target,
                           gold, bcoins, mask, programs, attackerAlias, targetAlias, reputation, version, revenge,
                           test);
    };
    const std::string records =
        record(41, "2026-12-28 22:15:04", "77", me, 1840, 36, 1 | 2, "3:2:7:1:18:1", "Vesper_9", "Sample", 18, 1, "0") +
        record(39, "2026-12-28 09:02:51", "52", me, 0, 0, 0, "5:1", "[K]n\x01ght\x03Owl", "Sample", -6, 1, "0") +
        record(38, "2026-12-27 18:40:12", me, "77", 920, 12, 1 | 16, "3:1:9:1", "Sample", "Vesper_9", 12, 0, "0") +
        record(36, "2026-12-27 11:20:00", me, "63", 0, 0, 8, "22:1", "Sample", "M\xC3\xBCller", -9, 0, "1");
    // The world's tables may not name every country yet.
    for (const char* term : {"country_64", "country_250"})
        if (!LocalisationStore::hasTerm(term)) {
            LocalisationStore::addTerm(term);
            LocalisationStore::setTranslation(term, 0, std::string(term) == "country_64" ? "Germany" : "France");
        }
    // The server's clock agrees with this device's.
    const auto now = std::chrono::sys_seconds(std::chrono::seconds(ServerDateTime::LocalNow() / 1000));
    Ngui_Administration_ConsoleWindow::instance()->AdministrationLoaded(records, fmt::format("{:%F %T}", now));
}
// The sample player hacks the first target from its Connection and disconnects in Brute, then watches that hack
// again from the console's hacks, a moment after the replay has opened.
void replayOfAHack(GameTest& t) {
    administration(t);
    NetFightControls::LoadFight(NetFightControls::FightMode::Fight, 1);
    t.waitUntil([] { return NetFightControls::instance && NetFightControls::instance->sceneReady; },
                "the target network");
    selectEntryNode(t);
    FightJourney fight(t);
    Ngui_Fight_VirusesInventoryItem* attack = FightJourney::item(NetProgramCategory::NetVirus);
    ASSERT_TRUE(attack);
    fight.tapItem(*attack);
    t.waitUntil([] { return NetFightControls::fightPhase() == NetFightPhase::Brute; }, "the Brute phase");
    t.wait(6);
    t.tap("Leave/Disconnect");
    t.waitUntil([&] { return t.isShown("YesNoDialog"); }, "the question whether to disconnect");
    t.tap("YesNoDialog/OK");
    t.waitUntil([] { return NguiWindowManager::GetActiveWindowType() == NguiWindowType::Fight_Outcome; },
                "the outcome");
    t.waitUntil([] { return SceneInfo::canLoadAnotherScene; }, "the server's confirmation");
    t.tap("FightOutcome/Content/OK");
    t.waitForAdministration();
    t.tap("ConsoleButton/Console");
    t.waitUntil([] { return NguiWindowManager::GetActiveWindowType() == NguiWindowType::Administration_Console; },
                "the console");
    t.wait(0.5);
    t.tap("Console/Content/Tabs/console_hacks");
    t.wait(0.5);
    t.tap("Console/Content/List/Hack/Body/Replay");
    t.waitUntil(
        [] { return NetFightControls::instance && NetFightControls::instance->sceneReady && AttackInfo::isReplay; },
        "the replay", 60);
    t.waitUntil(
        [] {
            auto* cover = Engine::findObjectOfType<SceneTransitionEffect>();
            return cover && !cover->shown();
        },
        "the replay revealed");
    t.wait(0.5);
}
// The sample player's own security log, as its load gives it: the opponents' hacks of the hours before.
void securityLog(GameTest& t) {
    administration(t);
    t.tap("ConsoleButton/Console");
    t.waitUntil([] { return NguiWindowManager::GetActiveWindowType() == NguiWindowType::Administration_Console; },
                "the console");
    t.wait(0.5);
    t.tap("Console/Content/Tabs/console_securityLog");
}
// The administration scene with one node of a type selected.
void selectNode(NetNodeType type) {
    NetAdministrationControls::SelectNode(NetNodeManager::GetFirstNodeOfType(type), false);
}

const TourScreen kScreens[] = {
    {"Splash", [](GameTest& t) { t.waitForScene("Splash"); }},
    {"SplashUpdating",
     [](GameTest& t) {
         // A first start while a table comes down: the status line says that the game's data is updated.
         t.waitForScene("Splash");
         t.waitUntil([&] { return t.visibleText("Fade/Status") == ML::Text("splashStatus_updatingTables"); },
                     "the tables' download");
         t.wait(1);
     },
     {{server::FaultKind::Delay, "missions_get_list", 1, 20}}},
    {"Splash_outOfDate",
     [](GameTest& t) { t.waitUntil([&] { return t.isShown("Fade/Update"); }, "the update button"); },
     {{server::FaultKind::Error, "app_setting_get_list", 1, 0, server::ErrorKind::OldVersionException}}},
    {"Splash_damagedPreferences",
     [](GameTest& t) {
         // The device's settings were damaged while the game was away.
         t.waitForScene("Splash");
         t.stopGame();
         Files::write((std::filesystem::path(App::serverDataDir()) / "second.prefs").string(), "not a store");
         t.startGame(t.gameOptions());
         t.waitUntil([&] { return t.isShown("OKDialog/OK"); }, "the dialog on the damaged settings");
     }},
    {"LoginImplicit",
     [](GameTest& t) {
         // The older login road's silent login, entered by name; a new device offers a new account.
         t.waitForScene("Splash");
         Engine::loadScene("LoginImplicit");
         t.waitUntil([&] { return t.isShown("Fade/NewAccount"); }, "the new-account button");
     }},
    {"ExplicitLogin",
     [](GameTest& t) {
         // The developer gesture held while the start scene logs in.
         Input::pushKey(Key::E, true);
         Input::pushKey(Key::L, true);
         t.waitForScene("ExplicitLogin");
         Input::pushKey(Key::E, false);
         Input::pushKey(Key::L, false);
     }},
    {"DialogOK",
     [](GameTest& t) {
         firstScene(t);
         Ngui_GenericOKDialog::Display(ML::Text("dialog_loginUsing3rdPartyService_noNetworkLinked_title"),
                                       ML::Text("dialog_loginUsing3rdPartyService_noNetworkLinked_text"), nullptr,
                                       true);
     }},
    {"DialogYesNo",
     [](GameTest& t) {
         firstScene(t);
         Ngui_GenericYesNoDialog::Display(ML::Text("dialog_exitApp_title"), ML::Text("dialog_exitApp_text"), nullptr,
                                          nullptr);
     }},
    {"Dialog3Way",
     [](GameTest& t) {
         firstScene(t);
         Ngui_Generic3WayDialog::Display("Two networks", "This device and your account hold different networks.",
                                         "Keep this", "Load mine", "Decide later", nullptr, nullptr, nullptr);
     }},
    {"Dialog2WayCancelable",
     [](GameTest& t) {
         firstScene(t);
         Ngui_Generic2WayCancelableDialog::Display("", ML::Text("dialog_loginUsingPlatformService_selectPlatform"),
                                                   ML::Text("platform_android"), ML::Text("platform_ios"), nullptr,
                                                   nullptr, nullptr);
     }},
    {"Dialog3WayCancelable",
     [](GameTest& t) {
         firstScene(t);
         Ngui_Generic3WayCancelableDialog::Display("Raise a shield", "Nobody can hack you while it holds.", "1 day",
                                                   "2 days", "7 days", nullptr, nullptr, nullptr, nullptr);
     }},
    {"DialogValueInput",
     [](GameTest& t) {
         firstScene(t);
         Ngui_ValueInputDialog::Display("Your alias", "", nullptr, nullptr, true, "Marlowe");
     }},
    {"DialogNotEnoughCredits",
     [](GameTest& t) {
         firstScene(t);
         Ngui_NotEnoughCreditsDialog::Display(1250);
     }},
    {"DialogFollowUs",
     [](GameTest& t) {
         firstScene(t);
         Ngui_FollowUsOnFacebookDialog::Display();
     }},
    {"ChooseAlias",
     [](GameTest& t) {
         firstScene(t);
         // As the first tutorial shows it, once its scene holds it.
         buildChooseAliasWindow(*Engine::findObject("Windows")).Show();
         Engine::findObject("WindowLayer")->findChild("WindowVeil")->setActive(true);
         t.tap("ChooseAlias/Alias");
         t.type("Neo_7");
     }},
    {"Toast",
     [](GameTest& t) {
         firstScene(t);
         Ngui_GenericToastMessage::Display(ML::Text("toast_selectAlias_tooShort"),
                                           Ngui_GenericToastMessage::ToastType::Warning);
     }},
    {"PopupMessages",
     [](GameTest& t) {
         firstScene(t);
         Ngui_TransparentPopupPanel::ShowNewMessage("Vesper_9", "Nice firewall. I'll be back with a bigger worm.", 0,
                                                    nullptr, "");
         Ngui_TransparentPopupPanel::ShowNewMessage("Mission", "Dead Drop is open: a courier's network near Tunis.", 0,
                                                    nullptr, "mu12");
         Ngui_TransparentPopupPanel::ShowNewMessage(ML::Text("Tut_CharacterName"), "Tap a node to see what it does.",
                                                    -1, nullptr, "");
     }},
    {"Waiting",
     [](GameTest& t) {
         firstScene(t);
         Engine::findObjectOfType<ProcessingIndicator>()->ShowIndicator();
     }},
    {"SplashHint",
     [](GameTest& t) {
         administrationAgain(t);
         t.restartGame();
         t.waitUntil([&] { return t.isShown("Fade/HintArea/Hint"); }, "the hint");
     }},
    {"LoadingScreen",
     [](GameTest& t) {
         // A scene change: the globe is set up under its cover, which shows a hint and its sign that the load
         // goes on while the globe's reply is on its way.
         administrationAgain(t);
         t.server().addFault({server::FaultKind::Delay, "player_get_world", 1, 9});
         t.tap("WorldArea/World");
         t.waitForScene("WORLD", 60);
         t.wait(1.5);
     }},
    {"AdministrationConnectionProblems",
     [](GameTest& t) {
         // The connection check waits for a silent server.
         administration(t);
         t.server().addFault({server::FaultKind::Delay, "check_connectivity", 1, 30});
         t.waitUntil([&] { return t.isShown("Status/ConnectionProblems/Shown"); }, "the connection indicator", 60);
     }},
    {"Administration", [](GameTest& t) { administration(t); }},
    {"AdministrationTestBuild", [](GameTest& t) { administration(t); }, {}, {"--test-build"}},
    {"AdministrationMessages",
     [](GameTest& t) {
         // A young network, as a new player's when the first missions open.
         administration(t, keepAYoungNetwork);
         Ngui_TransparentPopupPanel::ShowNewMessage("Mission", "Dead Drop is open: a courier's network near Tunis.", 0,
                                                    nullptr, "mu12");
         t.wait(3);
     }},
    {"AdministrationMessagesGrown",
     [](GameTest& t) {
         // A grown network with the missions' announcements beside it.
         administration(t);
         Ngui_TransparentPopupPanel::ShowNewMessage("Mission", "Dead Drop is open: a courier's network near Tunis.", 0,
                                                    nullptr, "mu12");
         Ngui_TransparentPopupPanel::ShowNewMessage(
             "Mission", "Glass Harbour is open: a shipping line's network in Rotterdam.", 0, nullptr, "mu13");
         t.wait(3);
     }},
    {"AdministrationMessagesRead",
     [](GameTest& t) {
         // The same a while later: read, the messages step back from the network.
         administration(t);
         Ngui_TransparentPopupPanel::ShowNewMessage("Mission", "Dead Drop is open: a courier's network near Tunis.", 0,
                                                    nullptr, "mu12");
         t.wait(30);
     }},
    {"AdministrationNodeMenu",
     [](GameTest& t) {
         administration(t);
         selectNode(NetNodeType::Core);
     }},
    {"AdministrationNodeMenuUpgrading",
     [](GameTest& t) {
         // An upgrade under way: the remove disc cancels it, and says so.
         administration(t);
         selectNode(NetNodeType::Database);
         NetAdministrationControls::UpgradeSelectedNode();
         t.waitUntil(
             [] {
                 NetNode* database = NetNodeManager::GetFirstNodeOfType(NetNodeType::Database);
                 return database && database->buildTime() > 0 && !NetAdministrationControls::netManipulationDisabled;
             },
             "the upgrade");
         selectNode(NetNodeType::Database);
         t.wait(2);
     }},
    {"AdministrationShop",
     [](GameTest& t) {
         administration(t);
         NguiWindowManager::ShowWindow(NguiWindowType::Administration_NodesShop, false);
     }},
    {"AdministrationShopSelected",
     [](GameTest& t) {
         // A card tapped: it lifts and its buy button fades in beneath it.
         administration(t);
         NguiWindowManager::ShowWindow(NguiWindowType::Administration_NodesShop, false);
         t.wait(0.5);
         if (auto* shop = NetAdministrationControls::nodesShopWindow(); shop && !shop->allNodesInventoryItems.empty())
             t.tap(shop->allNodesInventoryItems.front()->object().name() + "/Bckg");
     }},
    {"AdministrationShopSecurity",
     [](GameTest& t) {
         administration(t);
         NguiWindowManager::ShowWindow(NguiWindowType::Administration_NodesShop, false);
         t.tap("NodesShop/Content/Tabs/" + ML::Text("administration_shopSecurity"));
     }},
    {"AdministrationRebuild",
     [](GameTest& t) {
         administration(t);
         NetAdministrationControls::instance->EnableEditMode();
     }},
    {"AdministrationBlackMarket",
     [](GameTest& t) {
         administration(t);
         Ngui_Administration_NodesShopWindow::ShowBlackMarketTab();
         NguiWindowManager::ShowWindow(NguiWindowType::Administration_NodesShop, false);
     }},
    {"AdministrationNodeInfo",
     [](GameTest& t) {
         administration(t);
         selectNode(NetNodeType::Farm);
         NguiWindowManager::ShowWindow(NguiWindowType::Administration_NodeInfo, false);
     }},
    {"AdministrationCoreInfo",
     [](GameTest& t) {
         administration(t);
         selectNode(NetNodeType::Core);
         NguiWindowManager::ShowWindow(NguiWindowType::Administration_NodeInfo, false);
     }},
    {"AdministrationNodeUpgrade",
     [](GameTest& t) {
         administration(t);
         selectNode(NetNodeType::Database);
         NguiWindowManager::ShowWindow(NguiWindowType::Administration_NodeUpgrade, false);
     }},
    {"AdministrationCoreUpgrade",
     [](GameTest& t) {
         // The Core's rows: the storages of gold and of B-coins, each by its currency's sign.
         administration(t);
         selectNode(NetNodeType::Core);
         NguiWindowManager::ShowWindow(NguiWindowType::Administration_NodeUpgrade, false);
     }},
    {"AdministrationFillStorages",
     [](GameTest& t) {
         administration(t);
         NguiWindowManager::ShowWindow(NguiWindowType::Administration_FillStorages, false);
     }},
    {"AdministrationStats",
     [](GameTest& t) {
         administration(t);
         NguiWindowManager::ShowWindow(NguiWindowType::Administration_PlayerStats, false);
     }},
    {"AdministrationRankChange",
     [](GameTest& t) {
         administration(t);
         NguiWindowManager::ShowWindow(NguiWindowType::Administration_PromotedDemoted, false);
     }},
    {"AdministrationChat",
     [](GameTest& t) {
         administration(t);
         t.tap("Chat/Open");
         t.wait(1);
         for (const char* line :
              {"Anyone up for a friendly hack? /hi", "Need 3 /bcoins for the next mine /shrug", "/chess"}) {
             t.tap("ChatPanel/Input");
             t.type(line);
             t.tap("ChatPanel/Send");
             t.wait(1);
         }
         // The bot has made its move and the list has settled on the board.
         t.waitUntil([] { return !ChatGame_Dejavu::aiTurn; }, "the bot's move");
         t.wait(1);
     }},
    {"AdministrationFriendlyHack",
     [](GameTest& t) {
         administration(t);
         t.tap("FriendlyHack/Open");
     }},
    {"AdministrationPatternReader",
     [](GameTest& t) {
         administration(t);
         NguiWindowManager::ShowWindow(NguiWindowType::Administration_EasterReader, false);
         t.wait(0.5);
         t.tap("PatternReader/Content/Grid/60");
     }},
    {"AdministrationGerman",
     [](GameTest& t) {
         administration(t);
         // The second language, as the language window leaves it: the scene reloaded in German.
         ML::SetLanguage("Deutsch", "de");
         const Ref<NetAdministrationControls> english(NetAdministrationControls::instance);
         SceneInfo::ReloadScene();
         t.waitUntil(
             [&] {
                 return !english && NetAdministrationControls::instance &&
                        NetAdministrationControls::instance->netReady;
             },
             "the administration loaded again");
         NguiWindowManager::HideWindow();
         t.wait(1);
     }},
    {"SkinPreview",
     [](GameTest& t) {
         administration(t);
         // The shop's way in: a node skin with the player's background.
         for (const auto& skin : SkinManager::nodesSkins())
             if (skin->serverId == 102) SkinPreviewControls::previewingSkin = skin;
         SkinPreviewControls::skinId = PlayerInfo::skinId / 100 * 100 + 2;
         SceneInfo::GoToScene(SceneType::SkinPreview, true);
         t.waitForScene("SkinPreview");
         t.waitUntil(
             [] { return NetAdministrationControls::instance && NetAdministrationControls::instance->netReady; },
             "the previewed network");
         t.wait(2);
     }},
    {"SpecialOffer",
     [](GameTest& t) {
         administration(t);
         t.tap("OfferCountdown");
     }},
    {"TestStore",
     [](GameTest& t) {
         administration(t);
         IAPManager::PurchaseProduct("3");
     }},
    {"VideoAd",
     [](GameTest& t) {
         world(t);
         if (auto* bonus = globeBonus<Ngui_World_VideoAdBonus>()) tapGlobeBonus(t, *bonus);
     }},
    {"TestAd",
     [](GameTest& t) {
         world(t);
         if (auto* bonus = globeBonus<Ngui_World_VideoAdBonus>()) tapGlobeBonus(t, *bonus);
         t.wait(0.5);
         t.tap("VideoAd/Play");
         t.wait(2);
     }},
    {"IngamePromo",
     [](GameTest& t) {
         administration(t);
         t.waitUntil([] { return IngamePromosManager::activePromo() != nullptr; }, "the promo");
         worldFromAdministration(t);
         if (auto* bonus = globeBonus<Ngui_World_IngamePromoBonus>()) tapGlobeBonus(t, *bonus);
     }},
    {"AdministrationCompiler",
     [](GameTest& t) {
         administration(t);
         // A few copies waiting and one of them compiling.
         for (NetProgramType type : {NetProgramType::Vir_Shuriken, NetProgramType::Vir_Worms, NetProgramType::Vir_Worms,
                                     NetProgramType::Vir_IceWall})
             NetProgramManager::CompileProgram(type);
         NguiWindowManager::ShowWindow(NguiWindowType::Administration_Compiler, false);
     }},
    {"AdministrationCompilerEdit",
     [](GameTest& t) {
         administration(t);
         NguiWindowManager::ShowWindow(NguiWindowType::Administration_Compiler, false);
         t.tap("Compiler/Content/CompiledPanel/Edit");
     }},
    {"AdministrationEvolver",
     [](GameTest& t) {
         administration(t);
         NguiWindowManager::ShowWindow(NguiWindowType::Administration_Evolver, false);
     }},
    {"AdministrationProgramUpgrade",
     [](GameTest& t) {
         administration(t);
         Ngui_Administration_ProgramUpgradeWindow::programType = NetProgramType::Vir_Shuriken;
         NguiWindowManager::ShowWindow(NguiWindowType::Administration_ProgramUpgrade, false);
     }},
    {"AdministrationProgramUpgradeBlocked",
     [](GameTest& t) {
         administration(t);
         // The Kraken's next level needs a higher Evolver.
         Ngui_Administration_ProgramUpgradeWindow::programType = NetProgramType::Vir_Kraken;
         NguiWindowManager::ShowWindow(NguiWindowType::Administration_ProgramUpgrade, false);
     }},
    {"AdministrationEvolverBusy",
     [](GameTest& t) {
         administration(t);
         Ngui_Administration_ProgramUpgradeWindow::programType = NetProgramType::Vir_Shuriken;
         Ngui_Administration_ProgramUpgradeWindow::EvolveProgram();
         t.wait(20);
     }},
    {"AdministrationProgramUpgradeEvolving",
     [](GameTest& t) {
         administration(t);
         Ngui_Administration_ProgramUpgradeWindow::programType = NetProgramType::Vir_Shuriken;
         Ngui_Administration_ProgramUpgradeWindow::EvolveProgram();
         NguiWindowManager::ShowWindow(NguiWindowType::Administration_ProgramUpgrade, false);
     }},
    {"AdministrationProgramInfo",
     [](GameTest& t) {
         administration(t);
         Ngui_Administration_ProgramInfoWindow::programType = NetProgramType::Vir_Blaster;
         NguiWindowManager::ShowWindow(NguiWindowType::Administration_ProgramInfo, false);
     }},
    {"AdministrationAIPrograms",
     [](GameTest& t) {
         administration(t);
         NguiWindowManager::ShowWindow(NguiWindowType::Administration_AIProgram, false);
     }},
    {"AdministrationAIProgramsLost",
     [](GameTest& t) {
         // An Offensive AI node whose program was lost, and a Defensive one with its program ready.
         administration(t, [](server::Store& store, int64_t player) {
             server::Network net = store.loadNetwork(player);
             const int core = net.coreIndex();
             for (int type : {server::NodeId::AIOffensive, server::NodeId::AIDefensive}) {
                 net.nodes.push_back({0, type, 1, 0, 0, {type == server::NodeId::AIOffensive ? 4 : -4, 0, 4}});
                 net.edges.emplace_back(core, static_cast<int>(net.nodes.size()) - 1);
             }
             store.saveNetwork(player, net);
             SQLite::Statement q(store.db(), "UPDATE programs SET copies = 0 WHERE player_id = ? AND type = 22");
             q.bind(1, player);
             q.exec();
         });
         NguiWindowManager::ShowWindow(NguiWindowType::Administration_AIProgram, false);
     }},
    {"AdministrationProgramBadges",
     [](GameTest& t) {
         administration(t);
         // Copies compiling and the Shuriken evolving.
         for (int i = 0; i < 3; ++i)
             NetProgramManager::CompileProgram(NetProgramType::Vir_Shuriken);
         Ngui_Administration_ProgramUpgradeWindow::programType = NetProgramType::Vir_Shuriken;
         Ngui_Administration_ProgramUpgradeWindow::EvolveProgram();
         NguiWindowManager::HideWindow();
     }},
    {"AdministrationConsole",
     [](GameTest& t) {
         administration(t);
         consoleWithFights();
         NguiWindowManager::ShowWindow(NguiWindowType::Administration_Console, false);
         Ngui_Administration_ConsoleWindow::instance()->SetCurrentTab(
             Ngui_Administration_ConsoleWindow::ConsoleTab::SecurityLogTab);
     }},
    {"AdministrationConsoleHackedWhileAway", securityLog, {}, {}, true},
    {"AdministrationConsoleHacks",
     [](GameTest& t) {
         administration(t);
         consoleWithFights();
         NguiWindowManager::ShowWindow(NguiWindowType::Administration_Console, false);
         t.tap("Console/Content/Tabs/console_hacks");
     }},
    {"AdministrationConsoleNews",
     [](GameTest& t) {
         administration(t);
         NguiWindowManager::ShowWindow(NguiWindowType::Administration_Console, false);
         t.tap("Console/Content/Tabs/console_news");
     }},
    {"AdministrationConsoleFriends",
     [](GameTest& t) {
         administration(t);
         NguiWindowManager::ShowWindow(NguiWindowType::Administration_Console, false);
         t.tap("Console/Content/Tabs/console_friends");
     }},
    {"AdministrationConsoleEmpty",
     [](GameTest& t) {
         administration(t);
         NguiWindowManager::ShowWindow(NguiWindowType::Administration_Console, false);
         t.tap("Console/Content/Tabs/console_securityLog");
     }},
    {"AdministrationReadme",
     [](GameTest& t) {
         administration(t);
         Ngui_Administration_ReadmeWindow::instance()->AdministrationLoaded(
             "Vesper_9: Nice firewall, [b]Sample[/b]. I'll be back with a bigger worm.\x04"
             "[Admin] Welcome to my network. Look\x01 don't touch.\x04"
             "Kn1ght0wl: Your Core tastes of caf\xC3\xA9 cr\xC3\xA8me \x03 midnight\x02 see you soon");
         NguiWindowManager::ShowWindow(NguiWindowType::Administration_Readme, false);
     }},
    {"AdministrationReadmeIntruder",
     [](GameTest& t) {
         administration(t);
         // Someone else wrote the newest post since the owner last looked: the board opens by itself.
         Ngui_Administration_ReadmeWindow::instance()->AdministrationLoaded(
             "Vesper_9: Nice firewall. I'll be back with a bigger worm.");
     }},
    {"AdministrationReadmeAccessDenied",
     [](GameTest& t) {
         administration(t);
         consoleWithFights();
         NguiWindowManager::ShowWindow(NguiWindowType::Administration_Console, false);
         t.tap("Console/Content/Tabs/console_hacks");
         t.wait(0.5);
         t.tap("Console/Content/List/Hack/Body/Readme");
     }},
    {"AdministrationReadmeAccess",
     [](GameTest& t) {
         administration(t);
         consoleWithFights();
         NguiWindowManager::ShowWindow(NguiWindowType::Administration_Console, false);
         t.tap("Console/Content/Tabs/console_hacks");
         t.wait(0.5);
         t.tap("Console/Content/List/Hack/Body/Readme");
         // The target's board as it would be with the player's post still on it.
         t.waitUntil([&] { return t.isShown("OKDialog"); }, "the board's answer");
         t.wait(0.5);
         t.tap("OKDialog/OK");
         t.waitUntil([&] { return !t.isShown("OKDialog"); }, "the dialog closed");
         auto* access = Ngui_Administration_ReadmeAccessWindow::instance();
         access->ProcessNetResult_GetReadme("[Admin] [b]Keep out.[/b] This network is watched.\x04"
                                            "Sample: Your Core was mine for 3 minutes [ff5040]\xE2\x99\xA5[-]\x04"
                                            "Kn1ght0wl: been here, took the gold, left the Black Ice",
                                            nullptr, access->targetPlayerInLoading);
         NguiWindowManager::ShowWindow(NguiWindowType::Administration_ReadmeAccess, false);
     }},
    {"CoverWithDialog",
     [](GameTest& t) {
         firstScene(t);
         Engine::findObjectOfType<SceneTransitionEffect>()->HideSceneInstant();
         Ngui_GenericOKDialog::Display("", ML::Text("splashStatus_connectionInterrupted"), nullptr, true);
     }},
    {"Fight",
     [](GameTest& t) {
         administration(t);
         NetFightControls::LoadFight(NetFightControls::FightMode::Fight, 1);
         t.waitUntil([] { return NetFightControls::instance && NetFightControls::instance->sceneReady; },
                     "the target network");
         selectEntryNode(t);
         t.wait(2);
     }},
    {"FightReplay", replayOfAHack},
    // The replay of an opponent's hack from the sample player's security log, on the player's own network of
    // twenty-odd nodes, once the camera has settled on it.
    {"FightReplayOfALargeNetwork",
     [](GameTest& t) {
         securityLog(t);
         t.wait(0.5);
         t.tap("Console/Content/List/Defence/Body/Replay");
         t.waitUntil(
             [] {
                 return NetFightControls::instance && NetFightControls::instance->sceneReady && AttackInfo::isReplay;
             },
             "the replay", 60);
         t.waitUntil(
             [] {
                 auto* cover = Engine::findObjectOfType<SceneTransitionEffect>();
                 return cover && !cover->shown();
             },
             "the replay revealed");
         t.wait(2);
     },
     {},
     {},
     true},
    {"FightMaintenance",
     [](GameTest& t) {
         // A maintenance announced a little more than five minutes ahead: the countdown comes during the fight.
         administration(t);
         t.server().announceMaintenance(305);
         NetFightControls::LoadFight(NetFightControls::FightMode::Fight, 1);
         t.waitUntil([] { return NetFightControls::instance && NetFightControls::instance->sceneReady; },
                     "the target network");
         selectEntryNode(t);
         t.waitUntil([&] { return t.isShown("Status/Maintenance/Badge"); }, "the countdown", 10);
     }},
    {"FightPrograms",
     [](GameTest& t) {
         administration(t);
         NetFightControls::LoadFight(NetFightControls::FightMode::Fight, 1);
         t.waitUntil([] { return NetFightControls::instance && NetFightControls::instance->sceneReady; },
                     "the target network");
         // The open attack a few seconds in: a Beam burning from every Connection node, and on a node next to
         // one, taken already, a Shuriken and an Ice Wall. Only the phase is set, so that no report of the
         // attack goes out.
         NetFightControls::setFightPhase(NetFightPhase::Brute);
         NetFightControls::timeBrutePhaseStarted = ReplayRecorder::simulatedFixedTime();
         auto install = [](NetNode& node, NetProgramType type) {
             node.fightCtrl->InstallProgram(NetProgramFactory::InstantiateProgram(type, 1));
         };
         NetNode* taken = nullptr;
         for (const Ref<NetNode>& node : NetNodeManager::allNodes) {
             if (!node || node->nodeType() != NetNodeType::Connection) continue;
             install(*node, NetProgramType::Vir_IonCannon);
             for (const Ref<NetNode>& next : node->neighbors)
                 if (!taken && next && next->nodeType() != NetNodeType::Core) taken = next.get();
         }
         // A storage taken too, so that its download bar shows what is left in it; where the Connection nodes
         // border nothing but the Core, the programs go there.
         for (const Ref<NetNode>& node : NetNodeManager::allNodes)
             if (node && (node->nodeType() == NetNodeType::Database || node->nodeType() == NetNodeType::Farm)) {
                 node->fightCtrl->SetAffiliation(FightAffiliation::Attacker);
                 if (!taken) taken = node.get();
                 break;
             }
         // It has the three slots of a higher level.
         if (taken) {
             taken->fightCtrl->SetAffiliation(FightAffiliation::Attacker);
             taken->fightCtrl->numberOfSlots = 3;
             install(*taken, NetProgramType::Vir_Shuriken);
         }
         // The taken node selected: its slots show the programs on it and the room left, the one installed last
         // still installing.
         selectEntryNode(t, taken);
         t.wait(4);
         if (taken) {
             auto worms = NetProgramFactory::InstantiateProgram(NetProgramType::Vir_Worms, 1);
             NetProgram* installing = worms.get();
             taken->fightCtrl->InstallProgram(std::move(worms));
             // Long enough for every size of the screen to show its bar.
             installing->totalInstallTime = 60;
         }
         t.wait(2);
     }},
    {"FightLocked",
     [](GameTest& t) {
         administration(t);
         NetFightControls::LoadFight(NetFightControls::FightMode::Fight, 1);
         t.waitUntil([] { return NetFightControls::instance && NetFightControls::instance->sceneReady; },
                     "the target network");
         // A defender's node next to the entry selected: nothing of the strip goes on it yet, so each program
         // stands under its lock.
         NetNode* defended = nullptr;
         for (const Ref<NetNode>& node : NetNodeManager::allNodes)
             if (node && node->nodeType() == NetNodeType::Connection)
                 for (const Ref<NetNode>& next : node->neighbors)
                     if (!defended && next && next->nodeType() != NetNodeType::Connection) defended = next.get();
         ASSERT_TRUE(defended);
         selectEntryNode(t);
         selectEntryNode(t, defended);
         t.wait(2);
     }},
    {"FightTestHackAlarm",
     [](GameTest& t) {
         administration(t);
         // A test hack on the player's own network in its last seconds: the alarm tints the screen until the end.
         // Only the phase is set, so that no report of the attack goes out.
         NetFightControls::LoadFight(NetFightControls::FightMode::TestHack, PlayerInfo::playerId());
         t.waitUntil([] { return NetFightControls::instance && NetFightControls::instance->sceneReady; },
                     "the own network");
         NetFightControls::setFightPhase(NetFightPhase::Brute);
         NetFightControls::timeBrutePhaseStarted =
             ReplayRecorder::simulatedFixedTime() - NetFightControls::maxBrutePhaseTime + 9;
         t.wait(2);
     }},
    {"FightMission",
     [](GameTest& t) {
         administration(t);
         // A mission fight: its faction's icon in the level's place, its objectives in the triangle's.
         t.waitUntil([] { return MissionManager::missionLogsReady(); }, "the mission logs");
         NetFightControls::LoadFight(NetFightControls::FightMode::Mission, 2);
         t.waitUntil([] { return NetFightControls::instance && NetFightControls::instance->sceneReady; },
                     "the mission's network");
         t.wait(2);
     }},
    {"FightMissionFailed",
     [](GameTest& t) {
         administration(t);
         t.waitUntil([] { return MissionManager::missionLogsReady(); }, "the mission logs");
         NetFightControls::LoadFight(NetFightControls::FightMode::Mission, 2);
         t.waitUntil([] { return NetFightControls::instance && NetFightControls::instance->sceneReady; },
                     "the mission's network");
         // Some gold taken, the objective missed: the loot stays, the reward row says there is none.
         NetFightControls::instance->fightOutcomeWindow_mission->SetFightDetails(false, 800, 40,
                                                                                 *MissionManager::GetMission(2));
         NguiWindowManager::ShowWindow(NguiWindowType::Fight_Outcome_Mission, false);
     }},
    {"FightMissionAccomplished",
     [](GameTest& t) {
         administration(t);
         t.waitUntil([] { return MissionManager::missionLogsReady(); }, "the mission logs");
         NetFightControls::LoadFight(NetFightControls::FightMode::Mission, 2);
         t.waitUntil([] { return NetFightControls::instance && NetFightControls::instance->sceneReady; },
                     "the mission's network");
         NetFightControls::instance->fightOutcomeWindow_mission->SetFightDetails(true, 1200, 60,
                                                                                 *MissionManager::GetMission(2));
         NguiWindowManager::ShowWindow(NguiWindowType::Fight_Outcome_Mission, false);
     }},
    {"World", world},
    {"WorldMaintenance",
     [](GameTest& t) {
         administration(t);
         t.server().announceMaintenance(240);
         worldFromAdministration(t);
     }},
    {"WorldTarget",
     [](GameTest& t) {
         world(t);
         showTargetNearTheMiddle(t);
     }},
    {"WorldTargetGerman",
     [](GameTest& t) {
         world(t);
         // The longer German words: the menu's captions, the stakes beside the connect button.
         ML::SetLanguage("Deutsch", "de");
         SceneInfo::ReloadScene();
         t.wait(1);
         t.waitUntil([] { return NetWorldControls::instance() && NetWorldControls::instance()->sceneReady; },
                     "the world reply");
         t.wait(2);
         showTargetNearTheMiddle(t);
     }},
    {"WorldMission",
     [](GameTest& t) {
         world(t);
         // A mission's briefing on the target panel, with its ways to decline and to connect.
         const auto& missions = NetWorldControls::instance()->missionNets;
         ASSERT_FALSE(missions.empty());
         missions.front()->Clicked();
         t.wait(4);
     }},
    {"WorldCrowded",
     [](GameTest& t) {
         world(t);
         // The globe turned so that the most labels gather in one column.
         glm::vec2 crowded{0, 0};
         size_t most = 0;
         for (float lon = -180; lon < 180; lon += 30) {
             NetWorldControls::CenterTo({lon, 20});
             t.wait(2);
             const auto& w = *NetWorldControls::instance();
             if (const size_t n = std::max(w.leftLabels.size(), w.rightLabels.size()); n > most) {
                 most = n;
                 crowded = {lon, 20};
             }
         }
         NetWorldControls::CenterTo(crowded);
         t.wait(4);
     }},
    {"WorldGoals",
     [](GameTest& t) {
         world(t);
         t.tap("GoalsArea/Goals");
         t.wait(1);
     }},
    {"WorldRankings",
     [](GameTest& t) {
         world(t);
         t.tap("Menu/Rankings");
         t.wait(1);
     }},
    {"WorldOptions",
     [](GameTest& t) {
         world(t);
         t.tap("Menu/Options");
     }},
    {"WorldOptionsLinkUnavailable",
     [](GameTest& t) {
         world(t);
         t.tap("Menu/Options");
         t.wait(0.5);
         t.tap("Options/Content/Link");
         t.wait(1);
     }},
    {"WorldAliasRefused",
     [](GameTest& t) {
         // The alias question with the caret in its field, and the refusal of a long alias over it.
         world(t);
         t.tap("Menu/Options");
         t.wait(0.5);
         t.tap("Options/Content/Alias");
         t.wait(0.5);
         t.type("A_Name_Far_Too_Long_For_It");
         t.press(Key::Enter);
     }},
    {"WorldLanguage",
     [](GameTest& t) {
         world(t);
         NguiWindowManager::ShowWindow(NguiWindowType::World_SelectLanguage, false);
         t.wait(0.5);
         // The question before the texts change.
         t.tap("SelectLanguage/Content/Deutsch");
     }},
    {"WorldTeam",
     [](GameTest& t) {
         world(t);
         NguiWindowManager::ShowWindow(NguiWindowType::World_Team, false);
     }},
    {"WorldCrossPlatform",
     [](GameTest& t) {
         world(t);
         NguiWindowManager::ShowWindow(NguiWindowType::World_CrossPlatformConnect_Select, false);
     }},
    {"WorldCrossPlatformOldDevice",
     [](GameTest& t) {
         world(t);
         NguiWindowManager::ShowWindow(NguiWindowType::World_CrossPlatformConnect_OldDevice, false);
         // The code has come and its time runs.
         t.wait(20);
     }},
    {"WorldCrossPlatformNewDevice",
     [](GameTest& t) {
         world(t);
         NguiWindowManager::ShowWindow(NguiWindowType::World_CrossPlatformConnect_NewDevice, false);
         t.wait(0.5);
         t.tap("CrossPlatformNew/Content/Code");
         t.type("K7PM2XQA");
     }},
    {"WorldCrossPlatformWrongCode",
     [](GameTest& t) {
         world(t);
         NguiWindowManager::ShowWindow(NguiWindowType::World_CrossPlatformConnect_NewDevice, false);
         t.wait(0.5);
         t.tap("CrossPlatformNew/Content/Code");
         t.type("K7PM2XQA");
         t.tap("CrossPlatformNew/Content/Confirm");
         t.waitUntil([&] { return t.isShown("OKDialog/OK"); }, "the refusal");
     }},
    {"WorldEmail",
     [](GameTest& t) {
         world(t);
         NguiWindowManager::ShowWindow(NguiWindowType::World_EmailSubscribeWindow, false);
         t.wait(0.5);
         t.tap("EmailSubscribe/Content/Address");
         t.type("night.owl@example.com");
     }},
    {"CountrySelect",
     [](GameTest& t) {
         world(t);
         t.tap("Menu/MoveHeadquarters");
         t.waitForScene("IP_Move", 60);
         t.wait(2);
     }},
    {"CountrySelectConfirm",
     [](GameTest& t) {
         // A new place picked: the question names the place and the price of the move.
         world(t);
         t.tap("Menu/MoveHeadquarters");
         t.waitForScene("IP_Move", 60);
         t.waitUntil([] { return CountrySelectControls::instance() && CountrySelectControls::instance()->priceReady; },
                     "the price of a move");
         CountrySelectControls::hqLocationSelected = PlayerInfo::hqLocation + glm::vec2(20, 10);
         CountrySelectControls::countrySelected = PlayerInfo::countryId();
         CountrySelectControls::instance()->ConfirmCountry();
         t.wait(1);
     }},
    {"TutorialA",
     [](GameTest& t) {
         firstScene(t);
         TutorialPlayer(t).playUntilPhase(20);
         // Ada asks first; the two ways come after her question.
         t.waitUntil([&] { return t.isShown("NewAccount/New"); }, "the new account's button");
     }},
    {"TutorialA_Globe",
     [](GameTest& t) {
         firstScene(t);
         TutorialPlayer(t).playUntilPhase(70);
     }},
    {"TutorialA_Confirm",
     [](GameTest& t) {
         firstScene(t);
         TutorialPlayer(t).playUntilPhase(90);
     }},
    {"TutorialA_Alias",
     [](GameTest& t) {
         firstScene(t);
         TutorialPlayer(t).playUntilPhase(100);
         t.waitUntil([&] { return t.isShown("ChooseAlias/Alias"); }, "the alias window");
     }},
    {"TutorialA_AliasRefused",
     [](GameTest& t) {
         firstScene(t);
         TutorialPlayer(t).playUntilPhase(100);
         t.waitUntil([&] { return t.isShown("ChooseAlias/Alias"); }, "the alias window");
         t.wait(0.5);
         t.type("An_Alias_Far_Too_Long");
         t.press(Key::Enter);
     }},
    {"TutorialA_Pairing",
     [](GameTest& t) {
         firstScene(t);
         TutorialPlayer(t).playUntilPhase(20);
         t.waitUntil([&] { return t.isShown("NewAccount/Existing"); }, "the way to an existing network");
         t.tap("NewAccount/Existing");
         t.wait(1);
         if (auto* question = Engine::findObjectOfType<Ngui_Generic2WayCancelableDialog>();
             question && question->button2)
             question->button2->OnClick();
         t.wait(1);
     }},
    {"TutorialA_Language",
     [](GameTest& t) {
         firstScene(t);
         TutorialPlayer(t).playUntilPhase(60);
         t.tap("Language/Button");
         t.wait(1);
     }},
    {"TutorialB_Shop", [](GameTest& t) { tutorialFrom(t, 2000, "TUTORIAL_B", 60); }},
    {"TutorialB_Buy", [](GameTest& t) { tutorialFrom(t, 2000, "TUTORIAL_B", 70); }},
    {"TutorialB_Building",
     [](GameTest& t) {
         // The bought Sentry under its cage, its menu open while it builds.
         tutorialFrom(t, 2000, "TUTORIAL_B", 100);
         selectNode(NetNodeType::SecurityUnit1);
     }},
    {"TutorialB_Fight", [](GameTest& t) { tutorialFrom(t, 2000, "TUTORIAL_B", 130); }},
    {"TutorialB_Done", [](GameTest& t) { tutorialFrom(t, 2000, "TUTORIAL_B", 170); }},
    {"TutorialC_Install", [](GameTest& t) { tutorialFrom(t, 3000, "TUTORIAL_C", 50); }},
    {"TutorialC_Taken", [](GameTest& t) { tutorialFrom(t, 3000, "TUTORIAL_C", 120); }},
    {"TutorialD_NewMine",
     [](GameTest& t) {
         tutorialFrom(t, 2000, "TUTORIAL_D", 36);
         t.wait(3); // the view brings the new node in
     }},
    {"TutorialD_Connect", [](GameTest& t) { tutorialFrom(t, 2000, "TUTORIAL_D", 44); }},
    {"TutorialD_ResetView", [](GameTest& t) { tutorialFrom(t, 2000, "TUTORIAL_D", 78); }},
    {"TutorialD_Compiler", [](GameTest& t) { tutorialFrom(t, 2000, "TUTORIAL_D", 113); }},
    {"TutorialD_NewCompiler",
     [](GameTest& t) {
         tutorialFrom(t, 2000, "TUTORIAL_D", 115);
         t.wait(3); // the view brings the new node in
     }},
    {"TutorialD_Programs", [](GameTest& t) { tutorialFrom(t, 2000, "TUTORIAL_D", 140); }},
    {"TutorialE_Mission",
     [](GameTest& t) {
         tutorialFrom(t, 5000, "TUTORIAL_E", 10);
         t.wait(2);
     }},
    {"TutorialE_MissionRestarted",
     [](GameTest& t) {
         // The player has an alias and a headquarters from the first tutorial.
         firstScene(t);
         TutorialPlayer player(t);
         player.playUntil("TUTORIAL_B");
         TutorialPlayer::enterTutorial(5000);
         player.playUntil("TUTORIAL_E");
         t.waitUntil([] { return Http::activeCount() == 0; }, "the requests answered");
         t.restartGame();
         t.waitForScene("TUTORIAL_E", 60);
         player.playUntilPhase(10);
         t.wait(2);
     }},
    {"TutorialF_Fight",
     [](GameTest& t) {
         tutorialFrom(t, 5000, "TUTORIAL_F", -1);
         t.waitUntil([] { return NetFightControls::instance && NetFightControls::instance->sceneReady; },
                     "the mission");
         TutorialPlayer player(t);
         for (int i = 0; i < 12; ++i)
             player.act();
     }},
    {"TutorialF_TrainingComplete",
     [](GameTest& t) {
         tutorialFrom(t, 5000, "TUTORIAL_F", -1);
         t.waitUntil([] { return NetFightControls::instance && NetFightControls::instance->sceneReady; },
                     "the mission");
         ASSERT_TRUE(AttackInfo::mission);
         NetFightControls::instance->fightOutcomeWindow_training->SetFightDetails(true, *AttackInfo::mission);
         NguiWindowManager::ShowWindow(NguiWindowType::Fight_Outcome_Training, false);
     }},
    {"TutorialG_Builder", [](GameTest& t) { lastTutorial(t, 20); }},
    {"TutorialG_CoreUpgrade", [](GameTest& t) { lastTutorial(t, 60); }},
    {"TutorialG_NewDatabase",
     [](GameTest& t) {
         lastTutorial(t, 125);
         t.wait(3); // the view brings the new node in
     }},
    {"TutorialG_Collect",
     [](GameTest& t) {
         lastTutorial(t, 150);
         t.wait(2); // the pointers come to the Farm and the Mine
     }},
    {"WorldLastTutorialStep", [](GameTest& t) { lastTutorialStep(t, false); }},
    {"WorldLastTutorialStepRestarted", [](GameTest& t) { lastTutorialStep(t, true); }},
    {"FightOutcome",
     [](GameTest& t) {
         firstScene(t);
         NetFightControls::LoadFight(NetFightControls::FightMode::Fight, 1);
         t.waitUntil([] { return NetFightControls::instance && NetFightControls::instance->sceneReady; },
                     "the target network");
         // The window as a won hack leaves it: the Core and half the storages taken, by a player of the fourth
         // rank, whose bonus pays for the one completed objective.
         if (auto rank = RankUtils::GetRank(4)) PlayerInfo::setRank(rank);
         NetFightControls* fc = NetFightControls::instance;
         fc->fightOutcomeWindow->SetFightDetails(true, 7815, 270, 100, 50, 23, 11);
         NguiWindowManager::ShowWindow(NguiWindowType::Fight_Outcome, false);
     }},
    {"FightReadme",
     [](GameTest& t) {
         firstScene(t);
         NetFightControls::LoadFight(NetFightControls::FightMode::Fight, 1);
         t.waitUntil([] { return NetFightControls::instance && NetFightControls::instance->sceneReady; },
                     "the target network");
         // The board after a downloaded Core: posts longer than a line, and the time left over the phase.
         NetFightControls* fc = NetFightControls::instance;
         fc->fightReadmeWindow->ProcessNetResult_GetReadme(
             "Vesper_9: Your Core fell inside a minute. Next time put a Sentry or two beside it, and a Database "
             "that is not full to the brim.\x04Marlowe: was here\x04Kestrel: nice mixers, shame about the "
             "firewall;",
             nullptr);
         fc->fightOutcomeWindow->SetFightDetails(true, 7815, 270, 100, 50, 23, 11);
         NguiWindowManager::ShowWindow(NguiWindowType::Fight_Outcome, false);
         fc->fightOutcomeWindow->ReadmeAccessClicked();
         t.wait(3);
     }},
    {"MakersTrailer",
     [](GameTest& t) {
         makersScene(t, "Trailer_Record");
         // A take under way: the Core upgraded, a Farm and a Database built beside it.
         NetAdministrationControls::SelectNode(NetNodeManager::GetFirstNodeOfType(NetNodeType::Core), false);
         NetAdministrationControls::InstantUpgradeSelectedNode();
         NetAdministrationControls::BuyAndBuildNewNode(NetNodeType::Farm, NodeConstructionBlocker::None);
         NetAdministrationControls::BuyAndBuildNewNode(NetNodeType::Database, NodeConstructionBlocker::None);
         t.wait(2);
     },
     {},
     {"--scene", "Trailer_Record"}},
    {"MakersMissionList",
     [](GameTest& t) { makersScene(t, "MissionEditor_MissionSelect"); },
     {},
     {"--scene", "MissionEditor_MissionSelect"}},
    {"MakersMissionEditor",
     [](GameTest& t) {
         makersScene(t, "MissionEditor_Administration");
         t.waitUntil(
             [] { return NetAdministrationControls::instance && NetAdministrationControls::instance->netReady; },
             "the mission's network");
         t.wait(1);
     },
     {},
     {"--scene", "MissionEditor_Administration"}},
    {"MakersMissionGlobe",
     [](GameTest& t) {
         makersScene(t, "MissionEditor_CountrySelect");
         t.wait(1.5); // the globe turns to the headquarters
     },
     {},
     {"--scene", "MissionEditor_CountrySelect"}},
    {"MakersReplayEntry", [](GameTest& t) { makersScene(t, "StartReplay"); }, {}, {"--scene", "StartReplay"}},
    {"MakersReplayList",
     [](GameTest& t) {
         makersScene(t, "ReplayPlayer");
         ReplayPlayerControls::instance->ProcessNetResult_GetFightsForReplayPlayer(kSampleFights, nullptr, {});
     },
     {},
     {"--scene", "ReplayPlayer"}},
    {"MakersPeeking",
     [](GameTest& t) {
         makersSceneAsSample(t, "Administration_Peeking");
         t.waitUntil(
             [] { return NetAdministrationControls::instance && NetAdministrationControls::instance->netReady; },
             "the network");
         t.wait(1);
         // The viewed player's offer, advertised by the load, closed.
         NguiWindowManager::HideWindow();
     },
     {},
     {"--scene", "Administration_Peeking"}},
    {"MakersBetaReport",
     [](GameTest& t) {
         administration(t);
         NguiWindowManager::ShowWindow(NguiWindowType::Administration_BetaReport, false);
         t.tap("BetaReport/Report");
         t.type("The Ice Wall stays on screen after the fight.");
     },
     {},
     {"--test-build"}},
    {"FinishedGoal",
     [](GameTest& t) {
         // As a covered scene change from the network shows a goal of the first type that the server reported
         // reached. (The first tutorial would close it with its own next window.)
         administration(t);
         Engine::findObjectOfType<SceneTransitionEffect>()->HideSceneInstant();
         GoalManager::ManualReinit("11,0,1,3");
         Ngui_FinishedGoalsWindow::finishedGoals = GoalManager::goalInstances();
         NguiWindowManager::ShowWindow(NguiWindowType::FinishedGoalsWindow, false);
     }},
};

class ScreenTour : public GameTest, public ::testing::WithParamInterface<std::tuple<TourScreen, TourDisplay>> {
public:
    void show() {
        auto [screen, display] = GetParam();
        GameOptions options;
        options.draw = true;
        options.size = display.size;
        options.dpi = display.dpi;
        options.safeArea = display.safeArea;
        options.cutouts = display.cutouts;
        options.serverFaults = screen.faults;
        options.args = screen.args;
        options.sampleHacks = screen.sampleHacks;
        startGame(options);
        screen.show(*this);
        // Layout and fades settle.
        wait(1);
        checkScreen(screen.name);
        screenshot(screen.name);
    }
};

TEST_P(ScreenTour, Shows) {
    show();
}

INSTANTIATE_TEST_SUITE_P(Tour, ScreenTour,
                         ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::ValuesIn(kDisplays)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

} // namespace
} // namespace zq::test
