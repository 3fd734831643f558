// The game as a player starts it, through the test driver.
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

#include "core/text/ML.h"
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
