// Connections that send their request a line at a time hold no slot for long: the server keeps room for an honest
// client however many of them there are, and ends each one at its deadline, however often it sends a byte.
#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "ServerFixture.h"

namespace zq::server::test {

class SlowClientsTest : public ServerFixture {
protected:
    void SetUp() override {
        configure = [this](ServerOptions& o) { o.connectionClock = connectionClock; };
        ServerFixture::SetUp();
    }
    void TearDown() override {
        for (int s : slow)
            ::close(s);
        ServerFixture::TearDown();
    }

    // A connection that has sent the request line and one header, and no more.
    int openSlow() {
        int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(server->port());
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        sendLine(s, "GET " + client->address("?check_connectivity=1") + " HTTP/1.1");
        sendLine(s, "Host: 127.0.0.1");
        slow.push_back(s);
        return s;
    }
    static void sendLine(int s, const std::string& line) {
        const std::string text = line + "\r\n";
        ::send(s, text.data(), text.size(), MSG_NOSIGNAL);
    }
    // Whether the server has ended the connection (it reads as closed within a second).
    static bool ended(int s) {
        if (!RawClient::replyWaiting(s, 1000)) return false;
        char buf[512];
        while (::recv(s, buf, sizeof buf, MSG_DONTWAIT) > 0) {}
        return ::recv(s, buf, sizeof buf, MSG_DONTWAIT) == 0;
    }
    // Waits (a few seconds at most) until the server has taken this many connections.
    void awaitOpen(int count) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (server->openConnections() < count && std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
        ASSERT_GE(server->openConnections(), count);
    }

    std::shared_ptr<ManualServerClock> connectionClock = std::make_shared<ManualServerClock>();
    std::vector<int> slow;
};

TEST_F(SlowClientsTest, HonestClientIsAnsweredPastManySlowSenders) {
    for (int i = 0; i < 200; ++i)
        openSlow();
    awaitOpen(100);
    for (int round = 0; round < 3; ++round) {
        int socket = client->start("GET", client->address("?check_connectivity=1"), "");
        ASSERT_TRUE(RawClient::replyWaiting(socket, 2000)) << "round " << round;
        EXPECT_EQ(RawClient::finish(socket).body, "ok");
    }
    // The oldest slow senders made room; no more than the limit stay.
    EXPECT_LE(server->openConnections(), 128);
    EXPECT_TRUE(ended(slow.front()));
}

TEST_F(SlowClientsTest, RequestEndsAtItsDeadlineWhateverItSends) {
    int trickle = openSlow();
    awaitOpen(1);
    connectionClock->advance(6);
    sendLine(trickle, "Accept: */*");
    EXPECT_FALSE(RawClient::replyWaiting(trickle, 100));
    connectionClock->advance(6);
    EXPECT_TRUE(ended(trickle));

    // A command's own time does not count: a reply the server holds back survives the deadline.
    server->addFault({FaultKind::Delay, "check_connectivity", 1, 30});
    int held = client->start("GET", client->address("?check_connectivity=1"), "");
    while (server->heldReplies() == 0)
        std::this_thread::yield();
    connectionClock->advance(60);
    EXPECT_FALSE(RawClient::replyWaiting(held, 200));
    clock->advance(31);
    ASSERT_TRUE(RawClient::replyWaiting(held, 2000));
    EXPECT_EQ(RawClient::finish(held).body, "ok");
    EXPECT_EQ(client->get("?check_connectivity=1").body, "ok");
}

// Bodies being sent hold memory: each within its own limit, and all of them within the server's budget, so that
// connections that send large bodies at once cannot take more; a body beyond is refused, and the room comes back
// as they end.
TEST_F(SlowClientsTest, BodiesBeingSentHoldNoMoreThanTheBudget) {
    configure = [this](ServerOptions& o) {
        o.connectionClock = connectionClock;
        o.bodyBudgetBytes = 6 * 1024 * 1024;
    };
    restartServer();
    const std::string body(3584 * 1024, 'a');
    const auto post = [&](size_t bytes) {
        return client->send("POST", client->address("?check_connectivity=1"), std::string(bytes, 'a')).status;
    };
    EXPECT_EQ(post(4 * 1024 * 1024 + 1), 500) << "beyond one body's limit";
    // A body of 3.5 MiB sent but for its last byte leaves no room for another.
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(server->port());
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    sendLine(s, "POST " + client->address("?check_connectivity=1") + " HTTP/1.1");
    sendLine(s, "Host: 127.0.0.1");
    sendLine(s, "Connection: close");
    sendLine(s, "Content-Length: " + std::to_string(body.size() + 1));
    sendLine(s, "");
    for (size_t sent = 0; sent < body.size();) {
        const ssize_t n = ::send(s, body.data() + sent, body.size() - sent, MSG_NOSIGNAL);
        ASSERT_GT(n, 0);
        sent += static_cast<size_t>(n);
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server->heldBodyBytes() < body.size() && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    ASSERT_GE(server->heldBodyBytes(), body.size()) << "the server has taken it";
    EXPECT_EQ(post(body.size()), 500) << "no room for a second";
    ::send(s, "a", 1, MSG_NOSIGNAL);
    EXPECT_EQ(RawClient::finish(s).status, 200) << "the first is answered";
    EXPECT_EQ(post(body.size()), 200) << "room again once they have ended";
}

} // namespace zq::server::test
