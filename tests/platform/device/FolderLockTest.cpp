// One game per data folder: the folder's lock is held while the game runs and given up when it ends.
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/device/FolderLock.h"

namespace zq::test {
namespace {

TEST(FolderLockTest, ASecondStartFindsTheFolderTakenUntilTheFirstGivesItUp) {
    const auto root = std::filesystem::temp_directory_path() / ("zq-lock-" + std::to_string(::getpid()));
    const auto folder = root / "a", other = root / "b";
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(other);
    EXPECT_FALSE(FolderLock::heldElsewhere(folder.string()));
    ASSERT_TRUE(FolderLock::take(folder.string()));
    EXPECT_TRUE(FolderLock::heldElsewhere(folder.string()));
    EXPECT_FALSE(FolderLock::heldElsewhere(other.string())) << "another folder is another game's";
    FolderLock::release();
    EXPECT_FALSE(FolderLock::heldElsewhere(folder.string()));
    // A folder that cannot hold the lock file is refused, not taken.
    EXPECT_FALSE(FolderLock::take((root / "missing").string()));
    EXPECT_FALSE(FolderLock::heldElsewhere((root / "missing").string()));
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace zq::test
