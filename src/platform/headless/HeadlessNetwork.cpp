// A build without back ends reaches no server: every request that no replacement transport takes fails at once.
#include <algorithm>
#include <cctype>

#include "platform/net/NetworkTransport.h"

namespace zq {
namespace {

class NoNetwork final : public NetworkTransport {
public:
    void start(const std::shared_ptr<HttpTransfer>& transfer, const HttpRequest&) override {
        HttpResponse response;
        response.error = "this build reaches no server";
        Http::complete(transfer, std::move(response));
    }
    void clearCookies() override {}
};

} // namespace

std::shared_ptr<NetworkTransport> NetworkTransport::open() {
    return std::make_shared<NoNetwork>();
}

// "scheme://[user@]host[:port][/...]", the host bracketed when it is an IPv6 address.
std::optional<NetworkTransport::Address> NetworkTransport::parse(const std::string& url) {
    const size_t colon = url.find("://");
    if (colon == std::string::npos || colon == 0) return std::nullopt;
    Address a;
    a.scheme = url.substr(0, colon);
    std::transform(a.scheme.begin(), a.scheme.end(), a.scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    std::string authority = url.substr(colon + 3, url.find_first_of("/?#", colon + 3) - (colon + 3));
    if (const size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    const size_t end = authority.starts_with('[') ? authority.find(']') + 1 : authority.find(':');
    a.host = authority.substr(0, end);
    if (a.host.empty() || a.host == "]") return std::nullopt;
    return a;
}

} // namespace zq
