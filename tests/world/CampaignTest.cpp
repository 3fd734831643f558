// The campaign of the built-in missions table as the game evaluates it: every mission is offered, each opens after
// the one before it and its delay, and a choice between factions closes the other's road.
#include <gtest/gtest.h>

#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/state/PlayerLevelSystem.h"
#include "platform/scene/Engine.h"
#include "programs/NetProgramManager.h"
#include "server/Server.h"
#include "server/tables/GameTables.h"
#include "support/CoreFixture.h"
#include "world/MissionManager.h"
#include "world/MissionSettings.h"

namespace zq::test {
namespace {

// Each test describes a player with player() and closed(), then reads the offer with available().
// The manager and the player's state are static, so SetUp loads the tables anew and player()
// replaces the whole log instead of adding to it.
class CampaignTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        enterScene(SceneType::World);
        // The settings and their factions must exist before MissionManager::Init, because a
        // mission whose faction is missing from iconsByFaction is not offered.
        auto& settings = Engine::createObject("Missions").addComponent<MissionSettings>();
        for (const char* faction : {"ergo", "syndicate", "collective", "corporate"})
            settings.iconsByFaction.push_back({faction, nullptr});
        const auto tables = server::GameTables::load(server::defaultTablesDir());
        Persistence::SaveLevelSystemTable(tables->levelsText().text);
        PlayerLevelSystem::ForceReinit();
        MissionManager::Init(tables->missionsText().text);
        PlayerInfo::setPlayerId(7);
        // The player starts without programs, which the last expectation about mission 17 relies
        // on.
        NetProgramManager::ClearProgramRecords();
    }
    // A player of that experience, best reputation and Core level, with these logs.
    static void player(int experience, int reputation, int coreLevel, const std::string& logs) {
        PlayerInfo::setExperience(experience);
        PlayerInfo::maxReputation = reputation;
        PlayerInfo::coreLevelForMissionAvailabilityEvaluation = coreLevel;
        MissionManager::ManualReinitMissionLogs(logs);
    }
    // Closed long ago (1 completed, 2 declined); the clock stands at 2027-01-01 00:00:00.
    static std::string closed(std::initializer_list<int> ids, int state = 1,
                              const std::string& at = "2026-12-01 00:00:00") {
        std::string text;
        // closed({5}, 2) gives "1,5,0,0,2,2026-12-01 00:00:00,0,;". The ';' that ends each record
        // lets the results of several calls be joined with +.
        for (int id : ids)
            text += "1," + std::to_string(id) + ",0,0," + std::to_string(state) + "," + at + ",0,;";
        return text;
    }
    static std::vector<int> available() {
        std::vector<int> ids;
        for (const auto& m : MissionManager::GetCurrentlyAvailableMissions())
            ids.push_back(m->missionId);
        return ids;
    }
};

TEST_F(CampaignTest, EveryMissionIsOfferedAndEachOpensAfterTheOneBeforeAndItsDelay) {
    EXPECT_EQ(MissionManager::missions().size(), MissionManager::allMissionsIncludingUnsupported().size())
        << "every faction and rule of the table is known here";
    player(0, 0, 1, closed({1}));
    EXPECT_EQ(available(), (std::vector<int>{2})) << "a player fresh from the tutorials";
    // Mission 2 closed 30 s before the clock, so a delay of one minute has 30 s left, which
    // pump(30) then uses up exactly.
    player(0, 0, 1, closed({1}) + closed({2}, 1, "2026-12-31 23:59:30"));
    EXPECT_EQ(available(), (std::vector<int>{})) << "won 30 s ago; its successor waits a minute";
    pump(30);
    EXPECT_EQ(available(), (std::vector<int>{3}));
    player(120, 20, 1, closed({1, 2, 3}));
    EXPECT_EQ(available(), (std::vector<int>{4})) << "level 2 reached";
}

TEST_F(CampaignTest, TakingVexsOfferClosesTheCollectivesRoadAndDecliningItOpensIt) {
    // These stay the same in every call below, so only the logs decide which missions open.
    const int veteran = 200000, reputation = 5000, core = 12;
    player(veteran, reputation, core, closed({1, 2, 3, 4}));
    EXPECT_EQ(available(), (std::vector<int>{5})) << "the offer, and nothing before it is decided";
    player(veteran, reputation, core, closed({1, 2, 3, 4}) + closed({5}, 2));
    EXPECT_EQ(available(), (std::vector<int>{6})) << "declined: the collective calls";
    player(veteran, reputation, core, closed({1, 2, 3, 4, 5}));
    EXPECT_EQ(available(), (std::vector<int>{7})) << "taken: the syndicate's next job";
    // Brings the states stored in the missions up to date before they are read directly.
    // Unreachable, unlike Reachable, means that the logs have settled it and waiting will not
    // help.
    MissionManager::EvaluateMissionStates();
    EXPECT_EQ(MissionManager::GetMission(6)->missionState, MissionState::Unreachable);
    EXPECT_EQ(MissionManager::GetMission(8)->missionState, MissionState::Unreachable);

    // The syndicate's road played on, with 6 and 8 never closed. Mission 13 opens all the same, so
    // it does not need both roads completed.
    player(veteran, reputation, core, closed({1, 2, 3, 4, 5, 7, 9, 10, 12, 14, 15, 18, 19}));
    EXPECT_EQ(available(), (std::vector<int>{13}))
        << "the other road closed, what waits for both sides opens; 17 waits for a Blaster of the player's own";
}

} // namespace
} // namespace zq::test
