// The world scene's controller against scripted replies: building the scene from the world reply, the target
// records, the details cache and the panel's rules, bonuses, and what failed replies do.
#include <gtest/gtest.h>

#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/state/PlayerLevelSystem.h"
#include "core/text/ML.h"
#include "fight/AttackInfo.h"
#include "platform/device/GameService.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/LocalisationStore.h"
#include "services/account/Ngui_World_OptionsWindow.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "support/CoreFixture.h"
#include "world/Mission.h"
#include "world/MissionManager.h"
#include "world/NetWorldControls.h"
#include "world/Ngui_World_AnotherUsersNetIcon.h"
#include "world/Ngui_World_CreditsBonus.h"
#include "world/Ngui_World_FullNetInfo.h"
#include "world/TutorialManager.h"

namespace zq::test {
namespace {

// Runs NetWorldControls against a transport that records requests and answers them when a test
// says so. The fixture sets the static player and attack state, assembles the controller on an
// inactive object, calls prepare() and then activates it, which sends the world request at index
// 0. world() answers that request with a text from worldReply(), and later replies are addressed
// by their index in the sent list. Derived fixtures use prepare() to install a game service or a
// tutorial progress before the controller starts.
template <class C> Engine::Template plain(const char* name) {
    return [name](SceneObject* parent) -> SceneObject& {
        SceneObject& o = Engine::createObject(name, parent);
        o.addComponent<C>();
        return o;
    };
}

// A details text of a target: player id, gold and experience.
std::string details(int id, int gold = 100) {
    // Holds exactly one '@', so a details text fills two sections when it is embedded in a world
    // reply.
    return std::to_string(id) + ",net" + std::to_string(id) + "," + std::to_string(gold) +
           ",0,0,50,0,0,0,10,0,0,0,64,0@1,5,1,1,3600,0;";
}

// A world reply of the given targets, with this many sections in all (at least ten).
std::string worldReply(const std::string& targets, size_t sections, const std::string& bonuses = "") {
    std::vector<std::string> s(sections);
    s[0] = targets;
    s[1] = bonuses;
    s[2] = "1234";
    s[3] = "0,0,1";
    // Pairs start at index 10 and need both halves: 14 sections give pairs at 10 and 12 with the
    // ids 110 and 112, 11 sections give none.
    for (size_t i = 10; i + 1 < sections; i += 2) {
        const std::string d = details(static_cast<int>(100 + i));
        s[i] = d.substr(0, d.find('@'));
        s[i + 1] = d.substr(d.find('@') + 1);
    }
    // An odd count leaves half a pair at the end. With 13 sections, s[12] is this stub, which must
    // not become a cache entry.
    if (sections % 2 == 1 && sections > 10) s[sections - 1] = "200,x";
    std::string out;
    for (size_t i = 0; i < s.size(); ++i)
        out += (i ? "@" : "") + s[i];
    return out;
}

// Builds a mission from a full record of 29 fields: the id, five blanks, the closing text, and "0"
// in the other 22.
std::shared_ptr<Mission> mission(int id) {
    std::vector<std::string> f(29, "0");
    f[0] = std::to_string(id);
    f[4] = f[9] = f[21] = f[22] = f[23] = "";
    f[28] = "ergo";
    return std::make_shared<Mission>(f);
}

class WorldControlsTest : public CoreFixture {
protected:
    // Runs before the controller starts.
    virtual void prepare() {}
    // The order matters: static state first, then the controller's templates and panel, then
    // prepare(), and activation last, because the controller reads all of these once it runs.
    void SetUp() override {
        CoreFixture::SetUp();
        // Saved before ForceReinit, so that the rebuilt level system finds this table.
        Persistence::SaveLevelSystemTable("1,1,0,10;2,2,100,20;");
        PlayerLevelSystem::ForceReinit();
        enterScene(SceneType::World);
        PlayerInfo::setPlayerId(7);
        // A player whose record the game has loaded.
        PlayerInfo::setLogin("Tester");
        PlayerInfo::setCountryId(64);
        PlayerInfo::hqLocation = {13.4f, 52.5f};
        PlayerInfo::setRemainingShieldTime(0);
        PlayerInfo::setExperience(0);
        // Static values outlive a test. The linking test leaves this flag true, and the connecting
        // tests change both the attack target and the mission flag.
        PlayerInfo::alreadyFailedToLinkPlatformService = false;
        AttackInfo::targetPlayerId = -1;
        AttackInfo::isMission = false;
        // An empty log still counts as ready. Without it the scene would not be built, as the test
        // that invalidates the logs shows.
        MissionManager::ManualReinitMissionLogs("");
        SceneObject& o = Engine::createObject("Controls");
        // Inactive while it is being assembled, so the controller does not start before its fields
        // are filled.
        o.setActive(false);
        c = &o.addComponent<NetWorldControls>();
        c->uiRoot3D = &Engine::createObject("Icons3D");
        c->anotherUsersNetIconTemplate = plain<Ngui_World_AnotherUsersNetIcon>("Target");
        c->creditsBonusTemplate = plain<Ngui_World_CreditsBonus>("Bonus");
        c->videoAdBonusTemplate = plain<Ngui_World_VideoAdBonus>("VideoBonus");
        panel = &Engine::createObject("Panel").addComponent<Ngui_World_FullNetInfo>();
        c->fullNetInfo = panel;
        prepare();
        o.setActive(true);
        pump();
        ASSERT_EQ(transport->sent.size(), 1u) << "the world request";
    }
    // Answers the world request and lets the scene build.
    void world(const std::string& reply) {
        // The parameter hides the fixture's reply(), hence this->. Index 0 is the world request
        // that SetUp has checked for.
        this->reply(0, 200, reply);
        pump();
        pump();
    }
    // Counts by substring of the URL, so a short command also matches longer ones that contain it.
    // Tests add parameters where the exact request matters.
    size_t sentTo(const std::string& command) const {
        size_t n = 0;
        for (const auto& s : transport->sent)
            if (s.request.url.find(command) != std::string::npos) ++n;
        return n;
    }
    NetWorldControls* c = nullptr;
    Ngui_World_FullNetInfo* panel = nullptr;
};

TEST_F(WorldControlsTest, DetailsPairsBeyondTheEleventhSectionFillTheCache) {
    struct Case {
        size_t sections, cached;
    };
    for (const Case k : {Case{11, 0}, Case{12, 1}, Case{13, 1}, Case{14, 2}}) {
        NetWorldControls::usersNetDetails.clear();
        // PrepareScene builds a scene once, so the flag is reset for each case. The static cache
        // is emptied too, or entries of the previous case would be counted.
        c->sceneReady = false;
        c->currentTargetsString = worldReply("", k.sections);
        c->PrepareScene();
        EXPECT_EQ(NetWorldControls::usersNetDetails.size(), k.cached) << k.sections << " sections";
    }
    EXPECT_TRUE(NetWorldControls::alreadyEmailSubscribed);
    EXPECT_EQ(PlayerInfo::currency_gold(), 1234);
}

TEST_F(WorldControlsTest, TargetRecordsWithoutANameOrTooShortMakeNoIconAndMissingFieldsKeepTheirDefaults) {
    // The first record has an empty name and the second stops after two fields, so neither gets an
    // icon. Bob's record ends after the first coordinate; Ann's is complete.
    world(worldReply("1,,100,0,0,5,0;1,a;5,bob,100,2000;6,ann,100,-73000,40500,163,120;", 10));
    ASSERT_TRUE(c->sceneReady);
    ASSERT_EQ(c->usersNets.size(), 2u);
    auto& bob = *c->usersNets[0];
    EXPECT_EQ(bob.nick(), "bob");
    // Coordinates arrive in thousandths: 2000 becomes 2, and the absent second one stays 0. Ann's
    // -73000 and 40500 become -73 and 40.5.
    EXPECT_EQ(bob.playerHqPos, glm::vec2(2, 0));
    EXPECT_EQ(bob.countryId, -1);
    EXPECT_EQ(bob.remainingShieldTime(), 0);
    auto& ann = *c->usersNets[1];
    EXPECT_EQ(ann.playerHqPos, glm::vec2(-73, 40.5f));
    EXPECT_EQ(ann.countryId, 163);
    // The shield already runs while the scene builds, so a little less than 120 is accepted.
    EXPECT_NEAR(ann.remainingShieldTime(), 120, 0.1);
    step(130);
    EXPECT_EQ(ann.remainingShieldTime(), 0) << "a shield runs down to 0, never below";
}

TEST_F(WorldControlsTest, TheSceneWaitsForTheMissionLogsAndIsBuiltOnce) {
    // The reply arrives while the logs are invalid, so it has to be kept until they are ready; the
    // pump after the reinit then builds from it.
    MissionManager::InvalidateMissionLogs();
    world(worldReply("5,bob,100,2000,0,64,0;", 10));
    EXPECT_FALSE(c->sceneReady);
    MissionManager::ManualReinitMissionLogs("");
    pump();
    EXPECT_TRUE(c->sceneReady);
    c->PrepareScene();
    EXPECT_EQ(c->usersNets.size(), 1u) << "built once";
}

TEST_F(WorldControlsTest, ALateDetailsReplyIsCachedButShowsOnlyForTheTargetStillAskedFor) {
    world(worldReply("", 10));
    NetWorldControls::ShowNetDetails(11, 3, "a", 64, 0);
    NetWorldControls::ShowNetDetails(22, 4, "b", 64, 0);
    ASSERT_EQ(sentTo("get_net_details_world"), 2u);
    // Request 1 belongs to target 11, although the panel has moved on to 22. Its reply may fill
    // the cache but not the panel.
    reply(1, 200, details(11));
    pump();
    EXPECT_EQ(NetWorldControls::usersNetDetails.count(11), 1u);
    EXPECT_EQ(panel->netId, 22) << "b's panel waits for b's reply";
    EXPECT_EQ(panel->netName, "b");

    // The request for 22 is still open here, so its reply comes in while the panel shows a
    // mission.
    NetWorldControls::ShowMissionNetDetails(mission(3));
    reply(2, 200, details(22));
    pump();
    EXPECT_TRUE(panel->isMission) << "the late reply does not replace the mission";

    // An entry is good for about 300 seconds from its reply: at 299 the cache answers, and two
    // more seconds make 301 and a new request.
    step(299);
    NetWorldControls::ShowNetDetails(22, 4, "b", 64, 0);
    EXPECT_EQ(sentTo("get_net_details_world"), 2u) << "cached 299 s ago: shown at once";
    // The name now comes from the cached details text, not from the "b" passed in the call.
    EXPECT_EQ(panel->netName, "net22");
    step(2);
    NetWorldControls::ShowNetDetails(22, 4, "b", 64, 0);
    EXPECT_EQ(sentTo("get_net_details_world"), 3u) << "301 s: asked again";
}

TEST_F(WorldControlsTest, AShortBonusRecordIsSkippedAndVideoBonusesNeedAReadyAd) {
    // Five records: 7 and 9 are credit bonuses, "1,2" and "5,1,3" are too short, and 8 has kind 3,
    // the video bonus that needs an ad.
    world(worldReply("", 10, "7,1,10,100,200;1,2;5,1,3;8,3,0,10,10;9,2,25,-1795,-600;"));
    auto bonuses = Engine::findObjectsOfType<Ngui_World_CreditsBonus>();
    ASSERT_EQ(bonuses.size(), 2u) << "two credit bonuses; no ad is ready for the video bonus";
    EXPECT_EQ(bonuses[0]->bonusServerId, 7);
    EXPECT_EQ(bonuses[1]->numCredits, 25);

    const int before = PlayerInfo::currency_credits();
    NetWorldControls::BonusCollected(*bonuses[0]);
    // The credits are added at once, before the server has answered the collect request.
    EXPECT_EQ(PlayerInfo::currency_credits(), before + 10);
    EXPECT_EQ(sentTo("bonus_collect=1&id=7"), 1u);
}

TEST_F(WorldControlsTest, AFailedWorldReplyGoesBackToTheStartScene) {
    reply(0, 500, "InvalidTargetException");
    pump();
    pump();
    EXPECT_EQ(SceneInfo::GetSceneType(), SceneType::Splash);
}

TEST_F(WorldControlsTest, AFailedSearchGoesBackToTheStartSceneWhichSetsGoldAndLockRight) {
    world(worldReply("5,bob,100,2000,0,64,0;", 10));
    PlayerInfo::setCurrency_gold(100000);
    NetWorldControls::FindNewTargets();
    ASSERT_EQ(sentTo("player_get_new_targets"), 1u);
    EXPECT_TRUE(c->findingNewTargets);
    // The old icons go as soon as the search starts, not when its reply arrives.
    EXPECT_TRUE(c->usersNets.empty());
    NetWorldControls::FindNewTargets();
    EXPECT_EQ(sentTo("player_get_new_targets"), 1u) << "one search at a time";
    // The refused second call sent nothing, so the search is still the last request.
    reply(transport->sent.size() - 1, 500, "InvalidTargetException");
    pump();
    pump();
    EXPECT_EQ(SceneInfo::GetSceneType(), SceneType::Splash);
}

TEST_F(WorldControlsTest, ConnectingAfterRemovingTheOwnShieldHacksTheTargetOfTheClickAndClearsTheShield) {
    world(worldReply("", 10));
    PlayerInfo::setRemainingShieldTime(3600);
    panel->ShowBeforeLoading(11, 3, "a", 64, 0);
    panel->ConnectToNet();
    auto* dialog = NguiWindowManager::instance()->yesNoDialog();
    ASSERT_TRUE(dialog->object().activeSelf()) << "asks to remove the shield first";
    dialog->ButtonPressed_Yes();
    ASSERT_EQ(sentTo("shield_remove"), 1u);
    // The panel moves to target 22 while the removal is under way. The attack must still go to 11,
    // the target chosen when Connect was pressed.
    panel->ShowBeforeLoading(22, 4, "b", 64, 0);
    reply(transport->sent.size() - 1, 200, "ok");
    pump();
    EXPECT_EQ(AttackInfo::targetPlayerId, 11);
    EXPECT_EQ(PlayerInfo::remainingShieldTime(), 0);
}

TEST_F(WorldControlsTest, AShieldedTargetCannotBeConnectedToButAMissionCan) {
    world(worldReply("", 10));
    // The last argument is the target's remaining shield. At 60 seconds neither the dialog opens
    // nor the attack target changes from the -1 of SetUp.
    panel->ShowBeforeLoading(11, 3, "a", 64, 60);
    panel->ConnectToNet();
    EXPECT_FALSE(NguiWindowManager::instance()->yesNoDialog()->object().activeSelf());
    EXPECT_EQ(AttackInfo::targetPlayerId, -1);
    // The mission takes the shielded target's place in the panel, and the 60 seconds no longer
    // block connecting.
    panel->SetInfo_Mission(mission(3));
    panel->ConnectToNet();
    EXPECT_TRUE(AttackInfo::isMission);
}

TEST_F(WorldControlsTest, ADeclinedMissionLeavesTheGlobeAndTheServerIsToldAndATrainingAsksInItsOwnWords) {
    world(worldReply("", 10));
    LocalisationStore::addTerm("mission_3_character");
    LocalisationStore::setTranslation("mission_3_character", 0, "Ergo");
    auto training = mission(3);
    // The reply brought no missions, so the icon is made by hand and listed in missionNets, giving
    // the decline something to remove.
    auto& icon = Engine::createObject("Mission").addComponent<Ngui_World_MissionNetIcon>();
    icon.setMission(training);
    c->missionNets.emplace_back(&icon);
    NetWorldControls::DeclineMission(training);
    auto* dialog = NguiWindowManager::instance()->yesNoDialog();
    ASSERT_TRUE(dialog->object().activeSelf());
    EXPECT_EQ(dialog->title, ML::Text("dialog_declineTraining_title"));
    dialog->ButtonPressed_Yes();
    EXPECT_TRUE(c->missionNets.empty());
    EXPECT_FALSE(MissionManager::missionLogsReady());
    EXPECT_EQ(sentTo("player_mission_reject=1&id_player=7&id_mission=3"), 1u);
}

// A platform game service that refuses every sign-in.
class RefusingPlatform : public GameService::Backend {
public:
    bool available() const override { return true; }
    bool authenticated() const override { return false; }
    // Reports the failure inside the call, so a test sees the result without pumping a frame.
    void authenticate() override { GameService::reportAuthStatus(GameService::AuthStatus::Failed, "refused"); }
    void loadServerCredentials(GameService::CredentialsCallback callback) override { callback("", "refused"); }
    void signOut() override {}
};

class WorldLinkingTest : public WorldControlsTest {
protected:
    void prepare() override { GameService::setBackend(std::make_unique<RefusingPlatform>()); }
    void TearDown() override {
        // The backend is global. Left in place, it would make the service look available to the
        // tests that expect none.
        GameService::setBackend(nullptr);
        WorldControlsTest::TearDown();
    }
};

TEST_F(WorldControlsTest, WithoutAGameServiceNobodyIsAskedToLink) {
    world(worldReply("", 10));
    // 5000 experience is enough for the question when a service exists, so only the absent service
    // keeps the dialog closed.
    PlayerInfo::setExperience(5000);
    c->PossiblePlatformServiceLinkingPopup();
    EXPECT_FALSE(NguiWindowManager::instance()->yesNoDialog()->object().activeSelf());
}

TEST_F(WorldLinkingTest, AnUnlinkedAccountIsAskedToLinkOnceAt3000AndOnceMoreAt8000Experience) {
    world(worldReply("", 10));
    auto* dialog = NguiWindowManager::instance()->yesNoDialog();
    struct Step {
        int experience;
        bool asked;
    };
    // The steps build on each other: 5000 uses up the first question and 9000 the second, so
    // repeating either value asks nothing.
    for (const Step k : {Step{2999, false}, Step{5000, true}, Step{5000, false}, Step{9000, true}, Step{9000, false}}) {
        // Closed by hand before each step, so an open dialog can only come from that step.
        dialog->object().setActive(false);
        PlayerInfo::setExperience(k.experience);
        c->PossiblePlatformServiceLinkingPopup();
        EXPECT_EQ(dialog->object().activeSelf(), k.asked) << k.experience;
    }
}

TEST_F(WorldLinkingTest, AYesToLinkingIsAnsweredByTheOptionsWindowWhichTellsOfAFailedSignIn) {
    world(worldReply("", 10));
    // The controller hands a yes to this window, so it must be set before the button is pressed.
    c->optionsWindow = &Engine::createObject("Options").addComponent<Ngui_World_OptionsWindow>();
    PlayerInfo::setExperience(5000);
    c->PossiblePlatformServiceLinkingPopup();
    NguiWindowManager::instance()->yesNoDialog()->ButtonPressed_Yes();
    // The platform refuses the sign-in at once.
    auto* ok = NguiWindowManager::instance()->okDialog();
    ASSERT_TRUE(ok->object().activeSelf());
    EXPECT_EQ(ok->title, ML::Text("dialog_loginUsing3rdPartyService_failedToRetriveData_title"));
    EXPECT_TRUE(PlayerInfo::alreadyFailedToLinkPlatformService);
}

class WorldTutorialTest : public WorldControlsTest {
protected:
    void prepare() override {
        // Set in prepare(), before activation, so the controller starts in the last tutorial step.
        TutorialManager::TutPhaseToJumpTo = TutorialManager::FinalInWorldTutorialPhaseId;
        button = &Engine::createObject("Search").addComponent<Ngui_Universal_DelegateButton>();
        c->searchButton = button;
    }
    void TearDown() override {
        // The progress is static; 10000 is the finished state, so later tests do not start inside
        // the tutorial.
        TutorialManager::TutPhaseToJumpTo = 10000;
        WorldControlsTest::TearDown();
    }
    Ngui_Universal_DelegateButton* button = nullptr;
};

TEST_F(WorldTutorialTest, TheLastStepWaitsForTheSearchButtonAndIsSentOnce) {
    // 15 frames of 0.1 s make 1.5 s with the button hidden. The 25 after them bring the total to 4
    // s, by which time it must show.
    for (int i = 0; i < 15; ++i)
        step(0.1);
    EXPECT_FALSE(button->object().activeSelf()) << "hidden for the first seconds";
    for (int i = 0; i < 25; ++i)
        step(0.1);
    ASSERT_TRUE(button->object().activeSelf());
    button->OnClick();
    // The first click already moves the progress to 10000, so the second must not send the step
    // again.
    button->OnClick();
    EXPECT_EQ(TutorialManager::TutPhaseToJumpTo, 10000);
    EXPECT_EQ(sentTo("player_set_tutorial"), 1u);
}

} // namespace
} // namespace zq::test
