/*
 * Walks real files through writing, reading, listing and removal in a temporary data folder named
 * by the process id.
 */
#include "platform/device/Files.h"

#include <gtest/gtest.h>

#include "support/ExpectedErrors.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace zq {
namespace {

TEST(FilesTest, WholeFilesAreReplacedAtomicallyAndListed) {
    auto root = std::filesystem::temp_directory_path() / ("zq-files-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    // The data folder is shared by the whole process, so the old one is kept here and put back at
    // the end.
    std::string previous = Files::dataFolder();
    Files::setDataFolder(root.string());
    std::string path = Files::inDataFolder("trailers/7.trailer");
    EXPECT_FALSE(Files::read(path).has_value());

    // The explicit length 4 keeps the zero byte, where a plain C string would end, so reading it
    // back shows that binary content survives.
    std::string bytes("a\0b\xff", 4);
    ASSERT_TRUE(Files::write(path, bytes));
    ASSERT_TRUE(Files::write(path, "second"));
    EXPECT_EQ(Files::read(path), "second");
    // The extra argument asks for a private file; the mode checked below lets the owner read and
    // write and nobody else.
    ASSERT_TRUE(Files::write(Files::inDataFolder("trailers/lastUsedTrailerId.txt"), bytes, true));
    EXPECT_EQ(Files::read(Files::inDataFolder("trailers/lastUsedTrailerId.txt")), bytes);
    struct stat info{};
    ASSERT_EQ(::stat(Files::inDataFolder("trailers/lastUsedTrailerId.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // No temporary is left beside the files.
    EXPECT_EQ(Files::list(Files::inDataFolder("trailers")),
              (std::vector<std::string>{"7.trailer", "lastUsedTrailerId.txt"}));
    EXPECT_TRUE(Files::list(Files::inDataFolder("absent")).empty());
    EXPECT_TRUE(Files::remove(path));
    EXPECT_FALSE(Files::exists(path));

    // A file where a folder should be: the write fails clearly and the file stays as it was.
    {
        test::ExpectError error("cannot write");
        EXPECT_FALSE(Files::write(Files::inDataFolder("trailers/lastUsedTrailerId.txt/inner"), "x"));
    }
    // The failed write took this file for a folder, so its old bytes must still be there.
    EXPECT_EQ(Files::read(Files::inDataFolder("trailers/lastUsedTrailerId.txt")), bytes);

    Files::setDataFolder(previous);
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace zq
