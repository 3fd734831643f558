/*
 * Checks how requests are addressed, signed, timed out, retried and tracked, and who deals with
 * their failures, without a real server. A test sends through NetRequest's static functions, finds
 * the outgoing request by its index in transport->sent, and then answers it, breaks it or lets it
 * time out by hand. What reaches the caller is collected in an Outcome through recorder, while
 * central handling shows up as a scene change or a dialog. Mode, session id, active requests and
 * scene are static state shared by these steps, so the order of lines inside a test matters.
 */
#include <gtest/gtest.h>

#include "core/protocol/ConnectionProblemsIndication.h"
#include "core/protocol/NetRequest.h"
#include "core/state/PlayerInfo.h"
#include "core/state/ServerMaintenanceInfo.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "shell/start/SceneInfo.h"
#include "shell/start/Splash.h"
#include "shell/ui/GenericDialogs.h"
#include "support/CoreFixture.h"
#include "support/ExpectedErrors.h"

namespace zq {
namespace {

using M = NetRequest::TimeoutMode;

// Holds the last callback only, while calls counts them all. This tells a callback that never came
// (calls 0) from one that came with an empty reply. An empty kind means the request succeeded.
struct Outcome {
    int calls = 0;
    std::string res;
    std::optional<NetRequestExceptionType> kind;
    std::string message;
    std::any misc;
};

// The returned callback keeps a reference to the Outcome, so that object has to outlive any
// request that may still call back. The exception pointer is null on success, and its type and
// text are copied out here, so nothing refers to the exception after the call.
NetRequest::ProcessWebResultCallback recorder(Outcome& o) {
    return [&o](const std::string& res, const NetRequestException* exc, const std::any& misc) {
        ++o.calls;
        o.res = res;
        o.kind = exc ? std::optional(exc->exceptionType) : std::nullopt;
        o.message = exc ? exc->what() : "";
        o.misc = misc;
    };
}

class NetRequestTest : public test::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        enterScene(SceneType::Administration);
    }
    // The mode goes through a static that applies to the next request only, so it must be set
    // directly before the call. The 7 is the misc value that the callback should get back
    // unchanged, and tries of -1 leaves the number of tries to the mode.
    void send(M mode, Outcome& o, int tries = -1, bool survives = false) {
        NetRequest::nextRequestTimeoutMode = mode;
        NetRequest::NetRequest_url(NetRequest::serverUrl() + "?probe=1", recorder(o), 7, -1, tries, survives);
    }
    // Lets every try time out in turn; returns how many tries were sent.
    size_t timeOutEveryTry() {
        // A retry sent from within timeOut adds to sentCount, which keeps the loop going. With two
        // tries, the count goes from 1 to 2 after timeOut(0), stays at 2 after timeOut(1), and 2
        // is returned. The count starts at index 0, so transport->sent must hold nothing but the
        // request under test.
        size_t done = 0;
        while (done < sentCount())
            timeOut(done++);
        return done;
    }
};

TEST_F(NetRequestTest, AddsVersionThenSessionThenSignature) {
    Outcome o;
    NetRequest::NetRequest_getPlayerNet(42, recorder(o));
    // The signature is cut off, so the expected text does not depend on its value.
    std::string before = request(0).url;
    EXPECT_EQ(before.substr(0, before.find("&cmd_id=")),
              "https://game.test/req.php?net_get_for_maintenance=1&id_player=42&app_version=100");
    // The first address had no session_id at all because no session was set. From here on it
    // stands between the version and the signature, so the signature stays the last parameter.
    PlayerInfo::sessionId = "S1";
    NetRequest::NetRequest_getPlayerNet(42, recorder(o));
    std::string after = request(1).url;
    EXPECT_NE(after.find("&app_version=100&session_id=S1&cmd_id="), std::string::npos) << after;
    EXPECT_EQ(request(1).headers.size(), 2u);
    // Both requests share one Outcome, but only the second is answered, so the result can come
    // only from it.
    reply(1, 200, "net");
    EXPECT_EQ(o.res, "net");
    EXPECT_FALSE(o.kind);
}

TEST_F(NetRequestTest, LogsNoCredentialAndEscapesThePassword) {
    std::vector<std::string> lines;
    // Declared after lines and therefore destroyed before it, so the handler's reference to lines
    // stays valid for as long as this connection exists.
    Connection c = Log::messages().connect([&](LogLevel, const std::string& t) { lines.push_back(t); });
    PlayerInfo::sessionId = "SESSION";
    NetRequest::NetRequest_playerLogin(5, "p&w+d x", nullptr);
    // Without escaping, the "&" in the password would end the value and begin a new parameter.
    // Here "&" becomes %26, "+" becomes %2B and the space becomes %20.
    EXPECT_NE(request(0).url.find("&password=p%26w%2Bd%20x&"), std::string::npos) << request(0).url;
    std::string all;
    for (auto& l : lines)
        all += l + "\n";
    // The log keeps the names password and session_id but blanks their values, so it still shows
    // which parameters were sent.
    EXPECT_NE(all.find("RequestUrl: https://game.test/req.php?auth_id_password&id_player=5&password=&app_version=100"
                       "&session_id=&cmd_id="),
              std::string::npos)
        << all;
    EXPECT_EQ(all.find("SESSION"), std::string::npos);
    // This is how the password begins in its escaped form, the form it has in the sent address.
    EXPECT_EQ(all.find("p%26"), std::string::npos);
    EXPECT_EQ(all.find(secret), std::string::npos);
}

// Each mode: how many tries a request gets when every one times out, whether it is tracked, and what the last
// timeout leads to outside the start scenes.
TEST_F(NetRequestTest, TimeoutModesRetryTrackAndFailAsTheirTableSays) {
    // Callback means the caller gets RequestTimedOut and the scene stays. Recovery means the
    // caller hears nothing and the game returns to Splash. Nothing means neither of these happens.
    enum class End { Callback, Recovery, Nothing };
    // A tries value of 3 raises the repeating mode from its usual 2 tries to 3, while 5 leaves the
    // triple mode at 3. The timeout is in seconds and is checked on the first try.
    struct Case {
        M mode;
        int tries;
        size_t expectedTries;
        bool tracked;
        double timeout;
        End end;
    };
    const Case cases[] = {
        {M::Timeout_DEFAULT_REPEATING, -1, 2, true, 12, End::Recovery},
        {M::Timeout_DEFAULT_REPEATING, 3, 3, true, 12, End::Recovery},
        {M::Timeout_DEFAULT_NOREPEAT, -1, 1, true, 12, End::Recovery},
        {M::Timeout_DEFAULT_MANUAL_FIRSTTRY, -1, 1, true, 12, End::Callback},
        {M::Timeout_CONNCHECK_MANUAL_FIRSTTRY, -1, 1, true, 8, End::Callback},
        {M::Timeout_CONNCHECK_MANUAL_RETRY, -1, 1, true, 8, End::Callback},
        {M::Timeout_DEFAULT_REPEATING_IGNOREERRORS, -1, 2, true, 12, End::Nothing},
        {M::Timeout_DEFAULT_REPEATING_HANDLEERRORS, -1, 2, true, 12, End::Callback},
        {M::Timeout_DEFAULT_NOREPEAT_HANDLEERRORS, -1, 1, true, 12, End::Callback},
        {M::Timeout_HALFTIME_NOREPEAT_DONTCARE, -1, 1, false, 6, End::Nothing},
        {M::Timeout_DEFAULT_NOREPEAT_IGNOREERRORS_SILENTTIMEOUTS, -1, 1, false, 12, End::Nothing},
        {M::Timeout_DEFAULT_TRIPLEREPEATING, -1, 3, true, 12, End::Recovery},
        {M::Timeout_DEFAULT_TRIPLEREPEATING, 5, 3, true, 12, End::Recovery},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // A Recovery case leaves the game in Splash, where final timeouts are treated differently,
        // so each case has to enter this scene again.
        enterScene(SceneType::Administration);
        // Makes this mode's request index 0 again and keeps earlier tries out of the count.
        transport->sent.clear();
        Outcome o;
        send(c.mode, o, c.tries);
        // The mode falls back to the default once a request has taken it, so a special mode cannot
        // leak into the next request.
        EXPECT_EQ(NetRequest::nextRequestTimeoutMode, M::Timeout_DEFAULT_REPEATING);
        EXPECT_EQ(request(0).timeoutSeconds, c.timeout);
        EXPECT_EQ(NetRequest::currentlyActiveRequests.size(), c.tracked ? 1u : 0u);
        std::string url = request(0).url;
        EXPECT_EQ(timeOutEveryTry(), c.expectedTries);
        // A retry repeats the address unchanged, signature included, and is not built anew.
        for (auto& s : transport->sent)
            EXPECT_EQ(s.request.url, url);
        EXPECT_TRUE(NetRequest::currentlyActiveRequests.empty());
        // Runs a frame before the scene is read, so that a return to Splash that waits for the
        // next frame is seen too.
        pump();
        SceneType now = SceneInfo::GetSceneType();
        switch (c.end) {
        case End::Callback:
            EXPECT_EQ(o.calls, 1);
            EXPECT_EQ(o.kind, NetRequestExceptionType::RequestTimedOut);
            EXPECT_EQ(std::any_cast<int>(o.misc), 7);
            EXPECT_EQ(now, SceneType::Administration);
            break;
        case End::Recovery:
            EXPECT_EQ(o.calls, 0);
            EXPECT_EQ(now, SceneType::Splash);
            break;
        case End::Nothing:
            EXPECT_EQ(o.calls, 0);
            EXPECT_EQ(now, SceneType::Administration);
            break;
        }
    }
}

TEST_F(NetRequestTest, InTheStartSceneAFinalTimeoutOrBrokenLinkReachesTheCallback) {
    enterScene(SceneType::Splash);
    Outcome timedOut, broken;
    // Outside the start scenes this mode ends a timeout in recovery. In Splash there is nowhere to
    // return to, so the caller has to be told instead.
    send(M::Timeout_DEFAULT_NOREPEAT, timedOut);
    send(M::Timeout_DEFAULT_NOREPEAT, broken);
    // Indices follow the order of sending, so this breaks the second request while the first is
    // still open. Each failure must still reach its own Outcome.
    fail(1);
    timeOut(0);
    EXPECT_EQ(timedOut.kind, NetRequestExceptionType::RequestTimedOut);
    EXPECT_EQ(timedOut.message, "RequestTimedOut");
    EXPECT_EQ(broken.kind, NetRequestExceptionType::Unknown);
    EXPECT_EQ(broken.message, "");
    EXPECT_EQ(SceneInfo::GetSceneType(), SceneType::Splash);
}

TEST_F(NetRequestTest, ARetryIsTrackedFromItsStartAndAFirstTryFromHalfItsTimeout) {
    Outcome o;
    send(M::Timeout_DEFAULT_REPEATING, o);
    // The timeout is 12 s, so a first try counts as a connection problem from 6 s on: not yet at
    // 5.9 s, but at 6.1 s after the next step.
    pump(5.9);
    EXPECT_FALSE(ConnectionProblemsIndication::Wanted());
    pump(0.2);
    EXPECT_TRUE(ConnectionProblemsIndication::Wanted());
    timeOut(0);
    ASSERT_EQ(sentCount(), 2u);
    // The retry has only just been sent, yet the indicator stays wanted because a retry does not
    // wait for half its timeout.
    EXPECT_TRUE(ConnectionProblemsIndication::Wanted());
    reply(1, 200, "ok");
    EXPECT_FALSE(ConnectionProblemsIndication::Wanted());
    EXPECT_EQ(o.res, "ok");
}

TEST_F(NetRequestTest, AReplyAfterASceneLoadIsDroppedUnlessItSurvives) {
    Outcome dropped, survived, timedOutLate;
    send(M::Timeout_DEFAULT_REPEATING, dropped);
    send(M::Timeout_DEFAULT_REPEATING, survived, -1, true);
    send(M::Timeout_DEFAULT_REPEATING, timedOutLate);
    // The three requests above belong to the scene that ends here. Only the second was sent with
    // survives set.
    enterScene(SceneType::World);
    // This reply would set Splash::wrongSessionId if its error were handled. Its header counts all
    // the same, since it concerns the server and not the request.
    reply(0, 500, "WrongSessionIdException", {{"x-zerlinq-maintenance", "100"}});
    reply(1, 200, "kept");
    // In this mode a first timeout normally leads to a second try, which would make four sent
    // requests.
    timeOut(2);
    EXPECT_EQ(dropped.calls, 0);
    EXPECT_FALSE(Splash::wrongSessionId);
    EXPECT_GT(ServerMaintenanceInfo::serverMaintenanceTime, 0); // read even from a dropped reply
    EXPECT_EQ(survived.res, "kept");
    EXPECT_EQ(timedOutLate.calls, 0);
    EXPECT_EQ(sentCount(), 3u); // no retry for an earlier scene
    EXPECT_EQ(SceneInfo::GetSceneType(), SceneType::World);
}

TEST_F(NetRequestTest, ServerErrorsAreHandledCentrallyOrHandedOver) {
    // If callback is set, the caller gets the whole body as its message, including what follows
    // the comma. okDialog means the error is shown to the player instead. The same error can go
    // either way by scene: OldVersionException opens a dialog in Administration but reaches the
    // caller in Splash.
    struct Case {
        std::string body;
        SceneType scene;
        M mode;
        bool callback;
        bool okDialog;
        SceneType after;
    };
    const Case cases[] = {
        {"NetShieldActiveException,3", SceneType::Administration, M::Timeout_DEFAULT_REPEATING, true, false,
         SceneType::Administration},
        {"OldVersionException,https://example.test/get", SceneType::Administration, M::Timeout_DEFAULT_REPEATING, false,
         true, SceneType::Administration},
        {"OldVersionException", SceneType::Splash, M::Timeout_DEFAULT_REPEATING, true, false, SceneType::Splash},
        {"ServerMaintenanceException", SceneType::VersionCheck, M::Timeout_DEFAULT_REPEATING, false, true,
         SceneType::VersionCheck},
        {"RequestTimedOut", SceneType::World, M::Timeout_DEFAULT_REPEATING_HANDLEERRORS, true, false, SceneType::World},
        {"RequestTimedOut", SceneType::World, M::Timeout_DEFAULT_REPEATING_IGNOREERRORS, false, false,
         SceneType::World},
        {"wrongsessionidexception", SceneType::Splash, M::Timeout_DEFAULT_REPEATING, true, false, SceneType::Splash},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        enterScene(c.scene);
        transport->sent.clear();
        Outcome o;
        send(c.mode, o);
        reply(0, 500, c.body);
        EXPECT_EQ(o.calls, c.callback ? 1 : 0);
        if (c.callback) EXPECT_EQ(o.message, c.body);
        // The cast gives null both when no dialog is open and when the open one is of another
        // type, so one check covers both.
        auto* ok = dynamic_cast<Ngui_GenericOKDialog*>(NguiWindowManager::activeDialog());
        EXPECT_EQ(ok != nullptr, c.okDialog);
        EXPECT_EQ(SceneInfo::GetSceneType(), c.after);
        if (ok) {
            EXPECT_EQ(ok->title, "");
            EXPECT_FALSE(ok->text.empty());
            ok->OKButtonPressed();
            // The return to Splash after the button may take several frames. The loop stops as
            // soon as the scene is there, and the limit of 200 frames of 0.05 s, 10 s in all,
            // turns a missing return into a failed check instead of an endless loop.
            for (int i = 0; i < 200 && SceneInfo::GetSceneType() != SceneType::Splash; ++i)
                pump(0.05);
            EXPECT_EQ(SceneInfo::GetSceneType(), SceneType::Splash);
        }
    }
}

TEST_F(NetRequestTest, AWrongSessionReturnsToTheStartSceneBehindTheCover) {
    Outcome o;
    send(M::Timeout_DEFAULT_REPEATING, o);
    // The text after the comma must not keep the error name from being recognised.
    reply(0, 500, "WrongSessionIdException,extra");
    EXPECT_EQ(o.calls, 0);
    EXPECT_TRUE(Splash::wrongSessionId);
    EXPECT_EQ(SceneInfo::GetSceneType(), SceneType::Splash); // no cover in this scene: at once
}

TEST_F(NetRequestTest, AnUnknownErrorIsReportedWithoutCredentialsAndRecovers) {
    Outcome o;
    NetRequest::NetRequest_playerLogin(9, "hunter2", recorder(o));
    reply(0, 500, "Unknown,boom");
    // The second request is the error report sent by the handler. The test has to stop here if it
    // is absent, because the next line reads it.
    ASSERT_EQ(sentCount(), 2u);
    const std::string& report = request(1).url;
    // Unescaped, the report reads "RESPONSE: Unknown,boom", an empty line, and "REQ:
    // req.php?auth_id_password&id_player=9&password=&app...". The password value is already blank
    // and the address is cut short with dots.
    EXPECT_NE(
        report.find(
            "?exception_create=1&player_name=gr%20%5B-1%5D%20&exception=RESPONSE%3A%20Unknown%2Cboom"
            "%0A%0AREQ%3A%20req.php%3Fauth_id_password%26id_player%3D9%26password%3D%26app...&app_version_number=100"),
        std::string::npos)
        << report;
    EXPECT_EQ(report.find("hunter2"), std::string::npos);
    EXPECT_EQ(o.calls, 0);
    pump();
    EXPECT_EQ(SceneInfo::GetSceneType(), SceneType::Splash);
}

TEST_F(NetRequestTest, AnUnexpectedStatusIsAFailureNotASilence) {
    Outcome handled;
    send(M::Timeout_DEFAULT_NOREPEAT_HANDLEERRORS, handled);
    // Here the body holds no error name, so the status alone must make this a failure. It reaches
    // the caller as Unknown because the mode hands errors over.
    reply(0, 404, "not here");
    EXPECT_EQ(handled.calls, 1);
    EXPECT_EQ(handled.kind, NetRequestExceptionType::Unknown);
    Outcome central;
    send(M::Timeout_DEFAULT_REPEATING, central);
    // The sent list was not cleared, so the second request has index 1. Its empty body must still
    // lead to recovery under the default mode.
    reply(1, 502, "");
    pump();
    EXPECT_EQ(SceneInfo::GetSceneType(), SceneType::Splash);
}

TEST_F(NetRequestTest, MaintenanceHeaderAnnouncesAndOnlyWholeSecondsCount) {
    Outcome o;
    send(M::Timeout_DEFAULT_REPEATING, o);
    // Read before the reply, since the header counts seconds from its arrival: 250 gives now +
    // 250, with 0.1 s allowed for time passing in between.
    double now = Engine::realtimeSinceStartup();
    reply(0, 200, "ok", {{"x-zerlinq-maintenance", "250"}});
    EXPECT_NEAR(ServerMaintenanceInfo::serverMaintenanceTime, now + 250, 0.1);
    EXPECT_TRUE(ServerMaintenanceInfo::serverMaintenanceImminent());
    send(M::Timeout_DEFAULT_REPEATING, o);
    // A value that is not a number leaves the announced time as it was and does not reset it.
    reply(1, 200, "ok", {{"x-zerlinq-maintenance", "soon"}});
    EXPECT_NEAR(ServerMaintenanceInfo::serverMaintenanceTime, now + 250, 0.1);
}

TEST_F(NetRequestTest, PostCarriesTheFormOutsideTheSignature) {
    Outcome o;
    // The form value is already escaped and goes into the body as given; a second escaping would
    // turn %20 into %2520.
    NetRequest::NetRequest_url_post(NetRequest::serverUrl() + "?fight=1&a=1", {{"replayString", "x%20y"}}, recorder(o));
    EXPECT_EQ(request(0).method, "POST");
    EXPECT_EQ(request(0).body, "replayString=x%20y");
    NetRequest::NetRequest_url(NetRequest::serverUrl() + "?fight=1&a=1", recorder(o));
    // Equal addresses include equal signatures, so the form has no influence on the signature.
    EXPECT_EQ(request(0).url, request(1).url);
}

TEST_F(NetRequestTest, EscapesOfReplyValuesAndReplayAliases) {
    // The literal is split because a hex escape takes in all hex digits that follow: "\x03b" would
    // be the single character 0x3b. The codes 3, 2 and 1 turn into "@", ";" and ",".
    EXPECT_EQ(NetRequest::ReplaceSpecialDelims("a\x03"
                                               "b\x02"
                                               "c\x01"
                                               "d"),
              "a@b;c,d");
    // An alias uses other codes than reply values do: 0x10, 0x11 and 0x12 stand for "@", ";" and
    // ",". Decoding has to reverse this exactly.
    std::string alias = NetRequest::EncodeAliasForReplay("x@y;z,w");
    EXPECT_EQ(alias, "x\x10y\x11z\x12w");
    EXPECT_EQ(NetRequest::DecodeAliasFromReplay(alias), "x@y;z,w");
}

TEST_F(NetRequestTest, ServerAddressMustBeSafe) {
    // Plain http is accepted for these two loopback hosts but refused for the named host below. A
    // path after the host is refused even with https.
    EXPECT_NO_THROW(NetRequest::SetServer("http://127.0.0.1:8123", secret));
    EXPECT_NO_THROW(NetRequest::SetServer("http://localhost:8123", secret));
    EXPECT_THROW(NetRequest::SetServer("http://game.example.com", secret), std::invalid_argument);
    EXPECT_THROW(NetRequest::SetServer("ftp://game.example.com", secret), std::invalid_argument);
    EXPECT_THROW(NetRequest::SetServer("https://game.example.com/req.php", secret), std::invalid_argument);
    // The length is still that of the last accepted address, 21 characters, so the three refused
    // calls changed nothing.
    EXPECT_EQ(NetRequest::serverUrlDomainPartLentgh(), std::string("http://localhost:8123").size());
}

} // namespace
} // namespace zq
