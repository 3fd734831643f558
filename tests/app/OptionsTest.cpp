/*
 * Feeds argument lists, settings files and an environment secret to parseOptions and checks the
 * AppOptions or the AppExit that comes back. The helpers ok and fails unwrap that variant, so a
 * test states which side it expects by the one it calls. The order of precedence is pinned down as
 * well: the command line and the environment beat the settings file, and a file in the data folder
 * beats one in the config folder. Folders and environment variables are set up anew for each test.
 */
#include "app/Options.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace zq {
namespace {

namespace fs = std::filesystem;

class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("zq-options-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(::getpid()));
        fs::remove_all(root);
        // Both folders have to exist beforehand, because writeSettings opens its file without
        // creating directories and would otherwise write nothing.
        fs::create_directories(root / "data");
        fs::create_directories(root / "config" / "zerlinq");
        // Points the config lookup into the test's tree, so settings of the person running the
        // tests cannot change a result. The secret is cleared for the same reason.
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        unsetenv("ZERLINQ_SECRET");
    }
    void TearDown() override {
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("ZERLINQ_SECRET");
        fs::remove_all(root);
    }

    // The program name takes the first place, as in argv, and the data folder is always given. The
    // test's own arguments come last, so an option that ends the list has no value after it.
    std::variant<AppOptions, AppExit> parse(std::vector<std::string> extra) {
        std::vector<std::string> args{"zerlinq", "--data-dir", (root / "data").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return parseOptions(args);
    }
    // On an unexpected exit it records the message as a failure and returns default options, so
    // the test goes on where std::get would throw.
    AppOptions ok(std::vector<std::string> extra = {}) {
        auto r = parse(std::move(extra));
        if (auto* e = std::get_if<AppExit>(&r)) ADD_FAILURE() << e->message;
        return std::holds_alternative<AppOptions>(r) ? std::get<AppOptions>(r) : AppOptions{};
    }
    // Besides expecting an exit, it holds each one to the common rules: a code other than zero and
    // a message without a line break. Calling it without using the result is therefore already a
    // check.
    AppExit fails(std::vector<std::string> extra = {}) {
        auto r = parse(std::move(extra));
        if (!std::holds_alternative<AppExit>(r)) {
            ADD_FAILURE() << "expected an exit";
            return {};
        }
        auto e = std::get<AppExit>(r);
        EXPECT_NE(e.code, 0);
        EXPECT_EQ(e.message.find('\n'), std::string::npos) << "one line: " << e.message;
        return e;
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before parse
    // reads it. An earlier file is overwritten.
    void writeSettings(const fs::path& dir, const std::string& text) { std::ofstream(dir / "settings.toml") << text; }

    fs::path root;
};

TEST_F(OptionsTest, HelpAndVersionExitCleanly) {
    // fails does not suit here, as it demands a nonzero code. std::get throws if options come
    // back, which fails the test.
    auto help = std::get<AppExit>(parse({"--help"}));
    EXPECT_EQ(help.code, 0);
    for (const char* option : {"--data-dir", "--server", "--size", "--fullscreen", "--version"})
        EXPECT_NE(help.message.find(option), std::string::npos) << option;
    auto version = std::get<AppExit>(parse({"--version"}));
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.message, std::string("zerlinq ") + ZERLINQ_VERSION);
}

TEST_F(OptionsTest, DefaultsRunTheBuiltInServerInAWindow) {
    AppOptions o = ok();
    EXPECT_EQ(o.dataDir, (root / "data").string());
    EXPECT_TRUE(o.server.empty());
    EXPECT_TRUE(o.secret.empty());
    EXPECT_EQ(o.size, glm::ivec2(1280, 720));
    EXPECT_FALSE(o.fullscreen);
    EXPECT_TRUE(o.pcControls);
    EXPECT_TRUE(o.window);
}

TEST_F(OptionsTest, BadOptionsGiveOneLine) {
    // 12x lacks a height, 1280x720x3 has a part too many, and 100x100 has the right form but is
    // still refused. The last case ends in an option without its value.
    for (auto args : std::vector<std::vector<std::string>>{
             {"--bogus"}, {"--size", "12x"}, {"--size", "100x100"}, {"--size", "1280x720x3"}, {"--data-dir"}})
        fails(args);
    EXPECT_NE(fails({"--size", "wide"}).message.find("WxH"), std::string::npos);
}

TEST_F(OptionsTest, ServerOrigins) {
    // https is accepted for any host, plain http only for loopback. 127.example.org begins like a
    // loopback address but is a host name, so it is refused. A path, a user name, a missing scheme
    // or a missing host is refused as well.
    struct Case {
        const char* origin;
        bool accepted;
    } cases[] = {
        {"https://play.example.org", true},
        {"https://play.example.org:8443", true},
        {"http://127.0.0.1:8080", true},
        {"http://localhost:9000", true},
        {"http://[::1]:9000", true},
        {"http://example.org", false},
        {"http://127.example.org", false},
        {"ftp://example.org", false},
        {"example.org", false},
        {"https://example.org/req.php", false},
        {"https://user@example.org", false},
        {"https://", false},
    };
    // checkServerOrigin returns an empty string for a good origin and a reason otherwise, so empty
    // is compared with accepted.
    for (auto c : cases)
        EXPECT_EQ(checkServerOrigin(c.origin).empty(), c.accepted) << c.origin;
}

TEST_F(OptionsTest, AServerNeedsItsSecret) {
    EXPECT_NE(fails({"--server", "https://example.org"}).message.find("secret"), std::string::npos);
    setenv("ZERLINQ_SECRET", "abcdefgh", 1);
    EXPECT_EQ(ok({"--server", "https://example.org"}).secret, "abcdefgh");
    // Five characters are too few, where the eight above were enough.
    setenv("ZERLINQ_SECRET", "short", 1);
    fails({"--server", "https://example.org"});
}

TEST_F(OptionsTest, SettingsFileInTheDataFolderWinsOverTheConfigFolder) {
    // With no file in the data folder yet, the config folder's size is used. Once the second file
    // is written, 1024x768 replaces 800x600 although the first file is still there.
    writeSettings(root / "config" / "zerlinq", "size = \"800x600\"\n");
    EXPECT_EQ(ok().size, glm::ivec2(800, 600));
    writeSettings(root / "data", "server = \"https://example.org\"\nsecret = \"Zq7!pw9x\"\nsize = \"1024x768\"\n"
                                 "fullscreen = true\npc_controls = false\nstore_page = \"https://example.org/zq\"\n");
    AppOptions o = ok();
    EXPECT_EQ(o.settingsFile, (root / "data" / "settings.toml").string());
    EXPECT_EQ(o.server, "https://example.org");
    EXPECT_EQ(o.secret, "Zq7!pw9x");
    EXPECT_EQ(o.size, glm::ivec2(1024, 768));
    EXPECT_TRUE(o.fullscreen);
    EXPECT_FALSE(o.pcControls);
    EXPECT_EQ(o.storePage, "https://example.org/zq");
}

TEST_F(OptionsTest, CommandLineAndEnvironmentWinOverTheFile) {
    writeSettings(root / "data", "server = \"https://example.org\"\nsecret = \"Zq7!pw9x\"\nsize = \"1024x768\"\n");
    // The file sets the same three values, so each expected one shows its source: server and size
    // come from the command line, the secret from the environment.
    setenv("ZERLINQ_SECRET", "Other123", 1);
    AppOptions o = ok({"--server", "http://127.0.0.1:7000", "--size", "1600x900"});
    EXPECT_EQ(o.server, "http://127.0.0.1:7000");
    EXPECT_EQ(o.size, glm::ivec2(1600, 900));
    EXPECT_EQ(o.secret, "Other123");
}

TEST_F(OptionsTest, BadSettingsNameTheFileAndTheKey) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"sizee = \"800x600\"\n", "unknown setting 'sizee'"},
        {"fullscreen = \"yes\"\n", "'fullscreen' must be true or false"},
        {"server = 3\n", "'server' must be a string"},
        {"size = \"huge\"\n", "'size' must be WxH"},
        {"\n\nserver = \"https://x\n", ":3:"},
        {"server = \"http://example.org\"\nsecret = \"abcdefgh\"\n", "loopback"},
        {"secret = \"has spac\"\n", "without spaces"},
        {"store_page = \"file:///etc/passwd\"\n", "'store_page' must be an https:// address"},
    };
    for (auto c : cases) {
        writeSettings(root / "data", c.text);
        AppExit e = fails();
        EXPECT_NE(e.message.find(c.expected), std::string::npos) << e.message;
        // The loopback and secret messages are exempt: they need not name the settings file.
        if (std::string(c.expected) != "loopback" && std::string(c.expected) != "without spaces")
            EXPECT_NE(e.message.find("settings.toml"), std::string::npos) << e.message;
        // The loopback case carries this secret next to a refused server, so the check shows that
        // the error does not repeat it.
        EXPECT_EQ(e.message.find("abcdefgh"), std::string::npos) << "no secret in a message";
    }
}

TEST_F(OptionsTest, ServerFoldersKeepServersApart) {
    // An empty server means the built-in one. The other names serve as a single folder name, so
    // the slashes and colons of an origin must not survive in them, while different origins still
    // need different names.
    EXPECT_EQ(serverFolderName(""), "local");
    EXPECT_NE(serverFolderName("https://a.example"), serverFolderName("https://b.example"));
    EXPECT_EQ(serverFolderName("https://a.example:8443").find('/'), std::string::npos);
    EXPECT_EQ(serverFolderName("http://127.0.0.1:80").find(':'), std::string::npos);
}

} // namespace
} // namespace zq
