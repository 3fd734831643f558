/*
 * Takes links from later starts of the game through a named pipe in the data folder, one link a
 * line. The running game calls listen once and then poll regularly; poll moves complete lines into
 * a queue that take empties. A later start calls sendToRunning, which fails when nobody listens.
 * deliver puts a link straight into the same queue.
 */
#include "platform/device/IncomingLinks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/core/Log.h"

namespace zq {
namespace {
constexpr const char* pipeName = "links.pipe";
// A link longer than this is no link of the game's; the pipe's writes up to this size arrive whole.
constexpr size_t maxLinkBytes = 2048;

struct State {
    std::vector<std::string> queue;
    // -1 while not listening.
    int fd = -1;
    std::string path;
    // Bytes read after the last newline, waiting for the rest of their line.
    std::string partial;
};
State& state() {
    static State s;
    return s;
}
std::string pipePath(const std::string& folder) {
    return (std::filesystem::path(folder) / pipeName).string();
}
} // namespace

void IncomingLinks::deliver(const std::string& link) {
    if (link.empty() || link.size() > maxLinkBytes) return;
    state().queue.push_back(link);
}

std::vector<std::string> IncomingLinks::take() {
    std::vector<std::string> out;
    // The swap hands over the links and leaves the queue empty, so each link is taken once.
    out.swap(state().queue);
    return out;
}

bool IncomingLinks::listen(const std::string& dataFolder) {
    // Must come before the path changes, since it unlinks the old pipe by the stored path.
    stopListening();
    auto& s = state();
    s.path = pipePath(dataFolder);
    struct stat st{};
    // lstat looks at a symbolic link itself, so a link or plain file under this name is removed to
    // make room for the pipe.
    if (::lstat(s.path.c_str(), &st) == 0 && !S_ISFIFO(st.st_mode)) ::unlink(s.path.c_str());
    // A pipe left by an earlier run is reused, hence EEXIST is no failure.
    if (::mkfifo(s.path.c_str(), 0600) != 0 && errno != EEXIST) {
        Log::warning("links from later starts are not taken: cannot make {}", s.path);
        return false;
    }
    // Reading and writing: the pipe stays open with no writer, so reads do not see an end between writers.
    s.fd = ::open(s.path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    // Checked on the open descriptor, so the answer is about the pipe actually opened, whatever
    // the path names by now.
    if (s.fd < 0 || ::fstat(s.fd, &st) != 0 || !S_ISFIFO(st.st_mode) || st.st_uid != ::getuid()) {
        if (s.fd >= 0) ::close(s.fd);
        s.fd = -1;
        Log::warning("links from later starts are not taken: {} is not this player's pipe", s.path);
        return false;
    }
    return true;
}

void IncomingLinks::stopListening() {
    auto& s = state();
    if (s.fd >= 0) {
        ::close(s.fd);
        ::unlink(s.path.c_str());
    }
    s.fd = -1;
    // Links already queued are kept and can still be taken.
    s.partial.clear();
}

void IncomingLinks::poll() {
    auto& s = state();
    if (s.fd < 0) return;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(s.fd, buffer, sizeof buffer);
        // The descriptor does not block, so an empty pipe ends the loop with an error result
        // instead of stalling the game.
        if (n <= 0) break;
        s.partial.append(buffer, static_cast<size_t>(n));
    }
    // With "a\nb" read, "a" is delivered and "b" waits for a later poll.
    for (size_t end = s.partial.find('\n'); end != std::string::npos; end = s.partial.find('\n')) {
        deliver(s.partial.substr(0, end));
        s.partial.erase(0, end + 1);
    }
    // An unfinished line beyond the limit is dropped, so it does not keep growing from poll to
    // poll.
    if (s.partial.size() > maxLinkBytes) s.partial.clear();
}

bool IncomingLinks::sendToRunning(const std::string& dataFolder, const std::string& link) {
    // A newline inside the link would make it arrive as two.
    if (link.size() > maxLinkBytes || link.find('\n') != std::string::npos) return false;
    const std::string path = pipePath(dataFolder);
    // Without a reader the open fails (ENXIO): no game runs on that folder.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st{};
    bool ok = ::fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode) && st.st_uid == ::getuid();
    const std::string line = link + "\n";
    // True means the pipe took the whole line, not that the game has read it.
    ok = ok && ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    ::close(fd);
    return ok;
}

} // namespace zq
