// The notification planner against a recording notification service and a scripted server: when a pass runs,
// what it plans from the running timers, how refusals back off, and how the server's push tokens follow the switch.
#include <gtest/gtest.h>

#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "services/NotificationManager.h"
#include "shell/start/SceneInfo.h"
#include "support/CoreFixture.h"
#include "world/TutorialManager.h"

namespace zq::test {
namespace {

using NM = NotificationManager;
using Permission = Notifications::Permission;

class RecordingService : public Notifications::Service {
public:
    struct Planned {
        std::string id, title, body;
        int64_t seconds;
    };
    void show(const std::string&, const std::string&, const std::string&) override {}
    void removeDelivered() override { ++removals; }
    void schedule(const std::string& id, const std::string& title, const std::string& body, int64_t seconds) override {
        planned.push_back({id, title, body, seconds});
    }
    void cancelScheduled() override { planned.clear(); }
    void requestPermission(std::function<void(Permission)> a) override {
        ++permissionRequests;
        a(answer);
    }
    void registerForPush(Notifications::PushAnswer a) override {
        ++registrations;
        a(token, token.empty() ? "none" : "");
    }
    void unregisterForPush() override {}
    // Planned with that text, `seconds` from when it was asked for (timers run down while the test runs frames).
    bool has(const std::string& body, int64_t seconds) const {
        for (const auto& p : planned)
            if (p.body == body && p.seconds <= seconds && p.seconds >= seconds - 1) return true;
        return false;
    }
    std::vector<Planned> planned;
    Permission answer = Permission::Authorized;
    std::string token;
    int removals = 0, permissionRequests = 0, registrations = 0;
};

class NotificationManagerTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        service = std::make_shared<RecordingService>();
        Notifications::setService(service);
        NM::ResetRun();
        TutorialManager::TutPhaseToJumpTo = 10000;
        PlayerInfo::setRemainingShieldTime(0);
        PlayerInfo::pushNotifTokens.clear();
        PlayerInfo::setPlayerId(7);
        enterScene(SceneType::Administration);
        SceneInfo::actSceneReady = true;
        Engine::createObject("NotificationManager").addComponent<NM>();
        pump();
    }
    void TearDown() override {
        Notifications::setService(nullptr);
        CoreFixture::TearDown();
    }
    // Runs the frames a planning pass waits for.
    void plan() {
        NM::RequestNotificationsReplanning();
        for (int i = 0; i < NM::replanFrames + 1; ++i)
            pump(0.01);
    }
    std::shared_ptr<RecordingService> service;
};

TEST_F(NotificationManagerTest, TheSwitchStartsOnAndSchedulesTheAbsenceRemindersAtOnce) {
    EXPECT_TRUE(NM::notificationsEnabled());
    EXPECT_EQ(service->planned.size(), 3u);
    EXPECT_EQ(service->planned[0].seconds, 86400);
    EXPECT_EQ(service->planned[0].id, "notifTitle_86400");
    EXPECT_EQ(service->planned[2].seconds, 518400);
    NM::setNotificationsEnabled(false);
    EXPECT_TRUE(service->planned.empty());
    EXPECT_FALSE(Persistence::GetNotificationsEnabled().second);
    plan();
    EXPECT_TRUE(service->planned.empty());
}

TEST_F(NotificationManagerTest, APassRunsFiveReadyFramesAfterTheLastRequestFromTheFinalTutorialsOn) {
    TutorialManager::TutPhaseToJumpTo = 5999;
    service->planned.clear();
    plan();
    EXPECT_TRUE(service->planned.empty());
    EXPECT_EQ(service->permissionRequests, 0);
    TutorialManager::TutPhaseToJumpTo = 6000;
    NM::RequestNotificationsReplanning();
    pump();
    pump();
    // A second request starts the count again; frames before the scene is ready do not count.
    NM::RequestNotificationsReplanning();
    SceneInfo::actSceneReady = false;
    for (int i = 0; i < 10; ++i)
        pump();
    EXPECT_EQ(service->permissionRequests, 0);
    SceneInfo::actSceneReady = true;
    for (int i = 0; i < NM::replanFrames; ++i)
        pump();
    // The first pass asks for the permission; its answer plans again.
    EXPECT_EQ(service->permissionRequests, 1);
    for (int i = 0; i < NM::replanFrames + 1; ++i)
        pump();
    EXPECT_EQ(service->planned.size(), 3u);
}

TEST_F(NotificationManagerTest, ShieldWarningsComeOnlyWhenTheShieldLastsLongerThanTheirLead) {
    struct Case {
        float shield;
        std::vector<std::pair<std::string, int64_t>> planned;
    };
    const Case cases[] = {
        {10800, {{"Your shield goes down in 1h.", 7200}, {"Your shield goes down in 10m.", 10200}}},
        {20000,
         {{"Your shield goes down in 3h.", 9200},
          {"Your shield goes down in 1h.", 16400},
          {"Your shield goes down in 10m.", 19400}}},
        {600, {}},
    };
    plan(); // the permission
    for (const auto& c : cases) {
        PlayerInfo::setRemainingShieldTime(c.shield);
        plan();
        size_t shields = 0;
        for (const auto& p : service->planned)
            shields += p.title == "Shield ending";
        EXPECT_EQ(shields, c.planned.size()) << c.shield;
        for (const auto& [body, seconds] : c.planned)
            EXPECT_TRUE(service->has(body, seconds)) << c.shield << " " << body;
    }
}

TEST_F(NotificationManagerTest, EachRefusalWaitsThreeHundredSecondsLongerBeforeAskingAgain) {
    service->answer = Permission::Denied;
    std::vector<double> waits;
    double refusedAt = Engine::realtimeSinceStartup();
    plan();
    ASSERT_EQ(service->permissionRequests, 1);
    for (int refusal = 2; refusal <= 3; ++refusal) {
        const int asked = service->permissionRequests;
        double waited = 0;
        while (service->permissionRequests == asked && waited < 2000) {
            pump(10);
            plan();
            waited = Engine::realtimeSinceStartup() - refusedAt;
        }
        waits.push_back(waited);
        refusedAt = Engine::realtimeSinceStartup();
    }
    ASSERT_EQ(waits.size(), 2u);
    EXPECT_NEAR(waits[0], 300, 15);
    EXPECT_NEAR(waits[1], 600, 15);
    EXPECT_TRUE(service->planned.size() <= 3u);
}

TEST_F(NotificationManagerTest, TheServersTokensFollowTheSwitch) {
    // A new token while the server holds the older synced one: one replace.
    NM::setServerSyncedPushNotifsToken("old");
    PlayerInfo::pushNotifTokens = {"old"};
    NM::serverPushNotifTokensInfoReady = true;
    service->token = "new";
    NM::instance()->RegisterForRemoteNotifications();
    ASSERT_EQ(sentCount(), 1u);
    EXPECT_NE(request(0).url.find("?push_notif_token_replace&platform=android&player_id=7&old_token=old&token=new"),
              std::string::npos);
    reply(0, 200, "ok");
    EXPECT_EQ(PlayerInfo::pushNotifTokens, (std::vector<std::string>{"new"}));
    EXPECT_EQ(NM::serverSyncedPushNotifsToken(), "new");
    // Off: the synced token goes.
    NM::setNotificationsEnabled(false);
    ASSERT_EQ(sentCount(), 2u);
    EXPECT_NE(request(1).url.find("?push_notif_token_remove&platform=android&player_id=7&token=new"),
              std::string::npos);
    reply(1, 200, "ok");
    EXPECT_TRUE(PlayerInfo::pushNotifTokens.empty());
    // Off again with nothing on the server: nothing is sent; on with a token the server lacks: one register.
    NM::EnsureDesiredPushNotifsServerSyncState();
    EXPECT_EQ(sentCount(), 2u);
    NM::setNotificationsEnabled(true);
    ASSERT_EQ(sentCount(), 3u);
    EXPECT_NE(request(2).url.find("?push_notif_token_register&platform=android&player_id=7&token=new"),
              std::string::npos);
    // A failed request changes neither the list nor the synced token.
    fail(2);
    pump();
    EXPECT_TRUE(PlayerInfo::pushNotifTokens.empty());
}

TEST_F(NotificationManagerTest, APlaceholderWithoutItsStringStays) {
    NM::PlanLocalNotification(50, NM::NotificationType::NodeUpgrade, {"Server Farm"});
    EXPECT_TRUE(service->has("Your Server Farm has reached level %1%.", 50));
    // Outside administration scenes a request for replanning is ignored.
    enterScene(SceneType::World);
    NM::replanCountdown = 0;
    NM::RequestNotificationsReplanning();
    EXPECT_EQ(NM::replanCountdown, 0);
}

} // namespace
} // namespace zq::test
