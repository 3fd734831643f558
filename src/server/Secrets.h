#pragma once
// Random credentials and the one-way form in which the server keeps them.
#include <string>
#include <string_view>

namespace zq::server::Secrets {

// Characters of the alphabet (at most 256), each equally likely, from the system's secure random source.
std::string randomFrom(std::string_view alphabet, size_t length);
// Letters and digits from the system's secure random source.
std::string randomAlphanumeric(size_t length);
// A random salt of 16 bytes, as hex.
std::string randomSalt();
// SHA-256 of salt and secret, as hex: what is stored instead of a password or a session id.
std::string hash(std::string_view salt, std::string_view secret);
// Compares in time that does not depend on where the texts differ.
bool equal(std::string_view a, std::string_view b);

inline constexpr size_t passwordLength = 15;
inline constexpr size_t sessionIdLength = 32;
inline constexpr size_t signingSecretLength = 8;

} // namespace zq::server::Secrets
