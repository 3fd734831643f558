#pragma once
// A client of the game server written from the protocol alone: a socket, a hand-made HTTP/1.1 request, the
// request signature, and the reply's status, headers and body.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace zq::server::test {

struct RawReply {
    bool answered = false; // false: the connection closed without a reply
    int status = 0;
    std::map<std::string, std::string> headers; // names in lower case
    std::string body;
};

class RawClient {
public:
    RawClient(uint16_t port, std::string secret)
        : port_(port)
        , secret_(std::move(secret)) {}

    // MD5 of the path and query with the secret after the 10th character; bytes 2 to 7 in Base64, made URL-safe.
    std::string sign(const std::string& pathAndQuery) const;
    // "?command..." plus "&app_version=", "&session_id=" when one is set, signed.
    std::string address(const std::string& query) const;

    RawReply get(const std::string& query) const { return send("GET", address(query), ""); }
    // Sends a path and query exactly as given (for broken requests).
    RawReply sendRaw(const std::string& pathAndQuery) const { return send("GET", pathAndQuery, ""); }
    RawReply send(const std::string& method, const std::string& pathAndQuery, const std::string& body) const;

    // Sends without waiting; `finish` reads the reply until the server closes the connection.
    int start(const std::string& method, const std::string& pathAndQuery, const std::string& body) const;
    // Whether a reply (or the connection's end) can be read within `waitMs` (-1: waits until it can).
    static bool replyWaiting(int socket, int waitMs);
    static RawReply finish(int socket);

    std::string sessionId;
    int appVersion = 1000;
    // Sent as X-Forwarded-For, as an HTTPS front in between would (none when empty).
    std::string forwardedFor;

private:
    uint16_t port_;
    std::string secret_;
};

} // namespace zq::server::test
