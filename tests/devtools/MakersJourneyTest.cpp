// The makers' scenes in the running game against the built-in server, entered with --scene as a developer does:
// a fight opened from the list of every fight and by its id, another player's network viewed and left unchanged,
// a mission edited, placed on the globe, saved and fought as edited, and a tester's report sent.
#include <cmath>
#include <gtest/gtest.h>

#include "administration/NetAdministrationControls.h"
#include "administration/Ngui_Administration_ReadmeWindow.h"
#include "core/protocol/NetRequest.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "devtools/AdministrationPeekingControls.h"
#include "devtools/MissionEditInfo.h"
#include "devtools/MissionEditorControls.h"
#include "devtools/MissionEditorCountrySelectControls.h"
#include "devtools/MissionSelectControls.h"
#include "devtools/Ngui_Administration_BetaReportWindow.h"
#include "devtools/ReplayPlayerControls.h"
#include "devtools/StartReplay.h"
#include "fight/AttackInfo.h"
#include "fight/NetFightControls.h"
#include "fight/Ngui_Fight_VirusesInventory.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/LocalisationStore.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Widget.h"
#include "server/Server.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/NguiWindowManager.h"
#include "support/GameTest.h"
#include "world/Globe_Country.h"
#include "world/Mission.h"
#include "world/MissionManager.h"

namespace zq::test {
namespace {

using A = NetAdministrationControls;
using F = NetFightControls;

// Sums the requests that count as changes, telling them by name: a command containing "get" or
// "log" is left out, as is the connection check. A test compares the sum before and after an
// action. A new changing command with one of those words in its name would go unnoticed.
int editRequests(GameTest& t) {
    int total = 0;
    for (const auto& [command, count] : t.server().commandCounts())
        if (command != "net_get_for_maintenance" && command.find("get") == std::string::npos &&
            command.find("log") == std::string::npos && command != "app_setting_get_list" &&
            command != "connection_check")
            total += count;
    return total;
}

// Gives the first node of the type, or null if there is none. The pointer is borrowed from the
// scene's list and must not be used after another scene is loaded.
NetNode* nodeOfType(NetNodeType type) {
    for (const Ref<NetNode>& n : NetNodeManager::allNodes)
        if (n && n->nodeType() == type) return n.get();
    return nullptr;
}

// Shared steps of the journeys. A failed ASSERT leaves only the helper it stands in, so tests wrap
// these calls in ASSERT_NO_FATAL_FAILURE to stop as well.
class MakersJourneyTest : public GameTest {
protected:
    // The sample player, past every tutorial, signs in and opens a makers' scene.
    void enterAsSample(const char* scene, std::vector<std::string> more = {}) {
        GameOptions options;
        options.args = {"--scene", scene};
        options.args.insert(options.args.end(), more.begin(), more.end());
        // The first start is needed for the server, which creates the account. Its id and password
        // are then saved, and the restart signs in with them.
        startGame(options);
        auto sample = server().createSampleAccount();
        Persistence::SavePlayerId(static_cast<int>(sample.id));
        Persistence::SavePlayerPass(sample.password);
        restartGame();
        ASSERT_TRUE(waitForScene(scene, 60));
    }
    void waitReady(const std::string& what) {
        // Waiting for the scene's name is not enough: it may be loaded while its data are still on
        // the way.
        ASSERT_TRUE(waitUntil([] { return SceneInfo::actSceneReady; }, what, 60));
        wait(1); // the cover opens
    }
    // Moves to the end and deletes 24 characters before typing. A longer old text would keep its
    // beginning, so this suits short fields such as ids and versions.
    void replaceText(const std::string& path, const std::string& text) {
        tap(path);
        press(Key::End);
        for (int i = 0; i < 24; ++i)
            press(Key::Backspace);
        type(text);
    }
    // A fight against the first opponent, left at once: settled and kept with its replay.
    void fightAndLeave() {
        F::LoadFight(F::FightMode::Fight, 1);
        ASSERT_TRUE(waitUntil([] { return F::instance && F::instance->sceneReady; }, "the target network", 60));
        // The player's and the opponent's country may lack a translation, and looking up a missing
        // term is reported as an error. Such terms get a plain text here.
        for (int country : {PlayerInfo::countryId(), AttackInfo::targetCountryId})
            if (const std::string term = "country_" + std::to_string(country); !LocalisationStore::hasTerm(term)) {
                LocalisationStore::addTerm(term);
                LocalisationStore::setTranslation(term, 0, "Country " + std::to_string(country));
            }
        wait(2);
        // An attack program on the Connection opens the Brute phase: the fight is then settled when left.
        NetNode* connection = nodeOfType(NetNodeType::Connection);
        ASSERT_TRUE(connection);
        // Something may lie over the node, so a tap can miss it. After a miss the view is dragged
        // 120 pixels sideways and the tap repeated, four times at most.
        for (int attempt = 0; attempt < 4 && F::selectedNode != connection; ++attempt) {
            tapObject(connection->object());
            wait(0.5);
            if (F::selectedNode != connection) dragAt({640, 420}, {760, 420}, 0.5);
        }
        ASSERT_EQ(F::selectedNode, connection);
        Ngui_Fight_VirusesInventoryItem* item = nullptr;
        // Takes the first program that is unlocked and in stock; which one it is does not matter
        // for opening the phase.
        for (auto& i : F::instance->virusesInventory->allVirusesInventoryItems)
            if (!item && i && !i->lockIco->shown() && i->numInstancesAvailable() > 0) item = i.get();
        ASSERT_TRUE(item);
        tapAt(item->object().getComponent<Widget>()->screenRect().center());
        // Leaving before this phase would not give the settled fight that the callers need.
        ASSERT_TRUE(waitUntil([] { return F::fightPhase() == NetFightPhase::Brute; }, "the Brute phase"));
        tap("Leave/Disconnect");
        ASSERT_TRUE(waitUntil([&] { return isShown("YesNoDialog"); }, "the question whether to disconnect"));
        tap("YesNoDialog/OK");
        ASSERT_TRUE(waitUntil([] { return NguiWindowManager::GetActiveWindowType() == NguiWindowType::Fight_Outcome; },
                              "the outcome window"));
        // The outcome window appears before the server has confirmed the result. The flag has to
        // be awaited, because callers load another scene next.
        ASSERT_TRUE(waitUntil([] { return SceneInfo::canLoadAnotherScene; }, "the server's confirmation"));
    }
    // Confirms that the fight scene runs as a replay of the given fight and not as a new attack.
    void expectReplayOf(int fightId) {
        ASSERT_TRUE(waitForScene("MAIN_SCENE", 60));
        ASSERT_TRUE(waitUntil([] { return F::instance && F::instance->sceneReady; }, "the replayed network", 60));
        EXPECT_TRUE(AttackInfo::isReplay);
        EXPECT_EQ(AttackInfo::replayAttackId, fightId);
    }
};

TEST_F(MakersJourneyTest, AFightIsOpenedFromTheListOfEveryFightAndByItsId) {
    ASSERT_NO_FATAL_FAILURE(enterAsSample("ReplayPlayer"));
    ASSERT_NO_FATAL_FAILURE(waitReady("the list"));
    // The sample account starts with the hacks of a few opponents on it.
    const size_t before = ReplayPlayerControls::instance->rows().size();
    ASSERT_NO_FATAL_FAILURE(fightAndLeave());

    // The list is loaded again so that it includes the fight just finished.
    Engine::loadScene("ReplayPlayer");
    ASSERT_TRUE(waitForScene("ReplayPlayer"));
    ASSERT_NO_FATAL_FAILURE(waitReady("the list"));
    // Compared with the earlier count, since the account does not start with an empty list.
    ASSERT_EQ(ReplayPlayerControls::instance->rows().size(), before + 1);
    // Newest first.
    auto* row = ReplayPlayerControls::instance->rows()[0]->getComponent<Ngui_ReplayPlayerListItem>();
    // A copy, because the row goes with its scene while the fight's ids and versions are still
    // needed after the replay has loaded.
    const auto fight = row->fightInfo;
    EXPECT_EQ(fight.attackerId, PlayerInfo::playerId());
    EXPECT_EQ(fight.targetId, 1);
    EXPECT_TRUE(row->replayPlayable());
    // The name is stored with its delimiters replaced, so it is turned back before it is compared
    // with the screen.
    EXPECT_NE(visibleText("Fight/Attacker").find(NetRequest::ReplaceSpecialDelims(fight.attackerName)),
              std::string::npos);
    // The readme button opens the defender's board, as another player reads it.
    tap("Fight/Readme");
    ASSERT_TRUE(waitUntil([&] { return isShown("ReadmeAccess"); }, "the defender's readme board"));
    EXPECT_EQ(Ngui_Administration_ReadmeAccessWindow::targetPlayerId, fight.targetId);
    // The board has to be closed before the row's next button can be tapped.
    NguiWindowManager::HideWindow();
    wait(0.5);
    tap("Fight/Replay");
    ASSERT_NO_FATAL_FAILURE(expectReplayOf(fight.fightId));

    // The same fight by its id and versions, typed in the entry scene; both are kept for the next time.
    Engine::loadScene("StartReplay");
    ASSERT_TRUE(waitForScene("StartReplay"));
    ASSERT_NO_FATAL_FAILURE(waitReady("the entry scene"));
    std::string versions = fight.replayVersion;
    // The record keeps commas as \x01, while the entry field expects real ones.
    std::replace(versions.begin(), versions.end(), '\x01', ',');
    replaceText("ReplayEntry/FightId", std::to_string(fight.fightId));
    replaceText("ReplayEntry/Versions", versions);
    tap("ReplayEntry/Play");
    ASSERT_NO_FATAL_FAILURE(expectReplayOf(fight.fightId));
    // The texts are stored as typed, with commas, so they can go back into the fields unchanged.
    EXPECT_EQ(Persistence::GetGeneralStoreString(StartReplay::kFightIdKey), std::to_string(fight.fightId));
    EXPECT_EQ(Persistence::GetGeneralStoreString(StartReplay::kReplayVersionKey), versions);
}

TEST_F(MakersJourneyTest, TheEntrySceneSaysWhatIsWrongWithAReplay) {
    ASSERT_NO_FATAL_FAILURE(enterAsSample("StartReplay"));
    ASSERT_NO_FATAL_FAILURE(waitReady("the entry scene"));
    // A version text of the replay version alone: still fetched, with every version 0.
    replaceText("ReplayEntry/FightId", "424242");
    replaceText("ReplayEntry/Versions", "1204");
    tap("ReplayEntry/Play");
    // The warning is there right after the tap, before the server has answered.
    EXPECT_TRUE(isShown("Toast"));
    EXPECT_NE(visibleText("Toast").find("Bad version format inputed"), std::string::npos) << visibleText("Toast");
    EXPECT_EQ(AttackInfo::replayVersion, 0);
    ASSERT_TRUE(waitUntil([&] { return isShown("OKDialog"); }, "the dialog of a fight without a replay"));
    EXPECT_NE(visibleText("OKDialog").find("Exception"), std::string::npos);
    // A failed fetch leaves the developer in the entry scene, where another id can be tried.
    EXPECT_EQ(SceneInfo::GetSceneType(), SceneType::StartReplay);

    struct Case {
        std::string text, problems;
    };
    // Read from the saved tables, so the cases keep matching when the tables change.
    const std::string nodes = std::to_string(Persistence::GetNodeTypesVersion());
    const std::string programs = std::to_string(Persistence::GetProgramTypesVersion());
    // Problems are collected and not cut off at the first: two unknown table numbers give two
    // messages in one text. Both 1204 and 1201 pass as the replay version, 999 does not. Two
    // fields instead of three are a format error.
    for (const Case& c : {Case{"1204," + nodes + "," + programs, ""}, Case{"1201," + nodes + "," + programs, ""},
                          Case{"999," + nodes + "," + programs, ", App version mismatch"},
                          Case{"1204,77777,88888", ", Nodes version unavailable (try Splash?), Programs version "
                                                   "unavailable (try Splash?)"},
                          Case{"1204,7", ", Bad version format inputed"}})
        EXPECT_EQ(StartReplay::CheckVersions(c.text).problems, c.problems) << c.text;
}

TEST_F(MakersJourneyTest, AnotherPlayersNetworkIsViewedAndCannotBeChanged) {
    // A board read in an earlier scene, where the developer holds no post: the hidden board window says nothing.
    Ngui_Administration_ReadmeAccessWindow::targetPlayerId = 1;
    ASSERT_NO_FATAL_FAILURE(enterAsSample("Administration_Peeking"));
    ASSERT_TRUE(waitUntil([] { return A::instance && A::instance->netReady; }, "the own network", 60));
    // Kept before the switch, since PlayerInfo then holds the viewed player's id.
    const int self = PlayerInfo::playerId();
    // Another player with a whole network, so the viewed id never races the first start's own account.
    const int other = static_cast<int>(server().createSampleAccount().id);
    wait(1);
    // The load may advertise an offer first; the developer closes it.
    NguiWindowManager::HideWindow();
    tap("SwitchPlayer");
    ASSERT_TRUE(waitUntil([&] { return isShown("ValueInputDialog"); }, "the switch dialog"));
    replaceText("ValueInputDialog/Input", std::to_string(other));
    // The scene is loaded again; a new controller may take the old one's address, so the old one's weak
    // reference tells when it is gone.
    Ref<A> before(A::instance);
    tap("ValueInputDialog/OK");
    // Three conditions are needed: the old controller is gone, a new one exists, and its network
    // has arrived. Without the first, the old network, ready already, would end the wait at once.
    ASSERT_TRUE(
        waitUntil([&] { return !before && A::instance && A::instance->netReady; }, "the other player's network", 60));
    EXPECT_EQ(PlayerInfo::playerId(), other);
    EXPECT_NE(self, other);
    wait(2);

    const int nodes = static_cast<int>(NetNodeManager::allNodes.size());
    ASSERT_GT(nodes, 1);
    // Counted after the network has loaded, so that requests made by the switch itself are not
    // taken for edits.
    const int requests = editRequests(*this);
    NetNode* core = nodeOfType(NetNodeType::Core);
    ASSERT_TRUE(core);
    // The raw level is kept to show below that neither way of upgrading changed the node.
    const int level = core->levelRaw();
    tapObject(core->object());
    wait(0.5);
    EXPECT_EQ(A::selectedNode.get(), core) << "viewing selects";
    // Called directly and not through buttons, so the refusal has to come from the methods
    // themselves and not from a hidden button.
    A::UpgradeSelectedNode();
    A::InstantUpgradeSelectedNode();
    A::BuyAndBuildNewNode(NetNodeType::Farm, NodeConstructionBlocker::None);
    // A hold on a node starts no connection.
    holdAt(glm::vec2(Camera::main()->worldToScreenPoint(core->object().position())), 1.5);
    // Gives a wrongly sent request time to reach the server before the counts are compared.
    wait(1);
    EXPECT_EQ(core->levelRaw(), level);
    EXPECT_EQ(static_cast<int>(NetNodeManager::allNodes.size()), nodes);
    EXPECT_EQ(A::editState, A::EditState::View);
    EXPECT_EQ(editRequests(*this), requests) << "nothing is sent for the viewed network";
    EXPECT_FALSE(isShown("Builders/Buy")) << "no builder is bought from a view";
}

TEST_F(MakersJourneyTest, AMissionIsChosenEditedSavedAndFoughtAsEdited) {
    ASSERT_NO_FATAL_FAILURE(enterAsSample("MissionEditor_MissionSelect"));
    ASSERT_NO_FATAL_FAILURE(waitReady("the missions list"));
    auto* list = Engine::findObjectOfType<MissionSelectControls>();
    ASSERT_TRUE(list);
    // The list offers unsupported missions too, so it is compared with the complete set.
    ASSERT_EQ(list->buttons().size(), MissionManager::allMissionsIncludingUnsupported().size());
    ASSERT_FALSE(list->buttons().empty());
    tap("Missions/Mission");
    ASSERT_TRUE(waitForScene("MissionEditor_Administration"));
    ASSERT_TRUE(waitUntil([] { return A::instance && A::instance->netReady; }, "the mission's network", 60));
    // The mission being edited outlives the editor scene: the same reference is read again after
    // the globe has been loaded.
    Mission& mission = *MissionEditInfo::Get();
    const size_t nodesBefore = NetNodeManager::allNodes.size();

    // Rebuild mode shows again what it hid when it ends; nothing of the player's own comes back over the tools.
    tap("Rebuild/Edit");
    // Cancelling is what is tested here, and that needs rebuild mode to be open first.
    ASSERT_TRUE(waitUntil([&] { return isShown("EditModeButtons"); }, "rebuild mode"));
    tap("EditModeButtons/Cancel");
    ASSERT_TRUE(waitUntil([&] { return !isShown("EditModeButtons"); }, "rebuild mode left"));
    EXPECT_TRUE(isShown("PlaceOnGlobe"));
    EXPECT_FALSE(isShown("WorldArea")) << "the player's way to the globe";
    EXPECT_FALSE(isShown("FriendlyHack"));

    // A Farm built for free, its gold typed in; the Core's gold and B-coins in its two dialogs.
    NetNode* core = nodeOfType(NetNodeType::Core);
    ASSERT_TRUE(core);
    // Building starts from the Core; afterwards the new node is the selected one, which is how the
    // Farm is found below.
    A::SelectNode(core, false);
    A::BuyAndBuildNewNode(NetNodeType::Farm, NodeConstructionBlocker::None);
    ASSERT_EQ(NetNodeManager::allNodes.size(), nodesBefore + 1);
    NetNode* farm = A::selectedNode.get();
    ASSERT_TRUE(farm);
    EXPECT_EQ(farm->nodeType(), NetNodeType::Farm);
    EXPECT_LE(farm->buildTime(), 0) << "built at once";
    MissionEditorControls::EditSelectedNodeCurrencyAmount();
    replaceText("ValueInputDialog/Input", "250");
    tap("ValueInputDialog/OK");
    // In the editor this field carries the amount of currency in the node and not a time.
    EXPECT_EQ(farm->missionEditorBuildTime, 250);
    A::SelectNode(core, false);
    MissionEditorControls::EditSelectedNodeCurrencyAmount();
    replaceText("ValueInputDialog/Input", "5");
    tap("ValueInputDialog/OK");
    // The Core holds two currencies, so confirming the gold opens a second dialog for the B-coins.
    ASSERT_TRUE(waitUntil([&] { return isShown("ValueInputDialog"); }, "the Core's B-coin dialog"));
    replaceText("ValueInputDialog/Input", "23");
    tap("ValueInputDialog/OK");
    // Both amounts share one number: 5 * 100 + 23 = 523.
    EXPECT_EQ(core->missionEditorBuildTime, 523) << "5 gold and 23 B-coins";
    // The node goes with its scene, but its server id finds the same Farm again in the fight.
    const int farmServerId = farm->serverId;

    tap("SaveMission");
    ASSERT_TRUE(waitUntil([&] { return isShown("OKDialog"); }, "the save's answer"));
    EXPECT_NE(visibleText("OKDialog").find("Mission updated"), std::string::npos) << visibleText("OKDialog");
    // The Farm as the saved text must hold it: server id, mission, type, then 1 and the typed 250.
    const std::string farmRecord = fmt::format("{},{},{},1,250;", farmServerId, mission.missionId,
                                               NetNodeTypeUtils::GetNetNodeTypeId(NetNodeType::Farm));
    EXPECT_NE(mission.nodes.find(farmRecord), std::string::npos) << mission.nodes;
    // The loot follows from the nodes, so the save has to bring it up to date with the amounts
    // typed above.
    EXPECT_EQ(mission.maxLoot_money, MissionEditorControls::GetCurrencyAmountInNodes(CurrencyType::Gold));
    tap("OKDialog/OK");

    // On the globe, a click on a country beside the headquarters moves them there and saves at once.
    const int missionId = mission.missionId;
    // A copy, since the click below changes the mission itself.
    const glm::vec2 hqBefore = mission.hqPos;
    tap("PlaceOnGlobe");
    ASSERT_TRUE(waitForScene("MissionEditor_CountrySelect"));
    ASSERT_NO_FATAL_FAILURE(waitReady("the globe"));
    wait(2); // the globe turns to the headquarters
    EXPECT_NE(visibleText("Mission/Name").find(mission.missionName()), std::string::npos);
    EXPECT_TRUE(isShown("HeadquartersPin")) << "the headquarters are pinned";
    Camera* camera = Camera::main();
    ASSERT_TRUE(camera);
    // The globe stands at the origin, so this is the distance from the camera to its centre. A hit
    // that far away or farther is not on the visible front.
    const float cameraDistance = glm::length(camera->object().position());
    glm::vec2 clicked{0}, hqClicked{0};
    int countryId = -1;
    std::string countryName;
    // Tries points 60 to 200 pixels beside the centre of the screen until a ray meets a country.
    // Which country lies there depends on the mission, so no fixed point would do.
    for (float dx : {120.f, -120.f, 200.f, -200.f, 60.f})
        for (float dy : {0.f, 80.f, -80.f}) {
            // This break leaves the inner loop only; the remaining outer rounds then end at their
            // first step.
            if (countryId >= 0) break;
            const glm::vec2 at = glm::vec2(640, 360) + glm::vec2(dx, dy);
            auto hit = Physics::raycast(camera->screenPointToRay(at), cameraDistance);
            if (!hit || !hit->object || hit->distance >= cameraDistance) continue;
            // The globe goes with its scene: what is compared later is copied now.
            if (auto* country = hit->object->getComponent<Globe_Country>()) {
                countryId = country->countryServerId;
                countryName = country->countryName;
                clicked = at;
                hqClicked = MissionEditorCountrySelectControls::HqPositionOfPoint(hit->point);
            }
        }
    ASSERT_GE(countryId, 0) << "a country near the headquarters";
    // The earlier save has been counted already, so the test looks for exactly one more.
    const int saves = server().commandCounts()["mission_save"];
    tapAt(clicked);
    EXPECT_NE(visibleText("Toast").find("Selected: " + countryName), std::string::npos);
    ASSERT_TRUE(waitUntil([&] { return server().commandCounts()["mission_save"] == saves + 1; }, "the save"));
    EXPECT_EQ(mission.countryId, countryId);
    EXPECT_EQ(mission.hqPos, hqClicked);
    // More than one degree, so rounding of the stored position cannot pass for a move.
    EXPECT_GT(glm::distance(mission.hqPos, hqBefore), 1) << "moved";
    ASSERT_TRUE(waitUntil([&] { return isShown("OKDialog"); }, "the save's answer"));
    tap("OKDialog/OK");
    tap("BackToEditor");
    ASSERT_TRUE(waitForScene("MissionEditor_Administration"));
    ASSERT_TRUE(waitUntil([] { return A::instance && A::instance->netReady; }, "the mission's network again", 60));
    EXPECT_TRUE(nodeOfType(NetNodeType::Farm)) << "the edited network is the editor's again";

    // The missions table downloaded anew holds the new place.
    Engine::loadScene("MissionEditor_MissionSelect");
    ASSERT_TRUE(waitForScene("MissionEditor_MissionSelect"));
    ASSERT_NO_FATAL_FAILURE(waitReady("the missions list again"));
    // Looked up by id, because the downloaded table need not hold the object edited before.
    auto stored = MissionManager::GetMission(missionId);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->countryId, countryId);
    // Positions are stored in thousandths of a degree, hence the tolerance.
    EXPECT_NEAR(stored->hqPos.x, hqClicked.x, 1e-3);
    EXPECT_NEAR(stored->hqPos.y, hqClicked.y, 1e-3);

    // The mission fought: the edited network with the Farm's typed-in gold.
    F::LoadFight(F::FightMode::Mission, missionId);
    ASSERT_TRUE(waitUntil([] { return F::instance && F::instance->sceneReady; }, "the mission's fight", 60));
    EXPECT_TRUE(AttackInfo::isMission);
    NetNode* fought = nullptr;
    // Searched by server id and not by type, as the mission may have other Farms.
    for (const Ref<NetNode>& n : NetNodeManager::allNodes)
        if (n && n->serverId == farmServerId) fought = n.get();
    ASSERT_TRUE(fought) << "the Farm built in the editor";
    EXPECT_EQ(fought->nodeType(), NetNodeType::Farm);
    // In a mission's fight the build time carries the gold. Only its size is compared, so its sign
    // does not matter.
    EXPECT_EQ(static_cast<int>(std::fabs(fought->buildTime())), 250) << "its gold";
}

TEST_F(MakersJourneyTest, ATestersReportReachesTheServerAndAFailureKeepsTheText) {
    // The option for test builds is passed on to get the report button.
    ASSERT_NO_FATAL_FAILURE(enterAsSample("Administration_Peeking", {"--test-build"}));
    ASSERT_TRUE(waitUntil([] { return A::instance && A::instance->netReady; }, "the network", 60));
    wait(1);
    NguiWindowManager::HideWindow();
    tap("ReportProblem");
    ASSERT_TRUE(waitUntil([&] { return isShown("BetaReport/Report"); }, "the report window"));
    tap("BetaReport/Submit");
    EXPECT_EQ(server().commandCounts()["issue_create"], 0) << "an empty report sends nothing";

    // A reply other than "ok" is a refusal.
    server().addFault({server::FaultKind::Garble, "issue_create", 1});
    tap("BetaReport/Report");
    // The characters "&" and "=" also separate the fields of a query, so the text puts its
    // encoding to the test.
    type("Ice Wall & Worms = crash");
    tap("BetaReport/Submit");
    ASSERT_TRUE(waitUntil([&] { return isShown("OKDialog"); }, "the failure"));
    auto* window = Engine::findObjectOfType<Ngui_Administration_BetaReportWindow>(true);
    // Still one after the failure: the report is not sent again without another tap.
    EXPECT_EQ(server().commandCounts()["issue_create"], 1) << "one tap, one report";
    EXPECT_EQ(window->reportInput->value(), "Ice Wall & Worms = crash") << "the text is kept";
    tap("OKDialog/OK");
    // The window may have given way to the dialog; it is then opened again, with the text still in
    // it.
    if (!isShown("BetaReport/Submit")) tap("ReportProblem");
    tap("BetaReport/Submit");
    ASSERT_TRUE(waitUntil([&] { return isShown("OKDialog"); }, "the thanks"));
    // The refused report and the accepted one.
    EXPECT_EQ(server().commandCounts()["issue_create"], 2);
    EXPECT_FALSE(isShown("BetaReport/Report")) << "the window closes";
    EXPECT_EQ(window->reportInput->value(), "");
}

TEST_F(MakersJourneyTest, ATesterHacksTheOwnNetworkAfterTheQuestion) {
    GameOptions options;
    // No scene is named, so after signing in the game opens its ordinary network scene.
    options.args = {"--test-build"};
    startGame(options);
    auto sample = server().createSampleAccount();
    Persistence::SavePlayerId(static_cast<int>(sample.id));
    Persistence::SavePlayerPass(sample.password);
    restartGame();
    ASSERT_TRUE(waitForScene("MAIN_SCENE_administration", 60));
    ASSERT_TRUE(waitUntil([] { return A::instance && A::instance->netReady; }, "the network", 60));
    wait(1);
    // An offer may have opened with the scene and would cover the button.
    NguiWindowManager::HideWindow();
    tap("TestHackSelf");
    ASSERT_TRUE(waitUntil([&] { return isShown("YesNoDialog"); }, "the question"));
    EXPECT_EQ(visibleText("YesNoDialog/Title"), "Go Hack Yourself");
    tap("YesNoDialog/Cancel");
    // A fight started by mistake would need time to load, so the scene is checked after a pause.
    wait(1);
    EXPECT_EQ(SceneInfo::GetSceneType(), SceneType::Administration) << "No does nothing";
    tap("TestHackSelf");
    ASSERT_TRUE(waitUntil([&] { return isShown("YesNoDialog"); }, "the question again"));
    tap("YesNoDialog/OK");
    ASSERT_TRUE(waitUntil([] { return F::instance && F::instance->sceneReady; }, "the test hack", 60));
    EXPECT_TRUE(AttackInfo::isTestHack);
    // The ordinary fight code runs here with the player's own id as its target.
    EXPECT_EQ(AttackInfo::targetPlayerId, static_cast<int>(sample.id)) << "the own network";
}

TEST_F(MakersJourneyTest, AClickOnACountryMovesTheMissionsHeadquartersThereAndSavesIt) {
    ASSERT_NO_FATAL_FAILURE(enterAsSample("MissionEditor_MissionSelect"));
    ASSERT_NO_FATAL_FAILURE(waitReady("the missions list"));
    // Hides the list, which would otherwise lie over the globe and take the taps.
    Engine::findObject("Missions")->setActive(false);
    // A globe of one country in front of the camera.
    Camera* camera = Camera::main();
    ASSERT_TRUE(camera);
    // Looking along z from -40 at the origin, the ray through the centre of the screen meets the
    // globe at (0, 0, -8.875).
    camera->object().setPosition({0, 0, -40});
    camera->object().lookAt({0, 0, 0});
    auto& globe = Engine::createObject("Globe");
    globe.addComponent<SphereCollider>(glm::vec3(0), 8.875f);
    auto& country = globe.addComponent<Globe_Country>();
    country.countryServerId = 40;
    country.countryName = "Austria";
    auto& controls = Engine::createObject("Controls").addComponent<MissionEditorCountrySelectControls>();
    auto& markers = Engine::createObject("Markers");
    // The marker's parent and template have to be set before the first frame, in which the
    // controls may already need them.
    controls.uiRoot3D = &markers;
    controls.hqIndicatorTemplate = [](SceneObject* parent) -> SceneObject& {
        return Engine::createObject("Headquarters", parent);
    };
    // Lets the new components start and place the marker for the mission's present headquarters.
    frames(2);
    Mission& mission = *MissionEditInfo::Get();
    ASSERT_TRUE(controls.hqIndicator) << "the marker stands at the headquarters";

    tapAt({640, 360});
    ASSERT_TRUE(waitUntil([&] { return server().commandCounts()["mission_save"] == 1; }, "the save"));
    EXPECT_EQ(mission.countryId, 40);
    // The point straight ahead has x = 0 and negative z, which makes longitude -90; with y = 0 the
    // latitude is 0.
    EXPECT_FLOAT_EQ(mission.hqPos.x, -90);
    EXPECT_FLOAT_EQ(mission.hqPos.y, 0);
    EXPECT_NE(visibleText("Toast").find("Selected: Austria"), std::string::npos);
    EXPECT_NEAR(glm::distance(controls.hqIndicator->position(), glm::vec3(0, 0, -8.875f)), 0, 1e-3)
        << "the marker moves to the new headquarters";
    // Clicks beside the globe do nothing.
    tapAt({60, 60});
    // The save is sent in the background, so an unwanted one needs time to show in the count.
    wait(1);
    EXPECT_EQ(server().commandCounts()["mission_save"], 1);
}

TEST(MissionCountryTest, APointOnTheGlobeIsItsLongitudeAndLatitudeInThousandths) {
    const float r = 8.875f;
    // The reverse of the function under test: it places a longitude and latitude on the sphere,
    // with y towards the pole. Doubles are used up to the last step to keep rounding errors well
    // below a thousandth of a degree.
    auto point = [r](double lon, double lat) {
        const double a = glm::radians(lon), b = glm::radians(lat);
        return glm::vec3(static_cast<float>(std::cos(a) * r * std::cos(b)), static_cast<float>(r * std::sin(b)),
                         static_cast<float>(std::sin(a) * r * std::cos(b)));
    };
    struct Case {
        double lon, lat;
        float storedLon, storedLat;
    };
    // The tolerance is finer than the rounding, so an unrounded result fails: 14.4217 differs from
    // 14.422 by 0.0003. Negative values and one that rounds to a whole degree are covered too.
    for (Case c : {Case{14.4217, 50.0873, 14.422f, 50.087f}, Case{-73.9857, 40.7484, -73.986f, 40.748f},
                   Case{0, 0, 0, 0}, Case{100.0004, -33.9, 100.0f, -33.9f}}) {
        const glm::vec2 p = MissionEditorCountrySelectControls::HqPositionOfPoint(point(c.lon, c.lat));
        EXPECT_NEAR(p.x, c.storedLon, 1e-4) << c.lon;
        EXPECT_NEAR(p.y, c.storedLat, 1e-4) << c.lat;
    }
}

} // namespace
} // namespace zq::test
