// Any request must be answered (a reply or an error, never a dropped connection) and never break the server: no
// unexpected exception, and the server still answers a well-formed request afterwards.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <unistd.h>

#include "RawClient.h"
#include "core/util/DelimitedText.h"
#include "server/ErrorKind.h"
#include "server/Request.h"
#include "server/Server.h"

namespace {

void check(bool ok, const std::string& what) {
    if (ok) return;
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

struct World {
    std::filesystem::path folder;
    zq::server::Server server;
    std::unique_ptr<zq::server::test::RawClient> client;
    std::string session;
    std::mutex logMutex;
    std::string unexpected; // the first "server error" logged since the last look

    World() {
        folder = std::filesystem::temp_directory_path() / ("zerlinq-fuzz-server-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        zq::server::ServerOptions o;
        o.databasePath = (folder / "world.db").string();
        o.secret = "fuzzKey8";
        o.clock = std::make_shared<zq::server::ManualServerClock>();
        o.opponents = 12;
        o.log = [this](const std::string& line) {
            std::lock_guard lock(logMutex);
            if (unexpected.empty() && line.rfind("server error", 0) == 0) unexpected = line;
        };
        server.start(o);
        client = std::make_unique<zq::server::test::RawClient>(server.port(), o.secret);
        auto r = client->get("?player_create=1");
        check(r.status == 200, "a new player cannot be made: " + r.body);
        auto record = zq::Delimited::split(zq::Delimited::split(r.body, ';').at(0), ',');
        session = record.at(2);
        // Also a player past the tutorials, so that the commands of the whole game find their state.
        zq::server::Credentials sample = server.createSampleAccount();
        client->sessionId.clear();
        auto login =
            client->get("?auth_id_password&id_player=" + std::to_string(sample.id) + "&password=" + sample.password);
        check(login.status == 200, "the sample player cannot log in: " + login.body);
        sampleSession = zq::Delimited::split(zq::Delimited::split(login.body, '@').at(0), ',').at(3);
    }
    ~World() {
        server.stop();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::string sampleSession;
};

// Bytes that cannot stand in a request line, escaped as a client would.
std::string asRequestLine(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (c <= 0x20 || c >= 0x7f || c == '#') {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

} // namespace

// The first byte chooses how the rest is sent: bit 0 and 1 the session (none, a new player's, the sample
// player's), bit 2 a POST with the text after the first line break as its form, bit 3 unsigned and exactly as
// given. The rest is the query after "?".
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World* world = new World;
    if (size < 1) return 0;
    const uint8_t how = data[0];
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string body;
    if (const size_t nl = text.find('\n'); nl != std::string::npos) {
        body = text.substr(nl + 1);
        text.resize(nl);
    }
    // The parser alone, on the raw text.
    try {
        zq::server::Request::parse("/req.php?" + text, body);
    } catch (const zq::server::CommandError&) {}

    auto& client = *world->client;
    client.sessionId = (how & 3) == 1 ? world->session : (how & 3) >= 2 ? world->sampleSession : "";
    const std::string query = "?" + asRequestLine(text);
    const std::string address = (how & 8) ? "/req.php" + query : client.address(query);
    const auto reply = client.send((how & 4) ? "POST" : "GET", address, (how & 4) ? body : "");
    check(reply.answered && (reply.status == 200 || reply.status == 500),
          "request " + address + ": status " + std::to_string(reply.status));
    {
        std::lock_guard lock(world->logMutex);
        check(world->unexpected.empty(), "request " + address + ": " + world->unexpected);
    }
    client.sessionId = world->session;
    check(client.get("?check_connectivity=1").status == 200, "the server stopped answering after " + address);
    return 0;
}
