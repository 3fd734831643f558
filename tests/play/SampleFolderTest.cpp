// A data folder written by the sample tool opens as a player would find it: signed in, past every tutorial, in
// the administration scene with a developed network and every program a player can own.
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>

#include "administration/NetAdministrationControls.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "programs/NetProgramManager.h"
#include "programs/NetProgramType.h"
#include "programs/PlayersProgramRecord.h"
#include "support/GameTest.h"

namespace zq::test {
namespace {

class SampleFolderTest : public GameTest {};

TEST_F(SampleFolderTest, TheSampleToolsFolderOpensInTheAdministrationScene) {
    const std::string command = std::string("'") + ZQ_SAMPLE_TOOL + "' '" + dataDir + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    startGame();
    ASSERT_TRUE(waitForScene("MAIN_SCENE_administration", 60));
    ASSERT_TRUE(
        waitUntil([] { return NetAdministrationControls::instance && NetAdministrationControls::instance->netReady; },
                  "the network's load"));
    std::set<NetNodeType> types;
    for (auto& n : NetNodeManager::allNodes)
        if (n) types.insert(n->nodeType());
    EXPECT_GE(types.size(), 12u);
    EXPECT_GT(NetNodeManager::allNodes.size(), 15u);

    // Every program of the stock, developed and with copies compiled.
    const NetProgramType owned[] = {
        NetProgramType::Vir_IonCannon,    NetProgramType::Vir_Shuriken, NetProgramType::Vir_Worms,
        NetProgramType::Vir_Blaster,      NetProgramType::Vir_Shock,    NetProgramType::DVir_DataLeech,
        NetProgramType::Vir_BatteringRam, NetProgramType::Vir_Maniac,   NetProgramType::Vir_IceWall,
        NetProgramType::Vir_Protector,    NetProgramType::SVir_Access,  NetProgramType::SVir_Portal,
        NetProgramType::SVir_Wraith,      NetProgramType::Vir_Kraken,   NetProgramType::AI_Offensive,
        NetProgramType::AI_Defensive,     NetProgramType::AI_Stealth};
    for (NetProgramType type : owned) {
        SCOPED_TRACE(static_cast<int>(type));
        auto record = NetProgramManager::GetProgramRecord(type);
        ASSERT_TRUE(record);
        EXPECT_GE(record->level(), 1);
        EXPECT_GE(record->numberCompiled(), 1);
    }
}

} // namespace
} // namespace zq::test
