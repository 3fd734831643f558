/*
 * Starts, steps and stops the whole game in-process on a clock moved by hand, and checks what
 * start reports and what stays on disk. App is static, so one game runs at a time and a test stops
 * it before starting another. start returns an empty optional on success, hence the ASSERT_FALSE,
 * and a reason on failure. The data folder outlives stop within a test, which lets a second start
 * find the first one's world, and is erased in TearDown.
 */
#include "app/App.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

#include "core/protocol/NetRequest.h"
#include "core/state/Persistence.h"
#include "core/util/BuildSettings.h"
#include "platform/core/Clock.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "server/Server.h"
#include "support/ExpectedErrors.h"

namespace zq {
namespace {

namespace fs = std::filesystem;

class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Test name and process id together keep tests that run at the same time out of each
        // other's folders. The folder is not created here, as start makes what it needs below it.
        root = fs::temp_directory_path() /
               ("zq-app-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(::getpid()));
        fs::remove_all(root);
        clock = std::make_shared<ManualTimeSource>();
        // Installed before any start, so the game reads manual time from its first moment.
        Clock::setSource(clock);
        options.dataDir = (root / "data").string();
        options.assetsDir = ZERLINQ_DEFAULT_ASSETS;
        options.window = false;
        options.silent = true;
    }
    void TearDown() override {
        // Stops the game while its clock and files still exist, also when an ASSERT left the test
        // early. Tests that already stopped it get here too, so a second stop must do no harm.
        App::stop();
        Clock::setSource(nullptr);
        fs::remove_all(root);
    }
    // Manual time stands still unless advanced, so each step is given a thirtieth of a second
    // first.
    bool step() {
        clock->advance(1.0 / 30);
        return App::step();
    }

    fs::path root;
    std::shared_ptr<ManualTimeSource> clock;
    AppOptions options;
};

TEST_F(AppTest, StartsInTheStartSceneAndQuitsOnTheBackKey) {
    ASSERT_FALSE(App::start(options));
    EXPECT_EQ(Engine::currentSceneName(), "Splash");
    EXPECT_TRUE(fs::is_directory(App::serverDataDir()));
    EXPECT_TRUE(step());
    EXPECT_TRUE(step());
    Input::pushKey(Key::Escape, true);
    // A false step tells the caller to finish. The caller then calls stop, and a step after that
    // returns false as well.
    EXPECT_FALSE(step());
    App::stop();
    EXPECT_FALSE(App::running());
    EXPECT_FALSE(App::step());
}

TEST_F(AppTest, AMissingAssetFolderOrUnwritableDataFolderIsOneLine) {
    options.assetsDir = (root / "nothing").string();
    auto error = App::start(options);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("asset folder"), std::string::npos) << *error;
    EXPECT_FALSE(App::running());

    options.assetsDir = ZERLINQ_DEFAULT_ASSETS;
    fs::create_directories(root);
    // A plain file as parent makes creating the data folder fail even for root, whom missing write
    // permission would not hold back.
    std::ofstream(root / "file") << "x";
    options.dataDir = (root / "file" / "data").string();
    error = App::start(options);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("data folder"), std::string::npos) << *error;
}

TEST_F(AppTest, NoDesktopIsOneLineAndLeavesNothingRunning) {
    // The environment belongs to the whole process, so the values are copied before unsetenv and
    // put back before the first ASSERT, which could leave the test. Variables that were not set
    // are not recorded and so stay unset.
    std::vector<std::pair<const char*, std::string>> saved;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        if (const char* v = std::getenv(name)) saved.emplace_back(name, v);
        unsetenv(name);
    }
    options.window = true;
    auto error = App::start(options);
    for (auto& [name, value] : saved)
        setenv(name, value.c_str(), 1);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("no usable display"), std::string::npos) << *error;
    EXPECT_FALSE(App::running());
    EXPECT_EQ(App::localServer(), nullptr);
}

TEST_F(AppTest, EachServerHasItsOwnDataFolder) {
    options.server = "https://play.example.org";
    options.secret = "abcdefgh";
    ASSERT_FALSE(App::start(options));
    EXPECT_EQ(App::localServer(), nullptr);
    // Kept as a copy, because the next start changes what serverDataDir returns.
    std::string remote = App::serverDataDir();
    App::stop();
    options.server.clear();
    ASSERT_FALSE(App::start(options));
    EXPECT_NE(App::serverDataDir(), remote);
    EXPECT_EQ(fs::path(App::serverDataDir()).filename(), "local");
}

TEST_F(AppTest, WithoutAServerTheBuiltInOneRunsOnLoopbackWithItsWorldInTheDataFolder) {
    ASSERT_FALSE(App::start(options));
    server::Server* local = App::localServer();
    ASSERT_NE(local, nullptr);
    EXPECT_TRUE(local->running());
    EXPECT_TRUE(local->origin().starts_with("http://127.0.0.1:")) << local->origin();
    // With no secret in the options the server gets one of eight characters. A given one is used
    // as it is, as the second start shows.
    EXPECT_EQ(local->secret().size(), 8u);
    EXPECT_TRUE(NetRequest::serverUrl().starts_with(local->origin() + "/")) << NetRequest::serverUrl();
    EXPECT_TRUE(Persistence::IsOpen());
    EXPECT_TRUE(BuildSettings::pcControls);
    App::stop();
    EXPECT_EQ(App::localServer(), nullptr);
    // The world file remains after the server is gone.
    EXPECT_TRUE(fs::exists(fs::path(options.dataDir) / "local-server.sqlite"));

    options.secret = "Fixed123";
    options.pcControls = false;
    ASSERT_FALSE(App::start(options));
    EXPECT_EQ(App::localServer()->secret(), "Fixed123");
    EXPECT_FALSE(BuildSettings::pcControls);
}

TEST_F(AppTest, ASampleDataFolderHoldsAPlayersLogin) {
    ASSERT_FALSE(App::writeSampleDataFolder(options));
    EXPECT_FALSE(App::running());
    ASSERT_FALSE(App::start(options));
    // Nobody registers here: the login written by writeSampleDataFolder is read back from the data
    // folder.
    int id = Persistence::GetPlayerId();
    EXPECT_GT(id, 0);
    auto password = Persistence::GetPlayerPass();
    ASSERT_TRUE(password);
    EXPECT_EQ(password->size(), 15u);
    App::stop();

    ASSERT_FALSE(App::writeSampleDataFolder(options)) << "a second sample joins the same world";
    ASSERT_FALSE(App::start(options));
    // A higher id shows that the second player was added to the existing world, not to a fresh one
    // that would count from the start again.
    EXPECT_GT(Persistence::GetPlayerId(), id);
}

TEST_F(AppTest, BadServerTablesStopTheStartWithTheirReason) {
    // The tables folder exists but stays empty while the other assets are linked in, so the asset
    // check passes and the server is what fails. The links keep the iterated paths as targets, so
    // ZERLINQ_DEFAULT_ASSETS has to be absolute for them to resolve.
    fs::create_directories(root / "assets" / "tables");
    for (auto& entry : fs::directory_iterator(ZERLINQ_DEFAULT_ASSETS))
        if (entry.path().filename() != "tables")
            fs::create_directory_symlink(entry.path(), root / "assets" / entry.path().filename());
    options.assetsDir = (root / "assets").string();
    auto error = App::start(options);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("built-in server"), std::string::npos) << *error;
    EXPECT_FALSE(App::running());
}

} // namespace
} // namespace zq
