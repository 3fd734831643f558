#pragma once
// A small HTTP(S) server on 127.0.0.1 for tests. Each request goes to the handler on its own thread; a reply with
// `hold` set keeps the client waiting until release() or the server stops.
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

struct MHD_Daemon;

namespace zq::test {

struct ServedRequest {
    std::string method;
    std::string rawTarget;                           // path and query exactly as they came on the request line
    std::multimap<std::string, std::string> headers; // names in lower case
    std::string body;
    std::string header(const std::string& lowerName) const {
        auto it = headers.find(lowerName);
        return it == headers.end() ? "" : it->second;
    }
};

struct ServedReply {
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    bool chunked = false; // no Content-Length: the size shows only while reading
    bool hold = false;
};

class LoopbackServer {
public:
    using Handler = std::function<ServedReply(const ServedRequest&)>;
    // With a certificate and key (PEM), the server speaks TLS.
    explicit LoopbackServer(Handler handler, const std::string& certPem = "", const std::string& keyPem = "");
    ~LoopbackServer();
    int port() const { return port_; }
    // "http://127.0.0.1:PORT" (or https).
    std::string origin() const;
    void release();
    std::vector<ServedRequest> requests();

    // Used by the server's callbacks.
    ServedReply handle(const ServedRequest& request);

private:
    Handler handler_;
    MHD_Daemon* daemon_ = nullptr;
    int port_ = 0;
    bool tls_ = false;
    std::string cert_, key_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool releasing_ = false;
    std::vector<ServedRequest> requests_;
};

// A fresh self-signed certificate and key for "localhost", in PEM.
std::pair<std::string, std::string> selfSignedCertificate();

} // namespace zq::test
