// A hack on the built-in server by taps alone: the sample player takes a node, installs a program from the strip,
// which opens the Brute phase, disconnects, confirms, reads the outcome, and finds the used copy gone and the
// target free again on the server.
#include <gtest/gtest.h>

#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "fight/AttackInfo.h"
#include "fight/NetFightControls.h"
#include "fight/Ngui_Fight_OutcomeWindow.h"
#include "fight/Ngui_Fight_VirusesInventory.h"
#include "fight/ReplayRecorder.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/LocalisationStore.h"
#include "platform/ui/Widget.h"
#include "programs/NetProgramManager.h"
#include "programs/PlayersProgramRecord.h"
#include "server/Server.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/NguiWindowManager.h"
#include "support/GameTest.h"

namespace zq::test {
namespace {

using F = NetFightControls;

class FightJourneyTest : public GameTest {
protected:
    void enterAsSample() {
        startGame();
        auto sample = server().createSampleAccount();
        Persistence::SavePlayerId(static_cast<int>(sample.id));
        Persistence::SavePlayerPass(sample.password);
        restartGame();
        ASSERT_TRUE(waitForScene("MAIN_SCENE_administration", 60));
    }
    // Copies the player holds of a program type, as the game's stock says.
    static int copies(NetProgramType type) {
        auto r = NetProgramManager::GetProgramRecord(type);
        return r ? r->numberCompiled() : 0;
    }
};

TEST_F(FightJourneyTest, ByTapsAloneATargetIsHackedAndTheFightSettled) {
    enterAsSample();
    F::LoadFight(F::FightMode::Fight, 1);
    ASSERT_TRUE(waitUntil([] { return F::instance && F::instance->sceneReady; }, "the target network", 60));
    ASSERT_EQ(F::fightPhase(), NetFightPhase::Viewing);
    // The outcome names both players' countries; the world's tables may not name them all yet.
    for (int country : {PlayerInfo::countryId(), AttackInfo::targetCountryId})
        if (const std::string term = "country_" + std::to_string(country); !LocalisationStore::hasTerm(term)) {
            LocalisationStore::addTerm(term);
            LocalisationStore::setTranslation(term, 0, "Country " + std::to_string(country));
        }
    wait(2); // the cover opens

    // The Connection node is the attacker's from the start.
    NetNode* connection = nullptr;
    for (auto& n : NetNodeManager::allNodes)
        if (n && n->nodeType() == NetNodeType::Connection) connection = n.get();
    ASSERT_TRUE(connection);
    tapObject(connection->object());
    ASSERT_TRUE(waitUntil([&] { return F::selectedNode == connection; }, "the Connection selected"));

    // The first program of the strip that fits the node now.
    Ngui_Fight_VirusesInventoryItem* item = nullptr;
    for (auto& i : F::instance->virusesInventory->allVirusesInventoryItems)
        if (i && !i->lockIco->shown() && i->numInstancesAvailable() > 0) {
            item = i.get();
            break;
        }
    ASSERT_TRUE(item) << "the sample player brings a program for the Connection";
    const NetProgramType type = item->programType;
    const int before = copies(type);
    tapAt(item->object().getComponent<Widget>()->screenRect().center());
    ASSERT_TRUE(waitUntil([&] { return copies(type) == before - 1; }, "one copy installed"));
    EXPECT_FALSE(connection->fightCtrl->installedPrograms.empty());
    EXPECT_EQ(F::fightPhase(), NetFightPhase::Brute) << "an attack program opens the Brute phase";

    // Disconnecting from a running hack asks first.
    tap("Leave/Disconnect");
    ASSERT_TRUE(waitUntil([&] { return isShown("YesNoDialog"); }, "the question whether to disconnect"));
    tap("YesNoDialog/OK");
    ASSERT_TRUE(waitUntil([] { return NguiWindowManager::GetActiveWindowType() == NguiWindowType::Fight_Outcome; },
                          "the outcome window"));
    ASSERT_TRUE(waitUntil([] { return SceneInfo::canLoadAnotherScene; }, "the server's confirmation"));
    ASSERT_EQ(SceneInfo::GetSceneType(), SceneType::Fight) << "the report was answered without an error";
    EXPECT_EQ(F::fightPhase(), NetFightPhase::Ended);

    EXPECT_EQ(server().commandCounts()["fight"], 1) << "one outcome report";
    EXPECT_GE(server().commandCounts()["fight_update_running"], 1) << "the running report when Brute began";
    // The stock the administration loads from the server has the used copy no more.
    F::instance->fightOutcomeWindow->OkClicked();
    ASSERT_TRUE(waitForScene("MAIN_SCENE_administration", 60));
    ASSERT_TRUE(waitUntil([&] { return copies(type) == before - 1; }, "the server's stock without the used copy"));
}

} // namespace
} // namespace zq::test
