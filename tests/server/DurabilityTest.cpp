// A server killed without warning keeps everything it acknowledged.
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

#include "RawClient.h"
#include "ServerProcess.h"
#include "core/util/DelimitedText.h"

namespace zq::server::test {

namespace {
// The test runs the server as a separate process, creates an account, advances its tutorial and
// kills the process once the reply has arrived. A second process on the same port and database
// file must then accept the same password and report the same tutorial step.
constexpr const char* secret = "Kill3dOk";
} // namespace

TEST(Durability, AKilledServerKeepsWhatItAcknowledged) {
    // Looks for the server beside the test's own binary, whatever the working directory.
    const auto program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "zerlinq-server";
    if (!std::filesystem::exists(program)) GTEST_SKIP() << "zerlinq-server is not built";
    // The process id keeps test runs going on at the same time in separate folders.
    const auto folder = std::filesystem::temp_directory_path() / ("zerlinq-kill-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const uint16_t port = freePort();

    // Declared outside the block because the second run signs in with them.
    std::string id, password;
    {
        ServerProcess server(program, port, folder / "world.db", secret);
        ASSERT_TRUE(server.ready());
        RawClient client(port, secret);
        auto created = client.get("?player_create=1");
        ASSERT_EQ(created.status, 200);
        auto fields = Delimited::split(created.body.substr(0, created.body.find(';')), ',');
        id = fields.at(0);
        password = fields.at(1);
        client.sessionId = fields.at(2);
        ASSERT_EQ(client.get("?player_set_tutorial&id=" + id + "&tutorial=3010").status, 200);
        server.kill();
    }
    ServerProcess again(program, port, folder / "world.db", secret);
    ASSERT_TRUE(again.ready());
    RawClient client(port, secret);
    auto login = client.get("?auth_id_password&id_player=" + id + "&password=" + password);
    EXPECT_EQ(login.status, 200) << login.body;
    EXPECT_EQ(Delimited::split(login.body, ',').at(2), "3010");
    again.kill();
    std::filesystem::remove_all(folder);
}

} // namespace zq::server::test
