#pragma once
// The desktop's notification daemon, as the notification service uses it. A build without back ends has none.
#include <string>

namespace zq::DesktopNotifications {

// Whether the desktop shows notifications; asked once.
bool ready();
// Shows the notification, or updates the one shown under `id`.
void show(const std::string& id, const std::string& title, const std::string& body);
// Closes every notification shown.
void removeAll();

} // namespace zq::DesktopNotifications
