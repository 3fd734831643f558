/*
 * Runs HTTP transfers through libcurl on one background thread, and offers a blocking fetch
 * through a proxy on the caller's own thread. start(), abort() and clearCookies() only leave work
 * under mutex_ and wake the thread; run() collects it, drives the transfers and hands finished
 * ones to Http::complete(). The easy handles, the map of running transfers and the cookie share
 * belong to that thread alone. A transfer that is aborted in time, or is still unfinished at
 * shutdown, is dropped without a completion.
 */
#include "platform/net/CurlTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>

#include "platform/core/Log.h"

namespace zq {
namespace {

// How long the thread sleeps in curl when nothing happens; a new job wakes it at once.
constexpr int kIdleWaitMillis = 1000;

struct GlobalInit {
    GlobalInit() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~GlobalInit() { curl_global_cleanup(); }
};

std::string trim(std::string s) {
    // isspace() is undefined for negative values, so the character is taken as unsigned.
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

// One transfer on the thread.
struct Running {
    std::shared_ptr<HttpTransfer> transfer;
    CURL* easy = nullptr;
    // curl keeps only the pointer to this list, so it must live as long as the handle uses it.
    curl_slist* headerList = nullptr;
    size_t maxBytes = 0;
    bool tooLarge = false;
    std::string body;
    std::multimap<std::string, std::string> headers;
    // curl writes here and also holds pointers to the Running itself, so the object must stay at
    // one address; that is why it is kept behind a unique_ptr.
    char errorText[CURL_ERROR_SIZE] = {};

    ~Running() {
        // The handle must have left the multi handle before this runs. Both calls accept null.
        curl_slist_free_all(headerList);
        curl_easy_cleanup(easy);
    }
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* r = static_cast<Running*>(user);
    size_t n = size * count;
    // Counts what really arrives, which also covers a reply that announces no length. With a limit
    // of 10 and 8 bytes stored, a chunk of 3 is refused whole; exactly 10 bytes pass.
    if (r->body.size() + n > r->maxBytes) {
        r->tooLarge = true;
        return 0; // ends the transfer with a write error
    }
    r->body.append(data, n);
    return n;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* r = static_cast<Running*>(user);
    size_t n = size * count;
    // curl passes one header line at a time without a terminating zero, hence the explicit length.
    std::string line(data, n);
    if (line.rfind("HTTP/", 0) == 0) {
        r->headers.clear(); // a new response begins (after "100 Continue")
        return n;
    }
    size_t colon = line.find(':');
    // The blank line that ends the headers comes here too. Returning anything but n would make
    // curl fail the transfer.
    if (colon == std::string::npos) return n;
    std::string name = trim(line.substr(0, colon));
    // Header names ignore case, so they are stored in lower case; the multimap keeps repeated ones
    // such as set-cookie.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (!name.empty()) r->headers.emplace(name, trim(line.substr(colon + 1)));
    return n;
}

// Sets up a handle without starting it. curl copies the strings and the body, so the request need
// not outlive this call.
std::unique_ptr<Running> makeRunning(const std::shared_ptr<HttpTransfer>& transfer, const HttpRequest& request,
                                     CURLSH* share) {
    auto r = std::make_unique<Running>();
    r->transfer = transfer;
    r->maxBytes = request.maxReplyBytes;
    r->easy = curl_easy_init();
    CURL* e = r->easy;
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    // Without this, curl would shorten a path such as "/a/../b" to "/b" before sending it.
    curl_easy_setopt(e, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is not followed but comes back as a reply with its 3xx status and headers.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for its timeouts, which do not suit a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // A proxy from the environment serves remote hosts only; loopback is always reached directly.
    curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.0/8,::1");
    curl_easy_setopt(e, CURLOPT_SHARE, share);
    curl_easy_setopt(e, CURLOPT_COOKIEFILE, ""); // the cookie engine on, in memory only
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxReplyBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, r.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, r.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, r->errorText);
    curl_easy_setopt(e, CURLOPT_PRIVATE, r.get());
    for (const auto& [name, value] : request.headers)
        r->headerList = curl_slist_append(r->headerList, (name + ": " + value).c_str());
    if (request.method == "POST") {
        // Waiting for "100 Continue" only delays servers that never send it.
        r->headerList = curl_slist_append(r->headerList, "Expect:");
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // Must come before the body: curl copies as many bytes as this says, and without it would
        // stop at the first zero byte.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    }
    // Set after the last append, because the first append is what creates the list's head.
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, r->headerList);
    // curl may send a request again by itself when a reused connection turns out to be dead. A new
    // connection, closed afterwards, leaves no occasion for that.
    if (request.atMostOnce) {
        curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
    }
    return r;
}

// Any reply with a status counts as completed, a 404 too. The body and headers are moved out, so
// call this once per transfer.
HttpResponse responseOf(Running& r, CURLcode result) {
    HttpResponse response;
    if (result == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(r.easy, CURLINFO_RESPONSE_CODE, &status);
        response.outcome = HttpResponse::Outcome::Completed;
        response.status = static_cast<int>(status);
        response.body = std::move(r.body);
        response.headers = std::move(r.headers);
    } else if (r.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        // Tested before the general case, because a refusal by onBody() arrives as a mere write
        // error that says nothing of the size.
        response.error = fmt::format("reply larger than {} bytes", r.maxBytes);
    } else {
        if (result == CURLE_OPERATION_TIMEDOUT) response.outcome = HttpResponse::Outcome::TimedOut;
        // curl does not fill the buffer for every error; the general text for the code then
        // serves.
        response.error = r.errorText[0] ? r.errorText : curl_easy_strerror(result);
    }
    return response;
}

} // namespace

CurlTransport::CurlTransport() {
    // A function-local static, so the global set-up runs once, with the first transport, and is
    // undone at program exit.
    static GlobalInit init;
    multi_ = curl_multi_init();
    // Started last, since run() uses multi_ at once.
    thread_ = std::thread([this] { run(); });
}

CurlTransport::~CurlTransport() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // The flag is set before the wake-up, so the thread sees it on its next round. The multi
    // handle may go only after the join, as run() uses it to the end.
    wake();
    thread_.join();
    curl_multi_cleanup(multi_);
}

void CurlTransport::start(const std::shared_ptr<HttpTransfer>& transfer, const HttpRequest& request) {
    {
        std::lock_guard lock(mutex_);
        starts_.push_back({transfer, request});
    }
    wake();
}

// Takes effect when the thread next collects its work, so a completion can still arrive after this
// returns.
void CurlTransport::abort(const std::shared_ptr<HttpTransfer>& transfer) {
    {
        std::lock_guard lock(mutex_);
        aborts_.push_back(transfer);
    }
    wake();
}

void CurlTransport::clearCookies() {
    {
        std::lock_guard lock(mutex_);
        clearCookies_ = true;
    }
    wake();
}

void CurlTransport::wake() {
    // May be called from any thread. When the thread is not waiting, curl remembers the call and
    // the next poll returns at once, so work left just before the poll is not delayed.
    curl_multi_wakeup(multi_);
}

void CurlTransport::run() {
    CURLM* multi = multi_;
    // Only this thread touches the share, so it needs no locks.
    CURLSH* share = curl_share_init();
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    // Keyed by the easy handle, because that is what curl names when a transfer is done.
    std::map<CURL*, std::unique_ptr<Running>> running;

    // Detaches the handle before erasing, as the erase destroys it. It is taken by value because
    // callers pass the key of the very entry that goes.
    auto remove = [&](CURL* easy) {
        curl_multi_remove_handle(multi, easy);
        running.erase(easy);
    };

    for (;;) {
        std::vector<Job> starts;
        std::vector<std::shared_ptr<HttpTransfer>> aborts;
        bool clear = false;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            // Swapping keeps the lock short, so callers do not wait for network work.
            starts.swap(starts_);
            aborts.swap(aborts_);
            clear = std::exchange(clearCookies_, false);
        }
        // Starts go before aborts: a transfer started and aborted in the same round is then found
        // and removed instead of running on.
        for (auto& job : starts) {
            auto r = makeRunning(job.transfer, job.request, share);
            CURL* easy = r->easy;
            running.emplace(easy, std::move(r));
            curl_multi_add_handle(multi, easy);
        }
        for (const auto& t : aborts) {
            auto it = std::find_if(running.begin(), running.end(),
                                   [&](const auto& entry) { return entry.second->transfer == t; });
            if (it != running.end()) remove(it->first);
        }
        if (clear) {
            // The cookies live in the share, so a short-lived handle attached to it can erase
            // them. This comes before curl_multi_perform(), so transfers added in this round send
            // none of the old ones.
            CURL* easy = curl_easy_init();
            curl_easy_setopt(easy, CURLOPT_SHARE, share);
            curl_easy_setopt(easy, CURLOPT_COOKIELIST, "ALL");
            curl_easy_cleanup(easy);
        }

        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = running.find(msg->easy_handle);
            if (it == running.end()) continue;
            // The result is read before remove(), which ends the life of both msg and the Running.
            // mutex_ is not held here.
            Http::complete(it->second->transfer, responseOf(*it->second, msg->data.result));
            remove(msg->easy_handle);
        }
        curl_multi_poll(multi, nullptr, 0, kIdleWaitMillis, nullptr);
    }

    // Handles leave the multi handle before they are destroyed, and the share goes last, since
    // curl refuses to free one still in use.
    for (auto& [easy, r] : running)
        curl_multi_remove_handle(multi, easy);
    running.clear();
    curl_share_cleanup(share);
}

namespace {
size_t appendBounded(char* data, size_t size, size_t count, void* user) {
    auto* out = static_cast<std::pair<std::string*, size_t>*>(user);
    size_t n = size * count;
    if (out->first->size() + n > out->second) return 0; // ends the transfer as a write error
    out->first->append(data, n);
    return n;
}
} // namespace

// Blocks until the reply is complete or the time is up. Only status 200 returns a body; any other
// status, a redirect included, throws.
std::string Http::fetchThroughProxy(const std::string& url, const std::string& proxyHost, int proxyPort,
                                    double timeoutSeconds, size_t maxReplyBytes) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0)
        throw std::runtime_error("only http and https addresses are fetched");
    if (proxyHost.empty() || proxyPort <= 0 || proxyPort > 65535)
        throw std::runtime_error("no usable proxy " + proxyHost + ":" + std::to_string(proxyPort));
    std::unique_ptr<CURL, void (*)(CURL*)> easy(curl_easy_init(), curl_easy_cleanup);
    if (!easy) throw std::runtime_error("cannot start a transfer");
    std::string body;
    std::pair<std::string*, size_t> sink{&body, maxReplyBytes};
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* e = easy.get();
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROXY, proxyHost.c_str());
    // curl_easy_setopt() takes variable arguments and cannot convert them, so numbers must be
    // passed as long.
    curl_easy_setopt(e, CURLOPT_PROXYPORT, static_cast<long>(proxyPort));
    curl_easy_setopt(e, CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP));
    // 2.5 seconds become 2500; curl takes 0 as no limit.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000));
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxReplyBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, appendBounded);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorText);
    CURLcode result = curl_easy_perform(e);
    if (result != CURLE_OK) throw std::runtime_error(errorText[0] ? errorText : curl_easy_strerror(result));
    long status = 0;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    if (status != 200) throw std::runtime_error("status " + std::to_string(status));
    return body;
}

std::shared_ptr<NetworkTransport> NetworkTransport::open() {
    return std::make_shared<CurlTransport>();
}

std::optional<NetworkTransport::Address> NetworkTransport::parse(const std::string& url) {
    CURLU* parsed = curl_url();
    std::optional<Address> address;
    // curl's own parser splits the address, so the host reported is the one curl would contact. A
    // URL without a scheme fails here and gives an empty result.
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_PATH_AS_IS) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0);
        curl_url_get(parsed, CURLUPART_HOST, &host, 0);
        address = Address{scheme ? scheme : "", host ? host : ""};
        // curl_url_get() hands over copies that the caller must free; curl_free() accepts null.
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(parsed);
    return address;
}

} // namespace zq
