#pragma once
// Asynchronous HTTP(S). Transfers run in the background; their completion is delivered on the main thread in a
// later frame (Http::poll, called by the loop once a frame). Timeouts are measured on the engine's clock, so tests
// with a replaced clock see them at once. Certificates are verified; replies are bounded in size; plain http is
// accepted only for loopback hosts; redirects are not followed.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Routine.h"

namespace zq {

struct HttpRequest {
    std::string method = "GET"; // GET or POST
    std::string url;            // sent byte for byte as given: nothing is escaped or normalised
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;           // POST only
    double timeoutSeconds = 12; // on the engine's clock, from Http::send to completion
    size_t maxReplyBytes = 16 * 1024 * 1024;
    // Reaches the server at most once: it goes on a connection of its own, which the transport never sends it
    // again on (a kept-alive connection that closes unanswered is otherwise retried, and the server would run a
    // purchase twice).
    bool atMostOnce = false;
};

struct HttpResponse {
    // TimedOut: no complete reply within the request's timeout. Failed: anything else that gave no reply (no
    // connection, a broken transfer, a refused address, a reply above the size bound); `error` says which.
    enum class Outcome { Completed, TimedOut, Failed, Cancelled };
    Outcome outcome = Outcome::Failed;
    int status = 0; // HTTP status when Completed
    std::string body;
    std::multimap<std::string, std::string> headers; // names in lower case, values trimmed
    std::string error;                               // why it Failed or TimedOut
    bool ok() const { return outcome == Outcome::Completed && status == 200; }
    // The first value of a header (name in any case), or "".
    std::string header(const std::string& name) const;
};

class HttpTransfer : public std::enable_shared_from_this<HttpTransfer> {
public:
    bool done() const { return done_; }
    const HttpResponse& response() const { return response_; }
    // Waits inside a routine until the transfer is done: co_await transfer->wait();
    Wait::Awaiter wait();
    // Ends the transfer at once as Cancelled; its completion callback is not called. Harmless once it is done or
    // from inside its own callback.
    void cancel();

private:
    friend struct HttpAccess;
    bool done_ = false;
    bool finishing_ = false; // its completion callback runs
    HttpResponse response_;
    std::function<void(const HttpResponse&)> onDone;
    double deadline_ = 0;
};

// A replaceable transport: tests answer requests without a network. start() must not complete the transfer
// itself; it (or a thread of its own) calls Http::complete once the reply is there.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    virtual void start(const std::shared_ptr<HttpTransfer>& transfer, const HttpRequest& request) = 0;
    // The transfer timed out or was cancelled; its reply, if one comes, is ignored.
    virtual void abort(const std::shared_ptr<HttpTransfer>& transfer) {}
};

namespace Http {
// Starts a transfer; onDone (optional) runs on the main thread in a later frame, before the transfer reads done.
// An address that is refused (not http or https, plain http to a host that is not loopback) fails the same way.
std::shared_ptr<HttpTransfer> send(const HttpRequest& request,
                                   std::function<void(const HttpResponse&)> onDone = nullptr);
// Delivers finished transfers, then times out those past their deadline; the loop calls this once a frame.
// Completions that arrive while it runs wait for the next call.
void poll();
// Forgets every cookie. Cookies are kept in memory for the run, like a browser session, and sent with every
// request of the real transport.
void clearCookies();
// Replaces the transport; nullptr restores the real one. Transfers in flight on the old one are cancelled.
void setTransport(std::shared_ptr<HttpTransport> transport);
// Fetches a text on the calling thread, which waits for it (a worker's, never the main one), through the HTTP
// proxy host:port; for the developer tools' jobs. http and https only, certificates verified, no redirects, the
// reply bounded. Throws std::runtime_error saying why on any failure or a status other than 200.
std::string fetchThroughProxy(const std::string& url, const std::string& proxyHost, int proxyPort,
                              double timeoutSeconds = 30, size_t maxReplyBytes = 16 * 1024 * 1024);
// Completes a transfer from a transport (any thread); delivered at the next poll.
void complete(const std::shared_ptr<HttpTransfer>& transfer, HttpResponse response);
// Transfers started and not yet delivered.
size_t activeCount();
// Transfers started whose reply has not come in yet (any thread may ask): the active ones less those whose
// completion waits for the next poll.
size_t awaitingCount();
} // namespace Http

} // namespace zq
