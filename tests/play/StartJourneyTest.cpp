// The start scene as a player meets it: the first start downloads every table and makes an account, the next
// logs straight in, a newer table on the server is fetched alone, and a server that never answers ends in the
// retry button.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <unistd.h>

#include "core/text/ML.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "server/Server.h"
#include "support/GameTest.h"

namespace zq::test {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kTableCommands = {"i18n_translations_get_language",
                                                 "get_node_types_and_levels",
                                                 "get_program_types_and_levels",
                                                 "hints_get_list",
                                                 "news_get_list",
                                                 "missions_get_list",
                                                 "world_news_get_list",
                                                 "get_experience_list",
                                                 "builders_count_get_list",
                                                 "skin_types_get_list",
                                                 "goal_types_get_list",
                                                 "shield_types_get_list",
                                                 "rank_get_list"};

class StartJourneyTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The commands the game sends, in order, from its request log.
        requestWatch_ = Log::messages().connect([this](LogLevel, const std::string& line) {
            constexpr std::string_view prefix = "RequestUrl: ";
            if (!line.starts_with(prefix)) return;
            auto query = line.find('?');
            if (query == std::string::npos) return;
            std::string command = line.substr(query + 1);
            command = command.substr(0, command.find_first_of("&="));
            commands.push_back(command);
        });
    }
    std::vector<std::string> commandsExceptChecks() const {
        std::vector<std::string> out;
        for (const auto& c : commands)
            if (c != "check_connectivity" && c != "exception_create") out.push_back(c);
        return out;
    }
    std::vector<std::string> tableCommandsSent() const {
        std::vector<std::string> out;
        for (const auto& c : commands)
            if (std::find(kTableCommands.begin(), kTableCommands.end(), c) != kTableCommands.end()) out.push_back(c);
        return out;
    }
    std::vector<std::string> commands;

private:
    Connection requestWatch_;
};

TEST_F(StartJourneyTest, AFirstStartDownloadsEveryTableInOrderAndAnAccountEntersTheFirstTutorial) {
    startGame();
    ASSERT_TRUE(waitForScene("Splash"));
    EXPECT_TRUE(isShown("Fade/Logo"));
    EXPECT_TRUE(isShown("Fade/Progress"));
    EXPECT_TRUE(std::regex_match(visibleText("Fade/Corner/Version"), std::regex(R"(v\d+\.\d{3})")))
        << visibleText("Fade/Corner/Version");
    ASSERT_TRUE(waitUntil([&] { return !isShown("Fade/Logo"); }, "the start scene to fade out"));
    EXPECT_EQ(Engine::currentSceneName(), "Splash") << "the fade comes before the change";
    ASSERT_TRUE(waitForScene("TUTORIAL_A"));
    std::vector<std::string> expected{"app_setting_get_list"};
    expected.insert(expected.end(), kTableCommands.begin(), kTableCommands.end());
    expected.push_back("player_create");
    EXPECT_EQ(commandsExceptChecks(), expected);

    commands.clear();
    restartGame();
    ASSERT_TRUE(waitForScene("TUTORIAL_A"));
    EXPECT_EQ(commandsExceptChecks(), (std::vector<std::string>{"app_setting_get_list", "auth_id_password"}))
        << "the second start downloads nothing and logs in with the stored account";
}

// The start screen tells what it is doing: while a table comes down the status line says that the game's data is
// updated, and once they are all current it goes on to making the account.
TEST_F(StartJourneyTest, WhileATableComesDownTheStatusLineSaysSo) {
    GameOptions options;
    options.serverFaults = {{server::FaultKind::Delay, "missions_get_list", 1, 6}};
    startGame(options);
    ASSERT_TRUE(waitForScene("Splash"));
    ASSERT_TRUE(
        waitUntil([&] { return std::find(commands.begin(), commands.end(), "missions_get_list") != commands.end(); },
                  "the missions' download"));
    wait(2);
    EXPECT_EQ(visibleText("Fade/Status"), ML::Text("splashStatus_updatingTables"));
    EXPECT_TRUE(isShown("Fade/Progress"));
    ASSERT_TRUE(waitUntil([&] { return visibleText("Fade/Status") == ML::Text("splashStatus_loadingAdministration"); },
                          "the account made", 30));
    ASSERT_TRUE(waitForScene("TUTORIAL_A"));
}

// Changes one number in a table file: the server announces the table with a new version at its next start.
void raise(const fs::path& file, const std::string& from, const std::string& to) {
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << file;
    text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::trunc) << text;
}

TEST_F(StartJourneyTest, ANewerTableIsFetchedAloneAndASharedOneBringsAllSix) {
    // The game's own files, copied, so that the built-in server reads tables this test changes.
    fs::path assets = fs::temp_directory_path() / ("zq-start-assets-" + std::to_string(::getpid()));
    fs::remove_all(assets);
    fs::copy(ZERLINQ_DEFAULT_ASSETS, assets, fs::copy_options::recursive);
    GameOptions options;
    options.args = {"--assets-dir", assets.string()};
    startGame(options);
    ASSERT_TRUE(waitForScene("TUTORIAL_A"));

    raise(assets / "tables/nodes/ai_defensive.tsv", "1\t120000\t", "1\t120001\t");
    commands.clear();
    restartGame();
    ASSERT_TRUE(waitForScene("TUTORIAL_A"));
    EXPECT_EQ(tableCommandsSent(), (std::vector<std::string>{"get_node_types_and_levels"}));

    raise(assets / "tables/shields.tsv", "1\t24\t36\t100", "1\t24\t36\t101");
    commands.clear();
    restartGame();
    ASSERT_TRUE(waitForScene("TUTORIAL_A"));
    EXPECT_EQ(tableCommandsSent(), std::vector<std::string>(kTableCommands.begin() + 7, kTableCommands.end()))
        << "the six tables of one version come together";
    fs::remove_all(assets);
}

TEST_F(StartJourneyTest, ASilentServerEndsInTheRetryButtonAfterFourTries) {
    GameOptions options;
    options.serverFaults = {{server::FaultKind::Delay, "app_setting_get_list", 10, 3600}};
    startGame(options);
    ASSERT_TRUE(waitForScene("Splash"));
    wait(21);
    EXPECT_FALSE(isShown("Fade/Retry")) << "four tries take 4 + 6 + 6 + 6 seconds";
    ASSERT_TRUE(waitUntil([&] { return isShown("Fade/Retry"); }, "the retry button", 3));
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "app_setting_get_list"), 4);
    EXPECT_EQ(visibleText("Fade/Status"), "");
}

} // namespace
} // namespace zq::test
