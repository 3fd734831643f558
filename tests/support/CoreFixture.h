#pragma once
// An engine on a manual clock with the game's scenes registered, a transport that the test answers, fresh
// stores in a temporary folder and the built-in texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/Http.h"
#include "shell/start/SceneType.h"
#include "support/EngineFixture.h"

namespace zq::test {

// Holds every request until the test answers it.
class ScriptedTransport : public HttpTransport {
public:
    struct Sent {
        std::shared_ptr<HttpTransfer> transfer;
        HttpRequest request;
        bool answered = false;
    };
    void start(const std::shared_ptr<HttpTransfer>& transfer, const HttpRequest& request) override {
        sent.push_back({transfer, request});
    }
    std::vector<Sent> sent;
};

class CoreFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads a scene of that type (with its SceneInfo, a window manager and the dialogs) and runs a frame.
    void enterScene(SceneType type);
    // Advances the clock, delivers HTTP completions and runs a frame.
    void pump(double seconds = 0.01);
    // Answers the i-th request sent (counting from 0).
    void reply(size_t i, int status, const std::string& body, std::multimap<std::string, std::string> headers = {});
    // Lets the i-th request time out.
    void timeOut(size_t i);
    void fail(size_t i);
    size_t sentCount() const { return transport->sent.size(); }
    const HttpRequest& request(size_t i) const { return transport->sent.at(i).request; }
    // Reopens the stores from their files, as a new run would.
    void reopenStores();

    std::shared_ptr<ScriptedTransport> transport;
    std::filesystem::path folder;
    static constexpr const char* origin = "https://game.test";
    static constexpr const char* secret = "s3cr3tK9";
};

} // namespace zq::test
