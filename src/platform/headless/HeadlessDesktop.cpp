// A build without back ends has no desktop services: no keyring (the credential store keeps its file) and no
// notification daemon.
#include "platform/device/DesktopNotifications.h"
#include "platform/storage/Keyring.h"

namespace zq {

bool DesktopNotifications::ready() {
    return false;
}
void DesktopNotifications::show(const std::string&, const std::string&, const std::string&) {}
void DesktopNotifications::removeAll() {}

void Keyring::setAllowed(bool) {}
std::optional<std::optional<std::string>> Keyring::lookup(const std::string&) {
    return std::nullopt;
}
std::optional<bool> Keyring::store(const std::string&, const std::string&) {
    return std::nullopt;
}
void Keyring::clear(const std::string&) {}

} // namespace zq
