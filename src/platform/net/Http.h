#pragma once
// Asynchronous HTTP(S). Transfers run in the background; their completion is delivered on the main thread in a
// later frame (Http::poll, called by the loop once a frame). Timeouts are measured on the engine's clock, so tests
// with a replaced clock see them at once. Certificates are verified; replies are bounded in size.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Routine.h"

namespace zq {

struct HttpRequest {
    std::string method = "GET"; // GET or POST
    std::string url;            // sent byte for byte as given
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body; // POST only
    double timeoutSeconds = 12;
    size_t maxReplyBytes = 16 * 1024 * 1024;
};

struct HttpResponse {
    enum class Outcome { Completed, TimedOut, Failed, Cancelled };
    Outcome outcome = Outcome::Failed;
    int status = 0; // HTTP status when Completed
    std::string body;
    std::multimap<std::string, std::string> headers; // names in lower case
    std::string error;                               // why it Failed
    bool ok() const { return outcome == Outcome::Completed && status == 200; }
    // The first value of a header (name in any case), or "".
    std::string header(const std::string& name) const;
};

class HttpTransfer {
public:
    bool done() const { return done_; }
    const HttpResponse& response() const { return response_; }
    // Waits inside a routine: co_await transfer->wait();
    Wait::Awaiter wait();
    void cancel();

private:
    friend struct HttpBackend;
    bool done_ = false;
    HttpResponse response_;
    std::function<void(const HttpResponse&)> onDone;
    uint64_t id_ = 0;
};

// A replaceable transport: tests answer requests without a network.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    virtual void start(const std::shared_ptr<HttpTransfer>& transfer, const HttpRequest& request) = 0;
};

namespace Http {
// Starts a transfer; onDone (optional) runs on the main thread in a later frame, before the transfer reads done.
std::shared_ptr<HttpTransfer> send(const HttpRequest& request,
                                   std::function<void(const HttpResponse&)> onDone = nullptr);
// Delivers finished transfers and checks timeouts; the loop calls this once a frame.
void poll();
// Cookies, kept in memory for the run like a browser session.
void clearCookies();
std::string cookieHeaderFor(const std::string& url);
// Replaces the transport; nullptr restores the real one.
void setTransport(std::shared_ptr<HttpTransport> transport);
// Completes a transfer from a transport (any thread); delivered at the next poll.
void complete(const std::shared_ptr<HttpTransfer>& transfer, HttpResponse response);
size_t activeCount();
} // namespace Http

} // namespace zq
