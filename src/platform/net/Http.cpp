/*
 * Tracks HTTP transfers from request to callback. Sending records a transfer as active and gives
 * it to the current transport, or queues a failure when the address or method is refused.
 * Transports queue replies under a mutex, and polling takes them out, runs the callbacks and then
 * expires whatever is past its deadline. Cancelling skips the queue and finishes the transfer at
 * once. Each ending passes through one function that stores the response and marks the transfer
 * done.
 */
#include "platform/net/Http.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/net/NetworkTransport.h"

namespace zq {

struct HttpAccess {
    static void finish(HttpTransfer& transfer, HttpResponse response, bool notify) {
        transfer.response_ = std::move(response);
        if (notify && transfer.onDone) {
            // The local copy keeps the callable alive while it runs, and finishing_ turns a cancel
            // from inside it into a no-op.
            auto callback = transfer.onDone;
            transfer.finishing_ = true;
            try {
                callback(transfer.response_);
            } catch (const std::exception& e) {
                Log::error("HTTP completion failed: {}", e.what());
            }
            transfer.finishing_ = false;
        }
        // Dropping the callback frees what it captured, even a pointer to this transfer. done_
        // comes last, so waiting routines go on only after the callback has returned.
        transfer.onDone = nullptr;
        transfer.done_ = true;
    }
    static void setUp(HttpTransfer& transfer, std::function<void(const HttpResponse&)> onDone, double deadline) {
        transfer.onDone = std::move(onDone);
        transfer.deadline_ = deadline;
    }
    static double deadline(const HttpTransfer& transfer) { return transfer.deadline_; }
};

namespace {

struct Completion {
    std::shared_ptr<HttpTransfer> transfer;
    HttpResponse response;
};

void stopAtExit();

struct State {
    std::mutex completedMutex;
    std::vector<Completion> completed;
    std::vector<std::shared_ptr<HttpTransfer>> active;
    // Declared last so that it goes first: its thread may still hand in completions while it stops.
    std::shared_ptr<NetworkTransport> real;
    std::shared_ptr<HttpTransport> replacement;

    // A replacement takes precedence; the real transport is opened on first need and kept while a
    // replacement stands in for it.
    HttpTransport& transport() {
        if (replacement) return *replacement;
        if (!real) {
            real = NetworkTransport::open();
            // The transport's first use initialises its libraries, whose exit handlers free what its thread uses;
            // a handler registered after theirs runs before them and stops the thread first.
            std::atexit(stopAtExit);
        }
        return *real;
    }
};

State& state() {
    static State s;
    return s;
}

// Registered after the State object was built, so it runs before that object is destroyed and may
// still use it.
void stopAtExit() {
    state().real.reset();
}

void removeActive(const HttpTransfer* transfer) {
    auto& active = state().active;
    auto it = std::find_if(active.begin(), active.end(), [&](const auto& t) { return t.get() == transfer; });
    if (it != active.end()) active.erase(it);
}

bool isLoopbackHost(std::string host) {
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    if (host == "localhost" || host == "[::1]") return true;
    if (host.rfind("127.", 0) != 0) return false;
    int parts = 0;
    size_t start = 0;
    // The bound includes host.size() so that a trailing dot yields an empty last part, which is
    // rejected. The length test comes before stoi and keeps its number small.
    while (start <= host.size()) {
        size_t end = host.find('.', start);
        if (end == std::string::npos) end = host.size();
        std::string part = host.substr(start, end - start);
        if (part.empty() || part.size() > 3 || !std::all_of(part.begin(), part.end(), ::isdigit) ||
            std::stoi(part) > 255)
            return false;
        ++parts;
        start = end + 1;
    }
    return parts == 4;
}

// Why an address is refused, or "" when it may be sent.
std::string refusal(const std::string& url) {
    const auto address = NetworkTransport::parse(url);
    if (!address) return "malformed address";
    if (address->scheme != "https" && address->scheme != "http") return "only http and https addresses are sent";
    if (address->scheme == "http" && !isLoopbackHost(address->host))
        return "plain http is accepted only for loopback hosts";
    return "";
}

} // namespace

std::string HttpResponse::header(const std::string& name) const {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    auto it = headers.find(lower);
    return it == headers.end() ? "" : it->second;
}

Wait::Awaiter HttpTransfer::wait() {
    // The weak pointer keeps a waiting routine from prolonging the transfer's life; a transfer
    // that is gone counts as done.
    return Wait::until([self = weak_from_this()] {
        auto transfer = self.lock();
        return !transfer || transfer->done();
    });
}

void HttpTransfer::cancel() {
    if (done_ || finishing_) return;
    // Leaving the active list may drop the last other reference, so this one holds the object
    // until the function ends.
    auto keep = shared_from_this();
    removeActive(this);
    state().transport().abort(keep);
    HttpResponse response;
    response.outcome = HttpResponse::Outcome::Cancelled;
    HttpAccess::finish(*this, std::move(response), false);
}

std::shared_ptr<HttpTransfer> Http::send(const HttpRequest& request, std::function<void(const HttpResponse&)> onDone) {
    auto transfer = std::make_shared<HttpTransfer>();
    HttpAccess::setUp(*transfer, std::move(onDone), Clock::monotonicSeconds() + request.timeoutSeconds);
    state().active.push_back(transfer);
    std::string refused = refusal(request.url);
    if (refused.empty() && request.method != "GET" && request.method != "POST")
        refused = "unsupported method " + request.method;
    // A refusal takes the same queue as a reply, so the callback never runs inside send. The
    // response keeps its default outcome, Failed.
    if (!refused.empty()) {
        Log::warning("HTTP request refused: {}", refused);
        HttpResponse response;
        response.error = refused;
        complete(transfer, std::move(response));
    } else {
        state().transport().start(transfer, request);
    }
    return transfer;
}

void Http::poll() {
    auto& s = state();
    std::vector<Completion> completed;
    {
        // Swapping the queue out frees the lock before callbacks run, so they can start transfers
        // and complete() can queue more without a deadlock.
        std::lock_guard lock(s.completedMutex);
        completed.swap(s.completed);
    }
    for (auto& c : completed) {
        if (c.transfer->done()) continue; // timed out or cancelled before its reply came
        removeActive(c.transfer.get());
        HttpAccess::finish(*c.transfer, std::move(c.response), true);
    }
    // Expiry comes after delivery, so a reply already queued wins over a deadline that has just
    // passed. A request sent at 100 s with a 12 s timeout expires from 112 s on.
    double now = Clock::monotonicSeconds();
    // Collected first because callbacks may send or cancel, which changes the active list during
    // the loop.
    std::vector<std::shared_ptr<HttpTransfer>> expired;
    for (const auto& t : s.active)
        if (now >= HttpAccess::deadline(*t)) expired.push_back(t);
    for (const auto& t : expired) {
        // The callback of an earlier expired transfer may have cancelled this one.
        if (t->done()) continue;
        removeActive(t.get());
        s.transport().abort(t);
        HttpResponse response;
        response.outcome = HttpResponse::Outcome::TimedOut;
        response.error = "no reply in time";
        HttpAccess::finish(*t, std::move(response), true);
    }
}

void Http::clearCookies() {
    // Without a real transport there are no cookies yet, so none is opened just to clear them.
    if (state().real) state().real->clearCookies();
}

void Http::setTransport(std::shared_ptr<HttpTransport> transport) {
    auto& s = state();
    // A copy, because each cancel removes its transfer from the active list. The replacement is
    // switched last, so the aborts reach the transport that started the transfers.
    auto inFlight = s.active;
    for (const auto& t : inFlight)
        t->cancel();
    {
        std::lock_guard lock(s.completedMutex);
        s.completed.clear();
    }
    s.replacement = std::move(transport);
}

void Http::complete(const std::shared_ptr<HttpTransfer>& transfer, HttpResponse response) {
    auto& s = state();
    std::lock_guard lock(s.completedMutex);
    s.completed.push_back({transfer, std::move(response)});
}

size_t Http::activeCount() {
    return state().active.size();
}

size_t Http::awaitingCount() {
    auto& s = state();
    size_t active = s.active.size();
    std::lock_guard lock(s.completedMutex);
    // The queue can also hold late replies to cancelled transfers, which are no longer active.
    // With 3 active and 1 queued the result is 2; with 0 and 1 it is 0 instead of a wrapped
    // size_t.
    return active > s.completed.size() ? active - s.completed.size() : 0;
}

} // namespace zq
