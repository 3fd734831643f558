#pragma once
#include <cstdint>
#include <string>

namespace zq::server {

// An account's id and password, as handed out once; the server keeps only a salted hash of the password.
struct Credentials {
    int64_t id = 0;
    std::string password;
};

} // namespace zq::server
