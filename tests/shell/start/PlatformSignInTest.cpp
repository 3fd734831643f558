// Platform sign-in: getting an auth code from the platform's game service, logging in by it and linking the
// network to it, against a scripted transport and against the real local server.
#include <gtest/gtest.h>

#include <thread>

#include "core/protocol/NetRequest.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/util/DelimitedText.h"
#include "platform/device/GameService.h"
#include "server/Server.h"
#include "shell/start/AutomaticPlatformServiceLinker.h"
#include "shell/start/LoginServices.h"
#include "shell/start/LoginUsing3rdPartyServices.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/NguiWindowManager.h"
#include "support/CoreFixture.h"

namespace zq {
namespace {

using GameService::AuthStatus;

// A platform whose sign-in the test ends by hand, and whose codes come from a function.
class FakePlatform : public GameService::Backend {
public:
    // Answers authenticated() directly, so a test can set it to start with a player who is already
    // signed in.
    bool signedIn = false;
    int authenticateCalls = 0, credentialLoads = 0, signOuts = 0;
    // Called anew for each load of credentials, so a test can swap it midway; an empty result
    // plays a platform that gives no code.
    std::function<std::string()> nextCode = [] { return std::string("code-1"); };

    bool available() const override { return true; }
    bool authenticated() const override { return signedIn; }
    // Only counts the call. The sign-in stays pending until finishSignIn, which lets a test look
    // at the state in between.
    void authenticate() override { ++authenticateCalls; }
    // The callback runs inside this call, so for a signed-in player the code arrives before the
    // caller gets control back.
    void loadServerCredentials(GameService::CredentialsCallback callback) override {
        ++credentialLoads;
        callback(nextCode(), "");
    }
    void signOut() override {
        signedIn = false;
        ++signOuts;
    }
    // The flag is set before the report, so a handler that asks authenticated() while it runs sees
    // the new state.
    void finishSignIn(AuthStatus status) {
        signedIn = status == AuthStatus::Authenticated;
        GameService::reportAuthStatus(status);
    }
};

// Resets the static link state, which would otherwise carry over from one test to the next. The
// last callback time of -10 lies outside the 2 s window even at game time 0, as 0 - (-10) = 10, so
// the first link result of a test is not taken for a repeat.
class PlatformSignInTest : public test::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        AutomaticPlatformServiceLinker::alreadyTriedInThisAppRun = false;
        AutomaticPlatformServiceLinker::lastTimeLinkPlatformServiceCallbackCalled = -10;
        PlayerInfo::platformServiceLinked = false;
        PlayerInfo::alreadyFailedToLinkPlatformService = false;
    }
    void TearDown() override {
        GameService::setBackend(nullptr);
        CoreFixture::TearDown();
    }
    // The backend is handed over to GameService; the raw pointer kept here is for reaching the
    // fake while it is installed and must not be used after another backend replaces it.
    FakePlatform& installPlatform() {
        auto p = std::make_unique<FakePlatform>();
        platform = p.get();
        GameService::setBackend(std::move(p));
        return *platform;
    }
    FakePlatform* platform = nullptr;
};

TEST_F(PlatformSignInTest, TheDesktopHasNoServiceSoEveryAttemptFailsAtOnce) {
    enterScene(SceneType::Splash);
    int failures = 0;
    // No backend is installed here. The failures are counted without a pump in between, so both
    // calls must report failure before they return.
    LoginServices::GetAndroidLoginInfo([](const std::string&, const std::string&) { FAIL(); }, [&] { ++failures; });
    LoginUsing3rdPartyServices::LoginUsingPlatformService([](const NetRequestException*) { FAIL(); },
                                                          [&] { ++failures; });
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(sentCount(), 0u);
}

TEST_F(PlatformSignInTest, OnlyTheLatestWaitingCallerHearsTheSignInAndASignedInPlayerSkipsIt) {
    FakePlatform& p = installPlatform();
    std::vector<std::string> heard;
    auto success = [&](const std::string& who) {
        return [&heard, who](const std::string& service, const std::string& code) {
            heard.push_back(who + ":" + service + ":" + code);
        };
    };
    LoginServices::GetAndroidLoginInfo(success("first"), [&] { heard.push_back("first failed"); });
    // The second caller replaces the first, which hears neither success nor failure, although each
    // call has asked the platform to authenticate.
    LoginServices::GetAndroidLoginInfo(success("second"), [&] { heard.push_back("second failed"); });
    EXPECT_EQ(p.authenticateCalls, 2);
    p.finishSignIn(AuthStatus::Authenticated);
    p.finishSignIn(AuthStatus::Authenticated); // the handler is gone
    EXPECT_EQ(heard, (std::vector<std::string>{"second:android:code-1"}));

    LoginServices::GetAndroidLoginInfo(success("again"), nullptr);
    EXPECT_EQ(p.authenticateCalls, 2) << "already signed in: only the credentials are loaded";
    EXPECT_EQ(heard.back(), "again:android:code-1");

    // Signing out brings back the waiting path; while signed in, the next call would load
    // credentials at once and there would be nothing to cancel.
    p.signOut();
    LoginServices::GetAndroidLoginInfo(success("canceled"), [&] { heard.push_back("canceled failed"); });
    p.finishSignIn(AuthStatus::Canceled);
    EXPECT_EQ(heard.back(), "canceled failed");
}

TEST_F(PlatformSignInTest, AnEmptyCodeOrAServerErrorStoresNothing) {
    enterScene(SceneType::Splash);
    int failed = 0;
    // An empty code fails before any request is made, and the failure action runs within the call.
    LoginUsing3rdPartyServices::LoginUsingPlatformServiceToken("", nullptr, [&] { ++failed; });
    EXPECT_EQ(failed, 1);
    LoginUsing3rdPartyServices::LoginUsingPlatformServiceToken("", nullptr, nullptr);
    EXPECT_TRUE(NguiWindowManager::SomeDialogVisible()) << "no failure action: the player is told";
    EXPECT_EQ(sentCount(), 0u);

    std::optional<NetRequestExceptionType> answer;
    // The space and the ampersand must be escaped; a bare ampersand would end the authCode value
    // after "a b". The closing ampersand in the expected text shows that the value ends where it
    // should.
    LoginUsing3rdPartyServices::LoginUsingPlatformServiceToken(
        "a b&c", [&](const NetRequestException* exc) { answer = exc->exceptionType; }, nullptr);
    ASSERT_EQ(sentCount(), 1u);
    EXPECT_NE(request(0).url.find("?auth_google_new&authCode=a%20b%26c&"), std::string::npos) << request(0).url;
    // The body of a 500 reply names the exception type, which is how the callback can tell
    // NotPairedException from other errors.
    reply(0, 500, "NotPairedException");
    pump();
    EXPECT_EQ(answer, NetRequestExceptionType::NotPairedException);
    // -1 means that no player id is stored, so the refused login left nothing behind.
    EXPECT_EQ(Persistence::GetPlayerId(), -1);
}

TEST_F(PlatformSignInTest, TheAutomaticLinkRunsOncePerRunAndBacksOffWithoutACode) {
    enterScene(SceneType::Administration);
    FakePlatform& p = installPlatform();
    p.signedIn = true;
    p.nextCode = [] { return std::string(); };
    AutomaticPlatformServiceLinker::TryLinkCurrentNetworkWithPlatformService();
    // The first call marks this run as tried, so the second one does not even load credentials and
    // the count stays at 1.
    AutomaticPlatformServiceLinker::TryLinkCurrentNetworkWithPlatformService();
    EXPECT_EQ(p.credentialLoads, 1);
    EXPECT_TRUE(PlayerInfo::alreadyFailedToLinkPlatformService);
    EXPECT_FALSE(Persistence::CanTryToAutoLogInToPlatformService()) << "the next try waits";
    EXPECT_EQ(sentCount(), 0u);

    // A second result within 2 s is the same result.
    AutomaticPlatformServiceLinker::lastTimeLinkPlatformServiceCallbackCalled = -10;
    // No game time passes between the two results, so the second falls within the 2 s window and
    // only code-2 is sent.
    AutomaticPlatformServiceLinker::LinkPlatformServiceCallback("code-2");
    AutomaticPlatformServiceLinker::LinkPlatformServiceCallback("code-3");
    ASSERT_EQ(sentCount(), 1u);
    EXPECT_NE(request(0).url.find("authCode=code-2"), std::string::npos);
}

TEST_F(PlatformSignInTest, ALinkRefusedAsTakenIsRememberedAndOtherRefusalsGoBackToTheStart) {
    enterScene(SceneType::Administration);
    FakePlatform& p = installPlatform();
    p.signedIn = true;
    AutomaticPlatformServiceLinker::LinkPlatformServiceCallback("code-1");
    // A platform account already linked elsewhere is a lasting condition: it is stored, the player
    // is signed out of the platform and the scene stays as it is.
    reply(0, 500, "DbDuplicityException");
    pump();
    EXPECT_TRUE(Persistence::GetPlatformServiceAlreadyLinkedToSomeNetwork());
    EXPECT_EQ(p.signOuts, 1);
    EXPECT_EQ(SceneInfo::GetSceneType(), SceneType::Administration);

    // Too little game time has passed since the first result, so without this the second one would
    // be dropped as a repeat and reply(1) would have no request to answer.
    AutomaticPlatformServiceLinker::lastTimeLinkPlatformServiceCallbackCalled = -10;
    AutomaticPlatformServiceLinker::LinkPlatformServiceCallback("code-2");
    reply(1, 500, "InvalidTargetException");
    // One second of frames gives the change to the start scene time to happen.
    for (int i = 0; i < 10; ++i)
        pump(0.1);
    EXPECT_EQ(p.signOuts, 2);
    EXPECT_EQ(SceneInfo::GetSceneType(), SceneType::Splash);
    EXPECT_FALSE(PlayerInfo::platformServiceLinked);
}

// The whole road over loopback: the local server pairs the network with the platform account and later logs in
// by a fresh code of that account.
class PlatformSignInServerTest : public PlatformSignInTest {
protected:
    void SetUp() override {
        PlatformSignInTest::SetUp();
        // Takes the scripted transport away so that requests really travel to the local server;
        // the reply and request helpers of the other tests have no use here.
        Http::setTransport(nullptr);
        server::ServerOptions o;
        o.databasePath = (folder / "world.db").string();
        o.secret = "Pl4tfrmS";
        o.clock = std::make_shared<server::ManualServerClock>();
        o.opponents = 12;
        localServer.start(o);
        // The origin is asked for only after the start, and the client gets the same secret as the
        // server.
        NetRequest::SetServer(localServer.origin(), o.secret);
    }
    void TearDown() override {
        // The server stops before the base teardown because its database lies in the fixture's
        // folder.
        localServer.stop();
        PlatformSignInTest::TearDown();
    }
    // Runs the game until the condition holds, within 30 s of the game's clock. The server answers in real time
    // while the game's patience runs on its own clock: that clock stands still while a reply is awaited, so a
    // loaded machine cannot make a request time out.
    bool until(const std::function<bool()>& condition) {
        // The condition is checked before anything else, so one that already holds returns true
        // without advancing a frame.
        for (double waited = 0; !condition();) {
            // Held replies are left out of the count, since waiting for them would stop the clock
            // for good. With two requests awaited and one held, the loop yields; with one awaited
            // and one held, the game goes on.
            if (Http::awaitingCount() > static_cast<size_t>(localServer.heldReplies())) {
                std::this_thread::yield();
                continue;
            }
            if (waited >= 30) return false;
            pump(0.01);
            waited += 0.01;
        }
        return true;
    }
    server::Server localServer;
};

TEST_F(PlatformSignInServerTest, ALinkedNetworkLogsInByAPlatformCode) {
    enterScene(SceneType::Administration);
    bool created = false;
    NetRequest::NetRequest_createPlayer([&](const std::string& res, const NetRequestException* exc, const std::any&) {
        // A failed assertion leaves only this callback. The flag then stays false, and the wait
        // below runs out and fails the test.
        ASSERT_FALSE(exc) << res;
        // The first record holds id, password and session id. The password is not stored here, so
        // the one found later can only have come through the platform login.
        DelimitedText account(Delimited::split(res, ';').front(), ',', "account");
        PlayerInfo::setPlayerId(account.toInt(0));
        PlayerInfo::sessionId = account.text(2);
        created = true;
    });
    ASSERT_TRUE(until([&] { return created; }));
    const int id = PlayerInfo::playerId();

    FakePlatform& p = installPlatform();
    // Each load issues a new code for the same platform account, so linking and logging in use
    // different codes but meet the same pairing.
    p.nextCode = [this] { return localServer.issuePlatformAuthCode("platform-player-7"); };
    AutomaticPlatformServiceLinker::TryLinkCurrentNetworkWithPlatformService();
    EXPECT_EQ(p.authenticateCalls, 1);
    p.finishSignIn(AuthStatus::Authenticated);
    ASSERT_TRUE(until([] { return PlayerInfo::platformServiceLinked; }));

    // Another device: nothing stored, nobody logged in.
    PlayerInfo::sessionId.clear();
    bool answered = false;
    // The fake is still signed in from the linking, so this goes straight to a new code without
    // another sign-in.
    LoginUsing3rdPartyServices::LoginUsingPlatformService(
        [&](const NetRequestException* exc) {
            EXPECT_FALSE(exc);
            answered = true;
        },
        [] { FAIL(); });
    ASSERT_TRUE(until([&] { return answered; }));
    EXPECT_EQ(Persistence::GetPlayerId(), id);
    ASSERT_TRUE(Persistence::GetPlayerPass());
    EXPECT_TRUE(until([] { return SceneInfo::GetSceneType() == SceneType::Splash; }))
        << "on to the start scene, which logs in";

    // Starts as Unknown, so an empty value can only come from a callback that ran without an
    // exception.
    std::optional<NetRequestExceptionType> login = NetRequestExceptionType::Unknown;
    bool loggedIn = false;
    NetRequest::NetRequest_playerLogin(id, *Persistence::GetPlayerPass(),
                                       [&](const std::string&, const NetRequestException* exc, const std::any&) {
                                           login = exc ? std::optional(exc->exceptionType) : std::nullopt;
                                           loggedIn = true;
                                       });
    ASSERT_TRUE(until([&] { return loggedIn; }));
    EXPECT_FALSE(login) << "the stored password is the account's";

    // An account the platform never linked.
    p.nextCode = [this] { return localServer.issuePlatformAuthCode("platform-player-8"); };
    std::optional<NetRequestExceptionType> refused;
    LoginUsing3rdPartyServices::LoginUsingPlatformService(
        [&](const NetRequestException* exc) { refused = exc ? exc->exceptionType : NetRequestExceptionType::Unknown; },
        nullptr);
    ASSERT_TRUE(until([&] { return refused.has_value(); }));
    EXPECT_EQ(refused, NetRequestExceptionType::NotPairedException);
}

} // namespace
} // namespace zq
