/*
 * Runs the server program in a forked child whose error output feeds a pipe. The constructor
 * blocks on that pipe until the listening message appears, the output ends or a wait runs out, and
 * ready() tells which it was. A test takes a port from freePort, passes it in and checks ready()
 * before it connects.
 */
#pragma once
// The standalone server program as a child process on a loopback port, ready once it reports that it listens,
// and killed without warning when asked or when it goes out of scope.
#include <filesystem>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zq::server::test {

// The port in the address stays zero, so bind lets the system choose one and getsockname reads it
// back. The socket is closed so that the server can bind the same port.
inline uint16_t freePort() {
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

class ServerProcess {
public:
    ServerProcess(const std::filesystem::path& program, uint16_t port, const std::filesystem::path& db,
                  const std::string& secret) {
        constexpr int startWaitMs = 20000;
        int out[2];
        EXPECT_EQ(::pipe(out), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDERR_FILENO);
            ::close(out[0]);
            ::setenv("ZERLINQ_SECRET", secret.c_str(), 1);
            std::string p = std::to_string(port);
            ::execl(program.c_str(), program.c_str(), "--port", p.c_str(), "--db", db.c_str(), nullptr);
            ::_exit(127);
        }
        ::close(out[1]);
        // Gathers all output, as one read may end in "listen" and the next begin with "ing on".
        std::string seen;
        char buf[256];
        pollfd p{out[0], POLLIN, 0};
        // The wait applies to each poll, so new output starts it afresh. A child that exits early
        // ends the loop through a read of 0.
        while (seen.find("listening on") == std::string::npos && ::poll(&p, 1, startWaitMs) > 0) {
            ssize_t n = ::read(out[0], buf, sizeof buf);
            if (n <= 0) break;
            seen.append(buf, static_cast<size_t>(n));
        }
        ready_ = seen.find("listening on") != std::string::npos;
        ::close(out[0]);
    }
    ~ServerProcess() { kill(); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    bool ready() const { return ready_; }
    void kill() {
        // Makes a second call harmless, and keeps a failed fork's -1 from reaching ::kill, where
        // it would mean every process we may signal.
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    bool ready_ = false;
};

} // namespace zq::server::test
