/*
 * Checks a web address and starts the desktop's opener on it as a child process, without waiting
 * to see what the opener does. setOpener changes which program later calls of open start.
 */
#include "platform/device/Links.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <thread>

#include "platform/core/Log.h"

extern char** environ;

namespace zq {
namespace {

std::string opener = "xdg-open";

bool startsWithNoCase(const std::string& s, const char* prefix) {
    size_t n = std::strlen(prefix);
    return s.size() > n && std::equal(prefix, prefix + n, s.begin(),
                                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

} // namespace

void Links::setOpener(const std::string& program) {
    opener = program;
}

bool Links::open(const std::string& url) {
    bool web = startsWithNoCase(url, "https://") || startsWithNoCase(url, "http://");
    bool clean = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
    if (!web || !clean) {
        Log::warning("not opening a link that is not an http or https address: {}", url.substr(0, 200));
        return false;
    }
    // posix_spawnp takes non-const char pointers, so argv points into local copies.
    std::string program = opener;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // The call returns its error code directly, so errno is not consulted.
    int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log::warning("cannot open the link: {} did not start ({})", program, std::strerror(error));
        return false;
    }
    Log::info("opened {} in the browser", url.substr(0, 200));
    // Collects the opener when it ends, so that it leaves no zombie behind.
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    // True means only that the opener started; its exit status is dropped.
    return true;
}

} // namespace zq
