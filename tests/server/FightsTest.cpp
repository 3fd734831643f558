// Hacks on the local server: the lock on the target, one settlement however often the end arrives, the leave that
// settles an abandoned fight from its last report, and the replay kept as sent.
#include <cmath>
#include <gtest/gtest.h>

#include "core/state/EconomyUtils.h"

#include "ServerFixture.h"
#include "server/Store.h"

namespace zq::server::test {
namespace {

using Delimited::split;

// The generated opponents come first: player 1 is one of them.
constexpr int64_t kTarget = 1;

class FightsTest : public ServerFixture {
protected:
    void login(const Account& a) {
        client->sessionId.clear();
        RawReply r = client->get("?auth_id_password&id_player=" + std::to_string(a.id) + "&password=" + a.password);
        ASSERT_EQ(r.status, 200) << r.body;
        client->sessionId = split(split(r.body, '@').at(0), ',').at(3);
    }
    std::string ids(const Account& a) const {
        return "&id_target=" + std::to_string(kTarget) + "&id_attacker=" + std::to_string(a.id);
    }
    // The player record of the fight reply's defender (section 2) or attacker (section 4).
    std::vector<std::string> record(const std::string& reply, size_t section) {
        return split(split(split(reply, '@').at(section), ';').at(0), ',');
    }
    RawReply outcome(const Account& a, const std::string& figures, const std::string& replay) {
        const std::string query = "?fight=1&attackerID=" + std::to_string(a.id) +
                                  "&targetID=" + std::to_string(kTarget) + figures +
                                  "&summaryString=&replayVersion=1204,1,1";
        return client->send("POST", client->address(query), "replayString=" + replay);
    }
    // Gold and reputation of a player, from the record a fight reply carries of it.
    std::pair<int64_t, int> goldAndReputation(const Account& viewer, int64_t player) {
        RawReply r = client->get("?testfight_prepare&id_target=" + std::to_string(player) +
                                 "&id_attacker=" + std::to_string(viewer.id));
        EXPECT_EQ(r.status, 200) << r.body;
        auto f = record(r.body, 2);
        return {std::stoll(f.at(2)), std::stoi(f.at(9))};
    }
};

TEST_F(FightsTest, AFightLocksItsTargetAndSettlesOnce) {
    Account a = createAccount();
    Account b = createAccount();
    login(a);
    const std::string aSession = client->sessionId;
    RawReply r = client->get("?net_get_for_attack=1" + ids(a));
    ASSERT_EQ(r.status, 200) << r.body;
    ASSERT_GE(split(r.body, '@').size(), 6u) << "nodes, layout, defender, programs, attacker, readme";
    std::string servedNodes = split(r.body, '@').at(0);
    for (char& ch : servedNodes)
        ch = ch == ';' ? '\x02' : ch == ',' ? '\x01' : ch;
    auto defender = record(r.body, 2);
    ASSERT_EQ(defender.size(), 15u);
    const int64_t targetGold = std::stoll(defender.at(2));
    ASSERT_GE(targetGold, 100);
    EXPECT_EQ(record(r.body, 4).at(2), "0") << "the attacker's record shows no currency";
    // The game asks again when the reply is lost: the same fight goes on, and its end releases the target.
    r = client->get("?net_get_for_attack=1" + ids(a));
    ASSERT_EQ(r.status, 200) << r.body;
    const auto before = goldAndReputation(a, a.id);

    login(b);
    r = client->get("?net_get_for_attack=1" + ids(b));
    EXPECT_EQ(r.status, 500);
    EXPECT_EQ(split(r.body, ',').at(0), "NetUnderAttackException");

    // a's game, still in its fight, goes on in its own session (a sign-in anew would end the fight).
    client->sessionId = aSession;
    const std::string figures = "&goldMainLoot=100&bcMainLoot=0&nodeIDsList=&nodeLootValues=&attackSuccess=1"
                                "&usedProgramsList=";
    ASSERT_EQ(outcome(a, figures, "n%40l%40d%40p%40a%40i5%2C1%2C2").status, 200);
    ASSERT_EQ(outcome(a, figures, "other").status, 200) << "a repeated outcome is answered";
    EXPECT_EQ(client->get("?net_leave=1" + ids(a)).status, 200) << "a leave after the outcome succeeds";
    const auto after = goldAndReputation(a, a.id);
    EXPECT_EQ(after.first, before.first + 100) << "paid once";
    const int targetRep = std::stoi(defender.at(9));
    const float gain = EconomyUtils::maxPossibleReputationToGainInFight(before.second, targetRep);
    EXPECT_EQ(after.second, before.second + static_cast<int>(std::ceil(gain / 3))) << "a third for the Core";
    EXPECT_EQ(goldAndReputation(a, kTarget).first, targetGold - 100);

    r = client->get("?fight_get_replay=1&id=2"); // the fight asked for again
    ASSERT_EQ(r.status, 200);
    const auto kept = split(r.body, '\x03');
    ASSERT_EQ(kept.size(), 6u) << r.body;
    EXPECT_EQ(kept[0], servedNodes) << "the served network, not the uploaded one";
    EXPECT_EQ(kept[5], "i5\x01"
                       "1\x01"
                       "2")
        << "the first replay's events";

    login(b);
    EXPECT_EQ(client->get("?net_get_for_attack=1" + ids(b)).status, 200) << "the outcome released the target";
}

TEST_F(FightsTest, AShieldKeepsAttackersAwayAndAShieldedAttackerDropsItFirst) {
    Account a = createAccount();
    Account b = createAccount();
    const std::string aOnB =
        "?net_get_for_attack=1&id_target=" + std::to_string(b.id) + "&id_attacker=" + std::to_string(a.id);
    login(b);
    ASSERT_EQ(client->get("?shield_buy&id_player=" + std::to_string(b.id) + "&id_shield_type=1").status, 200);
    login(a);
    RawReply r = client->get(aOnB);
    EXPECT_EQ(r.status, 500);
    EXPECT_EQ(split(r.body, ',').at(0), "NetShieldActiveException");

    login(b);
    ASSERT_EQ(client->get("?shield_remove&id_player=" + std::to_string(b.id)).status, 200);
    ASSERT_EQ(client->get("?shield_buy&id_player=" + std::to_string(b.id) + "&id_shield_type=1").status, 500)
        << "the cooldown still runs";
    // Now B, shielded no more, is the attacker's target; A buys a shield and is refused until it drops it.
    login(a);
    ASSERT_EQ(client->get("?shield_buy&id_player=" + std::to_string(a.id) + "&id_shield_type=1").status, 200);
    r = client->get(aOnB);
    EXPECT_EQ(r.status, 500);
    EXPECT_EQ(split(r.body, ',').at(0), "SelfShieldException");
    ASSERT_EQ(client->get("?shield_remove&id_player=" + std::to_string(a.id)).status, 200);
    EXPECT_EQ(client->get(aOnB).status, 200) << r.body;
}

TEST_F(FightsTest, AnAbandonedFightIsSettledFromItsLastReport) {
    Account a = createAccount();
    login(a);
    ASSERT_EQ(client->get("?net_get_for_attack=1" + ids(a)).status, 200);
    const auto before = goldAndReputation(a, a.id);
    const std::string report = "?fight_update_running=1&attackerID=" + std::to_string(a.id) +
                               "&targetID=" + std::to_string(kTarget) + "&goldMainLoot=";
    ASSERT_EQ(
        client->get(report + "40&bcMainLoot=0&nodeIDsList=&nodeLootValues=&attackSuccess=8&usedProgramsList=").status,
        200);
    ASSERT_EQ(
        client->get(report + "70&bcMainLoot=0&nodeIDsList=&nodeLootValues=&attackSuccess=0&usedProgramsList=").status,
        200);
    ASSERT_EQ(client->get("?net_leave=1" + ids(a)).status, 200);
    ASSERT_EQ(client->get("?net_leave=1" + ids(a)).status, 200) << "a repeated leave succeeds";
    const auto after = goldAndReputation(a, a.id);
    EXPECT_EQ(after.first, before.first + 70) << "the last report counts, once";
    EXPECT_EQ(after.second, 0) << "no objective: reputation is lost, down to 0";
}

TEST_F(FightsTest, AHackNoGameEndsIsSettledFromItsLastReportWhenItsPlayerSignsInOrItsLockRunsOut) {
    Account a = createAccount();
    Account b = createAccount();
    // The administration load's console records, each as its fields.
    auto console = [&](const Account& p) {
        RawReply r = client->get("?net_get_for_maintenance=1&id_player=" + std::to_string(p.id));
        EXPECT_EQ(r.status, 200) << r.body;
        std::vector<std::vector<std::string>> records;
        for (const auto& record : split(split(r.body, '@').at(9), ';'))
            if (!record.empty()) records.push_back(split(record, ','));
        return records;
    };
    auto report = [&](const Account& attacker, int64_t target, const std::string& figures) {
        return client->get("?fight_update_running=1&attackerID=" + std::to_string(attacker.id) +
                           "&targetID=" + std::to_string(target) + figures);
    };

    // a's game is killed in Brute after the Core came down; when it is back, the hack stands as reported.
    login(a);
    ASSERT_EQ(client->get("?net_get_for_attack=1" + ids(a)).status, 200);
    const auto before = goldAndReputation(a, a.id);
    ASSERT_EQ(report(a, kTarget,
                     "&goldMainLoot=40&bcMainLoot=0&nodeIDsList=&nodeLootValues=&attackSuccess=1"
                     "&usedProgramsList=")
                  .status,
              200);
    EXPECT_TRUE(console(a).empty()) << "a fight still running has no record yet";
    clock->advance(60);
    login(a);
    auto records = console(a);
    ASSERT_EQ(records.size(), 1u) << "listed once the game signs in again, not when the lock runs out";
    EXPECT_EQ(records[0].at(3), std::to_string(kTarget));
    EXPECT_EQ(records[0].at(4), "40");
    EXPECT_EQ(records[0].at(6), "1") << "the Core, as reported";
    EXPECT_GT(std::stoi(records[0].at(13)), 0) << "one objective gains reputation";
    const auto after = goldAndReputation(a, a.id);
    EXPECT_GE(after.first, before.first + 40);
    EXPECT_EQ(console(a).size(), 1u) << "settled once";
    EXPECT_EQ(client->get("?net_get_for_attack=1" + ids(a)).status, 200) << "the target is free again";
    ASSERT_EQ(client->get("?net_leave=1" + ids(a)).status, 200);
    const size_t listed = console(a).size();

    // b hacks a and its game vanishes: a sees nothing while b may still be fighting, and the hack once its lock
    // has run out.
    login(b);
    const std::string bOnA =
        "?net_get_for_attack=1&id_target=" + std::to_string(a.id) + "&id_attacker=" + std::to_string(b.id);
    ASSERT_EQ(client->get(bOnA).status, 200);
    ASSERT_EQ(
        report(b, a.id, "&goldMainLoot=0&bcMainLoot=0&nodeIDsList=&nodeLootValues=&attackSuccess=1&usedProgramsList=")
            .status,
        200);
    login(a);
    EXPECT_EQ(console(a).size(), listed) << "b's hack is still running";
    clock->advance(30 + 181 + 121);
    records = console(a);
    ASSERT_EQ(records.size(), listed + 1);
    EXPECT_EQ(records[0].at(2), std::to_string(b.id));
    EXPECT_EQ(records[0].at(6), "1");
}

TEST_F(FightsTest, AReportNamesOnlyTheSendersOwnFights) {
    Account a = createAccount();
    Account b = createAccount();
    login(a);
    ASSERT_EQ(client->get("?net_get_for_attack=1" + ids(a)).status, 200);
    login(b);
    // b reports and leaves in a's name: refused, and a's fight goes on.
    RawReply r =
        client->get("?net_leave=1&id_target=" + std::to_string(kTarget) + "&id_attacker=" + std::to_string(a.id));
    EXPECT_EQ(r.status, 500);
    EXPECT_EQ(client->get("?net_get_for_attack=1" + ids(b)).status, 500) << "still locked by a";
}

// A friend's account that locks a player again and again, leaving at once or holding each lock to its end, gives
// the player no lasting shield: one attacker holds one target about half an hour a day at most, while others may
// hack it, and peeks of a few seconds cost next to nothing of that.
TEST_F(FightsTest, OneAttackerHoldsOneTargetLockedAboutHalfAnHourADayAtMost) {
    Account a = createAccount();
    Account b = createAccount();
    login(a);
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(client->get("?net_get_for_attack=1" + ids(a)).status, 200) << i;
        clock->advance(5);
        ASSERT_EQ(client->get("?net_leave=1" + ids(a)).status, 200);
    }
    int held = 0;
    RawReply r;
    while ((r = client->get("?net_get_for_attack=1" + ids(a))).status == 200 && held < 20) {
        ++held;
        clock->advance(30 + 181 + 120);
    }
    EXPECT_EQ(held, 6) << "six whole locks and the peeks: about 35 minutes";
    EXPECT_EQ(split(r.body, ',').at(0), "NetUnderAttackException");

    login(b);
    EXPECT_EQ(client->get("?net_get_for_attack=1" + ids(b)).status, 200) << "others hack the target meanwhile";
    ASSERT_EQ(client->get("?net_leave=1" + ids(b)).status, 200);
    clock->advance(24 * 3600);
    login(a);
    EXPECT_EQ(client->get("?net_get_for_attack=1" + ids(a)).status, 200) << "a day later";
}

// A mission's loot and reward are income as any other: the player keeps what the storages hold.
TEST_F(FightsTest, AMissionPaysNoMoreThanTheStoragesHold) {
    Account a = createAccount();
    login(a);
    RawReply r = client->get("?player_buy_currency_percentage=1&id=" + std::to_string(a.id) +
                             "&currency=0&max_storage_percentage=100");
    ASSERT_EQ(r.status, 200) << r.body;
    const int64_t full = std::stoll(split(split(r.body, ';').at(0), ',').at(1));
    const std::string player = std::to_string(a.id);
    ASSERT_EQ(client
                  ->get("?player_mission_update=1&id_player=" + player +
                        "&id_mission=1&money_looted=600&bcoins_looted=0&finished=1&nodes_currencies=3X0Y"
                        "&programs_data=")
                  .status,
              200);
    EXPECT_EQ(goldAndReputation(a, a.id).first, full);
}

TEST_F(FightsTest, AMissionPaysItsLootWithinItsMaximumAndItsRewardOnce) {
    Account a = createAccount();
    login(a);
    RawReply r = client->get("?get_mission_fight=1&id_mission=1&id_attacker=" + std::to_string(a.id));
    ASSERT_EQ(r.status, 200) << r.body;
    auto sections = split(r.body, '@');
    ASSERT_EQ(sections.size(), 5u) << "nodes, layout, given programs, own programs, attacker";
    EXPECT_EQ(sections[2], "3\x01"
                           "10\x01"
                           "1\x02")
        << "the training network gives ten Beams";
    const auto before = goldAndReputation(a, a.id);
    const std::string update = "?player_mission_update=1&id_player=" + std::to_string(a.id) + "&id_mission=1";
    ASSERT_EQ(
        client->get(update + "&money_looted=450&bcoins_looted=0&finished=0&nodes_currencies=3X150Y&programs_data=3,7;")
            .status,
        200);
    ASSERT_EQ(
        client->get(update + "&money_looted=400&bcoins_looted=0&finished=1&nodes_currencies=3X0Y&programs_data=3,5;")
            .status,
        200);
    ASSERT_EQ(client->get(update + "&money_looted=400&bcoins_looted=0&finished=1&nodes_currencies=3X0Y&programs_data=")
                  .status,
              200);
    EXPECT_EQ(goldAndReputation(a, a.id).first, before.first + 600) << "600 is all the mission holds";
    r = client->get("?player_missions_get_log&id=" + std::to_string(a.id));
    auto log = split(split(r.body, ';').at(0), ',');
    EXPECT_EQ(log.at(2), "600");
    EXPECT_EQ(log.at(4), "1") << "completed";
    EXPECT_EQ(log.at(7), "3X0Y") << "what the storages keep";
}

// A loot figure beyond any purse is refused, whether it comes with the outcome or a running report: added to a
// node's value it would leave the range of the purses.
TEST_F(FightsTest, ALootFigureBeyondAnyPurseIsRefused) {
    Account a = createAccount();
    login(a);
    RawReply r = client->get("?net_get_for_attack=1" + ids(a));
    ASSERT_EQ(r.status, 200) << r.body;
    const std::string node = split(split(split(r.body, '@').at(0), ';').at(0), ',').at(0);
    const auto before = goldAndReputation(a, a.id);
    const int64_t targetBefore = goldAndReputation(a, kTarget).first;
    for (const std::string& loot :
         {"&goldMainLoot=9223372036854775807&nodeLootValues=1", "&goldMainLoot=1&nodeLootValues=9223372036854775807",
          "&goldMainLoot=99999999999999999999&nodeLootValues=0"}) {
        const std::string figures = loot + "&bcMainLoot=0&nodeIDsList=" + node + "&attackSuccess=1&usedProgramsList=";
        r = client->get("?fight_update_running=1&attackerID=" + std::to_string(a.id) +
                        "&targetID=" + std::to_string(kTarget) + figures);
        EXPECT_EQ(r.status, 500) << loot;
        EXPECT_EQ(outcome(a, figures, "n%40l").status, 500) << loot;
    }
    EXPECT_EQ(goldAndReputation(a, a.id), before);
    EXPECT_EQ(goldAndReputation(a, kTarget).first, targetBefore);
    // The fight still runs, and an outcome within the rules settles it.
    ASSERT_EQ(outcome(a, "&goldMainLoot=10&bcMainLoot=0&nodeIDsList=&nodeLootValues=&attackSuccess=1&usedProgramsList=",
                      "n%40l")
                  .status,
              200);
    EXPECT_EQ(goldAndReputation(a, kTarget).first, targetBefore - 10);
}

// A mission is attempted only when the player meets its prerequisites, and a declined one stays closed.
TEST_F(FightsTest, AMissionPaysOnlyWhenOpenAndNeverOnceDeclined) {
    Account a = createAccount();
    login(a);
    const std::string player = std::to_string(a.id);
    const auto update = [&](int mission) {
        return client->get("?player_mission_update=1&id_player=" + player + "&id_mission=" + std::to_string(mission) +
                           "&money_looted=100000&bcoins_looted=100000&finished=1&nodes_currencies=&programs_data=");
    };
    const auto before = goldAndReputation(a, a.id);
    RawReply r = update(23);
    EXPECT_EQ(r.status, 500) << "level, reputation, Core and closed missions it lacks";
    EXPECT_EQ(split(r.body, ',').at(0), "InvalidTargetException");
    EXPECT_EQ(update(3).status, 500) << "mission 2 is not completed yet";
    ASSERT_EQ(client->get("?player_mission_reject=1&id_player=" + player + "&id_mission=2").status, 200);
    EXPECT_EQ(update(2).status, 500) << "declined for good";
    EXPECT_EQ(update(3).status, 500) << "declined is not completed";
    EXPECT_EQ(goldAndReputation(a, a.id), before) << "nothing paid";
    auto logs = split(client->get("?player_missions_get_log&id=" + player).body, ';');
    ASSERT_GE(logs.size(), 1u);
    EXPECT_EQ(split(logs.at(0), ',').at(4), "2") << "still declined";
    // A mission without prerequisites is open to it.
    EXPECT_EQ(update(1).status, 200);
}

// A mission is open once its delay has passed after the missions it waits for, by the server's clock: before, it
// is neither fought, paid nor declined; completed or declined, it is fought no more, and a report or a decline
// sent again changes nothing.
TEST_F(FightsTest, AMissionIsFoughtPaidAndDeclinedOnlyWhileOpen) {
    Account a = createAccount();
    login(a);
    const std::string player = std::to_string(a.id);
    const auto fight = [&](int mission) {
        return client->get("?get_mission_fight=1&id_mission=" + std::to_string(mission) + "&id_attacker=" + player)
            .status;
    };
    const auto update = [&](int mission) {
        return client
            ->get("?player_mission_update=1&id_player=" + player + "&id_mission=" + std::to_string(mission) +
                  "&money_looted=100&bcoins_looted=0&finished=1&nodes_currencies=&programs_data=")
            .status;
    };
    const auto decline = [&](int mission) {
        return client->get("?player_mission_reject=1&id_player=" + player + "&id_mission=" + std::to_string(mission))
            .status;
    };
    EXPECT_EQ(fight(3), 500) << "mission 3 waits for mission 2";
    ASSERT_EQ(fight(2), 200);
    ASSERT_EQ(update(2), 200);
    const auto paid = goldAndReputation(a, a.id);
    clock->advance(59);
    EXPECT_EQ(fight(3), 500) << "a minute must pass";
    EXPECT_EQ(update(3), 500);
    EXPECT_EQ(decline(3), 500);
    clock->advance(1);
    EXPECT_EQ(fight(3), 200) << "open once its delay has passed";

    EXPECT_EQ(fight(2), 500) << "completed for good";
    EXPECT_EQ(update(2), 200) << "the completion's report sent again is answered";
    EXPECT_EQ(decline(2), 200);
    EXPECT_EQ(goldAndReputation(a, a.id), paid) << "and pays nothing more";
    auto log = split(split(client->get("?player_missions_get_log&id=" + player).body, ';').at(0), ',');
    EXPECT_EQ(log.at(1), "2");
    EXPECT_EQ(log.at(4), "1") << "still completed";

    ASSERT_EQ(decline(3), 200);
    EXPECT_EQ(fight(3), 500) << "declined for good";
    EXPECT_EQ(decline(3), 200);
    EXPECT_EQ(fight(4), 500) << "mission 4 waits for mission 3 completed";
}

// A mission that waits for missions to be closed opens when one of them can never open: the branch not taken
// counts as closed, from the time the branch taken closed it.
TEST_F(FightsTest, AMissionWaitingForABranchNotTakenOpensAfterItsDelay) {
    const Credentials sample = server->createSampleAccount();
    login({sample.id, sample.password, ""});
    const std::string player = std::to_string(sample.id);
    const auto fight = [&](int mission) {
        return client->get("?get_mission_fight=1&id_mission=" + std::to_string(mission) + "&id_attacker=" + player)
            .status;
    };
    // 2 to 5 in turn, then 7, which follows 5; 6 waits for 5 not completed, so it and 8 after it never open.
    for (const auto& [mission, delay] :
         std::vector<std::pair<int, int>>{{2, 0}, {3, 60}, {4, 120}, {5, 120}, {7, 180}}) {
        clock->advance(delay);
        ASSERT_EQ(fight(mission), 200) << mission;
        ASSERT_EQ(client
                      ->get("?player_mission_update=1&id_player=" + player + "&id_mission=" + std::to_string(mission) +
                            "&money_looted=0&bcoins_looted=0&finished=1&nodes_currencies=&programs_data=")
                      .status,
                  200)
            << mission;
        if (mission == 5) EXPECT_EQ(fight(6), 500) << "closed by the completion of 5";
    }
    EXPECT_EQ(fight(8), 500) << "waits for 6, which never opens";
    // 9 waits for 7 and 8 to be closed, and then four minutes.
    clock->advance(239);
    EXPECT_EQ(fight(9), 500);
    clock->advance(1);
    EXPECT_EQ(fight(9), 200);
}

TEST_F(FightsTest, TheStatisticsCountSettledHacksDefencesAndCollections) {
    Account a = createAccount();
    Account b = createAccount();
    const auto fight = [&](const Account& attacker, int64_t target, const std::string& figures) {
        login(attacker);
        const std::string who = "&id_target=" + std::to_string(target) + "&id_attacker=" + std::to_string(attacker.id);
        ASSERT_EQ(client->get("?net_get_for_attack=1" + who).status, 200);
        ASSERT_EQ(client
                      ->get("?fight_update_running=1&attackerID=" + std::to_string(attacker.id) +
                            "&targetID=" + std::to_string(target) + figures)
                      .status,
                  200);
        ASSERT_EQ(client->get("?net_leave=1" + who).status, 200);
    };
    const std::string none = "&nodeIDsList=&nodeLootValues=&usedProgramsList=";
    fight(a, kTarget, "&goldMainLoot=100&bcMainLoot=3&attackSuccess=1" + none); // won on the Core
    fight(a, kTarget, "&goldMainLoot=50&bcMainLoot=0&attackSuccess=12" + none); // occupied, ended in Stealth
    fight(a, kTarget, "&goldMainLoot=20&bcMainLoot=0&attackSuccess=8" + none);  // nothing completed
    fight(b, a.id, "&goldMainLoot=0&bcMainLoot=0&attackSuccess=0" + none);      // a held
    fight(b, a.id, "&goldMainLoot=10&bcMainLoot=0&attackSuccess=2" + none);     // a was drained
    login(a);

    // The Farm is full; what fits into the Core counts as collected.
    const auto load = [&] {
        RawReply r = client->get("?net_get_for_maintenance=1&id_player=" + std::to_string(a.id));
        EXPECT_EQ(r.status, 200) << r.body;
        return split(r.body, '@');
    };
    const auto gold = [&] { return std::stoll(split(load().at(2), ',').at(2)); };
    const int64_t goldBefore = gold();
    const std::string farm = split(split(load().at(0), ';').at(3), ',').at(0);
    ASSERT_EQ(client->get("?collect=1&id_node=" + farm).status, 200);
    const int64_t collected = gold() - goldBefore;
    ASSERT_GT(collected, 0);
    const auto stats = [&] {
        RawReply s = client->get("?player_get_stats&id=" + std::to_string(a.id));
        EXPECT_EQ(s.status, 200) << s.body;
        auto f = split(split(split(s.body, '@').at(0), ';').at(0), ',');
        return std::vector<std::string>(f.begin() + 2, f.end());
    };
    // Won, lost, defences won, defences lost; gold collected, looted; B-coins collected, looted.
    const std::vector<std::string> expected{"2", "1", "1", "1", std::to_string(collected), "170", "0", "3"};
    EXPECT_EQ(stats(), expected);
    restartServer();
    EXPECT_EQ(stats(), expected) << "kept across a restart";
    // A world stored before the totals were kept gains them when it opens.
    server->stop();
    {
        Store store((folder / "world.db").string());
        store.db().exec("DROP TABLE fight_totals");
        for (const char* trigger : {"insert", "delete", "before", "after"})
            store.db().exec(std::string("DROP TRIGGER fight_totals_") + trigger);
    }
    restartServer();
    EXPECT_EQ(stats(), expected) << "counted from the fights at open";
}

} // namespace
} // namespace zq::server::test
