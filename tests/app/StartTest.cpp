// The game as a player starts it, through the test driver.
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

#include "app/App.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "platform/device/Files.h"
#include "platform/device/Window.h"
#include "platform/scene/Engine.h"
#include "server/Server.h"
#include "shell/start/SceneInfo.h"
#include "support/GameTest.h"

namespace zq::test {
namespace {

using StartTest = GameTest;

TEST_F(StartTest, TheBackKeyOnTheStartSceneEndsTheGame) {
    startGame();
    ASSERT_TRUE(waitForScene("Splash"));
    wait(2);
    EXPECT_FALSE(gameEnded());
    press(Key::Escape);
    EXPECT_TRUE(gameEnded());
}

TEST_F(StartTest, ARestartKeepsTheDataFolderAndTheWorld) {
    startGame();
    ASSERT_TRUE(server().running());
    auto sample = server().createSampleAccount();
    restartGame();
    ASSERT_TRUE(server().running());
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dataDir) / "local-server.sqlite"));
    EXPECT_GT(server().createSampleAccount().id, sample.id) << "the first run's players are still there";
}

// The server's terms (the globe's news lines, ...) are stored in the data folder when they first arrive; a later
// start, which reads the game's own texts afresh, must find them again.
TEST_F(StartTest, TheServersTermsAreThereAfterARestart) {
    startGame();
    ASSERT_TRUE(waitUntil([] { return SceneInfo::GetSceneType() == SceneType::Tutorial_A; }, "the first tutorial", 60));
    ASSERT_TRUE(ML::HasLocalizedTerm("worldNews_1"));
    restartGame();
    ASSERT_TRUE(waitUntil([] { return SceneInfo::GetSceneType() == SceneType::Tutorial_A; }, "the first tutorial", 60));
    EXPECT_TRUE(ML::HasLocalizedTerm("worldNews_1"));
}

// The account stays with the data folder: a folder an earlier version left (its password stored under the folder's
// path, no id of its own) keeps its player, and so does a folder moved elsewhere.
TEST_F(StartTest, TheDataFolderKeepsItsAccountWhereverItMoves) {
    namespace fs = std::filesystem;
    auto firstTutorial = [] {
        return SceneInfo::GetSceneType() == SceneType::Tutorial_A && PlayerInfo::playerId() > 0;
    };
    startGame();
    ASSERT_TRUE(waitUntil(firstTutorial, "the first tutorial", 60));
    const int player = PlayerInfo::playerId();
    stopGame();

    const fs::path credentials = fs::path(App::serverDataDir()) / "credentials";
    const std::string id = *Files::read((fs::path(dataDir) / "folder-id").string());
    std::string stored = *Files::read(credentials.string());
    const std::string byId = "in data folder " + id.substr(0, id.find('\n'));
    ASSERT_NE(stored.find(byId), std::string::npos);
    stored.replace(stored.find(byId), byId.size(), "in " + fs::absolute(dataDir).lexically_normal().string());
    ASSERT_TRUE(Files::write(credentials.string(), stored, true));
    fs::remove(fs::path(dataDir) / "folder-id");
    startGame();
    ASSERT_TRUE(waitUntil(firstTutorial, "the first tutorial", 60));
    EXPECT_EQ(PlayerInfo::playerId(), player) << "the account stored under the folder's path";
    stopGame();

    const std::string moved = dataDir + "-moved";
    fs::remove_all(moved);
    fs::rename(dataDir, moved);
    dataDir = moved;
    startGame();
    ASSERT_TRUE(waitUntil(firstTutorial, "the first tutorial", 60));
    EXPECT_EQ(PlayerInfo::playerId(), player) << "the account of the moved folder";
}

// Settings that cannot be read (damaged, or emptied) are kept aside and the start scene says so before it sets up
// anything in their place.
TEST_F(StartTest, DamagedSettingsAreKeptAsideAndTheStartSceneSaysSoBeforeANewAccount) {
    namespace fs = std::filesystem;
    for (const std::string& damaged : {std::string("not a store\n\x01\x02", 14), std::string()}) {
        SCOPED_TRACE(damaged.size());
        startGame();
        ASSERT_TRUE(
            waitUntil([] { return SceneInfo::GetSceneType() == SceneType::Tutorial_A; }, "the first tutorial", 60));
        const int player = PlayerInfo::playerId();
        stopGame();
        const fs::path store = fs::path(App::serverDataDir()) / "second.prefs";
        fs::remove(fs::path(store.string() + ".damaged"));
        ASSERT_TRUE(Files::write(store.string(), damaged));

        startGame();
        ASSERT_TRUE(waitUntil([&] { return isShown("OKDialog/OK"); }, "the dialog on the damaged settings"));
        EXPECT_NE(visibleText("OKDialog").find("second.prefs.damaged"), std::string::npos) << visibleText("OKDialog");
        EXPECT_EQ(Files::read(store.string() + ".damaged"), damaged) << "the copy kept";
        wait(3);
        EXPECT_TRUE(isShown("OKDialog/OK")) << "nothing replaces the account while the player reads";
        EXPECT_LE(PlayerInfo::playerId(), 0);
        tap("OKDialog/OK");
        ASSERT_TRUE(
            waitUntil([] { return SceneInfo::GetSceneType() == SceneType::Tutorial_A; }, "the first tutorial", 60));
        EXPECT_NE(PlayerInfo::playerId(), player) << "the device no longer knew the account";
        stopGame();
    }
}

TEST_F(StartTest, ScreenshotsShowTheDrawnFrame) {
    GameOptions options;
    options.draw = true;
    options.size = {640, 360};
    startGame(options);
    frames(2);
    std::string path = screenshot("StartTest");
    EXPECT_TRUE(path.ends_with("StartTest-640x360.png")) << path;
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    auto frame = Window::readPixels();
    ASSERT_EQ(frame->width(), 640);
    // The start scene is drawn: its backdrop and logo, not one flat colour.
    const uint8_t* first = &frame->pixels()[0];
    bool varied = false;
    for (size_t i = 0; i + 4 <= frame->pixels().size() && !varied; i += 4)
        varied = std::memcmp(first, &frame->pixels()[i], 3) != 0;
    EXPECT_TRUE(varied);
    std::filesystem::remove(path);
}

} // namespace
} // namespace zq::test
