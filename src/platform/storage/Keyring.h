#pragma once
// The desktop keyring, as the credential store uses it. Each call gives nothing when no keyring answered (then the
// store keeps the secret in its file). A build without back ends has no keyring.
#include <optional>
#include <string>

namespace zq::Keyring {

// Off: no keyring is asked.
void setAllowed(bool allowed);
// The secret, none when the keyring holds no such account.
std::optional<std::optional<std::string>> lookup(const std::string& account);
// Whether the keyring stored it.
std::optional<bool> store(const std::string& account, const std::string& secret);
void clear(const std::string& account);

} // namespace zq::Keyring
