/*
 * Resolves paths in the app's data folder and reads, replaces and lists whole files there or
 * elsewhere. Failures come back as false, an empty result or nullopt. Replacing a file goes
 * through a temporary that is filled, synced and renamed over the target, after which the folder
 * itself is synced.
 */
#include "platform/device/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace zq {
namespace {

namespace fs = std::filesystem;

// Starts as the default folder on first use and stays so until setDataFolder replaces it.
std::string& folder() {
    static std::string f = Files::defaultDataFolder();
    return f;
}

// A write may take only part of the data, so the rest is offered again; an interrupted call is
// simply repeated.
bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// A rename is durable once the folder that holds it is on disk.
void syncFolder(const fs::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

std::string Files::defaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative value is passed over, as it would make the folder depend on the working
    // directory.
    if (xdg && *xdg == '/') return std::string(xdg) + "/zerlinq";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/zerlinq";
}

void Files::setDataFolder(const std::string& f) {
    folder() = f;
}
const std::string& Files::dataFolder() {
    return folder();
}
std::string Files::inDataFolder(const std::string& relative) {
    // Joining with an absolute path yields that path alone, so the argument has to be relative to
    // stay in the folder.
    return (fs::path(folder()) / relative).string();
}

std::optional<std::string> Files::read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    // An empty file gives an empty string, not nullopt.
    return out.str();
}

bool Files::write(const std::string& path, std::string_view data, bool ownerOnly) {
    fs::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // It lies beside the target because a rename cannot cross file systems; the process id keeps
    // two processes from sharing a temporary.
    std::string temp = path + ".tmp" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, ownerOnly ? 0600 : 0644);
    if (fd < 0) {
        Log::error("cannot write {}: {}", path, std::strerror(errno));
        return false;
    }
    // The mode given to open counts only for a new file, so fchmod also narrows a leftover
    // temporary before data goes in. The sync comes before the rename, so the final name never
    // points at contents not yet on disk.
    bool ok = (!ownerOnly || ::fchmod(fd, 0600) == 0) && writeAll(fd, data) && ::fsync(fd) == 0;
    // Kept now, because the close and unlink below may overwrite errno.
    int saved = errno;
    // close stands first so that it also runs when an earlier step failed.
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        saved = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        Log::error("cannot write {}: {}", path, std::strerror(saved));
        return false;
    }
    syncFolder(target.parent_path());
    return true;
}

bool Files::remove(const std::string& path) {
    std::error_code ec;
    return fs::remove(path, ec);
}

bool Files::exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::createFolder(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories returns false for a folder that already exists, so the answer comes from
    // looking at the result.
    return fs::is_directory(path, ec);
}

std::vector<std::string> Files::list(const std::string& path) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
    // A directory is read in no particular order.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace zq
