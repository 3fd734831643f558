// The request road against the real local server over loopback HTTP.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/protocol/NetRequest.h"
#include "core/state/PlayerInfo.h"
#include "core/state/ServerMaintenanceInfo.h"
#include "core/util/DelimitedText.h"
#include "platform/net/Http.h"
#include "server/Server.h"
#include "shell/start/SceneInfo.h"
#include "shell/start/Splash.h"
#include "support/CoreFixture.h"

namespace zq {
namespace {

// Runs the builders against a server in the same process, with real sockets between them. A test
// sends a request through into(), waits with until() and then looks at the Reply or at the scene.
class LocalServerTest : public test::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        // Drops the fixture's recording transport for the real one. It has to follow the base
        // set-up to have the last word.
        Http::setTransport(nullptr);
        serverClock = std::make_shared<server::ManualServerClock>();
        server::ServerOptions o;
        o.databasePath = (folder / "world.db").string();
        o.secret = "Lc9secrT";
        o.clock = serverClock;
        o.opponents = 12;
        localServer.start(o);
        // Both sides need the same secret, as the requests are signed with it. The server is
        // started first, so that its origin can be asked for.
        NetRequest::SetServer(localServer.origin(), o.secret);
        enterScene(SceneType::Splash);
    }
    void TearDown() override {
        // The server's database lies in the fixture's folder, so the server stops before the base
        // class tears down.
        localServer.stop();
        CoreFixture::TearDown();
    }
    // Runs frames until the condition holds; real sockets bound the wall time only. The game's clock stands
    // while the server still owes a reply, so that a slow machine never turns a reply into a timeout.
    bool until(const std::function<bool()>& condition) {
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition() && std::chrono::steady_clock::now() < limit) {
            // Replies the server holds back on purpose are not owed: with one request waiting and
            // one held the clock runs on, so a timeout can still be tested; with two waiting and
            // one held it stands.
            bool owed = Http::awaitingCount() > static_cast<size_t>(localServer.heldReplies());
            pump(owed ? 0.0 : 0.001);
            std::this_thread::yield();
        }
        // Asked once more, so a condition that came true just at the limit still counts.
        return condition();
    }

    // done tells a reply from none at all; an empty kind together with done means success.
    struct Reply {
        bool done = false;
        std::string res;
        std::optional<NetRequestExceptionType> kind;
    };
    // The callback keeps a reference, so the Reply must live until the request is over.
    NetRequest::ProcessWebResultCallback into(Reply& r) {
        return [&r](const std::string& res, const NetRequestException* exc, const std::any&) {
            r.done = true;
            r.res = res;
            r.kind = exc ? std::optional(exc->exceptionType) : std::nullopt;
        };
    }

    std::shared_ptr<server::ManualServerClock> serverClock;
    server::Server localServer;
};

TEST_F(LocalServerTest, CreatesAnAccountAndLogsInAgainWithSignedRequests) {
    Reply settings;
    NetRequest::NetRequest_getNewestVersionInfo(into(settings), 0, 10);
    ASSERT_TRUE(until([&] { return settings.done; }));
    EXPECT_FALSE(settings.kind) << settings.res;
    EXPECT_GE(Delimited::split(settings.res, ';').size(), 13u) << settings.res;

    Reply created;
    NetRequest::NetRequest_createPlayer(into(created));
    ASSERT_TRUE(until([&] { return created.done; }));
    ASSERT_FALSE(created.kind);
    // The first record of the reply carries the new player's id and password, in that order.
    DelimitedText account(Delimited::splitViews(created.res, ';').front(), ',', "account");
    int id = account.toInt(0);
    std::string password = account.text(1);

    Reply login;
    NetRequest::NetRequest_playerLogin(id, password, into(login));
    ASSERT_TRUE(until([&] { return login.done; }));
    EXPECT_FALSE(login.kind) << login.res;

    Reply refused;
    NetRequest::NetRequest_playerLogin(id, password + "x", into(refused));
    ASSERT_TRUE(until([&] { return refused.done; }));
    EXPECT_TRUE(refused.kind);
}

TEST_F(LocalServerTest, ServerErrorsAndTheMaintenanceHeaderArriveOverHttp) {
    localServer.announceMaintenance(120);
    localServer.addFault({server::FaultKind::Error, "", 1, 0, server::ErrorKind::NetShieldActiveException});
    Reply shielded;
    NetRequest::NetRequest_getHints(into(shielded), 1);
    ASSERT_TRUE(until([&] { return shielded.done; }));
    EXPECT_EQ(shielded.kind, NetRequestExceptionType::NetShieldActiveException);
    // The hints request is the only one sent, so the notice must have come with the error reply.
    EXPECT_TRUE(ServerMaintenanceInfo::serverMaintenancePlanned());

    // Away from the start scene first; otherwise the wait for Splash would be over before the
    // request was answered.
    enterScene(SceneType::Administration);
    localServer.addFault({server::FaultKind::Error, "", 1, 0, server::ErrorKind::WrongSessionIdException});
    Reply wrongSession;
    NetRequest::NetRequest_getHints(into(wrongSession), 1);
    ASSERT_TRUE(until([&] { return SceneInfo::GetSceneType() == SceneType::Splash; }));
    // The return to the start scene takes the place of the callback, which must not be called as
    // well.
    EXPECT_FALSE(wrongSession.done);
    EXPECT_TRUE(Splash::wrongSessionId);
}

TEST_F(LocalServerTest, ADroppedConnectionOutsideTheStartSceneRecovers) {
    enterScene(SceneType::World);
    localServer.addFault({server::FaultKind::Drop, "", 1});
    Reply dropped;
    NetRequest::NetRequest_getHints(into(dropped), 1);
    ASSERT_TRUE(until([&] { return SceneInfo::GetSceneType() == SceneType::Splash; }));
    EXPECT_FALSE(dropped.done);
}

} // namespace
} // namespace zq
