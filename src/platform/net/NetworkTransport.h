#pragma once
// The transport that reaches real servers, made on the first request unless a replacement is set. The build picks
// it: libcurl's, or, in a build without back ends, one that answers every request with an error. Only Http.cpp
// uses it.
#include <memory>
#include <optional>
#include <string>

#include "platform/net/Http.h"

namespace zq {

class NetworkTransport : public HttpTransport {
public:
    static std::shared_ptr<NetworkTransport> open();

    // An address's scheme and host as the transport reads them, or nothing when it cannot read it. Addresses are
    // judged with the same parser that sends them, so that the host judged is the host reached.
    struct Address {
        std::string scheme, host;
    };
    static std::optional<Address> parse(const std::string& url);

    virtual void clearCookies() = 0;
};

} // namespace zq
