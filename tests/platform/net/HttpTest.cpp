/*
 * Runs the HTTP client against a loopback server on real sockets, and once against a transport
 * that answers by itself. A request goes out with Http::send, which returns a transfer; its result
 * and its callback arrive during a later Http::poll, so the tests poll until the transfer is done.
 * Request timeouts follow the engine clock, which a test moves by hand, while the helpers' own
 * limits use real time. The last test covers the blocking fetch through a proxy, which needs
 * neither polling nor the engine.
 */
#include "platform/net/Http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "LoopbackServer.h"
#include "platform/scene/Engine.h"
#include "support/EngineFixture.h"

namespace zq {
namespace {

using test::LoopbackServer;
using test::ServedReply;
using test::ServedRequest;

// Owns the server of the running test and clears the client's process-wide state afterwards, so
// that neither a replaced transport nor a cookie reaches the next test.
class HttpTest : public test::EngineFixture {
protected:
    void TearDown() override {
        server.reset();
        Http::setTransport(nullptr);
        Http::clearCookies();
        EngineFixture::TearDown();
    }

    void serve(LoopbackServer::Handler handler) { server = std::make_unique<LoopbackServer>(std::move(handler)); }

    // Polls until the transfer is done; the transfer runs on real sockets, so this bounds the wall time only.
    HttpResponse finish(const std::shared_ptr<HttpTransfer>& transfer) {
        // Real time, not the engine clock: waiting here must not bring a request nearer to its own
        // timeout.
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!transfer->done() && std::chrono::steady_clock::now() < limit) {
            // Transfers complete inside poll, so without this call the loop would run to its
            // limit.
            Http::poll();
            std::this_thread::yield();
        }
        EXPECT_TRUE(transfer->done()) << "no completion";
        return transfer->response();
    }

    // Waits until the server has seen n requests (a held one has not answered yet).
    void awaitRequests(size_t n) {
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // This loop does not poll on purpose: callers go on to check that the transfer is still
        // open although the server has the request.
        while (server->requests().size() < n && std::chrono::steady_clock::now() < limit)
            std::this_thread::yield();
        ASSERT_EQ(server->requests().size(), n);
    }

    HttpResponse get(const std::string& target, size_t maxBytes = 16 * 1024 * 1024) {
        HttpRequest request;
        request.url = server->origin() + target;
        request.maxReplyBytes = maxBytes;
        return finish(Http::send(request));
    }

    std::unique_ptr<LoopbackServer> server;
};

TEST_F(HttpTest, GetCarriesHeadersBothWaysAndCompletesOnlyInPoll) {
    serve([](const ServedRequest& r) {
        return ServedReply{200, "hello " + r.method, {{"X-Zerlinq-Maintenance", "120"}, {"X-Two", "a"}}};
    });
    HttpRequest request;
    request.url = server->origin() + "/req.php?x=1";
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}, {"Accept-Charset", "utf-8"}};
    int calls = 0;
    std::shared_ptr<HttpTransfer> transfer;
    // The callback captures the transfer by reference and reads it, which works because it runs in
    // a later poll, after send has returned and the variable is set.
    transfer = Http::send(request, [&](const HttpResponse& r) {
        ++calls;
        EXPECT_FALSE(transfer->done()); // the callback comes first
    });
    awaitRequests(1);
    // The request has reached the server, but nobody has polled, so neither the state nor the
    // callback may have moved.
    EXPECT_FALSE(transfer->done());
    EXPECT_EQ(calls, 0);

    HttpResponse response = finish(transfer);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(response.ok());
    EXPECT_EQ(response.body, "hello GET");
    // Header names are matched without regard to case, and an absent header reads as an empty
    // string.
    EXPECT_EQ(response.header("x-zerlinq-maintenance"), "120");
    EXPECT_EQ(response.header("X-ZERLINQ-MAINTENANCE"), "120");
    EXPECT_EQ(response.header("missing"), "");
    ServedRequest seen = server->requests()[0];
    EXPECT_EQ(seen.header("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(seen.header("accept-charset"), "utf-8");
    EXPECT_EQ(Http::activeCount(), 0u);
}

TEST_F(HttpTest, TheAddressIsSentByteForByte) {
    serve([](const ServedRequest&) { return ServedReply{200, "ok"}; });
    // Each address holds something a client might tidy up: escapes in either case, needless
    // escapes, dot segments, double slashes, or a query of 64 KiB. The server compares the raw
    // request target, so any rewriting shows.
    std::vector<std::string> targets = {
        "/req.php?a=%41%2f%2F&b=../x&c=%7E~",
        "/a/../b/./c//d?x=%25&y=%3D=",
        "/req.php?login=%C3%A9t%C3%A9&pw=a%2Bb+c&e=",
        "/req.php?data=" + std::string(64 * 1024, 'x'),
    };
    for (size_t i = 0; i < targets.size(); ++i) {
        EXPECT_TRUE(get(targets[i]).ok());
        EXPECT_EQ(server->requests().at(i).rawTarget, targets[i]);
    }
}

TEST_F(HttpTest, PostSendsItsBodyAndOtherStatusesArriveAsTheyAre) {
    serve([](const ServedRequest& r) {
        if (r.method == "POST") return ServedReply{200, "got " + r.body};
        return ServedReply{500, "NetLockInterruptException,details"};
    });
    HttpRequest post;
    post.method = "POST";
    post.url = server->origin() + "/req.php?fight=1";
    post.body = "a=1&replay=" + std::string(5000, 'r');
    HttpResponse posted = finish(Http::send(post));
    EXPECT_EQ(server->requests().at(0).body, post.body);
    EXPECT_EQ(posted.body, "got " + post.body);

    HttpResponse failed = get("/req.php?x");
    // Completed means that a whole reply came back, whatever its status. An error status makes
    // ok() false but leaves the body readable, so the caller can see the server's message.
    EXPECT_EQ(failed.outcome, HttpResponse::Outcome::Completed);
    EXPECT_EQ(failed.status, 500);
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(failed.body, "NetLockInterruptException,details");
}

TEST_F(HttpTest, TimeoutFollowsTheEngineClockAndDiffersFromFailure) {
    // The last field makes the server hold the reply until release is called, so nothing but the
    // timeout can end the transfer.
    serve([](const ServedRequest&) { return ServedReply{200, "late", {}, false, true}; });
    HttpRequest request;
    request.url = server->origin() + "/slow";
    request.timeoutSeconds = 12;
    bool called = false;
    auto transfer = Http::send(request, [&](const HttpResponse& r) { called = true; });
    awaitRequests(1);
    // 11.9 seconds is just under the limit of 12, and the further 0.2 makes 12.1. The clock alone
    // changes nothing; the poll after it notices the timeout.
    clock->advance(11.9);
    Http::poll();
    EXPECT_FALSE(transfer->done());
    clock->advance(0.2);
    Http::poll();
    ASSERT_TRUE(transfer->done());
    EXPECT_TRUE(called);
    EXPECT_EQ(transfer->response().outcome, HttpResponse::Outcome::TimedOut);
    server->release(); // the late reply is ignored
    EXPECT_EQ(Http::activeCount(), 0u);

    // Nothing listens on the port of a stopped server.
    std::string closed = server->origin();
    server.reset();
    request.url = closed + "/";
    HttpResponse refused = finish(Http::send(request));
    // A refused connection is Failed with an error text, so callers can tell it from TimedOut.
    EXPECT_EQ(refused.outcome, HttpResponse::Outcome::Failed);
    EXPECT_FALSE(refused.error.empty());
}

TEST_F(HttpTest, RepliesAboveTheBoundFailClearly) {
    serve(
        [](const ServedRequest& r) { return ServedReply{200, std::string(5000, 'b'), {}, r.rawTarget == "/chunked"}; });
    for (const char* target : {"/sized", "/chunked"}) {
        HttpResponse tooBig = get(target, 4999);
        EXPECT_EQ(tooBig.outcome, HttpResponse::Outcome::Failed) << target;
        EXPECT_EQ(tooBig.error, "reply larger than 4999 bytes") << target;
        // The bound is inclusive: 5000 bytes pass a limit of 5000 and fail one of 4999.
        EXPECT_EQ(get(target, 5000).body.size(), 5000u) << target;
    }
}

TEST_F(HttpTest, CookiesAreKeptForTheRunUntilCleared) {
    serve([](const ServedRequest& r) {
        // The server echoes the cookie it received, so each body shows what the client sent:
        // nothing at first, then the cookie set by the previous reply, and nothing again after
        // clearing.
        return ServedReply{200, r.header("cookie"), {{"Set-Cookie", "sid=abc; Path=/"}}};
    });
    EXPECT_EQ(get("/one").body, "");
    EXPECT_EQ(get("/two").body, "sid=abc");
    Http::clearCookies();
    EXPECT_EQ(get("/three").body, "");
}

TEST_F(HttpTest, RefusedAddressesFailWithoutBeingSent) {
    serve([](const ServedRequest&) { return ServedReply{200, "ok"}; });
    std::string port = std::to_string(server->port());
    struct Case {
        std::string url;
        bool sent;
    };
    // Plain http is accepted here for the loopback host alone. The address 127.0.0.1.example.com
    // merely begins like it, so the host has to be compared as a whole. The ftp case points at the
    // server's own port, where a request that got out would be counted.
    std::vector<Case> cases = {
        {"http://127.0.0.1:" + port + "/", true},
        {"http://localhost:" + port + "/", true},
        {"http://example.com/", false},
        {"http://127.0.0.1.example.com/", false},
        {"http://user@10.0.0.1/", false},
        {"ftp://127.0.0.1:" + port + "/", false},
        {"file:///etc/passwd", false},
        {"not an address", false},
    };
    for (const auto& c : cases) {
        HttpRequest request;
        request.url = c.url;
        HttpResponse response = finish(Http::send(request));
        EXPECT_EQ(response.ok(), c.sent) << c.url << ": " << response.error;
    }
    // Matches the two cases marked as sent.
    EXPECT_EQ(server->requests().size(), 2u);
}

// The server's certificate is self-signed, so the TLS handshake fails before any request is
// written. That is why the server must have seen none, and why the error speaks of the
// certificate.
TEST_F(HttpTest, CertificatesAreVerified) {
    auto [cert, key] = test::selfSignedCertificate();
    server =
        std::make_unique<LoopbackServer>([](const ServedRequest&) { return ServedReply{200, "secret"}; }, cert, key);
    HttpRequest request;
    request.url = "https://localhost:" + std::to_string(server->port()) + "/";
    HttpResponse response = finish(Http::send(request));
    EXPECT_EQ(response.outcome, HttpResponse::Outcome::Failed);
    EXPECT_NE(response.error.find("certificate"), std::string::npos) << response.error;
    EXPECT_TRUE(server->requests().empty());
}

TEST_F(HttpTest, CancelEndsAtOnceWithoutCallback) {
    serve([](const ServedRequest&) { return ServedReply{200, "late", {}, false, true}; });
    HttpRequest request;
    request.url = server->origin() + "/";
    bool called = false;
    auto transfer = Http::send(request, [&](const HttpResponse&) { called = true; });
    awaitRequests(1);
    // Cancelling takes effect without a poll: the transfer is done on the next line.
    transfer->cancel();
    EXPECT_TRUE(transfer->done());
    EXPECT_EQ(transfer->response().outcome, HttpResponse::Outcome::Cancelled);
    // Both late endings are tried, the held reply and, with 100 seconds gone, a timeout; neither
    // may reach the callback of a cancelled transfer.
    server->release();
    clock->advance(100);
    Http::poll();
    EXPECT_FALSE(called);
    EXPECT_EQ(Http::activeCount(), 0u);
}

// A transport without a network: it notes the address and completes the transfer within start,
// which is the earliest a transport can answer.
class Answering : public HttpTransport {
public:
    void start(const std::shared_ptr<HttpTransfer>& transfer, const HttpRequest& request) override {
        urls.push_back(request.url);
        HttpResponse response;
        response.outcome = HttpResponse::Outcome::Completed;
        response.status = 200;
        response.body = "answer to " + request.url;
        Http::complete(transfer, response);
    }
    std::vector<std::string> urls;
};

// An empty component, there because a routine is started on one.
class Waiter : public Component {};

// The transfer is taken by value, so the coroutine keeps it alive while it waits. The output is a
// plain pointer and must stay valid until the routine has finished.
Routine AwaitReply(std::shared_ptr<HttpTransfer> transfer, std::string* out) {
    co_await transfer->wait();
    *out = transfer->response().body;
}

TEST_F(HttpTest, AReplacedTransportAnswersInALaterFrameToAWaitingRoutine) {
    auto fake = std::make_shared<Answering>();
    Http::setTransport(fake);
    HttpRequest request;
    // The .invalid domain is reserved and never resolves, so an answer can only come from the
    // replaced transport.
    request.url = "https://game.invalid/req.php?a=1";
    auto transfer = Http::send(request);
    std::string body;
    Engine::createObject("w").addComponent<Waiter>().startRoutine(AwaitReply(transfer, &body));
    // The transport has already answered, yet the transfer is still open: completion is put off to
    // poll, so callers see the same order as with a real network.
    EXPECT_FALSE(transfer->done());
    Http::poll();
    // The poll above completes the transfer, and this frame lets the waiting routine resume and
    // write the body.
    step(0.01);
    EXPECT_EQ(body, "answer to https://game.invalid/req.php?a=1");
    EXPECT_EQ(fake->urls.size(), 1u);
}

// The developer tools' fetch waits on its own thread and goes through the proxy it names; the proxy here is a
// loopback server that sees the page's whole address on its request line.
TEST(HttpProxyFetch, GoesThroughTheProxyAndSaysWhyItFailed) {
    test::LoopbackServer proxy([](const test::ServedRequest& r) {
        if (r.rawTarget.find("/missing") != std::string::npos) return test::ServedReply{404, "gone"};
        return test::ServedReply{200, "<html>page</html>"};
    });
    EXPECT_EQ(Http::fetchThroughProxy("http://pages.invalid/news", "127.0.0.1", proxy.port()), "<html>page</html>");
    ASSERT_EQ(proxy.requests().size(), 1u);
    // A client sends a proxy the full address on the request line, not just the path, which shows
    // that the request took this way.
    EXPECT_EQ(proxy.requests()[0].rawTarget, "http://pages.invalid/news");

    struct Case {
        std::string url;
        std::string proxyHost;
        int proxyPort;
        std::string why;
    };
    // The last field is a piece of the expected error text. The port 70000 lies above 65535, the
    // highest there is, and the empty host leaves no proxy to ask.
    for (const Case& c : std::vector<Case>{{"http://pages.invalid/missing", "127.0.0.1", proxy.port(), "404"},
                                           {"file:///etc/passwd", "127.0.0.1", proxy.port(), "http and https"},
                                           {"http://pages.invalid/", "", 8080, "no usable proxy"},
                                           {"http://pages.invalid/", "127.0.0.1", 70000, "no usable proxy"}}) {
        try {
            Http::fetchThroughProxy(c.url, c.proxyHost, c.proxyPort, 5);
            // Reached when nothing was thrown, which is itself the failure here.
            ADD_FAILURE() << c.url << " was fetched";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << c.url << ": " << e.what();
        }
    }
    // The first page and the 404 make two; the other three cases were turned down before
    // connecting.
    EXPECT_EQ(proxy.requests().size(), 2u); // the refused ones never left
}

} // namespace
} // namespace zq
