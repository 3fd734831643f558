// The sample player's programs by taps alone: compiling (also by holding), cancelling, deleting and finishing in
// the compiler window; developing, evolving and finishing in the evolver; reviving a lost AI program; the badges
// over the Compiler and the Evolver. After a restart everything stands as the player left it.
#include <gtest/gtest.h>
#include <map>

#include "administration/NetAdministrationControls.h"
#include "administration/Ngui_Administration_AIProgramWindow.h"
#include "administration/Ngui_Administration_NodeInfoWindow.h"
#include "administration/Ngui_Administration_ProgramUpgradeWindow.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "network/visuals/ControllableAnim.h"
#include "network/visuals/NetNodeSimpleAnimController.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/text/Unicode.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widget.h"
#include "programs/NetProgramManager.h"
#include "programs/NetProgramSettings.h"
#include "programs/PlayersProgramRecord.h"
#include "programs/ai/AIFightAvatar.h"
#include "server/Server.h"
#include "server/Store.h"
#include "server/tables/Catalog.h"
#include "shell/ui/NguiWindowManager.h"
#include "shell/ui/NguiWindowType.h"
#include "support/GameTest.h"

#include <SQLiteCpp/Statement.h>
#include <filesystem>

namespace zq::test {
namespace {

using T = NetProgramType;

// What the player holds of their programs and purse.
struct Holding {
    int bitcoins = 0, credits = 0;
    std::map<int, std::tuple<int, int>> programs; // type: stored level, compiled copies
    // Compares member by member, so a program type missing on one side counts as a difference just
    // as a changed number does.
    bool operator==(const Holding&) const = default;
};

// Copies plain numbers out of the live records, so a snapshot taken before a restart can still be
// compared with one taken after it.
Holding holding() {
    Holding h;
    h.bitcoins = PlayerInfo::currency_bitcoins();
    h.credits = PlayerInfo::currency_credits();
    // The stored level already includes an evolution in progress, unlike GetProgramLevel, which
    // stays one lower until it ends. A snapshot therefore shows whether a started evolution was
    // kept.
    for (const auto& [type, record] : NetProgramManager::GetAllProgramRecords())
        h.programs[static_cast<int>(type)] = {record->levelRaw(), record->numberCompiled()};
    return h;
}

// Used in failure messages, where it shows which program or currency differs.
std::string describe(const Holding& h) {
    std::string out = "bc " + std::to_string(h.bitcoins) + " credits " + std::to_string(h.credits) + "\n";
    for (const auto& [type, p] : h.programs)
        out += std::to_string(type) + ": level " + std::to_string(std::get<0>(p)) + " copies " +
               std::to_string(std::get<1>(p)) + "\n";
    return out;
}

// Copies waiting or compiling, by type.
std::map<int, int> queueTotals() {
    // A queue record adds its number of waiting copies and an active task adds one. Three waiting
    // copies of one type and a task of another give totals of 3 and 1.
    std::map<int, int> totals;
    for (const auto& record : NetProgramManager::GetCompilationQueues())
        totals[static_cast<int>(record->programType)] += record->numberToCompile();
    for (const auto& task : NetProgramManager::GetActiveCompilationTasks())
        ++totals[static_cast<int>(task->item1->programType)];
    return totals;
}

// List entries are named after the number of the program type, in the Compiler and the Evolver
// alike. Callers put the path of the list in front.
std::string item(T type) {
    return "Program" + std::to_string(static_cast<int>(type));
}

// The fixture signs in a sample player, restarts the game and reaches into the server's database.
// The tests share one pattern: act by taps, give the server time to hear of it, take a snapshot
// with holding() or queueTotals(), call comeBack() and compare. What the restarted game loads is
// then what the server had stored.
class ProgramsJourneyTest : public GameTest {
protected:
    // The first start is there to have a running server that can create the account; the restart
    // then signs in with the saved credentials. Tests that alter the account on the server repeat
    // these steps themselves, so that their change falls before comeBack().
    void enterAsSample() {
        startGame();
        auto sample = server().createSampleAccount();
        playerId = sample.id;
        Persistence::SavePlayerId(static_cast<int>(sample.id));
        Persistence::SavePlayerPass(sample.password);
        comeBack();
    }
    // Quits and starts again, as far as the administration scene with no window open.
    void comeBack() {
        // The scene can be up before its network is, so the wait for `netReady` follows the wait
        // for the scene.
        restartGame();
        ASSERT_TRUE(waitForScene("MAIN_SCENE_administration", 60));
        ASSERT_TRUE(waitUntil(
            [] { return NetAdministrationControls::instance && NetAdministrationControls::instance->netReady; },
            "the load"));
        // The rank change of the first load.
        NguiWindowManager::HideWindow();
        wait(1);
    }
    // The compile queue reaches the server a few quiet seconds after the last change.
    void letTheQueueSync() { wait(8); }
    // Fails if no question appears. Callers that finish something for credits therefore check
    // first whether the credits have already gone down.
    void yes() {
        ASSERT_TRUE(waitUntil([&] { return isShown("YesNoDialog/OK"); }, "the question"));
        tap("YesNoDialog/OK");
        wait(0.5);
    }
    // Changes the player's stored state on the server, as a fight elsewhere would.
    void onTheServer(const std::function<void(server::Store&)>& change) {
        // Opens a second connection to the server's database file, just for this call. The running
        // game is not told of the change, so callers make it before comeBack() loads the player.
        server::Store store((std::filesystem::path(dataDir) / "local-server.sqlite").string());
        change(store);
    }
    int64_t playerId = 0;
};

TEST_F(ProgramsJourneyTest, CompilingCancellingDeletingAndFinishingStayInStepWithTheServer) {
    enterAsSample();
    // Prices are indexed from level 1, so level 1 reads entry 0. The program must be developed:
    // level 0 would turn into a huge index.
    const int shurikenPrice =
        NetProgramTypeMethods::GetProgramProperties(T::Vir_Shuriken)
            ->compilePrice[static_cast<size_t>(NetProgramManager::GetProgramLevel(T::Vir_Shuriken) - 1)];
    const int wormsPrice =
        NetProgramTypeMethods::GetProgramProperties(T::Vir_Worms)
            ->compilePrice[static_cast<size_t>(NetProgramManager::GetProgramLevel(T::Vir_Worms) - 1)];
    const int beamCopies = NetProgramManager::GetProgramRecord(T::Vir_IonCannon)->numberCompiled();
    const int coins = PlayerInfo::currency_bitcoins();

    tap("Programs");
    ASSERT_TRUE(isShown("Compiler"));
    EXPECT_TRUE(isShown("Compiler/Content/QueueEmpty")) << "the empty queue says so";
    // A tap compiles one copy, a hold of a second four more.
    tap("Compiler/Content/Programs/List/" + item(T::Vir_Shuriken));
    frames(2);
    holdAt(widget("Compiler/Content/Programs/List/" + item(T::Vir_Worms))->screenRect().center(), 1.0);
    frames(2);
    // All five copies are paid for when they are queued, not when they start to compile: one
    // Shuriken and four Worms.
    EXPECT_EQ(PlayerInfo::currency_bitcoins(), coins - shurikenPrice - 4 * wormsPrice);
    // The Shuriken was tapped first and takes the single thread, which leaves all four Worms
    // waiting in the first queue entry.
    EXPECT_EQ(NetProgramManager::GetActiveCompilationTasks().size(), 1u) << "the Compiler's one thread";
    ASSERT_TRUE(isShown("Compiler/Content/Queued0"));
    EXPECT_EQ(visibleText("Compiler/Content/Queued0/Count"), "x4");
    EXPECT_FALSE(isShown("Compiler/Content/QueueEmpty")) << "the hint gives way to what waits";

    // The last queued copy is cancelled and refunded.
    tap("Compiler/Content/Queued0/Minus");
    frames(2);
    EXPECT_EQ(NetProgramManager::GetProgramRecord(T::Vir_Worms)->numberToCompile(), 3);
    // The refund is the full price of one copy, so the balance stands as if three Worms had been
    // queued from the start.
    EXPECT_EQ(PlayerInfo::currency_bitcoins(), coins - shurikenPrice - 3 * wormsPrice);

    // One compiled Ion Cannon is marked and deleted.
    tap("Compiler/Content/CompiledPanel/Edit");
    tap("Compiler/Content/CompiledPanel/Strip/Items/Compiled1/Minus");
    // The strip already shows the reduced number while the deletion is just marked. The record is
    // checked after Save and the confirmation.
    EXPECT_EQ(visibleText("Compiler/Content/CompiledPanel/Strip/Items/Compiled1/NumInstances"),
              std::to_string(beamCopies - 1));
    tap("Compiler/Content/CompiledPanel/Save");
    yes();
    EXPECT_EQ(NetProgramManager::GetProgramRecord(T::Vir_IonCannon)->numberCompiled(), beamCopies - 1);

    // The queue comes back as it was left.
    tap("Compiler/Close");
    // Without this pause the restart could come before the queue was sent, and the comparison
    // would test an older state.
    letTheQueueSync();
    const std::map<int, int> waiting = queueTotals();
    comeBack();
    EXPECT_EQ(queueTotals(), waiting);
    tap("Programs");

    // Everything waiting is finished for credits; with nothing left, the finish is no longer offered.
    const auto finishOffered = [&] {
        // Finds the button anew on each call, so the same check works before and after the finish.
        return widget("Compiler/Content/FinishNow")->object().getComponent<Button>()->interactable();
    };
    EXPECT_TRUE(finishOffered());
    const int credits = PlayerInfo::currency_credits();
    tap("Compiler/Content/FinishNow");
    // Unchanged credits mean that the purchase is still waiting for a confirmation. If they have
    // already dropped, no question is open and yes() would fail.
    if (PlayerInfo::currency_credits() == credits) yes();
    EXPECT_LT(PlayerInfo::currency_credits(), credits);
    EXPECT_TRUE(NetProgramManager::GetCompilationQueues().empty());
    EXPECT_TRUE(NetProgramManager::GetActiveCompilationTasks().empty());
    // The button's state is read one frame later, after the window has had a chance to update it.
    frames(1);
    EXPECT_FALSE(finishOffered());
    EXPECT_NE(visibleText("Compiler/Content/FinishNow").find("--"), std::string::npos);
    EXPECT_TRUE(isShown("Compiler/Content/QueueEmpty"));
    tap("Compiler/Close");
    letTheQueueSync();

    const Holding before = holding();
    comeBack();
    EXPECT_EQ(holding(), before) << "after the restart:\n" << describe(holding()) << "before:\n" << describe(before);
}

// The server answers a compile's sync and then a purchase of B-coins made meanwhile, but the sync's reply comes
// back after the purchase's: the game goes on showing the server's balance.
// A program with fewer stats than the window's rows shows them one under another, with no empty row between.
TEST_F(ProgramsJourneyTest, TheUpgradeWindowsStatRowsCloseUp) {
    enterAsSample();
    Ngui_Administration_ProgramUpgradeWindow::programType = T::Vir_Shuriken;
    NguiWindowManager::ShowWindow(NguiWindowType::Administration_ProgramUpgrade, false);
    frames(2);
    // Holds the vertical centres of the rows that are shown, from the first to the last; hidden
    // rows are left out.
    std::vector<float> tops;
    for (int i = 0; i < 6; ++i)
        if (const std::string row = "ProgramUpgrade/Content/Stat" + std::to_string(i); isShown(row))
            tops.push_back(widget(row)->screenRect().center().y);
    // Three rows are the least that give two gaps to compare. With fewer than six shown, at least
    // one row is hidden, so there is a place where a hole could appear.
    ASSERT_GE(tops.size(), 3u);
    ASSERT_LT(tops.size(), 6u) << "the virus lacks a stat";
    // The first gap is the measure for the rest. Centres at 100, 130 and 160 pass with gaps of 30,
    // while a hole before the third row would put it near 190 and fail.
    for (size_t i = 2; i < tops.size(); ++i)
        EXPECT_NEAR(tops[i] - tops[i - 1], tops[1] - tops[0], 0.5f) << "row " << i;
}

TEST_F(ProgramsJourneyTest, BCoinsBoughtWhileACompileSyncsAreKept) {
    enterAsSample();
    // Set before the tap, so that the sync caused by this compile is the one held back.
    server().addFault({server::FaultKind::Delay, "queue_sync_new", 1, 3});
    tap("Programs");
    tap("Compiler/Content/Programs/List/" + item(T::Vir_Shuriken));
    // Once the command is counted the server has received the sync, so the purchase below reaches
    // it second.
    ASSERT_TRUE(waitUntil([&] { return server().commandCounts().count("queue_sync_new") > 0; }, "the compile's sync"));
    tap("Compiler/Close");
    tap("Bitcoins/Add");
    ASSERT_TRUE(waitUntil(
        [] { return NguiWindowManager::GetActiveWindowType() == NguiWindowType::Administration_FillStorages; },
        "the offers to fill the storage"));
    // Read after the compile was paid for, so that the check below measures the purchase alone.
    const int coins = PlayerInfo::currency_bitcoins();
    tap("FillStorages/Offer0/Buy");
    yes();
    ASSERT_GT(PlayerInfo::currency_bitcoins(), coins);
    // Gives the delayed reply time to arrive before the snapshot. If it overwrote the balance with
    // an older one, the snapshot would differ from what the restart loads.
    letTheQueueSync();
    const Holding before = holding();
    comeBack();
    EXPECT_EQ(holding(), before) << "after the restart:\n" << describe(holding()) << "before:\n" << describe(before);
}

TEST_F(ProgramsJourneyTest, TheCompileBadgeCountsDownOverTheCompiler) {
    enterAsSample();
    tap("Programs");
    tap("Compiler/Content/Programs/List/" + item(T::Vir_Maniac));
    tap("Compiler/Content/Programs/List/" + item(T::Vir_Maniac));
    tap("Compiler/Close");
    ASSERT_TRUE(waitUntil([&] { return isShown("CompilationBadgePanel"); }, "the compile badge"));
    // The text itself is not checked, just that it changes within three seconds, so the test does
    // not depend on the time format.
    const std::string first = visibleText("CompilationBadgePanel/Time");
    wait(3);
    EXPECT_NE(visibleText("CompilationBadgePanel/Time"), first) << "the badge counts down";
    // Finished, the badge goes.
    tap("Programs");
    const int credits = PlayerInfo::currency_credits();
    tap("Compiler/Content/FinishNow");
    if (PlayerInfo::currency_credits() == credits) yes();
    tap("Compiler/Close");
    frames(3);
    EXPECT_FALSE(isShown("CompilationBadgePanel"));
}

TEST_F(ProgramsJourneyTest, DevelopingEvolvingAndFinishingInTheEvolverSurviveARestart) {
    startGame();
    auto sample = server().createSampleAccount();
    playerId = sample.id;
    // The player never developed the Shuriken.
    onTheServer([&](server::Store& store) {
        // The row is removed, not set to a lower level, because developing has to create a new
        // record. Type 4 is the Shuriken in the server's table.
        SQLite::Statement q(store.db(), "DELETE FROM programs WHERE player_id = ? AND type = 4");
        q.bind(1, playerId);
        q.exec();
    });
    Persistence::SavePlayerId(static_cast<int>(sample.id));
    Persistence::SavePlayerPass(sample.password);
    comeBack();
    ASSERT_EQ(NetProgramManager::GetProgramLevel(T::Vir_Shuriken), 0);

    tap("Programs");
    tap("Compiler/EvolverTab");
    ASSERT_TRUE(isShown("Evolver"));
    EXPECT_EQ(visibleText("Evolver/Content/" + item(T::Vir_Shuriken) + "/ProgramLevel/Level"), "-");
    tap("Evolver/Content/" + item(T::Vir_Shuriken));
    ASSERT_TRUE(isShown("ProgramUpgrade"));
    EXPECT_EQ(visibleText("ProgramUpgrade/Content/Buttons/Evolve"),
              Unicode::toUpper(ML::Text("evolveProgram_develop")));
    tap("ProgramUpgrade/Content/Buttons/Evolve");
    ASSERT_TRUE(isShown("Evolver")) << "every action leads back to the evolver";
    auto shuriken = NetProgramManager::GetProgramRecord(T::Vir_Shuriken);
    ASSERT_TRUE(shuriken);
    EXPECT_TRUE(shuriken->evolvementInProgress());
    // The new record has a negative id until the server has answered. Waiting for it makes sure
    // that the development is stored before the restart.
    ASSERT_TRUE(waitUntil([&] { return shuriken->serverId >= 0; }, "the new record's id"));

    // The badge over the Evolver counts the development down.
    tap("Evolver/Close");
    ASSERT_TRUE(waitUntil([&] { return isShown("EvolvementBadgePanel"); }, "the evolution badge"));
    // Taken before the wait and the restart, as the base for the two limits below.
    const float left = shuriken->evolveTime();
    wait(2);
    const Holding before = holding();
    comeBack();
    auto again = NetProgramManager::GetProgramRecord(T::Vir_Shuriken);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->evolvementInProgress()) << "the development runs on";
    // The server's clock went on through the restart too.
    EXPECT_LT(again->evolveTime(), left - 2 + 1);
    EXPECT_GT(again->evolveTime(), left - 12);
    EXPECT_EQ(holding(), before) << describe(holding());
    EXPECT_TRUE(waitUntil([&] { return isShown("EvolvementBadgePanel"); }, "the badge after the restart"));

    // Finished for credits; the development is done here and on the server.
    tap("Programs");
    tap("Compiler/EvolverTab");
    const int credits = PlayerInfo::currency_credits();
    tap("Evolver/Content/Progress/Finish");
    if (PlayerInfo::currency_credits() == credits) yes();
    EXPECT_LT(PlayerInfo::currency_credits(), credits);
    EXPECT_EQ(NetProgramManager::GetProgramLevel(T::Vir_Shuriken), 1);
    frames(3);
    EXPECT_FALSE(isShown("EvolvementBadgePanel")) << "no evolution, no badge";
    // Lets the finish reach the server before the next evolution of the same record begins.
    wait(2);

    // Evolving it further is an upgrade of the same record.
    tap("Programs");
    tap("Compiler/EvolverTab");
    tap("Evolver/Content/" + item(T::Vir_Shuriken));
    tap("ProgramUpgrade/Content/Buttons/Evolve");
    // The stored level rises as soon as the evolution starts, while the usable level stays at 1
    // until it ends.
    EXPECT_EQ(NetProgramManager::GetProgramRecord(T::Vir_Shuriken)->levelRaw(), 2);
    EXPECT_EQ(NetProgramManager::GetProgramLevel(T::Vir_Shuriken), 1) << "one lower while it evolves";
    wait(2);
    const Holding evolving = holding();
    comeBack();
    EXPECT_EQ(holding(), evolving) << describe(holding());
    EXPECT_TRUE(NetProgramManager::GetProgramRecord(T::Vir_Shuriken)->evolvementInProgress());
}

TEST_F(ProgramsJourneyTest, ALostAiProgramIsRevivedAndFinished) {
    startGame();
    auto sample = server().createSampleAccount();
    playerId = sample.id;
    // An Offensive AI node next to the Core, whose program was lost in a defence.
    onTheServer([&](server::Store& store) {
        server::Network net = store.loadNetwork(playerId);
        // The new node is appended, so the index of the Core stays valid after the push below.
        const int core = net.coreIndex();
        net.nodes.push_back({0, server::NodeId::AIOffensive, 1, 0, 0, {4, 0, 4}});
        // Edges name nodes by their position in the list. With nine nodes before, the new one
        // stands at position 9, which is the new size minus one.
        net.edges.emplace_back(core, static_cast<int>(net.nodes.size()) - 1);
        store.saveNetwork(playerId, net);
        // No copies left is how the server stores a lost AI program. The record itself stays, so
        // the game offers a revival and not a development.
        SQLite::Statement q(store.db(), "UPDATE programs SET copies = 0 WHERE player_id = ? AND type = 22");
        q.bind(1, playerId);
        q.exec();
    });
    Persistence::SavePlayerId(static_cast<int>(sample.id));
    Persistence::SavePlayerPass(sample.password);
    comeBack();
    auto ai = NetProgramManager::GetProgramRecord(T::AI_Offensive);
    ASSERT_TRUE(ai);
    ASSERT_FALSE(ai->aiReady());

    NetAdministrationControls::SelectNode(NetNodeManager::GetFirstNodeOfType(NetNodeType::AIOffensive), false);
    wait(0.5);
    tap("NodeMenu/Special");
    ASSERT_TRUE(isShown("AIPrograms"));
    EXPECT_TRUE(isShown("AIPrograms/Content/Defensive/NotBuilt")) << "no Defensive AI node";
    ASSERT_TRUE(isShown("AIPrograms/Content/Offensive/Revive"));
    const int coins = PlayerInfo::currency_bitcoins();
    tap("AIPrograms/Content/Offensive/Revive");
    EXPECT_LT(PlayerInfo::currency_bitcoins(), coins);
    // Fetched again after the tap, so the check reads the record the manager holds now.
    ai = NetProgramManager::GetProgramRecord(T::AI_Offensive);
    EXPECT_GT(ai->aiReviveTime(), 0);
    ASSERT_TRUE(isShown("AIPrograms/Content/Offensive/Finish"));
    wait(2);

    const Holding reviving = holding();
    comeBack();
    EXPECT_EQ(holding(), reviving) << describe(holding());
    // The time left to revive is not part of Holding, so it needs its own check.
    EXPECT_GT(NetProgramManager::GetProgramRecord(T::AI_Offensive)->aiReviveTime(), 0) << "the revival runs on";

    // The restart built the network anew, so the node is looked up and selected again.
    NetAdministrationControls::SelectNode(NetNodeManager::GetFirstNodeOfType(NetNodeType::AIOffensive), false);
    wait(0.5);
    tap("NodeMenu/Special");
    const int credits = PlayerInfo::currency_credits();
    tap("AIPrograms/Content/Offensive/Finish");
    if (PlayerInfo::currency_credits() == credits) yes();
    EXPECT_LT(PlayerInfo::currency_credits(), credits);
    ASSERT_TRUE(waitUntil([&] { return isShown("AIPrograms/Content/Offensive/Ready"); }, "the AI ready"));
    wait(2);
    const Holding ready = holding();
    comeBack();
    EXPECT_EQ(holding(), ready) << describe(holding());
    EXPECT_TRUE(NetProgramManager::GetProgramRecord(T::AI_Offensive)->aiReady());
}

// The AI window's avatar only turns and glows: it neither fights nor plays a selection, and its camera takes the
// window's values for the card's frame. The AI node's own preview in its info window drops its selection too.
TEST_F(ProgramsJourneyTest, TheAiPreviewsOnlyTurnAndGlow) {
    startGame();
    auto sample = server().createSampleAccount();
    playerId = sample.id;
    onTheServer([&](server::Store& store) {
        server::Network net = store.loadNetwork(playerId);
        // Here the program keeps its copies: the window has to show a preview of a working AI, not
        // a lost one.
        net.nodes.push_back({0, server::NodeId::AIOffensive, 1, 0, 0, {4, 0, 4}});
        net.edges.emplace_back(net.coreIndex(), static_cast<int>(net.nodes.size()) - 1);
        store.saveNetwork(playerId, net);
    });
    Persistence::SavePlayerId(static_cast<int>(sample.id));
    Persistence::SavePlayerPass(sample.password);
    comeBack();
    auto selectionPieces = [](SceneObject& model) {
        std::vector<ControllableAnim*> pieces;
        model.getComponentsInChildren(pieces, true);
        return std::count_if(pieces.begin(), pieces.end(),
                             [](ControllableAnim* p) { return p->animGroup == NetNodeAnimGroup::select; });
    };

    NetNode* node = NetNodeManager::GetFirstNodeOfType(NetNodeType::AIOffensive);
    ASSERT_TRUE(node);
    // Shows that the model normally has selection pieces. Without this, the zero counts further
    // down would prove nothing.
    ASSERT_GT(selectionPieces(node->object()), 0) << "the network's AI node turns when selected";
    NetAdministrationControls::SelectNode(node, false);
    wait(0.5);
    tap("NodeMenu/Special");
    ASSERT_TRUE(isShown("AIPrograms"));
    wait(1);
    auto* window = dynamic_cast<Ngui_Administration_AIProgramWindow*>(
        NetAdministrationControls::instance->aiProgramWindow_inspector.get());
    ASSERT_TRUE(window);
    // The window owns its sub-views, so this pointer and the avatar taken from it are used before
    // the window is hidden.
    Ngui_Administration_AIProgramWindow_SubView* offensive = nullptr;
    for (auto& view : window->aiSubViews)
        if (view && view->programType == T::AI_Offensive) offensive = view.get();
    ASSERT_TRUE(offensive && offensive->aiPreview);
    SceneObject& avatar = *offensive->aiPreview;
    EXPECT_EQ(avatar.getComponentInChildren<AIFightAvatar>(true), nullptr);
    EXPECT_EQ(selectionPieces(avatar), 0);
    const Camera& camera = *offensive->nodePreviewCamera;
    // The height of the camera's view scales all three values. At a height of 0.5 and a window
    // value of 50, the field of view must be 50 * 0.71 / 0.5 = 71, the near plane 0.5 and the far
    // plane 50. The check for a positive height keeps the division valid.
    const float h = camera.rect().h;
    ASSERT_GT(h, 0);
    EXPECT_NEAR(camera.fieldOfView(), offensive->previewCameraFOV * 0.71f / h, 1e-3f);
    EXPECT_NEAR(camera.nearClipPlane(), h, 1e-5f);
    EXPECT_NEAR(camera.farClipPlane(), 100 * h, 1e-3f);

    NguiWindowManager::HideWindow();
    wait(0.5);
    // No node is named here: the info window opens on the AI node that is still selected from
    // above.
    NguiWindowManager::ShowWindow(NguiWindowType::Administration_NodeInfo, false);
    wait(0.2);
    auto* info = dynamic_cast<Ngui_Administration_NodeInfoWindow*>(NetAdministrationControls::nodeInfoWindow());
    ASSERT_TRUE(info && info->nodePreviewDuplicate);
    EXPECT_EQ(selectionPieces(*info->nodePreviewDuplicate), 0);
    EXPECT_EQ(info->nodePreviewDuplicate->getComponentInChildren<NetNodeSimpleAnimController>(true), nullptr);
}

} // namespace
} // namespace zq::test
