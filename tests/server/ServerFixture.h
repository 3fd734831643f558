/*
 * Each test gets a server that starts before its body and stops after it. SetUp makes an empty
 * folder and a clock, then startServer opens the database there and points a new client at the
 * port. restartServer repeats only that last part, so the database file, the clock and the
 * client's session carry over.
 */
#pragma once
// A server on a loopback port with its own database in a fresh folder, a manual clock and a raw client.
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "RawClient.h"
#include "core/util/DelimitedText.h"
#include "server/Server.h"

namespace zq::server::test {

class ServerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at once out of each other's folders.
        folder =
            std::filesystem::temp_directory_path() / ("zerlinq-server-test-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        clock = std::make_shared<ManualServerClock>();
        startServer();
    }
    void TearDown() override {
        // The server goes first, because its database lies in the folder removed next.
        server.reset();
        std::filesystem::remove_all(folder);
    }

    void startServer() {
        server = std::make_unique<Server>();
        ServerOptions o;
        o.databasePath = (folder / "world.db").string();
        o.secret = secret;
        o.clock = clock;
        o.opponents = 24;
        // Runs after the defaults so that a test can override them, but the client below still
        // signs on with the fixture's own secret.
        if (configure) configure(o);
        server->start(o);
        client = std::make_unique<RawClient>(server->port(), secret);
    }
    void restartServer() {
        // Copied out first, since startServer replaces the client that holds it.
        std::string session = client->sessionId;
        server->stop();
        startServer();
        client->sessionId = session;
    }

    struct Account {
        int64_t id;
        std::string password, session;
    };
    Account createAccount() {
        RawReply r = client->get("?player_create=1");
        EXPECT_EQ(r.status, 200) << r.body;
        // The first record must hold three fields: "7,pw,abc;" gives id 7, password "pw" and
        // session "abc".
        auto record = Delimited::split(Delimited::split(r.body, ';').at(0), ',');
        EXPECT_EQ(record.size(), 3u) << r.body;
        return {std::stoll(record.at(0)), record.at(1), record.at(2)};
    }

    // Changes the options of every start (a test sets it before it restarts the server).
    std::function<void(ServerOptions&)> configure;
    const std::string secret = "Zq7secrT";
    std::filesystem::path folder;
    std::shared_ptr<ManualServerClock> clock;
    std::unique_ptr<Server> server;
    std::unique_ptr<RawClient> client;
};

} // namespace zq::server::test
