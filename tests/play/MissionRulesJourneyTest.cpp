// A mission with an objective to be met unseen ends at the first attack program, and that program is neither
// installed nor taken from the player's stock.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "FightJourney.h"
#include "core/state/Persistence.h"
#include "fight/NetFightControls.h"
#include "fight/Ngui_Fight_VirusesInventory.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "programs/NetProgramManager.h"
#include "programs/PlayersProgramRecord.h"
#include "server/Server.h"
#include "support/GameTest.h"

namespace zq::test {
namespace {

namespace fs = std::filesystem;
using F = NetFightControls;

// The fixture builds a patched copy of the game's files, counts a program's copies and drives the
// fight. The test starts the game once with those files to create an account, restarts it to sign
// in, then loads mission 11 and compares stock and installed programs around a single tap.
class MissionRulesJourneyTest : public GameTest {
protected:
    // The game's own files with mission 11 ("download the Core unseen") open to attack programs: not stealth-only,
    // and with ion cannons among the programs it hands out.
    std::string assetsWithAnOpenStealthMission() {
        const fs::path assets = fs::path(server::defaultTablesDir()).parent_path();
        const fs::path copy = fs::path(dataDir) / "assets";
        fs::create_directories(copy);
        // Everything but the tables is linked. The tables need a real copy, because writing 11.tsv
        // through a link would change the game's own file.
        for (const auto& entry : fs::directory_iterator(assets))
            if (entry.path().filename() != "tables")
                fs::create_directory_symlink(entry.path(), copy / entry.path().filename());
        fs::copy(assets / "tables", copy / "tables", fs::copy_options::recursive);
        const fs::path mission = copy / "tables" / "missions" / "11.tsv";
        std::ifstream in(mission);
        std::ostringstream out;
        std::string line;
        while (std::getline(in, line)) {
            // The whole line has to match, so a modifiers line with other content passes through
            // unchanged.
            if (line == "modifiers\tst2") line = "modifiers\tt2";
            if (line.rfind("programs\t", 0) == 0) line += " 3,4,1";
            out << line << '\n';
        }
        // The same path is opened for writing next, which empties the file. By now its whole text
        // is held in `out`.
        in.close();
        std::ofstream(mission) << out.str();
        return copy.string();
    }
    // A type without a record counts as 0, the same as an empty stock.
    static int copies(NetProgramType type) {
        auto r = NetProgramManager::GetProgramRecord(type);
        return r ? r->numberCompiled() : 0;
    }
    FightJourney fight{*this};
};

TEST_F(MissionRulesJourneyTest, TheFirstAttackProgramEndsAnUnseenMissionAndIsNotInstalled) {
    GameOptions options;
    options.args = {"--assets-dir", assetsWithAnOpenStealthMission()};
    startGame(options);
    auto sample = server().createSampleAccount();
    Persistence::SavePlayerId(static_cast<int>(sample.id));
    Persistence::SavePlayerPass(sample.password);
    restartGame();
    ASSERT_TRUE(waitForAdministration());

    F::LoadFight(F::FightMode::Mission, 11);
    ASSERT_TRUE(waitUntil([] { return F::instance && F::instance->sceneReady; }, "the mission's network", 60));
    FightJourney::nameCountries();
    wait(2);
    // These two checks prove that the patched table was read: attack programs are allowed, yet an
    // unseen objective remains.
    ASSERT_FALSE(F::stealthOnlyMission());
    ASSERT_FALSE(F::instance->missionStealthObjectives.empty());
    NetNode* connection = nullptr;
    // The loop does not stop at a match, so with several attacker nodes the last one is used.
    for (auto& n : NetNodeManager::allNodes)
        if (n && n->fightCtrl->affiliation == FightAffiliation::Attacker) connection = n.get();
    ASSERT_TRUE(connection && fight.select(*connection));
    Ngui_Fight_VirusesInventoryItem* attack = FightJourney::item(NetProgramCategory::NetVirus);
    ASSERT_TRUE(attack) << "the strip offers an attack program";
    const NetProgramType type = attack->programType;
    const int before = copies(type);
    const size_t programsBefore = connection->fightCtrl->installedPrograms.size();

    fight.tapItem(*attack);
    ASSERT_TRUE(waitUntil([] { return F::fightPhase() == NetFightPhase::Ended; }, "the mission's end"));
    // An install or a stock deduction that came late would show up within this second.
    wait(1);
    EXPECT_EQ(connection->fightCtrl->installedPrograms.size(), programsBefore) << "nothing installed after the end";
    EXPECT_EQ(copies(type), before) << "no copy left the stock after the report was made";
}

} // namespace
} // namespace zq::test
