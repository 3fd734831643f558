// The missions table, which missions this client supports, and the states that the player's logs give them.
#include <gtest/gtest.h>

#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/state/PlayerLevelSystem.h"
#include "platform/scene/Engine.h"
#include "platform/storage/LocalisationStore.h"
#include "programs/NetProgramManager.h"
#include "support/CoreFixture.h"
#include "support/ExpectedErrors.h"
#include "world/MissionManager.h"
#include "world/MissionSettings.h"

namespace zq::test {
namespace {

// c1 ends an id inside a prerequisite group, c2 stands between the groups.
constexpr char c1 = '\x01', c2 = '\x02';

// The defaults describe a mission with nothing in its way: no prerequisites, no reputation needed,
// no delay, and a faction the fixture knows. Tests set fields by name, which C++ accepts only in
// the order of declaration, so moving a field here can break them.
struct MissionRow {
    int id = 10;
    std::string type = "";
    std::string prerequisites = "";
    int reputation = 0;
    int showDelay = 0;
    int messageBoxTime = 0;
    std::string faction = "ergo";
};

// One record of the table: 29 fields, the ones a test does not name left at 0.
std::string record(const MissionRow& m) {
    // Each field is then overwritten by its index, so the indexes below must agree with the
    // columns that MissionManager::Init reads.
    std::vector<std::string> f(29, "0");
    f[0] = std::to_string(m.id);
    f[4] = m.type;
    f[9] = m.prerequisites;
    f[11] = std::to_string(m.reputation);
    f[12] = "0";
    f[20] = std::to_string(m.messageBoxTime);
    f[21] = f[22] = f[23] = "";
    f[27] = std::to_string(m.showDelay);
    f[28] = m.faction;
    std::string r;
    for (size_t i = 0; i < f.size(); ++i)
        r += (i ? "," : "") + f[i];
    return r;
}

std::string prerequisites(const std::vector<int>& completed, const std::vector<int>& notCompleted = {},
                          const std::vector<int>& programs = {}, const std::vector<int>& closed = {}) {
    std::string out;
    for (const auto* group : {&completed, &notCompleted, &programs, &closed}) {
        // The separator depends on the group and not just on the text so far: prerequisites({},
        // {1}) must give c2 "1" c1 c2 c2. Otherwise an empty first group would vanish and mission
        // 1 would be read as one to complete.
        if (!out.empty() || group != &completed) out += c2;
        for (int id : *group)
            out += std::to_string(id) + c1;
    }
    return out;
}

// A log record: the mission closed (1 completed, 2 declined) `secondsAgo` before the test's clock.
std::string logRecord(int missionId, int state, const std::string& closedAt) {
    return "1," + std::to_string(missionId) + ",0,0," + std::to_string(state) + "," + closedAt + ",0,";
}

// Tests load a table with logs, then ask for the state of one mission or for the whole offer. The
// reputation of 100 and the empty program list are a base from which a single rule can be made to
// fail.
class MissionsTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        enterScene(SceneType::World);
        auto& settings = Engine::createObject("Missions").addComponent<MissionSettings>();
        // Written with a capital while the rows say "ergo": factions are matched without regard to
        // case.
        settings.iconsByFaction.push_back({"Ergo", nullptr});
        PlayerInfo::setPlayerId(7);
        PlayerInfo::maxReputation = 100;
        NetProgramManager::ClearProgramRecords();
        // Level 1 from 0 experience, level 2 from 100.
        Persistence::SaveLevelSystemTable("1,1,0,10;2,2,100,20;");
        PlayerLevelSystem::ForceReinit();
    }
    void load(const std::vector<MissionRow>& rows, const std::string& logs) {
        std::string table;
        for (const auto& r : rows)
            table += record(r) + ";";
        MissionManager::Init(table);
        MissionManager::ManualReinitMissionLogs(logs);
    }
    // Evaluates on every call, so a moved clock or a new program record counts at once. It also
    // searches the unsupported missions and gives Unknown for an id the table lacks.
    static MissionState state(int id) {
        MissionManager::EvaluateMissionStates();
        for (const auto& m : MissionManager::allMissionsIncludingUnsupported())
            if (m->missionId == id) return m->missionState;
        return MissionState::Unknown;
    }
    static std::vector<int> available() {
        std::vector<int> ids;
        for (const auto& m : MissionManager::GetCurrentlyAvailableMissions())
            ids.push_back(m->missionId);
        return ids;
    }
};

TEST_F(MissionsTest, OnlyKnownObjectivesAndModifiersAreSupported) {
    struct Case {
        std::string type;
        bool supported;
    };
    // A type is a comma-separated list of objectives, then an optional '.' with a modifier, in
    // upper or lower case. A wholly empty type is supported, but an empty entry between two commas
    // is not, and one unknown part rejects the whole type.
    const Case cases[] = {
        {"", true},
        {"s_download_core,capture_all.t1p", true},
        {"S_Loot_Resources.T3", true},
        {"standard.t4", false},
        {"standard.x", false},
        {"download_core,,capture_all", false},
        {"hack_everything", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MissionManager::MissionTypeSupported(c.type), c.supported) << c.type;

    // Missions 2 and 3 are hidden from GetMission but stay in the full list, so another mission
    // can still name them as a prerequisite.
    load({{.id = 1}, {.id = 2, .type = "standard.x"}, {.id = 3, .faction = "strangers"}}, "");
    EXPECT_NE(MissionManager::GetMission(1), nullptr);
    EXPECT_EQ(MissionManager::GetMission(2), nullptr) << "an unknown modifier";
    EXPECT_EQ(MissionManager::GetMission(3), nullptr) << "a faction the scene does not show";
    EXPECT_EQ(MissionManager::allMissionsIncludingUnsupported().size(), 3u) << "prerequisites still resolve";
}

TEST_F(MissionsTest, AScenesFactionsDecideWhichStoredMissionsAreOffered) {
    Persistence::SaveMissions(3, record({.id = 1}) + ";");
    enterScene(SceneType::Administration);
    MissionManager::ForceReinit("");
    EXPECT_EQ(MissionManager::GetMission(1), nullptr) << "no faction is known without the scene's settings";
    EXPECT_TRUE(MissionManager::initedWithUnknownCharactersInfo);
    // The settings come with their list filled, as a scene sets them; being made, they read the table again.
    SceneObject& o = Engine::createObject("Missions");
    // The object is inactive while the list is filled; on an active one the settings would read
    // the table before any faction is in the list.
    o.setActive(false);
    o.addComponent<MissionSettings>().iconsByFaction.push_back({"ERGO", nullptr});
    o.setActive(true);
    EXPECT_NE(MissionManager::GetMission(1), nullptr);
}

TEST_F(MissionsTest, PrerequisiteGroupsAreRead) {
    // The second group is empty, the last id has no c1 after it and the fourth group is missing
    // altogether; all of this must be accepted. Starting from a std::string makes + join text
    // rather than move a pointer.
    load({{.id = 1, .prerequisites = std::string("3") + c1 + "4" + c1 + c2 + c2 + "5"}}, "");
    auto m = MissionManager::GetMission(1);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->missionPrerequisities, (std::vector<int>{3, 4}));
    EXPECT_TRUE(m->negativeMissionPrerequisities.empty());
    EXPECT_EQ(m->programPrerequisities, (std::vector<int>{5}));
    EXPECT_TRUE(m->closedMissionsPrerequisities.empty());
}

TEST_F(MissionsTest, ChatLinesCarryTheirTriggerDelayAndSpeaker) {
    // The language and the terms may already be in the static store, so they are added only when
    // missing.
    if (LocalisationStore::languageIndex("en") < 0) LocalisationStore::setCurrentLanguage("English", "en");
    int en = LocalisationStore::languageIndex("en");
    for (const char* t : {"mission_1_chatMessage", "mission_1_character"})
        if (!LocalisationStore::hasTerm(t)) LocalisationStore::addTerm(t);
    LocalisationStore::setTranslation("mission_1_character", en, "Ergo");
    // Messages are split at ';'. "{5}" sets the delay, "{B}" the trigger and "<Vex>" the speaker,
    // who is otherwise the text of mission_1_character. The empty piece between ";;" is skipped,
    // so four pieces give three lines, and a '<' that is never closed stays in the text.
    LocalisationStore::setTranslation("mission_1_chatMessage", en,
                                      "{5}Beams burn firewalls.;{B}<Vex>Now it counts.;;<no closing bracket");
    load({{.id = 1}}, "");
    auto lines = MissionManager::GetMission(1)->GetParsedChatMessages();
    ASSERT_EQ(lines.size(), 3u);
    using Trigger = MissionPopupMessageTrigger;
    auto is = [](const auto& q, Trigger t, int delay, const std::string& speaker, const std::string& line) {
        return q.item1 == t && q.item2 == delay && q.item3 == speaker && q.item4 == line;
    };
    EXPECT_TRUE(is(lines[0], Trigger::Delay, 5, "Ergo", "Beams burn firewalls."));
    EXPECT_TRUE(is(lines[1], Trigger::BrutePhaseStarted, 0, "Vex", "Now it counts."));
    EXPECT_TRUE(is(lines[2], Trigger::Delay, 0, "Ergo", "<no closing bracket"));
}

TEST_F(MissionsTest, StatesFollowLogsPrerequisitesThresholdsAndDelays) {
    // The clock stands at 2027-01-01 00:00:00.
    load({{.id = 1},
          {.id = 2, .prerequisites = prerequisites({1}), .showDelay = 60},
          {.id = 3, .prerequisites = prerequisites({4})},
          {.id = 4},
          {.id = 5, .prerequisites = prerequisites({}, {}, {}, {4}), .showDelay = 5},
          {.id = 6, .prerequisites = prerequisites({}, {1})},
          {.id = 7, .reputation = 500}},
         logRecord(1, 1, "2026-12-31 23:59:50") + ";" + logRecord(4, 2, "2026-12-31 23:00:00"));
    // Reachable means that a mission can still open, here with time or reputation; Unreachable
    // that a closed mission has settled it. Mission 4 was declined, which fails 3, as that needs
    // it completed, but satisfies 5, which only needs it closed.
    EXPECT_EQ(state(1), MissionState::Completed);
    EXPECT_EQ(state(2), MissionState::Reachable) << "its prerequisite closed 10 s ago, the delay is 60 s";
    EXPECT_EQ(state(3), MissionState::Unreachable) << "its prerequisite was declined";
    EXPECT_EQ(state(4), MissionState::Declined);
    EXPECT_EQ(state(5), MissionState::Opened) << "a declined mission counts as closed";
    EXPECT_EQ(state(6), MissionState::Unreachable) << "a completed negative prerequisite";
    EXPECT_EQ(state(7), MissionState::Reachable) << "too little reputation";
    EXPECT_EQ(available(), (std::vector<int>{5}));

    // 10 s + 50 s is exactly the delay of 60 s, so the limit itself already opens the mission.
    pump(50);
    EXPECT_EQ(available(), (std::vector<int>{2, 5})) << "60 s after its prerequisite closed";
}

TEST_F(MissionsTest, AProgramPrerequisiteNeedsTheProgramAboveLevelZeroDuringAnEvolution) {
    // Server id 3 is the Beam Cannon.
    load({{.id = 1, .prerequisites = prerequisites({}, {}, {3})}}, "");
    EXPECT_EQ(state(1), MissionState::Reachable) << "not owned";
    // A table with two levels of the Beam Cannon, which the records below need.
    Persistence::SaveProgramTypes(
        1, "3,a,b,c,d,e,f,@0,3,1,1,1,1,1,1,1,1,1,1,1,0,0,0,0,1;0,3,2,1,1,1,1,1,1,1,1,1,1,0,0,0,0,1");
    // Records: id, -, type id, stored level, compiled copies, the evolution countdown negated.
    auto record = [](const std::string& text) {
        // The texts below all carry record id 1, and each takes the place of the one before: the
        // mission goes from Opened back to Reachable.
        NetProgramManager::AddProgramRecord(NetProgramType::Vir_IonCannon, &text);
    };
    record("1,0,3,1,0,0");
    EXPECT_EQ(state(1), MissionState::Opened);
    // With -30 the evolution still has 30 s to run. Stored level 1 then does not satisfy the
    // prerequisite, while stored level 2 does.
    record("1,0,3,1,0,-30");
    EXPECT_EQ(state(1), MissionState::Reachable) << "evolving from level 1";
    record("1,0,3,2,0,-30");
    EXPECT_EQ(state(1), MissionState::Opened);
}

TEST_F(MissionsTest, ALoopOfClosedMissionPrerequisitesOffersNothing) {
    load({{.id = 1, .prerequisites = prerequisites({}, {}, {}, {2})},
          {.id = 2, .prerequisites = prerequisites({}, {}, {}, {1})},
          {.id = 3}},
         "");
    // Must be alive before available() runs, since an error logged without it fails the test.
    // Mission 3 is outside the loop and has no prerequisites, yet it is not offered either.
    ExpectError loop("MISSION DEPENDENCIES CONTAIN SOME LOOP");
    EXPECT_TRUE(available().empty());
}

TEST_F(MissionsTest, LogsAreAskedForOnceAndAFailedRequestIsAskedAgain) {
    load({{.id = 1}}, "");
    MissionManager::InvalidateMissionLogs();
    size_t before = sentCount();
    // Reading the logs is what starts the request: the first call sends it and returns an empty
    // list at once, the second finds it under way.
    EXPECT_TRUE(MissionManager::missionLogs().empty());
    EXPECT_TRUE(MissionManager::missionLogs().empty());
    ASSERT_EQ(sentCount(), before + 1) << "one request while one is under way";
    EXPECT_NE(request(before).url.find("player_missions_get_log&id=7"), std::string::npos) << request(before).url;
    EXPECT_TRUE(available().empty()) << "nothing is offered until the logs are in";

    // An error that reaches the caller (the fatal kinds take the game back to the start scene instead).
    reply(before, 500, "InvalidTargetException");
    pump();
    EXPECT_FALSE(MissionManager::missionLogsReady());
    // If this flag stayed set after a failure, no later use would ask again.
    EXPECT_FALSE(MissionManager::missionLogsCurrentlyRefreshing());
    MissionManager::missionLogs();
    ASSERT_EQ(sentCount(), before + 2) << "the next use asks again";
    reply(before + 1, 200, logRecord(1, 1, "2026-12-31 12:00:00"));
    pump();
    EXPECT_TRUE(MissionManager::missionLogsReady());
    EXPECT_EQ(state(1), MissionState::Completed);
}

TEST_F(MissionsTest, TutorialScenesOfferTheTrainingMissionWithoutLogs) {
    load({{.id = 1}, {.id = 2}}, "");
    MissionManager::InvalidateMissionLogs();
    enterScene(SceneType::Tutorial_C);
    auto& settings = Engine::createObject("Missions").addComponent<MissionSettings>();
    settings.iconsByFaction.push_back({"Ergo", nullptr});
    // Runs before the count is taken, so that only a request caused by available() could change
    // it.
    pump();
    size_t before = sentCount();
    EXPECT_EQ(available(), (std::vector<int>{1}));
    EXPECT_EQ(sentCount(), before);
}

TEST_F(MissionsTest, ACompletedMissionIsInTheNewsForAWeekAfterItsDelay) {
    if (LocalisationStore::languageIndex("en") < 0) LocalisationStore::setCurrentLanguage("English", "en");
    LocalisationStore::addTerm("mission_1_messageBoxMessage");
    LocalisationStore::setTranslation("mission_1_messageBoxMessage", LocalisationStore::languageIndex("en"),
                                      "A practice network fell.");
    // Closed 1800 s before the clock with a delay of 3600 s, so the news is due after 1800 s more.
    // It then stays for 7 * 24 * 3600 = 604800 s with both ends included, that is from 3600 to
    // 608400 s after the completion.
    load({{.id = 1, .messageBoxTime = 3600}}, logRecord(1, 1, "2026-12-31 23:30:00"));
    auto news = [] { return MissionManager::GetMissionsWithCurrentlyActiveWorldNews().size(); };
    EXPECT_EQ(news(), 0u) << "half an hour after its completion";
    pump(1800);
    EXPECT_EQ(news(), 1u);
    pump(7 * 24 * 3600);
    EXPECT_EQ(news(), 1u) << "the last second of the week";
    pump(1);
    EXPECT_EQ(news(), 0u);
}

} // namespace
} // namespace zq::test
