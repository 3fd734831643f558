/*
 * Tests a typed key-value store kept in one file, and the file that holds credentials when the
 * keyring is not allowed. Several tests write through one store object, drop it and open the same
 * path again, so the values have to come from disk. Another kills a writing process to see that
 * finished writes are already kept.
 */
#include "platform/storage/Preferences.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "support/ExpectedErrors.h"

namespace zq {
namespace {

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together give each test its own folder, even when tests run at
        // the same time.
        folder =
            std::filesystem::temp_directory_path() / ("zq-prefs-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        path = (folder / "store.db").string();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
    std::string path;
};

TEST_F(PreferencesTest, TypedValuesSurviveReopeningAndKeepTheirType) {
    // The zero byte is added as a counted string, because a plain literal would be cut off at it.
    // The rest mixes control characters, separators and multi-byte UTF-8.
    std::string every = std::string("\x01\x02\x03\x04|\x10\x11\x12|") + "é漢字🙂\n\t,;@" + std::string(1, '\0') + "end";
    {
        auto store = Preferences::open(path);
        // The lowest int is written as a difference because 2147483648 itself does not fit an int.
        store->setInt("int", -2147483647 - 1);
        store->setLong("long", 1798761600123);
        store->setFloat("float", 0.7f);
        store->setBool("bool", true);
        store->setString("string", every);
        store->setString("empty", "");
        store->setInt("replaced", 1);
        // The second write replaces the type along with the value, so getInt on this key gives its
        // fallback below.
        store->setString("replaced", "now a string");
    }
    auto store = Preferences::open(path);
    EXPECT_EQ(store->getInt("int"), -2147483647 - 1);
    EXPECT_EQ(store->getLong("long"), 1798761600123);
    EXPECT_EQ(store->getFloat("float"), 0.7f);
    EXPECT_TRUE(store->getBool("bool"));
    EXPECT_EQ(store->getString("string"), every);
    EXPECT_TRUE(store->hasKey("empty"));
    // A stored empty string is a value, so the fallback is not used.
    EXPECT_EQ(store->getString("empty", "fallback"), "");
    EXPECT_EQ(store->getString("replaced"), "now a string");
    // Absent keys and other types give the fallback.
    EXPECT_EQ(store->getInt("absent", -1), -1);
    EXPECT_EQ(store->getInt("replaced", -1), -1);
    // Types are not converted, not even from int to long where the number would fit.
    EXPECT_EQ(store->getLong("int", 7), 7);
    EXPECT_EQ(store->getString("float", "none"), "none");
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAll) {
    auto store = Preferences::open(path);
    store->setInt("a", 1);
    store->setInt("b", 2);
    store->deleteKey("a");
    store->deleteKey("never there");
    EXPECT_FALSE(store->hasKey("a"));
    EXPECT_TRUE(store->hasKey("b"));
    store->deleteAll();
    EXPECT_FALSE(store->hasKey("b"));
    // Closes the store first, so the next line sees what deleteAll left on disk.
    store.reset();
    EXPECT_FALSE(Preferences::open(path)->hasKey("b"));
}

TEST_F(PreferencesTest, EveryAcknowledgedWriteSurvivesAKill) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        // Opened after the fork, so parent and child share no open store.
        auto store = Preferences::open(path);
        // The loop has no exit: the child runs until it is killed, and no destructor gets to close
        // the store.
        for (int i = 0;; ++i) {
            store->setString("key" + std::to_string(i), "value" + std::to_string(i));
            // Written after the key, so last = n means that key0 to key n are all stored. The
            // final loop relies on this order.
            store->setInt("last", i);
            ::write(pipeFds[1], &i, sizeof i); // acknowledged
        }
    }
    ::close(pipeFds[1]);
    // The parent has closed its own write end, so if the child dies early, read returns 0 and the
    // assertion fails instead of waiting forever.
    int acknowledged = -1;
    while (acknowledged < 200)
        ASSERT_EQ(::read(pipeFds[0], &acknowledged, sizeof acknowledged), ssize_t(sizeof(int)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(pipeFds[0]);

    auto store = Preferences::open(path);
    int last = store->getInt("last", -1);
    // The child goes on writing between the parent's last read and the kill, so last may be past
    // the acknowledged number but never behind it.
    EXPECT_GE(last, acknowledged);
    for (int i = 0; i <= last; ++i)
        ASSERT_EQ(store->getString("key" + std::to_string(i)), "value" + std::to_string(i));
}

TEST_F(PreferencesTest, AnUnusableFileIsAClearError) {
    // fopen creates no folders, so this one has to exist first.
    std::filesystem::create_directories(folder);
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fputs("this is not a database, only some text that is long enough to be read as a header", f);
        std::fclose(f);
    }
    try {
        auto store = Preferences::open(path);
        FAIL() << "opened a broken file";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
}

TEST_F(PreferencesTest, CredentialFallbackFileIsOwnerOnlyAndKeepsAccountsApart) {
    // These settings are static and outlast the test, so its last lines set them again.
    CredentialStore::setKeyringAllowed(false);
    CredentialStore::setFallbackFolder(folder.string());
    EXPECT_FALSE(CredentialStore::load("server-a:17").has_value());
    EXPECT_TRUE(CredentialStore::save("server-a:17", "Pw0rd\tnext\\line\n"));
    // Both names end in 17, so only the whole name tells the accounts apart: replacing or removing
    // one must leave the other.
    EXPECT_TRUE(CredentialStore::save("server-b:17", "other"));
    EXPECT_TRUE(CredentialStore::save("server-a:17", "replaced"));

    struct stat info{};
    ASSERT_EQ(::stat((folder / "credentials").c_str(), &info), 0);
    // The mask drops the file type bits; 0600 is read and write for the owner only.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(CredentialStore::load("server-a:17"), "replaced");
    EXPECT_EQ(CredentialStore::load("server-b:17"), "other");
    // Tab, backslash and line end must come back unchanged. The first value like this was replaced
    // before it was read.
    CredentialStore::save("server-c", "Pw0rd\tnext\\line\n");
    EXPECT_EQ(CredentialStore::load("server-c"), "Pw0rd\tnext\\line\n");
    CredentialStore::remove("server-a:17");
    EXPECT_FALSE(CredentialStore::load("server-a:17").has_value());
    EXPECT_EQ(CredentialStore::load("server-b:17"), "other");
    CredentialStore::setFallbackFolder("");
    CredentialStore::setKeyringAllowed(true);
}

} // namespace
} // namespace zq
