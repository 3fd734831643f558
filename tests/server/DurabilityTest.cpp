// A server killed without warning keeps everything it acknowledged.
#include <filesystem>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "RawClient.h"
#include "core/util/DelimitedText.h"

namespace zq::server::test {

namespace {
constexpr const char* secret = "Kill3dOk";
constexpr int startWaitMs = 20000;

uint16_t freePort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    return ntohs(a.sin_port);
}

// The server program as a child process; ready once it reports that it listens.
class ServerProcess {
public:
    ServerProcess(const std::filesystem::path& program, uint16_t port, const std::filesystem::path& db) {
        int out[2];
        EXPECT_EQ(::pipe(out), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDERR_FILENO);
            ::close(out[0]);
            ::setenv("ZERLINQ_SECRET", secret, 1);
            std::string p = std::to_string(port);
            ::execl(program.c_str(), program.c_str(), "--port", p.c_str(), "--db", db.c_str(), nullptr);
            ::_exit(127);
        }
        ::close(out[1]);
        std::string seen;
        char buf[256];
        pollfd p{out[0], POLLIN, 0};
        while (seen.find("listening on") == std::string::npos && ::poll(&p, 1, startWaitMs) > 0) {
            ssize_t n = ::read(out[0], buf, sizeof buf);
            if (n <= 0) break;
            seen.append(buf, static_cast<size_t>(n));
        }
        ready_ = seen.find("listening on") != std::string::npos;
        ::close(out[0]);
    }
    ~ServerProcess() { kill(); }
    bool ready() const { return ready_; }
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    bool ready_ = false;
};
} // namespace

TEST(Durability, AKilledServerKeepsWhatItAcknowledged) {
    const auto program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "zerlinq-server";
    if (!std::filesystem::exists(program)) GTEST_SKIP() << "zerlinq-server is not built";
    const auto folder = std::filesystem::temp_directory_path() / ("zerlinq-kill-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const uint16_t port = freePort();

    std::string id, password;
    {
        ServerProcess server(program, port, folder / "world.db");
        ASSERT_TRUE(server.ready());
        RawClient client(port, secret);
        auto created = client.get("?player_create=1");
        ASSERT_EQ(created.status, 200);
        auto fields = Delimited::split(created.body.substr(0, created.body.find(';')), ',');
        id = fields.at(0);
        password = fields.at(1);
        client.sessionId = fields.at(2);
        ASSERT_EQ(client.get("?player_set_tutorial&id=" + id + "&tutorial=3010").status, 200);
        server.kill();
    }
    ServerProcess again(program, port, folder / "world.db");
    ASSERT_TRUE(again.ready());
    RawClient client(port, secret);
    auto login = client.get("?auth_id_password&id_player=" + id + "&password=" + password);
    EXPECT_EQ(login.status, 200) << login.body;
    EXPECT_EQ(Delimited::split(login.body, ',').at(2), "3010");
    again.kill();
    std::filesystem::remove_all(folder);
}

} // namespace zq::server::test
