#include "platform/device/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace zq {
namespace {

constexpr const char* kLockName = "game.lock";

int heldFd = -1;

std::string lockPath(const std::string& folder) {
    return (std::filesystem::path(folder) / kLockName).string();
}

// The lock file opened and locked, or -1 with errno set.
int lock(const std::string& folder) {
    const int fd = ::open(lockPath(folder).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

} // namespace

bool FolderLock::take(const std::string& dataFolder) {
    release();
    heldFd = lock(dataFolder);
    return heldFd >= 0;
}

void FolderLock::release() {
    // The file stays: removing it would let a start that opened it a moment ago lock a file no longer in the folder.
    if (heldFd >= 0) ::close(heldFd);
    heldFd = -1;
}

bool FolderLock::heldElsewhere(const std::string& dataFolder) {
    const int fd = lock(dataFolder);
    if (fd >= 0) {
        ::close(fd);
        return false;
    }
    return errno == EWOULDBLOCK;
}

} // namespace zq
