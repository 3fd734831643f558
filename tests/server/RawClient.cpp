/*
 * Turns a query into a signed request on a new loopback connection and parses what comes back.
 * `address` adds the version and session before `sign` hashes the text, `start` sends it and
 * returns the socket, and `finish` reads, closes and parses. Between those two the caller owns the
 * socket, so each `start` needs one `finish`.
 */
#include "RawClient.h"

#include <arpa/inet.h>
#include <cctype>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/net/Encoding.h"

namespace zq::server::test {

// Needs at least 10 characters, or `substr` throws. For "/req.php?fight=1" the secret goes between
// "/req.php?f" and "ight=1".
std::string RawClient::sign(const std::string& pathAndQuery) const {
    std::string salted = pathAndQuery.substr(0, 10) + secret_ + pathAndQuery.substr(10);
    auto digest = Encoding::md5(salted);
    std::string b64 = Encoding::base64Encode(std::string(reinterpret_cast<const char*>(digest.data()) + 2, 6));
    // Six bytes make exactly eight Base64 characters without padding; '+' and '/' are replaced
    // because they have meanings of their own in an address.
    for (char& c : b64)
        c = c == '=' ? '.' : c == '+' ? '-' : c == '/' ? '_' : c;
    return pathAndQuery + "&cmd_id=" + b64;
}

std::string RawClient::address(const std::string& query) const {
    std::string pq = "/req.php" + query + "&app_version=" + std::to_string(appVersion);
    if (!sessionId.empty()) pq += "&session_id=" + sessionId;
    return sign(pq);
}

int RawClient::start(const std::string& method, const std::string& pathAndQuery, const std::string& body) const {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port_);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (s < 0 || ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        if (s >= 0) ::close(s);
        throw std::runtime_error("cannot connect to the server");
    }
    std::string req = method + " " + pathAndQuery +
                      " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                      "Content-Type: application/x-www-form-urlencoded\r\nAccept-Charset: utf-8\r\n";
    if (!forwardedFor.empty()) req += "X-Forwarded-For: " + forwardedFor + "\r\n";
    if (method == "POST") req += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    req += "\r\n" + body;
    for (size_t sent = 0; sent < req.size();) {
        // `send` may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed
        // connection into an error instead of a signal that would end the test process. After an
        // error the socket is still returned, so a reply sent early can be read.
        ssize_t n = ::send(s, req.data() + sent, req.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
    }
    return s;
}

bool RawClient::replyWaiting(int socket, int waitMs) {
    pollfd p{socket, POLLIN, 0};
    // `poll` also reports a hang-up, though only POLLIN is asked for; a timeout gives 0 and so
    // false.
    return ::poll(&p, 1, waitMs) > 0;
}

RawReply RawClient::finish(int socket) {
    std::string raw;
    char buf[16384];
    // Every request asks the server to close the connection after its reply: the reply ends there, however long a
    // loaded machine takes to send it.
    while (replyWaiting(socket, -1)) {
        ssize_t n = ::recv(socket, buf, sizeof buf, 0);
        if (n <= 0) break;
        raw.append(buf, static_cast<size_t>(n));
    }
    ::close(socket);
    RawReply r;
    size_t headEnd = raw.find("\r\n\r\n");
    // Without a complete head the reply keeps its defaults: not answered, status 0.
    if (raw.rfind("HTTP/1.", 0) != 0 || headEnd == std::string::npos) return r;
    r.answered = true;
    // In "HTTP/1.1 200 OK" the status is the three characters from offset 9.
    r.status = std::stoi(raw.substr(9, 3));
    size_t line = raw.find("\r\n") + 2;
    // The last header's line break is found at `headEnd` itself, so `line` then passes it and the
    // loop ends.
    while (line < headEnd) {
        size_t next = raw.find("\r\n", line);
        std::string h = raw.substr(line, next - line);
        size_t colon = h.find(':');
        if (colon != std::string::npos) {
            std::string name = h.substr(0, colon);
            for (char& c : name)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            size_t v = h.find_first_not_of(' ', colon + 1);
            // A header sent twice keeps its last value.
            r.headers[name] = v == std::string::npos ? "" : h.substr(v);
        }
        line = next + 2;
    }
    r.body = raw.substr(headEnd + 4);
    return r;
}

RawReply RawClient::send(const std::string& method, const std::string& pathAndQuery, const std::string& body) const {
    return finish(start(method, pathAndQuery, body));
}

} // namespace zq::server::test
