// Every builder sends its command's query text and gets the tries of its mode.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/protocol/NetRequest.h"
#include "core/state/PlayerInfo.h"
#include "platform/device/Files.h"
#include "programs/NetProgramType.h"
#include "shell/start/SceneInfo.h"
#include "support/CoreFixture.h"

namespace zq {
namespace {

using NR = NetRequest;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class CommandsTest : public test::CoreFixture {};

// The table is walked twice. The first pass checks the address of every request and, for those
// that survive a scene change, counts the tries after such a change. The second pass counts the
// tries of the rest without leaving the scene.
TEST_F(CommandsTest, EveryBuilderSendsItsQueryWithTheTriesOfItsMode) {
    struct Case {
        // The calls hold cb by reference, so cb has to be declared before the table and live as
        // long as it.
        std::function<void()> send;
        std::string query;
        // Counts the first sending too, so 1 means no retry. The number belongs to the builder and
        // not to the query: the first two cases send the same text, one with a single try and one
        // with two.
        size_t tries;
        // True when the request must still use up all its tries after the scene it was sent from
        // has been left.
        bool survives = false;
    };
    // No case looks at the result. What counts is what the transport was given, so the callback
    // does nothing.
    auto cb = [](const std::string&, const NetRequestException*, const std::any&) {};
    // Some builders take no player id and read it from here: the push token commands send
    // player_id=31, and the beta report puts it into the name, where "gr%20%5B31%5D%20me" is "gr
    // [31] me". The other cases pass 4, so a mix-up of the two would show.
    PlayerInfo::setPlayerId(31);
    const std::vector<Case> cases = {
        {[&] { NR::NetRequest_getNewestVersionInfo(cb, 0, 1); }, "?app_setting_get_list=1", 1},
        {[&] { NR::NetRequest_getLanguageVersion("de", cb); }, "?app_setting_get_list=1", 2},
        {[&] { NR::NetRequest_testConnection(false, cb); }, "?check_connectivity=1", 1},
        {[&] { NR::NetRequest_getNodeTypesAndLevels(cb, 3); }, "?get_node_types_and_levels=1", 2},
        {[&] { NR::NetRequest_getProgramTypesAndLevels(cb, 3); }, "?get_program_types_and_levels=1", 2},
        {[&] { NR::NetRequest_getHints(cb, 3); }, "?hints_get_list=1", 2},
        {[&] { NR::NetRequest_getNews(cb, 3); }, "?news_get_list=1", 2},
        {[&] { NR::NetRequest_getMissions(cb, 3); }, "?missions_get_list=1", 2},
        {[&] { NR::NetRequest_getWorldNews(cb, 3); }, "?world_news_get_list=1", 2},
        {[&] { NR::NetRequest_getExpToLevelTable(cb, 3); }, "?get_experience_list=1", 2},
        {[&] { NR::NetRequest_getBuildersPriceTable(cb, 3); }, "?builders_count_get_list=1", 2},
        {[&] { NR::NetRequest_getSkinsInfo(cb, 3); }, "?skin_types_get_list", 2},
        {[&] { NR::NetRequest_getGoalTypes(cb, 3); }, "?goal_types_get_list", 2},
        {[&] { NR::NetRequest_getShieldTypes(cb, 3); }, "?shield_types_get_list", 2},
        {[&] { NR::ProcessNetResult_GetRanksTable(cb, 3); }, "?rank_get_list", 2},
        {[&] { NR::NetRequest_getLanguage(cb, {"cs", 4}); }, "?i18n_translations_get_language=1&language_code=cs", 2},
        {[&] { NR::NetRequest_createPlayer(cb); }, "?player_create=1", 2},
        {[&] { NR::NetRequest_playerLogin(4, "a b", cb); }, "?auth_id_password&id_player=4&password=a%20b", 2},
        {[&] { NR::NetRequest_validateLogin("n m", "p", cb); }, "?auth=1&name=n%20m&password=p", 2},
        {[&] { NR::NetRequest_playerExist("J\xC3\xBCrg", cb); }, "?player_exist=1&name=J%C3%BCrg", 2},
        {[&] { NR::NetRequest_getUsersIdByName("x", cb); }, "?dbg_get_users_id_by_name=1&name=x", 2},
        {[&] { NR::NetRequest_loginUsingPlatformService("c%2F1", cb, nullptr); }, "?auth_google_new&authCode=c%2F1", 2},
        {[&] { NR::NetRequest_linkPlatformService(4, "c%2F1", cb); },
         "?auth_pair_google_new&id_player=4&authCode=c%2F1", 1},
        {[&] { NR::NetRequest_unlinkPlatformService(4, cb); }, "?auth_unpair_google&id_player=4", 2},
        {[&] { NR::NetRequest_getCrossPlatformConnectCode(4, cb, 2); }, "?cp_generate_code&id_player=4&platform=google",
         2},
        {[&] { NR::NetRequest_tryToLinkUsingCrossPlatformConnect(4, "AB12", cb); },
         "?cp_use_code&id_player=4&code=AB12&platform=google", 2},
        {[&] { NR::ChangeAlias(4, "New Me", cb); }, "?player_set_name_once&id=4&name=New%20Me", 2},
        {[&] { NR::NetRequest_emailSubscribe(4, "a+b@c.d", "en", cb); },
         "?email_subscribe&player_id=4&email=a%2Bb%40c.d&language=en", 2},
        {[&] { NR::NetRequest_emailVerify(4, "v1", cb); }, "?email_verify&p=4&vc=v1", 2},
        {[&] { NR::NetRequest_PushNotifTokenRegister("t/1", "en", cb); },
         "?push_notif_token_register&platform=android&player_id=31&token=t%2F1&language=en", 2, true},
        {[&] { NR::NetRequest_PushNotifTokenReplace("o", "t", "en", cb); },
         "?push_notif_token_replace&platform=android&player_id=31&old_token=o&token=t&language=en", 2, true},
        {[&] { NR::NetRequest_PushNotifTokenRemove("t", cb); },
         "?push_notif_token_remove&platform=android&player_id=31&token=t", 2, true},
        {[&] { NR::NetRequest_linkFacebook(4, "tk", cb); }, "?auth_pair_fb&id_player=4&token=tk", 1},
        {[&] { NR::NetRequest_unlinkFacebook(4, cb); }, "?auth_unpair_fb&id_player=4", 2},
        {[&] { NR::NetRequest_loginUsingFacebook("tk", cb, nullptr); }, "?auth_fb&token=tk", 2},
        {[&] { NR::NetRequest_getFacebookFriends(4, "tk", cb); }, "?player_get_fb_friends&id=4&token=tk", 2},
        {[&] { NR::NetRequest_sendBetaReport("me", "text%20x", cb); },
         "?issue_create=1&player_name=gr%20%5B31%5D%20me&issue=text%20x", 2},
        {[&] { NR::NetRequest_reportAnotherPlayer(1, 2, "rude!", cb); },
         "?report_create&id_reporter=1&id_reported=2&message=rude%21", 1},
        {[&] { NR::NetRequest_getPlayerNet(4, cb); }, "?net_get_for_maintenance=1&id_player=4", 2},
        {[&] { NR::NetRequest_updatePlayerNet(4, "L", cb); }, "?net_update=1&id_player=4&net=L", 2, true},
        {[&] { NR::NetRequest_buyNewBuilder(4, cb); }, "?player_buy_builder&id=4", 1},
        {[&] { NR::NetRequest_buyCurrency(1, 4, 50, cb); },
         "?player_buy_currency_percentage=1&id=4&currency=1&max_storage_percentage=50", 1},
        {[&] { NR::NetRequest_purchaseShield(4, 2, cb); }, "?shield_buy&id_player=4&id_shield_type=2", 2},
        {[&] { NR::NetRequest_removeShield(4, cb); }, "?shield_remove&id_player=4", 2},
        {[&] { NR::NetRequest_getPlayerStats(4, cb); }, "?player_get_stats&id=4", 2},
        {[&] { NR::NetRequest_getReadme(4, cb); }, "?player_get_readme&id=4", 2},
        {[&] { NR::NetRequest_setReadme(4, "hi%20there", cb); }, "?player_set_readme&id=4&text=hi%20there", 2},
        {[&] { NR::NetRequest_getFriendsFights(8, cb); }, "?fight_by_fb_friend&id_player=8", 2},
        {[&] { NR::NetRequest_upgradeProgram(5, cb); }, "?upgrade_program=1&id=5", 1},
        {[&] { NR::NetRequest_upgradeProgramInstant(5, cb); }, "?program_upgrade_and_finish=1&id=5", 1},
        {[&] { NR::NetRequest_reviveAiProgram(5, cb); }, "?ai_program_revive=1&id=5", 1},
        {[&] { NR::NetRequest_reviveAiProgramInstant(5, cb); }, "?ai_program_revive_and_finish=1&id=5", 1},
        {[&] { NR::NetRequest_finishAiProgramRevive(5, cb); }, "?ai_program_finish_revive=1&id=5", 1},
        {[&] { NR::NetRequest_getNetFight(2, 4, cb); }, "?net_get_for_attack=1&id_target=2&id_attacker=4", 2},
        {[&] { NR::NetRequest_getNetTestHack(2, 4, cb); }, "?testfight_prepare&id_target=2&id_attacker=4", 2},
        {[&] { NR::NetRequest_CheckForNetTestHackAvailability(2, 4, cb); },
         "?testfight_prepare&id_target=2&id_attacker=4", 2},
        {[&] { NR::NetRequest_getMissionFight(6, 4, cb); }, "?get_mission_fight=1&id_mission=6&id_attacker=4", 2},
        {[&] { NR::NetRequest_getFightReplay(9, cb); }, "?fight_get_replay=1&id=9", 2},
        {[&] { NR::NetRequest_deeplinkedReplayInfo(12345678901, cb); }, "?fight_get_replay_info&replay_id=12345678901",
         1},
        {[&] { NR::NetRequest_getFightsInfos(4, cb); }, "?fight_by_player=1&player_id=4", 2},
        {[&] { NR::MissionOutcomeReport(4, 6, 10, 2, 1, "1_2", "3,1;", cb); },
         "?player_mission_update=1&id_player=4&id_mission=6&money_looted=10&bcoins_looted=2&finished=1"
         "&nodes_currencies=1_2&programs_data=3,1;",
         3, true},
        {[&] { NR::NetRequest_leaveFight(4, 2, cb); }, "?net_leave=1&id_attacker=4&id_target=2", 3},
        {[&] { NR::NetRequest_setReadmeFromFight(4, 2, "gg", cb); },
         "?player_set_readme_fight&id_attacker=4&id_target=2&text=gg", 2},
        {[&] { NR::NetRequest_playerGetWorld(4, 64, cb); }, "?player_get_world=1&id=4&id_country=64", 2},
        {[&] { NR::NetRequest_findNewTargets(4, cb); }, "?player_get_new_targets=1&id=4", 1},
        {[&] { NR::NetRequest_getNetDetailsInWorld(7, cb); }, "?get_net_details_world=1&id_player=7", 2},
        {[&] { NR::NetRequest_collectBonus(3, cb); }, "?bonus_collect=1&id=3", 1},
        {[&] { NR::NetRequest_getWorldHacks(cb); }, "?fight_get_map", 2},
        {[&] { NR::NetRequest_getRankings(4, 64, cb); }, "?ranking_get_all&id_player=4&id_country=64", 2},
        {[&] { NR::NetRequest_setHQLocation_tutorial(-1000, 2000, 64, 4, cb); },
         "?set_player_hq_and_country=1&id_player=4&hq_location_x=-1000&hq_location_y=2000&id_country=64", 2},
        {[&] { NR::NetRequest_moveHQLocation(1, 2, 64, 4, cb); },
         "?player_hq_move=1&id=4&hq_location_x=1&hq_location_y=2&country=64", 1},
        {[&] { NR::NetRequest_getHQMovePrice(cb); }, "?hq_move_get_price", 2},
        {[&] { NR::NetRequest_getPlayerInfo(4, cb); }, "?player_get_info&id=4", 2},
        {[&] { NR::MissionDeclined(4, 6, cb); }, "?player_mission_reject=1&id_player=4&id_mission=6", 2},
        {[&] { NR::GetMissionLogs(4, cb); }, "?player_missions_get_log&id=4", 2, true},
        {[&] { NR::MissionReactionMessageDelivered(4, 6, cb); },
         "?player_mission_message_delivered&id_player=4&id_mission=6", 2},
        {[&] { NR::GetGoalInstances(4, cb); }, "?goal_by_player&id_player=4", 2, true},
        {[&] { NR::DiscardGoal(8, cb); }, "?goal_reject&id=8", 2},
        {[&] { NR::UpdateGoal(8, 3, cb); }, "?goal_update&id=8&record=3", 2},
        {[&] { NR::NetRequest_setTutorial(4, 2001, cb); }, "?player_set_tutorial&id=4&tutorial=2001", 2},
        {[&] { NR::NetRequest_setTutorialAndPlayerAlias(4, 1002, "Neo X", cb); },
         "?tutorial_player_set_name&id_player=4&name=Neo%20X&tutorial=1002", 2},
        {[&] { NR::NetRequest_setTutorialAndUpdatePlayerNet(4, 3, "L", cb); },
         "?tutorial_net_update=1&id_player=4&net=L&tutorial=3", 2},
        {[&] { NR::NetRequest_setTutorialAndUpdateMission(4, 1, 5, 6, 1, "n", "p", 3001, cb); },
         "?tutorial_player_mission_update=1&id_player=4&id_mission=1&money_looted=5&bcoins_looted=6&finished=1"
         "&nodes_currencies=n&programs_data=p&tutorial=3001",
         3},
        {[&] { NR::NetRequest_setTutorialBuyNewBuilder(4, 7005, cb); },
         "?tutorial_player_buy_builder&id_player=4&tutorial=7005", 1},
        {[&] { NR::NetRequest_chatDisplay(999, "2026-01-01%2010:00:00", cb, 999); },
         "?chat_display&room=999&last_message=2026-01-01%2010:00:00", 1},
        {[&] { NR::NetRequest_chatSend(64, "t", "hi%21", 4, cb, 64); },
         "?chat_send&room=64&last_message=t&message=hi%21&id_player=4", 1},
        {[&] { NR::NetRequest_getActiveIngamePromosForPlayer(4, cb); }, "?player_get_active_ingame_promos&id=4", 3,
         true},
        {[&] { NR::NetRequest_ingamePromoReject(4, 2, cb); }, "?ingame_promo_reject&id_player=4&id_promo=2", 3, true},
        {[&] { NR::NetRequest_ingamePromoReward(4, 2, cb); }, "?ingame_promo_reward&id_player=4&id_promo=2", 3, true},
        {[&] { NR::NetRequest_buySkin(4, 101, cb); }, "?player_buy_skin&id=4&id_skin=101", 1},
        {[&] { NR::NetRequest_setPlayersSkin(4, 101, cb); }, "?player_set_skin&id=4&skin=101", 2},
        {[&] { NR::NetRequest_redeemPromoCode(4, "A B#", cb); }, "?redeem_promo_code=1&id_player=4&code=A%20B%23", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        // Set anew for each case, because a surviving request leaves the previous round in the
        // World scene.
        enterScene(SceneType::Administration);
        // Emptied so that request 0 and the count of tries belong to this case alone.
        transport->sent.clear();
        c.send();
        // The builder has to send at once, without a frame in between, and exactly one request;
        // request(0) below relies on it.
        ASSERT_EQ(sentCount(), 1u);
        std::string url = request(0).url;
        // The expected text ends with the start of the app_version parameter, so an additional
        // parameter slipped in before it fails the test. What follows it is left open.
        std::string expected = "https://game.test/req.php" + c.query + "&app_version=";
        EXPECT_EQ(url.substr(0, expected.size()), expected);
        // The others get their count in the second pass, where no scene change comes between the
        // tries.
        if (!c.survives) continue;
        // The scene changes before the first timeout, so every retry has to be sent from a scene
        // other than the one that asked.
        enterScene(SceneType::World);
        size_t tries = 0;
        // sentCount() is read again on each turn, because a timeout may add a retry to the list.
        // With three tries, the timeouts of requests 0 and 1 each add one, that of request 2 adds
        // none, and the loop ends with tries at 3. A builder that retried without limit would keep
        // this loop running for ever.
        while (tries < sentCount())
            timeOut(tries++);
        EXPECT_EQ(tries, c.tries);
    }
    // The tries of the requests that do not survive, counted in one scene.
    for (const Case& c : cases) {
        if (c.survives) continue;
        SCOPED_TRACE(c.query);
        // Sending and all timeouts happen in this one scene, so the count shows the limit of the
        // request's mode alone.
        enterScene(SceneType::Splash);
        transport->sent.clear();
        c.send();
        size_t tries = 0;
        while (tries < sentCount())
            timeOut(tries++);
        EXPECT_EQ(tries, c.tries);
    }
}

// The server reads the two lists side by side, so an id without loot must not be sent: of 4, 5, 6
// with 10, 20 the 6 is dropped.
TEST_F(CommandsTest, FightNodeListsStopAtTheShorterList) {
    auto [ids, loot] = NR::FightNodeLists({4, 5, 6}, {10, 20});
    EXPECT_EQ(ids, "4,5");
    EXPECT_EQ(loot, "10,20");
    // It works the other way round too: loot without an id is dropped, and two empty lists give
    // empty text.
    EXPECT_EQ(NR::FightNodeLists({}, {1}).first, "");
}

// The final report is sent by POST with the replay in the body, and the running report by GET
// without a replay. Each has a plain form and a test hack form with other parameter names, and all
// four share the same figures, so the expected texts can be compared with one another.
TEST_F(CommandsTest, FightReportsSendTheirFormOfTheListsAndTheReplayInTheBody) {
    // The order matters: the programs have to appear in the query in the order of this list.
    const NetRequest::UsedPrograms used = {{NetProgramType::Vir_Worms, 2}, {NetProgramType::Vir_IonCannon, 1}};
    // The expected list is built from the type ids the game itself uses, as id,count pairs, so the
    // test does not repeat the ids.
    const std::string programs = fmt::format("{},2,{},1", NetProgramTypeUtils::GetNetProgramTypeId(used[0].first),
                                             NetProgramTypeUtils::GetNetProgramTypeId(used[1].first));
    // testHack picks the command and its parameter names. readme adds keepLock=1 to the plain
    // report.
    struct Case {
        bool testHack, readme;
        std::string query, body;
    };
    // The third case sets readme as well, yet expects no keepLock, since the test hack form has no
    // such parameter. In the bodies the replay "a b@c" has become a%20b%40c, while the commas of
    // the version and the lists stay as they are in the query.
    const std::vector<Case> cases = {
        {false, true,
         "?fight=1&attackerID=4&targetID=2&goldMainLoot=100&bcMainLoot=7&nodeIDsList=11,12&nodeLootValues=30,40"
         "&attackSuccess=9&usedProgramsList=" +
             programs + "&summaryString=&replayVersion=1204,3,5&keepLock=1",
         "replayString=a%20b%40c"},
        {false, false,
         "?fight=1&attackerID=4&targetID=2&goldMainLoot=100&bcMainLoot=7&nodeIDsList=11,12&nodeLootValues=30,40"
         "&attackSuccess=9&usedProgramsList=" +
             programs + "&summaryString=&replayVersion=1204,3,5",
         "replayString=a%20b%40c"},
        {true, true,
         "?testfight_write=1&finished=true&id_attacker=4&id_target=2&gold_main_loot=100&gold_total_loot=130"
         "&bc_main_loot=7&bc_total_loot=9&node_ids_list=11,12&node_loot_values=30,40&attack_success=9"
         "&used_programs_list=" +
             programs + "&replay_version=1204,3,5",
         "replay=a%20b%40c"},
    };
    // Counts the callbacks. It is set back to 0 for each running report below, where it must stay
    // there.
    int called = 0;
    auto cb = [&](const std::string&, const NetRequestException*, const std::any&) { ++called; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        enterScene(SceneType::Fight);
        transport->sent.clear();
        // Three nodes but two loot values are passed, so node 13 must be missing from the query.
        // The totals 130 and 9 go to every case, but only the test hack form sends them.
        NR::NetRequest_FightOutcomeReport(4, 2, 100, 7, {11, 12, 13}, {30, 40}, 9, used, "1204,3,5", "a b@c", c.readme,
                                          cb, c.testHack, 130, 9);
        ASSERT_EQ(sentCount(), 1u);
        EXPECT_EQ(request(0).method, "POST");
        EXPECT_EQ(request(0).body, c.body);
        // Built from the fixture's origin up to the start of app_version; the rest of the address
        // is not compared.
        const std::string expected = std::string(origin) + "/req.php" + c.query + "&app_version=";
        EXPECT_EQ(request(0).url.substr(0, expected.size()), expected);
        // Three tries, also across a scene change.
        enterScene(SceneType::World);
        size_t tries = 0;
        while (tries < sentCount())
            timeOut(tries++);
        EXPECT_EQ(tries, 3u);
    }

    // The running reports: a GET tried once whose reply, whatever it is, reaches no one.
    const std::vector<std::pair<bool, std::string>> running = {
        {false, "?fight_update_running=1&attackerID=4&targetID=2&goldMainLoot=100&bcMainLoot=7&nodeIDsList=11,12"
                "&nodeLootValues=30,40&attackSuccess=9&usedProgramsList=" +
                    programs},
        {true, "?testfight_write=1&id_attacker=4&id_target=2&gold_main_loot=100&gold_total_loot=130&bc_main_loot=7"
               "&bc_total_loot=9&node_ids_list=11,12&node_loot_values=30,40&attack_success=9&used_programs_list=" +
                   programs},
    };
    // Both forms go through the same two failures: an error reply to the first report and a
    // timeout of the second.
    for (const auto& [testHack, query] : running) {
        SCOPED_TRACE(query);
        enterScene(SceneType::Fight);
        transport->sent.clear();
        called = 0;
        // Here the loot list is the longer one, so the 50 must be dropped; the final report above
        // tests the opposite case.
        NR::NetRequest_FightRunningReport(4, 2, 100, 7, {11, 12}, {30, 40, 50}, 9, used, cb, testHack, 130, 9);
        ASSERT_EQ(sentCount(), 1u);
        EXPECT_EQ(request(0).method, "GET");
        const std::string expected = std::string(origin) + "/req.php" + query + "&app_version=";
        EXPECT_EQ(request(0).url.substr(0, expected.size()), expected);
        // An error reply, which must neither reach the callback nor cause another try.
        reply(0, 500, "Unknown");
        pump();
        // A second report with empty lists, which has to be accepted too. It is request 1, as the
        // failed first one added none.
        NR::NetRequest_FightRunningReport(4, 2, 100, 7, {}, {}, 9, {}, cb, testHack, 130, 9);
        ASSERT_EQ(sentCount(), 2u);
        timeOut(1);
        // Lets the game's clock run on after the timeout, so that a retry sent with a delay would
        // be seen by the count below.
        pump(7);
        EXPECT_EQ(sentCount(), 2u);
        // Neither the error reply nor the timeout may be passed on, because a running fight must
        // not be disturbed by a lost interim report.
        EXPECT_EQ(called, 0);
        // The failures must not lead back to the start scene either, as a dropped connection does
        // for an ordinary request.
        EXPECT_EQ(SceneInfo::GetSceneType(), SceneType::Fight);
    }
}

TEST_F(CommandsTest, ATutorialCommandRaisesItsEventWhateverTheOutcome) {
    enterScene(SceneType::Tutorial_A);
    // With country id -1 the log is expected to contain "Unknown".
    PlayerInfo::setCountryId(-1);
    // The callback is null: the builder has to accept that, and no reply is given in this test.
    NR::NetRequest_setTutorial(4, 1003, nullptr);
    ASSERT_EQ(sentCount(), 1u);
    // The event is logged before any reply.
    std::string log = Files::read(Files::inDataFolder("analytics.log")).value_or("");
    // The three pieces are searched for separately, so their order and the text between them are
    // free. A log that was never written counts as empty text and fails here with that text shown.
    EXPECT_NE(log.find("Tutorial phase reached"), std::string::npos) << log;
    EXPECT_NE(log.find("Unknown"), std::string::npos) << log;
    EXPECT_NE(log.find("1003"), std::string::npos) << log;
}

} // namespace
} // namespace zq
