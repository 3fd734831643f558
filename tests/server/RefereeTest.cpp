// Fights settled by their replays: the referee program plays the uploaded events against the network that was
// served, its figures stand over the game's claim, a fight it cannot play is a failed attack, and a referee that
// never answers is killed at its limit. The generated opponents hack players who are away, through the same
// program.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "ServerFixture.h"
#include "core/util/FightDataFolder.h"
#include "server/Administration.h"
#include "server/Network.h"
#include "server/Referee.h"
#include "server/Store.h"
#include "server/tables/GameTables.h"
#include "support/Referee.h"

namespace zq::server::test {
namespace {

using Delimited::split;

constexpr int64_t kTarget = 1; // a generated opponent

std::string formEscape(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char ch : text) {
        if (std::isalnum(ch) || ch == '-' || ch == '_' || ch == '.' || ch == '~') {
            out += static_cast<char>(ch);
        } else {
            out += '%';
            out += hex[ch >> 4];
            out += hex[ch & 15];
        }
    }
    return out;
}

class RefereeTest : public ServerFixture {
protected:
    void SetUp() override {}

    void start(const std::string& referee, double seconds = zq::test::kRefereeSeconds) {
        configure = [=, this](ServerOptions& o) {
            o.referee = referee;
            o.refereeSeconds = seconds;
            o.log = [this](const std::string& line) {
                std::lock_guard lock(logMutex);
                logLines.push_back(line);
            };
        };
        ServerFixture::SetUp();
    }
    bool logged(const std::string& part) { return timesLogged(part) > 0; }
    int timesLogged(const std::string& part) {
        std::lock_guard lock(logMutex);
        return static_cast<int>(std::count_if(logLines.begin(), logLines.end(), [&](const std::string& line) {
            return line.find(part) != std::string::npos;
        }));
    }
    void login(const Account& a) {
        client->sessionId.clear();
        RawReply r = client->get("?auth_id_password&id_player=" + std::to_string(a.id) + "&password=" + a.password);
        ASSERT_EQ(r.status, 200) << r.body;
        client->sessionId = split(split(r.body, '@').at(0), ',').at(3);
    }
    void login(const Credentials& c) { login(Account{c.id, c.password, ""}); }
    std::string ids(const Account& a) const {
        return "&id_target=" + std::to_string(kTarget) + "&id_attacker=" + std::to_string(a.id);
    }
    RawReply outcome(const Account& a, const std::string& figures, const std::string& replay) {
        const std::string query = "?fight=1&attackerID=" + std::to_string(a.id) +
                                  "&targetID=" + std::to_string(kTarget) + figures +
                                  "&summaryString=&replayVersion=1204,1,1";
        return client->send("POST", client->address(query), "replayString=" + formEscape(replay));
    }
    // Gold and reputation of a player, from the record a test fight's reply carries of it.
    std::pair<int64_t, int> goldAndReputation(const Account& viewer, int64_t player) {
        RawReply r = client->get("?testfight_prepare&id_target=" + std::to_string(player) +
                                 "&id_attacker=" + std::to_string(viewer.id));
        EXPECT_EQ(r.status, 200) << r.body;
        auto f = split(split(split(r.body, '@').at(2), ';').at(0), ',');
        return {std::stoll(f.at(2)), std::stoi(f.at(9))};
    }
    // The administration load's console records of a player, each as its fields.
    std::vector<std::vector<std::string>> console(int64_t player) {
        RawReply r = client->get("?net_get_for_maintenance=1&id_player=" + std::to_string(player));
        EXPECT_EQ(r.status, 200) << r.body;
        std::vector<std::vector<std::string>> records;
        for (const auto& record : split(split(r.body, '@').at(9), ';'))
            if (!record.empty()) records.push_back(split(record, ','));
        return records;
    }
    // The hacks on the player that the console lists.
    std::vector<std::vector<std::string>> securityLog(int64_t player) {
        std::vector<std::vector<std::string>> hacks;
        for (auto& r : console(player))
            if (r.at(3) == std::to_string(player)) hacks.push_back(r);
        return hacks;
    }

    // What a hostile game claims: every objective and far more than the target holds.
    const std::string hostileClaim = "&goldMainLoot=2000000000&bcMainLoot=2000000000&nodeIDsList=&nodeLootValues="
                                     "&attackSuccess=7&usedProgramsList=";
    std::mutex logMutex;
    std::vector<std::string> logLines;
};

TEST(RefereeFigures, OnlyWholeFiguresOfTheReportPass) {
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        {"attackSuccess=3&goldMainLoot=120&bcMainLoot=4&nodeIDsList=5,6&nodeLootValues=10,0&usedProgramsList=1,2",
         true},
        {"attackSuccess=0&goldMainLoot=0&bcMainLoot=0&nodeIDsList=&nodeLootValues=&usedProgramsList=", true},
        {"goldMainLoot=120&bcMainLoot=4", false},                                  // no mask
        {"attackSuccess=1&goldMainLoot=lots&bcMainLoot=0", false},                 // not a number
        {"attackSuccess=1&goldMainLoot=-5&bcMainLoot=0", false},                   // negative loot
        {"attackSuccess=1&goldMainLoot=1&bcMainLoot=0&nodeIDsList=1;DROP", false}, // not a list of numbers
        {"attackSuccess=1&goldMainLoot=1\n&bcMainLoot=0", false},                  // a second line
    };
    for (const auto& c : cases) {
        const auto f = FightFigures::parse(c.text);
        EXPECT_EQ(f.has_value(), c.valid) << c.text;
        if (f && c.valid) EXPECT_EQ(FightFigures::parse(f->reportText())->reportText(), f->reportText());
    }
}

TEST_F(RefereeTest, ARefereeThatNeverAnswersIsKilledAtItsLimitAndTheFightCountsAsFailed) {
    start(ZQ_SILENT_PROGRAM, 0.5);
    Account a = createAccount();
    login(a);
    ASSERT_EQ(client->get("?net_get_for_attack=1" + ids(a)).status, 200);
    const auto before = goldAndReputation(a, a.id);
    const int64_t targetGold = goldAndReputation(a, kTarget).first;
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(outcome(a, hostileClaim, "n@l@d@p@a@i5,1,2;e90").status, 200);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << "killed at its limit";
    EXPECT_TRUE(logged("killed after")) << "the kill is logged";
    EXPECT_TRUE(logged("cannot be played; settled as a failed attack"));
    const auto after = goldAndReputation(a, a.id);
    EXPECT_EQ(after.first, before.first) << "nothing paid";
    EXPECT_LE(after.second, before.second) << "a failed attack gains no reputation";
    EXPECT_EQ(goldAndReputation(a, kTarget).first, targetGold);
}

TEST_F(RefereeTest, RunsOfTheRefereeAreBoundedAndEachIsReaped) {
    start("");
    // The limit counts wall-clock time, whatever the program does with its input.
    const auto run = Referee::runProgram(ZQ_SILENT_PROGRAM, {"verify"}, std::string(1 << 20, 'x'), 0.3);
    EXPECT_TRUE(run.timedOut);
    EXPECT_FALSE(run.status);
    ASSERT_GT(run.process, 0);
    EXPECT_FALSE(std::filesystem::exists(fightDataFolder(run.process))) << "what the killed run kept is removed";
    const auto missing = Referee::runProgram(folder.string() + "/no-such-program", {"verify"}, "", 1);
    EXPECT_FALSE(missing.status);
    EXPECT_FALSE(missing.timedOut);
}

TEST_F(RefereeTest, WithoutARefereeTheClaimIsPaidWithinWhatTheNetworkPutAtStake) {
    start("");
    EXPECT_TRUE(logged("unverified")) << "the server says once that it cannot check outcomes";
    Account a = createAccount();
    login(a);
    ASSERT_EQ(client->get("?net_get_for_attack=1" + ids(a)).status, 200);
    const int64_t targetGold = goldAndReputation(a, kTarget).first;
    ASSERT_EQ(outcome(a, hostileClaim, "n@l@d@p@a@e90").status, 200);
    const int64_t taken = targetGold - goldAndReputation(a, kTarget).first;
    EXPECT_GT(taken, 0);
    EXPECT_LE(taken, static_cast<int64_t>(std::ceil(targetGold * 0.3)) + 1)
        << "the Core and the storages hold three tenths of the purse in a fight";
}

// A producing node named again and again, with figures beyond any purse, gives up once what it holds: a report
// that never meets the referee (a game that leaves a fight without its outcome) is bounded as much.
TEST_F(RefereeTest, AFarmNamedOverAndOverGivesUpOnceWhatItHolds) {
    start("");
    Account a = createAccount();
    login(a);
    clock->advance(6 * 3600); // the target's Farms fill up
    const auto tables = GameTables::load(defaultTablesDir());
    int64_t farm = 0, held = 0;
    {
        Store store((folder / "world.db").string());
        for (const NetworkNode& n : store.loadNetwork(kTarget).nodes)
            if (const auto p = production(n, *tables, clock->unixMillis() / 1000);
                p && p->currency == static_cast<int>(Currency::Gold) && p->amount > 0 && !farm) {
                farm = n.id;
                held = p->amount;
            }
    }
    ASSERT_GT(farm, 0) << "the generated opponent has a Farm with gold in it";
    for (const bool running : {false, true}) {
        ASSERT_EQ(client->get("?net_get_for_attack=1" + ids(a)).status, 200);
        const int64_t before = goldAndReputation(a, kTarget).first;
        const std::string id = std::to_string(farm);
        const std::string claim = "&goldMainLoot=0&bcMainLoot=0&attackSuccess=0&usedProgramsList=&nodeIDsList=" + id +
                                  "," + id + "," + id + "&nodeLootValues=2000000000,2000000000,2000000000";
        if (running) {
            // Running reports, then the game leaves: settled from the last one.
            ASSERT_EQ(client
                          ->get("?fight_update_running=1&attackerID=" + std::to_string(a.id) +
                                "&targetID=" + std::to_string(kTarget) + claim)
                          .status,
                      200);
            ASSERT_EQ(client->get("?net_leave=1" + ids(a)).status, 200);
        } else {
            ASSERT_EQ(outcome(a, claim, "n@l@d@p@a@e90").status, 200);
        }
        const int64_t taken = before - goldAndReputation(a, kTarget).first;
        EXPECT_GT(taken, 0) << "running " << running;
        EXPECT_LE(taken, held) << "running " << running;
    }
}

// The console's record says the attacker won what the target lost: a won hack costs the target as much reputation
// as the attacker gains, a failed one gives the target what the attacker loses.
TEST_F(RefereeTest, TheTargetLosesTheReputationTheAttackerWins) {
    start("");
    Account a = createAccount();
    login(a);
    // An attacker with nothing to lose gives the target nothing, however often it fails.
    ASSERT_EQ(goldAndReputation(a, a.id).second, 0);
    const int targetAtFirst = goldAndReputation(a, kTarget).second;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(client->get("?net_get_for_attack=1" + ids(a)).status, 200);
        ASSERT_EQ(outcome(a,
                          "&goldMainLoot=0&bcMainLoot=0&nodeIDsList=&nodeLootValues=&attackSuccess=0&usedProgramsList=",
                          "n@l@d@p@a@e90")
                      .status,
                  200);
    }
    EXPECT_EQ(goldAndReputation(a, kTarget).second, targetAtFirst);
    for (const char* mask : {"7", "0"}) {
        ASSERT_EQ(client->get("?net_get_for_attack=1" + ids(a)).status, 200);
        const int targetBefore = goldAndReputation(a, kTarget).second;
        const std::string claim =
            std::string("&goldMainLoot=0&bcMainLoot=0&nodeIDsList=&nodeLootValues=&attackSuccess=") + mask +
            "&usedProgramsList=";
        ASSERT_EQ(outcome(a, claim, "n@l@d@p@a@e90").status, 200);
        const auto records = console(a.id);
        ASSERT_FALSE(records.empty());
        const int won = std::stoi(records[0].at(13));
        EXPECT_NE(won, 0) << mask;
        EXPECT_EQ(goldAndReputation(a, kTarget).second, targetBefore - won) << "mask " << mask;
    }
}

// What others watch is the network the fight was served, with the uploaded events, whatever header came with them.
TEST_F(RefereeTest, TheKeptReplayHasTheServedHeader) {
    start("");
    Account a = createAccount();
    login(a);
    RawReply served = client->get("?net_get_for_attack=1" + ids(a));
    ASSERT_EQ(served.status, 200);
    ASSERT_EQ(outcome(a, hostileClaim, "forged@x@y@z@w@s3,1;e90").status, 200);
    const auto records = console(a.id);
    ASSERT_FALSE(records.empty());
    RawReply replay = client->get("?fight_get_replay=1&id=" + records[0].at(0));
    ASSERT_EQ(replay.status, 200);
    const auto sections = split(replay.body, '\x03');
    ASSERT_EQ(sections.size(), 6u);
    std::string nodes = split(served.body, '@').at(0);
    for (char& ch : nodes)
        ch = ch == ';' ? '\x02' : ch == ',' ? '\x01' : ch;
    EXPECT_EQ(sections[0], nodes);
    EXPECT_EQ(sections[5], "s3\x01"
                           "1\x02"
                           "e90");
}

// Outcomes of one fight sent many times at once start the referee once; the others are refused while it plays.
TEST_F(RefereeTest, OutcomesSentAtOnceStartTheRefereeOnce) {
    start("");
    const auto runs = folder / "runs", release = folder / "release", program = folder / "referee";
    {
        std::ofstream script(program);
        script << "#!/bin/sh\ncat > /dev/null\necho run >> '" << runs.string() << "'\nwhile [ ! -e '"
               << release.string() << "' ]; do sleep 0.05; done\necho 'report attackSuccess=0&goldMainLoot=0&"
               << "bcMainLoot=0&nodeIDsList=&nodeLootValues=&usedProgramsList='\n";
    }
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    server.reset();
    configure = [&, inner = configure](ServerOptions& o) {
        inner(o);
        o.referee = program.string();
    };
    startServer();
    Account a = createAccount();
    login(a);
    ASSERT_EQ(client->get("?net_get_for_attack=1" + ids(a)).status, 200);
    constexpr int kSent = 4;
    std::mutex m;
    std::condition_variable answered;
    std::vector<int> statuses;
    std::vector<std::thread> senders;
    for (int i = 0; i < kSent; ++i)
        senders.emplace_back([&] {
            RawClient own(server->port(), secret);
            own.sessionId = client->sessionId;
            const std::string query = "?fight=1&attackerID=" + std::to_string(a.id) +
                                      "&targetID=" + std::to_string(kTarget) + hostileClaim +
                                      "&summaryString=&replayVersion=1204,1,1";
            const int status = own.send("POST", own.address(query), "replayString=n%40l%40d%40p%40a%40e90").status;
            std::lock_guard lock(m);
            statuses.push_back(status);
            answered.notify_all();
        });
    {
        std::unique_lock lock(m);
        answered.wait_for(lock, std::chrono::seconds(10), [&] { return statuses.size() >= kSent - 1; });
    }
    { std::ofstream touch(release); }
    for (auto& t : senders)
        t.join();
    std::ifstream counted(runs);
    int lines = 0;
    for (std::string line; std::getline(counted, line);)
        ++lines;
    EXPECT_EQ(lines, 1) << "one run for the fight";
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 200), 1) << "one outcome settles it";
}

#ifdef ZERLINQ_REFEREE_PATH

// What the game would upload as the replay of a fight reply: the five sections of the reply (each player record
// without its ";"), then the events.
std::string replayOf(const std::string& reply, const std::string& events) {
    auto sections = split(reply, '@');
    std::string header;
    for (size_t i = 0; i < 5; ++i)
        header += (i ? "@" : "") + (i == 2 ? split(sections.at(i), ';').at(0) : sections.at(i));
    return header + "@" + events;
}

TEST_F(RefereeTest, AHostileClaimIsPaidWhatItsReplayWon) {
    start(ZERLINQ_REFEREE_PATH);
    Account a = createAccount();
    login(a);
    RawReply served = client->get("?net_get_for_attack=1" + ids(a));
    ASSERT_EQ(served.status, 200) << served.body;
    const auto before = goldAndReputation(a, a.id);
    const int64_t targetGold = goldAndReputation(a, kTarget).first;
    // A real replay of a fight in which the attacker did nothing, then claimed everything.
    ASSERT_EQ(outcome(a, hostileClaim, replayOf(served.body, "e100")).status, 200);
    EXPECT_TRUE(logged("claim refused, settled by its replay"));
    const auto after = goldAndReputation(a, a.id);
    EXPECT_EQ(after.first, before.first) << "the replay won nothing";
    EXPECT_LE(after.second, before.second);
    EXPECT_EQ(goldAndReputation(a, kTarget).first, targetGold);
    const auto records = console(a.id);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0].at(6), "0") << "the console shows what the replay showed";
}

// A game killed in the middle of a fight sends no outcome: its last running report settles it, so a report is
// kept as its events so far show, played no later than the server's clock allows since the fight was served. A
// zero-second fight that claims everything, a report without its events and one whose events cannot be played all
// win nothing, nor the rank's bonus for objectives.
TEST_F(RefereeTest, ARunningReportIsKeptAsItsEventsSoFarShow) {
    start(ZERLINQ_REFEREE_PATH);
    Account a = createAccount();
    login(a);
    struct Case {
        const char* what;
        std::optional<std::string> events; // none: the report comes without its recording
        const char* logged;
    };
    const Case cases[] = {
        {"events of a fight that did nothing, claimed to run for hours", std::string(""), "running claim refused"},
        {"no recording", std::nullopt, ""},
        {"events that cannot be played", std::string("i1,999999,77"), "cannot be played; not kept"},
    };
    const auto before = goldAndReputation(a, a.id);
    const int64_t targetGold = goldAndReputation(a, kTarget).first;
    for (const auto& c : cases) {
        RawReply served = client->get("?net_get_for_attack=1" + ids(a));
        ASSERT_EQ(served.status, 200) << served.body;
        const std::string query = "?fight_update_running=1&attackerID=" + std::to_string(a.id) +
                                  "&targetID=" + std::to_string(kTarget) + hostileClaim;
        RawReply report =
            c.events ? client->send("POST", client->address(query + "&replayVersion=1204,1,1&replayFrame=90000"),
                                    "replayString=" + formEscape(replayOf(served.body, *c.events)))
                     : client->get(query);
        ASSERT_EQ(report.status, 200) << c.what << ": " << report.body;
        if (*c.logged) EXPECT_TRUE(logged(c.logged)) << c.what;
        ASSERT_EQ(client->get("?net_leave=1" + ids(a)).status, 200) << c.what;
        const auto after = goldAndReputation(a, a.id);
        EXPECT_EQ(after.first, before.first) << c.what << ": no loot, no bonus";
        EXPECT_LE(after.second, before.second) << c.what;
        EXPECT_EQ(goldAndReputation(a, kTarget).first, targetGold) << c.what;
    }
    for (const auto& record : console(a.id))
        EXPECT_EQ(record.at(6), "0") << "no objective stands";
}

// A game's fight runs no faster than the server's clock: a replay that wins, uploaded the moment its fight was
// served (a bot playing the fight beside the game), is played only as far as the clock allows and wins nothing;
// the same kind of replay sent once its time has passed is paid what it won.
TEST_F(RefereeTest, AnOutcomeIsPlayedNoFurtherThanTheClockSinceTheFightWasServed) {
    start(ZERLINQ_REFEREE_PATH);
    const Credentials sample = server->createSampleAccount();
    login(sample);
    const Account a{sample.id, sample.password, ""};
    const auto tables = GameTables::load(defaultTablesDir());
    const Referee referee(RefereeOptions{ZERLINQ_REFEREE_PATH, zq::test::kRefereeSeconds});
    // The computer attacker plays the served fight on the sample's programs, as a bot would.
    auto winningFight = [&](const std::string& reply) -> std::optional<RefereeAttack> {
        const auto sections = split(reply, '@');
        std::string header;
        for (size_t i = 0; i < 5; ++i)
            header += (i ? "@" : "") + sections.at(i);
        for (uint64_t seed = 1; seed <= 8; ++seed)
            if (auto fight = referee.attack(*tables, header, seed); fight && (fight->figures.attackSuccess & 7))
                return fight;
        return std::nullopt;
    };
    const auto eventsOf = [](const std::string& replay) { return replay.substr(replay.find_last_of('@') + 1); };
    struct Case {
        const char* what;
        bool waited; // the clock runs the fight's length before the outcome comes: it is paid
    };
    for (const Case c : {Case{"sent at once", false}, Case{"sent when its time has passed", true}}) {
        RawReply served = client->get("?net_get_for_attack=1" + ids(a));
        ASSERT_EQ(served.status, 200) << c.what << ": " << served.body;
        const auto fight = winningFight(served.body);
        ASSERT_TRUE(fight) << "the computer attacker wins an objective on the sample's programs";
        const std::string events = eventsOf(fight->replay);
        const size_t end = events.rfind('e');
        ASSERT_NE(end, std::string::npos) << "the replay records its end";
        if (c.waited) clock->advance(std::stoi(events.substr(end + 1)) / 25.0 + 1);
        const auto before = goldAndReputation(a, a.id);
        const std::string claim = "&" + fight->figures.reportText();
        ASSERT_EQ(outcome(a, claim, replayOf(served.body, events)).status, 200) << c.what;
        const auto after = goldAndReputation(a, a.id);
        if (c.waited)
            EXPECT_GT(after.second, before.second) << c.what << ": the objectives it won";
        else
            EXPECT_LE(after.second, before.second) << c.what << ": no time to win anything";
        const auto records = console(a.id);
        ASSERT_FALSE(records.empty());
        EXPECT_EQ((std::stoi(records[0].at(6)) & 7) != 0, c.waited) << c.what << ": the objectives the console shows";
    }
}

TEST_F(RefereeTest, AReplayThatCannotBePlayedIsAFailedAttack) {
    start(ZERLINQ_REFEREE_PATH);
    Account a = createAccount();
    login(a);
    RawReply served = client->get("?net_get_for_attack=1" + ids(a));
    ASSERT_EQ(served.status, 200);
    const auto before = goldAndReputation(a, a.id);
    for (const std::string& events : {std::string("i5;zz;s;;u-1"), std::string("i1,999999,77")}) {
        ASSERT_EQ(outcome(a, hostileClaim, replayOf(served.body, events)).status, 200);
        ASSERT_EQ(client->get("?net_get_for_attack=1" + ids(a)).status, 200);
    }
    ASSERT_EQ(outcome(a, hostileClaim, "not a replay at all").status, 200);
    // One too large to keep is refused before the referee plays it, and the fight stays open.
    ASSERT_EQ(client->get("?net_get_for_attack=1" + ids(a)).status, 200);
    const int runs = timesLogged("referee verify");
    const std::string large = replayOf(served.body, "i5,1,2;" + std::string(1024 * 1024, 'e'));
    EXPECT_NE(outcome(a, hostileClaim, large).body, "ok");
    EXPECT_EQ(timesLogged("referee verify"), runs) << "unplayed";
    const auto after = goldAndReputation(a, a.id);
    EXPECT_EQ(after.first, before.first);
    EXPECT_LT(after.second, before.second + 1);
}

TEST_F(RefereeTest, OpponentsHackAPlayerWhoIsAwayButNotWhileShielded) {
    start(ZERLINQ_REFEREE_PATH);
    const Credentials sample = server->createSampleAccount();
    login(sample);
    auto log = securityLog(sample.id);
    ASSERT_EQ(log.size(), 3u) << "the sample account starts with a few hacks on it";
    for (const auto& hack : log) {
        EXPECT_EQ(hack.at(8), "1") << "with its replay";
        EXPECT_EQ(hack.at(15), (std::stoi(hack.at(6)) & 8) ? "0" : "1") << "revenge, unless unseen in Stealth";
        RawReply replay = client->get("?fight_get_replay=1&id=" + hack.at(0));
        ASSERT_EQ(replay.status, 200);
        EXPECT_GE(split(replay.body, '\x03').size(), 6u) << "a header and its events";
    }

    struct Case {
        bool shielded;
        size_t newHacks;
    } cases[] = {{true, 0}, {false, 1}};
    for (const auto& c : cases) {
        login(sample);
        if (c.shielded)
            ASSERT_EQ(client->get("?shield_buy&id_player=" + std::to_string(sample.id) + "&id_shield_type=1").status,
                      200);
        const size_t listed = securityLog(sample.id).size();
        // Present: nobody hacks a player whose game is talking to the server.
        for (int i = 0; i < 20; ++i) {
            clock->advance(60);
            ASSERT_EQ(client->get("?check_connectivity=1").status, 200);
        }
        EXPECT_EQ(securityLog(sample.id).size(), listed);
        // Away for most of a day, then back.
        clock->advance(20 * 3600);
        login(sample);
        EXPECT_EQ(securityLog(sample.id).size(), listed + c.newHacks) << (c.shielded ? "shielded" : "unshielded");
        // The shield of the first round runs out before the second.
        clock->advance(30 * 3600);
        login(sample);
        securityLog(sample.id);
    }
}

TEST_F(RefereeTest, APlayerWhoWasHereBeforeTheServerRestartedWasNotAway) {
    start(ZERLINQ_REFEREE_PATH);
    const Credentials sample = server->createSampleAccount();
    login(sample);
    const size_t listed = securityLog(sample.id).size();
    // Present for half a day, the game talking to the server every minute and loading the network every hour: the
    // next hack falls due meanwhile.
    for (int minute = 1; minute <= 13 * 60; ++minute) {
        clock->advance(60);
        ASSERT_EQ(client->get("?check_connectivity=1").status, 200);
        if (minute % 60 == 0) ASSERT_EQ(securityLog(sample.id).size(), listed);
    }
    // The game quits and starts again a minute later, with a server of its own that has heard from nobody.
    restartServer();
    clock->advance(60);
    login(sample);
    EXPECT_EQ(securityLog(sample.id).size(), listed) << "back after a minute";
    clock->advance(20 * 3600);
    restartServer();
    login(sample);
    EXPECT_EQ(securityLog(sample.id).size(), listed + 1) << "back after most of a day";
}

#endif

} // namespace
} // namespace zq::server::test
